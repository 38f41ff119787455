/*
 * Tests the byte image of a project and of its layouts for data versions 4 and 5. Default value
 * trees are written into a fixed-size image through the version's codec, then read back either
 * from the image alone or against the source tree. The helpers at the top build blank images,
 * write whole projects and single layouts, and swap the Layout under a layout file's tag, so tests
 * can compare slices of one project image with layouts written on their own. The tests also pin
 * down how missing, surplus and blank slots, an oversized id, a broken element, a short buffer and
 * out-of-range settings are handled.
 */
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace image_fixtures;

namespace
{
    // Sizes in bytes of a whole project image and of one layout slot: the 24-byte header, eight
    // slots (63040 bytes), an 8190-byte device block, two zero bytes and 24 bytes of settings add
    // up to 71280.
    constexpr std::size_t projectSize = 71280, layoutSize = 7880;
    // Start of a slot in the project image: slot 0 begins at 24, slot 2 at 24 + 2 × 7880 = 15784,
    // and slot 7 ends at 63064, where the device block starts.
    std::size_t slotOffset (int slot) { return 24 + layoutSize * (std::size_t) slot; }

    // Zero-filled buffer of projectSize, then given the version 5 blank structure; writes start
    // from it so that bytes the codec does not touch hold blank values.
    Bytes blankProject()
    {
        Bytes image (projectSize, 0);
        v5::VuroLabProjectInterface::createBlankDataStruct ({ image.data(), image.size() });
        return image;
    }

    // The image is taken by value, so each call writes into its own copy and returns it.
    Bytes writeProject (int version, const juce::ValueTree& project, Bytes image = blankProject())
    {
        codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });
        return image;
    }

    // Serialises a lone layout tree from a blank v5::Layout, the same way a slot holds it, so a
    // slot of a project image can be compared with it byte for byte.
    Bytes layoutImage (int version, const juce::ValueTree& layout)
    {
        v5::Layout image;
        v5::LayoutInterface::createBlankDataStruct (image);
        codecOf (version, "Layout").write (layout, bytesOf (image));
        // Copies the struct's bytes out so the result outlives the local struct.
        const auto bytes = bytesOf (image);
        return Bytes (bytes.data(), bytes.data() + bytes.size());
    }

    juce::ValueTree layoutOfFile (const juce::ValueTree& file) { return findFirst (file, "Layout"); }

    // The first 23 bytes of a slot that the project tree has no layout for.
    Bytes blankSlotHeader()
    {
        return { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 2 };
    }

    /** A layout with something on it, so that a slot shows whose it is. */
    juce::ValueTree layoutWithElements (std::uint32_t seed)
    {
        // Grid element and keyboard get different seeds, so layouts built from different seeds
        // differ and their slot images can be told apart.
        auto layout = v5::LayoutInterface::createDefaultValueTree();
        layout.addChild (gridElement (5, 20, seed), 0, nullptr);
        layout.addChild (keyboard (5, 1, seed + 1), 1, nullptr);
        return layout;
    }

    // ValueTree handles share their data, so this changes the caller's tree in place; the same
    // handle is returned for chaining.
    juce::ValueTree replaceLayout (juce::ValueTree file, const juce::ValueTree& layout)
    {
        auto tag = findFirst (file, "LayoutTag");
        tag.removeChild (tag.getChildWithName ("Layout"), nullptr);
        tag.appendChild (layout, nullptr);
        return file;
    }
}

