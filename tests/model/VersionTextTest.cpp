/*
 * Tests the text form of a Version. parseVersion reads prefix, point, three point-separated
 * numbers, a hyphen and an eight-character commit. parseVersionWithCommit reads the same form
 * without the commit, which it takes as a separate argument. versionToString writes a record with
 * or without its commit. Text that cannot be read gives the all-0xff record, which describe()
 * prints as "invalid"; any other record is printed field by field, so a failing case shows the
 * whole record.
 */
#include "model/VersionText.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    std::string describe (const data_structure::v1::Version& v)
    {
        // The record is checked as raw bytes, so only the all-0xff image prints as "invalid".
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&v);
        if (std::all_of (bytes, bytes + sizeof (v), [] (std::uint8_t b) { return b == 0xff; }))
            return "invalid";

        // The commit is printed as exactly eight characters, because the array holds no
        // terminating NUL.
        return std::string (1, (char) v.prefix) + " " + std::to_string (v.major) + " " + std::to_string (v.minor) + " "
             + std::to_string (v.patch) + " " + std::string (v.commit, 8);
    }
}

TEST (VersionText, ReadsTheFullTextFormAndNothingElse)
{
    // Numbers keep their low eight bits: 300 becomes 300 - 256 = 44, and -1 becomes 255. A number
    // too large for the reader, such as 99999999999, makes the whole text invalid instead.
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
    // The editor's data and software versions come from the v2 record operations; writing without
    // the commit drops the hyphen and the eight characters.
    EXPECT_EQ (versionToString (data_structure::v2::editorDataVersion(), true), "V.5.0.3-d34d952d");
    EXPECT_EQ (versionToString (data_structure::v2::editorSoftwareVersion(), true), "V.1.6.1-0f0ba163");
    EXPECT_EQ (versionToString (data_structure::v2::editorSoftwareVersion(), false), "V.1.6.1");

    const auto version = parseVersion ("V.5.0.3-d34d952d");
    EXPECT_EQ (versionToString (version, true), "V.5.0.3-d34d952d");
    EXPECT_EQ (versionToString (version, false), "V.5.0.3");
    // Parsing the written text must give back the same record that was parsed first.
    EXPECT_EQ (describe (parseVersion (versionToString (version, true))), describe (version));
}

TEST (VersionText, ReadsTheShortFormWithACommitGivenApart)
{
    struct Case { const char* text; const char* commit; const char* expected; };
    // The commit argument must be exactly eight characters and is checked before the text. After
    // the minor number's point the patch text is read as a number, so "3-x" gives 3.
    const std::vector<Case> cases {
        { "V.1.2.3",        "abcdefgh",  "V 1 2 3 abcdefgh" },
        { "V.1.2.3-x",      "abcdefgh",  "V 1 2 3 abcdefgh" },   // no hyphen is looked for: "3-x" reads as 3
        { "v.300.-1.7",     "a-c.efgh",  "v 44 255 7 a-c.efgh" },
        { "V.1.2.3",        "abc",       "invalid" },            // the commit is checked first
        { "V.1.2.3",        "abcdefghi", "invalid" },
        { "V.1.2.3",        "",          "invalid" },
        { "V.1.2.",         "abcdefgh",  "invalid" },            // the point ending the minor number is the last character
        { "V.1.2",          "abcdefgh",  "invalid" },
        { "V1.2.3",         "abcdefgh",  "invalid" },
        { "V.1.2.x",        "abcdefgh",  "invalid" },            // a patch text without digits
        { "V.1.2.99999999999", "abcdefgh", "invalid" },
        { "",               "abcdefgh",  "invalid" },
    };

    for (auto& c : cases)
        EXPECT_EQ (describe (parseVersionWithCommit (c.text, c.commit)), c.expected) << c.text << " / " << c.commit;
}

TEST (VersionText, TheInvalidRecordIsWrittenByteForByte)
{
    // The invalid record is written as it is: the 0xff prefix byte as one character, each number
    // as 255, and with the commit, eight 0xff characters.
    const auto invalid = parseVersion ("");
    EXPECT_EQ (versionToString (invalid, false), "\xff.255.255.255");
    EXPECT_EQ (versionToString (invalid, true), "\xff.255.255.255-" + std::string (8, '\xff'));
}

TEST (VersionText, EveryRecordWithAPrefixOtherThanAPointSurvivesTheRoundTrip)
{
    // The records include NUL, 0xff, hyphens and points in the commit. A point as prefix is left
    // out, because the written text would then begin with a point, and the reading cases refuse
    // text whose first point is not the second character.
    const std::vector<data_structure::v1::Version> records {
        { 'V', 1, 6, 1,       { '0', 'f', '0', 'b', 'a', '1', '6', '3' } },
        { 'x', 0, 0, 0,       { '-', '-', '-', '-', '-', '-', '-', '-' } },
        { 'V', 255, 128, 200, { '.', '.', '.', '.', '.', '.', '.', '.' } },
        { '-', 7, 8, 9,       { '\0', '\x01', '\xff', ' ', 'a', '-', '.', 'z' } },
        { 0xff, 255, 255, 255, { '\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff' } },
    };

    for (auto& record : records)
        EXPECT_EQ (describe (parseVersion (versionToString (record, true))), describe (record)) << versionToString (record, true);
}

TEST (VersionText, ComparesTheWorkedTextsByTheirNumbers)
{
    struct Case { const char* a; const char* b; VersionComparison expected; };
    const std::vector<Case> cases {
        { "V.1.6.1-0f0ba163", "V.1.6.1-12345678", VersionComparison::versionsAreEqual },     // the commit is ignored
        { "V.1.5.0-0f0ba163", "V.1.6.0-abcdefgh", VersionComparison::versionIsOlder },
        { "V.1.6.1-0f0ba163", "V.1.7.0-abcdefgh", VersionComparison::versionIsOlder },
        { "V.1.6.1-0f0ba163", "V.1.6.0-abcdefgh", VersionComparison::versionIsNewer },
        { "V.1.6.1-0f0ba163", "X.2.0.0-abcdefgh", VersionComparison::versionIsOlder },       // the prefix is ignored
        { "V.1.6.1-0f0ba163", "V.1.7.0",          VersionComparison::versionsNotComparable },
        { "V.1.2.3.4-abcdefgh", "V.1.2.3-abcdefgh", VersionComparison::versionsAreEqual },
    };

    for (auto& c : cases)
        EXPECT_EQ (compareVersions (parseVersion (c.a), parseVersion (c.b), true, true, false), c.expected) << c.a << " vs " << c.b;
}
