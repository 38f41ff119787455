/*
 * Tests the colour selector lab's triangle picker: the view's geometry at several sizes, its
 * painted ring and triangle, the static hue and saturation-brightness mappings and their inverses,
 * mouse presses and drags, and the hex field. The Lab fixture builds a 220 x 200 lab with a
 * ColourLog listener, so a test can check both the colour shown and how many announcements it
 * caused. Mouse and keyboard tests call putOnDesktop first, because events need a peer and the hex
 * editor needs keyboard focus. Points are written as offsets from the view's centre and mapped
 * into the lab's coordinates before being pressed.
 */
#include "../ui/GuiTestHelpers.h"

#include "inspector/ColorSelectorLab.h"

#include <cmath>

using namespace gui_test;

namespace
{
    /** Every colour the lab announces. */
    struct ColourLog final : public ColorSelectorLabListener
    {
        // Appends in call order, so size() counts the announcements a step caused.
        void colorSelectorLabChanged (juce::Colour c) override   { colours.push_back (c); }
        std::vector<juce::Colour> colours;
    };

    /** A lab at the size an appearance panel gives it (220 x 200), its view 212 x 158. */
    struct Lab
    {
        Lab()
        {
            // From this size the lab lays out its rows; TheLabGivesThePreviewAndTheViewTheirRows
            // expects the view at 212 x 158.
            lab.setSize (220, 200);
            lab.addListener (&log);
        }

        ~Lab()
        {
            // Runs before any member is destroyed; log is declared after lab and so is destroyed
            // first, and without this the lab would keep a pointer to it.
            lab.removeListener (&log);
            // Only tests that called putOnDesktop have a peer to remove.
            if (lab.isOnDesktop())
                lab.removeFromDesktop();
        }

        void putOnDesktop()
        {
            lab.addToDesktop (0);
            lab.setVisible (true);
            lab.toFront (true);
            // Lets the peer be created and shown before the focus wait below.
            pumpMessages (50);

            // Keyboard focus goes only to a window the window manager has made active, which takes a while on a busy machine.
            for (int i = 0; i < 100 && ! (lab.getPeer() != nullptr && lab.getPeer()->isFocused()); ++i)
                pumpMessages (50);
        }

        ColourSelectorTriangle& picker()    { return lab.getTriangle(); }
        ColourSpaceView& view()             { return picker().getColourSpace(); }

        /** A point given as an offset from the view's centre, in window coordinates. */
        juce::Point<float> inWindow (juce::Point<int> offset)
        {
            // getCentre is in the view's coordinates. For example the view at (4, 38) with centre
            // (106, 79) and offset (0, -72) gives view point (106, 7), which is (110, 45) in the
            // lab.
            return lab.getLocalPoint (&view(), view().getCentre() + offset).toFloat();
        }

        void press (juce::Point<int> offset)            { pressAndRelease (lab, inWindow (offset)); }

        // The cast result is dereferenced directly, so callers rely on the lab having a Label
        // child named "hexField".
        juce::Label& hexField()     { return *dynamic_cast<juce::Label*> (findNamed (lab, "hexField")); }

        ColorSelectorLab lab;
        ColourLog log;
    };

    // Used after degenerate input: hue, saturation and brightness must each be finite and in [0,
    // 1], and the colour opaque.
    void expectValid (ColourSelectorTriangle& p)
    {
        for (auto value : { p.getHue(), p.getSaturation(), p.getBrightness() })
        {
            EXPECT_TRUE (std::isfinite (value));
            EXPECT_GE (value, 0.0f);
            EXPECT_LE (value, 1.0f);
        }

        EXPECT_TRUE (p.getCurrentColour().isOpaque());
    }

    // Compares the red, green and blue channels only, so alpha never affects the result.
    bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }
}

