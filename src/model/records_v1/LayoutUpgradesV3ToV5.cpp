/*
 * Carries layout images from the 12320-byte frame of data version 3 into the 7880-byte frame of
 * version 4, from version 4 to version 5, and through the whole chain from version 2. Each
 * whole-image step first writes the destination's fixed parts: the identifier copied from the
 * source, the version record, zeroed counts and two empty footswitches. It then hands each counted
 * grid element and keyboard to a per-record converter. Each converter's callback returns false,
 * with a note when a user should hear of the loss, for records that are not to be carried over.
 * convertLayoutContentV4ToV5 expects a destination that already holds the blank version 5 content;
 * convertLayoutV4ToV5 and the project upgrade write that content first.
 */
#include "LayoutUpgrades.h"
#include "ImageBytes.h"

#include <algorithm>
#include <cstring>

// The last two layout steps: into the 7880-byte frame of data version 4, then
// to data version 5, and the chain from version 2.
namespace data_structure
{
    using namespace image_bytes;

    namespace
    {
        // Frame sizes of versions 1 to 3 and of versions 4 and 5; the record sizes below follow
        // the same old and new split.
        constexpr std::size_t oldImageSize = 12320, newImageSize = 7880;
        constexpr std::size_t oldGridSize = 88, newGridSize = 120;
        constexpr std::size_t oldKeyboardSize = 480, newKeyboardSize = 512;
        // Offsets in the 7880-byte frame: keyboards at 24, grid elements at 24 + 4 × 512 = 2072,
        // footswitches at 2072 + 48 × 120 = 7832, and the two 24-byte slots end at 7880.
        constexpr std::size_t newKeyboards = 24, newGrids = 2072, footswitches = 7832, footswitchSize = 24;
        // Offsets of the main half in the 12320-byte frame: keyboards at 32, grid elements at 32 +
        // 4 × 480 = 1952.
        constexpr std::size_t oldMainKeyboards = 32, oldMainGrids = 1952;
        constexpr int maxGrids = 48, maxKeyboards = 4;

        /** The element codes and keyboard types a current layout can hold; anything else would never validate. */
        constexpr int currentGridCodes[] = { 0, 10, 20, 21, 100, 200 };
        constexpr int largestCurrentKeyboardType = 4;

        /** A button's own kind (byte 3): note, control change, program change or control voltage. */
        constexpr int largestCurrentButtonType = 3;

