/*
 * Builds the inspector row groups for MIDI control-change sources and binds them to record trees.
 * Each struct makes its rows against property holders from the record interfaces and lists in
 * `items` the rows it displays. Its bindTree attaches rows to the record itself or to its
 * Controller and CCAttributesBase children, including rows that are never displayed. The source
 * structs reuse the rows of a nested ControllerItemStruct and CCAttributesBaseItemStruct.
 * Visibility is a separate step in which updateVisibility reads the record, and relative gestures
 * keep their start value and range consistent through constrainInitialValue.
 */
#include "ControlChangeItemStructs.h"

#include "model/RecordInterfaces.h"
#include "project/MidiCCInfo.h"

namespace
{
    using namespace data_structure;

    // Short lookups of the property holder that one record interface keeps for a key, so the rows
    // below only have to name the key.
    const PropertyHolderBase& attributesKey (const char* key)   { return v3::CCAttributesBaseInterface::property (key); }
    const PropertyHolderBase& controllerKey (const char* key)   { return v3::ControllerInterface::property (key); }
    const PropertyHolderBase& cc74Key (const char* key)         { return v3::CC74TuneInterface::property (key); }

    // The gesture codes of a CC 74 source; "None" switches it off.
    enum Cc74Gesture { xRelative = 3, yRelative = 4, noGesture = 7 };

    const OptionList& controllerOptions()
    {
        // Built on the first call and kept for the rest of the program; C++ makes that first
        // initialisation thread-safe, and every ControllerItemStruct shares this one list.
        static const OptionList options = makeControllerOptions();
        return options;
    }

    // True only for the two relative gesture codes, 3 and 4; CC74TuneItemStruct uses it to decide
    // whether an initial value applies.
    bool isRelative (int gesture)   { return gesture == xRelative || gesture == yRelative; }
}

OptionList makeControllerOptions()
{
    OptionList options;

    // One option per table entry, in table order. The label is the controller number, with "
    // (reserved)" appended for reserved entries, and the value is the number itself, so a reserved
    // entry 0 becomes "0 (reserved)" with value 0.
    for (const auto& info : midiCCInfoTable)
        options.push_back ({ std::to_string (info.number) + (info.category == MidiCCInfo::reserved ? " (reserved)" : ""),
                             info.number });

    return options;
}

//==============================================================================
CCAttributesBaseItemStruct::CCAttributesBaseItemStruct()
    : trackingItem ("Tracking", &attributesKey ("tracking"), ItemComponent::topLevel),
      filterItem ("Filter", &attributesKey ("filter"), ItemComponent::topLevel),
      minMaxItem ("Min/Max", &attributesKey ("minValue"), &attributesKey ("maxValue"), ItemComponent::topLevel),
      intensityItem ("Intensity", "Low", "High", &attributesKey ("intensity"), ItemComponent::topLevel),
      smoothingItem ("Smoothing", "Low", "High", &attributesKey ("smoothing"), ItemComponent::topLevel)
{
    // "None" has no code this record can store (its tracking runs 0..2), so it is not offered.
    trackingItem.setOptions ({ { "LastPlayed", 0 }, { "Highest", 1 }, { "Lowest", 2 } });
    filterItem.setOptions ({ { "Exponential", 0 }, { "Linear", 1 } });
    items = { &minMaxItem };
}

void CCAttributesBaseItemStruct::bindTree (juce::ValueTree attributes, juce::UndoManager* undo)
{
    // Binds all five rows to the CCAttributesBase tree with the same undo manager, including the
    // four that are not in items and so are never shown.
    bindRows ({ &trackingItem, &filterItem, &minMaxItem, &intensityItem, &smoothingItem }, attributes, undo);
}

//==============================================================================
ControllerItemStruct::ControllerItemStruct()
    : enabledItem (controllerKey ("disabled")),
      controllerItem ("Controller", &controllerKey ("value"), ItemComponent::topLevel)
{
    controllerItem.setOptions (controllerOptions());
    // The switch comes first and the controller number second; both rows bind to the same
    // Controller record.
    items = { &enabledItem, &controllerItem };
}

void ControllerItemStruct::bindTree (juce::ValueTree controllerRecord, juce::UndoManager* undo)
{
    bindRows ({ &enabledItem, &controllerItem }, controllerRecord, undo);
}

