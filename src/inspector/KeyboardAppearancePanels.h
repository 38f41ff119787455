#pragma once

#include "AppearancePanel.h"
#include "CheckboxItem.h"
#include "DegreeNoteSelector.h"
#include "KeyboardSelector.h"
#include "StylePanel.h"
#include "midi/NoteItemStruct.h"

/**
    The base of the appearance panels of keyboards. A keyboard carries a style
    per pitch class, per scale degree and one for the notes outside its scale;
    the panel edits them with one StylePanel and lets the user pick, with the
    piano or the degree picker, which of them it edits.

    The first picked record is the one the editor shows; every further one is
    linked, so each edit is repeated on it in the same undo step. The piano
    picker is used while the scale is chromatic (when the panel has one at all),
    the degree picker otherwise.

    Binding a keyboard and following its changes only read: nothing here writes
    into the keyboard except the user's edits in the rows.
*/
class KeyboardAppearancePanel : public AppearancePanel,
                                public KeyboardSelectorListener,
                                public DegreeNoteSelectorListener
{
public:
    ~KeyboardAppearancePanel() override;

    void bindItems() override;

    /**
        Shows the picker that fits the keyboard's scale, enables the degree keys
        that apply and binds the style editor to the picked keys again.
    */
    void updateKeySelection();

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void keyboardSelectionChanged (const std::vector<uint8_t>& selection) override;
    void degreeSelectionChanged (const std::vector<uint8_t>& selection) override;

    StylePanel& getStylePanel() noexcept                        { return stylePanel; }
    KeyboardSelector& getKeyboardSelector() noexcept            { return keyboardSelector; }
    DegreeNoteSelector& getDegreeSelector() noexcept            { return degreeSelector; }
    juce::String getKeySelectionTitle() const                   { return keySelectionTitle.getTitle(); }

    /** All twelve pitch classes. */
    static constexpr int chromaticMask = 4095;

    /** The scale mask of a keyboard tree (the `Scale` `name`), 0 without a scale. */
    static int scaleMaskOf (const juce::ValueTree& keyboard);

    /** The number of scale notes: the bits set among bits 0 to 11. */
    static int countScaleNotes (int mask);

protected:
    /** The records that the keys of one picker stand for. */
    enum class StyleTable { none, chromaNotes, scaleNotes };

    /** Which style records a panel's picked keys bind. */
    struct KeyStyleMap
    {
        StyleTable pianoKeys;   // key k of the piano picker; none: the panel never shows it
        StyleTable degreeKeys;  // degree keys 0 to 11
        bool allAndOffKeys;     // 12 stands for every scale degree, 13 for the off-scale style
        bool lightenedRoot;     // with 12 the root is linked lightened, the editor shows degree II
    };

    KeyboardAppearancePanel (juce::String title, KeyStyleMap map, SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    /** Adds the pickers below the rows the panel put under the key selection title. */
    void addKeyPickers();

    /** Binds the rows a panel adds to the key selection; the pickers are reset afterwards. */
    virtual void bindKeySelectionRows() {}

    /** The degree keys enabled for a scale of this many notes. */
    virtual std::vector<uint8_t> enabledDegreeKeys (int scaleNotes) const = 0;

    /** Told which picker shows, after every update of the key selection. */
    virtual void pickerShown (bool piano)                       { juce::ignoreUnused (piano); }

    /** The rows between the key selection title and the pickers. */
    virtual void addKeySelectionRows (RowList&) {}

    void addStyleRows (RowList& rows) override;

    /** The `KeyboardAttributes` of the bound keyboard, or an invalid tree. */
    juce::ValueTree keyboardAttributes() const;

    StylePanel stylePanel;
    SeperatorSection keySelectionSeparator;
    TitleSection keySelectionTitle { "Key selection", false, false };
    KeyboardSelector keyboardSelector;
    DegreeNoteSelector degreeSelector;

    /** The degree key each binding starts from. */
    uint8_t firstDegreeKey = 0;

private:
    void bindStyleEditor (const std::vector<uint8_t>& selection, StyleTable table);

    const KeyStyleMap keyStyles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardAppearancePanel)
};

//==============================================================================
/**
    Isomorphic key grids: pitch-class styles while the scale is chromatic,
    otherwise the degree styles of the scale's notes and, while the grid shows
    them, the off-scale style.
*/
class IsoKeyboardAppearancePanel : public KeyboardAppearancePanel
{
public:
    IsoKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    CheckboxItem& getShowOffScaleRow() noexcept                 { return showOffScaleItem; }

protected:
    /** Drum pads and sequencers: a grid panel on the degree picker alone. */
    IsoKeyboardAppearancePanel (juce::String title, KeyStyleMap map, std::vector<uint8_t> degreeKeys,
                                SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    void bindKeySelectionRows() override;
    std::vector<uint8_t> enabledDegreeKeys (int scaleNotes) const override;
    void addKeySelectionRows (RowList& rows) override;

    CheckboxItem showOffScaleItem;
};

/**
    Drum pads: one pad per pitch class, picked on the degree keys "I" to "XII";
    a scale of n notes enables n + 1 pads.
*/
class DrumpadKeyboardAppearancePanel final : public IsoKeyboardAppearancePanel
{
public:
    DrumpadKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

protected:
    std::vector<uint8_t> enabledDegreeKeys (int scaleNotes) const override;
};

/**
    Sequencers: the degree styles "I" to "VII"; a scale of n notes enables
    n + 1 of them. The style kind is the sequencer's own and is not offered.
*/
class SequencerKeyboardAppearancePanel final : public IsoKeyboardAppearancePanel
{
public:
    SequencerKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

protected:
    std::vector<uint8_t> enabledDegreeKeys (int scaleNotes) const override;
};

/**
    Piano keyboards: the scale and its root are chosen here too. While the
    scale is chromatic the pitch-class styles are picked on the piano;
    otherwise "All" edits every degree (the root lightened) and "Off" the
    notes outside the scale.
*/
class ChromaKeyboardAppearancePanel final : public KeyboardAppearancePanel
{
public:
    ChromaKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    ListSelectorItem& getScaleRow() noexcept                    { return scaleItem; }
    NoteItemStruct& getNoteRows() noexcept                      { return noteItems; }

    /** The scales the list offers, with their masks; every unnamed mask is "CUSTOM". */
    static const OptionList& getScaleOptions();

protected:
    void bindKeySelectionRows() override;
    std::vector<uint8_t> enabledDegreeKeys (int scaleNotes) const override;
    void pickerShown (bool piano) override;
    void addKeySelectionRows (RowList& rows) override;

private:
    ListSelectorItem scaleItem;
    NoteItemStruct noteItems;
};
