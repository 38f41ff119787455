#include "model/VersionText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    std::string describe (const data_structure::v1::Version& v)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&v);
        if (std::all_of (bytes, bytes + sizeof (v), [] (std::uint8_t b) { return b == 0xff; }))
            return "invalid";

        return std::string (1, (char) v.prefix) + " " + std::to_string (v.major) + " " + std::to_string (v.minor) + " "
             + std::to_string (v.patch) + " " + std::string (v.commit, 8);
    }
}

TEST (VersionText, ReadsTheFullTextFormAndNothingElse)
{
    const std::vector<std::pair<const char*, const char*>> cases {
        { "V.1.6.1-0f0ba163",     "V 1 6 1 0f0ba163" },
        { "v.2.0.0-abcdefgh",     "v 2 0 0 abcdefgh" },      // any prefix letter, kept as it is
        { "V.1.2.3.4-abcdefgh",   "V 1 2 3 abcdefgh" },      // the patch text "3.4" reads as 3
        { "V. 1.+2.3x-a-c.efgh",  "V 1 2 3 a-c.efgh" },      // a blank, a sign, trailing letters; any commit characters
        { "V.300.-1.0-abcdefgh",  "V 44 255 0 abcdefgh" },   // the low eight bits
        { "V.1.6.1",              "invalid" },               // no commit
        { "V.1.6.1-",             "invalid" },
        { "V.1.6.1-0f0ba16",      "invalid" },               // seven characters
        { "V.1.6.1-0f0ba1633",    "invalid" },               // nine
        { "V1.2.3-abcdefgh",      "invalid" },               // the first point is not the second character
        { ".1.2.3-abcdefgh",      "invalid" },
        { "V..2.3-abcdefgh",      "invalid" },               // an empty number
        { "V.1.2.-abcdefgh",      "invalid" },
        { "V.99999999999.2.3-abcdefgh", "invalid" },         // out of range
        { "V.1",                  "invalid" },
        { "",                     "invalid" },
    };

    for (auto& [text, expected] : cases)
        EXPECT_EQ (describe (parseVersion (text)), expected) << text;
}

TEST (VersionText, WritesWhatItReads)
{
    const auto version = parseVersion ("V.5.0.3-d34d952d");
    EXPECT_EQ (versionToString (version, true), "V.5.0.3-d34d952d");
    EXPECT_EQ (versionToString (version, false), "V.5.0.3");
    EXPECT_EQ (describe (parseVersion (versionToString (version, true))), describe (version));
}
