/*
 * Builds each kind of new element from element_defaults and checks its raw record bytes slice by
 * slice against hand-written tables, then checks the live-pad position mapping, the per-key style
 * entries of keyboards, how new faders read back through the value-tree interfaces, and
 * countKeyboardKeys. The helpers slice, allFF, join and keyBlock build the byte sequences, while
 * attributeRecordOf and controllerOf read properties from trees made by createValueTree. Each test
 * loops over a Case table and streams the case name into failures, so a broken kind is named.
 */
#include "canvas/ElementDefaults.h"
#include "model/KeyLayout.h"
#include "model/RecordInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// New elements start from exact device records; these are compared byte for
// byte with the records a new element of each kind must have.

namespace
{
    using namespace data_structure;
    namespace defaults = element_defaults;
    using Bytes = std::vector<std::uint8_t>;
    // Short name so the byte tables stay readable; long runs of it are built with allFF instead.
    constexpr std::uint8_t F = 0xff;

    // Returns count bytes of the record's object representation starting at offset from; the
    // caller must keep from + count within sizeof (Record), as nothing here checks it.
    template <typename Record>
    Bytes slice (const Record& record, std::size_t from, std::size_t count)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*> (&record) + from;
        return { p, p + count };
    }

    // For example, allFF (3) gives { 0xff, 0xff, 0xff }.
    Bytes allFF (std::size_t count)    { return Bytes (count, F); }

    // Concatenates the parts in order, so join ({ { 1, 2 }, allFF (2) }) gives { 1, 2, 0xff, 0xff
    // }; the attribute tables below always add up to 85 bytes, e.g. 25 listed bytes plus allFF
    // (60) for Fader 1D.
    Bytes join (std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());
        return all;
    }

    /** The key attribute block with a Note byte, as a key (byte 46 = 0, 83-84 unused) has it. */
    Bytes keyBlock (std::uint8_t note)
    {
        // 85 bytes, the length slice (record, 0, 85) compares, with the note at index 2; the
        // keyboard test overwrites index 46 (0x00 here) and, for the chromatic kind, index 44
        // (0x7f here).
        return { 0x01, 0x00, note, 0x7e, 0x7e, 0x1e, 0x00, 0x7f, 0x7f, 0x00, 0x00, 0x7f, 0x7f, 0x0c,
                 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x79,
                 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7b, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7d, 0x3f,
                 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7f, 0x3f, 0x00, 0x01, 0x03, 0x01, 0x76, 0xe2, 0xec, 0x44,
                 0x01, 0x00, 0x80, 0xff, 0x7f, 0x01, 0x00, 0x80, 0xff, 0x7f, 0x01, 0x76, 0xe2, 0xec, 0x44,
                 0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00, 0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00, 0xff, 0xff };
    }

    // Under JUCE an absent child gives an invalid tree, whose properties then read as void and
    // convert to 0.
    juce::ValueTree attributeRecordOf (const juce::ValueTree& element)
    {
        return element.getChildWithName ("GridElementAttribute").getChild (0);
    }

    // Reports the Controller's disabled flag through the reference and returns its value; a
    // missing record or Controller child gives 0 and false.
    int controllerOf (const juce::ValueTree& attributes, const char* record, bool& disabled)
    {
        const auto controller = attributes.getChildWithName (record).getChildWithName ("Controller");
        disabled = (bool) controller["disabled"];
        return (int) controller["value"];
    }
}

