#include "canvas/StyleRecords.h"
#include "model/RecordInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Expected colours are worked out here from the rules the device lights by,
// not read back from the evaluator: each gradient case lists the blend
// position t of every cell, computed by hand from the style's formula.

void PrintTo (const CellRGB& c, std::ostream* os)
{
    *os << "(" << (int) c.red << ", " << (int) c.green << ", " << (int) c.blue << ")";
}

namespace
{
    using data_structure::v3::Style;

    constexpr CellRGB colourA { 200, 40, 10 }, colourB { 20, 100, 240 }, colourC { 90, 180, 60 };
    constexpr CellRGB black { 0, 0, 0 }, darkRed { 63, 0, 0 };

    /** The device's blend, written out: (a (255 - t) + b (t + 1)) >> 8 per channel. */
    CellRGB mixOf (CellRGB a, CellRGB b, int t)
    {
        auto channel = [t] (int x, int y) { return (std::uint8_t) ((x * (255 - t) + y * (t + 1)) >> 8); };
        return { channel (a.red, b.red), channel (a.green, b.green), channel (a.blue, b.blue) };
    }

    CellRGB average (CellRGB a, CellRGB b)
    {
        return { (std::uint8_t) ((a.red + b.red) >> 1), (std::uint8_t) ((a.green + b.green) >> 1),
                 (std::uint8_t) ((a.blue + b.blue) >> 1) };
    }

    const CellParams unlevelled = CellParams::unlevelled();

    CellRGB colourOf (const Style& s, int x, int y, int w, int h, const CellParams& p = unlevelled)
    {
        return getCellColour (s, (std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) w, (std::uint8_t) h, p);
    }

    Style withCode (std::uint8_t code)
    {
        Style s;
        std::memset (&s, 0xff, sizeof (s));
        s.type = code;
        return s;
    }

    std::vector<std::uint8_t> bytesOf (const Style& s)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*> (&s);
        return { p, p + sizeof (s) };
    }
}

TEST (CellColours, BlendMatchesTheDevicesIntegerMix)
{
    EXPECT_EQ (blendColour ({ 255, 0, 0 }, black, 0), (CellRGB { 254, 0, 0 }));
    EXPECT_EQ (blendColour ({ 255, 0, 0 }, black, 255), black);
    EXPECT_EQ (blendColour (black, { 255, 255, 255 }, 255), (CellRGB { 255, 255, 255 }));
    EXPECT_EQ (blendColour (colourA, colourB, 127), mixOf (colourA, colourB, 127));
}

