/*
 * Exercises the records_v1 layout upgrades from version 1 to 2 and from 2 to 3, their record
 * converters and the blank tests, on 12320-byte images built by hand. oldImage writes a 25-byte
 * stamped header over 0xFF. addKeyboard and addGrid append a record to the main half at the index
 * held in byte 21 or 20 and bump that byte, so the counts stay in step with the records. upgrade
 * runs one step into a 0x55-filled destination of the same size, and the tests compare byte ranges
 * with at.
 */
#include "model/records_v1/LayoutUpgrades.h"

#include <gtest/gtest.h>

using namespace data_structure;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // Keyboards start at 32 in 480-byte records and grid records at 1952 in 88-byte records, so
    // four keyboards fit before the grids: 32 + 4 * 480 = 1952.
    constexpr std::size_t mainKeyboards = 32, mainGrids = 1952;

    /** An image of the 12320-byte frame: a stamped header and empty halves. */
    Bytes oldImage (std::uint8_t major)
    {
        Bytes image (12320, 0xff);
        // Bytes 12 to 19 hold letters, which the 1 to 2 step turns into zeros; the counts at 20 to
        // 23 start at zero; byte 24 (0xFD) is carried over.
        const std::uint8_t header[] = { 1, 2, 3, 4, 5, 6, 7, 8, 'V', major, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0, 0, 0, 0, 0xfd };
        std::copy (std::begin (header), std::end (header), image.begin());
        return image;
    }

    /** A keyboard record of version 1 or 2 in the main half's next slot. */
    std::uint8_t* addKeyboard (Bytes& image, std::uint8_t type)
    {
        // The post-increment uses the old count as the index: the first keyboard goes to 32, the
        // second to 512.
        auto* record = image.data() + mainKeyboards + image[21]++ * 480;
        std::fill (record, record + 480, 0x11);
        record[53] = type;
        return record;
    }

    std::uint8_t* addGrid (Bytes& image, std::uint8_t type)
    {
        // Grid bytes are numbered 0 to 87, so only byte 53 is overwritten by the type and every
        // other byte shows its own offset.
        auto* record = image.data() + mainGrids + image[20]++ * 88;
        for (int i = 0; i < 88; ++i)
            record[i] = (std::uint8_t) i;
        record[53] = type;
        return record;
    }

    Bytes upgrade (void (*step) (ConstPackedBytes, PackedBytes, UpgradeNotes*), const Bytes& source, UpgradeNotes* notes = nullptr)
    {
        // Both steps tested here write a 12320-byte frame; 0x55 marks bytes they leave alone.
        Bytes destination (12320, 0x55);
        step ({ source.data(), source.size() }, { destination.data(), destination.size() }, notes);
        return destination;
    }

    Bytes at (const Bytes& image, std::size_t offset, std::size_t count)
    {
        return Bytes (image.begin() + (long) offset, image.begin() + (long) (offset + count));
    }
}

TEST (LayoutUpgrades, Version1To2Keyboards)
{
    // offsets holds the two bytes expected at 74 and 75, and flagsOut the byte expected at 88.
    struct Case { const char* what; std::uint8_t type, width, keyWidth, scaleByte, flags; Bytes offsets; std::uint8_t flagsOut; };

    const Case cases[] = {
        { "chromatic",                   0, 12, 2, 0x60, 0xfd, { 0x03, 0x00 }, 0x0e },
        { "grid, row of lineOffset keys", 1, 12, 2, 0x60, 0x00, { 0x1b, 0x18 }, 0x02 },
        { "grid, other row length",       1, 12, 2, 0x40, 0x00, { 0x17, 0x10 }, 0x02 },
        { "drum pads, no key width",      3, 12, 0, 0x40, 0x00, { 0x17, 0x10 }, 0x02 },
        { "sequencer",                   2, 12, 2, 0x60, 0x00, { 0x07, 0x04 }, 0x02 },
        { "start note carried over",     0, 12, 2, 0x05, 0x00, { 0x03, 0x00 }, 0x52 },
    };

    for (auto& c : cases)
    {
        auto source = oldImage (1);
        auto* k = addKeyboard (source, c.type);
        k[56] = c.width;
        k[76] = c.keyWidth;
        k[75] = c.scaleByte;
        k[88] = c.flags;
        // Of bytes 78 to 80 only byte 80 changes, from 254 to 250; bytes 45 to 52 become 0xFF and
        // bytes 96 to 479 are copied.
        k[78] = 0x05; k[79] = 24; k[80] = 254;   // a glissando with its own settings

        const auto result = upgrade (convertLayoutV1ToV2, source);
        EXPECT_EQ (result[21], 1) << c.what;
        const auto keyboard = at (result, mainKeyboards, 480);
        EXPECT_EQ (at (keyboard, 74, 2), c.offsets) << c.what;
        EXPECT_EQ (keyboard[88], c.flagsOut) << c.what;
        EXPECT_EQ (at (keyboard, 78, 3), (Bytes { 0x05, 24, 250 })) << c.what << ": the glissando is kept, its smoothing narrowed";
        EXPECT_EQ (at (keyboard, 45, 8), Bytes (8, 0xff)) << c.what;
        EXPECT_EQ (at (keyboard, 96, 384), at (Bytes (k, k + 480), 96, 384)) << c.what;
    }

    auto withDrop = oldImage (1);
    // The type 4 keyboard sits first; it is left out with one note, and the type 0 one moves into
    // the first place, so byte 21 reads 1 and byte 85 (32 + 53) reads 0.
    addKeyboard (withDrop, 4);
    addKeyboard (withDrop, 0);
    UpgradeNotes notes;
    const auto result = upgrade (convertLayoutV1ToV2, withDrop, &notes);
    EXPECT_EQ (result[21], 1) << "the type 4 keyboard is not counted";
    EXPECT_EQ (result[mainKeyboards + 53], 0);
    ASSERT_EQ (notes.dropped.size(), 1u);
}

