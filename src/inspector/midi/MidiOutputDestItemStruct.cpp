/*
 * Four top-level checkboxes, one per destination key of the MIDI output-destination interface,
 * listed in `items` and bound together to one record.
 */
#include "MidiOutputDestItemStruct.h"

#include "model/RecordInterfaces.h"

namespace
{
    const PropertyHolderBase* key (const char* name)
    {
        return &data_structure::v4::MidiOutputDestInterface::property (name);
    }
}

MidiOutputDestItemStruct::MidiOutputDestItemStruct()
    : usbDeviceItem ("USB device", key ("usbDevice"), ItemComponent::topLevel),
      usbHostItem ("USB host", key ("usbHost"), ItemComponent::topLevel),
      midiAItem ("MIDI A", key ("midiA"), ItemComponent::topLevel),
      midiBItem ("MIDI B", key ("midiB"), ItemComponent::topLevel)
{
    // This order is the order in which the rows are bound and added to a panel.
    items = { &usbDeviceItem, &usbHostItem, &midiAItem, &midiBItem };
}

void MidiOutputDestItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    bindRows (items, record, undo);
}