TEST (ProjectImage, NewProjectsAndLayouts)
{
    for (int version : { 4, 5 })
    {
        // Taken before the tree is built, so every revision date must fall within five seconds of
        // it.
        const auto before = juce::Time::getCurrentTime();
        const auto project = version == 5 ? v5::VuroLabProjectInterface::createDefaultValueTree ("Band")
                                          : v4::VuroLabProjectInterface::createDefaultValueTree ("Band");

        EXPECT_TRUE (schemaOfVersion (version).validateByType (project)) << version;
        EXPECT_EQ (project["name"].toString(), "Band");
        EXPECT_EQ (number (project, "selectedLayouts"), 65535);
        EXPECT_EQ (number (project, "uniqueID"), 65535);
        EXPECT_EQ (project.getChildWithName ("VersionVuroData")["commit"].toString(), "d34d952d");

        const auto layouts = project.getChildWithName ("ProjectLayouts");
        ASSERT_EQ (layouts.getNumChildren(), 8);

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto file = layouts.getChild (slot);
            EXPECT_EQ (file["name"].toString(), "Layout_" + juce::String (slot + 1));

            const auto editor = file.getChildWithName ("VersionVuroLab");
            EXPECT_EQ (juce::String (number (editor, "major")) + "." + juce::String (number (editor, "minor")) + "."
                           + juce::String (number (editor, "patch")) + " " + editor["commit"].toString(),
                       "1.6.1 0f0ba163");

            const auto revisions = file.getChildWithName ("Revisions");
            ASSERT_EQ (revisions.getNumChildren(), 1);
            const auto tag = revisions.getChild (0);
            EXPECT_EQ (number (tag, "revision"), 1);
            EXPECT_EQ (tag["tagName"].toString(), "");

            const auto date = juce::Time::fromISO8601 (tag["date"].toString());
            EXPECT_LE (std::abs ((date - before).inSeconds()), 5.0) << tag["date"].toString();

            const auto layout = tag.getChildWithName ("Layout");
            EXPECT_LT (number (layout, "uniqueID"), 65536);
            // A default layout has three children; blank slots decode to the same count further
            // below.
            EXPECT_EQ (layout.getNumChildren(), 3);
            EXPECT_EQ (number (layout.getChildWithName ("VersionVuroData"), "major"), 5);
        }
    }

    // The tag keeps the given name and revision number unchanged.
    const auto tag = v5::LayoutTagInterface::createDefaultValueTree ("draft", 7);
    EXPECT_EQ (number (tag, "revision"), 7);
    EXPECT_EQ (tag["tagName"].toString(), "draft");
    EXPECT_TRUE (v5::LayoutTagInterface::isValid (tag));
    EXPECT_TRUE (v5::VruoLabLayoutInterface::isValid (v5::VruoLabLayoutInterface::createDefaultValueTree ("Solo")));
}

TEST (ProjectImage, DefaultProjectRoundTrips)
{
    const auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("Band");
    const auto image = writeProject (5, project);
    // Writing never resizes the image.
    ASSERT_EQ (image.size(), projectSize);

    // The first eight bytes hold the uniqueID (65535 by default), followed by the same commit text
    // as the default VersionVuroData, then four 0xff bytes.
    EXPECT_EQ (slice (image, 0, 24), (Bytes { 0xff, 0xff, 0, 0, 0, 0, 0, 0, 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd',
                                              0xff, 0xff, 0xff, 0xff }));

    const auto layouts = project.getChildWithName ("ProjectLayouts");
    // Each slot must equal its layout written alone, so the project codec adds nothing to a slot
    // beyond the layout codec.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (slice (image, slotOffset (slot), layoutSize), layoutImage (5, layoutOfFile (layouts.getChild (slot)))) << slot;

    // The device's block stays empty and the settings keep their defaults.
    EXPECT_EQ (slice (image, 63064, 8190), Bytes (8190, 0xff));
    // The two bytes between the device block and the settings stay zero after writing.
    EXPECT_EQ (slice (image, 71254, 2), Bytes (2, 0));
    // Settings are the last 24 bytes, 71256 to 71280, and decode back to their defaults.
    const auto settings = v4::ProjectSettingsInterface::createValueTree ({ image.data() + 71256, 24 });
    EXPECT_TRUE (sameTree (settings, v4::ProjectSettingsInterface::createDefaultValueTree()));

    // Read back keeping what the image cannot hold: the same project.
    EXPECT_TRUE (sameTree (v5::VuroLabProjectInterface::rebuildValueTree ("Band", { image.data(), image.size() }, project), project));

    // Read back from the image alone: the same layouts under slot names, each with one new revision.
    const auto plain = v5::VuroLabProjectInterface::createValueTree ("Band", { image.data(), image.size() });
    EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (plain));
    // Only the Layout node is compared, since file names and revision dates come from the reading
    // and not from the image.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_TRUE (sameTree (layoutOfFile (plain.getChildWithName ("ProjectLayouts").getChild (slot)),
                               layoutOfFile (layouts.getChild (slot)))) << slot;

    // The overload without a name still restores the data-version node from the header.
    EXPECT_TRUE (sameTree (v5::VuroLabProjectInterface::createValueTree ({ image.data(), image.size() }).getChildWithName ("VersionVuroData"),
                           project.getChildWithName ("VersionVuroData")));
}

