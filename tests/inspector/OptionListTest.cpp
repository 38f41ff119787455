/*
 * Checks every option list the inspector offers against a spelled-out string, so both the display
 * order and the stored value of each entry are fixed. The numbered helper builds the long regular
 * lists, where each displayed number maps to itself plus an offset.
 */
#include "inspector/OptionList.h"

#include <gtest/gtest.h>

namespace
{
    /** "text=value" for every entry, comma-separated. */
    std::string spelled (const OptionList& list)
    {
        std::string text;

        for (const auto& entry : list)
            text += (text.empty() ? "" : ",") + entry.name + "=" + std::to_string (entry.value);

        return text;
    }

    // numbered (1, 16, -1) gives "1=0,2=1,...,16=15": names count from first to last and values
    // trail them by the offset.
    std::string numbered (int first, int last, int offset)
    {
        std::string text;

        for (int n = first; n <= last; ++n)
            text += (text.empty() ? "" : ",") + std::to_string (n) + "=" + std::to_string (n + offset);

        return text;
    }
}

TEST (OptionLists, HoldTheirEntriesInDisplayOrder)
{
    const struct { const char* name; const OptionList& list; std::string expected; } cases[] {
        { "orientation", orientationOptions, "0 deg=3,90 deg=2,180 deg=1,270 deg=0" },
        { "MIDI channel", midiChannelOptions, numbered (1, 16, -1) },
        { "member channels", memberChannelCountOptions, numbered (1, 15, 0) },
        { "note names", noteNameOptions, "C=0,C#=1,D=2,D#=3,E=4,F=5,F#=6,G=7,G#=8,A=9,A#=10,B=11" },
        { "octaves", octaveOptions, "-2=0,-1=1,0=2,1=3,2=4,3=5,4=6,5=7,6=8,7=9,8=10" },
        { "MPE master", mpeMasterChannelOptions, "Channel 1=0,Channel 16=1" },
        { "preset target", presetTargetTypeOptions, "Disabled=0,Layout Change=1,Project Change=2" },
        { "target layout", targetLayoutOptions, numbered (1, 8, -1) },
        { "target project", targetProjectOptions, numbered (1, 8, -1) },
        { "CV output", cvOutputOptions, numbered (1, 24, -1) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (spelled (c.list), c.expected) << c.name;

    // The two target lists are expected to spell the same way, so this separately checks that they
    // are distinct objects, not one shared list.
    EXPECT_NE (&targetLayoutOptions, &targetProjectOptions);
}