// Every case is built on the area (9, 5, 2, 11), so only the attribute bytes, the type and the
// style bytes differ from kind to kind.
TEST (ElementDefaults, GridElementsStartFromTheirKindsRecord)
{
    struct Case
    {
        const char* name;
        v5::GridElement record;
        Bytes attributes;     // bytes 0 to 84
        std::uint8_t type;
        Bytes style;          // bytes 104 to 119
    };

    const Case cases[] = {
        { "Fader 1D", defaults::fader1D ({ 9, 5, 2, 11 }),
          join ({ { 0x01, 0x00, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7a, 0x7f, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77,
                    0x01, 0x76, 0xe2, 0xec, 0x44, 0x01, 0x00, 0x80, 0xff, 0x7f }, allFF (60) }),
          20, { 0x81, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, F, F, F, F, 0, 0, 10 } },
        { "Fader 2D", defaults::fader2D ({ 9, 5, 2, 11 }),
          join ({ { 0x01, 0x00, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x78, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7a, 0x3f, 0x3f,
                    0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77, 0x01, 0x00, 0x80, 0xff, 0x7f, 0x01, 0x76, 0xe2, 0xec, 0x44,
                    0x01, 0x00, 0x80, 0xff, 0x7f }, allFF (48) }),
          21, { 0x92, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 31, F, F, F, 0, 0, 20 } },
        { "Key", defaults::key ({ 9, 5, 2, 11 }), keyBlock (0x50),
          0, { 0x81, 0x00, 0xff, 0x00, 0x00, 0x00, 127, F, F, F, F, F, F, 0x80, 33, 3 } },
        { "Button", defaults::programChangeButton ({ 9, 5, 2, 11 }),
          join ({ { 0x01, 0x00, 0x00, 0x02, 0xfe, 0x01, 0x80, 0x00, 0x80, 0x00 }, allFF (75) }),
          10, { 0xa9, 0x00, 0x00, 63, F, F, F, F, F, F, F, F, F, 0, 0, 30 } },
        { "Button CC", defaults::controlChangeButton ({ 9, 5, 2, 11 }),
          join ({ { 0x01, 0x00, 0x00, 0x01, 0x7f, 0x7f, 0x7f, 0x00 }, allFF (77) }),
          10, { 0x74, 0x00, 0x5f, 0x74, 0x00, 0x5f, 1, F, F, F, F, F, F, 0, 0, 32 } },
        { "Button PC", defaults::silentProgramChangeButton ({ 9, 5, 2, 11 }),
          join ({ { 0x01, 0x00, 0x00, 0x02, 0x01, 0x80, 0x80, 0x00, 0x80, 0x00 }, allFF (75) }),
          10, { 0x00, 0x08, 0x90, 0x00, 0x08, 0x90, 1, F, F, F, F, F, F, 0, 0, 32 } },
        { "API zone", defaults::apiZone ({ 9, 5, 2, 11 }), join ({ { 0x00, 0x0a, 0x00 }, allFF (82) }), 200, allFF (16) },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (slice (c.record, 0, 85), c.attributes) << c.name;
        EXPECT_EQ (c.record.type, c.type) << c.name;
        // The area's four numbers, then 0 and 0xff, the same for every kind because they share one
        // area.
        EXPECT_EQ (slice (c.record, 86, 6), (Bytes { 9, 5, 2, 11, 0, 0xff })) << c.name;
        // Bytes 92 to 103 are all 0xff for every grid element, whereas the keyboard test expects
        // different values there for each kind.
        EXPECT_EQ (slice (c.record, 92, 12), allFF (12)) << c.name;
        EXPECT_EQ (slice (c.record, 104, 16), c.style) << c.name;
    }
}

// Position 0 covers the whole 42 x 24 grid, 1 the left half from column 0 and 2 the right half
// from column 21, each 21 wide.
TEST (ElementDefaults, LivePadsTakeTheAreaOfTheirPosition)
{
    const Bytes areas[] = { { 0, 0, 42, 24, 0, F }, { 0, 0, 21, 24, 0, F }, { 21, 0, 21, 24, 0, F } };

    for (int position = 0; position < 3; ++position)
    {
        const auto record = defaults::livePads (position);
        // The first byte is the position itself and the second 0x01.
        EXPECT_EQ (slice (record, 0, 2), (Bytes { (std::uint8_t) position, 0x01 }));
        EXPECT_EQ (record.type, 100);
        EXPECT_EQ (slice (record, 86, 6), areas[position]);
        EXPECT_EQ (slice (record, 104, 16), allFF (16));
        // livePadPosition must invert livePadArea for each of the three positions.
        EXPECT_EQ (defaults::livePadPosition (defaults::livePadArea (position)), position);
    }

    // One column short of the left half matches no position, so the answer is -1.
    EXPECT_EQ (defaults::livePadPosition ({ 0, 0, 20, 24 }), -1);
}

