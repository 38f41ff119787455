/*
 * Builds what the button and footswitch "TUNE" panels share: the "Type" row, and helpers that add
 * the Midi block and each message type's sections as headers, rows, warnings and groups in column
 * order. Choosing another type does not edit the element here. typeSelected defers the request and
 * hands it to the subclass's changeType with the element that was bound at the time of the choice.
 */
#include "SwitchMidiPanel.h"

#include "ui/UiTexts.h"

SwitchMidiPanel::SwitchMidiPanel (const juce::String& titleText, int type, const OptionList& types,
                                  const PropertyHolderBase& channelKey, const PropertyHolderBase& latchedKey,
                                  SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel (titleText, side, canvas),
      ownType (type),
      typeItem ("Type", nullptr, ItemComponent::topLevel),
      channelItem ({}, nullptr, ItemComponent::topLevel),
      latchedItem ("Latched", &latchedKey, ItemComponent::topLevel)
{
    typeItem.setOptions (types);
    // typeItem has no key, so its choice reaches typeSelected through this callback instead of
    // being written to a record.
    typeItem.setOnChange ([this] (const juce::String& name, const int& value) { typeSelected (name, value); });

    // The channel row edits whichever key the subclass passes in, so buttons and footswitches each
    // point it at their own record.
    channelItem.setup ("Channel", &channelKey, ItemComponent::topLevel, false);
    channelItem.setOptions (midiChannelOptions);

    addRow (typeItem, texts::buttonTypeHelp);
}

void SwitchMidiPanel::addMidiBlock (bool withLatch)
{
    // Recorded so that hasMidiBlock can report whether this column holds the destination and
    // channel rows.
    midiBlockAdded = true;
    addHeader ("Midi Output");
    addGroup (destinations);
    addSeparator();
    addHeader ("Midi");
    addRow (channelItem, texts::midiChannelHelp);

    if (withLatch)
        addRow (latchedItem, texts::latchHelp);

    addSeparator();
}

void SwitchMidiPanel::addNoteSections (NoteItemStruct& note, CVNoteItemStruct& cvNote)
{
    addHeader ("Note");
    addRow (note.rootItem, texts::rootNoteHelp);
    addRow (note.octaveItem, texts::octaveHelp);
    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvNote);
}

void SwitchMidiPanel::addControlChangeSections (ButtonControlChangeItemStruct& controlChange)
{
    addHeader ("ON Control Change");
    addRow (controlChange.onEnabledItem, texts::ccOnActivationHelp);
    addRow (controlChange.onControllerItem, texts::ccNumberHelp);
    addRow (controlChange.onValueItem, texts::ccValueHelp);
    addSeparator();
    addHeader ("OFF Control Change");
    addRow (controlChange.offEnabledItem, texts::ccOnDeactivationHelp);
    addRow (controlChange.offControllerItem, texts::ccNumberHelp);
    addRow (controlChange.offValueItem, texts::ccValueHelp);
}

void SwitchMidiPanel::addProgramChangeSections (ButtonPresetItemStruct& preset, ProgramChangeAItemStruct& programChangeA,
                                                ProgramChangeBItemStruct& programChangeB)
{
    addHeader ("Button Preset");
    addRow (preset.presetItem, texts::programChangePrefillHelp);
    addRow (preset.targetLayoutItem, texts::switchLayoutHelp);
    addRow (preset.targetProjectItem, texts::switchProjectHelp);
    addSeparator();
    addHeader ("Program Change A");
    addGroup (programChangeA);
    addSeparator();
    addHeader ("Program Change B");
    addGroup (programChangeB);
}

void SwitchMidiPanel::addVoltageSections (CVOnOffItemStruct& cvOnOff)
{
    addRow (latchedItem, texts::latchHelp);
    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvOnOff);
}

void SwitchMidiPanel::typeSelected (const juce::String&, const int& value)
{
    // Only the low byte is the type code: a value of 266 (0x10A) compares as 10.
    const auto type = value & 0xff;

    // Picking the element's own type leaves everything as it is.
    if (type == ownType)
        return;

    // Replacing the element rebinds the inspector and may delete what called us:
    // the canvas acts once the list's callback has returned, and not at all
    // once this panel is gone.
    juce::Component::SafePointer<SwitchMidiPanel> panel (this);
    // Copied now so the deferred call acts on the element the choice was made for, even if the
    // panel is bound to another element before the call runs.
    const auto chosenFor = element;

    juce::MessageManager::callAsync ([panel, chosenFor, type]
    {
        // The SafePointer reads null once the panel has been deleted, and the request is then
        // dropped.
        if (panel != nullptr)
            panel->changeType (type, chosenFor);
    });
}
