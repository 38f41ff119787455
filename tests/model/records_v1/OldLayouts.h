#pragma once

#include "../SchemaFixtures.h"

#include "model/records_v1/LayoutUpgrades.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

/*
    Layouts of the older data versions as their editors built them, and their
    device images: what upgrades and pulls from older devices start from.
*/
namespace old_layouts
{
    using namespace data_structure;
    using schema_fixtures::makeValid;
    using Bytes = std::vector<std::uint8_t>;

    const std::map<int, const char*> gridKindsV1ToV3 { { 0, "KeyAttributes" }, { 10, "ButtonNoteAttributes" },
                                                       { 11, "ButtonControlChangeAttributes" }, { 12, "ButtonProgramChangeAttributes" },
                                                       { 20, "Fader1DAttributes" }, { 21, "Fader2DAttributes" },
                                                       { 100, "AbletonLivepadAttributes" }, { 200, "APIZoneAttributes" } };

    const std::map<int, const char*> gridKindsV4 { { 0, "KeyAttributes" }, { 10, "ButtonAttributes" }, { 20, "Fader1DAttributes" },
                                                   { 21, "Fader2DAttributes" }, { 100, "AbletonLivepadAttributes" },
                                                   { 200, "APIZoneAttributes" } };

    inline juce::ValueTree element (int version, int code, const char* attributes)
    {
        auto e = makeValid (version, "GridElement");
        auto attribute = e.getChildWithName ("GridElementAttribute");
        attribute.setProperty ("type", code, nullptr).removeAllChildren (nullptr);
        attribute.appendChild (makeValid (version, attributes), nullptr);
        return e;
    }

    /** A layout of an older version with one element of every kind it knows and keyboards of types 0 to 3. */
    inline juce::ValueTree fullLayout (int version)
    {
        auto layout = makeValid (version, "Layout");
        auto holder = version <= 3 ? layout.getChildWithName ("MainLayout") : layout;

        for (auto& [code, kind] : version <= 3 ? gridKindsV1ToV3 : gridKindsV4)
            holder.appendChild (element (version, code, kind), nullptr);

        for (int type = 0; type < 4; ++type)
            holder.appendChild (makeValid (version, "Keyboard").setProperty ("type", type, nullptr), nullptr);

        if (version == 4)
            holder.appendChild (makeValid (4, "Footswitch"), nullptr);

        // Stamped as the old editors stamped their layouts (an image without a commit counts as blank);
        // version 4 layouts carry no version record of their own.
        if (auto stamp = layout.getChildWithName ("VersionVuroData"); stamp.isValid())
            stamp.setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr).setProperty ("commit", "0badf00d", nullptr);

        EXPECT_TRUE (schemaOfVersion (version).validateByType (layout)) << "fixture of version " << version;
        return layout;
    }

    inline Bytes imageOf (int version, const juce::ValueTree& layout)
    {
        Bytes image (version <= 3 ? 12320 : 7880, 0xff);
        codecOf (version, "Layout").write (layout, { image.data(), image.size() });
        return image;
    }

    /** Runs the steps from the image's own version up to 5. */
    inline Bytes upgradeToCurrent (int version, Bytes image, UpgradeNotes& notes)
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
