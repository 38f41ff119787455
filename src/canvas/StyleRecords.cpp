/*
 * Turns a style record into the colour of one cell of a width-by-height element, and builds style
 * records from colours. getCellColour switches on the style's type code and hands the record, the
 * cell position and the CellParams (levels, state, pixel buffer) to one evaluator per kind;
 * unknown codes fall back to a checkerboard. Colours sit in the parameter bytes as RGB triples at
 * offsets 0, 3 and 6, and every builder starts from a record whose parameters are all 0xff.
 * Blending goes through blendColour with a byte weight that toByte makes from float maths.
 */
#include "StyleRecords.h"

#include "model/RecordInterfaces.h"

#include <cmath>
#include <cstring>

namespace
{
    using data_structure::v3::Style;

    /** The style kind codes that the evaluator tells apart. */
    enum StyleCode : std::uint8_t
    {
        solidColour = 0,
        linearGradient = 1,
        rectangularGradient = 2,
        circularGradient = 3,
        edgeColour = 4,
        sequencerGradient = 5,
        fader1D = 10,
        fader2D = 20,
        buttonDualIntensity = 30,
        buttonDualColour = 31,
        buttonCenterFill = 32,
        pixelCanvas = 200
    };

    // Value-initialised, so all three channels are 0.
    constexpr CellRGB black {};

    CellRGB colourAt (const Style& s, int offset)
    {
        return { s.parameters[offset], s.parameters[offset + 1], s.parameters[offset + 2] };
    }

    /**
        A position or level computed in float, as a byte: truncated toward zero,
        its low eight bits kept. A result that is no number (0 / 0, a division by
        zero) gives 0.
    */
    std::uint8_t toByte (float value)
    {
        if (! std::isfinite (value))
            return 0;

        // Limiting before the int64 cast keeps the conversion defined for huge values, and the
        // uint8 cast then keeps the low byte: 255.9 gives 255, 256 gives 0 and -1 gives 255.
        const auto limited = std::fmax (-1.0e15f, std::fmin (value, 1.0e15f));
        return static_cast<std::uint8_t> (static_cast<std::int64_t> (limited));
    }

    bool isBorderCell (int x, int y, int width, int height)
    {
        // Every cell of an element that is one cell wide or high is a border cell.
        return x == 0 || y == 0 || x == width - 1 || y == height - 1;
    }

    CellRGB linearGradientColour (const Style& s, int x, int y, int width, int height)
    {
        // The signed angle byte over 90, limited to -1..1, mixes two directions. With a = 0 the
        // gradient runs down the rows (t = y / (height - 1)); a = 1 runs it across the columns
        // from the last column, and a = -1 from the first. For height 8 and a = 0, row 7 gives t =
        // 255, the second colour exactly. With a = 0 and height 1 the divisor is 0, so t is NaN
        // and toByte gives 0.
        const auto a = juce::jlimit (-1.0f, 1.0f, (float) static_cast<std::int8_t> (s.parameters[6]) / 90.0f);
        const auto k = 1.0f - a * a;
        const auto absA = std::fabs (a);
        const auto divisor = (float) (width - 1) * absA + (float) (height - 1) * k;
        const auto u = a >= 0.0f ? width - 1 - x : x;
        const auto t = ((float) u * absA + (float) y * k) / divisor * 255.0f;
        return blendColour (colourAt (s, 0), colourAt (s, 3), toByte (t));
    }

    CellRGB rectangularGradientColour (const Style& s, int x, int y, int width, int height)
    {
        // The e terms only keep the divisions defined: ex works out to about |dx| over half the
        // width and ey to about |dy| over half the height, so r is a square distance, 0 at the
        // centre and 1 on the border. For a 5 by 5 element, cell (0, 2) gives ex = 2 * 2 / 4 = 1,
        // the edge colour.
        const auto e = 0.000001f;
        const auto dx = (float) (width - 1) / 2.0f - (float) x;
        const auto dy = (float) (height - 1) / 2.0f - (float) y;
        const auto xx = dx * dx;
        const auto yy = dy * dy;
        const auto ex = std::sqrt ((xx + yy) / (1.0f + yy / (xx + e))) * 2.0f / ((float) (width - 1) + e);
        const auto ey = std::sqrt ((xx + yy) / (1.0f + xx / (yy + e))) * 2.0f / ((float) (height - 1) + e);
        const auto r = std::fmax (ex, ey);
        const auto t = r > 1.0f ? 255.0f : std::fmax (r, 0.0f) * 255.0f;
        return blendColour (colourAt (s, 0), colourAt (s, 3), toByte (t));
    }