//==============================================================================
CCSourceItemStruct::CCSourceItemStruct()
{
    // Owns no rows of its own: it borrows the switch and the number from controller and only
    // Min/Max from attributes, in that display order.
    items = { &controller.enabledItem, &controller.controllerItem, &attributes.minMaxItem };
}

void CCSourceItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // The controller rows bind to the Controller child and the shaping rows to the
    // CCAttributesBase child; visibility is refreshed last so it reflects the freshly bound
    // record.
    controller.bindTree (midi_rows::childOf (record, v3::ids::Controller), undo);
    attributes.bindTree (midi_rows::childOf (record, v3::ids::CCAttributesBase), undo);
    updateVisibility (record);
}

void CCSourceItemStruct::updateVisibility (const juce::ValueTree& record)
{
    midi_rows::showWhileEnabled (*this, controller.enabledItem,
                                 ! midi_rows::isDisabled (midi_rows::childOf (record, v3::ids::Controller)));
}

//==============================================================================
CCRelativeItemStruct::CCRelativeItemStruct (const PropertyHolderBase& initialValue)
    : initialValueItem ("Initial value", &initialValue, ItemComponent::topLevel)
{
    // Initial value sits between the controller number and Min/Max.
    items = { &controller.enabledItem, &controller.controllerItem, &initialValueItem, &attributes.minMaxItem };
}

void CCRelativeItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // The initial value lives on the gesture record itself, not on a child, so it is bound here
    // before the base binds the children and updates visibility.
    initialValueItem.setValueTree (record, undo);
    CCSourceItemStruct::bindTree (record, undo);
}

void CCRelativeItemStruct::constrainInitialValue (juce::ValueTree& record, bool initialValueEdited, juce::UndoManager* undo)
{
    // The initial value is read on the record and the range on its CCAttributesBase child, and
    // initialValueEdited picks which side gives way. For example, with Min/Max at 20..100, an
    // edited initial value of 10 widens the range to 10..100, while a range edited to 20..100
    // moves an initial value of 10 into it.
    midi_rows::constrainInitialValue (record, *initialValueItem.getPropertyHolder(),
                                      midi_rows::childOf (record, v3::ids::CCAttributesBase),
                                      attributesKey ("minValue"), attributesKey ("maxValue"), initialValueEdited, undo);
}

// The X and Y variants differ only in which interface's initialValue holder they pass.
CCXRelativeItemStruct::CCXRelativeItemStruct() : CCRelativeItemStruct (v3::CCXRelativeInterface::property ("initialValue")) {}
CCYRelativeItemStruct::CCYRelativeItemStruct() : CCRelativeItemStruct (v3::CCYRelativeInterface::property ("initialValue")) {}

//==============================================================================
CC74TuneItemStruct::CC74TuneItemStruct()
    : gestureItem ("Gesture", &cc74Key ("gesture"), ItemComponent::topLevel),
      initialValueItem ("Initial value", &cc74Key ("initialValue"), ItemComponent::topLevel)
{
    // "None" is listed first although its code, 7, is the highest; each option pairs a label with
    // a code, and the codes need not be in order.
    gestureItem.setOptions ({ { "None", noGesture }, { "Pressure", 0 }, { "X Absolute", 1 }, { "Y Absolute", 2 },
                              { "X Relative", xRelative }, { "Y Relative", yRelative } });
    // As with the sources, attributes contributes only its Min/Max row.
    items = { &gestureItem, &initialValueItem, &attributes.minMaxItem };
}

void CC74TuneItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // Gesture and initial value bind to the CC74Tune record itself and the shaping rows to its
    // CCAttributesBase child. Nothing here updates visibility, because updateVisibility needs a
    // separate shown flag.
    bindRows ({ &gestureItem, &initialValueItem }, record, undo);
    attributes.bindTree (midi_rows::childOf (record, v3::ids::CCAttributesBase), undo);
}

void CC74TuneItemStruct::updateVisibility (const juce::ValueTree& record, bool shown)
{
    // The gesture is read from the record on each call, so visibility follows the stored code.
    const auto gesture = (int) cc74Key ("gesture").get (record);

    gestureItem.setShown (shown);
    initialValueItem.setShown (shown && isRelative (gesture));

    // attributes.items holds only Min/Max, so this loop toggles that row alone. With shown true,
    // gesture 3 shows all three rows, gesture 0 hides Initial value, and gesture 7 leaves only
    // Gesture; with shown false every row is hidden.
    for (auto* row : attributes.items)
        row->setShown (shown && gesture != noGesture);
}
