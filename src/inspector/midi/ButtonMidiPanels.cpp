#include "ButtonMidiPanels.h"

#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"
#include "ui/UiTexts.h"

namespace
{
    using namespace data_structure;
    constexpr auto topLevel = ItemComponent::topLevel;

    const OptionList buttonTypeOptions { { "Note", 0 }, { "Control Change", 1 }, { "Program Change", 2 }, { "Control Voltage", 3 } };

    const PropertyHolderBase& buttonKey (const char* key)           { return v4::ButtonAttributesInterface::property (key); }
    const PropertyHolderBase& controlChangeKey (const char* key)    { return v4::ButtonControlChangeAttributesInterface::property (key); }
    const PropertyHolderBase& programChangeKey (const char* key)    { return v4::ButtonProgramChangeAttributesInterface::property (key); }

    bool isSet (const juce::ValueTree& record, const char* flag)    { return (int) record.getProperty (flag, 0) != 0; }

    enum Preset { noPreset = 0, layoutChange = 1, projectChange = 2 };
}

//==============================================================================
ButtonMidiPanel::ButtonMidiPanel (const juce::String& titleText, std::uint8_t type, SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel (titleText, side, canvas),
      typeItem ("Type", nullptr, topLevel),
      channelItem ({}, nullptr, topLevel),
      latchedItem ("Latched", &buttonKey ("latched"), topLevel),
      ownType (type)
{
    typeItem.setOptions (buttonTypeOptions);
    typeItem.selectValue (ownType, juce::dontSendNotification);
    typeItem.setOnChange ([this] (const juce::String& name, const int& value) { typeSelected (name, value); });

    channelItem.setup ("Channel", &buttonKey ("midiChannel"), topLevel, false);
    channelItem.setOptions (midiChannelOptions);

    addRow (typeItem, texts::buttonTypeHelp);
}

void ButtonMidiPanel::addMidiBlock()
{
    sendsMidi = true;
    addHeader ("Midi Output");
    addGroup (destinations);
    addSeparator();
    addHeader ("Midi");
    addRow (channelItem, texts::midiChannelHelp);
    addRow (latchedItem, texts::latchHelp);
    addSeparator();
}

juce::ValueTree ButtonMidiPanel::buttonAttributes() const
{
    return v5::GridElementAttributeInterface::getAttributesOf (v5::GridElementInterface::getGridElementAttribute (element));
}

juce::ValueTree ButtonMidiPanel::typeAttributes() const
{
    return v4::ButtonAttributesUnionInterface::getAttributes (buttonAttributes().getChildWithName (v4::ids::ButtonAttributesUnion));
}

void ButtonMidiPanel::bindButtonRows()
{
    const auto attributes = buttonAttributes();

    if (sendsMidi)
    {
        destinations.bindTree (attributes.getChildWithName (v4::ids::MidiOutputDest), undoManager);
        channelItem.setValueTree (attributes, undoManager);
    }

    latchedItem.setValueTree (attributes, undoManager);
    typeItem.selectValue (ownType, juce::dontSendNotification);
}

void ButtonMidiPanel::typeSelected (const juce::String&, const int& value)
{
    const auto type = static_cast<std::uint8_t> (value & 0xff);

    if (type == ownType)
        return;

    // Replacing the button rebinds the inspector and may delete what called us:
    // the canvas acts once the list's callback has returned, and only while
    // this panel still stands for the same button.
    juce::Component::SafePointer<ButtonMidiPanel> panel (this);
    const auto button = element;

    juce::MessageManager::callAsync ([panel, button, type]
    {
        if (panel == nullptr || panel->element != button)
            return;

        // Whatever the canvas does, the list goes on showing the bound button's type.
        panel->typeItem.selectValue (panel->ownType, juce::dontSendNotification);

        // A step of its own, so that one undo brings the old button back.
        if (panel->undoManager != nullptr)
            panel->undoManager->beginNewTransaction();

        panel->padLayout->changeButtonType (type);
    });
}

//==============================================================================
ButtonNoteMidiPanel::ButtonNoteMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Note", 0, side, canvas)
{
    addMidiBlock();
    addHeader ("Note");
    addRow (note.rootItem, texts::rootNoteHelp);
    addRow (note.octaveItem, texts::octaveHelp);
    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvNote);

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
    : ButtonMidiPanel ("Button Control Change", 1, side, canvas),
      onEnabledItem (controlChangeKey ("controller_A_disabled")),
      onControllerItem ("Controller ON", &controlChangeKey ("controller_A"), topLevel),
      onValueItem ("Value ON", &controlChangeKey ("value_A"), topLevel),
      offEnabledItem (controlChangeKey ("controller_B_disabled")),
      offControllerItem ("Controller OFF", &controlChangeKey ("controller_B"), topLevel),
      offValueItem ("Value OFF", &controlChangeKey ("value_B"), topLevel)
{
    addMidiBlock();
    addHeader ("ON Control Change");
    addRow (onEnabledItem, texts::ccOnActivationHelp);
    addRow (onControllerItem, texts::ccNumberHelp);
    addRow (onValueItem, texts::ccValueHelp);
    addSeparator();
    addHeader ("OFF Control Change");
    addRow (offEnabledItem, texts::ccOnDeactivationHelp);
    addRow (offControllerItem, texts::ccNumberHelp);
    addRow (offValueItem, texts::ccValueHelp);

    onEnabledItem.onValueWritten = [this] (juce::ValueTree& record, const juce::Identifier&) { onSwitched (record); };
    onControllerItem.onValueWritten = [this] (juce::ValueTree& record, const juce::Identifier&) { onControllerChosen (record); };
    offEnabledItem.onValueWritten = [this] (juce::ValueTree& record, const juce::Identifier&) { offSwitched (record); };
}

void ButtonControlChangeMidiPanel::bindItems()
{
    bindButtonRows();
    const auto attributes = typeAttributes();

    for (auto* row : { (ItemComponent*) &onEnabledItem, (ItemComponent*) &onControllerItem, (ItemComponent*) &onValueItem,
                       (ItemComponent*) &offEnabledItem, (ItemComponent*) &offControllerItem, (ItemComponent*) &offValueItem })
        row->setValueTree (attributes, undoManager);

    refresh();
}

void ButtonControlChangeMidiPanel::refresh()
{
    const auto attributes = typeAttributes();
    const auto onSends = ! isSet (attributes, "controller_A_disabled");
    const auto offSends = ! isSet (attributes, "controller_B_disabled");

    onControllerItem.setShown (onSends);
    onValueItem.setShown (onSends);
    offControllerItem.setShown (offSends);
    offValueItem.setShown (offSends);
    resized();
}

void ButtonControlChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    if (key == juce::Identifier ("controller_A_disabled") || key == juce::Identifier ("controller_B_disabled"))
        refresh();
}