    CellRGB circularGradientColour (const Style& s, int x, int y, int width, int height)
    {
        const auto dx = (float) x - (float) (width - 1) / 2.0f;
        const auto dy = (float) y - (float) (height - 1) / 2.0f;
        // spread makes a corner cell give v = 1, since dx² + dy² there is spread / 4. The square
        // root makes t grow with distance rather than with its square.
        const auto spread = (width - 1) * (width - 1) + (height - 1) * (height - 1);
        const auto v = (dx * dx + dy * dy) * 4.0f / (float) spread;
        // A 1 by 1 element has spread 0, so v is 0 / 0. NaN is passed through rather than limited,
        // and toByte turns it into 0, the first colour.
        const auto clamped = std::isnan (v) ? v : juce::jlimit (0.0f, 1.0f, v);
        return blendColour (colourAt (s, 0), colourAt (s, 3), toByte (std::sqrt (clamped) * 255.0f));
    }

    /** Where a fader's level falls: the first row not filled, and how far the row below it is lit. */
    struct FaderLevel
    {
        int line;
        std::uint8_t t;
    };

    FaderLevel faderLevel (float level, int length)
    {
        const auto l0 = (float) (length - 1) * level;

        // Level 0 puts only row 0 in play, and t = 255 makes that row exactly the edge colour.
        if (l0 == 0.0f)
            return { 0, 255 };

        const auto line = toByte (std::floor (l0) + 1.0f);
        const auto f = l0 + 1.0f - (float) line;
        return { line, toByte (f * f * 255.0f) };
    }

    CellRGB fader1DColour (const Style& s, int y, int height, const CellParams& params)
    {
        const auto bar = colourAt (s, 0), edge = colourAt (s, 3), background = colourAt (s, 6);
        const auto level = faderLevel (params.level0, height);

        if (y < level.line - 1)   return bar;
        if (y == level.line - 1)  return blendColour (edge, bar, level.t);
        if (y == level.line)      return blendColour (background, edge, level.t);
        return background;
    }

    /** The fader's edge across one axis: toward the edge colour around the level line. */
    CellRGB faderEdge (CellRGB base, CellRGB edge, int position, FaderLevel level)
    {
        if (position == level.line - 1)  return blendColour (edge, base, level.t);
        if (position == level.line)      return blendColour (base, edge, level.t);
        return base;
    }

    CellRGB fader2DColour (const Style& s, int x, int y, int width, int height, const CellParams& params)
    {
        const auto bar = colourAt (s, 0), edge = colourAt (s, 3), background = colourAt (s, 6);
        const auto offZone = s.parameters[9];
        const auto levelY = faderLevel (params.level1, height);
        const auto levelX = faderLevel (params.level0, width);

        CellRGB base;

        // level0 sets the column and level1 the row. A cell inside both levels is bar and a cell
        // beyond both is background, while the two off zones blend background toward bar by
        // parameter 9.
        if (x < levelX.line && y < levelY.line)
            base = bar;
        else if (x >= levelX.line && y >= levelY.line)
            base = background;
        else
            base = blendColour (background, bar, offZone);

        // Each axis adds its own edge around its level line, and the two results are averaged with
        // a shift. Where only one axis is at its line, about half the edge colour shows over the
        // base.
        const auto vertical = faderEdge (base, edge, y, levelY);
        const auto horizontal = faderEdge (base, edge, x, levelX);

        return { static_cast<std::uint8_t> ((horizontal.red + vertical.red) >> 1),
                 static_cast<std::uint8_t> ((horizontal.green + vertical.green) >> 1),
                 static_cast<std::uint8_t> ((horizontal.blue + vertical.blue) >> 1) };
    }

    CellRGB checkerboard (int x, int y)
    {
        // Cells whose x + y is odd are dark red and the rest are black.
        return ((x ^ y) & 1) != 0 ? CellRGB { 63, 0, 0 } : black;
    }

    int readWord (const Style& s, int offset)
    {
        // Reads two parameter bytes as a little-endian 16-bit value.
        return s.parameters[offset] | (s.parameters[offset + 1] << 8);
    }

    CellRGB pixelCanvasColour (const Style& s, int x, int y, int width, const CellParams& params)
    {
        auto start = readWord (s, 0), end = readWord (s, 2);
        const auto secondStart = readWord (s, 4), secondEnd = readWord (s, 6);

        // A nonzero state switches to the second range only if that range is non-empty and ends
        // below 8191. Blank parameters read 0xffff for both words, which fails start < end.
        if (params.state != 0 && secondStart < secondEnd && secondEnd < 8191)
        {
            start = secondStart;
            end = secondEnd;
        }

        // Pixels are RGB triples in row-major order from start. For start 0, width 4 and cell (1,
        // 2), index = 3 * (1 + 8) = 27, so both end and the buffer must reach 30 bytes.
        const auto index = (std::size_t) start + 3u * (std::size_t) (x + width * y);

        // The buffer's own length bounds the read as well as the range does.
        if (params.pixels != nullptr && index + 3 <= (std::size_t) end && index + 3 <= params.numPixelBytes)
            return { params.pixels[index], params.pixels[index + 1], params.pixels[index + 2] };

        return checkerboard (x, y);
    }

