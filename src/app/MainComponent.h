#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the main window. It owns the editor's long-lived parts;
    for now it only paints the window's background.
*/
class MainComponent final : public juce::Component
{
public:
    MainComponent();

    void paint (juce::Graphics& g) override;

    static constexpr int initialWidth  = 1200;
    static constexpr int initialHeight = 900;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
