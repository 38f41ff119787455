/*
 * Draws the hue ring and the saturation/brightness triangle through cached images, places their
 * markers and turns mouse positions into hue or saturation/brightness changes on the owner.
 * resized sets the geometry and drops both images; paint rebuilds a missing one. Because hue,
 * saturation and brightness are references into the owner, updateIfNeeded only compares hue with
 * lastHue to decide whether the triangle image is stale. All positions are measured from
 * getCentre.
 */
#include "ColourSpaceView.h"

#include "ColourSelectorTriangle.h"

#include <cmath>
#include <limits>

namespace
{
    // The ring is the stroke of a circle 7 px inside the ring square, 15 px wide.
    constexpr float ringInset = 7.0f, ringThickness = 15.0f;
    constexpr float triangleInset = 15.0f;
    constexpr float sqrt3 = 1.7320508f;

    /** Truncates towards zero; a value that is no number, or out of range, gives 0 rather than undefined behaviour. */
    int toPixel (double value)
    {
        // Casting a NaN or an out-of-range double to int is undefined behaviour in C++, hence the
        // check before the cast.
        if (! std::isfinite (value) || std::abs (value) > (double) std::numeric_limits<int>::max())
            return 0;

        return (int) value;
    }

    /** The pixels of an image that a band of rows and columns around the centre covers, clipped to the image. */
    juce::Rectangle<int> pixelsAround (juce::Point<int> centre, float left, float right, float top, float bottom,
                                       const juce::Image& image)
    {
        // two pixels more on every side for the anti-aliased edges of the shapes drawn with it
        const auto area = juce::Rectangle<int>::leftTopRightBottom (centre.x + (int) std::floor (left) - 2,
                                                                    centre.y + (int) std::floor (top) - 2,
                                                                    centre.x + (int) std::ceil (right) + 3,
                                                                    centre.y + (int) std::ceil (bottom) + 3);
        return area.getIntersection (image.getBounds());
    }
}

ColourSpaceView::ColourSpaceView (ColourSelectorTriangle& o, float& h, float& s, float& b)
    : owner (o), hue (h), saturation (s), brightness (b)
{
    addAndMakeVisible (hueMarker);
    addAndMakeVisible (svMarker);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
}

//==============================================================================
float ColourSpaceView::hueAt (int dx, int dy)
{
    // atan2 is 0 pointing right with y growing downwards, so the quarter turn makes straight up 0:
    // dx = 0, dy = -10 gives hue 0, and dx = 10, dy = 0 gives pi/2, hue 0.25.
    auto angle = (float) (std::atan2 ((double) dy, (double) dx) + 1.570796325);

    if (angle < 0.0f)
        angle += 6.2831853f;

    // straight up rounds to a full turn: the same red, named 0
    const auto h = angle / 6.2831853f;
    return h < 1.0f ? h : 0.0f;
}

ColourSpaceView::SaturationBrightness ColourSpaceView::saturationBrightnessAt (int dx, int dy, float radius)
{
    const auto u = (float) ((double) dx / (double) radius);
    const auto t = (float) ((double) dy / (double) radius);
    // With u and t the offset in radii: the top corner (0, -1) gives l = 3 and saturation 1 (pure
    // hue); the bottom-right (0.866, 0.5) gives l = 3 and saturation 0 (white); the bottom-left
    // (-0.866, 0.5) gives l = 0, so black.
    const auto l = sqrt3 * u - t + 2.0f;

    // l is 0 along the black corner's edge line, and every value is no number when the radius is 0
    return { ColourSelectorTriangle::limitToUnit ((1.0f - 2.0f * t) / l), ColourSelectorTriangle::limitToUnit (l / 3.0f) };
}

juce::Point<int> ColourSpaceView::hueMarkerPoint (float h, juce::Point<int> centre, float triangleRadius, float ringRadius)
{
    // Clockwise from straight up, so sin gives x and minus cos gives y. The midpoint of the two
    // radii is ringRadius - 7.5, near the middle of the ring's stroke.
    const auto angle = 2.0 * h * 3.14159265;
    const auto middle = (triangleRadius + ringRadius) / 2.0;

    return { toPixel (centre.x + middle * std::sin (angle)),
             toPixel (centre.y - middle * std::cos (angle)) };
}

// For example, s = 1, v = 1 gives the top corner (0, -r); s = 0, v = 1 gives the white corner
// (0.866 r, r/2); and any v = 0 gives the black corner (-0.866 r, r/2).
juce::Point<int> ColourSpaceView::saturationBrightnessMarkerPoint (float s, float v, juce::Point<int> centre, float triangleRadius)
{
    // the inverse of saturationBrightnessAt()
    return { toPixel (centre.x + 0.5 * sqrt3 * (2.0 * v - s * v - 1.0) * triangleRadius),
             toPixel (centre.y + 0.5 * (1.0 - 3.0 * s * v) * triangleRadius) };
}

juce::Point<int> ColourSpaceView::getCentre() const
{
    const auto c = ringArea.getCentre();
    // Images, markers and mouse handling all measure from this same truncated point, so painted
    // and picked colours agree.
    return { toPixel (c.x), toPixel (c.y) };
}

//==============================================================================
void ColourSpaceView::updateIfNeeded()
{
    if (hue != lastHue)
    {
        lastHue = hue;
        triangleImage = {};
        repaint();
    }

    // The markers move on every call, since saturation or brightness may change while the hue
    // stays.
    placeMarkers();
}

