#pragma once

#include "ButtonMessageItemStructs.h"
#include "NoteItemStruct.h"
#include "SwitchMidiPanel.h"

/**
    The "TUNE" panels of the two footswitches, one for each type a footswitch
    can have: 0 note, 1 control change, 2 program change, 3 voltage,
    4 expression pedal, 5 disabled.

    A footswitch holds its channel, latch and destinations itself; its
    message records are those of the buttons. Footswitches count in the
    layout's control-voltage totals but in no control-change total, so their
    own controllers never stand in the way of a number they are offered.
*/
class FootswitchMidiPanel : public SwitchMidiPanel
{
protected:
    FootswitchMidiPanel (const juce::String& title, int type, SideInfoPanel& side, PadLayout& canvas);

    /** Shows the panel's own type and binds the footswitch's own rows. */
    void bindFootswitchRows();

    /** The message record of the footswitch's type. */
    juce::ValueTree attributes() const;

    /** What the footswitch drives and sends, from its slot record as it is now. */
    CvOutputUsage footswitchOutputs() const;
    CCUsageTable footswitchControllers() const;

    /** The controller least used on the footswitch's channel across the project. */
    int leastUsedController() const;

private:
    void changeType (int type, const juce::ValueTree& chosenFor) override;

    /** The footswitch's 24-byte slot; false when it cannot be written. */
    bool footswitchRecord (std::uint8_t* record) const;
};

//==============================================================================
class FootswitchDisabledMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchDisabledMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;
};

class FootswitchNoteMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchNoteMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    NoteItemStruct note;
    CVNoteItemStruct cvNote;
};

class FootswitchControlChangeMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchControlChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    /** Only switching a side on or off changes what shows. */
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    ButtonControlChangeItemStruct controlChange;
};

class FootswitchProgramChangeMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchProgramChangeMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    /** A bank or program switched on or off changes what shows; any change may change the preset shown. */
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    ButtonPresetItemStruct preset;
    ProgramChangeAItemStruct programChangeA;
    ProgramChangeBItemStruct programChangeB;

private:
    void updatePresetRows();
};

class FootswitchControlVoltageMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchControlVoltageMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    CVOnOffItemStruct cvOnOff;
};

/** The expression pedal: its pressure sent as a controller and as a voltage. */
class FootswitchExpressivityMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchExpressivityMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    CCPressureItemStruct ccPressure;
    CVPressureItemStruct cvPressure;
};
