#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The overlay shown while a project is pulled from the device; hidden otherwise. */
class ProjectPullPopup final : public juce::Component
{
public:
    ProjectPullPopup() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectPullPopup)
};
