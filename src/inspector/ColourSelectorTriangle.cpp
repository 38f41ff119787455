/*
 * Holds one opaque colour with its hue, saturation and brightness, and keeps a colour space view
 * and an optional preview in step with it. The view is given references to the three HSB floats
 * and reads them directly when updateViews runs. setCurrentColour takes a whole Colour and
 * notifies as asked, while setHue and setSV (which the view's drags call) go through takeHsb and
 * always send a change message.
 */
#include "ColourSelectorTriangle.h"

#include <cmath>

float ColourSelectorTriangle::limitToUnit (float value)
{
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
}

ColourSelectorTriangle::ColourSelectorTriangle (int flagsToUse, int gap)
    : edgeGap (gap), flags (flagsToUse)
{
    // The default white is split into HSB before the view is built, because the view takes
    // references to these floats.
    colour.getHSB (hue, saturation, brightness);

    if ((flags & showPreview) != 0)
    {
        previewComponent = std::make_unique<ColourPreviewComp> (*this, (flags & editablePreview) != 0);
        addAndMakeVisible (*previewComponent);
    }

    colourSpace = std::make_unique<ColourSpaceView> (*this, hue, saturation, brightness);
    colourSpace->setName ("colourSpace");
    addAndMakeVisible (*colourSpace);

    updateViews();
}

ColourSelectorTriangle::~ColourSelectorTriangle()
{
    // Delivers any change message still queued while both child views still exist, before they are
    // destroyed.
    dispatchPendingMessages();
    previewComponent.reset();
    colourSpace.reset();
}

void ColourSelectorTriangle::updateViews()
{
    colourSpace->updateIfNeeded();

    if (previewComponent != nullptr)
        previewComponent->updateIfNeeded();
}

void ColourSelectorTriangle::setCurrentColour (juce::Colour newColour, juce::NotificationType notification)
{
    // compared opaque, as stored: a colour that differs only in alpha is no change
    newColour = newColour.withAlpha ((juce::uint8) 255);

    if (newColour == colour)
        return;

    colour = newColour;
    colour.getHSB (hue, saturation, brightness);
    updateViews();

    // dontSendNotification only updates the views; sendNotificationSync also delivers the queued
    // message before returning; any other value leaves delivery to the message loop.
    if (notification == juce::dontSendNotification)
        return;

    sendChangeMessage();

    if (notification == juce::sendNotificationSync)
        dispatchPendingMessages();
}

void ColourSelectorTriangle::setHue (float newHue)
{
    newHue = limitToUnit (newHue);

    if (newHue == hue)
        return;

    takeHsb (newHue, saturation, brightness);
}

void ColourSelectorTriangle::setSV (float newSaturation, float newBrightness)
{
    newSaturation = limitToUnit (newSaturation);
    newBrightness = limitToUnit (newBrightness);

    if (newSaturation == saturation && newBrightness == brightness)
        return;

    takeHsb (hue, newSaturation, newBrightness);
}

void ColourSelectorTriangle::takeHsb (float newHue, float newSaturation, float newBrightness)
{
    hue = newHue;
    saturation = newSaturation;
    brightness = newBrightness;
    colour = juce::Colour (hue, saturation, brightness, 1.0f);

    updateViews();
    sendChangeMessage();
}

void ColourSelectorTriangle::resized()
{
    const auto w = getWidth(), h = getHeight(), e = edgeGap;
    // The preview gets a fifth of the height but at most 30 px plus both gaps: h = 300 and e = 4
    // give 60 against 38, so top is 38 and the strip is 30 px tall.
    const auto top = previewComponent != nullptr ? juce::jmin (juce::roundToInt (h * 0.2), 2 * e + 30) : e;

    if (previewComponent != nullptr)
        previewComponent->setBounds (e, e, juce::jmax (0, w - 2 * e), juce::jmax (0, top - 2 * e));

    colourSpace->setBounds (e, top, juce::jmax (0, w - e - 4), juce::jmax (0, h - top - e));
}
