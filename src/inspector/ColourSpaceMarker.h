#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A small ring that marks a point of the colour space view: a dark and a
    light circle, so it shows on any colour. It lets every click through to
    the view beneath it.
*/
class ColourSpaceMarker final : public juce::Component
{
public:
    ColourSpaceMarker();

    static constexpr int size = 15;

    /** Centres the marker on a point of its parent. */
    void setCentre (juce::Point<int> point);

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSpaceMarker)
};