TEST (ColourPickerGeometry, SquaresRadiiAndCentreFollowTheViewSize)
{
    struct Case { int width, height; juce::Rectangle<float> ring, triangle; float triangleRadius, ringRadius; juce::Point<int> centre; };
    // The ring is the largest centred square, and the triangle area is that square inset by 15 on
    // each side, with its size floored at 0. For 212 x 158: side 158 at x (212 - 158) / 2 = 27,
    // triangle area 128 wide, radius 64, ring radius 79, centre (106, 79). With width 213 the
    // square starts at 27.5 but the centre still truncates to 106. At 10 x 40 the inset exceeds
    // the side, so the triangle area shrinks to a point.
    const Case cases[] = {
        { 212, 158, { 27.0f, 0.0f, 158.0f, 158.0f }, { 42.0f, 15.0f, 128.0f, 128.0f }, 64.0f, 79.0f, { 106, 79 } },
        { 213, 158, { 27.5f, 0.0f, 158.0f, 158.0f }, { 42.5f, 15.0f, 128.0f, 128.0f }, 64.0f, 79.0f, { 106, 79 } },
        {  30,  30, {  0.0f, 0.0f,  30.0f,  30.0f }, { 15.0f, 15.0f,   0.0f,   0.0f },  0.0f, 15.0f, {  15, 15 } },
        {  10,  40, {  0.0f, 15.0f, 10.0f,  10.0f }, { 15.0f, 30.0f,   0.0f,   0.0f },  0.0f,  5.0f, {   5, 20 } },
    };

    Lab l;

    for (auto& c : cases)
    {
        l.view().setSize (c.width, c.height);
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        EXPECT_EQ (l.view().getRingArea(), c.ring);
        EXPECT_EQ (l.view().getTriangleArea(), c.triangle);
        EXPECT_EQ (l.view().getTriangleRadius(), c.triangleRadius);
        EXPECT_EQ (l.view().getRingRadius(), c.ringRadius);
        EXPECT_EQ (l.view().getCentre(), c.centre);
    }
}

TEST (ColourPickerGeometry, TheLabGivesThePreviewAndTheViewTheirRows)
{
    Lab l;

    // 4 + 30 + 4 puts the view at y 38, and 38 + 158 leaves 4 px below it.
    EXPECT_EQ (l.picker().getBounds(), juce::Rectangle<int> (0, 0, 220, 200));
    EXPECT_EQ (findNamed (l.lab, "colourPreview")->getBounds(), juce::Rectangle<int> (4, 4, 212, 30));
    EXPECT_EQ (l.view().getBounds(), juce::Rectangle<int> (4, 38, 212, 158));
    EXPECT_EQ (l.picker().getName(), "Color Selector");
}

TEST (ColourPickerGeometry, PaintedRingAndTriangleShowHueWhiteAndBlack)
{
    Lab l;
    // Passing false shows the colour without announcing it, as SettingTheSameColourSendsNothing
    // checks.
    l.lab.setCurrentColour (juce::Colours::red, false);

    // Pixels of the snapshot are indexed from the view's own origin, so offsets from getCentre
    // apply directly.
    const auto image = l.view().createComponentSnapshot (l.view().getLocalBounds(), false);
    const auto centre = l.view().getCentre();
    const auto colourAt = [&] (int dx, int dy) { return image.getPixelAt (centre.x + dx, centre.y + dy); };
    const auto hue = [] (float h) { return juce::Colour (h, 1.0f, 1.0f, 1.0f); };

    // the middle of the ring lies 72 px out; the corners are taken 4 px inside
    struct Case { const char* where; int dx, dy; juce::Colour expected; int tolerance; };
    // Red sets hue 0 at full saturation and brightness, so the top corner is pure red. The lower
    // corners of a radius 64 triangle are at about (plus or minus 55.4, 32), and (plus or minus
    // 51, 29) lies just inside them. Corner tolerances are wider because the colour changes
    // quickly across those few pixels.
    const Case cases[] = {
        { "ring above",          0, -72, hue (0.0f),  2 },
        { "ring right",         72,   0, hue (0.25f), 2 },
        { "ring below",          0,  72, hue (0.5f),  2 },
        { "ring left",         -72,   0, hue (0.75f), 2 },
        { "top corner",          0, -60, juce::Colours::red,   12 },
        { "lower right corner", 51,  29, juce::Colours::white, 16 },
        { "lower left corner", -51,  29, juce::Colours::black, 16 },
    };

    for (auto& c : cases)
        EXPECT_TRUE (near (colourAt (c.dx, c.dy), c.expected, c.tolerance))
            << c.where << ": " << colourAt (c.dx, c.dy).toDisplayString (false) << " for " << c.expected.toDisplayString (false);
}

