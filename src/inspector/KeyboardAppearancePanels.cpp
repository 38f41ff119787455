/*
 * Appearance panels of keyboard elements: a style editor, plus key pickers that decide which
 * key-style records the editor edits. bindItems empties the editor and binds the shared rows and
 * the subclass rows. It then resets both pickers and calls updateKeySelection, which uses the
 * scale mask to choose the chromatic or the degree picker and makes the shown one notify. That
 * notification reaches bindStyleEditor, which resolves the picked numbers into style records,
 * binds the first and links the rest. Scale or off-scale changes from any source rerun
 * updateKeySelection. The subclasses differ in their key-style map, their degree keys and the rows
 * shown between the title and the pickers.
 */
#include "KeyboardAppearancePanels.h"

#include "model/KeyboardTreeView.h"
#include "model/RecordInterfaces.h"
#include "model/records_v4_v5/RecordOperationsV4V5.h"

#include <bitset>

namespace
{
    using namespace data_structure;

    // The scale mask is read and written through the "name" property of the attributes' Scale
    // record.
    const PropertyHolderBase& scaleMaskProperty()       { return v4::ScaleInterface::property ("name"); }
    const PropertyHolderBase& offScaleShownProperty()   { return v4::KeyboardAttributesInterface::property ("chromaNotesShown"); }

    const char* const pickHelp = "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click";

    // Picked numbers below 12 address per-note styles; a pick of all degrees expands into 11
    // scale-note styles.
    constexpr int pitchClasses = 12;
    constexpr int scaleDegrees = 11;

    juce::ValueTree attributesOf (const juce::ValueTree& keyboard)
    {
        return v5::KeyboardUnionInterface::getAttributes (KeyboardTreeView (keyboard).keyboardUnion);
    }

    // Consecutive key numbers from 0: numbersUpTo (3) gives {0, 1, 2}, and a count of 0 or less
    // gives an empty list.
    std::vector<uint8_t> numbersUpTo (int count)
    {
        std::vector<uint8_t> numbers;

        for (int n = 0; n < count; ++n)
            numbers.push_back ((uint8_t) n);

        return numbers;
    }
}

//==============================================================================
KeyboardAppearancePanel::KeyboardAppearancePanel (juce::String title, KeyStyleMap map, SwatchPalette* palette,
                                                  SideInfoPanel& side, PadLayout& canvas)
    : AppearancePanel (title, palette, side, canvas),
      keyStyles (map)
{
    // The style editor is the first row of every keyboard panel (see addStyleRows).
    addStyleEditor (stylePanel, keyStyleOptions);

    keySelectionSeparator.setStyle (1);
    content.addAndMakeVisible (keySelectionSeparator);
    content.addAndMakeVisible (keySelectionTitle);
}

KeyboardAppearancePanel::~KeyboardAppearancePanel()
{
    // The style editor's rows die before the base could let go of them.
    releaseColourRows();
    // Unregistering from both pickers keeps any later selection notification from reaching this
    // panel while it is being destroyed.
    keyboardSelector.removeListener (this);
    degreeSelector.removeListener (this);
    stylePanel.setParentPanel (nullptr);
}

// Subclass constructors call this after setting their degree keys; both pickers share one help
// text.
void KeyboardAppearancePanel::addKeyPickers()
{
    content.addAndMakeVisible (keyboardSelector);
    keyboardSelector.addListener (this);
    content.addAndMakeVisible (degreeSelector);
    degreeSelector.addListener (this);

    addHelp (keyboardSelector, pickHelp);
    addHelp (degreeSelector, pickHelp);
}

//==============================================================================
int KeyboardAppearancePanel::scaleMaskOf (const juce::ValueTree& keyboard)
{
    // Only the low 16 bits of the stored value are kept as the mask.
    return (int) (scaleMaskProperty().get (attributesOf (keyboard).getChildWithName (v4::ids::Scale)) & 0xffff);
}

int KeyboardAppearancePanel::countScaleNotes (int mask)
{
    // The mask is cut to chromaticMask and then to 12 bits before its set bits are counted: a mask
    // with bits 0, 2 and 4 set has 3 scale notes.
    return (int) std::bitset<pitchClasses> ((unsigned long) (mask & chromaticMask)).count();
}

juce::ValueTree KeyboardAppearancePanel::keyboardAttributes() const
{
    return attributesOf (element);
}

