#pragma once

#include "ColourPreviewComp.h"
#include "ColourSpaceView.h"

#include <memory>

/**
    The colour picker proper: a hue ring around a saturation/brightness
    triangle, with an optional preview strip above them. It owns the colour,
    always opaque, and announces every change as a change message.
*/
class ColourSelectorTriangle final : public juce::Component,
                                     public juce::ChangeBroadcaster
{
public:
    enum Flags
    {
        showPreview     = 2,   ///< the preview strip with the hex field at the top
        editablePreview = 4    ///< its hex field can be edited
    };

    ColourSelectorTriangle (int flags, int edgeGap);
    ~ColourSelectorTriangle() override;

    juce::Colour getCurrentColour() const      { return colour; }

    /** Makes the colour opaque and takes it, unless it is the current one already. */
    void setCurrentColour (juce::Colour newColour, juce::NotificationType notification);

    /** Each value is limited to 0..1 first; a value that is no number counts as 0. */
    void setHue (float newHue);
    void setSV (float newSaturation, float newBrightness);

    /** A hue, saturation or brightness limited to 0..1; a value that is no number counts as 0. */
    static float limitToUnit (float value);

    float getHue() const                        { return hue; }
    float getSaturation() const                 { return saturation; }
    float getBrightness() const                 { return brightness; }

    ColourSpaceView& getColourSpace()           { return *colourSpace; }
    ColourPreviewComp* getPreview()             { return previewComponent.get(); }

    void resized() override;

private:
    void takeHsb (float newHue, float newSaturation, float newBrightness);
    void updateViews();

    int edgeGap;
    int flags;
    juce::Colour colour { juce::Colours::white };
    float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
    std::unique_ptr<ColourSpaceView> colourSpace;
    std::unique_ptr<ColourPreviewComp> previewComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSelectorTriangle)
};
