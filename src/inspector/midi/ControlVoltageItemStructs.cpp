/*
 * Builds the inspector rows for control-voltage records and binds them to record trees, showing
 * stored signed 16-bit voltages as volt text through voltageText. CVOutputItemStruct is the
 * switch-and-output-number block that the other structs nest. The range structs bind a two-thumb
 * row to the record and the output rows to its CVOutput child. The gesture structs reuse a
 * CVContinuousItemStruct bound to the gesture's CVContinous child. Each updateVisibility finds the
 * relevant CVOutput and shows every row except the switch only while that output is on, and
 * relative gestures keep their initial value within the continuous range through
 * constrainInitialValue.
 */
#include "ControlVoltageItemStructs.h"

#include "inspector/OptionList.h"
#include "model/RecordInterfaces.h"

namespace
{
    using namespace data_structure;

    // Each helper returns the property holder that one CV record interface keeps for a key.
    const PropertyHolderBase& outputKey (const char* key)       { return v4::CVOutputInterface::property (key); }
    const PropertyHolderBase& noteKey (const char* key)         { return v4::CVNoteInterface::property (key); }
    const PropertyHolderBase& continuousKey (const char* key)   { return v4::CVContinousInterface::property (key); }
    const PropertyHolderBase& onOffKey (const char* key)        { return v4::CVOnOffInterface::property (key); }

    constexpr auto topLevel = ItemComponent::topLevel;

    /** Ranges and gestures move in steps of 50 over the whole 16-bit range; a bubble shows volts. */
    void showAsCoarseVolts (SliderRow& row, std::function<juce::String (int)>& valueToText)
    {
        // The slider covers the full int16 span, and JUCE snaps its values to steps of 50 counted
        // from -32768.
        row.getSlider().setRange (-32768.0, 32767.0, 50.0);
        // Only the text changes; the stored value stays the raw integer.
        valueToText = voltageText;
    }

    /** The `CVOutput` below a record, or below its `CVContinous` child for a gesture. */
    juce::ValueTree outputOf (const juce::ValueTree& record)
    {
        return midi_rows::childOf (record, v4::ids::CVOutput);
    }

    juce::ValueTree gestureOutputOf (const juce::ValueTree& gesture)
    {
        // Reaches two levels down: from the gesture record to its CVContinous child, then to that
        // child's CVOutput.
        return outputOf (midi_rows::childOf (gesture, v4::ids::CVContinous));
    }

    void showWhileOutputOn (ItemStruct& group, const CVOutputItemStruct& output, const juce::ValueTree& cvOutput)
    {
        // The group shows every row except the switch only while the given CVOutput is not
        // disabled.
        midi_rows::showWhileEnabled (group, output.enabledItem, ! midi_rows::isDisabled (cvOutput));
    }
}

juce::String voltageText (int value)
{
    // The cast to std::int16_t first folds any int into the signed 16-bit range, so 65535, for
    // example, reads as -1 (modular arithmetic since C++20).
    const auto stored = (float) static_cast<std::int16_t> (value);
    // t runs from 0 at -32768 to 1 at 32767.
    const auto t = (stored + 32768.0f) / 65535.0f;
    // A linear blend from -5 V at t=0 to 8 V at t=1. For a stored 0, t≈0.50001, and 0.50001*8 -
    // 0.49999*5 ≈ 1.50, shown as "1.50".
    const auto volts = t * 8.0f + (1.0f - t) * -5.0f;
    return juce::String (volts, 2);
}

//==============================================================================
CVOutputItemStruct::CVOutputItemStruct()
    : enabledItem (outputKey ("disabled")),
      outputItem ("Output", &outputKey ("index"), topLevel)
{
    outputItem.setOptions (cvOutputOptions);
    items = { &enabledItem, &outputItem };
}

void CVOutputItemStruct::bindTree (juce::ValueTree cvOutput, juce::UndoManager* undo)
{
    // Binds every row in items, the switch and the output number, to the CVOutput tree.
    bindRows (items, cvOutput, undo);
}

//==============================================================================
CVNoteItemStruct::CVNoteItemStruct()
    : gateItem ("Gate", &noteKey ("gateEnable"), topLevel),
      oneVoltPerOctaveItem ("1V / Oct", &noteKey ("note1vPerOctEnable"), topLevel)
{
    items = { &output.enabledItem, &output.outputItem, &gateItem, &oneVoltPerOctaveItem };
}

void CVNoteItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // Gate and 1 V/Oct sit on the note record and the output block on its CVOutput child;
    // visibility is refreshed once both are bound.
    bindRows ({ &gateItem, &oneVoltPerOctaveItem }, record, undo);
    output.bindTree (outputOf (record), undo);
    updateVisibility (record);
}

void CVNoteItemStruct::updateVisibility (const juce::ValueTree& record)
{
    showWhileOutputOn (*this, output, outputOf (record));
}

//==============================================================================
CVRangeItemStruct::CVRangeItemStruct (const juce::String& label, const PropertyHolderBase& low, const PropertyHolderBase& high)
    : rangeItem (label, &low, &high, topLevel)
{
    // Every range row shows volts; CVContinuousItemStruct also sets the 50-step slider grid, while
    // CVOnOffItemStruct keeps the row's own range.
    rangeItem.valueToText = voltageText;
    items = { &output.enabledItem, &output.outputItem, &rangeItem };
}

void CVRangeItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // Unlike CVNoteItemStruct, binding here does not refresh visibility; that is left to
    // updateVisibility.
    rangeItem.setValueTree (record, undo);
    output.bindTree (outputOf (record), undo);
}

void CVRangeItemStruct::updateVisibility (const juce::ValueTree& record)
{
    showWhileOutputOn (*this, output, outputOf (record));
}

CVContinuousItemStruct::CVContinuousItemStruct()
    : CVRangeItemStruct ("Min/Max (V)", continuousKey ("min"), continuousKey ("max"))
{
    // Sets the same voltageText the base already set and adds the 50-step int16 range.
    showAsCoarseVolts (rangeItem, rangeItem.valueToText);
}

CVOnOffItemStruct::CVOnOffItemStruct()
    : CVRangeItemStruct ("On/Off (V)", onOffKey ("valueOff"), onOffKey ("valueOn"))
{
}

//==============================================================================
CVGestureAbsoluteItemStruct::CVGestureAbsoluteItemStruct()
{
    // Copies the nested continuous struct's pointer list, so this group displays exactly the rows
    // that continuous owns; continuous is already constructed when this body runs.
    items = continuous.items;
}

void CVGestureAbsoluteItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // Every row lives under the CVContinous child.
    continuous.bindTree (midi_rows::childOf (record, v4::ids::CVContinous), undo);
}

void CVGestureAbsoluteItemStruct::updateVisibility (const juce::ValueTree& record)
{
    // The output checked sits under CVContinous, matching where bindTree put the output rows.
    showWhileOutputOn (*this, continuous.output, gestureOutputOf (record));
}

//==============================================================================
CVGestureRelativeItemStruct::CVGestureRelativeItemStruct (const PropertyHolderBase& initialValue)
    : initialValueItem ("Initial value (V)", &initialValue, topLevel)
{
    // The initial value gets the same 50-step int16 grid and volt text as the range.
    showAsCoarseVolts (initialValueItem, initialValueItem.valueToText);
    items = continuous.items;
    // Appended after the copied continuous rows, so it is displayed last.
    items.push_back (&initialValueItem);
}

void CVGestureRelativeItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // The initial value sits on the gesture record while min and max sit on its CVContinous child,
    // so two bindings are needed.
    initialValueItem.setValueTree (record, undo);
    continuous.bindTree (midi_rows::childOf (record, v4::ids::CVContinous), undo);
}

void CVGestureRelativeItemStruct::updateVisibility (const juce::ValueTree& record)
{
    showWhileOutputOn (*this, continuous.output, gestureOutputOf (record));
}

void CVGestureRelativeItemStruct::constrainInitialValue (juce::ValueTree& record, bool initialValueEdited, juce::UndoManager* undo)
{
    // Applies the same rule as control change, here using the CVContinous min and max. For
    // example, with a range of -10000..10000, an edited initial value of 15000 widens max to
    // 15000.
    midi_rows::constrainInitialValue (record, *initialValueItem.getPropertyHolder(),
                                      midi_rows::childOf (record, v4::ids::CVContinous),
                                      continuousKey ("min"), continuousKey ("max"), initialValueEdited, undo);
}

// X and Y differ only in the interface whose initialValue holder they pass.
CVXRelativeItemStruct::CVXRelativeItemStruct() : CVGestureRelativeItemStruct (v4::CVXRelativeInterface::property ("initialValue")) {}
CVYRelativeItemStruct::CVYRelativeItemStruct() : CVGestureRelativeItemStruct (v4::CVYRelativeInterface::property ("initialValue")) {}
