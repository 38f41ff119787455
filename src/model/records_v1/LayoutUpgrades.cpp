/*
 * Upgrades a 12320-byte layout image from data version 1 to 2 and from 2 to 3. Each step first
 * writes a fresh header into the destination, which blanks everything after it and zeroes the four
 * record counts. It then walks both halves and passes the grid element and keyboard arrays through
 * convertRecords, which appends each kept record at the next free slot and raises that slot's
 * count. A record the newer version cannot hold is skipped and described in the notes when notes
 * are given, so the kept records close up with no gaps.
 */
#include "LayoutUpgrades.h"
#include "ImageBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace data_structure
{
    using namespace image_bytes;

    namespace
    {
        constexpr std::size_t imageSize = 12320;
        constexpr std::size_t gridSize = 88;
        constexpr std::size_t keyboardSize = 480;
        constexpr std::size_t styleSize = 16;
        constexpr int maxGrids = 48;
        constexpr int maxKeyboards = 4;

        // One half of the image: the byte offsets of its two counts and of its two arrays; name
        // only appears in notes.
        struct Half
        {
            const char* name;
            std::size_t gridCount, keyboardCount, grids, keyboards;
        };

        // The arrays tile the image with no gap: 32 + 4 * 480 = 1952, 1952 + 48 * 88 = 6176, 6176
        // + 4 * 480 = 8096, 8096 + 48 * 88 = 12320.
        constexpr Half halves[] = { { "main", 20, 21, 1952, 32 }, { "alternate", 22, 23, 8096, 6176 } };

        /** The header every step writes: its id, the new stamp, empty counts and the flags byte. */
        void writeHeader (ConstPackedBytes source, PackedBytes destination, std::uint8_t major)
        {
            // Everything after the header becomes 0xFF, so slots that receive no record stay
            // blank.
            fill (destination, 24, imageSize, 0xff);
            copy (source, destination, 0, 8);

            // The new stamp is 'V', the new major, minor and patch 0, and eight zero commit bytes;
            // no number byte reaches 0x80 and the commit is not all 0xFF, so isBlankImage treats
            // the result as a real layout.
            const std::uint8_t stamp[12] = { 'V', major, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
            for (std::size_t i = 0; i < 12; ++i)
                destination[8 + i] = stamp[i];

            // The counts must start at zero because append reads each count from the destination
            // and raises it; converting records before this would append after stale counts.
            fill (destination, 20, 24, 0);
            // The flags byte passes through; the fill above had just set it to 0xFF.
            destination[24] = source[24];
        }

        //==============================================================================
        /** Keyboard types whose attributes version 2 can hold, and how it lays out their line offsets. */
        bool rebuildKeyboardV1ToV2 (ConstPackedBytes s, PackedBytes k)
        {
            fill (k, 0, keyboardSize, 0xff);

            const int type = s[53];
            // Any other type leaves the record all 0xFF and the caller notes it as dropped.
            if (type > 3)
                return false;

            // Bytes 45 to 52 and 89 to 95 are never written and stay 0xFF.
            copy (s, k, 0, 45);
            k[53] = s[53];
            copy (s, k, 54, 72);
            copy (s, k, 96, keyboardSize);

            // Version 2 keeps the line offsets in bits 2-7 of bytes 74 (semitones) and 75 (degrees).
            const int lineOffset = s[75] >> 4;
            const int keyWidth = s[76];
            // Keys in a row, rounded up: byte 56 of 12 over a key width of 5 gives 3; a zero width
            // gives 0 instead of a division by zero.
            const int keysInRow = keyWidth == 0 ? 0 : (int) std::ceil ((float) s[56] / (float) keyWidth);

            // Type 0 keeps these: offset 0 in both bytes, with bits 0-1 of the semitone byte set.
            std::uint8_t semitones = 0x03, degrees = 0x00;

            if (type == 1 || type == 3)
            {
                // Example: s[75] = 0x35 gives a line offset of 3; if a row also holds 3 keys,
                // semitones becomes 3 * 4 + 3 = 15 and degrees 12; with any other row length
                // semitones is 0x17, which is 5 * 4 + 3.
                semitones = keysInRow == lineOffset ? static_cast<std::uint8_t> (lineOffset * 4 + 3) : 0x17;
                degrees = static_cast<std::uint8_t> (lineOffset * 4);
            }
            else if (type == 2)
            {
                // Type 2 takes a fixed offset of 1 in both bytes (1 * 4 + 3 and 1 * 4).
                semitones = 0x07;
                degrees = 0x04;
            }

            k[72] = s[72];
            k[73] = s[73];
            k[74] = semitones;
            k[75] = degrees;
            k[76] = s[76];
            k[77] = s[77];

            // The glissando keeps its settings; version 2 only narrows its smoothing to 250.
            copy (s, k, 78, 80);
            k[80] = std::min<std::uint8_t> (s[80], 250);

            copy (s, k, 81, 88);

            // MPE flags carry over, the chromatic notes are shown, and the start
            // note moves from the scale (bits 0-3 of byte 75) into bits 4-7.
            k[88] = static_cast<std::uint8_t> ((s[88] & 0x0c) | 0x02 | ((s[75] & 0x0f) << 4));
            return true;
        }

        //==============================================================================
        struct CopyRule
        {
            // code is matched against the kind byte; bytes is the count of leading bytes copied
            // unchanged.
            int code;
            std::size_t bytes;   // how many leading bytes carry over
        };

        /** Style kinds and how many parameter bytes each carries. */
        constexpr CopyRule styleRules[] = {
            { 0, 3 }, { 1, 8 }, { 5, 8 }, { 2, 7 }, { 3, 7 }, { 4, 7 }, { 32, 7 }, { 10, 9 }, { 20, 10 }, { 30, 4 }, { 31, 6 },
        };

        /** Grid element kinds and how many attribute bytes each carries (the key's byte 44 is handled apart). */
        constexpr CopyRule gridRules[] = {
            { 0, 44 }, { 10, 3 }, { 11, 6 }, { 12, 8 }, { 20, 14 }, { 21, 21 }, { 100, 2 }, { 110, 1 }, { 200, 3 },
        };

        // Linear search over a small table; a code with no rule gives nullptr, which leaves the
        // converted record's kind byte at 0xFF.
        template <std::size_t N>
        const CopyRule* ruleFor (const CopyRule (&rules)[N], int code)
        {
            for (auto& rule : rules)
                if (rule.code == code)
                    return &rule;

            return nullptr;
        }
    }

    //==============================================================================
    bool isBlankImage (ConstPackedBytes image)
    {
        // A number byte with the high bit set in the stamp at bytes 8 to 11 marks the image blank,
        // as Version::isValid would refuse that stamp.
        for (std::size_t i = 8; i < 12; ++i)
            if ((image[i] & 0x80) != 0)
                return true;

        // Otherwise the image is blank only when commit bytes 12 to 19 are all 0xFF, the same
        // commit rule isValid applies.
        for (std::size_t i = 12; i < 20; ++i)
            if (image[i] != 0xff)
                return false;

        return true;
    }

    bool isBlankElementAttributes (ConstPackedBytes record)
    {
        // Only the first 53 bytes are checked, so the kind byte at 53 and everything after it do
        // not count.
        for (std::size_t i = 0; i < 53; ++i)
            if (record[i] != 0xff)
                return false;

        return true;
    }

    bool isBlankRecord (ConstPackedBytes record, std::size_t orientationByte)
    {
        // Every byte must be 0xFF except the one at orientationByte, which may hold anything; the
        // callers pass 59.
        for (std::size_t i = 0; i < record.size(); ++i)
            if (i != orientationByte && record[i] != 0xff)
                return false;

        return true;
    }

    void convertStyleV2ToV3 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, styleSize);
        const auto d = destination.sub (0, styleSize);

        fill (d, 0, styleSize, 0xff);
        // Bytes 13 and 14 pass through for every kind; a kind with no rule and not 201 leaves the
        // rest of the style 0xFF.
        d[13] = s[13];
        d[14] = s[14];

        const int code = s[15];

        if (auto* rule = ruleFor (styleRules, code))
        {
            // Every rule copies at most 10 bytes, so bytes 13 and 14 set above are not
            // overwritten.
            copy (s, d, 0, rule->bytes);
            d[15] = s[15];
        }
        else if (code == 201)
        {
            // A pixel-canvas style keeps the low half of each of its two words.
            d[0] = s[0];
            d[1] = s[1];
            // Source bytes 4 and 5 move down to 2 and 3; source bytes 2, 3 and 6 to 12 are not
            // carried over.
            d[2] = s[4];
            d[3] = s[5];
            d[15] = 201;
        }
    }

    void convertGridElementV2ToV3 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, gridSize);
        const auto d = destination.sub (0, gridSize);

        fill (d, 0, gridSize, 0xff);

        // A kind with no rule leaves byte 53 at 0xFF, and convertLayoutV2ToV3 drops the element on
        // that.
        if (auto* rule = ruleFor (gridRules, s[53]))
        {
            copy (s, d, 0, rule->bytes);
            d[53] = s[53];

            // For kind 0 the rule copies bytes 0 to 43, and byte 44 keeps only its lowest bit.
            if (rule->code == 0)
                d[44] = s[44] & 1;
        }

        // Bytes 54 to 71 are copied and the 16-byte style at 72 to 87 converted for every element,
        // known kind or not.
        copy (s, d, 54, 72);
        convertStyleV2ToV3 (s.sub (72, styleSize), d.sub (72, styleSize));
    }

    void convertKeyboardV2ToV3 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, keyboardSize);
        const auto k = destination.sub (0, keyboardSize);

        fill (k, 0, keyboardSize, 0xff);
        copy (s, k, 0, 44);
        k[44] = s[44] & 1;

        // A type above 3 leaves byte 53 at 0xFF, and convertLayoutV2ToV3 drops the keyboard on
        // that.
        if (s[53] <= 3)
            k[53] = s[53];

        copy (s, k, 54, 74);
        // Bits 0-1 of byte 74 are set and those of byte 75 cleared; bits 2-7 of both pass through.
        k[74] = s[74] | 0x03;
        k[75] = s[75] & 0xfc;
        copy (s, k, 76, 87);
        // Byte 87 keeps only bits 0-2; bytes 89 to 95 become 0 rather than staying 0xFF.
        k[87] = s[87] & 0x07;
        k[88] = s[88];
        fill (k, 89, 96, 0);

        // The 384 bytes from 96 hold 24 styles of 16 bytes, each converted on its own.
        for (std::size_t style = 96; style < keyboardSize; style += styleSize)
            convertStyleV2ToV3 (s.sub (style, styleSize), k.sub (style, styleSize));
    }

    //==============================================================================
    namespace
    {
        // Source and destination use the same array of the same half, so a record never changes
        // halves.
        RecordArray grids (const Half& half)     { return { half.gridCount, half.grids, gridSize, maxGrids }; }
        RecordArray keyboards (const Half& half) { return { half.keyboardCount, half.keyboards, keyboardSize, maxKeyboards }; }

        // Example text: "a keyboard of type 5 in the main half, which newer data versions cannot
        // hold".
        std::string cannotHold (const char* what, int type, const Half& half)
        {
            return std::string (what) + " of type " + std::to_string (type) + " in the " + half.name
                   + " half, which newer data versions cannot hold";
        }
    }

    void convertLayoutV1ToV2 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, imageSize);
        const auto d = destination.sub (0, imageSize);

        writeHeader (s, d, 2);

        for (auto& half : halves)
            convertRecords (s, grids (half), d, grids (half), [] (ConstPackedBytes record, PackedBytes out)
            {
                // Grid elements are copied byte for byte, and every counted element is kept.
                copy (record, out, 0, gridSize);
                return true;
            });

        for (auto& half : halves)
            convertRecords (s, keyboards (half), d, keyboards (half), [&] (ConstPackedBytes record, PackedBytes out)
            {
                // Keyboards of a type above 3, a source type byte of 0xFF among them, are dropped
                // with a note; the rest are rebuilt over the 0xFF record.
                if (rebuildKeyboardV1ToV2 (record, out))
                    return ! isBlankRecord (out, 59);

                // Example: main keyboards of types 1, 5 and 2 give two keyboards in slots 0 and 1
                // with count 2, and one note for type 5.
                note (notes, cannotHold ("a keyboard", record[53], half));
                return false;
            });
    }

    void convertLayoutV2ToV3 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, imageSize);
        const auto d = destination.sub (0, imageSize);

        writeHeader (s, d, 3);

        for (auto& half : halves)
            convertRecords (s, grids (half), d, grids (half), [&] (ConstPackedBytes record, PackedBytes out)
            {
                convertGridElementV2ToV3 (record, out);

                // An element whose kind has no rule, a source kind byte of 0xFF among them, is
                // dropped and noted with its source kind.
                if (out[53] != 0xff && ! isBlankRecord (out, 59))
                    return true;

                note (notes, cannotHold ("an element", record[53], half));
                return false;
            });

        // A keyboard whose type has no attributes record would reach the current
        // model without attributes and fail every check there: leave it out here.
        for (auto& half : halves)
            convertRecords (s, keyboards (half), d, keyboards (half), [&] (ConstPackedBytes record, PackedBytes out)
            {
                convertKeyboardV2ToV3 (record, out);

                // Only byte 53 decides: a keyboard of a type above 3, a source byte of 0xFF among
                // them, is dropped and noted.
                if (out[53] != 0xff)
                    return true;

                note (notes, cannotHold ("a keyboard", record[53], half));
                return false;
            });
    }
}
