#include "KeyLayout.h"

#include <cmath>
#include <cstring>

namespace
{
    using data_structure::v5::Keyboard;

    // Offsets inside the keyboard attributes (record byte 104 on).
    constexpr int scaleMaskOffset = 0;            // bytes 104-105, little-endian
    constexpr int semitonesLineOffsetByte = 2;    // byte 106, bits 2-7
    constexpr int degreesLineOffsetByte = 3;      // byte 107, bits 2-7
    constexpr int keyWidthByte = 4;               // byte 108
    constexpr int keyHeightByte = 5;              // byte 109
    constexpr int flagsByte = 16;                 // byte 120: bit 1 chromatic, bits 4-7 start note
    constexpr int chromaStylesOffset = 24;        // byte 128: twelve styles, by pitch class
    constexpr int scaleStylesOffset = 216;        // byte 320: eleven styles, by scale degree
    constexpr int offScaleStyleOffset = 392;      // byte 496
    constexpr int styleSize = 16;
    constexpr int scaleStyleCount = 11;

    constexpr std::uint16_t allPitchClasses = 0x0fff;

    // The piano's white keys: their semitones from C, whether a pitch class is white,
    // and the index of a pitch class's white key (or the one below it) within the octave.
    constexpr int whiteSemitones[7] = { 0, 2, 4, 5, 7, 9, 11 };
    constexpr bool isWhite[12] = { true, false, true, false, true, true, false, true, false, true, false, true };
    constexpr int whiteIndexInOctave[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };

    constexpr int floorDiv (int a, int b) noexcept  { return (a >= 0) ? a / b : -((-a + b - 1) / b); }
    constexpr int floorMod (int a, int b) noexcept  { return a - b * floorDiv (a, b); }
    constexpr int ceilDiv (int a, int b) noexcept   { return (a + b - 1) / b; }

    constexpr std::uint8_t byte (int value) noexcept { return static_cast<std::uint8_t> (value & 0xff); }

    int keyWidthOf (const Keyboard& k) noexcept     { return k.keyboardAttributes[keyWidthByte]; }
    int keyHeightOf (const Keyboard& k) noexcept    { return k.keyboardAttributes[keyHeightByte]; }

    int countScaleNotes (std::uint16_t mask) noexcept
    {
        int count = 0;

        for (int bit = 0; bit < 12; ++bit)
            if ((mask >> bit) & 1)
                ++count;

        return count;
    }

    // A mask without any of its twelve pitch classes still has its root; this keeps
    // every division by the number of scale notes defined.
    int scaleLength (std::uint16_t mask) noexcept    { return juce::jmax (1, countScaleNotes (mask)); }

    bool isChromatic (std::uint16_t mask, bool chromaticFlag) noexcept
    {
        return chromaticFlag || mask == allPitchClasses;
    }

    /** The piano's white keys counted from C of octave 0, for any note; a black key counts as the white key below it. */
    int whiteKeyIndex (int semitone) noexcept
    {
        return 7 * floorDiv (semitone, 12) + whiteIndexInOctave[floorMod (semitone, 12)];
    }

    /** The semitone of the start white key: startNote counts white keys from C. */
    int pianoStartSemitone (int startNote) noexcept
    {
        return 12 * floorDiv (startNote, 7) + whiteSemitones[floorMod (startNote, 7)];
    }

    /** Keys need a keyboard of some size and keys of some size. */
    bool canLayOutKeys (const Keyboard& k) noexcept
    {
        const auto size = keyboard_record::getLocalSize (k);
        return keyWidthOf (k) > 0 && keyHeightOf (k) > 0 && size.x > 0 && size.y > 0;
    }

    int gridColumns (const Keyboard& k) noexcept
    {
        return ceilDiv (keyboard_record::getLocalSize (k).x, keyWidthOf (k));
    }

    /** The first scale degree j (of the scale's notes) that is the interval p, or -1. */
    int findScaleDegree (std::uint16_t mask, int interval) noexcept
    {
        const auto degrees = scaleDegreeList (mask);
        const auto length = countScaleNotes (mask);

        for (int j = 0; j < length; ++j)
            if (degrees[(size_t) j] == interval)
                return j;

        return -1;
    }