TEST (LayoutUpgrades, Version1To2Frame)
{
    auto source = oldImage (1);
    for (int i = 0; i < 50; ++i)
        addGrid (source, 0);
    source[20] = 50;

    const auto result = upgrade (convertLayoutV1ToV2, source);
    // Of 50 grids the result keeps 48: byte 20 drops to 48, bytes 12 to 19 become 0 and 'V', 2 is
    // stamped; 48 records end at 1952 + 48 * 88 = 6176, and from there on all is 0xFF.
    EXPECT_EQ (at (result, 0, 25), (Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 'V', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 48, 0, 0, 0, 0xfd }));
    EXPECT_EQ (at (result, mainGrids, 48 * 88), at (source, mainGrids, 48 * 88)) << "grid elements are copied unchanged";
    EXPECT_EQ (at (result, 25, 7), Bytes (7, 0xff));
    EXPECT_EQ (at (result, 6176, 12320 - 6176), Bytes (12320 - 6176, 0xff));
}

TEST (LayoutUpgrades, Version2To3Records)
{
    // kept is how many leading bytes survive unchanged; from there to byte 52 the result is 0xFF,
    // except that for type 0 the last 9 of those bytes, 44 to 52, are left unchecked.
    struct GridCase { const char* what; std::uint8_t type; std::size_t kept; };
    const GridCase grids[] = {
        { "key",             0,   44 },
        { "note button",     10,  3 },
        { "2D fader",        21,  21 },
        { "pad code 110",    110, 1 },
        { "API zone",        200, 3 },
    };

    for (auto& c : grids)
    {
        Bytes source (88);
        for (int i = 0; i < 88; ++i)
            source[(std::size_t) i] = (std::uint8_t) i;
        source[53] = c.type;
        source[72 + 15] = 0;   // a solid colour style

        Bytes result (88, 0);
        convertGridElementV2ToV3 ({ source.data(), 88 }, { result.data(), 88 });
        // For the key (kept 44) the 0xFF range is 53 - 44 - 9 = 0 bytes long, so only the other
        // ranges are checked for it.
        EXPECT_EQ (at (result, 0, c.kept), at (source, 0, c.kept)) << c.what;
        EXPECT_EQ (at (result, c.kept, 53 - c.kept - (c.type == 0 ? 9 : 0)),
                   Bytes (53 - c.kept - (c.type == 0 ? 9 : 0), 0xff)) << c.what;
        EXPECT_EQ (result[53], c.type) << c.what;
        EXPECT_EQ (at (result, 54, 18), at (source, 54, 18)) << c.what;
        EXPECT_EQ (at (result, 72, 3), at (source, 72, 3)) << c.what;
        EXPECT_EQ (at (result, 75, 10), Bytes (10, 0xff)) << c.what;
    }

    // A key with 0xAB in byte 44 comes out with 1 there.
    Bytes key (88, 0xff);
    key[53] = 0;
    key[44] = 0xab;
    Bytes keyOut (88);
    convertGridElementV2ToV3 ({ key.data(), 88 }, { keyOut.data(), 88 });
    EXPECT_EQ (keyOut[44], 1);

    // With 7 in byte 15 the style becomes all 0xFF but bytes 13 and 14, which are kept; with 201
    // it keeps bytes 0 and 1, takes source bytes 4 and 5 into 2 and 3, sets 4 to 7 to 0xFF and
    // keeps byte 15.
    Bytes style (16, 0x42);
    style[15] = 7;
    Bytes styleOut (16);
    convertStyleV2ToV3 ({ style.data(), 16 }, { styleOut.data(), 16 });
    Bytes disabled (16, 0xff);
    disabled[13] = disabled[14] = 0x42;
    EXPECT_EQ (styleOut, disabled);

    style[15] = 201;
    for (std::uint8_t i = 0; i < 8; ++i)
        style[i] = i;
    convertStyleV2ToV3 ({ style.data(), 16 }, { styleOut.data(), 16 });
    EXPECT_EQ (at (styleOut, 0, 8), (Bytes { 0, 1, 4, 5, 0xff, 0xff, 0xff, 0xff }));
    EXPECT_EQ (styleOut[15], 201);

    // Bytes 74 and 75 change places, byte 87 goes from 0xFA to 0x02, and bytes 89 to 95 become
    // zero.
    Bytes keyboard (480, 0xff);
    keyboard[53] = 1;
    keyboard[74] = 0x10;
    keyboard[75] = 0x13;
    keyboard[87] = 0xfa;
    Bytes keyboardOut (480);
    convertKeyboardV2ToV3 ({ keyboard.data(), 480 }, { keyboardOut.data(), 480 });
    EXPECT_EQ (keyboardOut[74], 0x13);
    EXPECT_EQ (keyboardOut[75], 0x10);
    EXPECT_EQ (keyboardOut[87], 0x02);
    EXPECT_EQ (at (keyboardOut, 89, 7), Bytes (7, 0));
}

