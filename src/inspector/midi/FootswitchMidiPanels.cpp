/*
 * Builds the inspector panels of a footswitch, one subclass per footswitch type, on top of
 * SwitchMidiPanel. The base class passes the type list and the footswitch's channel and latch
 * descriptors up. It binds the rows every type shares and converts the footswitch into its
 * fixed-size slot record, so the usage counters can tell which control-voltage outputs and
 * controllers it uses. Each subclass adds its sections in its constructor, binds them in bindItems
 * to its type's attribute record, and in refresh updates what shows, checks usage and lays out
 * again. Every bindItems ends with refresh, so a freshly bound panel is already current.
 */
#include "FootswitchMidiPanels.h"

#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"
#include "model/records_v4_v5/LayoutImage.h"

namespace
{
    using namespace data_structure;

    // Shorthand for the footswitch interface's property descriptors, used for the channel and
    // latch rows and for reading the channel back.
    const PropertyHolderBase& footswitchKey (const juce::Identifier& key)   { return v4::FootswitchInterface::property (key); }
}

// The type number goes up to SwitchMidiPanel with footswitchTypeOptions as the list it picks from;
// later code reads it back as ownType.
FootswitchMidiPanel::FootswitchMidiPanel (const juce::String& titleText, int type, SideInfoPanel& side, PadLayout& canvas)
    : SwitchMidiPanel (titleText, type, footswitchTypeOptions, footswitchKey ("midiChannel"), footswitchKey ("latched"), side, canvas)
{
    // Sets the type list to the value 0 without notifying, so building the panel fires no type
    // change; bindFootswitchRows later selects the panel's own type.
    typeItem.selectValue (0, juce::dontSendNotification);
}

// Runs when a type is picked in the type list; chosenFor is the footswitch tree the pick was made
// for.
void FootswitchMidiPanel::changeType (int type, const juce::ValueTree& chosenFor)
{
    // another type is an edit of its own, undone in one step
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    // The layout carries out the change on the tree in chosenFor; this panel does no rebinding of
    // its own here.
    padLayout->changeFootswitchType (type, chosenFor);

    // this panel stays with the footswitch it was showing, which keeps its type
    typeItem.selectValue (ownType, juce::dontSendNotification);
}

// Each subclass's bindItems calls this first. It needs element to be the footswitch tree, since
// every row here reads straight from it.
void FootswitchMidiPanel::bindFootswitchRows()
{
    // Re-selects the panel's type without notifying, because the list may still hold the
    // constructor's 0 or a pick made for another footswitch.
    typeItem.selectValue (ownType, juce::dontSendNotification);
    // Destinations hang off the footswitch itself, not off its type's record; a missing child
    // gives an invalid tree from getChildWithName.
    destinations.bindTree (element.getChildWithName (v4::ids::MidiOutputDest), undoManager);
    // Channel and latch are properties of the footswitch tree itself, so they stay bound whatever
    // the type is.
    channelItem.setValueTree (element, undoManager);
    latchedItem.setValueTree (element, undoManager);
}

juce::ValueTree FootswitchMidiPanel::attributes() const
{
    // Takes the attribute-union child and lets the union interface return the record inside it;
    // subclasses look up their own children in the result.
    return v4::FootswitchAttributesUnionInterface::getAttributes (element.getChildWithName (v4::ids::FootswitchAttributesUnion));
}

// record must hold v5::Layout::footswitchSize bytes. Returns false when the conversion throws, and
// both usage helpers then fall back to default-constructed tables.
bool FootswitchMidiPanel::footswitchRecord (std::uint8_t* record) const
{
    // The empty-footswitch bytes go in first, so the buffer is defined even in bytes the
    // conversion leaves untouched or when it throws midway.
    records_v4_v5::fillEmptyFootswitch (record);

    try
    {
        // The span limits the conversion to exactly one footswitch slot.
        v4::FootswitchInterface::createDataStruct (element, { record, v5::Layout::footswitchSize });
        return true;
    }
    catch (const std::exception&)
    {
        // Any std::exception stops here, so a refresh never sees it; the callers only get false.
        return false;
    }
}

