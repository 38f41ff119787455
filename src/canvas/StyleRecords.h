#pragma once

#include "model/records_v2_v3/StyleRecord.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>

/*
    The styles by which the device lights an element's cells at rest, and the
    makers of their 16-byte records.

    The canvas previews every element exactly as the device would light it:
    each cell's colour is computed from the element's style record, the cell's
    place in the element's local frame and the element's local size. The
    evaluator works in single-precision floats and 8-bit integers like the
    device, so its results can be reproduced bit for bit.
*/

/** A cell colour: three bytes red, green and blue. */
struct CellRGB
{
    std::uint8_t red = 0, green = 0, blue = 0;

    bool operator== (const CellRGB& other) const noexcept
    {
        return red == other.red && green == other.green && blue == other.blue;
    }

    bool operator!= (const CellRGB& other) const noexcept  { return ! operator== (other); }
};

/** What an element tells the evaluator besides its style: fader levels and its on state. */
struct CellParams
{
    /** The 1D fader's level or the 2D fader's horizontal one, 0..1; all bits set when unused. */
    float level0;

    /** The 2D fader's vertical level, 0..1; all bits set when unused. */
    float level1;

    /** Non-zero: shown switched on (and, for the pixel canvas, the second range preferred). */
    std::uint8_t state;

    /** The pixel canvas's bytes; nothing else reads them. */
    const std::uint8_t* pixels = nullptr;
    std::size_t numPixelBytes = 0;

    /** Both levels with all bits set and the state on: what keys and buttons pass. */
    static CellParams unlevelled();

    /** Levels given, state on: what the faders pass. */
    static CellParams levels (float level0, float level1);

    /** A float with all 32 bits set. */
    static float allBitsSet();
};

/** Per channel (a * (255 - t) + b * (t + 1)) >> 8: t = 0 is almost a, 255 exactly b. */
CellRGB blendColour (CellRGB a, CellRGB b, std::uint8_t t);

/**
    The colour of local cell (x, y) of an element of local size width x height,
    lit by the style record. Kinds the editor cannot preview show a dark red
    and black checkerboard.
*/
CellRGB getCellColour (const data_structure::v3::Style& style, std::uint8_t x, std::uint8_t y,
                       std::uint8_t width, std::uint8_t height, const CellParams& params);

/** The record of a "Style" tree: filled with 0xFF, then written from the tree. */
data_structure::v3::Style readStyleRecord (const juce::ValueTree& style);

//==============================================================================
/*
    Makers of complete style records, one per kind. Bytes a kind does not use
    are 0xFF. The first six take the intensity change; the others write 0, 0.
*/
data_structure::v3::Style makeSolidColorStyle (CellRGB colour, std::int8_t intensityValue, std::uint8_t intensityTime);
data_structure::v3::Style makeLinearGradientStyle (CellRGB start, CellRGB end, std::int8_t angle, std::uint8_t curve,
                                                   std::int8_t intensityValue, std::uint8_t intensityTime);
data_structure::v3::Style makeSequencerGradientStyle (CellRGB start, CellRGB end, std::int8_t angle, std::uint8_t curve,
                                                      std::int8_t intensityValue, std::uint8_t intensityTime);
data_structure::v3::Style makeRectangularGradientStyle (CellRGB centre, CellRGB edge, std::uint8_t curve,
                                                        std::int8_t intensityValue, std::uint8_t intensityTime);
data_structure::v3::Style makeCircularGradientStyle (CellRGB centre, CellRGB edge, std::uint8_t curve,
                                                     std::int8_t intensityValue, std::uint8_t intensityTime);
data_structure::v3::Style makeEdgeColorStyle (CellRGB edge, CellRGB background, std::int8_t intensityValue,
                                              std::uint8_t intensityTime, std::uint8_t edgeWidth);
data_structure::v3::Style makeFader1DStyle (CellRGB bar, CellRGB edge, CellRGB background);
data_structure::v3::Style makeFader2DStyle (CellRGB bar, CellRGB edge, CellRGB background, std::uint8_t offZoneIntensity);
data_structure::v3::Style makeFader2DEdgeStyle (CellRGB edge);
data_structure::v3::Style makeButtonDualIntensityStyle (CellRGB base, std::uint8_t disabledIntensity);
data_structure::v3::Style makeButtonDualColorStyle (CellRGB disabled, CellRGB enabled);
data_structure::v3::Style makeButtonCenterFillStyle (CellRGB edge, CellRGB centre, std::uint8_t edgeWidth);
data_structure::v3::Style makeButtonCenterFillSolidStyle (CellRGB colour, std::uint8_t edgeWidth);

/**
    A pixel canvas style (code 200, 201, 210 or 211). Each range word holds
    its start offset in the low 16 bits and its end offset in the high 16 bits.
*/
data_structure::v3::Style makePixelCanvasStyle (std::uint8_t code, std::uint32_t firstRange, std::uint32_t secondRange);

/** A colour given as 0xRRGGBB. */
constexpr CellRGB rgb (std::uint32_t value)
{
    return { static_cast<std::uint8_t> (value >> 16), static_cast<std::uint8_t> (value >> 8), static_cast<std::uint8_t> (value) };
}
