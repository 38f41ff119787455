#include "../SchemaFixtures.h"

#include "model/records_v1/ProjectUpgrades.h"

#include <gtest/gtest.h>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    const std::map<int, const char*> gridKindsV1ToV3 { { 0, "KeyAttributes" }, { 10, "ButtonNoteAttributes" },
                                                       { 11, "ButtonControlChangeAttributes" }, { 12, "ButtonProgramChangeAttributes" },
                                                       { 20, "Fader1DAttributes" }, { 21, "Fader2DAttributes" },
                                                       { 100, "AbletonLivepadAttributes" }, { 200, "APIZoneAttributes" } };

    const std::map<int, const char*> gridKindsV4 { { 0, "KeyAttributes" }, { 10, "ButtonAttributes" }, { 20, "Fader1DAttributes" },
                                                   { 21, "Fader2DAttributes" }, { 100, "AbletonLivepadAttributes" },
                                                   { 200, "APIZoneAttributes" } };

    juce::ValueTree element (int version, int code, const char* attributes)
    {
        auto e = makeValid (version, "GridElement");
        auto attribute = e.getChildWithName ("GridElementAttribute");
        attribute.setProperty ("type", code, nullptr).removeAllChildren (nullptr);
        attribute.appendChild (makeValid (version, attributes), nullptr);
        return e;
    }

    /** A layout of an older version with one element of every kind it knows and keyboards of types 0 to 3. */
    juce::ValueTree fullLayout (int version)
    {
        auto layout = makeValid (version, "Layout");
        auto holder = version <= 3 ? layout.getChildWithName ("MainLayout") : layout;

        for (auto& [code, kind] : version <= 3 ? gridKindsV1ToV3 : gridKindsV4)
            holder.appendChild (element (version, code, kind), nullptr);

        for (int type = 0; type < 4; ++type)
            holder.appendChild (makeValid (version, "Keyboard").setProperty ("type", type, nullptr), nullptr);

        if (version == 4)
            holder.appendChild (makeValid (4, "Footswitch"), nullptr);

        // Stamped as the old editors stamped their layouts (an image without a commit counts as blank).
        layout.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
              .setProperty ("commit", "0badf00d", nullptr);

        EXPECT_TRUE (schemaOfVersion (version).validateByType (layout)) << "fixture of version " << version;
        return layout;
    }

    Bytes imageOf (int version, const juce::ValueTree& layout)
    {
        Bytes image (version <= 3 ? 12320 : 7880, 0xff);
        codecOf (version, "Layout").write (layout, { image.data(), image.size() });
        return image;
    }

    /** Runs the steps from the image's own version up to 5. */
    Bytes upgradeToCurrent (int version, Bytes image, UpgradeNotes& notes)
    {
        Bytes next;
        auto step = [&] (void (*convert) (ConstPackedBytes, PackedBytes, UpgradeNotes*), std::size_t size)
        {
            next.assign (size, 0xff);
            convert ({ image.data(), image.size() }, { next.data(), next.size() }, &notes);
            image.swap (next);
        };

        if (version == 1) step (convertLayoutV1ToV2, 12320);
        if (version <= 2) step (convertLayoutV2ToV3, 12320);
        if (version <= 3) step (convertLayoutV3ToV4, 7880);
        step (convertLayoutV4ToV5, 7880);
        return image;
    }
}

TEST (UpgradeToCurrent, LayoutsOfEveryOlderVersionBecomeValidCurrentLayouts)
{
    for (int version = 1; version <= 4; ++version)
    {
        UpgradeNotes notes;
        const auto current = upgradeToCurrent (version, imageOf (version, fullLayout (version)), notes);

        const auto layout = v5::LayoutInterface::createValueTree ({ current.data(), current.size() });
        EXPECT_TRUE (v5::LayoutInterface::isValid (layout)) << "from data version " << version << "\n" << layout.toXmlString();

        int grids = 0, keyboards = 0, footswitches = 0;
        for (const auto& child : layout)
        {
            grids += child.hasType ("GridElement");
            keyboards += child.hasType ("Keyboard");
            footswitches += child.hasType ("Footswitch");
        }

        // Three button kinds of versions 1 to 3 become three buttons of the one button kind.
        EXPECT_EQ (grids, version <= 3 ? 8 : 6) << "from data version " << version;
        EXPECT_EQ (keyboards, 4) << "from data version " << version;
        EXPECT_EQ (footswitches, 2) << "from data version " << version;
        EXPECT_TRUE (notes.dropped.empty()) << "from data version " << version << ": " << notes.dropped.front();

        // And the current layout goes into the device's image and back unchanged.
        Bytes again (7880, 0xff);
        codecOf (5, "Layout").write (layout, { again.data(), again.size() });
        const auto back = v5::LayoutInterface::createValueTree ({ again.data(), again.size() });
        EXPECT_TRUE (back.isEquivalentTo (layout)) << "from data version " << version;
    }
}

TEST (UpgradeToCurrent, ProjectsOfVersions2To4BecomeValidCurrentProjects)
{
    for (int version = 2; version <= 4; ++version)
    {
        auto project = makeValid (version, "VuroLabProject");
        project.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
               .setProperty ("commit", "0badf00d", nullptr);
        auto file = makeValid (version, "VruoLabLayout");
        auto tag = follow (file, { "Revisions", "LayoutTag" });
        tag.removeChild (tag.getChildWithName ("Layout"), nullptr);
        tag.appendChild (fullLayout (version), nullptr);
        project.getChildWithName ("ProjectLayouts").appendChild (file, nullptr);
        ASSERT_TRUE (schemaOfVersion (version).validateByType (project));

        Bytes image (version <= 3 ? oldProjectImageSize : projectImageSize, 0xff);
        if (version <= 3)
            image[205334] = image[205335] = 0;
        codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });

        UpgradeNotes notes;
        Bytes next;
        auto step = [&] (void (*convert) (ConstPackedBytes, PackedBytes, UpgradeNotes*), std::size_t size)
        {
            next.assign (size, 0xff);
            convert ({ image.data(), image.size() }, { next.data(), next.size() }, &notes);
            image.swap (next);
        };

        if (version == 2) step (convertProjectV2ToV3, oldProjectImageSize);
        if (version <= 3) step (convertProjectV3ToV4, projectImageSize);
        step (convertProjectV4ToV5, projectImageSize);

        const auto current = v5::VuroLabProjectInterface::createValueTree ({ image.data(), image.size() });
        EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (current)) << "from data version " << version;
        const auto firstLayout = follow (current.getChildWithName ("ProjectLayouts").getChild (0), { "Revisions", "LayoutTag", "Layout" });
        EXPECT_EQ (firstLayout.getNumChildren(), (version <= 3 ? 8 : 6) + 4 + 2 + 1) << "elements, keyboards, footswitches, version";
    }
}
