#pragma once

#include "ui/LookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProjectPullPopup;

/**
    The box in the middle of the pull overlay: a status text and a progress
    bar. The project manager reports the pull's progress and its failure to
    it; the box tells its overlay when the pull has ended, so that the overlay
    hides itself after a while.
*/
class ProjectPullComponent final : public juce::Component
{
public:
    explicit ProjectPullComponent (ProjectPullPopup* owner);
    ~ProjectPullComponent() override;

    /** The pull's progress as a fraction; 1 or more means it is complete. */
    void setProgress (double fraction);

    /** The pull failed: says so and empties the bar. */
    void showPullFailed();

    /** The pull is complete but left elements out: says where, and stays as long as after a failure. */
    void showLeftOut (const juce::String& whatWasLeftOut);

    juce::String getStatusText() const          { return statusLabel.getText(); }
    double getProgress() const noexcept         { return progress; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    GUILookAndFeel lookAndFeel;
    ProjectPullPopup* owner;
    juce::Label statusLabel;
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectPullComponent)
};

/**
    The translucent overlay over the whole window while the device's project
    is pulled. It is not modal and takes no keyboard focus; it only catches
    the mouse. Once the pull has ended it hides itself after 1000 ms, or
    3000 ms after a failure, or at once on a click outside the box.
*/
class ProjectPullPopup final : public juce::Component,
                               public juce::Timer
{
public:
    ProjectPullPopup();
    ~ProjectPullPopup() override;

    void setPulling (bool isPulling) noexcept   { pulling = isPulling; }
    bool isPulling() const noexcept             { return pulling; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    static constexpr int boxWidth = 400;
    static constexpr int boxHeight = 200;

    /** The project manager drives the box directly. */
    ProjectPullComponent pullComponent;

private:
    bool pulling = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectPullPopup)
};
