#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A thin horizontal line that separates a panel's sections: by default a
    1 px line in the accent gradient, leaving 65 px free at each end.

    Like TitleSection, it reports a preferred height (10, or 0 while hidden)
    for its owner's layout and never changes its own bounds or visibility.
*/
class SeperatorSection final : public juce::Component
{
public:
    SeperatorSection() = default;

    /** 0: the accent line with 65 px margins; 1: a line in the page colour with 10 px margins;
        any other value changes nothing. */
    void setStyle (int style);
    void setMargin (int newMargin)                             { margin = newMargin; repaint(); }
    void setColour (juce::Colour colour)                       { setColours (colour, colour); }
    void setColours (juce::Colour start, juce::Colour end)     { startColour = start; endColour = end; repaint(); }

    void setShown (bool shouldBeShown)      { shown = shouldBeShown; }
    int getPreferredHeight() const          { return shown ? 10 : 0; }

    void paint (juce::Graphics& g) override;

private:
    int margin = 65;
    int thickness = 1;
    juce::Colour startColour { 0xff9500ff };
    juce::Colour endColour { 0xffff21a6 };
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeperatorSection)
};
