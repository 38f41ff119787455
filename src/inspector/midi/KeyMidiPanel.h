#pragma once

#include "MidiOutputDestItemStruct.h"
#include "MidiPanel.h"
#include "NoteItemStruct.h"
#include "TuneItemStructs.h"

/**
    The "TUNE" panel of a single key: channel and destinations, note and
    pitch-bend range, pressure and vibrato, the five control-change axes and
    the control-voltage block, with warnings when the key's controllers or
    outputs are used elsewhere in the layout.
*/
class KeyMidiPanel final : public MidiPanel
{
public:
    KeyMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;

    /** Keeps the relative gestures' initial values within their ranges after a user's edit. */
    void constrainInitialValues (juce::ValueTree& written, const juce::Identifier& key);

    MidiOutputDestItemStruct destinations;
    ListSelectorItem channelItem;
    NoteItemStruct note;
    SliderItem pitchBendRangeItem;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibratoTune;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    CCXRelativeItemStruct ccXRelative;
    CCYRelativeItemStruct ccYRelative;
    CVNoteItemStruct cvNote;
    CVVelocityItemStruct cvVelocity;
    CVPressureItemStruct cvPressure;
    CVXAbsoluteItemStruct cvXAbsolute;
    CVYAbsoluteItemStruct cvYAbsolute;
    CVXRelativeItemStruct cvXRelative;
    CVYRelativeItemStruct cvYRelative;

    ToggleButtonsBar* expressivityBar = nullptr;
    ToggleButtonsBar* cvBars[3] {};

private:
    juce::ValueTree keyAttributes() const;
    KeyGestureGroups gestures();
};
