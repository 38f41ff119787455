#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SideInfoPanel;

/**
    Hover help for one control: while the mouse is over the control or any of
    its children, the side panel shows the help text; leaving clears it.

    The attachment listens to the control's mouse events and never shows
    anything itself. Owners keep it next to the control it describes.
*/
class LearnInterface final : public juce::MouseListener
{
public:
    /** The panel may be null and given later with setSideInfoPanel(). */
    LearnInterface (juce::Component* target, const juce::String& helpText, SideInfoPanel* panel);
    ~LearnInterface() override;

    void setSideInfoPanel (SideInfoPanel* newPanel)     { panel = newPanel; }

    /** Takes effect at the next hover; a text already on display stays. */
    void setHelpText (const juce::String& newText)      { helpText = newText; }
    const juce::String& getHelpText() const             { return helpText; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    // Safe to outlive: the attachment unregisters itself only while the control still exists.
    juce::Component::SafePointer<juce::Component> target;
    SideInfoPanel* panel;
    juce::String helpText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LearnInterface)
};