//==============================================================================
void KeyboardAppearancePanel::bindItems()
{
    // Until the pickers bind this keyboard's styles the editor holds nothing,
    // so no edit can reach the previously shown element.
    stylePanel.clearLinkedStyles();
    // Binding an empty tree means an edit made before the pickers bind lands nowhere.
    stylePanel.setValueTree ({}, undoManager);

    // The pickers bind the style editor last, so the picker edits the picked keys' style.
    bindSharedItems();
    // Shared rows first, then this subclass's rows; the style editor is bound later, by the
    // pickers' notification.
    bindKeySelectionRows();

    // Every binding starts from the first key; keys a previous scale disabled
    // are enabled again first, as a disabled key cannot be picked.
    degreeSelector.setActiveKeys ({}, false);
    // The chromatic picker restarts at key 0, and the degree picker restarts at firstDegreeKey,
    // which the chroma panel sets to its all-degrees key.
    keyboardSelector.setSelected (0, true);
    degreeSelector.setSelected (firstDegreeKey, true);

    // This makes the shown picker notify, which ends in bindStyleEditor.
    updateKeySelection();
    resized();
    selectColourRowOnShow();
}

void KeyboardAppearancePanel::updateKeySelection()
{
    const auto mask = scaleMaskOf (element);
    // Piano keys need both a piano table in the map and a fully chromatic mask. Drumpad and
    // sequencer have no piano table, so they always show the degree picker.
    const bool piano = keyStyles.pianoKeys != StyleTable::none && mask == chromaticMask;

    if (piano)
    {
        keyboardSelector.notifyListeners();
        keySelectionTitle.setTitle ("Chromatic key selection");
    }
    else
    {
        // The enabled degree keys follow the current note count, so changing the scale disables
        // keys beyond it before the picker notifies.
        degreeSelector.setActiveKeys (enabledDegreeKeys (countScaleNotes (mask)), true);
        degreeSelector.notifyListeners();
        keySelectionTitle.setTitle ("Degree key selection");
    }

    keyboardSelector.setShown (piano);
    degreeSelector.setShown (! piano);
    // Subclass hook that runs after the choice of picker; the chroma panel uses it to show or hide
    // its root row.
    pickerShown (piano);
    resized();
}

void KeyboardAppearancePanel::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // Whoever changes the scale or the off-scale notes (a row, an undo, another
    // panel), the pickers follow.
    if (property == scaleMaskProperty().getIdentifier() || property == offScaleShownProperty().getIdentifier())
        updateKeySelection();

    // The base class still receives every change, including scale changes handled above.
    AppearancePanel::valueTreePropertyChanged (changed, property);
}

void KeyboardAppearancePanel::keyboardSelectionChanged (const std::vector<uint8_t>& selection)
{
    // Without a piano table, picks on the chromatic picker bind nothing.
    if (keyStyles.pianoKeys != StyleTable::none)
        bindStyleEditor (selection, keyStyles.pianoKeys);
}

void KeyboardAppearancePanel::degreeSelectionChanged (const std::vector<uint8_t>& selection)
{
    bindStyleEditor (selection, keyStyles.degreeKeys);
}

