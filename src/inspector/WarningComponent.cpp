/*
 * Shows warning text in a small pink label and reports a height that fits its lines.
 */
#include "WarningComponent.h"
#include "InspectorStateDump.h"

WarningComponent::WarningComponent()
{
    label.setColour (juce::Label::textColourId, juce::Colour (0xffff21a6));
    label.setFont (juce::Font (12.0f));
    addAndMakeVisible (label);
}

void WarningComponent::setText (const std::string& text)
{
    label.setText (juce::String::fromUTF8 (text.c_str()), juce::dontSendNotification);
    InspectorStateDump::noteChange();
}

int WarningComponent::getPreferredHeight() const
{
    if (! shown)
        return 0;

    // Counts the line feeds. With a 12 px font and one feed the height is 12 * (2 + 1) + 20 = 56,
    // and the 20 matches the 10 px top and bottom insets in resized.
    const auto lineFeeds = label.getText().length() - label.getText().removeCharacters ("\n").length();
    return static_cast<int> (label.getFont().getHeight() * static_cast<float> (2 + lineFeeds) + 20.0f);
}

void WarningComponent::resized()
{
    label.setBounds (getLocalBounds().reduced (5, 10));
}
