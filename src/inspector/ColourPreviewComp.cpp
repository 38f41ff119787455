/*
 * Shows the owner's colour as a hex label beside a filled swatch. When editable, it turns the text
 * typed into the label into a new colour for the owner. updateIfNeeded caches the last colour
 * shown, so repeated calls restyle and redraw only after a change, and it measures the text for
 * resized to size the label. commitText sends a differing edit back to the owner asynchronously,
 * or restores the six-digit text when the edit spells the colour already shown.
 */
#include "ColourPreviewComp.h"

#include "ColourSelectorTriangle.h"

ColourPreviewComp::ColourPreviewComp (ColourSelectorTriangle& o, bool editable)
    : owner (o)
{
    setName ("colourPreview");

    colourLabel.setFont (labelFont);
    colourLabel.setJustificationType (juce::Justification::centred);

    hexLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    hexLabel.setText ("Hex", juce::dontSendNotification);
    addAndMakeVisible (hexLabel);

    if (editable)
    {
        // a single click edits; leaving the field keeps what was typed
        colourLabel.setEditable (true, false, false);

        colourLabel.onEditorShow = [this]
        {
            // The label creates a new editor each time it opens, so the limit of six hex digits is
            // set again on each opening.
            if (auto* editor = colourLabel.getCurrentTextEditor())
                editor->setInputRestrictions (maxDigits, hexDigits);
        };

        // called only when the closed editor changed the text
        colourLabel.onTextChange = [this] { commitText(); };
    }

    addAndMakeVisible (colourLabel);
}

void ColourPreviewComp::commitText()
{
    // shorter texts are the number they spell: "F" is blue 15, nothing is black
    const auto typed = juce::Colour::fromString (colourLabel.getText()).withAlpha ((juce::uint8) 255);

    // A different colour goes to the owner with an asynchronous notification, and the label text
    // is not rewritten here.
    if (typed != currentColour)
        owner.setCurrentColour (typed, juce::sendNotificationAsync);
    else
        colourLabel.setText (currentColour.toDisplayString (false), juce::dontSendNotification);   // "8000" reads 008000 again
}

void ColourPreviewComp::updateIfNeeded()
{
    const auto colour = owner.getCurrentColour();

    if (colour == currentColour)
        return;

    currentColour = colour;

    colourLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    colourLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    colourLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    colourLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    colourLabel.setText (colour.toDisplayString (false), juce::dontSendNotification);
    colourLabel.setBorderSize (juce::BorderSize<int> (0));

    // The width is kept for resized, which adds 10 pixels of padding. It changes only when the
    // colour does.
    labelWidth = labelFont.getStringWidth (colourLabel.getText());
    repaint();
}

juce::Rectangle<int> ColourPreviewComp::contentArea() const
{
    return getLocalBounds().reduced (5);
}

void ColourPreviewComp::paint (juce::Graphics& g)
{
    auto area = contentArea();
    // The swatch takes up to 40 pixels at the right of the area inset by 5. A 200-wide component
    // gives a swatch from x 155 to 195.
    const auto swatch = area.removeFromRight (juce::jmin (40, area.getWidth()));

    g.setColour (currentColour);
    g.fillRoundedRectangle (swatch.toFloat(), 10.0f);
}

void ColourPreviewComp::resized()
{
    auto area = contentArea();
    // The "Hex" label takes up to 90 pixels at the left, while the colour label is centred on the
    // whole component, not on this area.
    hexLabel.setBounds (area.removeFromLeft (juce::jmin (90, area.getWidth())));

    // sized to the text measured at the last update
    colourLabel.setBounds (getLocalBounds().withSizeKeepingCentre (labelWidth + 10, (int) labelFont.getHeight() + 10));
}