// Switching a message on gives its controller the number least used on the
// button's channel; the writes join the switch's undo step.
void ButtonControlChangeMidiPanel::onSwitched (juce::ValueTree& controlChange)
{
    if (! isSet (controlChange, "controller_A_disabled"))
        assignFreeControllerNumber (projectTree(), controlChange, controlChangeKey ("controller_A"),
                                    v5::GridElementInterface::getMidiChannel (element) & 15);
}

// While the release sends too, it sends the same controller as the press.
void ButtonControlChangeMidiPanel::onControllerChosen (juce::ValueTree& controlChange)
{
    if (! isSet (controlChange, "controller_B_disabled"))
        controlChangeKey ("controller_B").set (controlChange, controlChangeKey ("controller_A").get (controlChange), undoManager);
}

void ButtonControlChangeMidiPanel::offSwitched (juce::ValueTree& controlChange)
{
    if (isSet (controlChange, "controller_B_disabled"))
        return;

    if (! isSet (controlChange, "controller_A_disabled"))
        onControllerChosen (controlChange);
    else
        assignFreeControllerNumber (projectTree(), controlChange, controlChangeKey ("controller_B"),
                                    v5::GridElementInterface::getMidiChannel (element) & 15);
}

//==============================================================================
ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Program Change", 2, side, canvas),
      presetItem ("Preset", nullptr, topLevel),
      targetLayoutItem ("Target Layout", nullptr, topLevel),
      targetProjectItem ("Target Project", nullptr, topLevel)
{
    presetItem.setOptions (presetTargetTypeOptions);
    targetLayoutItem.setOptions (targetLayoutOptions);
    targetProjectItem.setOptions (targetProjectOptions);

    presetItem.setOnChange ([this] (const juce::String& name, const int& value) { presetSelected (name, value); });
    targetLayoutItem.setOnChange ([this] (const juce::String&, const int&) { applyPreset(); });
    targetProjectItem.setOnChange ([this] (const juce::String&, const int&) { applyPreset(); });

    addMidiBlock();
    addHeader ("Button Preset");
    addRow (presetItem, texts::programChangePrefillHelp);
    addRow (targetLayoutItem, texts::switchLayoutHelp);
    addRow (targetProjectItem, texts::switchProjectHelp);
    addSeparator();
    addHeader ("Program Change A");
    addGroup (programChangeA);
    addSeparator();
    addHeader ("Program Change B");
    addGroup (programChangeB);

    targetLayoutItem.setShown (false);
    targetProjectItem.setShown (false);
}

