#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/** One MIDI controller number, as the MIDI 1.0 control-change list describes it. */
struct MidiCCInfo
{
    enum Category : int
    {
        undefined = 0,   ///< undefined, or a general-purpose controller
        defined   = 1,   ///< has a meaning of its own in the list
        reserved  = 2    ///< bank select, data entry, (N)RPN and the channel-mode messages
    };

    std::uint8_t number;
    std::string_view name;
    int category;
};

/**
    The 128 controllers in number order: entry i describes controller i.

    Reserved controllers (0, 6, 96, 97, 100, 101 and 120 to 127) carry fixed
    meanings a device reacts to, so they are never offered as free numbers.
*/
extern const std::array<MidiCCInfo, 128> midiCCInfoTable;
