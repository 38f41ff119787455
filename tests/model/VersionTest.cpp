/*
 * Tests the packed data-version-1 Version record: its byte layout, its validity rule and
 * compareVersions. version() fills every field and copies exactly the commit array's size in
 * characters, while blank() sets every byte to 0xff. compare() calls compareVersions with its
 * flags set to true, true, false. The last test shows what each flag changes through the results
 * it expects.
 */
#include "model/Version.h"

#include <gtest/gtest.h>

#include <cstring>

using data_structure::v1::Version;

namespace
{
    Version version (std::uint8_t prefix, std::uint8_t major, std::uint8_t minor, std::uint8_t patch,
                     const char* commit = "d34d952d")
    {
        Version v {};
        v.prefix = prefix;
        v.major = major;
        v.minor = minor;
        v.patch = patch;
        // Every commit text passed here has at least as many characters as the array, so the
        // terminating NUL is never part of the copy.
        std::memcpy (v.commit, commit, sizeof (v.commit));
        return v;
    }

    Version blank()
    {
        // The record is left uninitialised and then overwritten with 0xff in every byte, the
        // all-0xff image.
        Version v;
        std::memset (&v, 0xff, sizeof (v));
        return v;
    }

    VersionComparison compare (const Version& a, const Version& b) { return compareVersions (a, b, true, true, false); }
}

// The expected bytes show prefix, major, minor and patch first, then the eight commit characters,
// with no padding: twelve bytes in all.
TEST (Version, PackedLayoutIsTwelveBytes)
{
    const auto v = version ('V', 5, 0, 3);
    unsigned char bytes[12];
    std::memcpy (bytes, &v, sizeof (bytes));

    const unsigned char expected[12] = { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' };
    EXPECT_EQ (0, std::memcmp (bytes, expected, sizeof (bytes)));
}

TEST (Version, Validity)
{
    EXPECT_TRUE (version ('V', 5, 0, 3).isValid());
    EXPECT_FALSE (blank().isValid());
    // Prefix 0x80, major 128 and minor 0x80 each make the record invalid, while the 1.127.127
    // comparison case shows 127 still counts as valid.
    EXPECT_FALSE (version (0x80, 1, 0, 0).isValid());
    EXPECT_FALSE (version ('V', 128, 0, 0).isValid());
    EXPECT_FALSE (version ('V', 1, 0x80, 0).isValid());
    EXPECT_FALSE (version ('V', 1, 0, 0xff).isValid());
    // A commit of all 0xff bytes is invalid, but one other byte among them is enough to make it
    // valid.
    EXPECT_FALSE (version ('V', 1, 0, 0, "\xff\xff\xff\xff\xff\xff\xff\xff").isValid());
    EXPECT_TRUE (version ('V', 1, 0, 0, "\xff\xff\xff\xff\xff\xff\xff" "a").isValid());
}

TEST (Version, ComparesByNumbers)
{
    struct Case { const char* what; Version a, b; VersionComparison result; };

    // The numbers compare as integers from major to patch: 1.6.1 is older than 1.10.0 because 6 is
    // less than 10. A valid 1.0.127 is still older than 1.1.0. An invalid side on either argument
    // gives versionsNotComparable.
    const Case cases[] = {
        { "5.0.3 newer than 4.0.0",         version ('V', 5, 0, 3),     version ('V', 4, 0, 0),  VersionComparison::versionIsNewer },
        { "4.0.0 older than 5.0.3",         version ('V', 4, 0, 0),     version ('V', 5, 0, 3),  VersionComparison::versionIsOlder },
        { "1.6.1 older than 1.10.0",        version ('V', 1, 6, 1),     version ('V', 1, 10, 0), VersionComparison::versionIsOlder },
        { "1.127.127 older than 2.0.0",     version ('V', 1, 127, 127), version ('V', 2, 0, 0),  VersionComparison::versionIsOlder },
        { "1.0.127 older than 1.1.0",       version ('V', 1, 0, 127),   version ('V', 1, 1, 0),  VersionComparison::versionIsOlder },
        { "same numbers, other commit",     version ('V', 1, 6, 1, "0f0ba163"), version ('V', 1, 6, 1, "ffffffff"), VersionComparison::versionsAreEqual },
        { "prefixes ignored",               version ('V', 1, 6, 1),     version ('v', 1, 6, 1),  VersionComparison::versionsAreEqual },
        { "invalid a",                      version ('V', 200, 0, 0),   version ('V', 1, 0, 0),  VersionComparison::versionsNotComparable },
        { "invalid b",                      version ('V', 1, 0, 0),     blank(),                 VersionComparison::versionsNotComparable },
        { "blank against itself",           blank(),                    blank(),                 VersionComparison::versionsNotComparable },
    };

    for (auto& c : cases)
        EXPECT_EQ (compare (c.a, c.b), c.result) << c.what;
}

TEST (Version, CommitAndPrefixRules)
{
    const auto a = version ('V', 1, 6, 1, "0f0ba163");
    const auto sameCommit = version ('V', 1, 6, 1, "0f0ba163");
    const auto otherCommit = version ('V', 1, 6, 1, "12345678");
    const auto lowerPrefix = version ('v', 1, 6, 2, "0f0ba163");

    // With the first flag false, different commits make the versions not comparable; the same
    // commit still compares equal.
    EXPECT_EQ (compareVersions (a, otherCommit, true, true, false), VersionComparison::versionsAreEqual);
    EXPECT_EQ (compareVersions (a, otherCommit, false, true, false), VersionComparison::versionsNotComparable);
    EXPECT_EQ (compareVersions (a, sameCommit, false, true, false), VersionComparison::versionsAreEqual);

    // With the second and third flags both false, a different prefix ('V' against 'v') makes them
    // not comparable; setting either flag lets 1.6.1 compare as older than 1.6.2.
    EXPECT_EQ (compareVersions (a, lowerPrefix, true, false, false), VersionComparison::versionsNotComparable);
    EXPECT_EQ (compareVersions (a, lowerPrefix, true, false, true), VersionComparison::versionIsOlder);
    EXPECT_EQ (compareVersions (a, lowerPrefix, true, true, false), VersionComparison::versionIsOlder);
}
