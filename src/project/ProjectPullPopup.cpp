/*
 * Builds the pull overlay and the status box in its middle. The project manager drives only the
 * box: setProgress, showPullFailed and showLeftOut set the overlay's pulling flag and, once the
 * pull has ended, start its hide timer. While the flag is set, neither the timer nor a click hides
 * the overlay; the timer hides it at its first tick after the flag is cleared.
 */
#include "ProjectPullPopup.h"

namespace
{
    const juce::String pullingText { "Pulling Project \nThis process might take some time" };
    const juce::String failedText { "Project pulling failed, please try again" };

    constexpr int hideAfterCompleteMs = 1000;
    constexpr int hideAfterFailureMs = 3000;
}

//==============================================================================
ProjectPullComponent::ProjectPullComponent (ProjectPullPopup* ownerToUse)
    : owner (ownerToUse)
{
    statusLabel.setJustificationType (juce::Justification::centred);
    // Replaced by the pulling text at the first setProgress of each pull.
    statusLabel.setText ("Pulling Layouts \nThis process might take some time", juce::dontSendNotification);

    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff242428));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xffc4c4c4));
    progressBar.setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (statusLabel);
    addAndMakeVisible (progressBar);
    resized();
}

ProjectPullComponent::~ProjectPullComponent()
{
    progressBar.setLookAndFeel (nullptr);
}

// The first call of a pull switches the text and sets the flag that keeps the overlay up. With
// three layouts stored and five left, the manager passes (8 - 5) / 8 = 0.375.
void ProjectPullComponent::setProgress (double fraction)
{
    if (! owner->isPulling())
    {
        statusLabel.setText (pullingText, juce::dontSendNotification);
        owner->setPulling (true);
    }

    if (fraction >= 1.0)
    {
        owner->setPulling (false);
        owner->startTimer (hideAfterCompleteMs);
    }

    // The progress bar holds a reference to this member and reads it on its own, so nothing here
    // asks for a repaint.
    progress = fraction;
}

void ProjectPullComponent::showPullFailed()
{
    owner->setPulling (false);
    owner->startTimer (hideAfterFailureMs);
    statusLabel.setText (failedText, juce::dontSendNotification);
    progress = 0.0;
}

void ProjectPullComponent::showLeftOut (const juce::String& whatWasLeftOut)
{
    owner->setPulling (false);
    // Restarting the running timer replaces the 1000 ms that setProgress (1.0) has just started
    // with 3000 ms.
    owner->startTimer (hideAfterFailureMs);
    statusLabel.setText (whatWasLeftOut, juce::dontSendNotification);
}

void ProjectPullComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323238));
}

void ProjectPullComponent::resized()
{
    // Maps fractions of the box to pixels: in the 400 by 200 box the bar gets (100, 60, 200, 30)
    // and the label (20, 140, 360, 40).
    const auto area = [this] (float x, float y, float w, float h)
    {
        const auto width = (float) getWidth(), height = (float) getHeight();
        return juce::Rectangle<float> (x * width, y * height, w * width, h * height).toNearestInt();
    };

    statusLabel.setBounds (area (0.05f, 0.70f, 0.90f, 0.20f));
    progressBar.setBounds (area (0.25f, 0.30f, 0.50f, 0.15f));
}

//==============================================================================
ProjectPullPopup::ProjectPullPopup()
    : pullComponent (this)
{
    // A click anywhere, on the box or around it, reaches mouseDown; only one
    // around the box hides the overlay.
    addMouseListener (this, true);
    setMouseClickGrabsKeyboardFocus (false);
    setWantsKeyboardFocus (false);
    addAndMakeVisible (pullComponent);
}

ProjectPullPopup::~ProjectPullPopup()
{
    stopTimer();
    removeMouseListener (this);
}

void ProjectPullPopup::mouseDown (const juce::MouseEvent& event)
{
    // A click on the label or the bar also arrives here, through the listener on children, but
    // with that child as eventComponent, so it never hides the overlay.
    if (! pulling && event.eventComponent == this)
        setVisible (false);
}

void ProjectPullPopup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xc0242428));
}

void ProjectPullPopup::resized()
{
    pullComponent.setBounds (getWidth() / 2 - boxWidth / 2, getHeight() / 2 - boxHeight / 2, boxWidth, boxHeight);
}

void ProjectPullPopup::timerCallback()
{
    // A pull that started again meanwhile keeps the overlay up; the timer waits for its end.
    if (pulling)
        return;

    // Stopped first, so a hidden overlay gets no more ticks until a later pull ends and starts the
    // timer again.
    stopTimer();
    setVisible (false);
}