// All kinds are built on (3, 2, 16, 16); the key attribute block is keyBlock with byte 46 set to
// 0xff and, for the chromatic kind only, byte 44 set to 0x94.
TEST (ElementDefaults, KeyboardsStartFromTheirKindsRecord)
{
    struct Case
    {
        const char* name;
        defaults::KeyboardType type;
        std::uint8_t note;
        Bytes animations;
        Bytes keyboardAttributes;   // bytes 104 to 127
        Bytes firstChromaStyle, offScaleStyle;
    };

    const Case cases[] = {
        { "Keygrid", defaults::isomorphicKeyboard, 0x40,
          { F, F, F, F, 0xe8, 0xff, 0x8e, 0x00, F, F, F, F },
          { 0xb5, 0x0a, 0x17, 0x0c, 0x04, 0x04, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x3f, 0x04,
            0x00, 0x01, 0x01, 0x03, 0x28, F, F, F },
          { 0x81, 0x00, 0xff, 0xff, 0xff, 0xff, 1, F, F, F, F, F, F, 0x80, 5, 4 },
          { 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 1, F, F, F, F, F, F, 107, 5, 4 } },
        { "Keyboard", defaults::chromaticKeyboard, 0x40,
          { 0xe8, F, F, F, 0xe8, 0xff, 0x8e, 0x00, F, F, F, F },
          { 0xff, 0x0f, 0x03, 0x00, 0x04, 0x06, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x3f, 0x04,
            0x02, 0x01, 0x01, 0x03, 0x28, F, F, F },
          { 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 1, F, F, F, F, F, F, 0x80, 5, 4 },
          { 0x20, 0x20, 0x20, 0x00, 0x00, 0x00, 1, F, F, F, F, F, F, 0x80, 5, 4 } },
        { "Drumpad", defaults::drumPadKeyboard, 0x30,
          { 0xe9, F, F, F, F, F, F, F, 0x88, 0x00, 0x00, 0x00 },
          { 0xff, 0x0f, 0x13, 0x0c, 0x04, 0x04, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x3f, 0x04,
            0x02, 0x01, 0x01, 0x03, 0x28, F, F, F },
          { 0x00, 0xc2, 0xff, 0x81, 0x00, 0xff, 0xca, 127, F, F, F, F, F, 0x80, 5, 1 },
          allFF (16) },
        { "Sequencer", defaults::sequencerKeyboard, 0x40, allFF (12),
          { 0xb5, 0x0a, 0x07, 0x04, 0x06, 0x03, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x3f, 0x04,
            0x00, 0x01, 0x01, 0x03, 0x28, F, F, F },
          { 0x0f, 0x00, 0x3f, 0x00, 0x7f, 0xff, 0xa6, 127, F, F, F, F, F, 0x81, 5, 5 },
          allFF (16) },
    };

    for (const auto& c : cases)
    {
        const auto record = defaults::keyboard (c.type, { 3, 2, 16, 16 });
        auto keyAttributes = keyBlock (c.note);
        // Index 46 is 0x00 in a single key's block but 0xff in every keyboard's.
        keyAttributes[46] = F;

        if (c.type == defaults::chromaticKeyboard)
            keyAttributes[44] = 0x94;   // controller 74, enabled

        EXPECT_EQ (slice (record, 0, 85), keyAttributes) << c.name;
        EXPECT_EQ (record.type, c.type) << c.name;
        EXPECT_EQ (slice (record, 92, 12), c.animations) << c.name;
        EXPECT_EQ (slice (record, 104, 24), c.keyboardAttributes) << c.name;
        EXPECT_EQ (slice (record, 128, 16), c.firstChromaStyle) << c.name;
        // Offset 496 is 128 + 16 * 23, the 24th of the 16-byte style entries that start at byte
        // 128.
        EXPECT_EQ (slice (record, 496, 16), c.offScaleStyle) << c.name;

        // The sequencer takes a fixed area of (0, 0, 6, 21) whatever area it is given; the other
        // kinds keep the one passed in.
        const auto expectedArea = c.type == defaults::sequencerKeyboard ? Bytes { 0, 0, 6, 21, 0, F }
                                                                         : Bytes { 3, 2, 16, 16, 0, F };
        EXPECT_EQ (slice (record, 86, 6), expectedArea) << c.name;
    }
}

