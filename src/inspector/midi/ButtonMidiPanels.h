#pragma once

#include "MidiOutputDestItemStruct.h"
#include "MidiPanel.h"
#include "NoteItemStruct.h"
#include "ProgramChangeItemStructs.h"

/**
    What the "TUNE" panels of the four button types share: the "Type" list,
    through which the musician turns the selected button into one of another
    type, and the block of destinations, channel and latching.

    The panel only asks for a new type; the canvas replaces the button, and
    the inspector then shows the new button's panel.
*/
class ButtonMidiPanel : public MidiPanel
{
public:
    /** "Type" list callback: a type other than the panel's own has the canvas replace the button. */
    void typeSelected (const juce::String& name, const int& value);

    ListSelectorItem typeItem;
    MidiOutputDestItemStruct destinations;
    ListSelectorItem channelItem;
    CheckboxItem latchedItem;

    /** The type code of the buttons this panel edits (0 note … 3 control voltage). */
    const std::uint8_t ownType;

protected:
    ButtonMidiPanel (const juce::String& title, std::uint8_t ownType, SideInfoPanel& side, PadLayout& canvas);

    /** "Midi Output", the destinations, "Midi", "Channel" and "Latched", each block closed by a separator. */
    void addMidiBlock();

    /** Binds the Type, destination, channel and latch rows to the bound button. */
    void bindButtonRows();

    /** The button's "ButtonAttributes" record. */
    juce::ValueTree buttonAttributes() const;

    /** The record of the button's type: the only child of its attributes union. */
    juce::ValueTree typeAttributes() const;

private:
    bool sendsMidi = false;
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

    EnableItem onEnabledItem;
    ListSelectorItem onControllerItem;
    SliderItem onValueItem;
    EnableItem offEnabledItem;
    ListSelectorItem offControllerItem;
    SliderItem offValueItem;

private:
    void onSwitched (juce::ValueTree& controlChange);
    void onControllerChosen (juce::ValueTree& controlChange);
    void offSwitched (juce::ValueTree& controlChange);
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

    /** "Preset" list callback. */
    void presetSelected (const juce::String& name, const int& value);

    /** Writes the program changes of the chosen preset and target. */
    void applyPreset();

    /** Shows which preset the program changes amount to, and the target row that goes with it. */
    void updatePresetRows();

    ListSelectorItem presetItem;
    ListSelectorItem targetLayoutItem;
    ListSelectorItem targetProjectItem;
    ProgramChangeAItemStruct programChangeA;
    ProgramChangeBItemStruct programChangeB;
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
