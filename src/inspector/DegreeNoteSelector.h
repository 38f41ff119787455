#pragma once

#include "KeySelection.h"

/** Told the whole selection of a DegreeNoteSelector after every change. */
class DegreeNoteSelectorListener
{
public:
    virtual ~DegreeNoteSelectorListener() = default;
    virtual void degreeSelectionChanged (const std::vector<uint8_t>& selection) = 0;
};

/**
    Picks scale degrees or drum pads (0 to 11), all degrees together (12,
    "All") and the notes outside the scale (13, "Off"), as a grid of named
    square keys under "Degrees" with the off-scale key under "Off Scale".

    The panel decides which keys exist and which are enabled. Clicks follow
    the rules of KeySelection; a double-click on "All" or "Off" picks that key
    alone.
*/
class DegreeNoteSelector final : public juce::Component
{
public:
    DegreeNoteSelector();
    ~DegreeNoteSelector() override;

    static constexpr uint8_t allDegrees = 12;
    static constexpr uint8_t offScale = 13;

    /** Replaces the keys, one per number, in this order; the selection and the listeners stay. */
    void setKeys (const std::vector<uint8_t>& numbers);

    /** What a key reports; also callable directly with one of this picker's keys. */
    void keyClicked (KeySelector* key, bool doubleClick);

    /**
        Does nothing when no key carries the number, or when its key is
        disabled. Otherwise as KeyboardSelector::setSelected.
    */
    void setSelected (const uint8_t& number, bool exclusive);

    /**
        Enables the listed keys and disables the others (the reverse with
        listedActive false). Numbers of keys that become disabled leave the
        selection; if then no key is lit, the first enabled key is picked
        alone. Listeners hear the selection whenever it changed.
    */
    void setActiveKeys (const std::vector<uint8_t>& numbers, bool listedActive);

    bool hasKey (const uint8_t& number, bool mustBeEnabled) const;

    /** "I" to "XII", "All", "Off"; empty for any other number. */
    static std::string getDegreeName (const uint8_t& number);

    const std::vector<uint8_t>& getSelection() const    { return selection.get(); }

    /** Tells the listeners the current selection, e.g. when a panel switches to this picker. */
    void notifyListeners();

    /** 30 px per row of degree keys and one more row for an enabled "Off"; 0 while hidden or without keys. */
    int getPreferredHeight() const;
    void setShown (bool shouldBeShown)                  { shown = shouldBeShown; }
    bool isShown() const                                { return shown; }

    /** Listeners are told in the order they were added. */
    void addListener (DegreeNoteSelectorListener* listener);
    void removeListener (DegreeNoteSelectorListener* listener);

    void resized() override;

    static constexpr int rowHeight = 30;
    static constexpr int keysPerRow = 6;

private:
    void keyDisabled();
    void showAndTell();
    int degreeRows() const;
    bool showsOffScaleRow() const;

    juce::OwnedArray<KeySelector> keys;
    KeySelection selection;
    std::vector<DegreeNoteSelectorListener*> listeners;
    bool shown = true;
    juce::Label offScaleLabel, degreesLabel;

    // set while setActiveKeys changes many keys, which then answers once
    bool changingKeys = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DegreeNoteSelector)
};