TEST (LayoutUpgrades, Version2To3Layout)
{
    auto source = oldImage (2);
    addGrid (source, 30);   // no record of any tree: dropped
    addGrid (source, 20);
    // Of the two keyboards only type 2 stays, moved into the first place; with the type 30 grid
    // that makes two notes.
    addKeyboard (source, 4);
    addKeyboard (source, 2);

    UpgradeNotes notes;
    const auto result = upgrade (convertLayoutV2ToV3, source, &notes);
    EXPECT_EQ (at (result, 8, 4), (Bytes { 'V', 3, 0, 0 }));
    EXPECT_EQ (result[20], 1);
    EXPECT_EQ (result[mainGrids + 53], 20);
    EXPECT_EQ (result[21], 1) << "a keyboard the newer versions cannot hold is left out";
    EXPECT_EQ (result[mainKeyboards + 53], 2);
    EXPECT_EQ (notes.dropped.size(), 2u);
}

TEST (LayoutUpgrades, BlankTestsAndUntrustedCounts)
{
    const Bytes blank (12320, 0xff);
    // A stamped image is not blank, yet setting bit 7 of byte 10 makes isBlankImage true again.
    EXPECT_TRUE (isBlankImage ({ blank.data(), blank.size() }));
    EXPECT_FALSE (isBlankImage ({ oldImage (2).data(), 12320 }));
    auto highBit = oldImage (2);
    highBit[10] = 0x80;
    EXPECT_TRUE (isBlankImage ({ highBit.data(), highBit.size() }));

    Bytes record (88, 0xff);
    // A record all 0xFF but byte 59, the index passed, counts as blank; a zero in byte 0 makes it
    // not blank.
    record[59] = 0x03;
    EXPECT_TRUE (isBlankRecord ({ record.data(), 88 }, 59));
    record[0] = 0;
    EXPECT_FALSE (isBlankRecord ({ record.data(), 88 }, 59));
    EXPECT_TRUE (isBlankElementAttributes ({ blank.data(), 88 }));

    // Counts of 255 read as full halves, never beyond them.
    const auto fromBlank = upgrade (convertLayoutV2ToV3, blank);
    EXPECT_EQ (fromBlank[20], 0);
    EXPECT_EQ (fromBlank[21], 0);

    // A source shorter than the 12320-byte frame makes the step throw std::out_of_range.
    const Bytes shortImage (12000, 0);
    Bytes destination (12320);
    EXPECT_THROW (convertLayoutV1ToV2 ({ shortImage.data(), shortImage.size() }, { destination.data(), destination.size() }),
                  std::out_of_range);
}
