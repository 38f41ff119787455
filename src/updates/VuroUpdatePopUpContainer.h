#pragma once

#include "VuroUpdateGUI.h"

/**
    The overlay that hosts the firmware page over the whole window: it dims
    the window and points a small triangle up at the top bar's device-version
    button, which toggles it. A press on the dimmed backdrop closes it, except
    while the page waits for the backup before an update.
*/
class VuroUpdatePopUpContainer final : public juce::Component
{
public:
    VuroUpdatePopUpContainer (MidiSysexInterface* deviceLink, VuroSettingsManager* settings,
                              std::function<void()> backupCallback);
    ~VuroUpdatePopUpContainer() override;

    VuroUpdateGUI& getUpdateGUI() noexcept      { return updateGUI; }

    /** Hides a shown pop-up; shows a hidden one with the page's release view refreshed. */
    void toggleVisibility();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    static constexpr int pageWidth = 230;
    static constexpr int rightMargin = 10;
    static constexpr int top = 15;
    static constexpr int maximumHeight = 700;

private:
    /** The area above the page, holding the triangle. */
    juce::Rectangle<int> triangleArea() const;

    VuroUpdateGUI updateGUI;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuroUpdatePopUpContainer)
};
