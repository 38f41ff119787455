/*
 * Draws a label's text word-wrapped at the largest font height that fits its area inside the
 * border. The search starts at the label's own font height and steps down. That height is cached
 * until the text, the font or the area changes.
 */
#include "FittedTextLabel.h"

juce::Rectangle<int> FittedTextLabel::getTextArea() const
{
    return getBorderSize().subtractedFrom (getLocalBounds());
}

juce::TextLayout FittedTextLabel::layoutAt (float height) const
{
    juce::AttributedString text;
    text.setJustification (getJustificationType());
    text.setWordWrap (juce::AttributedString::byWord);
    text.append (getText(), getFont().withHeight (height), findColour (juce::Label::textColourId));

    juce::TextLayout layout;
    // The wrap width is at least one pixel, so an empty area still gets a layout.
    layout.createLayout (text, juce::jmax (1.0f, (float) getTextArea().getWidth()));
    return layout;
}

float FittedTextLabel::getFittedFontHeight()
{
    // The cache is hit only when the text, font and area all match the last fit.
    if (fittedText == getText() && fittedFont == getFont() && fittedArea == getTextArea())
        return fontHeight;

    fittedText = getText();
    fittedFont = getFont();
    fittedArea = getTextArea();
    fontHeight = fittedFont.getHeight();

    // Half a pixel at a time: the largest font whose wrapped text fits both ways.
    for (;; fontHeight -= 0.5f)
    {
        const auto layout = layoutAt (fontHeight);
        const auto fits = layout.getHeight() <= (float) fittedArea.getHeight() && layout.getWidth() <= (float) fittedArea.getWidth();

        // Stops at the first fit, or when another step would go below minimumFontHeight; with a
        // minimum of 8, a height of 8.4 is returned even if the text still overflows.
        if (fits || fontHeight - 0.5f < minimumFontHeight)
            return fontHeight;
    }
}

float FittedTextLabel::getFittedTextHeight()
{
    return layoutAt (getFittedFontHeight()).getHeight();
}

void FittedTextLabel::paint (juce::Graphics& g)
{
    const auto area = getTextArea();
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);
    layoutAt (getFittedFontHeight()).draw (g, area.toFloat());
}
