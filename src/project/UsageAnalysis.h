#pragma once

#include "model/records_v4_v5/PackedImages.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/*
    What a layout and a project already use: control-change sources per MIDI
    channel and controller number, API-zone indexes, and control-voltage
    outputs. New elements and newly enabled sources get the least used of
    each, and the MIDI panels word what one element shares with others.

    Everything is counted on the packed device records, written fresh from
    the trees for each question; nothing is kept between calls. Counts read
    from an image never reach past what the image holds.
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

/** How many API zones of a project use each zone index 0..255 (only zero or not matters). */
using APIZoneIndexUse = std::array<std::uint8_t, 256>;

//==============================================================================
CCUsageTable countGridElementCCUsage (const data_structure::v5::GridElement& element);
CCUsageTable countKeyboardCCUsage (const data_structure::v5::Keyboard& keyboard);

/**
    A footswitch's controllers, from the 24 bytes of its slot: an expression
    pedal's, or a control-change footswitch's two (one use when both send the
    same number). Footswitches take part in no layout or project total; this
    is what their own panels compare with the layout.
*/
CCUsageTable countFootswitchCCUsage (const std::uint8_t* footswitch);

/** The element-wise sum of two tables (wrapping at 16 bits). */
CCUsageTable addCCUsage (const CCUsageTable& a, const CCUsageTable& b);

/** The keyboards and grid elements of one layout image; footswitches take part in no total. */
CCUsageTable countLayoutCCUsage (const data_structure::v5::Layout& layout);

/** Every layout of a device project image; blank slots count nothing. */
CCUsageTable countProjectCCUsage (const data_structure::v5::Project& project);

/**
    The channel a keyboard's controllers are sent on: its MIDI channel, or
    with MPE on its master channel (1 or 16).
*/
int keyboardControllerChannel (const data_structure::v5::Keyboard& keyboard);

/**
    Appends "Warning! Some CC are used simultaneously:" and one line per
    controller that the element uses and the layout uses at least twice;
    true when there was one.
*/
bool appendCCConflictWarning (const CCUsageTable& layoutTotal, const CCUsageTable& element, std::string& text);

//==============================================================================
/**
    Writes the `count` controller numbers least used on the channel across
    the project image into `numbers`, fewest uses first and the lower number
    among equals; each of ownValues counts once less (not below 0). Reserved
    controllers are never offered; count is at most 114.
    Throws std::out_of_range ("invalid channel") for a channel above 15.
*/
void rankControllersByUse (const data_structure::v5::Project& project, int channel, std::uint8_t* numbers,
                           std::size_t count, const std::vector<std::uint8_t>& ownValues);

/** rankControllersByUse on the image of the project tree. */
std::vector<std::uint8_t> findLeastUsedControllers (const juce::ValueTree& project, int channel, std::size_t count,
                                                    const std::vector<std::uint8_t>& ownValues);

APIZoneIndexUse countAPIZoneIndexUse (const data_structure::v5::Project& project);

/** The zone indexes the project's API zones use, ascending, once each. */
std::vector<std::uint8_t> getUsedAPIZoneIndexes (const juce::ValueTree& project);

/**
    The lowest API-zone index no zone of the project uses, or -1 when all 256
    are taken. A zone stores 0..127: callers treat anything above as none.
*/
int findFreeAPIZoneIndex (const juce::ValueTree& project);

/** The highest index an API zone can store. */
constexpr int maxAPIZoneIndex = 127;

//==============================================================================
CvOutputUsage countKeyboardCvOutputUsage (const data_structure::v5::Keyboard& keyboard);
CvOutputUsage countGridElementCvOutputUsage (const data_structure::v5::GridElement& element);
CvOutputUsage countFootswitchCvOutputUsage (const std::uint8_t* footswitch);
CvOutputUsage countLayoutCvOutputUsage (const data_structure::v5::Layout& layout);

/** The output with the fewest signals once the element's own are taken off; the lowest on ties. */
int findLeastUsedCvOutput (const data_structure::v5::Layout& layout, const CvOutputUsage& own);

/**
    Appends "Warning! Some CV are used simultaneously:" and one line per
    output that the element uses and the layout uses at least twice; true
    when there was one. The element's usage comes first.
*/
bool appendCVConflictWarning (const CvOutputUsage& element, const CvOutputUsage& layoutTotal, std::string& text);

//==============================================================================
/** A blank layout image with the layout tree written in; false when it cannot be written. */
bool writeLayoutImage (const juce::ValueTree& layout, data_structure::v5::Layout& image);