    data_structure::v3::Style styleAt (const Keyboard& k, int offset) noexcept
    {
        data_structure::v3::Style style;
        std::memcpy (&style, k.keyboardAttributes + offset, sizeof (style));
        return style;
    }

    data_structure::v3::Style chromaStyle (const Keyboard& k, int pitchClass) noexcept
    {
        return styleAt (k, chromaStylesOffset + styleSize * floorMod (pitchClass, 12));
    }

    /** A scale degree's style; degrees without a style of their own (none found, or 11) are off-scale. */
    data_structure::v3::Style scaleStyle (const Keyboard& k, int degree) noexcept
    {
        if (degree >= 0 && degree < scaleStyleCount)
            return styleAt (k, scaleStylesOffset + styleSize * degree);

        return styleAt (k, offScaleStyleOffset);
    }

    KeyGeometry makeKeyGeometry (int x, int y, int width, int height, bool black) noexcept
    {
        return { byte (x), byte (y), byte (width), byte (height), std::uint8_t (black ? 1 : 0), 0xff };
    }

    /** The part of a key of `size` cells starting at `start` that lies inside `limit` cells. */
    int cutAtEdge (int start, int size, int limit) noexcept
    {
        return start + size > limit ? limit - start : size;
    }
}

//==============================================================================
namespace keyboard_record
{
    bool isGridType (int type) noexcept
    {
        return type == isomorphic || type == sequencer || type == drumPad;
    }

    int getStartNote (const Keyboard& k) noexcept           { return k.keyboardAttributes[flagsByte] >> 4; }
    bool getChromaticFlag (const Keyboard& k) noexcept      { return (k.keyboardAttributes[flagsByte] & 0x02) != 0; }
    std::uint8_t getNoteField (const Keyboard& k) noexcept  { return k.keyAttributes[2]; }

    std::uint16_t getScaleMask (const Keyboard& k) noexcept
    {
        return static_cast<std::uint16_t> (k.keyboardAttributes[scaleMaskOffset]
                                           | (k.keyboardAttributes[scaleMaskOffset + 1] << 8));
    }

    juce::Point<int> getLocalSize (const Keyboard& k) noexcept
    {
        const auto orientation = k.geometry.orientation & 3;
        const bool turned = orientation == 0 || orientation == 2;
        return turned ? juce::Point<int> (k.geometry.height, k.geometry.width)
                      : juce::Point<int> (k.geometry.width, k.geometry.height);
    }
}

//==============================================================================
ScaleDegrees scaleDegreeList (std::uint16_t mask) noexcept
{
    ScaleDegrees degrees {};
    size_t next = 1;

    for (int bit = 1; bit < 12; ++bit)
        if ((mask >> bit) & 1)
            degrees[next++] = static_cast<std::uint8_t> (bit);

    return degrees;
}

int countKeyboardKeys (const Keyboard& k, int startNote) noexcept
{
    const auto type = k.type;

    if (type != keyboard_record::piano && ! keyboard_record::isGridType (type))
        return -1;

    if (! canLayOutKeys (k))
        return 0;

    const auto size = keyboard_record::getLocalSize (k);

    if (keyboard_record::isGridType (type))
        return ceilDiv (size.x, keyWidthOf (k)) * ceilDiv (size.y, keyHeightOf (k));

    // The semitones from the start white key up to the white key N places higher, that one excluded.
    const auto whiteKeys = ceilDiv (size.x, keyWidthOf (k));
    return pianoStartSemitone (startNote + whiteKeys) - pianoStartSemitone (startNote);
}