    //==============================================================================
    Style blankStyle (std::uint8_t code, std::int8_t intensityValue = 0, std::uint8_t intensityTime = 0)
    {
        Style s;
        // Parameter bytes that a kind does not set stay 0xff.
        std::memset (s.parameters, 0xff, sizeof (s.parameters));
        s.intensityValue = intensityValue;
        s.intensityTime = intensityTime;
        s.type = code;
        return s;
    }

    void put (Style& s, int offset, CellRGB colour)
    {
        s.parameters[offset] = colour.red;
        s.parameters[offset + 1] = colour.green;
        s.parameters[offset + 2] = colour.blue;
    }

    Style twoColourStyle (std::uint8_t code, CellRGB first, CellRGB second, std::int8_t intensityValue = 0,
                          std::uint8_t intensityTime = 0)
    {
        auto s = blankStyle (code, intensityValue, intensityTime);
        put (s, 0, first);
        put (s, 3, second);
        return s;
    }

    Style gradientStyle (std::uint8_t code, CellRGB start, CellRGB end, std::int8_t angle, std::uint8_t curve,
                         std::int8_t intensityValue, std::uint8_t intensityTime)
    {
        auto s = twoColourStyle (code, start, end, intensityValue, intensityTime);
        // The angle is stored as its two's-complement byte, which linearGradientColour reads back
        // as signed.
        s.parameters[6] = static_cast<std::uint8_t> (angle);
        s.parameters[7] = curve;
        return s;
    }

    Style faderStyle (std::uint8_t code, CellRGB bar, CellRGB edge, CellRGB background)
    {
        auto s = twoColourStyle (code, bar, edge);
        put (s, 6, background);
        return s;
    }

    void putWord (Style& s, int offset, std::uint32_t word)
    {
        // Writes the four bytes least significant first, to match readWord: bytes 0-1 hold the low
        // half of the word and bytes 2-3 the high half.
        for (int i = 0; i < 4; ++i)
            s.parameters[offset + i] = static_cast<std::uint8_t> (word >> (8 * i));
    }
}

