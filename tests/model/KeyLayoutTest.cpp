/*
 * Tests the key layout functions against keyboards built byte by byte. makeKeyboard fills a v5
 * Keyboard record from a KeyboardSpec, and the helpers read start note, scale mask, chromatic flag
 * and note field back through keyboard_record before calling the layout functions. The cases check
 * key counts, key rectangles, note offsets, note bytes and the style picked for each key across
 * pianos, key grids, drum pads, the sequencer and unknown types. They also cover scale degree
 * lists and row intervals, and edge cases such as cut keys, zero sizes, masks without notes and
 * note bytes that pass eight bits.
 */
#include "model/KeyLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

/*
    The key layouts of pianos, key grids, drum pads and the sequencer, worked
    out by hand from the keyboards' records. Every style slot of the fixture
    carries a marker in its first byte, so a test can tell which style a key
    takes: 0x10 + pitch class, 0x40 + scale degree, 0x7f off-scale.
*/
namespace
{
    using data_structure::v5::Keyboard;

    // majorMask 0x0ab5 sets bits 0, 2, 4, 5, 7, 9 and 11, the semitones of a major scale above the
    // root; chromaticMask sets all twelve.
    constexpr std::uint16_t chromaticMask = 0x0fff, majorMask = 0x0ab5;
    constexpr std::uint8_t offScaleMarker = 0x7f;

    // The defaults describe a piano 14 wide and 6 high of 2-wide keys, seven white keys from C,
    // with the chromatic mask and note field 0x30 (octave 3 in the high nibble, root C in the
    // low), and rows 5 semitones or 3 degrees apart.
    struct KeyboardSpec
    {
        int type = keyboard_record::piano;
        int width = 14, height = 6, orientation = 3;
        int keyWidth = 2, keyHeight = 6;
        std::uint16_t mask = chromaticMask;
        int startNote = 0;
        bool chromaticFlag = false;
        std::uint8_t noteField = 0x30;
        int semitonesPerRow = 5, degreesPerRow = 3;
    };

    Keyboard makeKeyboard (const KeyboardSpec& shape)
    {
        Keyboard k;
        // Filling with 0xff first sets every byte the spec does not write to all ones, so the
        // layout code is tested with unused bits set rather than zero.
        std::memset (&k, 0xff, sizeof (k));
        k.keyAttributes[2] = shape.noteField;
        k.type = (std::uint8_t) shape.type;
        // The last geometry byte keeps the orientation in its two low bits and sets the rest,
        // matching the fill.
        k.geometry = { 0, 0, (std::uint8_t) shape.width, (std::uint8_t) shape.height, 0,
                       (std::uint8_t) (0xfc | shape.orientation) };

        auto* a = k.keyboardAttributes;
        // The 16-bit scale mask is stored low byte first in bytes 0 and 1.
        a[0] = (std::uint8_t) (shape.mask & 0xff);
        a[1] = (std::uint8_t) (shape.mask >> 8);
        a[2] = (std::uint8_t) ((shape.semitonesPerRow << 2) | 3);   // bits 0-1 belong to nobody
        a[3] = (std::uint8_t) ((shape.degreesPerRow << 2) | 3);
        a[4] = (std::uint8_t) shape.keyWidth;
        a[5] = (std::uint8_t) shape.keyHeight;
        // Byte 16 holds the start note in its high four bits and the chromatic flag as bit 1, so
        // startNote must stay within 0 to 15.
        a[16] = (std::uint8_t) ((shape.startNote << 4) | (shape.chromaticFlag ? 0x02 : 0x00));

        // Style slots are 16 bytes apart: twelve pitch-class slots from byte 24, eleven degree
        // slots from byte 216 and the off-scale slot at 392. Only each slot's first byte carries a
        // marker, which styleMarkerOf reads back.
        for (int pc = 0; pc < 12; ++pc)    a[24 + 16 * pc] = (std::uint8_t) (0x10 + pc);
        for (int d = 0; d < 11; ++d)       a[216 + 16 * d] = (std::uint8_t) (0x40 + d);
        a[392] = offScaleMarker;
        return k;
    }

    struct Area { int x, y, width, height, black; };

    Area areaOf (const Keyboard& k, int index)
    {
        // Each helper decodes the start note, mask, flag and note field through keyboard_record,
        // so the tests also cover reading back what makeKeyboard wrote.
        const auto g = getKeyArea (k, index, keyboard_record::getStartNote (k));
        // Every area checked here must come back with orientation 0xff; the priority field is
        // reported as the black-key flag.
        EXPECT_EQ (g.orientation, 0xff);
        return { g.xPos, g.yPos, g.width, g.height, g.priority };
    }

