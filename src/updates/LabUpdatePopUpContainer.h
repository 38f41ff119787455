#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The credits and editor-update overlay, hidden until the bottom panel opens it. */
class LabUpdatePopUpContainer final : public juce::Component
{
public:
    LabUpdatePopUpContainer() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabUpdatePopUpContainer)
};