KeyGeometry getKeyArea (const Keyboard& k, int index, int startNote) noexcept
{
    const auto type = k.type;

    if ((type != keyboard_record::piano && ! keyboard_record::isGridType (type)) || ! canLayOutKeys (k))
        return makeKeyGeometry (127, 127, 0, 0, false);

    const auto size = keyboard_record::getLocalSize (k);
    const auto kw = keyWidthOf (k);
    const auto kh = keyHeightOf (k);

    if (keyboard_record::isGridType (type))
    {
        // Left to right, then upwards; the last column and row are cut at the keyboard's edge.
        const auto columns = gridColumns (k);
        const auto x = kw * floorMod (index, columns);
        const auto y = kh * floorDiv (index, columns);
        return makeKeyGeometry (x, y, cutAtEdge (x, kw, size.x), cutAtEdge (y, kh, size.y), false);
    }

    const auto start = pianoStartSemitone (startNote);
    const auto note = index + start;
    const auto whiteKey = whiteKeyIndex (note) - whiteKeyIndex (start);

    if (isWhite[floorMod (note, 12)])
        return makeKeyGeometry (kw * whiteKey, 0, kw, kh, false);

    // Black keys cover the top 5/12 of the white keys and straddle the boundary of two of them.
    const auto blackHeight = static_cast<int> (std::floor ((float) kh * 5.0f / 12.0f + 0.5f));
    const auto x = kw * whiteKey + floorDiv (kw, 2);
    return makeKeyGeometry (x, kh - blackHeight, cutAtEdge (x, kw, size.x), blackHeight, true);
}

int scaleRowInterval (std::uint16_t mask, int row, int lineOffset, int startNote) noexcept
{
    const auto degrees = scaleDegreeList (mask);
    const auto length = scaleLength (mask);

    auto semitoneOfDegree = [&] (int degree)
    {
        return degrees[(size_t) floorMod (degree, length)] + 12 * floorDiv (degree, length);
    };

    return row * (semitoneOfDegree (startNote + lineOffset) - semitoneOfDegree (startNote));
}

int getKeyNoteOffset (const Keyboard& k, int index, int startNote, std::uint16_t mask, bool chromaticFlag) noexcept
{
    const auto type = k.type;

    if (type == keyboard_record::piano)
        return index + pianoStartSemitone (startNote);

    if (! keyboard_record::isGridType (type) || ! canLayOutKeys (k))
        return index;

    const auto columns = gridColumns (k);
    const auto row = floorDiv (index, columns);
    const auto column = floorMod (index, columns);

    if (isChromatic (mask, chromaticFlag))
    {
        const auto semitonesPerRow = k.keyboardAttributes[semitonesLineOffsetByte] >> 2;
        return startNote + column + scaleRowInterval (allPitchClasses, row, semitonesPerRow, startNote);
    }

    const auto degreesPerRow = k.keyboardAttributes[degreesLineOffsetByte] >> 2;
    return startNote + column + row * degreesPerRow;
}

std::uint8_t getKeyNoteByte (const Keyboard& k, int noteOffset, std::uint8_t noteField,
                             std::uint16_t mask, bool chromaticFlag) noexcept
{
    const auto octave = noteField >> 4;
    const auto root = noteField & 0x0f;
    std::uint8_t value = 0;

    if (k.type == keyboard_record::piano)
    {
        value = byte (12 * octave + noteOffset);
    }
    else if (keyboard_record::isGridType (k.type))
    {
        if (isChromatic (mask, chromaticFlag))
        {
            value = byte (12 * octave + root + noteOffset);
        }
        else
        {
            const auto length = scaleLength (mask);
            const auto degrees = scaleDegreeList (mask);
            value = byte (12 * (octave + floorDiv (noteOffset, length)) + root
                          + degrees[(size_t) floorMod (noteOffset, length)]);
        }
    }
    else
    {
        return 0x53;
    }

    return byte (((value / 12) << 4) | (value % 12));
}

data_structure::v3::Style getKeyStyle (const Keyboard& k, int index, std::uint8_t noteField, int startNote,
                        std::uint16_t mask, bool chromaticFlag) noexcept
{
    const auto type = k.type;
    const auto note = getKeyNoteOffset (k, index, startNote, mask, chromaticFlag);

    if (keyboard_record::isGridType (type))
    {
        // Here the offset counts from the root: chromatic styles go by the interval above it.
        if (mask == allPitchClasses)
            return chromaStyle (k, note);

        if (chromaticFlag)
            return scaleStyle (k, findScaleDegree (mask, floorMod (note, 12)));

        return scaleStyle (k, floorMod (note, scaleLength (mask)));
    }

    if (type == keyboard_record::piano)
    {
        // The piano's offset counts from C: chromatic styles go by the pitch class itself.
        if (mask == allPitchClasses)
            return chromaStyle (k, note);

        const auto root = noteField & 0x0f;
        return scaleStyle (k, findScaleDegree (mask, floorMod (note - root, 12)));
    }

    return styleAt (k, offScaleStyleOffset);
}