    bool operator== (const Area& a, const Area& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.black == b.black;
    }

    std::ostream& operator<< (std::ostream& os, const Area& a)
    {
        return os << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ", black " << a.black << ")";
    }

    int noteOffsetOf (const Keyboard& k, int index)
    {
        return getKeyNoteOffset (k, index, keyboard_record::getStartNote (k), keyboard_record::getScaleMask (k),
                                 keyboard_record::getChromaticFlag (k));
    }

    int noteOf (const Keyboard& k, int index)
    {
        return getKeyNoteByte (k, noteOffsetOf (k, index), keyboard_record::getNoteField (k),
                               keyboard_record::getScaleMask (k), keyboard_record::getChromaticFlag (k));
    }

    int styleMarkerOf (const Keyboard& k, int index)
    {
        return getKeyStyle (k, index, keyboard_record::getNoteField (k), keyboard_record::getStartNote (k),
                            keyboard_record::getScaleMask (k), keyboard_record::getChromaticFlag (k)).parameters[0];
    }

    int countOf (const Keyboard& k) { return countKeyboardKeys (k, keyboard_record::getStartNote (k)); }

    // The keyboard is made exactly one key high. startNote counts white keys from C, so 2 is E, 3
    // is F and 7 is C an octave up.
    KeyboardSpec piano (int width, int keyWidth = 2, int keyHeight = 6, int startNote = 0)
    {
        KeyboardSpec s;
        s.width = width;
        s.keyWidth = keyWidth;
        s.keyHeight = keyHeight;
        s.height = keyHeight;
        s.startNote = startNote;
        return s;
    }

    // Grid types lay keys out in columns keyWidth wide and rows keyHeight high; type may be any
    // byte, including unknown ones.
    KeyboardSpec grid (int width, int height, int keyWidth, int keyHeight, int type = keyboard_record::isomorphic)
    {
        KeyboardSpec s;
        s.type = type;
        s.width = width;
        s.height = height;
        s.keyWidth = keyWidth;
        s.keyHeight = keyHeight;
        return s;
    }

    KeyboardSpec with (KeyboardSpec s, std::uint16_t mask, bool chromaticFlag = false)
    {
        s.mask = mask;
        s.chromaticFlag = chromaticFlag;
        return s;
    }
}

