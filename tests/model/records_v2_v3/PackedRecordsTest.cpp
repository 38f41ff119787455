/*
 * Pins the bit layout of the small packed records of data versions 2 and 3. Hand-built trees are
 * written into 0xFF-filled buffers, and fixed byte patterns are read back. written and readFrom
 * call a record interface's static createDataStruct and createValueTree directly, so each test
 * names the interface and its packed size. The expected byte vectors show which bits each field
 * takes, which spare bits keep the fill, and how out-of-range values saturate. The last test
 * checks that reading or writing with too few bytes throws and leaves the target as it was.
 */
#include "model/RecordInterfaces.h"

#include <gtest/gtest.h>

#include <vector>

using namespace data_structure;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // 0xFF is the default so that bits a writer does not own stay visibly set.
    Bytes filled (std::size_t size, std::uint8_t value = 0xff) { return Bytes (size, value); }

    template <typename Record>
    Bytes written (const juce::ValueTree& tree, std::size_t size)
    {
        auto bytes = filled (size);
        // Writes in place over the prepared bytes; whatever the record does not set keeps its
        // fill.
        Record::createDataStruct (tree, { bytes.data(), bytes.size() });
        return bytes;
    }

    template <typename Record>
    juce::ValueTree readFrom (const Bytes& bytes)
    {
        return Record::createValueTree ({ bytes.data(), bytes.size() });
    }

    // Reading as 64-bit keeps 24-bit colours and negative values exact in comparisons.
    juce::int64 number (const juce::ValueTree& tree, const char* key) { return static_cast<juce::int64> (tree[key]); }

    juce::ValueTree tree (const char* type, std::initializer_list<juce::NamedValueSet::NamedValue> properties,
                          std::initializer_list<juce::ValueTree> children = {})
    {
        // Properties are set on construction and children appended in the order given; readers and
        // sameTree-style checks can depend on that order.
        juce::ValueTree t (type, properties);
        for (auto& c : children)
            t.appendChild (c, nullptr);
        return t;
    }
}

TEST (PackedRecords, GeometryAndAnimations)
{
    // Six 0xFF bytes: each one-byte field reads 255, while orientation, two bits wide, reads 3.
    const auto blankGeometry = readFrom<v2::GeometryInterface> (filled (6));
    for (auto* key : { "xPos", "yPos", "width", "height", "priority" })
        EXPECT_EQ (number (blankGeometry, key), 255) << key;
    EXPECT_EQ (number (blankGeometry, "orientation"), 3);

    const auto geometry = tree ("Geometry", { { "xPos", 3 }, { "yPos", 4 }, { "width", 5 }, { "height", 6 },
                                              { "priority", 7 }, { "orientation", 1 } });
    // Orientation 1 sits in bits 0-1 of byte 5, so 0xFC | 1 = 0xFD.
    EXPECT_EQ (written<v2::GeometryInterface> (geometry, 6), (Bytes { 3, 4, 5, 6, 7, 0xfd })) << "bits 2-7 of byte 5 stay set";

    const auto blankEvent = readFrom<v2::AnimationEventInterface> (filled (4));
    EXPECT_EQ (number (blankEvent, "shape"), 7);
    EXPECT_EQ (number (blankEvent, "coloring"), 1);
    EXPECT_EQ (number (blankEvent, "speed"), 3);
    EXPECT_EQ (number (blankEvent, "color"), 0xffffff);
    // Byte 0 packs shape in bits 0-2, coloring in 3-4, speed in 5-6 and a set bit 7. The blank
    // event's 7, 1 and 3 write 0x80 | 0x60 | 0x08 | 7 = 0xEF, not the 0xFF that was read.
    EXPECT_EQ (written<v2::AnimationEventInterface> (blankEvent, 4), (Bytes { 0xef, 0xff, 0xff, 0xff }));

    const auto handEdited = tree ("AnimationEvent", { { "shape", 2 }, { "coloring", 3 }, { "color", 0x102030 }, { "speed", 1 } });
    const auto eventBytes = written<v2::AnimationEventInterface> (handEdited, 4);
    // 0x80 | 0x20 | 0x18 | 2 = 0xBA, followed by the colour as red, green and blue bytes.
    EXPECT_EQ (eventBytes, (Bytes { 0x80 | (1 << 5) | (3 << 3) | 2, 0x10, 0x20, 0x30 }));
    // A coloring field with both bits set reads as 1, just as in the blank event.
    EXPECT_EQ (number (readFrom<v2::AnimationEventInterface> (eventBytes), "coloring"), 1);

    // Without its slide, bytes 4-7 become zeros but for bit 7 of byte 4.
    auto animations = readFrom<v2::AnimationsInterface> (filled (12));
    // Twelve 0xFF bytes read as three child records.
    EXPECT_EQ (animations.getNumChildren(), 3);
    animations.removeChild (animations.getChildWithName ("AnimationSlide"), nullptr);
    const auto animationBytes = written<v2::AnimationsInterface> (animations, 12);
    EXPECT_EQ (Bytes (animationBytes.begin() + 4, animationBytes.begin() + 8), (Bytes { 0x80, 0, 0, 0 }));
    // Byte 0 comes out as 0xEF, the same as a blank event written on its own.
    EXPECT_EQ (animationBytes[0], 0xef);
}