TEST (ElementDefaults, KeyStylesFollowPitchClassesAndDegrees)
{
    // Style entry index lies at byte 128 + 16 * index, so index 12 starts at byte 320.
    auto styleAt = [] (const v5::Keyboard& record, int index) { return slice (record, 128 + 16 * (std::size_t) index, 16); };
    // Builds a 16-byte style from two 0xRRGGBB values, high byte first, so 0x8100ff becomes 0x81,
    // 0x00, 0xff, followed by 1, six 0xff, the given value, 5 and 4.
    auto edge = [] (std::uint32_t e, std::uint32_t b, std::uint8_t value)
    {
        return Bytes { (std::uint8_t) (e >> 16), (std::uint8_t) (e >> 8), (std::uint8_t) e,
                       (std::uint8_t) (b >> 16), (std::uint8_t) (b >> 8), (std::uint8_t) b,
                       1, F, F, F, F, F, F, value, 5, 4 };
    };

    const auto piano = defaults::keyboard (defaults::chromaticKeyboard, { 0, 0, 12, 10 });
    // Indices 1, 3, 6, 8 and 10 are the black-key pitch classes, and all five share one style.
    for (int pitch : { 1, 3, 6, 8, 10 })
        EXPECT_EQ (styleAt (piano, pitch), edge (0x8100ff, 0x000000, 0x80)) << "black key " << pitch;
    EXPECT_EQ (styleAt (piano, 12), edge (0xffffff, 0x6000bf, 0x80));   // scale degree 0
    EXPECT_EQ (styleAt (piano, 13), edge (0xffffff, 0x000000, 0x80));

    const auto grid = defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 16, 16 });
    // Grid entries from 12 on are addressed as 12 + scale degree, so 12 + 5 is degree 5.
    EXPECT_EQ (styleAt (grid, 12 + 1), edge (0x000000, 0x2f0054, 0x80));
    EXPECT_EQ (styleAt (grid, 12 + 4), edge (0x8100ff, 0x000000, 0x80));
    EXPECT_EQ (styleAt (grid, 12 + 5), edge (0x000000, 0x8100ff, 110));
    EXPECT_EQ (styleAt (grid, 12 + 7), edge (0x8100ff, 0xffffff, 0x80));

    const auto drums = defaults::keyboard (defaults::drumPadKeyboard, { 0, 0, 16, 16 });
    EXPECT_EQ (styleAt (drums, 1), edge (0x000000, 0xffffff, 0x80));
    // On the drum pads, indices 3 and 22 repeat entry 0 byte for byte.
    EXPECT_EQ (styleAt (drums, 3), styleAt (drums, 0));
    EXPECT_EQ (styleAt (drums, 12 + 10), styleAt (drums, 0));

    // An empty area is enough, because the sequencer's area is fixed; only the first 6 bytes of
    // each degree entry are checked.
    const auto sequencer = defaults::keyboard (defaults::sequencerKeyboard, {});
    EXPECT_EQ (slice (sequencer, 128 + 16 * 14, 6), (Bytes { 0x02, 0x00, 0xb4, 0xd6, 0x00, 0xff }));   // degree 2
    EXPECT_EQ (slice (sequencer, 128 + 16 * 16, 6), (Bytes { 0x55, 0x00, 0x70, 0xff, 0x00, 0x7f }));   // degree 4
    EXPECT_EQ (slice (sequencer, 128 + 16 * 13, 6), (Bytes { 0x00, 0x37, 0x3f, 0x00, 0xff, 0x1d }));   // degree 1
}