void ColourSpaceView::placeMarkers()
{
    const auto centre = getCentre();
    hueMarker.setCentre (hueMarkerPoint (hue, centre, triangleRadius, ringRadius));
    svMarker.setCentre (saturationBrightnessMarkerPoint (saturation, brightness, centre, triangleRadius));
}

void ColourSpaceView::resized()
{
    const auto side = juce::jmin (getWidth(), getHeight());
    const auto left = (float) (getWidth() - side) / 2.0f;
    const auto top = (float) (getHeight() - side) / 2.0f;
    // The triangle square sits 15 px inside the ring square, so side 200 gives ringRadius 100 and
    // triangleRadius 85. Below 30 px the radius is 0, which paint and dragTo skip.
    const auto triangleSide = (float) juce::jmax (side - 30, 0);

    ringArea = { left, top, (float) side, (float) side };
    triangleArea = { left + triangleInset, top + triangleInset, triangleSide, triangleSide };
    triangleRadius = triangleSide / 2.0f;
    ringRadius = (float) side / 2.0f;

    ringImage = {};
    triangleImage = {};
    placeMarkers();
}

//==============================================================================
void ColourSpaceView::buildRingImage()
{
    ringImage = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true, juce::SoftwareImageType());

    // only the band that the ring's stroke shows; the margin covers its anti-aliased
    // edges and the centre's truncation to whole pixels
    const auto outer = ringRadius + 3.0f;
    const auto inner = juce::jmax (0.0f, ringRadius - ringThickness - 3.0f);
    const auto centre = getCentre();
    const auto area = pixelsAround (centre, -outer, outer, -outer, outer, ringImage);

    juce::Image::BitmapData pixels (ringImage, juce::Image::BitmapData::writeOnly);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto dy = y - centre.y;

        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto dx = x - centre.x;
            const auto distanceSquared = (float) (dx * dx + dy * dy);

            // Pixels between the two radii get the full-saturation, full-brightness hue for their
            // direction; the rest stay cleared and are never shown.
            if (distanceSquared >= inner * inner && distanceSquared <= outer * outer)
                pixels.setPixelColour (x, y, juce::Colour (hueAt (dx, dy), 1.0f, 1.0f, 1.0f));
        }
    }
}

void ColourSpaceView::buildTriangleImage()
{
    triangleImage = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true, juce::SoftwareImageType());

    if (triangleRadius <= 0.0f)
        return;

    // only the triangle's bounding box: its corners lie r above and r/2 below the centre
    const auto centre = getCentre();
    // 0.8660254 is sqrt3 / 2, the half-width of a triangle inscribed in a circle of this radius;
    // the extra pixel covers the path's edge.
    const auto halfWidth = 0.8660254f * triangleRadius + 1.0f;
    const auto area = pixelsAround (centre, -halfWidth, halfWidth, -triangleRadius - 1.0f, triangleRadius * 0.5f + 1.0f,
                                    triangleImage);

    juce::Image::BitmapData pixels (triangleImage, juce::Image::BitmapData::writeOnly);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto sb = saturationBrightnessAt (x - centre.x, y - centre.y, triangleRadius);
            // Pixels of the box outside the triangle get clamped values, and the triangle path
            // hides them.
            pixels.setPixelColour (x, y, juce::Colour (hue, sb.saturation, sb.brightness, 1.0f));
        }
}

void ColourSpaceView::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    if (ringImage.isNull())
        buildRingImage();

    if (triangleImage.isNull())
        buildTriangleImage();

    // The fill is anchored at the view's origin, so each stroke pixel shows the colour built for
    // that same pixel.
    g.setTiledImageFill (ringImage, 0, 0, 1.0f);
    g.drawEllipse (ringArea.reduced (ringInset), ringThickness);

    if (triangleRadius <= 0.0f)
        return;

    const auto mx = triangleArea.getCentreX(), ty = triangleArea.getY();
    juce::Path triangle;
    // Apex triangleRadius above the centre, base half a radius below, matching the corners that
    // saturationBrightnessAt assumes.
    triangle.addTriangle (mx, ty,
                          mx - 0.8660254f * triangleRadius, ty + 1.5f * triangleRadius,
                          mx + 0.8660254f * triangleRadius, ty + 1.5f * triangleRadius);

    g.setTiledImageFill (triangleImage, 0, 0, 1.0f);
    g.fillPath (triangle);
}

//==============================================================================
void ColourSpaceView::mouseDown (const juce::MouseEvent& e)
{
    const auto offset = e.getPosition() - getCentre();
    // The distance is truncated, so 85.9 px still counts as inside a radius of 85. Anything
    // farther, even beyond the ring, picks the ring, and the mode holds for the whole drag.
    const auto distance = toPixel (std::hypot ((double) offset.x, (double) offset.y));

    dragMode = (float) distance <= triangleRadius ? triangleDrag : ringDrag;
    dragTo (e.getPosition());
}

void ColourSpaceView::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.getPosition());
}

void ColourSpaceView::mouseUp (const juce::MouseEvent&)
{
    dragMode = noDrag;
}

void ColourSpaceView::dragTo (juce::Point<int> position)
{
    const auto offset = position - getCentre();

    if (dragMode == ringDrag)
    {
        owner.setHue (hueAt (offset.x, offset.y));
    }
    else if (dragMode == triangleDrag && triangleRadius > 0.0f)   // a point-sized triangle picks nothing
    {
        const auto sb = saturationBrightnessAt (offset.x, offset.y, triangleRadius);
        owner.setSV (sb.saturation, sb.brightness);
    }
}