TEST (PackedRecords, StyleRecords)
{
    // Sixteen 0xFF bytes: a disabled style, which writes back exactly.
    const auto blank = readFrom<v3::StyleInterface> (filled (16));
    const auto intensity = blank.getChildWithName ("IntensityChange");
    const auto attributes = blank.getChildWithName ("StyleAttributes");
    // IntensityChange must be the first child of the style.
    EXPECT_EQ (blank.getChild (0).getType().toString(), "IntensityChange");
    // value is signed, so 0xFF reads as -1; time is unsigned and reads as 255.
    EXPECT_EQ (number (intensity, "value"), -1);
    EXPECT_EQ (number (intensity, "time"), 255);
    EXPECT_EQ (number (attributes, "type"), 255);
    EXPECT_TRUE (attributes.getChild (0).hasType ("DisabledProperties"));
    EXPECT_EQ (written<v3::StyleInterface> (blank, 16), filled (16));
    EXPECT_TRUE (v3::StyleInterface::isValid (blank));

    // typeProperty is the type written into StyleAttributes; the code byte written need not follow
    // it.
    struct Case { const char* what; juce::ValueTree properties; int typeProperty; Bytes expected; };

    // Bytes 0-12 hold the kind's properties with unused ones kept at 0xFF. Byte 13 holds the
    // intensity value (-2 as 0xFE), byte 14 its time (16 as 0x10), and byte 15 the kind code taken
    // from the child.
    const Case cases[] = {
        { "pure red",
          tree ("SolidColorProperties", { { "color", 0xff0000 } }), 0,
          { 0xff, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x10, 0 } },
        { "the code follows the child, not the type",
          tree ("Fader1DProperties", { { "barColor", 0x010203 }, { "edgeColor", 0x040506 }, { "backgroundColor", 0x070809 } }), 0,
          { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x10, 10 } },
        { "a linear gradient",
          tree ("LinearGradientProperties", { { "startColor", 0xa0b0c0 }, { "endColor", 0x0d0e0f }, { "gradientAngle", -90 },
                                              { "gradientCurve", 7 } }), 1,
          { 0xa0, 0xb0, 0xc0, 0x0d, 0x0e, 0x0f, 0xa6, 7, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x10, 1 } },
        { "a disabled child writes the disabled record",
          tree ("DisabledProperties", {}), 0,
          { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x10, 0xff } },
    };

    for (auto& c : cases)
    {
        const auto style = tree ("Style", {}, { tree ("IntensityChange", { { "value", -2 }, { "time", 16 } }),
                                               tree ("StyleAttributes", { { "type", c.typeProperty } }, { c.properties }) });
        const auto bytes = written<v3::StyleInterface> (style, 16);
        EXPECT_EQ (bytes, c.expected) << c.what;

        // What was written reads back as the same properties.
        const auto back = readFrom<v3::StyleInterface> (bytes).getChildWithName ("StyleAttributes").getChild (0);
        // isEquivalentTo compares the type, properties and children, so the read-back record must
        // carry exactly these keys and values.
        EXPECT_TRUE (back.isEquivalentTo (c.properties)) << c.what << ": " << back.toXmlString();
    }

    auto code200 = filled (16);
    code200[15] = 200;
    const auto canvasStyle = readFrom<v3::StyleInterface> (code200);
    EXPECT_EQ (number (canvasStyle.getChildWithName ("StyleAttributes"), "type"), 200);
    EXPECT_TRUE (canvasStyle.getChildWithName ("StyleAttributes").getChild (0).hasType ("DisabledProperties"));
    // Code 200 reads back as type 200 but with a disabled record, and writing that record gives
    // the disabled code 255.
    EXPECT_EQ (written<v3::StyleInterface> (canvasStyle, 16)[15], 255);

    struct AngleCase { std::uint8_t byte; int angle; };
    // Byte 6 is a signed angle kept within -90..90. 0xA6 is -90, 0x80 (-128) becomes -90, 0x5B
    // (91) becomes 90, and 0x10 stays 16.
    for (auto c : { AngleCase { 0xa6, -90 }, AngleCase { 0x80, -90 }, AngleCase { 0x5b, 90 }, AngleCase { 0x10, 16 } })
    {
        auto bytes = filled (16);
        bytes[15] = 1;
        bytes[6] = c.byte;
        // Code 1 in byte 15 selects the linear gradient, read here through the version 2
        // interface.
        const auto gradient = readFrom<v2::StyleInterface> (bytes).getChildWithName ("StyleAttributes").getChild (0);
        EXPECT_EQ (number (gradient, "gradientAngle"), c.angle) << int (c.byte);
    }
}

