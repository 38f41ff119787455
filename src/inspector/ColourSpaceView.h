#pragma once

#include "ColourSpaceMarker.h"

class ColourSelectorTriangle;

/**
    The hue ring with the saturation/brightness triangle inside it, their two
    markers and the mouse handling that edits the owner's colour.

    Both pictures are cached images of the whole view, written pixel by pixel
    and shown through the ring's stroke and the triangle's path. The ring does
    not depend on the hue, so only a resize rebuilds it; a hue change rebuilds
    the triangle alone.
*/
class ColourSpaceView final : public juce::Component
{
public:
    ColourSpaceView (ColourSelectorTriangle& owner, float& hue, float& saturation, float& brightness);

    /** Follows the owner's colour: a new hue redraws the triangle, the markers always move. */
    void updateIfNeeded();

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    //==============================================================================
    /** The hue of the ring at an offset from the centre: 0 straight up, growing clockwise, in 0..1. */
    static float hueAt (int dx, int dy);

    struct SaturationBrightness { float saturation, brightness; };

    /**
        Saturation and brightness of the triangle of this radius at an offset
        from the centre, limited to 0..1. Off the triangle the raw values leave
        that range; where they are not even numbers (the radius 0, the black
        corner) they count as 0.
    */
    static SaturationBrightness saturationBrightnessAt (int dx, int dy, float radius);

    /** Where the two markers point for a colour, given the centre and both radii. */
    static juce::Point<int> hueMarkerPoint (float hue, juce::Point<int> centre, float triangleRadius, float ringRadius);
    static juce::Point<int> saturationBrightnessMarkerPoint (float saturation, float brightness,
                                                              juce::Point<int> centre, float triangleRadius);

    //==============================================================================
    juce::Rectangle<float> getRingArea() const          { return ringArea; }
    juce::Rectangle<float> getTriangleArea() const      { return triangleArea; }
    float getTriangleRadius() const                     { return triangleRadius; }
    float getRingRadius() const                         { return ringRadius; }
    juce::Point<int> getCentre() const;

    enum DragMode { noDrag = 0, ringDrag = 1, triangleDrag = 2 };
    int getDragMode() const                             { return dragMode; }

    const ColourSpaceMarker& getHueMarker() const       { return hueMarker; }
    const ColourSpaceMarker& getSaturationBrightnessMarker() const   { return svMarker; }

    /** The cached pictures; null until a paint builds them. */
    const juce::Image& getRingImage() const             { return ringImage; }
    const juce::Image& getTriangleImage() const         { return triangleImage; }

private:
    void placeMarkers();
    void buildRingImage();
    void buildTriangleImage();
    void dragTo (juce::Point<int> position);

    juce::Rectangle<float> ringArea, triangleArea;
    float triangleRadius = 0.0f, ringRadius = 0.0f;
    ColourSpaceMarker hueMarker, svMarker;
    int dragMode = noDrag;

    ColourSelectorTriangle& owner;
    float& hue;
    float& saturation;
    float& brightness;

    float lastHue = 0.0f;
    juce::Image ringImage, triangleImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourSpaceView)
};
