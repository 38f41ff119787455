#pragma once

#include "MidiItemStruct.h"
#include "inspector/ListSelectorItem.h"

/**
    One of the two program-change messages of a `ButtonProgramChangeAttributes`
    record ("A" or "B"): an optional bank select (MSB and LSB) and an optional
    program number. Each part has its box; while a box is unticked, its
    lists are hidden.
*/
class ProgramChangeItemStruct : public ItemStruct
{
public:
    /** Binds all five rows to the record both messages share. */
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the bank lists while the bank is on and the program list while the program is on. */
    void updateVisibility (const juce::ValueTree& record);

    /** Ticks or unticks both boxes as a click would, storing each change. */
    void setBankAndProgramEnabled (bool enabled);

    EnableItem bankItem;
    ListSelectorItem bankMSBItem;
    ListSelectorItem bankLSBItem;
    EnableItem programEnabledItem;
    ListSelectorItem programItem;

protected:
    /** The message's letter, "A" or "B", names its keys and labels. */
    explicit ProgramChangeItemStruct (const juce::String& letter);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramChangeItemStruct)
};

struct ProgramChangeAItemStruct final : ProgramChangeItemStruct    { ProgramChangeAItemStruct() : ProgramChangeItemStruct ("A") {} };
struct ProgramChangeBItemStruct final : ProgramChangeItemStruct    { ProgramChangeBItemStruct() : ProgramChangeItemStruct ("B") {} };
