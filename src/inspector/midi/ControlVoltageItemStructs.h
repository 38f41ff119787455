#pragma once

#include "MidiItemStruct.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SliderRow.h"

/*
    The row groups of the control-voltage records: which of the 24 outputs a
    signal drives and whether it is on, a note's gate and 1 V per octave, a
    continuous gesture's voltage range, and a button's or footswitch's on and
    off voltages. Voltages are stored as signed 16-bit values and shown as
    volts; only the text is converted.
*/

/** The text of a stored voltage: -5.00 at -32768 up to 8.00 at 32767, two decimals, no unit. */
juce::String voltageText (int value);

/** A `CVOutput`: "Enabled" and "Output" ("1" to "24"). */
class CVOutputItemStruct final : public ItemStruct
{
public:
    CVOutputItemStruct();
    void bindTree (juce::ValueTree cvOutput, juce::UndoManager* undo) override;

    EnableItem enabledItem;
    ListSelectorItem outputItem;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVOutputItemStruct)
};

/** A `CVNoteInterface`: a note's output block, with its gate and 1 V per octave signals. */
class CVNoteItemStruct final : public ItemStruct
{
public:
    CVNoteItemStruct();
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the rows but "Enabled" exactly while the output is on. */
    void updateVisibility (const juce::ValueTree& record);

    CheckboxItem gateItem;
    CheckboxItem oneVoltPerOctaveItem;
    CVOutputItemStruct output;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVNoteItemStruct)
};

/** A record with a `CVOutput` child and two voltages edited on one two-thumb row. */
class CVRangeItemStruct : public ItemStruct
{
public:
    /** Binds the voltage row to the record and the output rows to its `CVOutput` child. */
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the rows but "Enabled" exactly while the output is on. */
    void updateVisibility (const juce::ValueTree& record);

    DoubleSliderItem rangeItem;
    CVOutputItemStruct output;

protected:
    CVRangeItemStruct (const juce::String& label, const PropertyHolderBase& low, const PropertyHolderBase& high);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVRangeItemStruct)
};

/** A `CVContinous` record: an output and the voltage range a gesture spans on it, in steps of 50. */
struct CVContinuousItemStruct final : CVRangeItemStruct
{
    CVContinuousItemStruct();
    DoubleSliderItem& minMaxItem = rangeItem;
};

/** A `CVOnOff`: an output and the voltages of a button's or footswitch's two states (left: off). */
struct CVOnOffItemStruct final : CVRangeItemStruct
{
    CVOnOffItemStruct();
    DoubleSliderItem& onOffItem = rangeItem;
};

/** A gesture sent as a voltage (`CVVelocity`, `CVPressure`, `CVXAbsolute`, `CVYAbsolute`). */
class CVGestureAbsoluteItemStruct : public ItemStruct
{
public:
    /** Binds the rows to the record's `CVContinous` child. */
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the rows but "Enabled" exactly while the gesture's output is on. */
    void updateVisibility (const juce::ValueTree& record);

    CVContinuousItemStruct continuous;

protected:
    CVGestureAbsoluteItemStruct();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVGestureAbsoluteItemStruct)
};

/** A relative gesture sent as a voltage (`CVXRelative`, `CVYRelative`), with the voltage it starts from. */
class CVGestureRelativeItemStruct : public ItemStruct
{
public:
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;
    void updateVisibility (const juce::ValueTree& record);

    /** As for control change: an edited initial value widens the range, an edited range pulls it in. */
    void constrainInitialValue (juce::ValueTree& record, bool initialValueEdited, juce::UndoManager* undo);

    CVContinuousItemStruct continuous;
    SliderItem initialValueItem;

protected:
    explicit CVGestureRelativeItemStruct (const PropertyHolderBase& initialValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVGestureRelativeItemStruct)
};

struct CVVelocityItemStruct final : CVGestureAbsoluteItemStruct    {};
struct CVPressureItemStruct final : CVGestureAbsoluteItemStruct    {};
struct CVXAbsoluteItemStruct final : CVGestureAbsoluteItemStruct   {};
struct CVYAbsoluteItemStruct final : CVGestureAbsoluteItemStruct   {};
struct CVXRelativeItemStruct final : CVGestureRelativeItemStruct   { CVXRelativeItemStruct(); };
struct CVYRelativeItemStruct final : CVGestureRelativeItemStruct   { CVYRelativeItemStruct(); };
