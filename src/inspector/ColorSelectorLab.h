#pragma once

#include "ColourSelectorTriangle.h"

#include <vector>

/** Told of every colour the user picks in a ColorSelectorLab. */
class ColorSelectorLabListener
{
public:
    virtual ~ColorSelectorLabListener() = default;
    virtual void colorSelectorLabChanged (juce::Colour newColour) = 0;
};

/**
    The colour picker as an appearance panel uses it: the triangle picker with
    its editable hex strip, and a plain listener list. Several changes before
    the message loop runs reach the listeners as one call with the colour
    current at that moment.
*/
class ColorSelectorLab : public juce::Component,
                         public juce::ChangeListener
{
public:
    ColorSelectorLab();
    ~ColorSelectorLab() override;

    /** With notify false the listeners hear nothing, e.g. when a panel shows a row's colour. */
    void setCurrentColour (juce::Colour newColour, bool notify);
    juce::Colour getCurrentColour() const;

    /** Listeners are called in the order they were added; adding one twice calls it twice. */
    void addListener (ColorSelectorLabListener* listener);
    void removeListener (ColorSelectorLabListener* listener);

    ColourSelectorTriangle& getTriangle()       { return triangle; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;

private:
    ColourSelectorTriangle triangle { ColourSelectorTriangle::showPreview | ColourSelectorTriangle::editablePreview, 4 };
    std::vector<ColorSelectorLabListener*> labListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorSelectorLab)
};
