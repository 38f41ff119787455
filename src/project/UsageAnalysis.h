#pragma once

#include "model/records_v4_v5/PackedImages.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstdint>
#include <vector>

/*
    What a layout and a project already use: control-change sources per MIDI
    channel and controller number, API-zone indexes, and control-voltage
    outputs. New elements get the least used of each, so they do not collide
    with what is there.

    Everything is counted on the packed device records, written fresh from
    the trees for each question; nothing is kept between calls.
*/

/** Enabled control-change sources: [channel 0..15][controller 0..127]. */
struct CCUsageTable
{
    std::array<std::array<std::uint16_t, 128>, 16> counts {};
};

/** Signals on each of the 24 control-voltage outputs. */
struct CvOutputUsage
{
    std::array<std::uint16_t, 24> counts {};
};

CCUsageTable countGridElementCCUsage (const data_structure::v5::GridElement& element);
CCUsageTable countKeyboardCCUsage (const data_structure::v5::Keyboard& keyboard);

/** Every layout of a device project image; blank slots count nothing. */
CCUsageTable countProjectCCUsage (const data_structure::v5::Project& project);

/**
    The `count` controller numbers least used on the channel across the
    project's layouts, fewest uses first and the lower number among equals;
    each of ownValues counts once less. Reserved controllers are never offered.
    Throws std::out_of_range ("invalid channel") for a channel above 15.
*/
std::vector<std::uint8_t> findLeastUsedControllers (const juce::ValueTree& project, int channel, std::size_t count,
                                                    const std::vector<std::uint8_t>& ownValues);

/** The lowest API-zone index no zone of the project uses, or -1 when all 256 are taken. */
int findFreeAPIZoneIndex (const juce::ValueTree& project);

CvOutputUsage countKeyboardCvOutputUsage (const data_structure::v5::Keyboard& keyboard);
CvOutputUsage countGridElementCvOutputUsage (const data_structure::v5::GridElement& element);
CvOutputUsage countFootswitchCvOutputUsage (const std::uint8_t* footswitch);
CvOutputUsage countLayoutCvOutputUsage (const data_structure::v5::Layout& layout);

/** The output with the fewest signals once the element's own are taken off; the lowest on ties. */
int findLeastUsedCvOutput (const data_structure::v5::Layout& layout, const CvOutputUsage& own);
