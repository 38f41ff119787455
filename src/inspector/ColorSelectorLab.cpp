#include "ColorSelectorLab.h"
#include "InspectorStateDump.h"

#include <algorithm>

ColorSelectorLab::ColorSelectorLab()
{
    triangle.setName ("Color Selector");

    // The picker starts on green without announcing it: an announcement would
    // reach a panel as a colour the user picked and be written into whatever
    // colour row the panel had selected by then.
    triangle.addChangeListener (this);
    triangle.setCurrentColour (juce::Colour (0xff008000), juce::dontSendNotification);
    addAndMakeVisible (triangle);
}

ColorSelectorLab::~ColorSelectorLab()
{
    triangle.removeChangeListener (this);
}

void ColorSelectorLab::setCurrentColour (juce::Colour newColour, bool notify)
{
    triangle.setCurrentColour (newColour, notify ? juce::sendNotificationAsync : juce::dontSendNotification);
    InspectorStateDump::noteChange();
}

juce::Colour ColorSelectorLab::getCurrentColour() const
{
    return triangle.getCurrentColour();
}

void ColorSelectorLab::addListener (ColorSelectorLabListener* listener)
{
    labListeners.push_back (listener);
}

void ColorSelectorLab::removeListener (ColorSelectorLabListener* listener)
{
    labListeners.erase (std::remove (labListeners.begin(), labListeners.end(), listener), labListeners.end());
}

void ColorSelectorLab::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (dynamic_cast<ColourSelectorTriangle*> (source) == nullptr)
        return;

    InspectorStateDump::noteChange();

    // a copy, as a listener may add or remove listeners while being told;
    // one removed meanwhile is not called any more
    const auto listeners = labListeners;
    const auto colour = triangle.getCurrentColour();

    for (auto* listener : listeners)
        if (std::find (labListeners.begin(), labListeners.end(), listener) != labListeners.end())
            listener->colorSelectorLabChanged (colour);
}

void ColorSelectorLab::resized()
{
    triangle.setBounds (getLocalBounds());
}
