#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A white line, one pixel wide, just inside the component's bounds. */
inline void drawBoundsOutline (juce::Component& component, juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.drawRect (component.getLocalBounds(), 1);
}