        // Writes the 12-byte version record at bytes 8 to 19; a major of 4 gets the version 4
        // record and any other value gets the version 5 one.
        void stamp (PackedBytes image, std::uint8_t major)
        {
            static const std::uint8_t v4[12] = { 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
            static const std::uint8_t v5[12] = { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' };
            const auto* bytes = major == 4 ? v4 : v5;

            for (std::size_t i = 0; i < 12; ++i)
                image[8 + i] = bytes[i];
        }

        /** An empty footswitch slot: usb device only, channel 0, not latched, a disabled pedal. */
        void emptyFootswitch (PackedBytes slot, bool keepOtherBits)
        {
            // With keepOtherBits, the upper four bits of byte 0 and the upper three bits of byte 2
            // keep what the slot held; without it, both bytes are set outright.
            slot[0] = keepOtherBits ? static_cast<std::uint8_t> ((slot[0] & 0xf0) | 0x01) : 0x01;
            slot[1] = 0;
            slot[2] = keepOtherBits ? static_cast<std::uint8_t> ((slot[2] & 0xe0) | 0x0a) : 0x0a;
            // Bytes 3 to 23 of the slot become 0xFF; fill stops before its end offset, so
            // footswitchSize works as the slot's length.
            fill (slot, 3, footswitchSize, 0xff);
        }

        void emptyFootswitches (PackedBytes image, bool keepOtherBits)
        {
            // The two slots run from 7832 to 7855 and from 7856 to 7879.
            for (std::size_t slot = 0; slot < 2; ++slot)
                emptyFootswitch (image.sub (footswitches + slot * footswitchSize, footswitchSize), keepOtherBits);
        }

        /** The control-voltage defaults of a key: every output disabled on output 0. */
        constexpr std::uint8_t cvKeyDefaults[36] = {
            0x01, 0x03,
            0x01, 0x76, 0xe2, 0xec, 0x44,
            0x01, 0x00, 0x80, 0xff, 0x7f,
            0x01, 0x00, 0x80, 0xff, 0x7f,
            0x01, 0x76, 0xe2, 0xec, 0x44,
            0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00,
            0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00,
        };

        /** Key attributes of version 3 (44 bytes) in the version 4 layout (85 bytes). */
        void keyAttributesV3ToV4 (ConstPackedBytes s, PackedBytes o, std::uint8_t vibratoPitchBendRange)
        {
            // Output bytes: byte 0 is set to 1, bytes 1 to 12 come from source bytes 0 to 11, and
            // byte 13 takes the given pitch-bend range. Bytes 14 to 45 come from source bytes 12
            // to 43, byte 46 is the low bit of source byte 44, bytes 47 to 82 take the 36
            // defaults, and bytes 83 and 84 are 0xFF.
            o[0] = 0x01;
            move (s, 0, o, 1, 12);
            o[13] = vibratoPitchBendRange;
            move (s, 12, o, 14, 32);
            o[46] = s[44] & 1;

            for (std::size_t i = 0; i < sizeof (cvKeyDefaults); ++i)
                o[47 + i] = cvKeyDefaults[i];

            o[83] = o[84] = 0xff;
        }

        /** Version 5 moved the pressure tracking into three bits beside a pressure type. */
        std::uint8_t pressureByteV4ToV5 (std::uint8_t b)
        {
            // Bits 1 to 4 of a version 4 byte hold the tracking; values 0 to 2 carry over and
            // every larger value becomes 7. Bits 0, 5, 6 and 7 are kept, bit 1 is always set and
            // the narrowed value lands in bits 2 to 4. Example: 0x06 has tracking 3, which becomes
            // 7, giving 0x02 | 0x1c = 0x1e; 0x04 has tracking 2, giving 0x02 | 0x08 = 0x0a.
            const int tracking = (b >> 1) & 0x0f;
            const int narrowed = tracking <= 2 ? tracking : 7;
            return static_cast<std::uint8_t> ((b & 0xe1) | 0x02 | (narrowed << 2));
        }

        /** Key attributes of version 4 in the version 5 layout (bytes 0 to 84). */
        void keyAttributesV4ToV5 (ConstPackedBytes s, PackedBytes o)
        {
            // Bytes 0 to 45 and 47 to 82 copy straight across; byte 5 is rebuilt, byte 46 keeps
            // only its low bit, and bytes 83 and 84 are reset to 0xFF.
            move (s, 0, o, 0, 46);
            o[5] = pressureByteV4ToV5 (s[5]);
            o[46] = s[46] & 1;
            move (s, 47, o, 47, 36);
            o[83] = o[84] = 0xff;
        }

        // Copies count bytes from offset from into the same offset of the version 5 element, for
        // elements whose type byte equals code.
        struct CopyRule
        {
            int code;
            std::size_t from, count;
        };

        /** Attribute bytes of a version 4 grid element that version 5 keeps, by type code (the key apart). */
        constexpr CopyRule gridRulesV4ToV5[] = {
            { 10, 0, 52 }, { 20, 0, 25 }, { 21, 0, 37 }, { 30, 0, 15 }, { 31, 0, 22 }, { 100, 0, 2 }, { 110, 0, 2 }, { 200, 0, 3 },
        };

        // Only the six codes in currentGridCodes pass. Types 30, 31, 110 and 120 still convert to
        // version 5 but are then refused by convertLayoutContentV4ToV5.
        bool isCurrentGridCode (int code)
        {
            return std::find (std::begin (currentGridCodes), std::end (currentGridCodes), code) != std::end (currentGridCodes);
        }
    }

    //==============================================================================
    void writeBlankLayoutV5 (PackedBytes destination)
    {
        // Bytes 0 to 22 and 24 to 7831 become 0xFF while byte 23 keeps its value. The version
        // record at bytes 8 to 19 is therefore all 0xFF, which isBlankImage reads as blank.
        const auto d = destination.sub (0, newImageSize);
        fill (d, 0, 23, 0xff);
        fill (d, 24, footswitches, 0xff);
        // keepOtherBits is true here, and the footswitch bytes were not filled above, so the upper
        // bits of bytes 0 and 2 of each slot keep what the destination held.
        emptyFootswitches (d, true);
    }

    void convertGridElementV3ToV4 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, oldGridSize);
        const auto o = destination.sub (0, newGridSize);