CvOutputUsage FootswitchMidiPanel::footswitchOutputs() const
{
    // A one-slot stack buffer, filled fresh on every call, so the counts follow the footswitch as
    // it is now.
    std::uint8_t record[v5::Layout::footswitchSize];
    // A failed conversion yields a default-constructed CvOutputUsage.
    return footswitchRecord (record) ? countFootswitchCvOutputUsage (record) : CvOutputUsage {};
}

CCUsageTable FootswitchMidiPanel::footswitchControllers() const
{
    std::uint8_t record[v5::Layout::footswitchSize];
    // Same pattern as footswitchOutputs, counting controllers instead of outputs.
    return footswitchRecord (record) ? countFootswitchCCUsage (record) : CCUsageTable {};
}

int FootswitchMidiPanel::leastUsedController() const
{
    // No project total holds a footswitch, so its own numbers are not discounted.
    const auto channel = (int) footswitchKey ("midiChannel").get (element) & 15;
    // channel was masked to its low four bits above, so a stored 17 is looked up as channel 1; the
    // 1 asks for a single number.
    const auto numbers = findLeastUsedControllers (projectTree(), channel, 1, {});
    // An empty result falls back to controller 0.
    return numbers.empty() ? 0 : numbers.front();
}

//==============================================================================
FootswitchDisabledMidiPanel::FootswitchDisabledMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch", 5, side, canvas)
{
}

void FootswitchDisabledMidiPanel::bindItems()
{
    // A disabled footswitch has nothing beyond the shared rows.
    bindFootswitchRows();
    refresh();
}

void FootswitchDisabledMidiPanel::refresh()
{
    // Nothing shows or hides with state here, so refresh only lays the panel out again.
    resized();
}

//==============================================================================
FootswitchNoteMidiPanel::FootswitchNoteMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Note", 0, side, canvas)
{
    // Sections go in display order: the MIDI block, then the note and CV note sections.
    addMidiBlock (true);
    addNoteSections (note, cvNote);

    // When the CV note output is switched on, the output is chosen against the footswitch's usage
    // read fresh from its slot record.
    assignOutputWhenSwitchedOn (cvNote.output, [this] { return footswitchOutputs(); });
}

void FootswitchNoteMidiPanel::bindItems()
{
    // Read once; the note and CV note records are children of this type's record.
    const auto a = attributes();

    bindFootswitchRows();
    note.bindTree (a.getChildWithName (v4::ids::Note), undoManager);
    cvNote.bindTree (a.getChildWithName (v4::ids::CVNoteInterface), undoManager);
    refresh();
}

void FootswitchNoteMidiPanel::refresh()
{
    // CV rows follow the CV note record's own state; the usage check then sets the CV warning from
    // the slot record.
    cvNote.updateVisibility (attributes().getChildWithName (v4::ids::CVNoteInterface));
    checkCVUsage (footswitchOutputs());
    resized();
}

//==============================================================================
FootswitchControlChangeMidiPanel::FootswitchControlChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Control Change", 1, side, canvas)
{
    addMidiBlock (true);
    // The control-change struct is the only section of this type.
    addControlChangeSections (controlChange);

    // The picker ignores its argument: every side is offered the controller least used on the
    // footswitch's channel.
    controlChange.pickController = [this] (int) { return leastUsedController(); };
}

void FootswitchControlChangeMidiPanel::bindItems()
{
    bindFootswitchRows();
    // This struct binds to the whole type record, not to a child of it.
    controlChange.bindTree (attributes(), undoManager);
    refresh();
}

void FootswitchControlChangeMidiPanel::refresh()
{
    controlChange.updateVisibility (attributes());
    resized();
}

void FootswitchControlChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    // Other keys leave visibility as it is, so ordinary value edits cause no re-layout.
    if (ButtonControlChangeItemStruct::isSwitchKey (key))
        refresh();
}

//==============================================================================
FootswitchProgramChangeMidiPanel::FootswitchProgramChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Program Change", 2, side, canvas)
{
    addMidiBlock (true);
    addProgramChangeSections (preset, programChangeA, programChangeB);

    // Choosing a preset re-runs refresh, so the bank and program rows update to match it.
    preset.onPresetChosen = [this] { refresh(); };
}

