/*
 * A palette button that shows its icon above a centred name label and starts a drag-and-drop
 * carrying only its tool code when the mouse is dragged on it.
 */
#include "ComposeButton.h"
#include "ui/Fonts.h"

ComposeButton::ComposeButton (int toolCode, const juce::String& buttonName)
    : juce::DrawableButton (buttonName, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize),
      name (buttonName), tool (toolCode)
{
    label.setFont (getRegularFont());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffc4c4c4));
    label.setText (name, juce::dontSendNotification);
    addAndMakeVisible (label);
}

void ComposeButton::resized()
{
    juce::DrawableButton::resized();
    // The label takes the bottom 20 pixels, on top of the image laid out by
    // DrawableButton::resized.
    label.setBounds (getLocalBounds().removeFromBottom (20));
}

void ComposeButton::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // mouseDrag fires repeatedly during one gesture, so a drag already running, or the absence of
    // any drag container above the button, stops a second drag from starting.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The description is a var holding the int tool code, which the drop target reads back.
    container->startDragging (juce::var (tool), this, juce::ScaledImage(), false, nullptr, nullptr);
}