void KeyboardAppearancePanel::bindStyleEditor (const std::vector<uint8_t>& selection, StyleTable table)
{
    using KeyStyles = v4::KeyStylesInterface;
    const auto styles = keyboardAttributes().getChildWithName (v4::ids::KeyStyles);
    std::vector<juce::ValueTree> edited, lightened;

    // Missing style records are skipped; lightened records are kept apart so they are linked with
    // the lighten flag.
    auto take = [&] (juce::ValueTree style, bool lighten)
    {
        if (style.isValid())
            (lighten ? lightened : edited).push_back (style);
    };

    for (const auto number : selection)
    {
        // A number below 12 selects a chroma-note or scale-note style depending on the table; with
        // table none it selects nothing. Larger numbers count only as the two special keys, and
        // only when the map allows them.
        if (number < pitchClasses)
        {
            if (table == StyleTable::chromaNotes)
                take (KeyStyles::getChromaNoteStyle (styles, number), false);
            else if (table == StyleTable::scaleNotes)
                take (KeyStyles::getScaleNoteStyle (styles, number), false);
        }
        else if (keyStyles.allAndOffKeys && number == DegreeNoteSelector::allDegrees)
        {
            // All degrees expands to the 11 scale-note styles. With lightenedRoot, degree 0 is
            // linked as lightened and degrees 1 to 10 are edited: 1 is bound and 2 to 10 are
            // linked.
            for (int degree = 0; degree < scaleDegrees; ++degree)
                take (KeyStyles::getScaleNoteStyle (styles, degree), degree == 0 && keyStyles.lightenedRoot);
        }
        else if (keyStyles.allAndOffKeys && number == DegreeNoteSelector::offScale)
        {
            take (KeyStyles::getOffScaleNoteStyle (styles), false);
        }
    }

    // Linking only records where later edits go: binding copies nothing.
    stylePanel.clearLinkedStyles();

    // A pick that stands for no style leaves the editor holding nothing, so
    // no edit lands in a style picked before.
    stylePanel.setValueTree (edited.empty() ? juce::ValueTree() : edited.front(), undoManager);

    // The first edited style is the bound one and the others only follow it: picking keys 2, 5 and
    // 7 shows style 2's values and links 5 and 7.
    for (size_t i = 1; i < edited.size(); ++i)
        stylePanel.addLinkedStyle (edited[i], false);

    for (auto& style : lightened)
        stylePanel.addLinkedStyle (style, true);

    // Each rebinding re-selects the colour row, so the picker writes into the newly bound style.
    selectColourRowOnShow();
}

//==============================================================================
void KeyboardAppearancePanel::addStyleRows (RowList& rows)
{
    // Fixed row order: editor, separator, title, subclass rows, then both pickers, with the picker
    // not in use hidden.
    rows.push_back ({ &stylePanel, stylePanel.getPreferredHeight() });
    rows.push_back ({ &keySelectionSeparator, keySelectionSeparator.getPreferredHeight() });
    rows.push_back ({ &keySelectionTitle, keySelectionTitle.getPreferredHeight() });
    addKeySelectionRows (rows);
    rows.push_back ({ &keyboardSelector, keyboardSelector.getPreferredHeight() });
    rows.push_back ({ &degreeSelector, degreeSelector.getPreferredHeight() });
}

//==============================================================================
IsoKeyboardAppearancePanel::IsoKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardAppearancePanel ("Keygrid", { StyleTable::chromaNotes, StyleTable::scaleNotes, true, false },
                                  {}, palette, side, canvas)
{
}