TEST (ElementDefaults, NewFadersDecodeAsTheirControlsSay)
{
    const auto fader1D = v5::GridElementInterface::createValueTree (defaults::fader1D ({ 9, 5, 2, 11 }));
    const auto a1 = attributeRecordOf (fader1D);
    // Starts at true so that the EXPECT_FALSE below proves controllerOf really wrote the flag.
    bool disabled = true;

    EXPECT_EQ ((int) a1["initialYValue"], 127);
    EXPECT_EQ (controllerOf (a1, "CCYAbsolute", disabled), 61);
    EXPECT_FALSE (disabled);
    EXPECT_EQ (controllerOf (a1, "CCPressure", disabled), 59);
    EXPECT_TRUE (disabled);

    const auto fader2D = v5::GridElementInterface::createValueTree (defaults::fader2D ({ 9, 5, 2, 11 }));
    const auto a2 = attributeRecordOf (fader2D);
    EXPECT_EQ ((int) a2["initialXvalue"], 63);
    EXPECT_EQ ((int) a2["initialYValue"], 63);
    EXPECT_EQ (controllerOf (a2, "CCXAbsolute", disabled), 60);
    EXPECT_FALSE (disabled);

    const auto geometry = fader1D.getChildWithName ("Geometry");
    EXPECT_EQ ((int) geometry["orientation"], 3);
    // The bounds passed to fader1D must come back unchanged from the Geometry child, with
    // orientation 3.
    EXPECT_EQ (v2::GeometryInterface::getBounds (geometry), juce::Rectangle<int> (9, 5, 2, 11));
}

// Sets each record's orientation and key size directly, then counts keys from a start offset;
// partial keys count, so 7 x 8 with 2 x 2 keys gives 4 x 4 = 16, and a zero key size or a zero
// width gives 0.
TEST (KeyLayout, KeysAreCountedFromTheRecord)
{
    struct Case
    {
        const char* name;
        defaults::KeyboardType type;
        juce::Rectangle<int> area;
        int orientation;
        int keyWidth, keyHeight, start;
        int keys;
    };

    const Case cases[] = {
        { "piano of 7 white keys from C", defaults::chromaticKeyboard, { 0, 0, 28, 6 }, 3, 4, 6, 0, 12 },
        { "piano of 8 white keys from C", defaults::chromaticKeyboard, { 0, 0, 16, 6 }, 3, 2, 6, 0, 14 },
        { "piano of 2 white keys from E: E, F, F sharp", defaults::chromaticKeyboard, { 0, 0, 4, 6 }, 3, 2, 6, 2, 3 },
        { "turned piano counts its local width", defaults::chromaticKeyboard, { 0, 0, 6, 28 }, 0, 4, 6, 0, 12 },
        { "key grid of 2 x 2 keys", defaults::isomorphicKeyboard, { 0, 0, 8, 8 }, 3, 4, 4, 0, 4 },
        { "cut keys count", defaults::isomorphicKeyboard, { 0, 0, 7, 8 }, 3, 2, 2, 0, 16 },
        { "drum pads", defaults::drumPadKeyboard, { 0, 0, 16, 16 }, 3, 4, 4, 0, 16 },
        { "keys of width 0 from a file", defaults::isomorphicKeyboard, { 0, 0, 8, 8 }, 3, 0, 4, 0, 0 },
        { "keys of height 0 from a file", defaults::drumPadKeyboard, { 0, 0, 8, 8 }, 3, 4, 0, 0, 0 },
        { "a piano of no width", defaults::chromaticKeyboard, { 0, 0, 0, 6 }, 3, 4, 6, 0, 0 },
    };

    for (const auto& c : cases)
    {
        auto record = defaults::keyboard (c.type, c.area);
        // Only the low two bits carry the orientation here; the bits above are set.
        record.geometry.orientation = (std::uint8_t) (0xfc | c.orientation);
        // keyboardAttributes begins at record byte 104, so byte 108 (key width) is index 4 and
        // byte 109 (key height) index 5.
        record.keyboardAttributes[108 - 104] = (std::uint8_t) c.keyWidth;
        record.keyboardAttributes[109 - 104] = (std::uint8_t) c.keyHeight;
        EXPECT_EQ (countKeyboardKeys (record, c.start), c.keys) << c.name;
    }

    // A record filled with 0xff yields -1, which keeps it apart from the 0 returned for keys of
    // zero size.
    v5::Keyboard empty;
    std::memset (&empty, 0xff, sizeof (empty));
    EXPECT_EQ (countKeyboardKeys (empty, 15), -1);
}
