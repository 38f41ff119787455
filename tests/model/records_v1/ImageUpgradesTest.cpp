/*
 * Drives the records_v1 upgrade steps on byte images built by hand and checks chosen byte ranges
 * of what they write. Helpers build a stamped 12320-byte layout, an 88-byte grid record whose
 * bytes are numbered 1 to 88, and a stamped 7880-byte layout over 0xFF. Each test hands such
 * buffers to a step as packed byte spans and reads the destination back with at. Steps that take
 * UpgradeNotes get one by pointer, and the tests count the texts it gathers for what a step leaves
 * out. Destinations are prefilled with 0x55, 0 or 0xFF so that bytes a step does not write can be
 * told apart.
 */
#include "model/records_v1/ProjectUpgrades.h"

#include <gtest/gtest.h>

using namespace data_structure;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // The caller keeps offset + count within the image; the iterator arithmetic is not checked.
    Bytes at (const Bytes& image, std::size_t offset, std::size_t count)
    {
        return Bytes (image.begin() + (long) offset, image.begin() + (long) (offset + count));
    }

    // The twelve bytes expected from offset 8 after any step to version 5, in layouts, in project
    // headers and in a project's first slot.
    const Bytes v5Stamp { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' };
    // Two 24-byte footswitch records that differ only in bytes 0 and 2; which one a result holds
    // depends on the step and on the destination's earlier bytes, as the blank layout and blank
    // slot checks below show.
    const Bytes emptyFootswitch = [] { Bytes b (24, 0xff); b[0] = 0x01; b[1] = 0; b[2] = 0x0a; return b; }();
    const Bytes blankFootswitch = [] { Bytes b (24, 0xff); b[0] = 0xf1; b[1] = 0; b[2] = 0xea; return b; }();

    /** A non-blank image of the 12320-byte frame with empty halves. */
    Bytes oldLayout (std::uint8_t major)
    {
        // Bytes 20 to 23 are zero, so both halves start empty, and bytes 12 to 19 are filled; the
        // test of layouts marked empty sets those eight bytes to 0xFF.
        Bytes image (12320, 0xff);
        const Bytes header { 9, 8, 7, 6, 5, 4, 3, 2, 'V', major, 0, 0, 'c', 'o', 'm', 'm', 'i', 't', '0', '1', 0, 0, 0, 0, 0xfc };
        std::copy (header.begin(), header.end(), image.begin());
        return image;
    }

    Bytes oldGrid (std::uint8_t type)
    {
        Bytes record (88);
        // Numbering the bytes 1 to 88 makes each one nonzero and distinct, so a moved byte can be
        // traced back to its source offset.
        for (int i = 0; i < 88; ++i)
            record[(std::size_t) i] = (std::uint8_t) (i + 1);
        record[53] = type;
        record[87] = 0;   // solid colour style
        return record;
    }

    Bytes gridV3ToV4 (const Bytes& record)
    {
        // Zero-filled so bytes the converter leaves alone read as zero; the version 4 record is
        // 120 bytes against 88 in version 3.
        Bytes out (120, 0);
        convertGridElementV3ToV4 ({ record.data(), record.size() }, { out.data(), out.size() });
        return out;
    }

    /** A non-blank 7880-byte image of version 4 with nothing in it. */
    Bytes layoutV4()
    {
        Bytes image (7880, 0xff);
        // Bytes 20 to 22 are zero, so every count starts at nothing; bytes 12 to 19 are zero too,
        // which the test of layouts marked empty overwrites with 0xFF.
        const Bytes header { 1, 0, 0, 0, 0, 0, 0, 0, 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        std::copy (header.begin(), header.end(), image.begin());
        return image;
    }
}

TEST (ImageUpgrades, GridElementsVersion3To4)
{
    auto programChange = oldGrid (12);
    // The six bytes at 2 to 7 of a type 12 record. The result keeps source bytes 0 and 1 at 1 and
    // 2, derives the rest of its first ten bytes from these six, and puts 10 in byte 85.
    const Bytes banks { 0x0a, 0x07, 0x50, 0x00, 0x00, 0x01 };
    std::copy (banks.begin(), banks.end(), programChange.begin() + 2);
    const auto pc = gridV3ToV4 (programChange);
    EXPECT_EQ (at (pc, 0, 10), (Bytes { 0xff, 1, 2, 2, 0x0b, 0x03, 0x28, 0x80, 0x80, 0x80 }));
    EXPECT_EQ (pc[85], 10);

    const auto key = gridV3ToV4 (oldGrid (0));
    EXPECT_EQ (key[0], 0x01);
    EXPECT_EQ (at (key, 1, 12), at (oldGrid (0), 0, 12));
    EXPECT_EQ (key[13], 0x0c);
    EXPECT_EQ (at (key, 47, 36), (Bytes { 0x01, 0x03, 0x01, 0x76, 0xe2, 0xec, 0x44, 0x01, 0x00, 0x80, 0xff, 0x7f,
                                          0x01, 0x00, 0x80, 0xff, 0x7f, 0x01, 0x76, 0xe2, 0xec, 0x44,
                                          0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00, 0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00 }));
    EXPECT_EQ (at (key, 86, 34), at (oldGrid (0), 54, 34)) << "geometry, animations and style move up";

    const auto controlChange = gridV3ToV4 (oldGrid (11));
    // Worked through for type 11: source bytes 0 to 5 hold 1 to 6; the result has 0xFF at 0,
    // source bytes 0 and 1 at 1 and 2, the value 1 at 3, and source bytes 2 to 5 at 4 to 7.
    EXPECT_EQ (at (controlChange, 0, 8), (Bytes { 0xff, 1, 2, 1, 3, 4, 5, 6 }));

    const auto fader = gridV3ToV4 (oldGrid (21));
    EXPECT_EQ (fader[0], 0xff);
    EXPECT_EQ (fader[14], 14) << "initialXvalue moves from byte 13 to 14";
    EXPECT_EQ (fader[15], 15);

    // A type with no version 4 counterpart leaves 0xFF in byte 85.
    EXPECT_EQ (gridV3ToV4 (oldGrid (99))[85], 0xff);
}

TEST (ImageUpgrades, RecordsVersion4To5)
{
    struct Case { std::uint8_t before, after; };
    // Each case sets only byte 5 of a 0x33-filled record with 0 in byte 85. Byte 5 is remapped
    // (0x24 to 0x2a, 0x00 to 0x02, 0x06 to 0x1e, 0x1f unchanged), byte 46 becomes 1 and bytes 83
    // and 84 become 0xFF.
    for (auto c : { Case { 0x1f, 0x1f }, Case { 0x24, 0x2a }, Case { 0x00, 0x02 }, Case { 0x06, 0x1e } })
    {
        Bytes key (120, 0x33);
        key[85] = 0;
        key[5] = c.before;
        Bytes out (120);
        convertGridElementV4ToV5 ({ key.data(), 120 }, { out.data(), 120 });
        EXPECT_EQ (out[5], c.after) << int (c.before);
        EXPECT_EQ (out[46], 1);
        EXPECT_EQ (at (out, 83, 2), (Bytes { 0xff, 0xff }));
    }

    // With 120 in byte 85 the result keeps that byte and fills bytes 0 to 84 with 0xFF.
    Bytes odd (120, 0x33);
    odd[85] = 120;
    Bytes out (120);
    convertGridElementV4ToV5 ({ odd.data(), 120 }, { out.data(), 120 });
    EXPECT_EQ (out[85], 120);
    EXPECT_EQ (at (out, 0, 85), Bytes (85, 0xff));
}

TEST (ImageUpgrades, LayoutVersion3To4)
{
    // In the 12320-byte frame, keyboards of 480 bytes start at 32 and grid records of 88 bytes at
    // 1952, with the alternate half's grid records at 8096; the header counts are set by hand
    // after each copy.
    auto image = oldLayout (3);
    const auto key = oldGrid (0);
    std::copy (key.begin(), key.end(), image.begin() + 1952);
    image[20] = 1;
    std::copy (key.begin(), key.end(), image.begin() + 8096);   // the alternate half
    image[22] = 1;

    Bytes keyboard (480, 0x40);
    keyboard[53] = 1;
    // Byte 79 (7) ends up at byte 13 of the upgraded keyboard and byte 80 (200) at byte 111; the
    // upgraded keyboard is read as 512 bytes from offset 24.
    keyboard[78] = 0xf5;
    keyboard[79] = 7;
    keyboard[80] = 200;
    std::copy (keyboard.begin(), keyboard.end(), image.begin() + 32);
    keyboard[53] = 5;   // a type version 4 has no attributes for
    std::copy (keyboard.begin(), keyboard.end(), image.begin() + 32 + 480);
    image[21] = 2;

    // Prefilled with 0x55 so that byte 23, which the step leaves alone, can be checked.
    Bytes result (7880, 0x55);
    UpgradeNotes notes;
    convertLayoutV3ToV4 ({ image.data(), image.size() }, { result.data(), result.size() }, &notes);

    EXPECT_EQ (at (result, 0, 8), at (image, 0, 8));
    EXPECT_EQ (at (result, 8, 12), (Bytes { 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // Of the counts 1, 2 and 1 set at 20 to 22, byte 21 drops to 1 as the type 5 keyboard is left
    // out, and byte 22 reads 2.
    EXPECT_EQ (at (result, 20, 3), (Bytes { 1, 1, 2 }));
    EXPECT_EQ (result[23], 0x55) << "byte 23 has no meaning and is not written";
    // Version 3 has no footswitches, so both places, at 7832 and 7856, get the empty record.
    EXPECT_EQ (at (result, 7832, 24), emptyFootswitch);
    EXPECT_EQ (at (result, 7856, 24), emptyFootswitch);

    const auto k = at (result, 24, 512);
    EXPECT_EQ (k[13], 7) << "the glissando's pitch-bend range moves to the vibrato";
    EXPECT_EQ (k[85], 1);
    EXPECT_EQ (at (k, 110, 3), (Bytes { 0x09, 200, 50 }));
    EXPECT_EQ (at (k, 121, 7), Bytes (7, 0xff));
    EXPECT_EQ (notes.dropped.size(), 2u) << "the type 5 keyboard and the alternate half";

    // A blank source into a zero-filled destination: header bytes 0 to 22 come out 0xFF, so the
    // result is blank too.
    Bytes blank (12320, 0xff), fromBlank (7880, 0x00);
    convertLayoutV3ToV4 ({ blank.data(), blank.size() }, { fromBlank.data(), fromBlank.size() });
    EXPECT_EQ (at (fromBlank, 0, 23), Bytes (23, 0xff));
    EXPECT_EQ (at (fromBlank, 7832, 24), (Bytes { 0x01, 0, 0x0a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }))
        << "the blank builder keeps the destination's other bits";
}

TEST (ImageUpgrades, LayoutVersion4To5AndTheChain)
{
    auto image = layoutV4();
    image[22] = 1;
    // Bytes 7832 to 7855 get 0x20 to 0x37 so the first footswitch is seen to be copied unchanged,
    // while the second, 0xFF in the source, becomes the empty record.
    for (std::size_t i = 0; i < 24; ++i)
        image[7832 + i] = (std::uint8_t) (0x20 + i);

    Bytes element (120, 0x11);
    element[85] = 30;   // a code no current element has
    std::copy (element.begin(), element.end(), image.begin() + 2072);
    // The second record's code is one the step keeps: it moves down to 2072, and byte 20 falls
    // from 2 to 1, with one note for the dropped code 30.
    element[85] = 20;
    std::copy (element.begin(), element.end(), image.begin() + 2072 + 120);
    image[20] = 2;

    Bytes result (7880, 0xff);
    UpgradeNotes notes;
    convertLayoutV4ToV5 ({ image.data(), image.size() }, { result.data(), result.size() }, &notes);
    EXPECT_EQ (at (result, 8, 12), v5Stamp);
    EXPECT_EQ (at (result, 20, 3), (Bytes { 1, 0, 2 }));
    EXPECT_EQ (result[2072 + 85], 20);
    EXPECT_EQ (at (result, 7832, 24), at (image, 7832, 24));
    EXPECT_EQ (at (result, 7856, 24), emptyFootswitch);
    EXPECT_EQ (notes.dropped.size(), 1u);

    // A blank version 2 image run through the whole chain stays blank and gets the blank
    // footswitch record in both places.
    Bytes blank (12320, 0xff), fromBlank (7880, 0xff);
    convertLayoutV2ToV5 ({ blank.data(), blank.size() }, { fromBlank.data(), fromBlank.size() });
    EXPECT_EQ (at (fromBlank, 0, 23), Bytes (23, 0xff));
    EXPECT_EQ (at (fromBlank, 7832, 24), blankFootswitch);
    EXPECT_EQ (at (fromBlank, 7856, 24), blankFootswitch);

    // A type 20 fader through versions 3, 4 and 5 lands at 2072 with 20 in byte 85 and its first
    // 14 bytes one byte up, as in the 3 to 4 grid conversion.
    auto oldImage = oldLayout (2);
    const auto fader = oldGrid (20);
    std::copy (fader.begin(), fader.end(), oldImage.begin() + 1952);
    oldImage[20] = 1;
    Bytes chained (7880, 0xff);
    convertLayoutV2ToV5 ({ oldImage.data(), oldImage.size() }, { chained.data(), chained.size() });
    EXPECT_EQ (at (chained, 8, 12), v5Stamp);
    EXPECT_EQ (chained[20], 1);
    EXPECT_EQ (chained[2072 + 85], 20);
    EXPECT_EQ (at (chained, 2072 + 1, 14), at (fader, 0, 14));
}

TEST (ImageUpgrades, Projects)
{
    // A blank version 2 project: all 0xFF but an empty data block.
    Bytes blank2 (oldProjectImageSize, 0xff), result3 (oldProjectImageSize, 0);
    // Prefilled with 0 so every byte the step writes is seen: all but the last two come out 0xFF,
    // and those two, the data block's length, are zero.
    convertProjectV2ToV3 ({ blank2.data(), blank2.size() }, { result3.data(), result3.size() });
    EXPECT_EQ (at (result3, 0, 205334), Bytes (205334, 0xff));
    EXPECT_EQ (at (result3, 205334, 2), (Bytes { 0, 0 }));

    // A version 2 project with layouts in slots 0 and 9, and a data block.
    Bytes project2 (oldProjectImageSize, 0xff);
    const Bytes header { 1, 2, 3, 4, 0, 0, 0, 0, 'V', 2, 0, 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x' };
    std::copy (header.begin(), header.end(), project2.begin());
    for (int slot : { 0, 9 })
    {
        const auto layout = oldLayout (2);
        // Slots of 12320 bytes follow the 24-byte header, so slot 9 starts at 24 + 9 * 12320 =
        // 110904.
        std::copy (layout.begin(), layout.end(), project2.begin() + 24 + slot * 12320);
    }

    // The data block takes the 8190 bytes from 197144, and its little-endian length sits right
    // after it, at 205334 = 197144 + 8190. A length of 100 keeps 100 bytes; 8191 and 65535, beyond
    // the block, keep none, store 0 and leave 0xFF at the block's start.
    for (auto [used, kept] : { std::pair (100, 100), std::pair (8191, 0), std::pair (65535, 0) })
    {
        for (int i = 0; i < 8190; ++i)
            project2[197144 + (std::size_t) i] = 0x42;
        project2[205334] = (std::uint8_t) (used & 0xff);
        project2[205335] = (std::uint8_t) (used >> 8);

        convertProjectV2ToV3 ({ project2.data(), project2.size() }, { result3.data(), result3.size() });
        EXPECT_EQ (at (result3, 197144, (std::size_t) kept), Bytes ((std::size_t) kept, 0x42)) << used;
        EXPECT_EQ (result3[197144 + (std::size_t) kept], 0xff) << used;
        EXPECT_EQ (result3[205334] | (result3[205335] << 8), kept) << used;
    }

    // result3 here is the one from the last pass, with length 65535.
    EXPECT_EQ (at (result3, 0, 12), (Bytes { 1, 2, 3, 4, 0, 0, 0, 0, 'V', 3, 0, 0 })) << "stamped as the version it now is";
    EXPECT_EQ (at (result3, 24 + 9 * 12320 + 8, 2), (Bytes { 'V', 3 })) << "slot 9 kept in version 3";

    // On to version 4: eight slots, slot 9 noted, blank slots with empty footswitches.
    Bytes result4 (projectImageSize, 0);
    UpgradeNotes notes;
    // Version 4 projects have eight slots of 7880 bytes, so the layout in slot 9 of the 16 is left
    // out with one note, and the empty slot 2 gets blank footswitches.
    convertProjectV3ToV4 ({ result3.data(), result3.size() }, { result4.data(), result4.size() }, &notes);
    EXPECT_EQ (at (result4, 8, 12), (Bytes { 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (at (result4, 24 + 8, 2), (Bytes { 'V', 4 }));
    EXPECT_EQ (at (result4, 24 + 2 * 7880 + 7832, 24), blankFootswitch) << "a blank slot with empty footswitches";
    EXPECT_EQ (at (result4, 71256, 7), (Bytes { 0x00, 0xff, 0x78, 0x00, 0x08, 0x00, 0xfc }));
    ASSERT_EQ (notes.dropped.size(), 1u);

    // And to version 5, keeping the project's own settings (tempo 90).
    result4[71258] = 90;
    Bytes result5 (projectImageSize, 0);
    convertProjectV4ToV5 ({ result4.data(), result4.size() }, { result5.data(), result5.size() });
    EXPECT_EQ (at (result5, 8, 12), v5Stamp);
    EXPECT_EQ (at (result5, 24 + 8, 12), v5Stamp);
    EXPECT_EQ (result5[71258], 90);

    // A blank version 4 project gives the blank version 5 project.
    Bytes blank4 (projectImageSize, 0xff);
    // A blank version 4 project upgrades to exactly what makeBlankProjectImage builds: a header of
    // 0xFF and a zero data length at 71254.
    convertProjectV4ToV5 ({ blank4.data(), blank4.size() }, { result5.data(), result5.size() });
    Bytes expected (projectImageSize);
    makeBlankProjectImage ({ expected.data(), expected.size() });
    EXPECT_EQ (result5, expected);
    EXPECT_EQ (at (result5, 0, 24), Bytes (24, 0xff));
    EXPECT_EQ (at (result5, 71254, 2), (Bytes { 0, 0 }));
}

TEST (ImageUpgrades, ElementsOfALayoutMarkedEmptyAreReported)
{
    // A layout whose header marks it as empty (no commit) is no layout to the
    // upgrades, yet its counts still hold elements that its reader shows:
    // each step that leaves them behind must say so.
    auto unstamped = [] (Bytes image)
    {
        // Only bytes 12 to 19 become 0xFF; the counts from byte 20 on stay as the source has them.
        std::fill (image.begin() + 12, image.begin() + 20, 0xff);
        return image;
    };

    auto oldImage = unstamped (oldLayout (3));
    const auto fader = oldGrid (20);
    std::copy (fader.begin(), fader.end(), oldImage.begin() + 1952);
    oldImage[20] = 1;

    auto newImage = unstamped (layoutV4());
    Bytes element (120, 0x11);
    element[85] = 20;
    std::copy (element.begin(), element.end(), newImage.begin() + 2072);
    newImage[20] = 1;

    using Step = void (*) (ConstPackedBytes, PackedBytes, UpgradeNotes*);
    // Each step gets an unstamped source with one record counted in byte 20, and must leave 0xFF
    // at bytes 20 and 21 and one note whose text gives that count.
    const struct { const char* name; Step step; const Bytes& source; std::size_t resultSize; } steps[] = {
        { "2 to 5", convertLayoutV2ToV5, oldImage, 7880 },
        { "3 to 4", convertLayoutV3ToV4, oldImage, 7880 },
        { "4 to 5", convertLayoutV4ToV5, newImage, 7880 },
    };

    for (auto& s : steps)
    {
        Bytes result (s.resultSize, 0);
        UpgradeNotes notes;
        s.step ({ s.source.data(), s.source.size() }, { result.data(), result.size() }, &notes);
        EXPECT_EQ (at (result, 20, 2), (Bytes { 0xff, 0xff })) << s.name << ": still a blank layout";
        ASSERT_EQ (notes.dropped.size(), 1u) << s.name;
        EXPECT_NE (notes.dropped.front().find ("1 elements"), std::string::npos) << s.name << ": " << notes.dropped.front();
    }

    // A truly blank image (counts 0xFF) holds nothing to report.
    Bytes blank (12320, 0xff), result (7880, 0);
    UpgradeNotes none;
    convertLayoutV2ToV5 ({ blank.data(), blank.size() }, { result.data(), result.size() }, &none);
    EXPECT_TRUE (none.dropped.empty());

    // The same in projects: a blank slot with elements, and a project marked empty whose slot holds a layout.
    Bytes project3 (oldProjectImageSize, 0xff);
    const Bytes header { 1, 2, 3, 4, 0, 0, 0, 0, 'V', 3, 0, 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x' };
    std::copy (header.begin(), header.end(), project3.begin());
    std::copy (oldImage.begin(), oldImage.end(), project3.begin() + 24 + 2 * 12320);
    std::copy (oldImage.begin(), oldImage.end(), project3.begin() + 24 + 11 * 12320);

    Bytes project4 (projectImageSize, 0xff);
    UpgradeNotes slots;
    convertProjectV3ToV4 ({ project3.data(), project3.size() }, { project4.data(), project4.size() }, &slots);
    EXPECT_EQ (slots.dropped.size(), 2u) << "slots 3 and 12";

    // Now the project itself has its bytes 12 to 19 cleared, and its first slot gets a stamped
    // layout; both steps must give three notes.
    auto markedEmpty = project3;
    std::fill (markedEmpty.begin() + 12, markedEmpty.begin() + 20, 0xff);
    const auto layout = oldLayout (3);
    std::copy (layout.begin(), layout.end(), markedEmpty.begin() + 24);

    for (Step step : { convertProjectV2ToV3, convertProjectV3ToV4 })
    {
        // The 2 to 3 step keeps the old 205336-byte frame, while 3 to 4 writes the smaller one.
        Bytes out (step == convertProjectV2ToV3 ? oldProjectImageSize : projectImageSize, 0);
        UpgradeNotes notes;
        step ({ markedEmpty.data(), markedEmpty.size() }, { out.data(), out.size() }, &notes);
        EXPECT_EQ (notes.dropped.size(), 3u) << "the layout in slot 1 and the elements of slots 3 and 12";
    }

    Bytes project5 (projectImageSize, 0);
    // project4, the 3 to 4 result from above, gets its bytes 12 to 19 cleared and the unstamped
    // version 4 layout with one element in its second slot, at 24 + 7880.
    std::fill (project4.begin() + 12, project4.begin() + 20, 0xff);
    UpgradeNotes fromVersion4;
    auto slot2 = newImage;
    std::copy (slot2.begin(), slot2.end(), project4.begin() + 24 + 7880);
    convertProjectV4ToV5 ({ project4.data(), project4.size() }, { project5.data(), project5.size() }, &fromVersion4);
    EXPECT_EQ (fromVersion4.dropped.size(), 1u) << "the elements of slot 2";
}

TEST (ImageUpgrades, AButtonOfAKindNoCurrentButtonHasIsLeftOutWithANote)
{
    auto image = layoutV4();
    Bytes button (120, 0x11);
    button[85] = 10;

    // Byte 3 of a code 10 record is its kind: kinds 0 to 3 keep the record with no note, while 4
    // and 0x46 drop it with one note.
    for (std::uint8_t kind : { 0, 3, 4, 0x46 })
    {
        button[3] = kind;
        std::copy (button.begin(), button.end(), image.begin() + 2072);
        // Set again on each pass because the image is reused.
        image[20] = 1;

        Bytes result (7880, 0xff);
        UpgradeNotes notes;
        convertLayoutV4ToV5 ({ image.data(), image.size() }, { result.data(), result.size() }, &notes);

        const bool current = kind <= 3;
        EXPECT_EQ (result[20], current ? 1 : 0) << int (kind);
        EXPECT_EQ (notes.dropped.size(), current ? 0u : 1u) << int (kind);
    }
}