TEST (ProjectImage, AnOpenedProjectKeepsItsNamesAndRevisions)
{
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("Band");
    // A non-default selection, which the rebuild must carry over from the source tree.
    project.setProperty ("selectedLayouts", 4, nullptr);
    auto layouts = project.getChildWithName ("ProjectLayouts");

    // Edits slot 2 of the project itself, because the child handle shares the project's data.
    auto verse = replaceLayout (layouts.getChild (2), layoutWithElements (40));
    verse.setProperty ("name", "Verse", nullptr);
    auto revisions = verse.getChildWithName ("Revisions");
    auto first = revisions.getChild (0);
    first.setProperty ("tagName", "live", nullptr);
    first.setProperty ("date", "2021-03-04T05:06:07.000+01:00", nullptr);
    // Tag name, date and revision are set to non-default values so the comparison shows they come
    // from the source tree.
    first.setProperty ("revision", 3, nullptr);

    // A later revision of the current data version, and one of an older layout that cannot be shown as such.
    v5::RevisionsInterface::addRevision (revisions, { layoutImage (5, layoutWithElements (50)).data(), layoutSize }, "rehearsal",
                                         "2021-01-01T00:00:00.000Z");
    // A third revision holding version 3 layout data, which a rebuild without a conversion leaves
    // out.
    auto older = v5::LayoutTagInterface::createDefaultValueTree ("old", 1);
    replaceLayout (older, makeValid (3, "Layout"));
    revisions.appendChild (older, nullptr);

    const auto image = writeProject (5, project);
    const auto opened = v5::VuroLabProjectInterface::rebuildValueTree ("Band", { image.data(), image.size() }, project);
    ASSERT_TRUE (v5::VuroLabProjectInterface::isValid (opened));
    EXPECT_EQ (number (opened, "selectedLayouts"), 4);

    const auto openedVerse = opened.getChildWithName ("ProjectLayouts").getChild (2);
    EXPECT_EQ (openedVerse["name"].toString(), "Verse");
    const auto openedRevisions = openedVerse.getChildWithName ("Revisions");
    ASSERT_EQ (openedRevisions.getNumChildren(), 2) << "the older layout cannot be carried without its upgrade";
    EXPECT_TRUE (sameTree (openedRevisions.getChild (0), first));
    // The later revision added through addRevision is kept as the second one.
    EXPECT_TRUE (sameTree (openedRevisions.getChild (1), revisions.getChild (1)));

    // With a conversion for the older layout it is kept as well.
    const auto asEmpty = [] (const juce::ValueTree& layout, v5::Layout& converted)
    {
        if (! layout.hasType ("Layout"))
            return false;

        v5::LayoutInterface::createDefaultDataStruct (converted);
        return true;
    };
    const auto withUpgrade = v5::VuroLabProjectInterface::rebuildValueTree ("Band", { image.data(), image.size() }, project, asEmpty);
    const auto upgraded = withUpgrade.getChildWithName ("ProjectLayouts").getChild (2).getChildWithName ("Revisions");
    // With the conversion all three revisions survive, the converted one still last and still
    // tagged.
    ASSERT_EQ (upgraded.getNumChildren(), 3);
    EXPECT_EQ (upgraded.getChild (2)["tagName"].toString(), "old");
    EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (withUpgrade));

    // A single layout file rebuilt from its image, and a source that is no layout file.
    const auto file = v5::VruoLabLayoutInterface::rebuildValueTree (verse, { image.data() + slotOffset (2), layoutSize }, "Layout_3");
    // The source file supplies the rebuilt file's name.
    EXPECT_EQ (file["name"].toString(), "Verse");
    // An empty ValueTree as source falls back to the given name and makes a single revision.
    const auto unnamed = v5::VruoLabLayoutInterface::rebuildValueTree ({}, { image.data() + slotOffset (2), layoutSize }, "Layout_3");
    EXPECT_EQ (unnamed["name"].toString(), "Layout_3");
    EXPECT_EQ (unnamed.getChildWithName ("Revisions").getNumChildren(), 1);
}