        // Attribute bytes 0 to 85, including the type byte at 85, start as 0xFF, and each case
        // below writes only what its type uses. Source bytes 54 to 87 then move whole to 86 to
        // 119: bytes 54 to 59 go to 86 to 91, bytes 60 to 71 go to 92 to 103, and bytes 72 to 87
        // go to 104 to 119.
        fill (o, 0, 86, 0xff);
        move (s, 54, o, 86, 6);
        move (s, 60, o, 92, 12);
        move (s, 72, o, 104, 16);

        // The version 3 type code sits at byte 53, just after the attribute bytes.
        const int code = s[53];

        switch (code)
        {
            case 0:
                // A key gets a fixed vibrato pitch-bend range of 0x0c.
                keyAttributesV3ToV4 (s, o, 0x0c);
                o[85] = 0;
                break;

            // The three version 3 button codes merge into type 10. The old code's distance from 10
            // becomes the button's own type at byte 3, so code 12 gives 2.
            case 10: case 11: case 12:
                o[1] = s[0];
                o[2] = s[1];
                o[3] = static_cast<std::uint8_t> (code - 10);   // the button's own type: note, control change, program change
                o[85] = 10;

                if (code == 10)
                {
                    o[4] = s[2];
                }
                else if (code == 11)
                {
                    move (s, 2, o, 4, 4);
                }
                else
                {
                    // A bank that had either of its two bytes switched off becomes invalid as a whole.
                    auto value = [&] (std::size_t i) { return static_cast<std::uint8_t> (s[i] >> 1); };
                    auto off = [&] (std::size_t i) { return static_cast<std::uint8_t> (s[i] & 1); };

                    // Each source byte holds a 7-bit value above an off bit. Example: with s[2] =
                    // 0x10 and s[3] = 0x21 (value 16, off bit set), o[4] = (8 << 1) | 1 = 0x11 and
                    // o[5] = 16 = 0x10. Bytes o[7] and o[9] always get bit 7 set.
                    o[4] = static_cast<std::uint8_t> ((value (2) << 1) | (off (2) | off (3)));
                    o[5] = static_cast<std::uint8_t> (value (3) | (off (4) << 7));
                    o[6] = static_cast<std::uint8_t> (value (4) | ((off (5) | off (6)) << 7));
                    o[7] = static_cast<std::uint8_t> (value (5) | 0x80);
                    o[8] = static_cast<std::uint8_t> (value (6) | (off (7) << 7));
                    o[9] = static_cast<std::uint8_t> (value (7) | 0x80);
                }
                break;

            case 20: move (s, 0, o, 1, 14); o[85] = 20; break;
            case 21: move (s, 0, o, 1, 21); o[85] = 21; break;
            // These codes carry no attribute bytes into version 4, only their type.
            case 30: case 31: case 120: o[85] = static_cast<std::uint8_t> (code); break;
            case 100: move (s, 0, o, 0, 2); o[85] = 100; break;
            case 110: o[0] = 0x01; o[1] = s[0]; o[85] = 110; break;
            case 200: move (s, 0, o, 0, 3); o[85] = 200; break;
            default: break;   // the type byte stays 0xFF and the element is dropped
        }
    }

