#pragma once

#include "ButtonMessageItemStructs.h"
#include "NoteItemStruct.h"
#include "SwitchMidiPanel.h"

/**
    What the "TUNE" panels of the four button types share: the Type list and
    the Midi block of a grid button, whose channel and latch live in its
    "ButtonAttributes" record. The type codes run 0 note … 3 control voltage.
*/
class ButtonMidiPanel : public SwitchMidiPanel
{
protected:
    ButtonMidiPanel (const juce::String& title, int ownType, SideInfoPanel& side, PadLayout& canvas);

    /** Binds the Type, destination, channel and latch rows to the bound button. */
    void bindButtonRows();

    /** The button's "ButtonAttributes" record. */
    juce::ValueTree buttonAttributes() const;

    /** The record of the button's type: the only child of its attributes union. */
    juce::ValueTree typeAttributes() const;

private:
    void changeType (int type, const juce::ValueTree& chosenFor) override;
};

//==============================================================================
/** A note button: its note, and the gate and pitch voltages it may drive. */
class ButtonNoteMidiPanel final : public ButtonMidiPanel
{
public:
    ButtonNoteMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    NoteItemStruct note;
    CVNoteItemStruct cvNote;
};

/** A button that sends one control change when pressed ("ON") and one when released ("OFF"). */
class ButtonControlChangeMidiPanel final : public ButtonMidiPanel
{
public:
    ButtonControlChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    ButtonControlChangeItemStruct controlChange;

    // The group's rows, under the names the panel has always given them.
    EnableItem& onEnabledItem = controlChange.onEnabledItem;
    ListSelectorItem& onControllerItem = controlChange.onControllerItem;
    SliderItem& onValueItem = controlChange.onValueItem;
    EnableItem& offEnabledItem = controlChange.offEnabledItem;
    ListSelectorItem& offControllerItem = controlChange.offControllerItem;
    SliderItem& offValueItem = controlChange.offValueItem;

private:
    /** The number least used on the button's channel, this button's own present number not counted against it. */
    int leastUsedController (int present) const;
};

/**
    A button that sends two program changes with their bank selects. Its
    presets fill them in so that the button switches the device to another
    layout or project.
*/
class ButtonProgramChangeMidiPanel final : public ButtonMidiPanel
{
public:
    ButtonProgramChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    ButtonPresetItemStruct preset;
    ProgramChangeAItemStruct programChangeA;
    ProgramChangeBItemStruct programChangeB;

    // The preset rows, under the names the panel has always given them.
    ListSelectorItem& presetItem = preset.presetItem;
    ListSelectorItem& targetLayoutItem = preset.targetLayoutItem;
    ListSelectorItem& targetProjectItem = preset.targetProjectItem;

private:
    /** Shows which preset the program changes amount to, and the target row that goes with it. */
    void updatePresetRows();
};

/** A button that drives a control-voltage output between an off and an on level; it sends no MIDI. */
class ButtonControlVoltageMidiPanel final : public ButtonMidiPanel
{
public:
    ButtonControlVoltageMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    CVOnOffItemStruct cvOnOff;
};