TEST (ProjectImage, MissingSurplusAndBlankSlots)
{
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("Five");
    auto layouts = project.getChildWithName ("ProjectLayouts");
    // Trims the default eight slots to five, leaving slots 5 to 7 without a layout.
    while (layouts.getNumChildren() > 5)
        layouts.removeChild (5, nullptr);

    const auto image = writeProject (5, project);
    for (int slot = 5; slot < 8; ++slot)
    {
        // Unused slots get the blank header, and bytes 7832 to 7834 of the slot hold fixed values
        // as well.
        EXPECT_EQ (slice (image, slotOffset (slot), 23), blankSlotHeader()) << slot;
        EXPECT_EQ (slice (image, slotOffset (slot) + 7832, 3), (Bytes { 0x01, 0x00, 0x0a })) << slot;
    }

    // Blank slots come back as empty layouts, never as 255 elements.
    const auto opened = v5::VuroLabProjectInterface::createValueTree ("Five", { image.data(), image.size() });
    EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (opened));
    // Slot 6 is blank in the image, yet decodes to a default layout with three children.
    EXPECT_EQ (layoutOfFile (opened.getChildWithName ("ProjectLayouts").getChild (6)).getNumChildren(), 3);

    // Even a fully blank image yields eight valid layout files.
    const auto blank = blankProject();
    const auto fromBlank = v5::VuroLabProjectInterface::createValueTree ("Blank", { blank.data(), blank.size() });
    EXPECT_EQ (fromBlank.getChildWithName ("ProjectLayouts").getNumChildren(), 8);
    for (const auto& file : fromBlank.getChildWithName ("ProjectLayouts"))
        EXPECT_TRUE (v5::VruoLabLayoutInterface::isValid (file));

    // A ninth layout is not written anywhere.
    auto nine = v5::VuroLabProjectInterface::createDefaultValueTree ("Nine");
    // A ninth file with real content is appended; the image must match, byte for byte, that of the
    // same project with the ninth removed.
    nine.getChildWithName ("ProjectLayouts").appendChild (v5::VruoLabLayoutInterface::createDefaultValueTree ("Extra"), nullptr);
    auto ninth = nine.getChildWithName ("ProjectLayouts").getChild (8);
    replaceLayout (ninth, layoutWithElements (9));
    EXPECT_EQ (writeProject (5, nine), writeProject (5, [&] { auto eight = nine.createCopy();
                                                              eight.getChildWithName ("ProjectLayouts").removeChild (8, nullptr);
                                                              return eight; }()));

    // Ids beyond the tree's range are written as its largest.
    auto bigId = v5::VuroLabProjectInterface::createDefaultValueTree ("Id");
    // 2^40 does not fit the id field: the first four bytes become 0xff and the id reads back as
    // 4294967295.
    bigId.setProperty ("uniqueID", juce::int64 (1) << 40, nullptr);
    const auto bigIdImage = writeProject (5, bigId);
    EXPECT_EQ (slice (bigIdImage, 0, 8), (Bytes { 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0 }));
    EXPECT_EQ (number (v5::VuroLabProjectInterface::createValueTree ("Id", { bigIdImage.data(), bigIdImage.size() }), "uniqueID"),
               4294967295ll);
}