    void convertKeyboardV3ToV4 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, oldKeyboardSize);
        const auto k = destination.sub (0, newKeyboardSize);

        // Bytes 82 to 511 start as 0xFF, and keyAttributesV3ToV4 then writes bytes 0 to 84. Bytes
        // 121 to 127, and the type byte of an unknown type, stay 0xFF.
        fill (k, 82, newKeyboardSize, 0xff);

        // The pitch-bend range moves from the glissando to the vibrato.
        keyAttributesV3ToV4 (s, k, s[79]);

        // A type above 4 leaves byte 85 at 0xFF, which convertLayoutV3ToV4 treats as a keyboard to
        // drop.
        if (s[53] <= 4)
            k[85] = s[53];

        // Source bytes 54 to 71 move to 86 to 103. Bytes 106 and 107 get their two low bits set,
        // byte 110 keeps two bits of source byte 78 with bit 3 set, and byte 112 is set to 50.
        // Source bytes 81 to 87 move to 113 to 119, and 96 to 479 fill 128 to 511. Source byte 79
        // went to byte 13 as the pitch-bend range, and source bytes 89 to 95 are not carried.
        move (s, 54, k, 86, 18);
        k[104] = s[72];
        k[105] = s[73];
        k[106] = s[74] | 0x03;
        k[107] = s[75] | 0x03;
        k[108] = s[76];
        k[109] = s[77];
        k[110] = static_cast<std::uint8_t> ((s[78] & 0x03) | 0x08);
        k[111] = s[80];
        k[112] = 50;
        move (s, 81, k, 113, 7);
        k[120] = s[88];
        move (s, 96, k, 128, 384);
    }

    void convertGridElementV4ToV5 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, newGridSize);
        const auto o = destination.sub (0, newGridSize);

        // Bytes 0 to 84 start as 0xFF, while the type byte and bytes 86 to 119 copy unchanged.
        fill (o, 0, 85, 0xff);
        o[85] = s[85];
        move (s, 86, o, 86, 34);

        // Type 0 is a key and uses the key attribute layout instead of a rule.
        if (s[85] == 0)
        {
            keyAttributesV4ToV5 (s, o);
            return;
        }

        // Each rule whose code matches copies its bytes, so type 20 keeps bytes 0 to 24. A type
        // with no rule, such as 120, keeps all-0xFF attributes.
        for (auto& rule : gridRulesV4ToV5)
            if (rule.code == s[85])
                move (s, rule.from, o, rule.from, rule.count);
    }

    void convertKeyboardV4ToV5 (ConstPackedBytes source, PackedBytes destination)
    {
        const auto s = source.sub (0, newKeyboardSize);
        const auto k = destination.sub (0, newKeyboardSize);

        // Nothing is blanked first: bytes 0 to 84 come from the key attributes and bytes 85 to 511
        // copy unchanged.
        keyAttributesV4ToV5 (s, k);
        move (s, 85, k, 85, newKeyboardSize - 85);
    }

    //==============================================================================
    void convertLayoutV3ToV4 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, oldImageSize);
        const auto d = destination.sub (0, newImageSize);

        // A blank source yields the blank version 5 content, whose all-0xFF version record makes
        // the next step see a blank image too.
        if (isBlankImage (s))
        {
            noteRecordsOfBlankImage (s, notes, "a layout");
            writeBlankLayoutV5 (d);
            return;
        }

        fill (d, 24, footswitches, 0xff);
        move (s, 0, d, 0, 8);
        stamp (d, 4);
        // The counts start at zero (grids at byte 20, keyboards at byte 21) and grow as records
        // are carried. Byte 22 is the footswitch count, set to two for the two empty slots.
        d[20] = d[21] = 0;
        d[22] = 2;
        emptyFootswitches (d, false);

        // Each array is given as count offset, array offset, record size and slot count.
        const RecordArray newGridArray { 20, newGrids, newGridSize, maxGrids };
        const RecordArray newKeyboardArray { 21, newKeyboards, newKeyboardSize, maxKeyboards };

        // Only the main half is read, with its count at byte 20 and its records from offset 1952.
        convertRecords (s, { 20, oldMainGrids, oldGridSize, maxGrids }, d, newGridArray, [&] (ConstPackedBytes record, PackedBytes out)
        {
            convertGridElementV3ToV4 (record, out);

            // A record is kept when its type was recognised and the result is not all 0xFF apart
            // from byte 91.
            if (out[85] != 0xff && ! isBlankRecord (out, 91))
                return true;

            note (notes, "an element of type " + std::to_string (record[53]) + ", which newer data versions cannot hold");
            return false;
        });

        // A keyboard without a type of its own has no attributes in the newer versions.
        convertRecords (s, { 21, oldMainKeyboards, oldKeyboardSize, maxKeyboards }, d, newKeyboardArray,
                        [&] (ConstPackedBytes record, PackedBytes out)
        {
            convertKeyboardV3ToV4 (record, out);

            if (out[85] != 0xff)
                return true;

            note (notes, "a keyboard of type " + std::to_string (record[53]) + ", which newer data versions cannot hold");
            return false;
        });

        // Versions 4 and 5 have one surface layout: the alternate half has nowhere to go.
        const int alternate = std::min<int> (s[22], maxGrids) + std::min<int> (s[23], maxKeyboards);
        if (alternate > 0)
            note (notes, std::to_string (alternate) + " elements of the alternate layout, which newer data versions do not have");
    }

    void convertLayoutContentV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, newImageSize);
        const auto d = destination.sub (0, newImageSize);

        // Only the header, the counted records and the footswitches are written here. Every other
        // byte must already hold the blank version 5 content, so records that are dropped leave
        // 0xFF behind.
        move (s, 0, d, 0, 8);
        stamp (d, 5);
        d[20] = d[21] = 0;
        d[22] = 2;
        emptyFootswitches (d, false);

        const RecordArray gridArray { 20, newGrids, newGridSize, maxGrids };
        const RecordArray keyboardArray { 21, newKeyboards, newKeyboardSize, maxKeyboards };

        // Codes and types no current element has would leave a layout that never validates.
        auto cannotShow = [notes] (const char* what, int type)
        {
            note (notes, std::string (what) + " of type " + std::to_string (type) + ", which this editor cannot show or send");
            return false;
        };

        convertRecords (s, gridArray, d, gridArray, [&] (ConstPackedBytes record, PackedBytes out)
        {
            convertGridElementV4ToV5 (record, out);

            // An unrecognised type, or a record that is otherwise all 0xFF, is dropped without a
            // note.
            if (out[85] == 0xff || isBlankRecord (out, 91))
                return false;

            if (! isCurrentGridCode (out[85]))
                return cannotShow ("an element", out[85]);

            // Buttons (type 10) are also checked for their own type at byte 3. cannotShow returns
            // false, so each failing test both adds a note and drops the record.
            return out[85] != 10 || out[3] <= largestCurrentButtonType || cannotShow ("a button", out[3]);
        });

        convertRecords (s, keyboardArray, d, keyboardArray, [&] (ConstPackedBytes record, PackedBytes out)
        {
            convertKeyboardV4ToV5 (record, out);

            // The keyboard's type byte is not checked for 0xFF on its own; 0xFF is above 4 and so
            // draws a note.
            if (isBlankRecord (out, 91))
                return false;

            return out[85] <= largestCurrentKeyboardType || cannotShow ("a keyboard", out[85]);
        });

        // The source's footswitch count, capped at two, decides how many source slots replace the
        // empty ones. Example: a count of 1 copies slot 0 and leaves slot 1 empty.
        const int footswitchCount = std::min<int> (s[22], 2);
        for (int i = 0; i < footswitchCount; ++i)
            move (s, footswitches + (std::size_t) i * footswitchSize, d, footswitches + (std::size_t) i * footswitchSize, footswitchSize);
    }

    void convertLayoutV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, newImageSize);
        const auto d = destination.sub (0, newImageSize);

        // The blank content goes in first because convertLayoutContentV4ToV5 writes only the
        // header, the records and the footswitches; it also stands as the result for a blank
        // source.
        writeBlankLayoutV5 (d);

        if (isBlankImage (s))
        {
            noteRecordsOfBlankImage (s, notes, "a layout");
            return;
        }

        convertLayoutContentV4ToV5 (s, d, notes);
        stamp (d, 5);
    }

    void convertLayoutV2ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        // Both buffers start as all 0xFF. When the version 2 image is blank, version3 stays all
        // 0xFF, so bytes 8 to 11 have bit 7 set and each later step takes its blank path. The
        // result is blank version 5 content.
        std::vector<std::uint8_t> version3 (oldImageSize, 0xff);
        std::vector<std::uint8_t> version4 (newImageSize, 0xff);

        if (isBlankImage (source.sub (0, oldImageSize)))
            noteRecordsOfBlankImage (source.sub (0, oldImageSize), notes, "a layout");
        else
            convertLayoutV2ToV3 (source, { version3.data(), version3.size() }, notes);

        convertLayoutV3ToV4 ({ version3.data(), version3.size() }, { version4.data(), version4.size() }, notes);
        convertLayoutV4ToV5 ({ version4.data(), version4.size() }, destination, notes);
    }
}