void FootswitchProgramChangeMidiPanel::bindItems()
{
    // Both program-change structs and the preset bind to the same type record.
    const auto a = attributes();

    bindFootswitchRows();
    programChangeA.bindTree (a, undoManager);
    programChangeB.bindTree (a, undoManager);
    preset.bindTree (a, undoManager);
    refresh();
    // Preset rows are updated after refresh; each step lays the panel out again.
    updatePresetRows();
}

void FootswitchProgramChangeMidiPanel::refresh()
{
    const auto a = attributes();
    programChangeA.updateVisibility (a);
    programChangeB.updateVisibility (a);
    resized();
}

void FootswitchProgramChangeMidiPanel::updatePresetRows()
{
    preset.updatePresetRows();
    resized();
}

void FootswitchProgramChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    // Only a bank or program switch changes visibility.
    if (ButtonPresetItemStruct::isSwitchKey (key))
        refresh();

    // Runs on every property change, switch or not, because any value can change which preset
    // shows.
    updatePresetRows();
}

//==============================================================================
FootswitchControlVoltageMidiPanel::FootswitchControlVoltageMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Control Voltage", 3, side, canvas)
{
    // The voltage type has no MIDI block, only the voltage sections.
    addVoltageSections (cvOnOff);

    // As with the note type, the output is chosen against the footswitch's usage read from its
    // slot record.
    assignOutputWhenSwitchedOn (cvOnOff.output, [this] { return footswitchOutputs(); });
}

void FootswitchControlVoltageMidiPanel::bindItems()
{
    bindFootswitchRows();
    // The on/off voltage record is a child of the type record.
    cvOnOff.bindTree (attributes().getChildWithName (v4::ids::CVOnOff), undoManager);
    refresh();
}

void FootswitchControlVoltageMidiPanel::refresh()
{
    cvOnOff.updateVisibility (attributes().getChildWithName (v4::ids::CVOnOff));
    // Checks only output usage; this type sends no controller.
    checkCVUsage (footswitchOutputs());
    resized();
}

//==============================================================================
FootswitchExpressivityMidiPanel::FootswitchExpressivityMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Expressivity", 4, side, canvas)
{
    // Each half gets a header, a warning and a group, so refresh can set a warning per half.
    addMidiBlock (false);
    addHeader ("Control Change");
    addWarning (ccWarning);
    addGroup (ccPressure);
    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvPressure);

    // A controller switched on takes the number least used on the channel;
    // switching it off keeps the number.
    ccPressure.controller.enabledItem.onValueWritten = [this] (juce::ValueTree& controller, const juce::Identifier&)
    {
        // Only switching on writes a number, taken from the least-used search at that moment,
        // through the undo manager.
        if (! midi_rows::isDisabled (controller))
            v3::ControllerInterface::property ("value").set (controller, leastUsedController(), undoManager);
    };

    auto& output = cvPressure.continuous.output;
    // The usage comes from what that output row presents, not from the slot record; the lambda
    // refers to a member, so it lives as long as the panel.
    assignOutputWhenSwitchedOn (output, [&output] { return presentOutputUsage (output); });
}

void FootswitchExpressivityMidiPanel::bindItems()
{
    const auto a = attributes();

    bindFootswitchRows();
    cvPressure.bindTree (a.getChildWithName (v4::ids::CVPressure), undoManager);
    // The controller pressure record is a v3 child and the voltage one a v4 child of the same type
    // record.
    ccPressure.bindTree (a.getChildWithName (v3::ids::CCPressure), undoManager);
    refresh();
}

void FootswitchExpressivityMidiPanel::refresh()
{
    const auto a = attributes();

    ccPressure.updateVisibility (a.getChildWithName (v3::ids::CCPressure));
    cvPressure.updateVisibility (a.getChildWithName (v4::ids::CVPressure));

    const auto controllers = footswitchControllers();
    const auto outputs = footswitchOutputs();
    // Both tables come from the current slot record and reach checkUsage by address.
    checkUsage (&controllers, &outputs);
    resized();
}
