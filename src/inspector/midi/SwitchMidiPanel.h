#pragma once

#include "ButtonMessageItemStructs.h"
#include "MidiOutputDestItemStruct.h"
#include "MidiPanel.h"
#include "NoteItemStruct.h"
#include "inspector/OptionList.h"

/**
    What the "TUNE" panels of buttons and footswitches share: the "Type" list,
    through which the musician makes the element one of another type, and the
    block of destinations, channel and latching.

    The panel only asks for a new type; the canvas replaces the element, and
    the inspector then shows the new element's panel. Buttons and footswitches
    hold their channel and latch in records of their own, so each kind names
    the keys the rows edit and binds them itself.
*/
class SwitchMidiPanel : public MidiPanel
{
public:
    /** The "Type" row's choice: another type is handed to the canvas once the list has finished with the choice. */
    void typeSelected (const juce::String& name, const int& value);

    /** The type code of the elements this panel edits. */
    const int ownType;

    ListSelectorItem typeItem;
    MidiOutputDestItemStruct destinations;
    ListSelectorItem channelItem;
    CheckboxItem latchedItem;

protected:
    SwitchMidiPanel (const juce::String& title, int ownType, const OptionList& types,
                     const PropertyHolderBase& channelKey, const PropertyHolderBase& latchedKey,
                     SideInfoPanel& side, PadLayout& canvas);

    /** "Midi Output" with the destinations, then "Midi" with "Channel" and, when asked, "Latched", each block closed by a separator. */
    void addMidiBlock (bool withLatch);

    // The sections of each message type, the same for both kinds.

    /** "Note" with the root and octave, then "Control Voltage" with its warning and the note's voltages. */
    void addNoteSections (NoteItemStruct& note, CVNoteItemStruct& cvNote);

    /** "ON Control Change" and "OFF Control Change", each with its side's rows. */
    void addControlChangeSections (ButtonControlChangeItemStruct& controlChange);

    /** "Button Preset", then "Program Change A" and "Program Change B". */
    void addProgramChangeSections (ButtonPresetItemStruct& preset, ProgramChangeAItemStruct& programChangeA,
                                   ProgramChangeBItemStruct& programChangeB);

    /** "Latched" alone, as a voltage sends no MIDI, then "Control Voltage" with its warning and the on/off levels. */
    void addVoltageSections (CVOnOffItemStruct& cvOnOff);

    /** True once the column holds the Midi block. */
    bool hasMidiBlock() const noexcept      { return midiBlockAdded; }

private:
    /**
        Has the canvas make `chosenFor`, the element bound when the type was
        chosen, one of the given type. Called after the list's callback has
        returned, and only while the panel still stands.
    */
    virtual void changeType (int type, const juce::ValueTree& chosenFor) = 0;

    bool midiBlockAdded = false;
};