TEST (PackedRecords, ExpressionRecords)
{
    const auto blankPressure = readFrom<v3::CCPressureInterface> (filled (6));
    const auto shaping = blankPressure.getChildWithName ("CCAttributesBase");
    // The shaping record must be the first child, ahead of the controller.
    EXPECT_EQ (blankPressure.getChild (0), shaping) << "shaping first, then the controller";
    EXPECT_EQ (number (shaping, "tracking"), 2);
    EXPECT_EQ (number (shaping, "filter"), 1);
    // Seven-bit min and max read 127 from 0xFF, while intensity and smoothing take whole bytes and
    // read 255.
    EXPECT_EQ (number (shaping, "minValue"), 127);
    EXPECT_EQ (number (shaping, "maxValue"), 127);
    EXPECT_EQ (number (shaping, "intensity"), 255);
    EXPECT_EQ (number (shaping, "smoothing"), 255);
    EXPECT_EQ (number (blankPressure.getChildWithName ("Controller"), "disabled"), 1);
    EXPECT_EQ (number (blankPressure.getChildWithName ("Controller"), "value"), 127);

    // Versions 2 and 3 pack equivalent trees into the same bytes.
    const auto base = tree ("CCAttributesBase", { { "tracking", 1 }, { "filter", 0 }, { "minValue", 3 }, { "maxValue", 120 },
                                                  { "intensity", 9 }, { "smoothing", 20 } });
    const auto oldStyle = tree ("CCXRelative", { { "disabled", 1 }, { "controller", 74 }, { "initialValue", 64 } }, { base.createCopy() });
    const auto newStyle = tree ("CCXRelative", { { "initialValue", 64 } },
                                { base.createCopy(), tree ("Controller", { { "disabled", 1 }, { "value", 74 } }) });
    const auto oldBytes = written<v2::CCXRelativeInterface> (oldStyle, 7);
    EXPECT_EQ (oldBytes, written<v3::CCXRelativeInterface> (newStyle, 7));
    // Byte 0 is tracking 1 with filter 0. Bytes 1-4 are min, max, intensity and smoothing, and
    // byte 5 is (74 << 1) | 1 = 0x95, with disabled in bit 0. Byte 6 is the initial value.
    EXPECT_EQ (oldBytes, (Bytes { 0x01, 3, 120, 9, 20, 0x95, 64 }));
    // Version 3 reads disabled and the controller into a Controller child, so the same bytes serve
    // both tree shapes.
    EXPECT_TRUE (readFrom<v3::CCXRelativeInterface> (oldBytes).isEquivalentTo (newStyle));

    struct Case { const char* what; std::vector<std::uint8_t> bytes; const char* record; juce::ValueTree expected; };
    // Fixed patterns and what they read as: a scale of two 0xFF bytes gives 4095, the largest
    // twelve-bit value, and the glissando case expects pitchBendRange 1 and smoothing 250 rather
    // than the raw byte values.
    const Case reads[] = {
        { "note 0xFF",      { 0xff },       "Note",  tree ("Note", { { "root", 11 }, { "baseOctave", 10 } }) },
        { "scale FF FF",    { 0xff, 0xff }, "Scale", tree ("Scale", { { "name", 4095 } }) },
        { "scale 00 00",    { 0, 0 },       "Scale", tree ("Scale", { { "name", 419 } }) },
        { "glissando range 0", { 0x00, 0, 0xff }, "GlissandoTune",
          tree ("GlissandoTune", { { "disabled", 0 }, { "yDisabled", 0 }, { "filter", 0 }, { "style", 0 },
                                   { "pitchBendRange", 1 }, { "smoothing", 250 } }) },
    };

    for (auto& c : reads)
    {
        // Records with no version 3 codec are read with the version 2 codec.
        const auto& codec = hasCodec (3, c.record) ? codecOf (3, c.record) : codecOf (2, c.record);
        EXPECT_TRUE (codec.read ({ c.bytes.data(), c.bytes.size() }).isEquivalentTo (c.expected)) << c.what;
    }

    // Note packs baseOctave in the high nibble and root in the low one, so octave 3 and root 4
    // give 0x34. A nibble of 15 reads as root 11 and octave 10.
    EXPECT_EQ (written<v2::NoteInterface> (tree ("Note", { { "root", 4 }, { "baseOctave", 3 } }), 1), Bytes { 0x34 });

    // Seven bits cannot hold 200: the strongest value they can hold is kept, not the low bits (72).
    const auto velocity = written<v3::VelocityTuneInterface> (tree ("VelocityTune", { { "disabled", 1 }, { "intensity", 200 } }), 1);
    // Saturated to 127 in bits 1-7 with disabled in bit 0: (127 << 1) | 1 = 0xFF.
    EXPECT_EQ (velocity, Bytes { 0xff });
    EXPECT_EQ (number (readFrom<v3::VelocityTuneInterface> (velocity), "intensity"), 127);
    // With the disabled bit clear, intensity 100 writes 100 << 1 = 200.
    EXPECT_EQ (written<v3::VelocityTuneInterface> (tree ("VelocityTune", { { "disabled", 0 }, { "intensity", 100 } }), 1), Bytes { 100 << 1 });

    const auto cc74 = written<v3::CC74TuneInterface> (tree ("CC74Tune", { { "initialValue", 5 }, { "gesture", 2 } }), 7);
    // gesture 2 fills bits 0-2 of byte 6: 0xF8 | 2 = 0xFA.
    EXPECT_EQ (cc74[6], 0xfa) << "bits 3-7 of byte 6 stay as filled";

    // A version 3 control change without its Controller is written with zeros there.
    const auto withoutController = written<v3::CCPressureInterface> (tree ("CCPressure", {}, { base.createCopy() }), 6);
    EXPECT_EQ (withoutController[5], 0);
}

TEST (PackedRecords, ReadersNeverReachPastTheirBytes)
{
    const Bytes five (5, 0);
    // Five bytes for a six-byte record: the read throws std::out_of_range rather than read a sixth
    // byte.
    EXPECT_THROW (v3::CCPressureInterface::createValueTree ({ five.data(), five.size() }), std::out_of_range);

    Bytes fifteen (15, 0xff);
    // A sixteen-byte style into fifteen bytes throws before any byte is changed.
    EXPECT_THROW (v3::StyleInterface::createDataStruct (juce::ValueTree ("Style"), { fifteen.data(), fifteen.size() }),
                  std::out_of_range);
    EXPECT_EQ (fifteen, Bytes (15, 0xff)) << "nothing written when the target is too small";
    // Asking for the codec of a record with no packed form throws std::logic_error.
    EXPECT_THROW (v5::LayoutTagInterface::codec(), std::logic_error) << "a record without a packed form";
}