TEST (ColourPickerGeometry, RingHueGrowsClockwiseFromTheTop)
{
    struct Case { int dx, dy; float hue; };
    // (10, -10) points 45 degrees clockwise from the top, an eighth of a turn, so hue 0.125.
    const Case cases[] = { { 0, -10, 0.0f }, { 10, 0, 0.25f }, { 0, 10, 0.5f }, { -10, 0, 0.75f }, { 10, -10, 0.125f } };

    for (auto& c : cases)
        EXPECT_NEAR (ColourSpaceView::hueAt (c.dx, c.dy), c.hue, 1.0e-6f) << c.dx << ", " << c.dy;
}

TEST (ColourPickerGeometry, MarkersInvertTheTriangleFormulas)
{
    const juce::Point<int> centre { 106, 79 };
    const float r = 64.0f;

    // Covers both edges of the saturation range and brightness from near black to full.
    for (auto s : { 0.0f, 0.3f, 0.75f, 1.0f })
        for (auto v : { 0.1f, 0.5f, 0.9f, 1.0f })
        {
            const auto marker = ColourSpaceView::saturationBrightnessMarkerPoint (s, v, centre, r);
            const auto back = ColourSpaceView::saturationBrightnessAt (marker.x - centre.x, marker.y - centre.y, r);

            // a pixel of truncation is worth about 1/r in each value, more for the saturation near black
            EXPECT_NEAR (back.brightness, v, 0.03f) << s << ", " << v;
            // Comparing s * v instead of s scales the check down at low brightness, where markers
            // for all saturations lie close together.
            EXPECT_NEAR (back.saturation * v, s * v, 0.03f) << s << ", " << v;
        }
}

TEST (ColourPickerGeometry, FreshPickerShowsGreenWithItsMarkers)
{
    Lab l;
    pumpMessages (50);

    // green is shown but not announced: nobody picked it
    EXPECT_TRUE (l.log.colours.empty());
    // The lab starts at 0xff008000 and announces nothing until a colour is picked.
    EXPECT_EQ (l.lab.getCurrentColour(), juce::Colour (0xff008000));
    EXPECT_EQ (l.hexField().getText(), "008000");

    // hue 1/3 in the lower right of the ring, on the circle halfway between the radii
    EXPECT_EQ (l.view().getHueMarker().getBounds(), juce::Rectangle<int> (160, 107, 15, 15));

    // saturation 1, brightness 128/255: about halfway from the black corner to the top
    const auto sv = l.view().getSaturationBrightnessMarker().getBounds().getCentre() - l.view().getCentre();
    // 64 is the triangle radius of the 212 x 158 view.
    const auto back = ColourSpaceView::saturationBrightnessAt (sv.x, sv.y, 64.0f);
    EXPECT_NEAR (back.brightness, 128.0f / 255.0f, 0.03f);
}

TEST (ColourPickerGeometry, TriangleMathsStaysInRangeWhereItDividesByZero)
{
    // the radius 0, and the black corner's line (x 0, y 2r), where the saturation is 3/0
    for (auto [dx, dy, r] : { std::tuple { 0, 0, 0.0f }, { 5, -3, 0.0f }, { 0, 2, 1.0f }, { 0, 128, 64.0f } })
    {
        const auto sb = ColourSpaceView::saturationBrightnessAt (dx, dy, r);
        EXPECT_TRUE (sb.saturation >= 0.0f && sb.saturation <= 1.0f) << dx << ", " << dy << ", " << r;
        EXPECT_TRUE (sb.brightness >= 0.0f && sb.brightness <= 1.0f) << dx << ", " << dy << ", " << r;
    }

    ColourSelectorTriangle picker (0, 0);
    // NaN saturation, infinite brightness and a negative infinite hue must all come back clamped
    // into range, with the colour kept opaque.
    picker.setSV (std::nanf (""), std::numeric_limits<float>::infinity());
    picker.setHue (-std::numeric_limits<float>::infinity());
    expectValid (picker);
}

