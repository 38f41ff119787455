#pragma once

#include "device/MidiSysexInterface.h"

#include <functional>
#include <string>

class PadLayout;
class ProjectManager;
class SideInfoPanel;
class VuroUpdatePopUpContainer;

/**
    The bar along the top of the window. So far it shows the project's name;
    its project buttons, the live toggle and the device indicator come with
    the top bar itself.
*/
class TopModeBar final : public juce::Component,
                         public VuroStatusListener,
                         public VuroSubmoduleListener
{
public:
    TopModeBar (VuroUpdatePopUpContainer* firmwarePopUp, ProjectManager& projectManager)
        : updatePopUp (firmwarePopUp), projects (projectManager)
    {
        projectName.setColour (juce::Label::textColourId, juce::Colours::white);
        projectName.setJustificationType (juce::Justification::left);
        projectName.setBorderSize ({});
        addAndMakeVisible (projectName);
    }

    void setProjectName (const std::string& name)       { projectName.setText (juce::String (name), juce::dontSendNotification); }
    juce::String getProjectName() const                 { return projectName.getText(); }

    void setLiveState (bool) {}
    void setLiveModeCallback (std::function<bool (bool)> callback) { liveModeCallback = std::move (callback); }
    void setSideInfoPanel (SideInfoPanel*) {}

    void vuroStatusChanged (std::uint8_t, data_structure::v1::Version) override {}
    void dataVersionReceived (data_structure::v1::Version) override {}

    void paint (juce::Graphics& g) override             { g.fillAll (juce::Colour (0xff323238)); }
    void resized() override                             { projectName.setBounds (15, 10, 140, juce::jmax (0, getHeight() - 30)); }

    /** The editor page's canvas; set and cleared by the page. */
    PadLayout* canvas = nullptr;

private:
    VuroUpdatePopUpContainer* updatePopUp;
    ProjectManager& projects;
    juce::Label projectName;
    std::function<bool (bool)> liveModeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopModeBar)
};
