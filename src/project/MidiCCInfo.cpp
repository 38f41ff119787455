/*
 * Builds the 128-entry controller table from a short list of runs, where each run covers
 * consecutive controller numbers with one name and category. makeTable expands every run into one
 * entry per number, so the exported table is indexed by controller number. The runs cover 0 to 127
 * in order, and each number appears exactly once.
 */
#include "MidiCCInfo.h"

namespace
{
    /** A run of controllers sharing a name and a category. */
    struct Run
    {
        // Both bounds are inclusive; a single controller has first equal to last.
        int first, last;
        // Views string literals, so every name stays valid for the whole program run.
        std::string_view name;
        // Holds one of MidiCCInfo's Category values as a plain int, matching the table entry's
        // field.
        int category;
    };

    using C = MidiCCInfo;

    // Sorted by number, with no gaps or overlaps from 0 to 127, so each table entry is written
    // exactly once.
    constexpr Run runs[] {
        { 0,   0,   "Bank Select", C::reserved },
        { 1,   1,   "Modulation Wheel", C::defined },
        { 2,   2,   "Breath Controller", C::defined },
        { 3,   3,   "Undefined", C::undefined },
        { 4,   4,   "Foot Controller", C::defined },
        { 5,   5,   "Portamento Time", C::defined },
        { 6,   6,   "Data Entry MSB", C::reserved },
        { 7,   7,   "Channel Volume", C::defined },
        { 8,   8,   "Balance", C::defined },
        { 9,   9,   "Undefined", C::undefined },
        { 10,  10,  "Pan", C::defined },
        { 11,  11,  "Expression Controller", C::defined },
        { 12,  12,  "Effect Control 1", C::defined },
        { 13,  13,  "Effect Control 2", C::defined },
        { 14,  15,  "Undefined", C::undefined },
        { 16,  19,  "General Purpose Controller", C::undefined },
        { 20,  31,  "Undefined", C::undefined },
        { 32,  63,  "LSB for Controller", C::defined },
        { 64,  64,  "Damper Pedal (Sustain)", C::defined },
        { 65,  65,  "Portamento On/Off", C::defined },
        { 66,  66,  "Sostenuto", C::defined },
        { 67,  67,  "Soft Pedal", C::defined },
        { 68,  68,  "Legato Footswitch", C::defined },
        { 69,  69,  "Hold 2", C::defined },
        { 70,  79,  "Sound Controller", C::defined },
        { 80,  83,  "General Purpose Controller", C::undefined },
        { 84,  84,  "Portamento Control", C::defined },
        { 85,  87,  "Undefined", C::undefined },
        { 88,  88,  "High Resolution Velocity Prefix", C::undefined },
        { 89,  90,  "Undefined", C::undefined },
        { 91,  95,  "Effects Depth", C::defined },
        { 96,  96,  "Data Increment", C::reserved },
        { 97,  97,  "Data Decrement", C::reserved },
        { 98,  98,  "Non-Registered Parameter Number LSB", C::defined },
        { 99,  99,  "Non-Registered Parameter Number MSB", C::defined },
        { 100, 100, "Registered Parameter Number LSB", C::reserved },
        { 101, 101, "Registered Parameter Number MSB", C::reserved },
        { 102, 119, "Undefined", C::undefined },
        { 120, 120, "All Sound Off", C::reserved },
        { 121, 121, "Reset All Controllers", C::reserved },
        { 122, 122, "Local Control", C::reserved },
        { 123, 123, "All Notes Off", C::reserved },
        { 124, 124, "Omni Mode Off", C::reserved },
        { 125, 125, "Omni Mode On", C::reserved },
        { 126, 126, "Mono Mode On", C::reserved },
        { 127, 127, "Poly Mode On", C::reserved },
    };

    // Declared constexpr, so it can be evaluated at compile time; it reads only the runs array.
    constexpr std::array<MidiCCInfo, 128> makeTable()
    {
        // Value-initialised: an entry that no run reached would hold number 0, an empty name and
        // category undefined.
        std::array<MidiCCInfo, 128> table {};

        // For example, the run from 32 to 63 writes 32 entries, and entry 40 gets number 40, "LSB
        // for Controller" and defined.
        for (const auto& run : runs)
            for (int number = run.first; number <= run.last; ++number)
                table[(size_t) number] = { (std::uint8_t) number, run.name, run.category };

        return table;
    }
}

// Numbered runs ("General Purpose Controller", "Sound Controller" …) share their
// run's name: no operation reads the names, they are there for whoever reads this.
const std::array<MidiCCInfo, 128> midiCCInfoTable = makeTable();
