#pragma once

#include "inspector/CheckboxItem.h"
#include "inspector/SettingsPanel.h"

/*
    What the row groups of the MIDI panels share.

    A source that can be switched off (a controller, a tune, a CV output)
    has an "Enabled" box over its record's `disabled` key; while it is off,
    its group shows that box alone. Groups may build and bind rows that no
    panel shows (a record's tracking or filter, say): those follow the record
    like the others and never appear in `items`.
*/

/** An "Enabled" box over a record's `disabled` key: ticked while the source is on. */
class EnableItem : public CheckboxItem
{
public:
    explicit EnableItem (const PropertyHolderBase& disabled, const juce::String& label = "Enabled");
};

namespace midi_rows
{
    /** True while the record's `disabled` key is set; a missing record or key reads as enabled. */
    bool isDisabled (const juce::ValueTree& record);

    /** The child of this type, or an invalid tree (whose rows then show 0 and take no writes). */
    juce::ValueTree childOf (const juce::ValueTree& record, const juce::Identifier& type);

    /** Shows every row of the group's list but `enableRow` exactly while the source is on. */
    void showWhileEnabled (ItemStruct& group, const ItemComponent& enableRow, bool enabled);

    /**
        Keeps a relative gesture's initial value within its minimum and maximum
        (on `limits`, the record itself or a child of it). An edited initial
        value moves the bound it passed; an edited bound pulls the initial value
        in. Both tests use the initial value as it was before either write.
    */
    void constrainInitialValue (juce::ValueTree record, const PropertyHolderBase& initialValue,
                                juce::ValueTree limits, const PropertyHolderBase& minimum,
                                const PropertyHolderBase& maximum, bool initialValueEdited, juce::UndoManager* undo);
}
