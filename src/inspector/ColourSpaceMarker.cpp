/*
 * Draws a 15 px marker as two nested one-pixel rings, dark outside and light inside, and ignores
 * the mouse so drags reach the view beneath.
 */
#include "ColourSpaceMarker.h"

ColourSpaceMarker::ColourSpaceMarker()
{
    setInterceptsMouseClicks (false, false);
}

void ColourSpaceMarker::setCentre (juce::Point<int> point)
{
    // With size 15, integer halving gives 7, so the point lands on the marker's middle pixel.
    setBounds (point.x - size / 2, point.y - size / 2, size, size);
}

void ColourSpaceMarker::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (juce::Colour::greyLevel (0.1f));
    g.drawEllipse (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 1.0f);

    g.setColour (juce::Colour::greyLevel (0.9f));
    g.drawEllipse (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 1.0f);
}
