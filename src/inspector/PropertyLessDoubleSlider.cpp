/*
 * Wraps a two-thumb JUCE slider between two small labels and reports the chosen minimum and
 * maximum to a callback after a short delay. Once setCallback has run, every value change goes
 * through keepLimits, which pulls the thumbs back so the minimum stays at or below highestMin and
 * the maximum at or above lowestMax. Every drag end arms the timer unless a report is already
 * pending, and the timer then hands both current values to the callback. Double-clicking anywhere
 * on the component restores the constructor's clamped defaults.
 */
#include "PropertyLessDoubleSlider.h"

PropertyLessDoubleSlider::PropertyLessDoubleSlider (double rangeMin, double rangeMax, double interval,
                                                    double initialMin, double initialMax, double skew)
    : defaultMin (juce::jmax (rangeMin, initialMin)),
      defaultMax (juce::jmin (rangeMax, initialMax)),
      highestMin (rangeMax),
      lowestMax (rangeMin)
{
    // Double-clicks on the slider and the labels reach this component too.
    addMouseListener (this, true);

    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (rangeMin, rangeMax, interval);
    // The start values are set silently and without nudging the other thumb.
    slider.setMinValue (defaultMin, juce::dontSendNotification, false);
    slider.setMaxValue (defaultMax, juce::dontSendNotification, false);
    slider.setSkewFactor (skew, false);
    addAndMakeVisible (slider);

    for (auto* label : { &minLabel, &maxLabel })
    {
        label->setColour (juce::Label::textColourId, juce::Colour (0xffc4c4c4));
        label->setJustificationType (juce::Justification::centred);
        // The labels let clicks through so they reach the slider and this component.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    minLabel.setFont (juce::Font (10.0f));
    maxLabel.setFont (juce::Font (9.0f));
}

PropertyLessDoubleSlider::~PropertyLessDoubleSlider()
{
    // Stopping the timer first means a pending report cannot fire while the object is being torn
    // down.
    stopTimer();
    callback = nullptr;
    // Detaches the member look-and-feel before the members are destroyed.
    slider.setLookAndFeel (nullptr);
}

void PropertyLessDoubleSlider::setCallback (std::function<void (double, double)> newCallback)
{
    // With an empty callback the slider gets no drag-end or value-change handlers, so nothing is
    // reported or limited until a non-empty one arrives.
    if (newCallback == nullptr)
        return;

    callback = std::move (newCallback);
    slider.onDragEnd = [this] { dragEnded(); };
    slider.onValueChange = [this] { keepLimits(); };
}

void PropertyLessDoubleSlider::setValues (double min, double max, juce::NotificationType notification)
{
    // An inverted pair is ignored and both thumbs stay where they were.
    if (min > max)
        return;

    slider.setMinValue (min, notification, false);
    slider.setMaxValue (max, notification, false);
}

void PropertyLessDoubleSlider::setLimits (double newHighestMin, double newLowestMax)
{
    // The two limits are not checked against each other; keepLimits skips its correction when they
    // would cross the thumbs.
    highestMin = newHighestMin;
    lowestMax = newLowestMax;
}

void PropertyLessDoubleSlider::setLabelTexts (juce::String minText, juce::String maxText)
{
    minLabel.setText (minText, juce::sendNotificationAsync);
    maxLabel.setText (maxText, juce::sendNotificationAsync);
}

void PropertyLessDoubleSlider::keepLimits()
{
    // Example: highestMin 40, lowestMax 60, thumbs at 50..80. The minimum is past its limit, so
    // newMax = max(60, 80) = 80 and newMin = min(40, 50) = 40, giving 40..80.
    if (slider.getMinValue() <= highestMin && slider.getMaxValue() >= lowestMax)
        return;

    const auto newMax = juce::jmax (lowestMax, slider.getMaxValue());
    const auto newMin = juce::jmin (highestMin, slider.getMinValue());

    // Conflicting limits, such as highestMin above the resulting maximum, leave the thumbs
    // untouched.
    if (newMin > newMax)
        return;

    // Silent setting keeps the correction from re-entering keepLimits through onValueChange.
    slider.setMinValue (newMin, juce::dontSendNotification, false);
    slider.setMaxValue (newMax, juce::dontSendNotification, false);
}

void PropertyLessDoubleSlider::dragEnded()
{
    // Only the first drag end of a burst arms the timer; later ones before it fires are absorbed,
    // and the report carries whatever values stand then.
    if (! idle)
        return;

    idle = false;
    startTimer (reportDelay);
}

void PropertyLessDoubleSlider::timerCallback()
{
    // The values are read when the timer fires, not when the drag ended.
    if (callback != nullptr)
        callback (slider.getMinValue(), slider.getMaxValue());

    // Stopping here makes the timer one-shot, and resetting idle lets the next drag end arm it
    // again.
    stopTimer();
    idle = true;
}

void PropertyLessDoubleSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // Defaults can be inverted when initialMin exceeds initialMax; then a double-click does
    // nothing.
    if (defaultMin <= defaultMax)
        setValues (defaultMin, defaultMax, juce::sendNotificationAsync);
}

void PropertyLessDoubleSlider::resized()
{
    auto area = getLocalBounds();
    const auto w = area.getWidth();
    const auto labelHeight = static_cast<int> (area.getHeight() * 0.55);

    // Example: width 200 gives labels of 26 px each and a slider of 148 px. The labels take the
    // top 55% of the height.
    minLabel.setBounds (area.removeFromLeft (static_cast<int> (w * 0.13)).withHeight (labelHeight));
    slider.setBounds (area.removeFromLeft (static_cast<int> (w * 0.74)));
    maxLabel.setBounds (area.removeFromLeft (static_cast<int> (w * 0.13)).withHeight (labelHeight));
}