TEST (CellColours, GradientsPlaceEachCellByTheirFormula)
{
    struct Case
    {
        const char* name;
        Style style;
        int width, height;
        std::vector<std::vector<int>> t;   // [y][x]
    };

    const Case cases[] = {
        // angle 0 runs from the bottom row to the top one
        { "linear 0 on 1x5", makeLinearGradientStyle (colourA, colourB, 0, 127, 0, 0), 1, 5, { { 0 }, { 63 }, { 127 }, { 191 }, { 255 } } },
        // angle 90 from the right column to the left one, -90 the other way
        { "linear 90 on 5x1", makeLinearGradientStyle (colourA, colourB, 90, 0, 0, 0), 5, 1, { { 255, 191, 127, 63, 0 } } },
        { "linear -90 on 3x1", makeLinearGradientStyle (colourA, colourB, -90, 0, 0, 0), 3, 1, { { 0, 127, 255 } } },
        // A = 0.5, k = 0.75, D = 2.5, u = 2 - x
        { "linear 45 on 3x3", makeLinearGradientStyle (colourA, colourB, 45, 0, 0, 0), 3, 3,
          { { 102, 51, 0 }, { 178, 127, 76 }, { 255, 204, 153 } } },
        // A = -0.6, k = 0.64, D = 3 * 0.6 + 2 * 0.64, u = x
        { "linear -54 on 4x3", makeLinearGradientStyle (colourA, colourB, -54, 0, 0, 0), 4, 3,
          { { 0, 49, 99, 149 }, { 52, 102, 152, 202 }, { 105, 155, 205, 255 } } },
        // a divisor of zero gives t = 0
        { "linear on 1x1", makeLinearGradientStyle (colourA, colourB, 0, 0, 0, 0), 1, 1, { { 0 } } },
        // rings scaled to the element: the centre is t = 0, the border just short of 255
        { "rectangular 3x3", makeRectangularGradientStyle (colourA, colourB, 0, 0, 0), 3, 3,
          { { 254, 254, 254 }, { 254, 0, 254 }, { 254, 254, 254 } } },
        { "rectangular 5x3", makeRectangularGradientStyle (colourA, colourB, 0, 0, 0), 5, 3,
          { { 254, 254, 254, 254, 254 }, { 254, 127, 0, 127, 254 }, { 254, 254, 254, 254, 254 } } },
        // v = d^2 * 4 / ((w - 1)^2 + (h - 1)^2), t = sqrt (v) * 255
        { "circular 3x3", makeCircularGradientStyle (colourA, colourB, 0, 0, 0), 3, 3,
          { { 255, 180, 255 }, { 180, 0, 180 }, { 255, 180, 255 } } },
        { "circular 4x2", makeCircularGradientStyle (colourA, colourB, 0, 0, 0), 4, 2,
          { { 255, 114, 114, 255 }, { 255, 114, 114, 255 } } },
        { "circular on 1x1", makeCircularGradientStyle (colourA, colourB, 0, 0, 0), 1, 1, { { 0 } } },
    };

    for (const auto& c : cases)
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ (colourOf (c.style, x, y, c.width, c.height), mixOf (colourA, colourB, c.t[(size_t) y][(size_t) x]))
                    << c.name << " at (" << x << ", " << y << ")";
}

TEST (CellColours, PlainKindsColourCellsByPlaceAndState)
{
    const auto on = CellParams::levels (0.0f, 0.0f);   // state on
    auto off = on;
    off.state = 0;

    struct Case
    {
        const char* name;
        Style style;
        int width, height;
        CellParams params;
        std::vector<std::vector<CellRGB>> expected;   // [y][x]
    };

    const Case cases[] = {
        { "solid", makeSolidColorStyle (colourA, 0, 0), 2, 2, on, { { colourA, colourA }, { colourA, colourA } } },
        { "dual intensity", makeButtonDualIntensityStyle (colourB, 63), 2, 1, on, { { colourB, colourB } } },
        { "edge 3x3", makeEdgeColorStyle (colourA, colourB, 0, 0, 1), 3, 3, on,
          { { colourA, colourA, colourA }, { colourA, colourB, colourA }, { colourA, colourA, colourA } } },
        { "edge 2x2 is all border", makeEdgeColorStyle (colourA, colourB, 0, 0, 1), 2, 2, on,
          { { colourA, colourA }, { colourA, colourA } } },
        { "dual colour on", makeButtonDualColorStyle (colourA, colourB), 1, 1, on, { { colourB } } },
        { "dual colour off", makeButtonDualColorStyle (colourA, colourB), 1, 1, off, { { colourA } } },
        { "centre fill on", makeButtonCenterFillStyle (colourA, colourB, 1), 3, 3, on,
          { { colourA, colourA, colourA }, { colourA, colourB, colourA }, { colourA, colourA, colourA } } },
        { "centre fill off", makeButtonCenterFillStyle (colourA, colourB, 1), 3, 3, off,
          { { colourA, colourA, colourA }, { colourA, black, colourA }, { colourA, colourA, colourA } } },
        // the top row of a sequencer gradient is black; the rest as a linear gradient (angle 0)
        { "sequencer 2x3", makeSequencerGradientStyle (colourA, colourB, 0, 0, 0, 0), 2, 3, on,
          { { mixOf (colourA, colourB, 0), mixOf (colourA, colourB, 0) },
            { mixOf (colourA, colourB, 127), mixOf (colourA, colourB, 127) }, { black, black } } },
        // a disabled style, and a kind the preview does not know, show a checkerboard from black
        { "disabled", withCode (255), 3, 2, on, { { black, darkRed, black }, { darkRed, black, darkRed } } },
        { "unknown kind", withCode (201), 2, 2, on, { { black, darkRed }, { darkRed, black } } },
    };

    for (const auto& c : cases)
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ (colourOf (c.style, x, y, c.width, c.height, c.params), c.expected[(size_t) y][(size_t) x])
                    << c.name << " at (" << x << ", " << y << ")";
}

