#include "project/UsageAnalysis.h"
#include "canvas/ElementDefaults.h"
#include "model/RecordInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    using namespace data_structure;
    namespace defaults = element_defaults;

    juce::ValueTree layoutOfSlot (const juce::ValueTree& project, int slot)
    {
        return project.getChildWithName ("ProjectLayouts").getChild (slot)
                      .getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout");
    }

    /** A 2D fader on a channel sending X on one controller (enabled) and nothing else. */
    juce::ValueTree faderSending (int channel, int controller)
    {
        auto record = defaults::fader2D ({ 0, 0, 2, 2 });
        record.attributes[1] = (std::uint8_t) channel;
        record.attributes[7] = (std::uint8_t) (controller << 1);
        record.attributes[13] |= 1;
        return v5::GridElementInterface::createValueTree (record);
    }

    juce::ValueTree apiZoneWithIndex (int index)
    {
        auto record = defaults::apiZone ({ 0, 0, 2, 2 });
        record.attributes[0] = (std::uint8_t) index;
        return v5::GridElementInterface::createValueTree (record);
    }

    juce::ValueTree newProject()  { return v5::VuroLabProjectInterface::createDefaultValueTree ("Test"); }
}

TEST (UsageAnalysis, FreeControllersAreTheLeastUsedOnTheChannel)
{
    auto project = newProject();
    EXPECT_EQ (findLeastUsedControllers (project, 0, 5, {}), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5 }));

    layoutOfSlot (project, 6).appendChild (faderSending (0, 1), nullptr);
    EXPECT_EQ (findLeastUsedControllers (project, 0, 1, {}), (std::vector<std::uint8_t> { 2 }));
    EXPECT_EQ (findLeastUsedControllers (project, 1, 1, {}), (std::vector<std::uint8_t> { 1 }));

    // its own use does not count against an element
    EXPECT_EQ (findLeastUsedControllers (project, 0, 1, { 1 }), (std::vector<std::uint8_t> { 1 }));

    // a second use of 1 and one of 2: 3 comes first, then 2, 1 last among those
    layoutOfSlot (project, 0).appendChild (faderSending (0, 1), nullptr);
    layoutOfSlot (project, 0).appendChild (faderSending (0, 2), nullptr);
    EXPECT_EQ (findLeastUsedControllers (project, 0, 2, {}), (std::vector<std::uint8_t> { 3, 4 }));

    EXPECT_THROW (findLeastUsedControllers (project, 16, 1, {}), std::out_of_range);
}

TEST (UsageAnalysis, ReservedControllersAreNeverOffered)
{
    auto project = newProject();
    for (int controller = 1; controller < 120; ++controller)
        if (controller != 6 && controller != 96 && controller != 97 && controller != 100 && controller != 101)
            layoutOfSlot (project, controller % 8).appendChild (faderSending (3, controller), nullptr);

    // every candidate is used once; the reserved ones are never offered however free
    EXPECT_EQ (findLeastUsedControllers (project, 3, 3, {}), (std::vector<std::uint8_t> { 1, 2, 3 }));
}

TEST (UsageAnalysis, FreeApiZoneIndexIsTheLowestUnused)
{
    auto project = newProject();
    EXPECT_EQ (findFreeAPIZoneIndex (project), 0);

    layoutOfSlot (project, 1).appendChild (apiZoneWithIndex (0), nullptr);
    layoutOfSlot (project, 4).appendChild (apiZoneWithIndex (2), nullptr);
    EXPECT_EQ (findFreeAPIZoneIndex (project), 1);
}

TEST (UsageAnalysis, LeastUsedCvOutputSkipsOutputsInUse)
{
    auto layout = v5::LayoutInterface::createDefaultValueTree();

    auto record = defaults::fader1D ({ 0, 0, 2, 2 });
    record.attributes[15] = 0 << 1;          // Y absolute on output 0, enabled
    record.attributes[20] = (1 << 1) | 1;    // pressure on output 1, disabled
    layout.appendChild (v5::GridElementInterface::createValueTree (record), nullptr);

    v5::Layout image;
    v5::LayoutInterface::createBlankDataStruct (image);
    v5::LayoutInterface::createDataStruct (layout, image);

    EXPECT_EQ (findLeastUsedCvOutput (image, {}), 1);

    CvOutputUsage own;
    own.counts[0] = 1;
    EXPECT_EQ (findLeastUsedCvOutput (image, own), 0);
}

TEST (UsageAnalysis, NoteBlocksUseOneOutputPerSignal)
{
    // a key with gate, 1 V per octave and velocity from output 22: 22, 23, and the third is cut
    auto key = defaults::key ({ 0, 0, 1, 1 });
    key.attributes[47] = 22 << 1;
    key.attributes[48] = 0x03;
    key.attributes[49] = 0x00;
    const auto usage = countGridElementCvOutputUsage (key);

    for (int output = 0; output < 24; ++output)
        EXPECT_EQ (usage.counts[(size_t) output], output >= 22 ? 1 : 0) << "output " << output;
}

TEST (UsageAnalysis, CountsOfAnImageNeverReachBeyondItsSlots)
{
    v5::Layout image;
    std::memset (&image, 0xff, sizeof (image));   // counts of 255
    const auto usage = countLayoutCvOutputUsage (image);

    for (auto count : usage.counts)
        EXPECT_LT (count, 60);
}
