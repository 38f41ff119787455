/*
 * Tests the version 2 and 3 codecs for version records, layout images, project images and layout
 * file revisions. The helpers write layouts into a buffer of v2::layoutImageSize prefilled with
 * 0xff, cut out byte ranges, and check runs that the writer left as 0xff. The offsets the tests
 * rely on in a layout image are: uniqueID in bytes 0 to 7, a 12-byte version record at 8, grid and
 * keyboard counts of the main and alt halves at 20 to 23, a MidiFX flag byte at 24, and the alt
 * half from 6176. A project image starts with its own header, and its layout slots of
 * layoutImageSize each begin at byte 24.
 */
#include "../SchemaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // Every caller goes through this one buffer size, so layout images of versions 2 and 3 are the
    // same size.
    Bytes layoutImageOf (int version, const juce::ValueTree& layout)
    {
        Bytes image (v2::layoutImageSize, 0xff);
        codecOf (version, "Layout").write (layout, { image.data(), image.size() });
        return image;
    }

    // Callers must keep offset + count within the image, because the iterators are not checked.
    Bytes bytesAt (const Bytes& image, std::size_t offset, std::size_t count)
    {
        return Bytes (image.begin() + (long) offset, image.begin() + (long) (offset + count));
    }

    bool allFF (const Bytes& image, std::size_t offset, std::size_t count)
    {
        const auto part = bytesAt (image, offset, count);
        return std::all_of (part.begin(), part.end(), [] (auto b) { return b == 0xff; });
    }

    juce::ValueTree versionTree (juce::var prefix, juce::var major, const char* commit)
    {
        return juce::ValueTree ("VersionVuroData", { { "prefix", prefix }, { "major", major }, { "minor", 0 }, { "patch", 3 },
                                                     { "commit", commit } });
    }
}

