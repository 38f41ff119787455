#pragma once

#include "inspector/ListSelectorItem.h"
#include "inspector/SettingsPanel.h"

/**
    The root note and octave of a `Note` record, as two lists: the pitch class
    by name and the octave as the musician counts it.

    Keys, note buttons, note footswitches and keyboards all carry such a
    record; each panel that shows one binds the group to it and lays out
    `items` in their order.
*/
class NoteItemStruct final : public ItemStruct
{
public:
    NoteItemStruct();
    ~NoteItemStruct() override;

    /** Binds both rows to the `Note` record itself; an invalid tree shows 0 and takes no writes. */
    void bindTree (juce::ValueTree note, juce::UndoManager* undo) override;

    ListSelectorItem rootItem;
    ListSelectorItem octaveItem;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteItemStruct)
};
