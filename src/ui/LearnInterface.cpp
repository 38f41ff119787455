/*
 * Hover help attachment: it registers itself as a mouse listener on the target, and mouse enter
 * and exit events set or clear the side panel's text.
 */
#include "LearnInterface.h"
#include "SideInfoPanel.h"

LearnInterface::LearnInterface (juce::Component* targetComponent, const juce::String& text, SideInfoPanel* sidePanel)
    : target (targetComponent), panel (sidePanel), helpText (text)
{
    // Passing true also delivers events from the target's nested children, so hovering a child
    // counts as hovering the control.
    if (targetComponent != nullptr)
        targetComponent->addMouseListener (this, true);
}

LearnInterface::~LearnInterface()
{
    if (auto* component = target.getComponent())
        component->removeMouseListener (this);
}

void LearnInterface::mouseEnter (const juce::MouseEvent&)
{
    if (panel != nullptr)
        panel->setHelpText (helpText);
}

void LearnInterface::mouseExit (const juce::MouseEvent&)
{
    if (panel != nullptr)
        panel->setHelpText ({});
}
