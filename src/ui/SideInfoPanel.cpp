/*
 * Builds the help panel: a rounded dark background, the title over a separator at the top, and the
 * fitted label filling the rest. Every help text change is mirrored into the layout dump state.
 */
#include "SideInfoPanel.h"
#include "Fonts.h"
#include "LayoutDumpState.h"

SideInfoPanel::SideInfoPanel()
{
    addAndMakeVisible (separator);
    addAndMakeVisible (title);

    label.setEditable (false);
    label.setFont (getRegularFont());
    label.setJustificationType (juce::Justification::topLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffc4c4c4));
    addAndMakeVisible (label);

    // Sets the dump state to "none" from construction, before any control is hovered.
    setHelpText ({});
}

void SideInfoPanel::setHelpText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);

    // The window tests read the help from the layout dump rather than from pixels still being painted.
    layoutDumpState::set (*this, text.isEmpty() ? "none" : text);
    repaint();
}

void SideInfoPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff323238));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) cornerSize);
}

void SideInfoPanel::resized()
{
    auto bounds = getLocalBounds();
    // These match the preferred heights of TitleSection (30) and SeperatorSection (10); the label
    // gets all that is left.
    title.setBounds (bounds.removeFromTop (30));
    separator.setBounds (bounds.removeFromTop (10));
    label.setBounds (bounds);
}
