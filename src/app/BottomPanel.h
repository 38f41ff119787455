#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LabUpdatePopUpContainer;

/**
    The status strip along the bottom of the editor page. Its version button
    and release notice come with the bottom panel itself.
*/
class BottomPanel final : public juce::Component
{
public:
    explicit BottomPanel (LabUpdatePopUpContainer* creditsPopUp) : credits (creditsPopUp) {}

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }

private:
    LabUpdatePopUpContainer* credits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
