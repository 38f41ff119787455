#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The inspector's tab look: rounded tabs whose outer edge is straight and
    whose inner edge flares into the page below, the front tab filled opaque
    with an accent line near its bottom, the other slightly transparent.
*/
class RoundTabLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RoundTabLookAndFeel() = default;

    /** 0 the leftmost tab, 2 the rightmost, anything else a tab between two others. */
    int tabPosition = 1;
    float cornerSize = 7.0f;

    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;
    void createTabButtonShape (juce::TabBarButton&, juce::Path&, bool isMouseOver, bool isMouseDown) override;
    void fillTabButtonShape (juce::TabBarButton&, juce::Graphics&, const juce::Path&, bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundTabLookAndFeel)
};
