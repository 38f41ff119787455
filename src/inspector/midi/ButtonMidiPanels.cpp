/*
 * Builds the inspector's MIDI panels for grid buttons of the four types: note, control change,
 * program change and control voltage. Each constructor adds its sections. bindItems then ties the
 * shared Type, destination, channel and latch rows, and the type's own groups, to the bound
 * button's records. It ends with refresh, which updates which rows show and lays the panel out
 * again. A new type picked in the Type list goes to the canvas through changeType.
 */
#include "ButtonMidiPanels.h"

#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"

namespace
{
    using namespace data_structure;

    // The option values are the type codes each panel passes as ownType, 0 to 3.
    const OptionList buttonTypeOptions { { "Note", 0 }, { "Control Change", 1 }, { "Program Change", 2 }, { "Control Voltage", 3 } };

    const PropertyHolderBase& buttonKey (const char* key)   { return v4::ButtonAttributesInterface::property (key); }
}

//==============================================================================
ButtonMidiPanel::ButtonMidiPanel (const juce::String& titleText, int type, SideInfoPanel& side, PadLayout& canvas)
    : SwitchMidiPanel (titleText, type, buttonTypeOptions, buttonKey ("midiChannel"), buttonKey ("latched"), side, canvas)
{
    typeItem.selectValue (ownType, juce::dontSendNotification);
}

juce::ValueTree ButtonMidiPanel::buttonAttributes() const
{
    // Walks from the bound grid element to its attribute child, and from there to the attributes
    // record.
    return v5::GridElementAttributeInterface::getAttributesOf (v5::GridElementInterface::getGridElementAttribute (element));
}

juce::ValueTree ButtonMidiPanel::typeAttributes() const
{
    return v4::ButtonAttributesUnionInterface::getAttributes (buttonAttributes().getChildWithName (v4::ids::ButtonAttributesUnion));
}

void ButtonMidiPanel::bindButtonRows()
{
    const auto attributes = buttonAttributes();

    // Destinations and channel are bound only on a panel with a Midi block, while the latch row is
    // bound on every panel.
    if (hasMidiBlock())
    {
        destinations.bindTree (attributes.getChildWithName (v4::ids::MidiOutputDest), undoManager);
        channelItem.setValueTree (attributes, undoManager);
    }

    latchedItem.setValueTree (attributes, undoManager);
    // The list is reset to this panel's own type, whatever was last picked in it.
    typeItem.selectValue (ownType, juce::dontSendNotification);
}

void ButtonMidiPanel::changeType (int type, const juce::ValueTree& chosenFor)
{
    // A panel since bound to another button leaves both buttons as they are.
    if (element != chosenFor)
        return;

    // Whatever the canvas does, the list goes on showing the bound button's type.
    typeItem.selectValue (ownType, juce::dontSendNotification);

    // A step of its own, so that one undo brings the old button back.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    // The type code is one of the list's values, 0 to 3, so it fits the byte the canvas takes.
    padLayout->changeButtonType (static_cast<std::uint8_t> (type));
}

//==============================================================================
ButtonNoteMidiPanel::ButtonNoteMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Note", 0, side, canvas)
{
    addMidiBlock (true);
    addNoteSections (note, cvNote);

    // The lambda reads gridElementOutputs() each time it is called, not once here.
    assignOutputWhenSwitchedOn (cvNote.output, [this] { return gridElementOutputs(); });
}

void ButtonNoteMidiPanel::bindItems()
{
    bindButtonRows();
    const auto attributes = typeAttributes();
    note.bindTree (attributes.getChildWithName (v4::ids::Note), undoManager);
    cvNote.bindTree (attributes.getChildWithName (v4::ids::CVNoteInterface), undoManager);
    refresh();
}

void ButtonNoteMidiPanel::refresh()
{
    cvNote.updateVisibility (typeAttributes().getChildWithName (v4::ids::CVNoteInterface));
    checkCVUsage (gridElementOutputs());
    resized();
}

//==============================================================================
ButtonControlChangeMidiPanel::ButtonControlChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Control Change", 1, side, canvas)
{
    addMidiBlock (true);
    addControlChangeSections (controlChange);

    // Each time a side is switched on with no number to copy, the group asks the project for the
    // least used controller.
    controlChange.pickController = [this] (int present) { return leastUsedController (present); };
}

void ButtonControlChangeMidiPanel::bindItems()
{
    bindButtonRows();
    controlChange.bindTree (typeAttributes(), undoManager);
    refresh();
}

void ButtonControlChangeMidiPanel::refresh()
{
    controlChange.updateVisibility (typeAttributes());
    resized();
}

void ButtonControlChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    // Only the two enable keys change which rows show, so other edits skip the relayout.
    if (ButtonControlChangeItemStruct::isSwitchKey (key))
        refresh();
}

int ButtonControlChangeMidiPanel::leastUsedController (int present) const
{
    // The project's totals count this button, so the number it holds is not held against it.
    const auto channel = v5::GridElementInterface::getMidiChannel (element) & 15;
    // One number is asked for, and front() takes it.
    return findLeastUsedControllers (projectTree(), channel, 1, { static_cast<std::uint8_t> (present) }).front();
}

//==============================================================================
ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Program Change", 2, side, canvas)
{
    addMidiBlock (true);
    addProgramChangeSections (preset, programChangeA, programChangeB);

    // Until a button is bound there is no preset to show a target for.
    preset.targetLayoutItem.setShown (false);
    preset.targetProjectItem.setShown (false);

    // A pick refreshes visibility and layout before applyPreset writes the record.
    preset.onPresetChosen = [this] { refresh(); };
}

void ButtonProgramChangeMidiPanel::bindItems()
{
    const auto attributes = typeAttributes();

    bindButtonRows();
    // All three groups are bound to the one program-change record.
    programChangeA.bindTree (attributes, undoManager);
    programChangeB.bindTree (attributes, undoManager);
    preset.bindTree (attributes, undoManager);
    refresh();
    // The preset rows are read only after the program-change rows are bound and laid out.
    updatePresetRows();
}

void ButtonProgramChangeMidiPanel::refresh()
{
    const auto attributes = typeAttributes();
    programChangeA.updateVisibility (attributes);
    programChangeB.updateVisibility (attributes);
    resized();
}

void ButtonProgramChangeMidiPanel::updatePresetRows()
{
    preset.updatePresetRows();
    resized();
}

void ButtonProgramChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    // Every property change reads the preset again, so the Preset row follows edits made in the
    // program-change rows and by undo. Only the four switch flags also call refresh.
    if (ButtonPresetItemStruct::isSwitchKey (key))
        refresh();

    updatePresetRows();
}

//==============================================================================
ButtonControlVoltageMidiPanel::ButtonControlVoltageMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Control Voltage", 3, side, canvas)
{
    // No Midi block is added, since a control-voltage button sends no MIDI.
    addVoltageSections (cvOnOff);

    assignOutputWhenSwitchedOn (cvOnOff.output, [this] { return gridElementOutputs(); });
}

void ButtonControlVoltageMidiPanel::bindItems()
{
    bindButtonRows();
    cvOnOff.bindTree (typeAttributes().getChildWithName (v4::ids::CVOnOff), undoManager);
    refresh();
}

void ButtonControlVoltageMidiPanel::refresh()
{
    cvOnOff.updateVisibility (typeAttributes().getChildWithName (v4::ids::CVOnOff));
    checkCVUsage (gridElementOutputs());
    resized();
}
