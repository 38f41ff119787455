#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The credits and editor-update overlay, hidden until the bottom panel opens
    it. Until the credits panel lands it only dims the window, and a click
    anywhere closes it again.
*/
class LabUpdatePopUpContainer final : public juce::Component
{
public:
    LabUpdatePopUpContainer() = default;

    void paint (juce::Graphics& g) override                 { g.fillAll (juce::Colours::black.withAlpha (0.5f)); }
    void mouseUp (const juce::MouseEvent&) override         { setVisible (false); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabUpdatePopUpContainer)
};
