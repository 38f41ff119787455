/*
 * Shared helpers for the MIDI row groups: an inverted checkbox over a `disabled` key, reads of a
 * record's switch and its children, showing a group only while its source is on, and clamping a
 * relative gesture's initial value.
 */
#include "MidiItemStruct.h"

EnableItem::EnableItem (const PropertyHolderBase& disabled, const juce::String& label)
    : CheckboxItem (label, &disabled, ItemComponent::topLevel)
{
    inverted = true;
}

namespace midi_rows
{
    bool isDisabled (const juce::ValueTree& record)
    {
        // Any non-zero value counts as disabled; a missing key falls back to 0.
        return (int) record.getProperty ("disabled", 0) != 0;
    }

    juce::ValueTree childOf (const juce::ValueTree& record, const juce::Identifier& type)
    {
        return record.getChildWithName (type);
    }

    void showWhileEnabled (ItemStruct& group, const ItemComponent& enableRow, bool enabled)
    {
        // The enable row itself is skipped and keeps whatever visibility it had.
        for (auto* row : group.items)
            if (row != &enableRow)
                row->setShown (enabled);
    }

    void constrainInitialValue (juce::ValueTree record, const PropertyHolderBase& initialValue,
                                juce::ValueTree limits, const PropertyHolderBase& minimum,
                                const PropertyHolderBase& maximum, bool initialValueEdited, juce::UndoManager* undo)
    {
        const auto value = initialValue.get (record);
        const auto low = minimum.get (limits);
        const auto high = maximum.get (limits);

        // Example: value 130 with range 0..127 sets the initial value to 127 when a bound was
        // edited, and raises the maximum to 130 when the initial value was edited.
        if (value > high)
        {
            if (initialValueEdited)
                maximum.set (limits, value, undo);
            else
                initialValue.set (record, high, undo);
        }

        if (value < low)
        {
            if (initialValueEdited)
                minimum.set (limits, value, undo);
            else
                initialValue.set (record, low, undo);
        }
    }
}
