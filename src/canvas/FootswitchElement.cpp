/*
 * Draws a footswitch panel as a dark rounded box with its title along the top, outlined white when
 * selected and dark grey otherwise. setFootswitchTree stores the footswitch tree and undo manager,
 * and clearFootswitchTree drops them. A click asks the owning canvas to select the panel only
 * while a tree is bound.
 */
#include "FootswitchElement.h"
#include "PadLayout.h"

FootswitchElement::FootswitchElement (PadLayout* canvas, const std::string& name)
    : owner (canvas), title ("Footswitch " + juce::String (name), false, false)
{
    // The title ignores clicks, so a press on it still reaches this panel's mouseDown.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);
}

void FootswitchElement::setFootswitchTree (juce::ValueTree footswitch, juce::UndoManager* undo)
{
    footswitchTree = footswitch;
    undoManager = undo;
}

void FootswitchElement::clearFootswitchTree()
{
    footswitchTree = {};
    undoManager = nullptr;
}

void FootswitchElement::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

void FootswitchElement::mouseDown (const juce::MouseEvent&)
{
    if (hasFootswitchTree())
        owner->selectFootswitch (this);
}

void FootswitchElement::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (juce::Colour (0xff242428));
    g.fillRoundedRectangle (bounds, 10.0f);

    g.setColour (selected ? juce::Colours::white : juce::Colours::darkgrey);
    // The outline is inset one pixel so the 2-pixel stroke stays inside the bounds, and jmax stops
    // a tiny panel from giving a negative size.
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f),
                            juce::jmax (bounds.getHeight() - 2.0f, 0.0f), 10.0f, 2.0f);
}

void FootswitchElement::resized()
{
    auto bounds = getLocalBounds();
    // Each margin is capped at the size that is left, so a panel under 5 pixels ends up with an
    // empty area rather than a negative one.
    bounds.removeFromTop (juce::jmin (bounds.getHeight(), 5));
    bounds.removeFromBottom (juce::jmin (bounds.getHeight(), 5));
    bounds.removeFromRight (juce::jmin (bounds.getWidth(), 5));
    title.setBounds (bounds.removeFromTop (juce::jmin (title.getPreferredHeight(), bounds.getHeight())));
}
