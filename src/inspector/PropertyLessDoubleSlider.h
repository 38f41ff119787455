#pragma once

#include "ui/LookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    A two-thumb slider for a minimum and a maximum that belong to no record.
    It reports the pair to its callback 250 ms after the first thumb is let
    go, so a burst of drags gives one report with the values they left.
*/
class PropertyLessDoubleSlider : public juce::Component,
                                 private juce::Timer
{
public:
    PropertyLessDoubleSlider (double rangeMin, double rangeMax, double interval,
                              double initialMin, double initialMax, double skew);
    ~PropertyLessDoubleSlider() override;

    /** Takes the callback and starts reporting and keeping the limits; an empty one changes nothing. */
    void setCallback (std::function<void (double, double)> newCallback);

    /** Sets both thumbs when min <= max. */
    void setValues (double min, double max, juce::NotificationType notification);

    /** The minimum thumb may not pass highestMin, the maximum not fall below lowestMax. */
    void setLimits (double highestMin, double lowestMax);

    void setLabelTexts (juce::String minText, juce::String maxText);

    juce::Slider& getSlider() noexcept                  { return slider; }
    bool isReportPending() const noexcept               { return ! idle; }

    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    void keepLimits();
    void dragEnded();

    bool idle = true;
    GUILookAndFeel lookAndFeel;
    juce::Slider slider;
    double defaultMin, defaultMax;
    double highestMin, lowestMax;
    juce::Label minLabel { "min", "min" }, maxLabel { "max", "max" };
    int reportDelay = 250;
    std::function<void (double, double)> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PropertyLessDoubleSlider)
};
