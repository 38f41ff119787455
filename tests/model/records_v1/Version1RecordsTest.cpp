/*
 * Pins the version 1 record codecs to hand-built bytes and to a complete layout image. The write
 * and read helpers wrap codecOf for version 1, and write always starts from a buffer of 0xff, so
 * any byte a codec leaves alone shows as 0xff. ByteExamples checks single bit fields, ranges and
 * unknown kind codes. LayoutImageRoundTrip writes a layout with one element of every kind, checks
 * counts and offsets in its 12320-byte image, reads the image back and rewrites it byte for byte,
 * then covers version 1 layout files and revision lists.
 */
#include "../SchemaFixtures.h"

#include <gtest/gtest.h>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // The codec is picked by the tree's own type, so only types the version 1 schema knows can be
    // written.
    Bytes write (const juce::ValueTree& tree, std::size_t size)
    {
        Bytes bytes (size, 0xff);
        codecOf (1, tree.getType()).write (tree, { bytes.data(), bytes.size() });
        return bytes;
    }

    // Bytes carry no type of their own, so the caller names the record that read should decode.
    juce::ValueTree read (const char* type, const Bytes& bytes)
    {
        return codecOf (1, type).read ({ bytes.data(), bytes.size() });
    }
}

TEST (Version1Records, ByteExamples)
{
    // Orientation is in the low two bits of byte 5, and the other bits stay 1. So 0xfe reads as 2,
    // writing 3 gives 0xff and writing 0 gives 0xfc.
    auto geometryBytes = Bytes (6, 0xff);
    geometryBytes[5] = 0xfe;
    EXPECT_EQ ((int) read ("Geometry", geometryBytes)["orientation"], 2);

    auto geometry = makeValid (1, "Geometry");
    EXPECT_EQ (write (geometry.setProperty ("orientation", 3, nullptr), 6)[5], 0xff);
    EXPECT_EQ (write (geometry.setProperty ("orientation", 0, nullptr), 6)[5], 0xfc);

    auto shaping = Bytes (5, 0xff);
    // One byte, 0x39 (0b00111001), holds both tracking 2 and filter 1, while the other four bytes
    // stay 0xff.
    shaping[0] = 0x39;
    const auto base = read ("CCAttributesBase", shaping);
    EXPECT_EQ ((int) base["tracking"], 2);
    EXPECT_EQ ((int) base["filter"], 1);

    const auto button = read ("ButtonNoteAttributes", Bytes { 0x21, 5, 0x34 });
    EXPECT_EQ ((int) button["latched"], 1);
    EXPECT_EQ ((int) button["midiChannel"], 1);
    EXPECT_EQ ((int) button["midiGroup"], 2);
    // Byte 1 is rebuilt from the tree's fields and comes out as 1, not the 5 that was read, with
    // latched set to 7.
    EXPECT_EQ (write (juce::ValueTree (button).setProperty ("latched", 7, nullptr), 3)[1], 1);

    auto element = Bytes (88, 0xff);
    // An all-0xff element reads as kind 200. Byte 53 holds the kind code: an unknown code such as
    // 30 is kept as the type, but no attributes child is built for it.
    EXPECT_EQ ((int) read ("GridElement", element).getChildWithName ("GridElementAttribute")["type"], 200);
    element[53] = 30;
    const auto unknown = read ("GridElement", element).getChildWithName ("GridElementAttribute");
    EXPECT_EQ ((int) unknown["type"], 30);
    EXPECT_EQ (unknown.getNumChildren(), 0);

    auto style = Bytes (16, 0xff);
    // Byte 15 of a style is its attribute code, and code 7 reads as DisabledProperties.
    style[15] = 7;
    const auto code7 = read ("Style", style).getChildWithName ("StyleAttributes");
    EXPECT_EQ ((int) code7["type"], 7);
    EXPECT_TRUE (code7.getChild (0).hasType ("DisabledProperties"));

    const juce::ValueTree event ("AnimationEvent", { { "shape", 7 }, { "coloring", 1 }, { "speed", 3 }, { "color", 0x102030 } });
    // The color takes bytes 1 to 3, high byte first (0x102030 gives 10 20 30). The first byte
    // keeps its top bit set even when every field is zero, as the 0x80 below shows.
    EXPECT_EQ (write (event, 4), (Bytes { 0xef, 0x10, 0x20, 0x30 }));
    const juce::ValueTree still ("AnimationEvent", { { "shape", 0 }, { "coloring", 0 }, { "speed", 0 }, { "color", 0 } });
    EXPECT_EQ (write (still, 4)[0], 0x80);

    // The scale's start note and line offset have four bits each: what does not fit is held at 15.
    const juce::ValueTree scale ("Scale", { { "name", 2741 }, { "startNote", 20 }, { "lineOffset", 9 } });
    // The name goes low byte first (2741 gives 0xb5 0x0a) and byte 2 is left at 0xff. Byte 3 has
    // lineOffset 9 in its high nibble and startNote in its low one, where 20 is held at 15, which
    // gives 0x9f.
    EXPECT_EQ (write (scale, 4), (Bytes { 2741 & 0xff, 2741 >> 8, 0xff, 0x9f }));
    const auto scaleBack = read ("Scale", write (scale, 4));
    EXPECT_EQ ((int) scaleBack["startNote"], 15);
    EXPECT_EQ ((int) scaleBack["lineOffset"], 9);
}

