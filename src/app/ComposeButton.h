#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    One element kind in the palette: its icon with its name below. Dragging it
    starts a drag whose description is the kind's tool code (an int) and
    nothing else; the canvas reads it on drop.
*/
class ComposeButton final : public juce::DrawableButton
{
public:
    ComposeButton (int toolCode, const juce::String& buttonName);

    int getTool() const noexcept        { return tool; }

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics&) override {}   // only the icon and the name show
    void resized() override;

private:
    juce::String name;
    int tool;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComposeButton)
};