TEST (DocumentRecords, VersionRecords)
{
    // Each case is a version tree and the exact 12 bytes it must produce.
    struct Case { const char* what; juce::ValueTree tree; Bytes expected; };

    const Case cases[] = {
        { "the editor's data version", versionTree (86, 5, "d34d952d"), { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' } },
        { "a short commit keeps the fill", versionTree (86, 5, "abc"), { 'V', 5, 0, 3, 'a', 'b', 'c', 0xff, 0xff, 0xff, 0xff, 0xff } },
        { "only the low byte of a number", versionTree (86, 261, "abc"), { 'V', 5, 0, 3, 'a', 'b', 'c', 0xff, 0xff, 0xff, 0xff, 0xff } },
        { "a long commit is cut at eight", versionTree (86, 5, "0123456789"), { 'V', 5, 0, 3, '0', '1', '2', '3', '4', '5', '6', '7' } },
        { "nothing at all", juce::ValueTree(), { 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } },
    };

    for (auto& c : cases)
    {
        auto version = v2::editorSoftwareVersion();
        // The struct is filled with 0xff before the call, so any byte createDataStruct skips shows
        // as 0xff in the expected bytes.
        std::memset (&version, 0xff, sizeof (version));
        v2::VersionVuroDataInterface::createDataStruct (c.tree, version);

        Bytes bytes (12);
        std::memcpy (bytes.data(), &version, 12);
        EXPECT_EQ (bytes, c.expected) << c.what;
    }

    // What a short commit wrote reads back as that commit; eight zero bytes read as an empty one.
    Bytes shortCommit { 'V', 5, 0, 3, 'a', 'b', 'c', 0xff, 0xff, 0xff, 0xff, 0xff };
    // Reading stops at the 0xff fill, so the commit comes back as "abc".
    EXPECT_EQ (v2::VersionVuroDataInterface::createValueTree ({ shortCommit.data(), 12 })["commit"].toString(), "abc");
    Bytes zeroCommit { 'V', 5, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (v2::VersionVuroLabInterface::createValueTree ({ zeroCommit.data(), 12 })["commit"].toString(), "");

    // The editor's own software version, read as a VersionVuroLab tree: prefix 86, which is 'V',
    // and its own commit string.
    const auto lab = v2::VersionVuroLabInterface::createValueTree (v2::editorSoftwareVersion());
    EXPECT_TRUE (v2::VersionVuroLabInterface::isValid (lab));
    EXPECT_EQ ((int) lab["prefix"], 86);
    EXPECT_EQ (lab["commit"].toString(), "0f0ba163");
}

TEST (DocumentRecords, LayoutImage)
{
    for (int version : { 2, 3 })
    {
        // The default empty layout comes back byte for byte.
        const auto defaultImage = version == 2 ? v2::LayoutInterface::createDefaultDataStruct() : v3::LayoutInterface::createDefaultDataStruct();
        // A default layout has the editor's version record at 8, zero counts at 20 to 23 and flag
        // byte 0xfc, which means both MidiFX flags are off.
        EXPECT_EQ (bytesAt (defaultImage, 8, 12), (Bytes { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' }));
        EXPECT_EQ (bytesAt (defaultImage, 20, 5), (Bytes { 0, 0, 0, 0, 0xfc }));
        // uniqueID is read as a little-endian 64-bit value from byte 0.
        EXPECT_LE (juce::ByteOrder::littleEndianInt64 (defaultImage.data()), 65535);

        const auto defaultTree = codecOf (version, "Layout").read ({ defaultImage.data(), defaultImage.size() });
        EXPECT_TRUE (schemaOfVersion (version).validateByType (defaultTree));
        EXPECT_EQ (layoutImageOf (version, defaultTree), defaultImage) << "data version " << version;

        // A layout with elements in both halves.
        auto layout = makeValid (version, "Layout");
        auto main = layout.getChildWithName ("MainLayout");
        main.appendChild (makeValid (version, "Keyboard"), nullptr);
        main.appendChild (makeValid (version, "GridElement"), nullptr);
        layout.getChildWithName ("AltLayout").appendChild (makeValid (version, "GridElement"), nullptr);
        layout.setProperty ("uniqueID", 123456, nullptr);
        layout.setProperty ("mainMidiFX", 1, nullptr);

        const auto image = layoutImageOf (version, layout);
        // Main holds 1 grid and 1 keyboard, alt holds 1 grid and 0 keyboards, and 0xfd is
        // mainMidiFX on with altMidiFX off.
        EXPECT_EQ (bytesAt (image, 20, 5), (Bytes { 1, 1, 1, 0, 0xfd }));
        const auto back = codecOf (version, "Layout").read ({ image.data(), image.size() });
        EXPECT_TRUE (schemaOfVersion (version).validateByType (back));
        EXPECT_EQ ((int) back["uniqueID"], 123456);
        // The keyboard was added first but reads back after the grid element, and the rewrite
        // still matches. So each half of the image stores its grid elements before its keyboards.
        EXPECT_TRUE (back.getChildWithName ("MainLayout").getChild (0).hasType ("GridElement")) << "grid elements come first";
        EXPECT_EQ (layoutImageOf (version, back), image);
    }
}

TEST (DocumentRecords, LayoutImageEdges)
{
    auto layout = makeValid (3, "Layout");
    auto main = layout.getChildWithName ("MainLayout");
    for (int i = 0; i < 50; ++i)
        main.appendChild (juce::ValueTree ("GridElement"), nullptr);
    for (int i = 0; i < 5; ++i)
        main.appendChild (juce::ValueTree ("Keyboard"), nullptr);
    main.appendChild (juce::ValueTree ("Footswitch"), nullptr);

    const auto full = layoutImageOf (3, layout);
    // 50 grid elements are capped at 48 and 5 keyboards at 4. The footswitch does not appear in
    // either count.
    EXPECT_EQ (full[20], 48);
    EXPECT_EQ (full[21], 4);

    auto withoutAlt = makeValid (2, "Layout");
    withoutAlt.removeChild (withoutAlt.getChildWithName ("AltLayout"), nullptr);
    const auto noAlt = layoutImageOf (2, withoutAlt);
    // Without an AltLayout child the alt counts are zero and the whole alt half, from 6176 to the
    // end, stays 0xff.
    EXPECT_EQ (noAlt[22], 0);
    EXPECT_EQ (noAlt[23], 0);
    EXPECT_TRUE (allFF (noAlt, 6176, v2::layoutImageSize - 6176));

    auto withoutVersion = makeValid (2, "Layout");
    withoutVersion.removeChild (withoutVersion.getChildWithName ("VersionVuroData"), nullptr);
    const auto noVersion = layoutImageOf (2, withoutVersion);
    // Without a version child the layout gets the same header as the "nothing at all" case: four
    // zero bytes, with the commit bytes left at 0xff.
    EXPECT_EQ (bytesAt (noVersion, 8, 4), (Bytes { 0, 0, 0, 0 }));
    EXPECT_TRUE (allFF (noVersion, 12, 8));

    struct Flags { int main, alt; std::uint8_t byte; };
    // Bit 0 of byte 24 is mainMidiFX and bit 1 is altMidiFX, and the other bits stay 1. So main
    // only gives 0xfd, neither gives 0xfc and both give 0xff.
    for (auto f : { Flags { 1, 0, 0xfd }, Flags { 0, 0, 0xfc }, Flags { 1, 1, 0xff } })
    {
        auto flagged = makeValid (2, "Layout");
        flagged.setProperty ("mainMidiFX", f.main, nullptr).setProperty ("altMidiFX", f.alt, nullptr);
        EXPECT_EQ (layoutImageOf (2, flagged)[24], f.byte);
    }

    // A blank image (as an unused project slot) has counts of 255: it holds no elements.
    const Bytes blank (v2::layoutImageSize, 0xff);
    const auto fromBlank = codecOf (3, "Layout").read ({ blank.data(), blank.size() });
    // An all-0xff id reads as 4294967295, the largest value the tree range allows, and not as the
    // raw 64-bit value.
    EXPECT_EQ ((juce::int64) fromBlank["uniqueID"], 4294967295ll);
    EXPECT_EQ (fromBlank.getChildWithName ("MainLayout").getNumChildren(), 0);
    EXPECT_EQ (fromBlank.getChildWithName ("AltLayout").getNumChildren(), 0);

    // An image one byte shorter than layoutImageSize throws std::out_of_range instead of being
    // read.
    EXPECT_THROW (codecOf (3, "Layout").read ({ blank.data(), blank.size() - 1 }), std::out_of_range) << "a short image is refused";
}

TEST (DocumentRecords, IdsAreWrittenWithinTheTreesRange)
{
    // An id the tree cannot hold is written as the largest it can, so what is read back is what was written.
    const Bytes largest { 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0 };

    // Both 2^40 and -1 are outside the range, and both are written as the largest value, not cut
    // to their low bits or to zero.
    for (juce::int64 id : { juce::int64 (1) << 40, juce::int64 (-1) })
    {
        for (int version : { 1, 2, 3 })
        {
            auto layout = makeValid (version, "Layout");
            layout.setProperty ("uniqueID", id, nullptr);
            const auto image = layoutImageOf (version, layout);
            // 4294967295 is stored little-endian in bytes 0 to 3, and bytes 4 to 7 are zero.
            EXPECT_EQ (bytesAt (image, 0, 8), largest) << "layout, data version " << version << ", id " << id;

            const auto back = codecOf (version, "Layout").read ({ image.data(), image.size() });
            EXPECT_EQ ((juce::int64) back["uniqueID"], 4294967295ll);
            // A clamped id survives reading and rewriting, so the image is stable after one pass.
            EXPECT_EQ (layoutImageOf (version, back), image) << "data version " << version;
        }

        for (int version : { 2, 3 })
        {
            // Project ids are clamped the same way, at the start of the project image.
            auto project = version == 2 ? v2::VuroLabProjectInterface::createDefaultValueTree ("Ids")
                                        : v3::VuroLabProjectInterface::createDefaultValueTree ("Ids");
            project.setProperty ("uniqueID", id, nullptr);

            Bytes image (v2::projectImageSize, 0xff);
            codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });
            EXPECT_EQ (bytesAt (image, 0, 8), largest) << "project, data version " << version << ", id " << id;
            EXPECT_EQ ((juce::int64) codecOf (version, "VuroLabProject").read ({ image.data(), image.size() })["uniqueID"],
                       4294967295ll);
        }
    }
}

TEST (DocumentRecords, LayoutFilesAndRevisions)
{
    const auto file = v3::VruoLabLayoutInterface::createDefaultValueTree ("Drums");
    EXPECT_TRUE (v3::VruoLabLayoutInterface::isValid (file));
    EXPECT_EQ (file["name"].toString(), "Drums");
    // The file's first child is its VersionVuroLab record.
    EXPECT_EQ (file.getChild (0).getType().toString(), "VersionVuroLab");

    v3::VruoLabLayoutInterface accessor (file);
    const auto tag = accessor.revisions.getLayoutTag();
    // A new file holds one revision tag numbered 1, with an empty tag name and a date that parses
    // as ISO 8601.
    EXPECT_EQ ((int) tag["revision"], 1);
    EXPECT_EQ (tag["tagName"].toString(), "");
    EXPECT_TRUE (juce::Time::fromISO8601 (tag["date"].toString()).toMilliseconds() > 0);

    const auto image = v3::LayoutInterface::createDefaultDataStruct();
    // addLayoutTag appends a tag numbered one past the last, here 2.
    accessor.revisions.addLayoutTag ({ image.data(), image.size() }, "second", "2026-01-01T00:00:00.000Z");
    EXPECT_EQ ((int) accessor.revisions.tree.getChild (1)["revision"], 2);

    std::vector<v2::Image> images;
    EXPECT_EQ (v3::RevisionsInterface::createDataStruct (accessor.revisions.tree, images), 2);
    ASSERT_EQ (images.size(), 2u);
    EXPECT_EQ (images[1], image);

    Bytes fromTag (v2::layoutImageSize, 0xff);
    // A single tag can also be written on its own into a layout buffer, and it gives the image it
    // was given.
    v3::LayoutTagInterface::createDataStruct (accessor.revisions.tree.getChild (1), { fromTag.data(), fromTag.size() });
    EXPECT_EQ (fromTag, image);

    // Rebuilding tags from images numbers them from 1 again.
    const auto rebuilt = v2::RevisionsInterface::createValueTree (images);
    EXPECT_EQ (rebuilt.getNumChildren(), 2);
    EXPECT_EQ ((int) rebuilt.getChild (1)["revision"], 2);
}

TEST (DocumentRecords, ProjectImage)
{
    for (int version : { 2, 3 })
    {
        // Default projects have 8 slots in version 2 and 16 in version 3, named Layout_1 onwards.
        const int slots = version == 2 ? 8 : 16;
        auto project = version == 2 ? v2::VuroLabProjectInterface::createDefaultValueTree ("Live set")
                                    : v3::VuroLabProjectInterface::createDefaultValueTree ("Live set");
        EXPECT_TRUE (schemaOfVersion (version).validateByType (project));

        auto layouts = project.getChildWithName ("ProjectLayouts");
        ASSERT_EQ (layouts.getNumChildren(), slots);
        EXPECT_EQ (layouts.getChild (slots - 1)["name"].toString(), "Layout_" + juce::String (slots));

        // Ten layouts: version 2 writes eight, version 3 ten and header-only slots after them.
        while (layouts.getNumChildren() > 10)
            layouts.removeChild (layouts.getNumChildren() - 1, nullptr);
        // Version 2 has only eight slots, so two extra default files are added to reach ten.
        while (layouts.getNumChildren() < 10)
            layouts.appendChild (v2::VruoLabLayoutInterface::createDefaultValueTree ("extra"), nullptr);

        Bytes image (v2::projectImageSize, 0xff);
        // Both bytes lie outside the parts the project writer touches, and they must still hold
        // these values afterwards.
        image[205334] = 0x12;
        image[197144] = 0x34;
        codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });

        EXPECT_EQ ((int) image[205334], 0x12) << "the data block is not touched";
        EXPECT_EQ ((int) image[197144], 0x34);
        EXPECT_EQ (bytesAt (image, 8, 12), (Bytes { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' }));
        // The default project's id is 65535, written at byte 0.
        EXPECT_EQ (juce::ByteOrder::littleEndianInt64 (image.data()), 65535);

        for (int slot = 0; slot < 16; ++slot)
        {
            // Slot n starts at 24 + n × layoutImageSize. Version 2 writes eight full slots and
            // leaves slots 8 to 15 at 0xff. Version 3 writes ten full slots, then six header-only
            // slots with four zero bytes and 0xff where the version record starts.
            const auto offset = 24 + (std::size_t) slot * v2::layoutImageSize;
            if (slot < std::min (10, slots))
                EXPECT_EQ (image[offset + 8], 'V') << "slot " << slot;
            else if (slot < slots)
                EXPECT_EQ (bytesAt (image, offset + 8, 5), (Bytes { 0, 0, 0, 0, 0xff })) << "header-only slot " << slot;
            else
                EXPECT_TRUE (allFF (image, offset, v2::layoutImageSize)) << "unused slot " << slot;
        }

        // And back, slot by slot.
        const auto back = codecOf (version, "VuroLabProject").read ({ image.data(), image.size() });
        EXPECT_EQ ((int) back["selectedLayouts"], 65535);
        // Reading gives one child per slot of the version, 8 or 16, not the ten that were written.
        EXPECT_EQ (back.getChildWithName ("ProjectLayouts").getNumChildren(), slots);
        EXPECT_EQ (back.getChildWithName ("ProjectLayouts").getChild (2)["name"].toString(), "Layout_3");
    }
}

TEST (DocumentRecords, ProjectLayoutSlots)
{
    auto project = v2::VuroLabProjectInterface::createDefaultValueTree ("p");
    v2::VuroLabProjectInterface accessor (project);
    const auto before = project.toXmlString();

    // A bare Layout tree is not a layout file, so it is refused and the project stays unchanged.
    EXPECT_FALSE (accessor.setLayout (juce::ValueTree ("Layout"), 2));
    EXPECT_EQ (project.toXmlString(), before);

    const auto replacement = v2::VruoLabLayoutInterface::createDefaultValueTree ("new");
    EXPECT_TRUE (accessor.setLayout (replacement, 2));
    EXPECT_EQ (v2::ProjectLayoutsInterface::getLayout (accessor.projectLayouts, 2)["name"].toString(), "new");
    EXPECT_EQ (accessor.projectLayouts.getNumChildren(), 8);

    // An index past the last slot appends the file instead of failing. getLayout with an index
    // past the end gives an invalid tree.
    EXPECT_TRUE (accessor.setLayout (replacement, 20));
    EXPECT_EQ (accessor.projectLayouts.getNumChildren(), 9) << "an index beyond the slots appends";
    EXPECT_FALSE (v2::ProjectLayoutsInterface::getLayout (accessor.projectLayouts, 42).isValid());

    // A project without its version child.
    project.removeChild (project.getChildWithName ("VersionVuroData"), nullptr);
    Bytes image (v2::projectImageSize, 0xff);
    codecOf (2, "VuroLabProject").write (project, { image.data(), image.size() });
    // A project without its version child writes the same empty version header as a layout: four
    // zero bytes, with the commit bytes left at 0xff.
    EXPECT_EQ (bytesAt (image, 8, 4), (Bytes { 0, 0, 0, 0 }));
    EXPECT_TRUE (allFF (image, 12, 8));
}
