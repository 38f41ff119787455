/*
 * Takes layouts and projects of older data versions through the chained upgrade steps and checks
 * that each comes out as a valid version 5 tree. The layout test builds a full layout for each
 * version from 1 to 4, writes its device image, upgrades it with upgradeToCurrent, counts the
 * top-level children by type, and writes the result through the version 5 codec and back. The
 * project test wraps one such layout in a project of version 2, 3 or 4 and runs the project steps
 * with its own chain, which works the same way as the layout one.
 */
#include "OldLayouts.h"

#include "model/records_v1/ProjectUpgrades.h"

#include <gtest/gtest.h>

using namespace data_structure;
using namespace schema_fixtures;
using namespace old_layouts;

TEST (UpgradeToCurrent, LayoutsOfEveryOlderVersionBecomeValidCurrentLayouts)
{
    for (int version = 1; version <= 4; ++version)
    {
        UpgradeNotes notes;
        // The image goes in by value and the version 5 image comes back; notes gathers what every
        // step reported, for the whole chain.
        const auto current = upgradeToCurrent (version, imageOf (version, fullLayout (version)), notes);

        const auto layout = v5::LayoutInterface::createValueTree ({ current.data(), current.size() });
        EXPECT_TRUE (v5::LayoutInterface::isValid (layout)) << "from data version " << version << "\n" << layout.toXmlString();

        // Counting over the root's own children works because in version 5 the elements sit
        // directly under the layout, while in versions 1 to 3 they sit under MainLayout.
        int grids = 0, keyboards = 0, footswitches = 0;
        for (const auto& child : layout)
        {
            grids += child.hasType ("GridElement");
            keyboards += child.hasType ("Keyboard");
            footswitches += child.hasType ("Footswitch");
        }

        // Three button kinds of versions 1 to 3 become three buttons of the one button kind.
        EXPECT_EQ (grids, version <= 3 ? 8 : 6) << "from data version " << version;
        // The four keyboards of types 0 to 3 come through from every version.
        EXPECT_EQ (keyboards, 4) << "from data version " << version;
        // Two footswitches are expected from every version, yet the fixture adds one only for
        // version 4, so the upgrade steps supply the rest.
        EXPECT_EQ (footswitches, 2) << "from data version " << version;
        EXPECT_TRUE (notes.dropped.empty()) << "from data version " << version << ": " << notes.dropped.front();

        // And the current layout goes into the device's image and back unchanged.
        Bytes again (7880, 0xff);
        // Goes into a fresh 0xff-filled buffer of 7880 bytes, the same size the last upgrade step
        // produces.
        codecOf (5, "Layout").write (layout, { again.data(), again.size() });
        const auto back = v5::LayoutInterface::createValueTree ({ again.data(), again.size() });
        EXPECT_TRUE (back.isEquivalentTo (layout)) << "from data version " << version;
    }
}

TEST (UpgradeToCurrent, ProjectsOfVersions2To4BecomeValidCurrentProjects)
{
    for (int version = 2; version <= 4; ++version)
    {
        // The project's version record is stamped the same way fullLayout stamps a layout: prefix
        // 'V', the major version and a commit string.
        auto project = makeValid (version, "VuroLabProject");
        project.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
               .setProperty ("commit", "0badf00d", nullptr);
        // A default layout file whose first revision tag then gets the full layout of this version
        // in place of its default one.
        auto file = makeValid (version, "VruoLabLayout");
        auto tag = follow (file, { "Revisions", "LayoutTag" });
        tag.removeChild (tag.getChildWithName ("Layout"), nullptr);
        tag.appendChild (fullLayout (version), nullptr);
        project.getChildWithName ("ProjectLayouts").appendChild (file, nullptr);
        // ASSERT leaves the whole test on failure, so the versions after this one are not run.
        ASSERT_TRUE (schemaOfVersion (version).validateByType (project));

        // Versions 2 and 3 use the old project image size and version 4 the current one, matching
        // the size each step writes.
        Bytes image (version <= 3 ? oldProjectImageSize : projectImageSize, 0xff);
        // These two bytes are set before the write. The ProjectImage test shows that the project
        // writer leaves byte 205334 as it finds it, so the values set here reach the first upgrade
        // step.
        if (version <= 3)
            image[205334] = image[205335] = 0;
        codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });

        UpgradeNotes notes;
        Bytes next;
        // Each step reads the current image into a new buffer of the target size, prefilled with
        // 0xff, and the swap makes that buffer the input of the next step.
        auto step = [&] (void (*convert) (ConstPackedBytes, PackedBytes, UpgradeNotes*), std::size_t size)
        {
            next.assign (size, 0xff);
            convert ({ image.data(), image.size() }, { next.data(), next.size() }, &notes);
            image.swap (next);
        };

        // Version 2 runs all three steps, version 3 the last two and version 4 only V4 to V5. Only
        // V3 to V4 changes the image size.
        if (version == 2) step (convertProjectV2ToV3, oldProjectImageSize);
        if (version <= 3) step (convertProjectV3ToV4, projectImageSize);
        step (convertProjectV4ToV5, projectImageSize);

        const auto current = v5::VuroLabProjectInterface::createValueTree ({ image.data(), image.size() });
        EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (current)) << "from data version " << version;
        const auto firstLayout = follow (current.getChildWithName ("ProjectLayouts").getChild (0), { "Revisions", "LayoutTag", "Layout" });
        // Each layout keeps its version record as a child, so a layout from version 3 or older
        // gives 8 + 4 + 2 + 1 = 15 children and one from version 4 gives 6 + 4 + 2 + 1 = 13.
        EXPECT_EQ (firstLayout.getNumChildren(), (version <= 3 ? 8 : 6) + 4 + 2 + 1) << "elements, keyboards, footswitches, version";
    }
}
