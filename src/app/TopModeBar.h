#pragma once

#include "ComponentDrawable.h"
#include "ui/LearnInterface.h"
#include "ui/LookAndFeels.h"
#include "ui/SeperatorSection.h"
#include "device/MidiSysexInterface.h"

#include <functional>
#include <string>

class PadLayout;
class ProjectManager;
class SideInfoPanel;
class VuroUpdatePopUpContainer;

/**
    The bar along the top of the window.

    From the left: the project's name over a gradient line, and the open, new,
    save and save-as buttons of the project. At the right edge: the live-mode
    toggle, the device-version button (which opens the firmware pop-up) and
    the connection indicator.

    The bar follows the device link: the indicator shows whether the device
    is connected, the live toggle is offered only while a device of data
    major version 5 is connected (and is switched off, telling the live-mode
    callback, when that ends), and the version button pulses while the
    firmware page knows of a newer firmware than the device's.
*/
class TopModeBar final : public juce::Component,
                         public VuroStatusListener,
                         public VuroSubmoduleListener,
                         public juce::Button::Listener,
                         public juce::MultiTimer
{
public:
    TopModeBar (VuroUpdatePopUpContainer* firmwarePopUp, ProjectManager& projectManager);
    ~TopModeBar() override;

    void setProjectName (const std::string& name);
    juce::String getProjectName() const                 { return projectName.getText(); }

    /** Clicks the live toggle (later, through the message loop) when it is enabled and shows the other state. */
    void setLiveState (bool on);

    /** Asked to switch live mode; the toggle follows only when it answers true. */
    void setLiveModeCallback (std::function<bool (bool)> callback)  { liveModeCallback = std::move (callback); }

    /** Hover help shows only once the bar knows the side panel. */
    void setSideInfoPanel (SideInfoPanel* panel);

    /** Starts (true) or stops (false) the version button's pulse. */
    void setVersionPulse (bool on);

    /** The version button's alpha, that many milliseconds into its pulse. */
    static float pulseAlpha (juce::int64 elapsedMilliseconds);

    void vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion) override;
    void dataVersionReceived (data_structure::v1::Version dataVersion) override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback (int timerId) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The editor page's canvas; set and cleared by the page. */
    PadLayout* canvas = nullptr;

    static constexpr int pulseTimer = 0;
    static constexpr int pulseIntervalMs = 20;

private:
    void updateLiveButton();
    void showConnection (int indicatorState, bool versionButtonEnabled, bool versionButtonOn);

    juce::OwnedArray<LearnInterface> helpAttachments;
    ProjectManager& projects;
    juce::Label projectName;
    SeperatorSection separator;
    ToolButtonLookAndFeel lookAndFeel;
    juce::OwnedArray<juce::DrawableButton> projectButtons;
    ComponentDrawable connectionIndicator;
    juce::DrawableButton versionButton { "versionButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton liveButton { "liveButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    std::function<bool (bool)> liveModeCallback;
    juce::int64 pulseStart = 0;
    VuroUpdatePopUpContainer* updatePopUp;
    bool dataVersionFits = false;
    bool connected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopModeBar)
};