TEST (ProjectImage, AProjectIsWrittenWholeOrNotAtAll)
{
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("Broken");
    auto layout = layoutWithElements (60);
    // A button whose attribute union is emptied, which the writer rejects by throwing.
    auto button = gridElement (5, 10, 61, 1);
    findFirst (button, "ButtonAttributesUnion").removeAllChildren (nullptr);
    layout.appendChild (button, nullptr);
    replaceLayout (project.getChildWithName ("ProjectLayouts").getChild (6), layout);

    auto image = blankProject();
    // Copied before writing, so the test proves a failing write leaves every byte as it was,
    // although the slots before slot 6 are valid.
    const auto before = image;
    EXPECT_THROW (v5::VuroLabProjectInterface::createDataStruct (project, { image.data(), image.size() }), std::runtime_error);
    EXPECT_EQ (image, before);
    // The layouts-only writer gives the same guarantee.
    EXPECT_THROW (v5::ProjectLayoutsInterface::createDataStruct (project.getChildWithName ("ProjectLayouts"),
                                                                 { image.data(), image.size() }),
                  std::runtime_error);
    EXPECT_EQ (image, before);

    // One byte short of a full image; reading it throws out_of_range instead of reading past the
    // end.
    const Bytes tooShort (projectSize - 1, 0xff);
    EXPECT_THROW (v5::VuroLabProjectInterface::createValueTree ("Short", { tooShort.data(), tooShort.size() }), std::out_of_range);
}

TEST (ProjectImage, ReplacingASlot)
{
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("Band");
    // A deep copy, because the wrapper edits project through the shared handle.
    const auto original = project.createCopy();
    v5::VuroLabProjectInterface wrapper (project);

    auto withoutTag = v5::VruoLabLayoutInterface::createDefaultValueTree ("Broken");
    withoutTag.getChildWithName ("Revisions").removeAllChildren (nullptr);
    // A layout file without revisions is refused and the project stays untouched.
    EXPECT_FALSE (wrapper.setLayout (withoutTag, 3));
    EXPECT_TRUE (project.isEquivalentTo (original));

    auto chorus = replaceLayout (v5::VruoLabLayoutInterface::createDefaultValueTree ("Chorus"), layoutWithElements (70));
    EXPECT_TRUE (wrapper.setLayout (chorus, 3));
    const auto layouts = project.getChildWithName ("ProjectLayouts");
    // Replacing a slot keeps the slot count at eight.
    EXPECT_EQ (layouts.getNumChildren(), 8);
    EXPECT_TRUE (sameTree (v5::ProjectLayoutsInterface::getLayout (layouts, 3), chorus));

    chorus.setProperty ("name", "Changed later", nullptr);
    EXPECT_EQ (v5::ProjectLayoutsInterface::getLayout (layouts, 3)["name"].toString(), "Chorus") << "the project holds a copy";
    // Index 8 is past the last slot, so getLayout returns an invalid tree.
    EXPECT_FALSE (v5::ProjectLayoutsInterface::getLayout (layouts, 8).isValid());
}

