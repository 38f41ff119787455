#pragma once

#include "MidiOutputDestItemStruct.h"
#include "MidiPanel.h"

/**
    The "TUNE" panels of the faders: destinations, channel, the fader's
    initial position, and the controllers and outputs of its axes and its
    pressure. The two-dimensional panel adds the horizontal axis.
*/
class FaderMidiPanel : public MidiPanel
{
public:
    void bindItems() override;
    void refresh() override;

    MidiOutputDestItemStruct destinations;
    ListSelectorItem channelItem;
    NonNumericSliderItem initialXItem;
    NonNumericSliderItem initialYItem;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    CVPressureItemStruct cvPressure;
    CVYAbsoluteItemStruct cvYAbsolute;
    CVXAbsoluteItemStruct cvXAbsolute;

protected:
    FaderMidiPanel (bool twoDimensional, SideInfoPanel& side, PadLayout& canvas);

private:
    juce::ValueTree attributes() const;

    /** Turning the pressure controller on or off turns the slide animation's halo on or off with it. */
    void pressureSwitched (juce::ValueTree& controller);

    const bool twoDimensional;
};

struct Fader1DMidiPanel final : FaderMidiPanel
{
    Fader1DMidiPanel (SideInfoPanel& side, PadLayout& canvas) : FaderMidiPanel (false, side, canvas) {}
};

struct Fader2DMidiPanel final : FaderMidiPanel
{
    Fader2DMidiPanel (SideInfoPanel& side, PadLayout& canvas) : FaderMidiPanel (true, side, canvas) {}
};
