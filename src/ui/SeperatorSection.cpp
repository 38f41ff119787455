/*
 * Draws the separator as a line inset by the margin at both ends and shaded from the start colour
 * to the end colour.
 */
#include "SeperatorSection.h"

void SeperatorSection::setStyle (int style)
{
    if (style == 0)
    {
        margin = 65;
        setColours (juce::Colour (0xff9500ff), juce::Colour (0xffff21a6));
    }
    else if (style == 1)
    {
        margin = 10;
        setColour (juce::Colour (0xff242428));
    }
}

void SeperatorSection::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    // E.g. width 200 and margin 65 give x 65 and length 135 - 65 = 70. A width of 100 gives length
    // 0, so nothing is drawn.
    const auto x = juce::jmin (width, margin);
    const auto length = (width - x) - juce::jmin (width - x, margin);

    if (length <= 0)
        return;

    g.setGradientFill (juce::ColourGradient (startColour, (float) x, 0.0f,
                                             endColour, (float) (x + length), 0.0f, false));
    // Drawing the outline of a rectangle one thickness tall, centred vertically, gives a single
    // line; a height of 10 puts it at y 4.
    g.drawRect (x, (getHeight() - thickness) / 2, length, thickness, 1);
}
