#pragma once

#include "ui/LayoutSelectorListener.h"
#include "ui/LearnInterface.h"
#include "ui/LookAndFeels.h"
#include "device/MidiSysexInterface.h"

class PadLayout;
class ProjectManager;
class SideInfoPanel;

/**
    The strip of commands between the layout selector and the canvas.

    On the left, eight tool buttons act on the edited layout: export, import,
    duplicate, undo, redo, delete and the two rotations. On the right, pull and
    push move the whole project between the editor and the device; they follow
    the device link: both only while it is connected in normal state, push only
    while the device speaks data major version 5. Connecting pulls the device's
    project at once.

    A push click locks the bar for 8000 ms: further push clicks, pull clicks and
    the pull on connection do nothing until the lock ends.
*/
class ToolCreationBar : public juce::Component,
                        public LayoutSelectorListener,
                        public VuroStatusListener,
                        public VuroSubmoduleListener,
                        private juce::Timer
{
public:
    ToolCreationBar (PadLayout& canvas, SideInfoPanel& sidePanel, ProjectManager& projectManager);
    ~ToolCreationBar() override;

    void layoutSelected (const std::array<bool, 8>&, int) override {}
    void vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion) override;
    void dataVersionReceived (data_structure::v1::Version dataVersion) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isPushLocked() const noexcept              { return isTimerRunning(); }
    int getPushLockTime() const noexcept            { return pushLockTime; }

    /** Ends the push lock. */
    void timerCallback() override;

protected:
    /** The project commands behind push and pull. */
    virtual void startPush();
    virtual void startPull();

private:
    void pushClicked();
    void pullClicked();

    ProjectManager& projects;
    PadLayout& pad;
    SideInfoPanel& side;
    juce::OwnedArray<juce::DrawableButton> toolButtons;
    juce::DrawableButton pullButton { "pullButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton pushButton { "pushButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    ToolButtonLookAndFeel lookAndFeel;
    juce::OwnedArray<LearnInterface> helpAttachments;
    int buttonGap = 10;
    int heightMargin = 15;
    std::uint8_t lastStatus = 0;
    int pushLockTime = 8000;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolCreationBar)
};
