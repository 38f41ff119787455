#pragma once

#include "canvas/PadLayout.h"

/**
    Holds the canvas and keeps it at the surface's 42 : 24 proportions, with
    the footswitch strip below the grid. The canvas is centred horizontally
    and anchored to the top; spare height stays empty below it.
*/
class CenterPanel final : public juce::Component
{
public:
    CenterPanel (SideInfoPanel& sidePanel, ProjectManager& projectManager);

    PadLayout& getPadLayout() noexcept      { return padLayout; }

    /** The canvas's bounds for a panel of the given size. */
    static juce::Rectangle<int> fitCanvas (int width, int height);

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int footswitchStripHeight = 55;

private:
    PadLayout padLayout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CenterPanel)
};