//==============================================================================
float CellParams::allBitsSet()
{
    const std::uint32_t bits = 0xffffffffu;
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

CellParams CellParams::unlevelled()
{
    return { allBitsSet(), allBitsSet(), 0xff };
}

CellParams CellParams::levels (float level0, float level1)
{
    return { level0, level1, 0xff };
}

CellRGB blendColour (CellRGB a, CellRGB b, std::uint8_t t)
{
    // t picks the share of b. t = 255 gives b exactly (b * 256 >> 8), while t = 0 still adds b /
    // 256, so a = 200 and b = 0 give 199, not 200.
    auto mix = [t] (int x, int y) { return static_cast<std::uint8_t> ((x * (255 - t) + y * (t + 1)) >> 8); };
    return { mix (a.red, b.red), mix (a.green, b.green), mix (a.blue, b.blue) };
}

CellRGB getCellColour (const Style& s, std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
                       const CellParams& params)
{
    switch (s.type)
    {
        // The dual-intensity kind shows its base colour whatever the state.
        case solidColour:
        case buttonDualIntensity:
            return colourAt (s, 0);

        case linearGradient:
            return linearGradientColour (s, x, y, width, height);

        case sequencerGradient:
            // The last row is black; the other rows use the linear gradient over the full height.
            return y == height - 1 ? black : linearGradientColour (s, x, y, width, height);

        case rectangularGradient:
            return rectangularGradientColour (s, x, y, width, height);

        case circularGradient:
            return circularGradientColour (s, x, y, width, height);

        case edgeColour:
            return isBorderCell (x, y, width, height) ? colourAt (s, 0) : colourAt (s, 3);

        case fader1D:
            return fader1DColour (s, y, height, params);

        case fader2D:
            return fader2DColour (s, x, y, width, height, params);

        case buttonDualColour:
            // State 0 shows the first (disabled) colour, and any other state shows the second.
            return params.state == 0 ? colourAt (s, 0) : colourAt (s, 3);

        case buttonCenterFill:
            if (isBorderCell (x, y, width, height))
                return colourAt (s, 0);
            // Inside the border, the centre colour shows only while state is nonzero; otherwise
            // the cell is black.
            return params.state != 0 ? colourAt (s, 3) : black;

        case pixelCanvas:
            return pixelCanvasColour (s, x, y, width, params);

        default:
            // Unknown type codes, including the all-ones type of a blank record, show the
            // checkerboard.
            return checkerboard (x, y);
    }
}

Style readStyleRecord (const juce::ValueTree& style)
{
    Style record;
    // Filling with 0xff first means an invalid tree yields a record whose type matches no code, so
    // it paints as the checkerboard.
    std::memset (&record, 0xff, sizeof (record));

    if (style.isValid())
        data_structure::v3::StyleInterface::createDataStruct (style, data_structure::bytesOf (record));

    return record;
}

//==============================================================================
Style makeSolidColorStyle (CellRGB colour, std::int8_t intensityValue, std::uint8_t intensityTime)
{
    auto s = blankStyle (solidColour, intensityValue, intensityTime);
    put (s, 0, colour);
    return s;
}

Style makeLinearGradientStyle (CellRGB start, CellRGB end, std::int8_t angle, std::uint8_t curve,
                               std::int8_t intensityValue, std::uint8_t intensityTime)
{
    return gradientStyle (linearGradient, start, end, angle, curve, intensityValue, intensityTime);
}

Style makeSequencerGradientStyle (CellRGB start, CellRGB end, std::int8_t angle, std::uint8_t curve,
                                  std::int8_t intensityValue, std::uint8_t intensityTime)
{
    return gradientStyle (sequencerGradient, start, end, angle, curve, intensityValue, intensityTime);
}

Style makeRectangularGradientStyle (CellRGB centre, CellRGB edge, std::uint8_t curve,
                                    std::int8_t intensityValue, std::uint8_t intensityTime)
{
    auto s = twoColourStyle (rectangularGradient, centre, edge, intensityValue, intensityTime);
    // The rectangular and circular kinds have no angle, so curve takes byte 6.
    s.parameters[6] = curve;
    return s;
}

Style makeCircularGradientStyle (CellRGB centre, CellRGB edge, std::uint8_t curve,
                                 std::int8_t intensityValue, std::uint8_t intensityTime)
{
    auto s = twoColourStyle (circularGradient, centre, edge, intensityValue, intensityTime);
    s.parameters[6] = curve;
    return s;
}

Style makeEdgeColorStyle (CellRGB edge, CellRGB background, std::int8_t intensityValue,
                          std::uint8_t intensityTime, std::uint8_t edgeWidth)
{
    auto s = twoColourStyle (edgeColour, edge, background, intensityValue, intensityTime);
    s.parameters[6] = edgeWidth;
    return s;
}

Style makeFader1DStyle (CellRGB bar, CellRGB edge, CellRGB background)
{
    return faderStyle (fader1D, bar, edge, background);
}

Style makeFader2DStyle (CellRGB bar, CellRGB edge, CellRGB background, std::uint8_t offZoneIntensity)
{
    auto s = faderStyle (fader2D, bar, edge, background);
    s.parameters[9] = offZoneIntensity;
    return s;
}

Style makeFader2DEdgeStyle (CellRGB edge)
{
    // A black bar and background with off zone 0 leave every base black, so only the fader edges
    // light up, at about half strength away from where the two level lines cross.
    auto s = faderStyle (fader2D, black, edge, black);
    s.parameters[9] = 0;
    return s;
}

Style makeButtonDualIntensityStyle (CellRGB base, std::uint8_t disabledIntensity)
{
    auto s = blankStyle (buttonDualIntensity);
    put (s, 0, base);
    // The disabled intensity goes in byte 3, right after the base colour.
    s.parameters[3] = disabledIntensity;
    return s;
}

Style makeButtonDualColorStyle (CellRGB disabled, CellRGB enabled)
{
    return twoColourStyle (buttonDualColour, disabled, enabled);
}

Style makeButtonCenterFillStyle (CellRGB edge, CellRGB centre, std::uint8_t edgeWidth)
{
    auto s = twoColourStyle (buttonCenterFill, edge, centre);
    s.parameters[6] = edgeWidth;
    return s;
}

Style makeButtonCenterFillSolidStyle (CellRGB colour, std::uint8_t edgeWidth)
{
    // Border and centre share one colour, so with state 0 only the border lights.
    return makeButtonCenterFillStyle (colour, colour, edgeWidth);
}

Style makePixelCanvasStyle (std::uint8_t code, std::uint32_t firstRange, std::uint32_t secondRange)
{
    auto s = blankStyle (code);
    // Each range packs its start in the low 16 bits and its end in the high 16 bits, as
    // pixelCanvasColour reads them; start 0 and end 48 is 48 << 16.
    putWord (s, 0, firstRange);
    putWord (s, 4, secondRange);
    return s;
}