TEST (Version1Records, LayoutImageRoundTrip)
{
    auto layout = makeValid (1, "Layout");
    auto main = layout.getChildWithName ("MainLayout");

    // Builds one main element for each kind code the version 1 schema knows, eight in all.
    for (int code : { 0, 10, 11, 12, 20, 21, 100, 200 })
    {
        static const std::map<int, const char*> kinds { { 0, "KeyAttributes" }, { 10, "ButtonNoteAttributes" },
                                                       { 11, "ButtonControlChangeAttributes" }, { 12, "ButtonProgramChangeAttributes" },
                                                       { 20, "Fader1DAttributes" }, { 21, "Fader2DAttributes" },
                                                       { 100, "AbletonLivepadAttributes" }, { 200, "APIZoneAttributes" } };
        auto element = makeValid (1, "GridElement");
        auto attribute = element.getChildWithName ("GridElementAttribute");
        attribute.setProperty ("type", code, nullptr).removeAllChildren (nullptr);
        attribute.appendChild (makeValid (1, kinds.at (code)), nullptr);
        main.appendChild (element, nullptr);
    }

    auto keyboard = makeValid (1, "Keyboard");
    keyboard.setProperty ("type", 3, nullptr);
    // A keyboard of type 3 goes into the alt half, so both halves of the image get data.
    layout.getChildWithName ("AltLayout").appendChild (keyboard, nullptr);
    ASSERT_TRUE (v1::isValid (layout));

    const auto image = write (layout, 12320);
    // Byte 20 holds the main half's grid element count and byte 23 the alt half's keyboard count.
    EXPECT_EQ (image[20], 8);
    EXPECT_EQ (image[23], 1);
    // The alt half starts at byte 6176. The test reads the keyboard's type at offset 53 and
    // requires the bytes from offset 72 + 4 to have been written.
    EXPECT_EQ (image[6176 + 53], 3);
    EXPECT_NE (image[6176 + 72 + 4], 0xff) << "a drum-pad keyboard still gets its attributes written";

    const auto back = read ("Layout", image);
    EXPECT_TRUE (v1::isValid (back)) << back.toXmlString();
    EXPECT_EQ (back.getChildWithName ("MainLayout").getNumChildren(), 8);
    // Writing the tree that was read must give back the same 12320 bytes.
    EXPECT_EQ (write (back, 12320), image);

    // Files of version 1 come from and go to their own image.
    const auto file = v1::VruoLabLayoutInterface::createDefaultValueTree ("old");
    EXPECT_TRUE (v1::VruoLabLayoutInterface::isValid (file));
    const auto defaultLayout = v1::LayoutTagInterface (v1::VruoLabLayoutInterface (file).revisions.getLayoutTag()).getLayout();
    // The default layout's uniqueID stays below 65536, and its version record carries the same
    // commit string that the version record tests expect for the editor.
    EXPECT_LT ((juce::int64) defaultLayout["uniqueID"], 65536);
    EXPECT_EQ (defaultLayout.getChildWithName ("VersionVuroData")["commit"].toString(), "d34d952d");

    std::vector<v2::Image> images;
    // Revisions are numbered from 1 in the order of the images, so the third tag gets 3.
    // createDataStruct fills images and returns how many it found.
    const auto threeTags = v1::RevisionsInterface::createValueTree ({ image, image, image });
    EXPECT_EQ ((int) threeTags.getChild (2)["revision"], 3);
    EXPECT_EQ (v1::RevisionsInterface::createDataStruct (threeTags, images), 3);
    EXPECT_EQ (images[2], image);
}