void ButtonProgramChangeMidiPanel::bindItems()
{
    bindButtonRows();
    programChangeA.bindTree (typeAttributes(), undoManager);
    programChangeB.bindTree (typeAttributes(), undoManager);
    refresh();
    updatePresetRows();
}

void ButtonProgramChangeMidiPanel::refresh()
{
    const auto attributes = typeAttributes();
    programChangeA.updateVisibility (attributes);
    programChangeB.updateVisibility (attributes);
    resized();
}

void ButtonProgramChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    for (auto* flag : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled" })
    {
        if (key == juce::Identifier (flag))
        {
            refresh();
            break;
        }
    }

    updatePresetRows();
}

void ButtonProgramChangeMidiPanel::presetSelected (const juce::String&, const int&)
{
    refresh();
    applyPreset();
}

void ButtonProgramChangeMidiPanel::applyPreset()
{
    auto record = typeAttributes();
    int preset = 0, target = 0;
    std::string name;

    if (! record.isValid() || ! presetItem.getSelectedOption (preset, name))
        return;

    std::vector<std::pair<const char*, int>> writes;

    if (preset == layoutChange || preset == projectChange)
    {
        // The target is read before anything is written: each write shows the record's program in the target rows.
        if (! (preset == layoutChange ? targetLayoutItem : targetProjectItem).getSelectedOption (target, name))
            return;

        // Bank 127 with LSB 1 or 2 is what the device takes for a layout or a project change.
        writes = { { "bankInvalid_A", 0 }, { "program_A_disabled", 0 }, { "bankInvalid_B", 1 }, { "program_B_disabled", 1 },
                   { "bankMSB_A", 127 }, { "bankLSB_A", preset == layoutChange ? 1 : 2 }, { "program_A", target } };
    }
    else
    {
        writes = { { "bankInvalid_A", 1 }, { "program_A_disabled", 1 }, { "bankInvalid_B", 1 }, { "program_B_disabled", 1 },
                   { "bankMSB_A", 0 }, { "bankLSB_A", 0 }, { "program_A", 0 },
                   { "bankMSB_B", 0 }, { "bankLSB_B", 0 }, { "program_B", 0 } };
    }

    // One choice, one undo step.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    for (const auto& [key, value] : writes)
        programChangeKey (key).set (record, value, undoManager);
}

void ButtonProgramChangeMidiPanel::updatePresetRows()
{
    const auto& codec = v4::ButtonProgramChangeAttributesInterface::codec();
    std::vector<std::uint8_t> bytes (codec.size(), 0xff);

    try
    {
        codec.writeWhole (typeAttributes(), { bytes.data(), bytes.size() });
    }
    catch (const std::exception&)
    {
        std::fill (bytes.begin(), bytes.end(), (std::uint8_t) 0xff);   // read as no preset
    }

    // Byte 0: bank MSB A and its "invalid" bit; byte 1: program A's "disabled" bit and bank LSB A.
    const auto program = bytes[2] & 0x7f;
    const auto changes = bytes[0] == 0xfe;
    auto preset = noPreset;

    targetLayoutItem.selectValue (program, juce::dontSendNotification);
    targetProjectItem.selectValue (program, juce::dontSendNotification);

    if (changes && bytes[1] == 1 && program < (int) targetLayoutOptions.size())
        preset = layoutChange;
    else if (changes && bytes[1] == 2 && program < (int) targetProjectOptions.size())
        preset = projectChange;

    presetItem.selectValue (preset, juce::dontSendNotification);
    targetLayoutItem.setShown (preset == layoutChange);
    targetProjectItem.setShown (preset == projectChange);
    resized();
}

//==============================================================================
ButtonControlVoltageMidiPanel::ButtonControlVoltageMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : ButtonMidiPanel ("Button Control Voltage", 3, side, canvas)
{
    addRow (latchedItem, texts::latchHelp);
    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvOnOff);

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