TEST (ColourPickerGeometry, RingImageOutlivesHueChangesButNotResizes)
{
    Lab l;
    // Taking a snapshot runs paint, which builds the cached images; the snapshot itself is thrown
    // away.
    const auto paint = [&] { l.view().createComponentSnapshot (l.view().getLocalBounds(), false); };

    paint();
    // The pixel data pointers show whether an image was reused or rebuilt by the next paint.
    const auto* ring = l.view().getRingImage().getPixelData();
    const auto* triangle = l.view().getTriangleImage().getPixelData();

    l.picker().setHue (0.6f);
    paint();
    // The ring image depends only on the size, so a new hue keeps it, while the triangle image is
    // rebuilt for the hue.
    EXPECT_EQ (l.view().getRingImage().getPixelData(), ring);
    EXPECT_NE (l.view().getTriangleImage().getPixelData(), triangle);

    l.view().setSize (200, 150);
    // A resize drops the ring cache until the next paint.
    EXPECT_TRUE (l.view().getRingImage().isNull());
}

TEST (ColourPickerGeometry, PartialImagesPaintLikeWholeOnes)
{
    // The view computes only the pixels its shapes show; painted, that must
    // equal the shapes filled from images computed for every pixel.
    Lab l;

    // Odd and non-square sizes check the rounding of the centre and the areas.
    for (auto size : { juce::Point<int> (212, 158), { 213, 157 }, { 61, 90 } })
    {
        l.view().setSize (size.x, size.y);
        auto& v = l.view();
        const auto centre = v.getCentre();
        const auto r = v.getTriangleRadius();

        juce::Image ring (juce::Image::RGB, size.x, size.y, true, juce::SoftwareImageType());
        juce::Image triangle (juce::Image::RGB, size.x, size.y, true, juce::SoftwareImageType());

        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                // Offsets are taken from the view's own centre, as the view does, so each
                // reference pixel matches the formula for its position.
                const auto sb = ColourSpaceView::saturationBrightnessAt (x - centre.x, y - centre.y, r);
                ring.setPixelAt (x, y, juce::Colour (ColourSpaceView::hueAt (x - centre.x, y - centre.y), 1.0f, 1.0f, 1.0f));
                triangle.setPixelAt (x, y, juce::Colour (l.picker().getHue(), sb.saturation, sb.brightness, 1.0f));
            }

        juce::Image expected (juce::Image::RGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g (expected);
            g.setTiledImageFill (ring, 0, 0, 1.0f);
            // The stroke is centred 7 px inside the ring square, at radius 72 for side 158, so at
            // 15 px wide it spans 64.5 to 79.5.
            g.drawEllipse (v.getRingArea().reduced (7.0f), 15.0f);

            const auto mx = v.getTriangleArea().getCentreX(), ty = v.getTriangleArea().getY();
            juce::Path path;
            // An equilateral triangle inscribed in the circle of radius r: apex at the top of the
            // triangle area, base 1.5r lower, base ends r times sqrt(3)/2 to each side. For r 64
            // the apex is at y 15 and the base at y 111, so the circle's centre falls at y 79.
            path.addTriangle (mx, ty, mx - 0.8660254f * r, ty + 1.5f * r, mx + 0.8660254f * r, ty + 1.5f * r);
            g.setTiledImageFill (triangle, 0, 0, 1.0f);
            g.fillPath (path);
        }

        juce::Image painted (juce::Image::RGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g (painted);
            // Calls paint directly into an image the same size as the view, so both images cover
            // the same pixels.
            v.paint (g);
        }

        int differences = 0;

        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                differences += painted.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;

        // Any difference at all fails, so a pixel that a shape covers but the view leaves
        // uncomputed shows up here.
        EXPECT_EQ (differences, 0) << size.toString();
    }
}

