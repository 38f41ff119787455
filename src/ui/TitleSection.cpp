/*
 * Sets up the title label once with its font, justification and colour, and keeps it inset by the
 * margins.
 */
#include "TitleSection.h"
#include "Fonts.h"

TitleSection::TitleSection (const juce::String& title, bool underlined, bool shouldBeCentred)
    : centred (shouldBeCentred)
{
    label.setText (title, juce::dontSendNotification);
    label.setFont (underlined ? juce::Font (14.0f, juce::Font::underlined) : getSemiBoldFont());
    label.setJustificationType (centred ? juce::Justification::centred : juce::Justification::left);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffc1c1c8));
    addAndMakeVisible (label);
}

void TitleSection::setTitle (const juce::String& title)
{
    label.setText (title, juce::dontSendNotification);
    repaint();
}

void TitleSection::resized()
{
    // The label sits 5 px in on every side, so at the preferred height of 30 it is 20 px tall.
    label.setBounds (getLocalBounds().reduced (horizontalMargin, verticalMargin));
}
