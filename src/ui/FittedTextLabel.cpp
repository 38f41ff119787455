#include "FittedTextLabel.h"

juce::Rectangle<int> FittedTextLabel::getTextArea() const
{
    return getBorderSize().subtractedFrom (getLocalBounds());
}

juce::AttributedString FittedTextLabel::attributed (float height) const
{
    juce::AttributedString text;
    text.setJustification (getJustificationType());
    text.setWordWrap (juce::AttributedString::byWord);
    text.append (getText(), getFont().withHeight (height), findColour (juce::Label::textColourId));
    return text;
}

void FittedTextLabel::fit()
{
    if (fitted)
        return;

    fitted = true;
    const auto area = getTextArea().toFloat();
    fontHeight = getFont().getHeight();

    // Half a pixel at a time: the largest font whose wrapped text fits both ways.
    for (;;)
    {
        layout.createLayout (attributed (fontHeight), juce::jmax (1.0f, area.getWidth()));

        const auto fits = layout.getHeight() <= area.getHeight() && layout.getWidth() <= area.getWidth();

        if (fits || fontHeight - 0.5f < minimumFontHeight)
            break;

        fontHeight -= 0.5f;
    }
}

float FittedTextLabel::getFittedFontHeight()
{
    fit();
    return fontHeight;
}

float FittedTextLabel::getFittedTextHeight()
{
    fit();
    return layout.getHeight();
}

void FittedTextLabel::paint (juce::Graphics& g)
{
    fit();
    g.saveState();
    g.reduceClipRegion (getTextArea());
    layout.draw (g, getTextArea().toFloat());
    g.restoreState();
}