//==============================================================================
TEST (KeyLayout, KeyCountsOfEveryKind)
{
    auto turned = piano (14);
    turned.width = 6;
    turned.height = 14;
    // The count stays 12, as for the same piano upright.
    turned.orientation = 0;   // lies on its side: its local width is the geometry's height

    struct Case { const char* what; KeyboardSpec shape; int keys; };
    // Grids count columns times rows, a cut column or row included: 7 wide in 2-wide keys gives 4
    // columns, times 2 rows, 8. A piano 16 wide has eight white keys C to C, twelve keys of the
    // first octave plus C and its cut C sharp, 14. An unknown type gives -1, and any zero width or
    // key size gives 0.
    const Case cases[] = {
        { "piano of 7 white keys from C",                 piano (14),                          12 },
        { "piano of 8 white keys from C",                 piano (16),                          14 },
        { "piano 28 wide with key width 4",               piano (28, 4),                       12 },
        { "piano of 7 white keys from E",                 piano (14, 2, 6, 2),                 12 },
        { "piano of 3 white keys from E: E to G sharp",   piano (6, 2, 6, 2),                  5 },
        { "piano of 7 white keys from C, one octave up",  piano (14, 2, 6, 7),                 12 },
        { "piano whose last white key is cut",            piano (15),                          14 },
        { "piano turned on its side",                     turned,                              12 },
        { "key grid 8 x 8 of 2 x 2 keys",                 grid (8, 8, 2, 2),                   16 },
        { "key grid 8 x 8 of 4 x 4 keys",                 grid (8, 8, 4, 4),                   4 },
        { "key grid 7 wide: last column cut",             grid (7, 4, 2, 2),                   8 },
        { "drum pads 16 x 16 of 4 x 4",                   grid (16, 16, 4, 4, keyboard_record::drumPad), 16 },
        { "sequencer 6 x 21 of 6 x 3 keys",               grid (6, 21, 6, 3, keyboard_record::sequencer), 7 },
        { "unknown keyboard type",                        grid (8, 8, 2, 2, 7),                -1 },
        { "key width 0 read from a file",                 grid (8, 8, 0, 2),                   0 },
        { "key height 0 read from a file",                grid (8, 8, 2, 0),                   0 },
        { "piano with key width 0",                       piano (14, 0),                       0 },
        { "keyboard of width 0",                          grid (0, 8, 2, 2),                   0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (countOf (makeKeyboard (c.shape)), c.keys) << c.what;
}

TEST (KeyLayout, PianoKeysLieAsOnAPiano)
{
    struct Case { const char* what; KeyboardSpec shape; int index; Area area; };
    // Areas are x, y, width, height with y counted upward. With 2-wide keys, C sharp is centred on
    // the C/D boundary at x 2, so it starts at 1. Its height is 5/12 of 6, 2.5, rounded to 3, and
    // it sits at the top at y 3. E and F have no black key between them, so F starts at 6. The C
    // sharp past the 8th white key starts at 15 and is cut to width 1 at the edge of 16.
    const Case cases[] = {
        { "C",                                    piano (14), 0,  { 0, 0, 2, 6, 0 } },
        { "C sharp: top 5/12, round(2.5) = 3",    piano (14), 1,  { 1, 3, 2, 3, 1 } },
        { "D",                                    piano (14), 2,  { 2, 0, 2, 6, 0 } },
        { "E, F: no black key between",           piano (14), 4,  { 4, 0, 2, 6, 0 } },
        { "F",                                    piano (14), 5,  { 6, 0, 2, 6, 0 } },
        { "A sharp",                              piano (14), 10, { 11, 3, 2, 3, 1 } },
        { "B",                                    piano (14), 11, { 12, 0, 2, 6, 0 } },
        { "C sharp above the 8th key, cut",       piano (16), 13, { 15, 3, 1, 3, 1 } },
        { "start at E: key 0 is E",               piano (14, 2, 6, 2), 0, { 0, 0, 2, 6, 0 } },
        { "start at E: key 1 is F",               piano (14, 2, 6, 2), 1, { 2, 0, 2, 6, 0 } },
        { "start at E: key 2 is F sharp",         piano (14, 2, 6, 2), 2, { 3, 3, 2, 3, 1 } },
        { "wide keys: D sharp straddles D and E", piano (21, 3, 12), 3, { 4, 7, 3, 5, 1 } },
        { "start a whole octave up: C at 0",      piano (14, 2, 6, 7), 0, { 0, 0, 2, 6, 0 } },
        { "start a whole octave up: B at 12",     piano (14, 2, 6, 7), 11, { 12, 0, 2, 6, 0 } },
        { "start at D an octave up: D at 0",      piano (14, 2, 6, 8), 0, { 0, 0, 2, 6, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (areaOf (makeKeyboard (c.shape), c.index), c.area) << c.what;
}

TEST (KeyLayout, GridKeysRunLeftToRightThenUp)
{
    struct Case { const char* what; KeyboardSpec shape; int index; Area area; };
    const Case cases[] = {
        { "key 0",                                grid (8, 8, 2, 2), 0,  { 0, 0, 2, 2, 0 } },
        { "key 5: column 1, row 1",               grid (8, 8, 2, 2), 5,  { 2, 2, 2, 2, 0 } },
        { "last key",                             grid (8, 8, 2, 2), 15, { 6, 6, 2, 2, 0 } },
        { "last column cut to 1",                 grid (7, 4, 2, 2), 3,  { 6, 0, 1, 2, 0 } },
        { "top row cut to 1",                     grid (4, 5, 2, 2), 4,  { 0, 4, 2, 1, 0 } },
        { "sequencer key 6 at the top",           grid (6, 21, 6, 3, keyboard_record::sequencer), 6, { 0, 18, 6, 3, 0 } },
        { "no keys for an unknown type",          grid (8, 8, 2, 2, 9), 0,  { 127, 127, 0, 0, 0 } },
        { "no keys for key width 0",              grid (8, 8, 0, 2), 0,  { 127, 127, 0, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (areaOf (makeKeyboard (c.shape), c.index), c.area) << c.what;
}

TEST (KeyLayout, NotesOfKeys)
{
    auto rootD = with (piano (14), majorMask);
    rootD.noteField = 0x42;   // D of octave 4: a piano ignores the root for its notes

    // With the major mask, grid offsets are counted in scale degrees instead of semitones.
    auto scaleGrid = with (grid (8, 8, 2, 2), majorMask);
    auto fromThirdDegree = scaleGrid;
    // On a scale grid, startNote 2 starts at degree 2, E.
    fromThirdDegree.startNote = 2;

    struct Case { const char* what; KeyboardSpec shape; int index; int offset; int note; };
    // The note byte puts the octave in the high nibble and the pitch class in the low one, from
    // octave × 12 + root + semitones. For chromatic key 15 (column 3, row 3) the offset is 3 + 3 ×
    // 5 = 18, and 36 + 18 = 54 is octave 4, pitch class 6, 0x46. On the major grid, key 13 is 1 +
    // 3 × 3 = 10 degrees, an octave plus degree 3, F, 0x45.
    const Case cases[] = {
        { "chromatic grid: key 5 is 1 + 5 semitones",         grid (8, 8, 2, 2), 5,  6, 0x36 },
        { "chromatic grid: key 15 (3 rows up, column 3)",     grid (8, 8, 2, 2), 15, 18, 0x46 },
        { "major grid: key 5 is degree 4, G",                 scaleGrid, 5, 4, 0x37 },
        { "major grid: degree 7 is C an octave up",           scaleGrid, 9, 7, 0x40 },
        { "major grid: degree 10 is F an octave up",          scaleGrid, 13, 10, 0x45 },
        { "major grid from degree 2: key 0 is E",             fromThirdDegree, 0, 2, 0x34 },
        { "chromatic flag wins over the scale",               with (grid (8, 8, 2, 2), majorMask, true), 5, 6, 0x36 },
        { "piano: C sharp",                                   piano (14), 1, 1, 0x31 },
        { "piano from E: key 0 is E",                         piano (14, 2, 6, 2), 0, 4, 0x34 },
        { "piano from C an octave up",                        piano (14, 2, 6, 7), 0, 12, 0x40 },
        { "piano with root D still starts on C",              rootD, 0, 0, 0x40 },
        { "unknown type",                                     grid (8, 8, 2, 2, 9), 3, 3, 0x53 },
    };

    for (const auto& c : cases)
    {
        const auto k = makeKeyboard (c.shape);
        EXPECT_EQ (noteOffsetOf (k, c.index), c.offset) << c.what;
        EXPECT_EQ (noteOf (k, c.index), c.note) << c.what;
    }
}

TEST (KeyLayout, NoteBytesWrapInEightBits)
{
    // Octave 15, root B, offset 40: v = 180 + 11 + 40 = 231, so octave 19 spills into the high bits and is cut.
    const auto k = makeKeyboard (grid (8, 8, 2, 2));
    EXPECT_EQ (getKeyNoteByte (k, 40, 0xfb, chromaticMask, false), (std::uint8_t) (((231 / 12) << 4) | (231 % 12)));

    // A piano at octave 15 plus 100 semitones passes 255 and wraps: (180 + 100) mod 256 = 24.
    const auto p = makeKeyboard (piano (14));
    // 24 is octave 2, pitch class 0, hence 0x20.
    EXPECT_EQ (getKeyNoteByte (p, 100, 0xf0, chromaticMask, false), 0x20);
}

TEST (KeyLayout, StylesOfKeys)
{
    auto rootD = with (piano (14), majorMask);
    // Root D in octave 3, so piano styles are picked by distance from D.
    rootD.noteField = 0x32;

    struct Case { const char* what; KeyboardSpec shape; int index; int marker; };
    // Chromatic grids take the pitch-class slot of the interval above the root: key 5 is 6
    // semitones, so slot 6, 0x16. Scale grids take the degree slot, and degree 7 folds back to 0.
    // With the chromatic flag on a major mask, a key outside the scale takes the off-scale slot.
    // With root D, F sharp is 4 semitones up, degree 2, and F falls outside the scale.
    const Case cases[] = {
        { "chromatic grid: interval above the root",          grid (8, 8, 2, 2), 5, 0x16 },
        { "major grid: degree 4",                             with (grid (8, 8, 2, 2), majorMask), 5, 0x44 },
        { "major grid: degree 7 wraps to the root's style",   with (grid (8, 8, 2, 2), majorMask), 9, 0x40 },
        { "chromatic flag, major: F sharp is off-scale",      with (grid (8, 8, 2, 2), majorMask, true), 5, offScaleMarker },
        { "chromatic flag, major: G is degree 4",             with (grid (8, 8, 2, 2), majorMask, true), 6, 0x44 },
        { "piano, all twelve: by absolute pitch class",       piano (14, 2, 6, 2), 0, 0x14 },
        { "piano in D major: D is degree 0",                  rootD, 2, 0x40 },
        { "piano in D major: F sharp is degree 2",            rootD, 6, 0x42 },
        { "piano in D major: F is off-scale",                 rootD, 5, offScaleMarker },
        { "piano ignores the chromatic flag",                 with (piano (14), majorMask, true), 1, offScaleMarker },
        { "unknown type",                                     grid (8, 8, 2, 2, 9), 0, offScaleMarker },
    };

    for (const auto& c : cases)
        EXPECT_EQ (styleMarkerOf (makeKeyboard (c.shape), c.index), c.marker) << c.what;
}

TEST (KeyLayout, ScaleDegreeListAndIntervals)
{
    // The list holds the semitones of the set bits in ascending order, padded with zeros to twelve
    // entries.
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0, 0 };
    const auto list = scaleDegreeList (majorMask);
    EXPECT_EQ (std::vector<int> (list.begin(), list.end()), major);

    // Without bit 0 the list still starts with the root.
    const auto noRoot = scaleDegreeList (0x00a4);   // bits 2, 5, 7
    EXPECT_EQ (std::vector<int> (noRoot.begin(), noRoot.end()), (std::vector<int> { 0, 2, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // Each case equals row times the semitones of one step of lineOffset degrees from degree
    // start. Major, start 0, offset 3 is C to F, 5, so row 2 gives 10. With the chromatic mask
    // each degree is one semitone, so row 3 at offset 5 gives 15 whatever the start.
    struct Case { std::uint16_t mask; int row; int lineOffset; int start; int semitones; };
    const Case cases[] = {
        { chromaticMask, 1, 5, 0, 5 },
        { chromaticMask, 3, 5, 4, 15 },
        { majorMask,     1, 3, 0, 5 },    // C to F
        { majorMask,     2, 3, 0, 10 },
        { majorMask,     1, 3, 5, 5 },    // A to D above
        { majorMask,     1, 7, 2, 12 },   // an octave of degrees
        { majorMask,     0, 3, 2, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (scaleRowInterval (c.mask, c.row, c.lineOffset, c.start), c.semitones)
            << "mask " << c.mask << " row " << c.row << " offset " << c.lineOffset << " start " << c.start;
}

TEST (KeyLayout, OnlyTheScaleNotesOfTheListAreSearched)
{
    // Mask 0x0a4 has three notes; its list is 0, 2, 5, 7: the 7 is beyond them and so off-scale.
    auto shape = with (grid (8, 8, 1, 1), 0x00a4, true);
    const auto k = makeKeyboard (shape);
    EXPECT_EQ (styleMarkerOf (k, 2), 0x41);              // interval 2: degree 1
    EXPECT_EQ (styleMarkerOf (k, 5), 0x42);              // interval 5: degree 2
    EXPECT_EQ (styleMarkerOf (k, 7), offScaleMarker);    // interval 7: past the three notes
    EXPECT_EQ (styleMarkerOf (k, 0), 0x40);              // the root is always degree 0
}

TEST (KeyLayout, MasksWithoutNotesDoNotDivideByZero)
{
    // A mask read from a file that sets none of the twelve pitch classes keeps only the root.
    auto shape = with (grid (4, 4, 1, 1), 0xf000);
    // Mask 0xf000 sets only bits above the twelve pitch classes, so the degree list is just the
    // root and each degree step is a whole octave.
    const auto k = makeKeyboard (shape);

    EXPECT_EQ (noteOffsetOf (k, 1), 1);
    EXPECT_EQ (noteOf (k, 1), 0x40);                      // one note per octave: the root an octave up
    EXPECT_EQ (styleMarkerOf (k, 1), 0x40);
    // Row 1 at offset 3 is three octave steps, 36 semitones.
    EXPECT_EQ (scaleRowInterval (0xf000, 1, 3, 0), 36);
}

TEST (KeyLayout, EveryKeyOfADefaultKeyboardLiesInsideIt)
{
    // The editor's new keyboards: a piano 12 x 10 of 4 x 10 keys, a key grid 16 x 16 of 4 x 4, drum pads, the sequencer.
    const KeyboardSpec specs[] = { piano (12, 4, 10), grid (16, 16, 4, 4), grid (16, 16, 4, 4, keyboard_record::drumPad),
                                   grid (6, 21, 6, 3, keyboard_record::sequencer), piano (42, 3, 8, 3) };

    // The last spec is a piano 42 wide of 3-wide keys starting on F. Each keyboard must report at
    // least one key, and every key must be at least 1 by 1 and end within the keyboard's width and
    // height.
    for (const auto& shape : specs)
    {
        const auto k = makeKeyboard (shape);
        const auto keys = countOf (k);
        ASSERT_GT (keys, 0);

        for (int i = 0; i < keys; ++i)
        {
            const auto a = areaOf (k, i);
            EXPECT_GE (a.width, 1) << "key " << i;
            EXPECT_GE (a.height, 1) << "key " << i;
            EXPECT_LE (a.x + a.width, shape.width) << "key " << i;
            EXPECT_LE (a.y + a.height, shape.height) << "key " << i;
        }
    }
}
