#pragma once

#include "inspector/CheckboxItem.h"
#include "inspector/SettingsPanel.h"

/** Which of the device's four MIDI destinations receive an element's MIDI (any, or none). */
class MidiOutputDestItemStruct final : public ItemStruct
{
public:
    MidiOutputDestItemStruct();

    /** Binds the four boxes to a `MidiOutputDest` record; they always show. */
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    CheckboxItem usbDeviceItem;
    CheckboxItem usbHostItem;
    CheckboxItem midiAItem;
    CheckboxItem midiBItem;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiOutputDestItemStruct)
};