TEST (CellColours, OneDimensionalFaderLightsRowsUpToItsLevel)
{
    const auto bar = colourA, edge = colourB, background = colourC;
    const auto style = makeFader1DStyle (bar, edge, background);

    struct Case
    {
        float level;
        std::vector<CellRGB> rows;   // bottom up; the column does not matter
    };

    const Case cases[] = {
        // L0 = 0: L = 0, t = 255
        { 0.0f, { mixOf (background, edge, 255), background, background, background, background } },
        // L0 = 4: L = 5, t = 0
        { 1.0f, { bar, bar, bar, bar, mixOf (edge, bar, 0) } },
        // the default initial value 127: L0 = 1.992, L = 2, f = 0.992, t = 251
        { 127.0f / 255.0f, { bar, mixOf (edge, bar, 251), mixOf (background, edge, 251), background, background } },
        // keys and buttons pass a level with all bits set, which is no number: L = 0, t = 0
        { CellParams::allBitsSet(), { mixOf (background, edge, 0), background, background, background, background } },
    };

    for (const auto& c : cases)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ (colourOf (style, x, y, 2, 5, CellParams::levels (c.level, 0.0f)), c.rows[(size_t) y])
                    << "level " << c.level << " at (" << x << ", " << y << ")";
}

TEST (CellColours, TwoDimensionalFaderCrossesAtItsLevels)
{
    const auto bar = colourA, edge = colourB, background = colourC;
    const std::uint8_t offZone = 31;
    const auto style = makeFader2DStyle (bar, edge, background, offZone);
    const auto params = CellParams::levels (0.5f, 0.5f);   // on 5 x 5: Lx = Ly = 3, t = 0
    const auto offZoneBase = mixOf (background, bar, offZone);

    struct Case { int x, y; CellRGB expected; };

    const Case cases[] = {
        { 0, 0, bar },
        { 2, 2, mixOf (edge, bar, 0) },
        { 2, 0, average (mixOf (edge, bar, 0), bar) },
        { 0, 2, average (bar, mixOf (edge, bar, 0)) },
        { 3, 3, mixOf (background, edge, 0) },
        { 4, 4, background },
        { 0, 4, offZoneBase },
        { 4, 0, offZoneBase },
        { 0, 3, average (offZoneBase, mixOf (offZoneBase, edge, 0)) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (colourOf (style, c.x, c.y, 5, 5, params), c.expected) << "at (" << c.x << ", " << c.y << ")";
}

TEST (CellColours, PixelCanvasReadsItsRangeAndNeverPastTheBuffer)
{
    const std::uint8_t pixels[15] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };

    auto params = CellParams::levels (0.0f, 0.0f);
    params.pixels = pixels;
    params.numPixelBytes = sizeof (pixels);
    params.state = 0;

    // first range 0..9: the fourth cell would need bytes 9 to 11
    const auto style = makePixelCanvasStyle (200, 0u | (9u << 16), 3u | (15u << 16));
    EXPECT_EQ (colourOf (style, 0, 0, 2, 2, params), (CellRGB { 1, 2, 3 }));
    EXPECT_EQ (colourOf (style, 1, 0, 2, 2, params), (CellRGB { 4, 5, 6 }));
    EXPECT_EQ (colourOf (style, 0, 1, 2, 2, params), (CellRGB { 7, 8, 9 }));
    EXPECT_EQ (colourOf (style, 1, 1, 2, 2, params), black);

    // switched on, the valid second range is used
    params.state = 1;
    EXPECT_EQ (colourOf (style, 0, 0, 2, 2, params), (CellRGB { 4, 5, 6 }));

    // a range that claims more than the buffer holds shows the checkerboard there
    params.numPixelBytes = 6;
    const auto wide = makePixelCanvasStyle (200, 0u | (100u << 16), 0);
    params.state = 0;
    EXPECT_EQ (colourOf (wide, 1, 0, 2, 2, params), (CellRGB { 4, 5, 6 }));
    EXPECT_EQ (colourOf (wide, 0, 1, 2, 2, params), darkRed);

    params.pixels = nullptr;
    EXPECT_EQ (colourOf (wide, 0, 0, 2, 2, params), black);
}

TEST (StyleRecords, MakersWriteTheExactBytes)
{
    using Bytes = std::vector<std::uint8_t>;
    constexpr std::uint8_t F = 0xff;

    struct Case { const char* name; Style style; Bytes bytes; };

    const Case cases[] = {
        { "solid", makeSolidColorStyle ({ 1, 2, 3 }, -5, 7),
          { 1, 2, 3, F, F, F, F, F, F, F, F, F, F, 0xfb, 7, 0 } },
        { "linear", makeLinearGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, -54, 127, -128, 5),
          { 1, 2, 3, 4, 5, 6, 0xca, 127, F, F, F, F, F, 0x80, 5, 1 } },
        { "sequencer", makeSequencerGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, -90, 127, -127, 5),
          { 1, 2, 3, 4, 5, 6, 0xa6, 127, F, F, F, F, F, 0x81, 5, 5 } },
        { "rectangular", makeRectangularGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 9, 1, 2),
          { 1, 2, 3, 4, 5, 6, 9, F, F, F, F, F, F, 1, 2, 2 } },
        { "circular", makeCircularGradientStyle ({ 0x81, 0, 0xff }, { 0, 0, 0 }, 127, -128, 33),
          { 0x81, 0, 0xff, 0, 0, 0, 127, F, F, F, F, F, F, 0x80, 33, 3 } },
        { "edge", makeEdgeColorStyle ({ 255, 0, 127 }, { 255, 255, 255 }, 63, 5, 1),
          { 255, 0, 127, 255, 255, 255, 1, F, F, F, F, F, F, 63, 5, 4 } },
        { "fader 1D", makeFader1DStyle ({ 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }),
          { 1, 2, 3, 4, 5, 6, 7, 8, 9, F, F, F, F, 0, 0, 10 } },
        { "fader 2D", makeFader2DStyle ({ 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }, 31),
          { 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, F, F, F, 0, 0, 20 } },
        { "fader 2D edge", makeFader2DEdgeStyle ({ 4, 5, 6 }),
          { 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, F, F, F, 0, 0, 20 } },
        { "dual intensity", makeButtonDualIntensityStyle ({ 0xa9, 0, 0 }, 63),
          { 0xa9, 0, 0, 63, F, F, F, F, F, F, F, F, F, 0, 0, 30 } },
        { "dual colour", makeButtonDualColorStyle ({ 1, 2, 3 }, { 4, 5, 6 }),
          { 1, 2, 3, 4, 5, 6, F, F, F, F, F, F, F, 0, 0, 31 } },
        { "centre fill", makeButtonCenterFillStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 2),
          { 1, 2, 3, 4, 5, 6, 2, F, F, F, F, F, F, 0, 0, 32 } },
        { "centre fill solid", makeButtonCenterFillSolidStyle ({ 0x74, 0, 0x5f }, 1),
          { 0x74, 0, 0x5f, 0x74, 0, 0x5f, 1, F, F, F, F, F, F, 0, 0, 32 } },
        { "pixel canvas", makePixelCanvasStyle (210, 0x00200010u, 0x00400030u),
          { 0x10, 0, 0x20, 0, 0x30, 0, 0x40, 0, F, F, F, F, F, 0, 0, 210 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.style), c.bytes) << c.name;
}

TEST (StyleRecords, AStyleTreeReadsBackAsItsRecord)
{
    const auto record = makeEdgeColorStyle ({ 255, 0, 127 }, { 10, 20, 30 }, -3, 9, 1);
    const auto tree = data_structure::v3::StyleInterface::createValueTree (data_structure::bytesOf (record));
    EXPECT_EQ (bytesOf (readStyleRecord (tree)), bytesOf (record));

    // no tree at all reads as a disabled style
    EXPECT_EQ (readStyleRecord ({}).type, 0xff);
}
