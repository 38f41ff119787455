#pragma once

#include "LayoutSelectorListener.h"
#include "device/MidiSysexInterface.h"

class PadLayout;
class ProjectManager;
class SideInfoPanel;

/**
    The strip of layout and device commands between the layout selector and
    the canvas. Its buttons come with the tool bar itself; for now it only
    takes its place and its registrations.
*/
class ToolCreationBar final : public juce::Component,
                              public LayoutSelectorListener,
                              public VuroStatusListener,
                              public VuroSubmoduleListener
{
public:
    ToolCreationBar (PadLayout& canvas, SideInfoPanel& sidePanel, ProjectManager& projectManager)
        : pad (canvas), side (sidePanel), projects (projectManager) {}

    void layoutSelected (const std::array<bool, 8>&, int) override {}
    void vuroStatusChanged (std::uint8_t, data_structure::v1::Version) override {}
    void dataVersionReceived (data_structure::v1::Version) override {}

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }

private:
    PadLayout& pad;
    SideInfoPanel& side;
    ProjectManager& projects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolCreationBar)
};