//==============================================================================
TEST (ColourPickerMouse, PressOnTheRingTopGivesHueZero)
{
    Lab l;
    l.putOnDesktop();

    l.press ({ 0, -72 });

    EXPECT_EQ (l.picker().getHue(), 0.0f);
    // Hue 0 with green's saturation 1 and brightness 128/255 gives 0x80 red.
    EXPECT_EQ (l.picker().getCurrentColour(), juce::Colour (0xff800000));   // green's saturation and brightness kept
    EXPECT_EQ (l.view().getHueMarker().getBounds().getCentre(), l.view().getCentre() + juce::Point<int> (0, -72));   // 79 - 71.5, truncated
}

TEST (ColourPickerMouse, PressChoosesTheModeByDistance)
{
    struct Case { juce::Point<int> offset; int mode; };
    const Case cases[] = {
        { {  64,   0 }, ColourSpaceView::triangleDrag },   // exactly the triangle's radius
        { {  45,  45 }, ColourSpaceView::triangleDrag },   // inside the circle, outside the triangle
        { {  65,   0 }, ColourSpaceView::ringDrag },
        { {   0, -72 }, ColourSpaceView::ringDrag },
    };

    Lab l;
    l.putOnDesktop();

    for (auto& c : cases)
    {
        // A drag that starts and ends at the same point leaves the mode chosen by the press in
        // place to be read. The move that follows must find it back at noDrag. The offset 64 being
        // a triangle drag shows the boundary is inclusive.
        dragMouse (l.lab, l.inWindow (c.offset), l.inWindow (c.offset));
        EXPECT_EQ (l.view().getDragMode(), c.mode) << c.offset.toString();
        moveMouse (l.lab, l.inWindow (c.offset));
        EXPECT_EQ (l.view().getDragMode(), ColourSpaceView::noDrag);
        expectValid (l.picker());
    }
}

TEST (ColourPickerMouse, DragFromTheRingOnlyTurnsTheHue)
{
    Lab l;
    l.putOnDesktop();

    // The press is on the ring and the end point lies inside the triangle, yet only the hue may
    // follow the pointer, taken from the end point's direction.
    dragMouse (l.lab, l.inWindow ({ 0, -72 }), l.inWindow ({ 20, 5 }));
    moveMouse (l.lab, l.inWindow ({ 20, 5 }));

    EXPECT_NEAR (l.picker().getHue(), ColourSpaceView::hueAt (20, 5), 1.0e-6f);
    EXPECT_EQ (l.picker().getSaturation(), 1.0f);
    EXPECT_NEAR (l.picker().getBrightness(), 128.0f / 255.0f, 1.0e-6f);
}

TEST (ColourPickerMouse, PointSizedTriangleAndBlackCornerKeepTheColourValid)
{
    Lab l;
    l.putOnDesktop();

    // the black corner of the 212 x 158 view and the pixels around it
    for (auto offset : { juce::Point<int> (-55, 32), { -56, 32 }, { -55, 31 }, { -54, 32 } })
    {
        l.press (offset);
        expectValid (l.picker());
        EXPECT_LT (l.picker().getBrightness(), 0.05f) << offset.toString();
    }

    // a view of 30 x 30 has a triangle of radius 0
    l.lab.setCurrentColour (juce::Colour (0xff008000), false);
    l.view().setSize (30, 30);

    // A radius 0 triangle leaves the colour unchanged when pressed at the centre.
    l.press ({ 0, 0 });
    EXPECT_EQ (l.picker().getCurrentColour(), juce::Colour (0xff008000));

    // 10 px up is inside ring radius 15 but beyond triangle radius 0, so the press is taken as a
    // ring press and sets hue 0.
    l.press ({ 0, -10 });
    EXPECT_EQ (l.picker().getHue(), 0.0f);
    EXPECT_EQ (l.picker().getCurrentColour(), juce::Colour (0xff800000));
}