TEST (ProjectImage, RevisionsAndTags)
{
    const auto first = layoutImage (5, layoutWithElements (80));
    const auto second = layoutImage (5, layoutWithElements (81));
    // Revisions built from images are numbered from 1 in order; the same image may appear more
    // than once.
    const auto revisions = v5::RevisionsInterface::createValueTree ({ first, second, first });
    ASSERT_EQ (revisions.getNumChildren(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (number (revisions.getChild (i), "revision"), i + 1);

    std::vector<v5::Image> images;
    // Returns how many images it filled, one per revision and in the same order.
    EXPECT_EQ (v5::RevisionsInterface::createDataStruct (revisions, images), 3);
    ASSERT_EQ (images.size(), 3u);
    EXPECT_EQ (images[1], second);

    // With four revisions present, the added tag becomes revision 5, one past the last.
    v4::RevisionsInterface four (v4::RevisionsInterface::createValueTree ({ first, first, first, first }));
    four.addLayoutTag ({ second.data(), second.size() }, "fifth", "2020-02-02T02:02:02.000Z");
    EXPECT_EQ (number (four.tree.getChild (4), "revision"), 5);
    EXPECT_EQ (four.tree.getChild (4)["tagName"].toString(), "fifth");

    v5::Layout fromTag;
    v5::LayoutInterface::createBlankDataStruct (fromTag);
    // Writing a single tag reproduces the image it was built from.
    v5::LayoutTagInterface::createDataStruct (revisions.getChild (1), bytesOf (fromTag));
    EXPECT_EQ (std::memcmp (&fromTag, second.data(), layoutSize), 0);
}

TEST (ProjectImage, DataVersion4Projects)
{
    auto project = v4::VuroLabProjectInterface::createDefaultValueTree ("Old");
    EXPECT_EQ (number (project, "uniqueID"), 65535);
    EXPECT_TRUE (v4::VuroLabProjectInterface::isValid (project));

    auto layouts = project.getChildWithName ("ProjectLayouts");
    // Keeps three slots, so the version 4 writer must blank slots 3 to 7.
    while (layouts.getNumChildren() > 3)
        layouts.removeChild (3, nullptr);

    const auto image = writeProject (4, project);
    for (int slot = 3; slot < 8; ++slot)
        EXPECT_EQ (slice (image, slotOffset (slot), 23), blankSlotHeader()) << slot;

    // A version 4 slot matches a layout written alone by the version 4 codec.
    EXPECT_EQ (slice (image, slotOffset (0), layoutSize), layoutImage (4, layoutOfFile (layouts.getChild (0))));
}

TEST (ProjectImage, ProjectSettings)
{
    const auto image = blankProject();
    // The settings bytes a blank image starts with.
    EXPECT_EQ (slice (image, 71256, 5), (Bytes { 0x00, 0xff, 0x78, 0x00, 0x08 }));

    auto settings = v4::ProjectSettingsInterface::createValueTree ({ image.data() + 71256, 24 });
    EXPECT_EQ (number (settings, "tempo"), 120);
    EXPECT_EQ (number (settings, "usbCompositeMPE"), 1);

    // Setting through the property clamps 400 to the top of its range, 300, while the setProperty
    // calls below write their values into the tree as given.
    v4::ProjectSettingsInterface::property ("tempo").set (settings, 400, nullptr);
    EXPECT_EQ (number (settings, "tempo"), 300);
    settings.setProperty ("tempoSource", 2, nullptr);
    settings.setProperty ("numSplitterCV", 12, nullptr);
    settings.setProperty ("metronomeEnabled", 1, nullptr);
    settings.setProperty ("footswitchBEnabled", 1, nullptr);

    auto bytes = slice (image, 71256, 24);
    // Only the first five bytes change; the other 19 keep the blank image's values.
    v4::ProjectSettingsInterface::createDataStruct (settings, { bytes.data(), bytes.size() });
    EXPECT_EQ (slice (bytes, 0, 5), (Bytes { 0x02, 0xff, 0x2c, 0x01, 0xcd }));
    EXPECT_EQ (slice (bytes, 5, 19), slice (image, 71261, 19));

    // Out-of-range bytes are clamped when read: tempoSource to 3, tempo to 20 and numSplitterCV to
    // 12.
    Bytes outOfRange { 9, 0, 0x10, 0x00, 0xf0 };
    outOfRange.resize (24, 0xff);
    const auto clamped = v4::ProjectSettingsInterface::createValueTree ({ outOfRange.data(), outOfRange.size() });
    EXPECT_EQ (number (clamped, "tempoSource"), 3);
    EXPECT_EQ (number (clamped, "tempo"), 20);
    EXPECT_EQ (number (clamped, "numSplitterCV"), 12);
}