// An empty degree list keeps the picker's default keys, as the plain keygrid does. A non-empty
// list replaces them, and the chromatic picker and the off-scale row are hidden.
IsoKeyboardAppearancePanel::IsoKeyboardAppearancePanel (juce::String title, KeyStyleMap map, std::vector<uint8_t> degreeKeys,
                                                        SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : KeyboardAppearancePanel (title, map, palette, side, canvas),
      showOffScaleItem ({}, nullptr, ItemComponent::topLevel)
{
    // A panel with degree keys of its own edits neither pitch classes nor off-scale notes.
    if (! degreeKeys.empty())
    {
        degreeSelector.setKeys (degreeKeys);
        keyboardSelector.setShown (false);
        showOffScaleItem.setShown (false);
    }

    // Initialised from the descriptor's range, since this row has no options of its own.
    showOffScaleItem.setup ("Show OffScale", &offScaleShownProperty(), ItemComponent::topLevel, true);
    content.addAndMakeVisible (showOffScaleItem);
    addHelp (showOffScaleItem, "Show out of scale notes");

    // Called after setKeys, so the pickers are registered with their final keys.
    addKeyPickers();
}

void IsoKeyboardAppearancePanel::bindKeySelectionRows()
{
    // The off-scale row edits the keyboard attributes record directly.
    showOffScaleItem.setValueTree (keyboardAttributes(), undoManager);
}

std::vector<uint8_t> IsoKeyboardAppearancePanel::enabledDegreeKeys (int scaleNotes) const
{
    std::vector<uint8_t> keys;

    // The off-scale key is enabled first, and only while off-scale notes are shown. A 7-note scale
    // with them shown gives {offScale, 0, 1, …, 6}.
    if (offScaleShownProperty().get (keyboardAttributes()) != 0)
        keys.push_back (DegreeNoteSelector::offScale);

    for (auto degree : numbersUpTo (scaleNotes))
        keys.push_back (degree);

    return keys;
}

void IsoKeyboardAppearancePanel::addKeySelectionRows (RowList& rows)
{
    rows.push_back ({ &showOffScaleItem, showOffScaleItem.getItemHeight() });
}

//==============================================================================
DrumpadKeyboardAppearancePanel::DrumpadKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardAppearancePanel ("Drumpad", { StyleTable::none, StyleTable::chromaNotes, false, false },
                                  numbersUpTo (12), palette, side, canvas)
{
}

// A 7-note scale enables pads 0 to 7, eight numbers.
std::vector<uint8_t> DrumpadKeyboardAppearancePanel::enabledDegreeKeys (int scaleNotes) const
{
    // one pad more than the scale has notes: the octave
    return numbersUpTo (scaleNotes + 1);
}

// Seven degree keys, numbered 0 to 6, with the scale-note table and no special keys.
SequencerKeyboardAppearancePanel::SequencerKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardAppearancePanel ("Sequencer", { StyleTable::none, StyleTable::scaleNotes, false, false },
                                  numbersUpTo (7), palette, side, canvas)
{
    // a sequencer keeps its own style kind
    stylePanel.hideStyleList();
}

std::vector<uint8_t> SequencerKeyboardAppearancePanel::enabledDegreeKeys (int scaleNotes) const
{
    return numbersUpTo (scaleNotes + 1);
}

//==============================================================================
const OptionList& ChromaKeyboardAppearancePanel::getScaleOptions()
{
    // Each option pairs a label with the value the Style row writes into the scale mask.
    static const OptionList scales {
        { "CUSTOM", 4095 },    { "MAJOR", 2741 },    { "MINOR", 1453 },     { "MELMINOR", 2733 },  { "HARMINOR", 2477 },
        { "ARABIC", 2483 },    { "DORIAN", 1709 },   { "PHRYGIAN", 1451 },  { "GYPSY", 1485 },     { "MIXOLIDIA", 1717 },
        { "ROMANIAN", 1741 },  { "GYPSMINOR", 2509 }, { "JAPANESE", 419 },  { "SPANISH", 1467 },   { "BLUES", 1257 },
    };

    return scales;
}

ChromaKeyboardAppearancePanel::ChromaKeyboardAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : KeyboardAppearancePanel ("Keyboard ", { StyleTable::chromaNotes, StyleTable::scaleNotes, true, true },
                               palette, side, canvas),
      scaleItem ({}, nullptr, ItemComponent::topLevel)
{
    // initialise is false because the row's choices come from setOptions on the next line.
    scaleItem.setup ("Style", &scaleMaskProperty(), ItemComponent::topLevel, false);
    scaleItem.setOptions (getScaleOptions());
    content.addAndMakeVisible (scaleItem);
    addHelp (scaleItem, "Select the scale to show on the keyboard");

    for (auto* row : noteItems.items)
        content.addAndMakeVisible (row);

    // the octave belongs to the keyboard's MIDI settings
    noteItems.octaveItem.setShown (false);

    // The degree picker of a chroma keyboard has only the two special keys, and bindItems starts
    // it on all degrees.
    degreeSelector.setKeys ({ DegreeNoteSelector::allDegrees, DegreeNoteSelector::offScale });
    firstDegreeKey = DegreeNoteSelector::allDegrees;
    addKeyPickers();
}

void ChromaKeyboardAppearancePanel::bindKeySelectionRows()
{
    scaleItem.setValueTree (keyboardAttributes().getChildWithName (v4::ids::Scale), undoManager);
    // The note rows edit the element's KeyAttributes/Note record, not the attributes record.
    noteItems.bindTree (element.getChildWithName (v4::ids::KeyAttributes).getChildWithName (v4::ids::Note), undoManager);
}

std::vector<uint8_t> ChromaKeyboardAppearancePanel::enabledDegreeKeys (int) const
{
    // Both special keys stay enabled whatever the scale has.
    return { DegreeNoteSelector::allDegrees, DegreeNoteSelector::offScale };
}

void ChromaKeyboardAppearancePanel::pickerShown (bool piano)
{
    // the root only matters while the keys show scale degrees
    noteItems.rootItem.setShown (! piano);
}

void ChromaKeyboardAppearancePanel::addKeySelectionRows (RowList& rows)
{
    // The scale row comes first, then each note row at its current height, so a hidden root or
    // octave row takes 0.
    rows.push_back ({ &scaleItem, scaleItem.getItemHeight() });

    for (auto* row : noteItems.items)
        rows.push_back ({ row, row->getItemHeight() });
}