//==============================================================================
namespace
{
    /** Opens the hex field with a click, types through its editor and confirms with Return. */
    void typeIntoHexField (Lab& l, const juce::String& keys)
    {
        click (l.hexField());
        auto* editor = l.hexField().getCurrentTextEditor();
        // An ASSERT in a void helper returns from it, so a missing editor stops the typing without
        // crashing.
        ASSERT_NE (editor, nullptr) << "a single click opens the editor";

        if (keys.isEmpty())
            editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));   // the opened text is all selected

        for (auto key : keys)
            editor->keyPressed (juce::KeyPress (0, juce::ModifierKeys(), key));

        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Lets the commit and any announcement finish before the test checks them.
        pumpMessages (50);
    }
}

TEST (ColourPickerHexField, ReturnSetsTheTypedColourOnce)
{
    struct Case { const char* keys; juce::uint32 colour; size_t announcements; };
    // Non-hex characters are dropped and at most six digits are read. "12G3z45678ab" becomes
    // "12345678ab" and then 123456. Shorter input fills the low digits, so "8000" is 0x008000 and
    // "F" is 0x00000f.
    const Case cases[] = {
        { "00FF00",       0xff00ff00, 1 },
        { "F",            0xff00000f, 1 },
        { "",             0xff000000, 1 },
        { "008000",       0xff008000, 0 },   // unchanged: nothing new
        { "8000",         0xff008000, 0 },   // the same colour spelt shorter
        { "12G3z45678ab", 0xff123456, 1 },   // hex digits only, six at most
        { "abcdef",       0xffabcdef, 1 },
    };

    for (auto& c : cases)
    {
        // A fresh lab per case, so each starts from green 008000.
        Lab l;
        l.putOnDesktop();
        // Drops anything announced while the lab was set up and shown.
        l.log.colours.clear();

        typeIntoHexField (l, c.keys);

        SCOPED_TRACE (c.keys);
        EXPECT_EQ (l.lab.getCurrentColour(), juce::Colour (c.colour));
        EXPECT_EQ (l.log.colours.size(), c.announcements);
        // The field shows the resulting colour again as six digits, whatever was typed.
        EXPECT_EQ (l.hexField().getText(), juce::Colour (c.colour).toDisplayString (false));
    }
}

TEST (ColourPickerHexField, LosingTheFocusCommitsToo)
{
    Lab l;
    l.putOnDesktop();

    click (l.hexField());
    auto* editor = l.hexField().getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // The opened text is all selected, so the inserted text replaces it.
    editor->insertTextAtCaret ("0000FF");

    ASSERT_TRUE (editor->hasKeyboardFocus (false));
    // No Return is pressed; taking the focus away is expected to commit the typed colour.
    juce::Component::unfocusAllComponents();
    pumpMessages (50);

    EXPECT_EQ (l.lab.getCurrentColour(), juce::Colour (0xff0000ff));
}

TEST (ColourPickerHexField, SettingTheSameColourSendsNothing)
{
    Lab l;
    pumpMessages (50);
    l.log.colours.clear();

    l.lab.setCurrentColour (juce::Colour (0xff008000), true);
    // Colours that differ only in alpha count as the same, so even with announcing on nothing is
    // sent.
    l.lab.setCurrentColour (juce::Colour (0x00008000), true);   // only the alpha differs
    pumpMessages (50);
    EXPECT_TRUE (l.log.colours.empty());

    l.lab.setCurrentColour (juce::Colour (0xff102030), false);
    pumpMessages (50);
    EXPECT_TRUE (l.log.colours.empty());
    // A colour set without announcing still updates the hex field.
    EXPECT_EQ (l.hexField().getText(), "102030");
}
