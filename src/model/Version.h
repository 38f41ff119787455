#pragma once

#include <cstdint>

namespace data_structure::v1
{
    /**
        A version in its packed 12-byte form, as every layout and project image
        carries it in its header and as the device reports its data and firmware
        versions.

        The record that is all 0xFF (what an image holds where no version was
        written) is invalid, as is any record with a number byte of 0x80 or more.
    */
    struct Version
    {
        std::uint8_t prefix;
        std::uint8_t major;
        std::uint8_t minor;
        std::uint8_t patch;
        char commit[8];   // not zero-terminated

        /** False for a number byte of 0x80 or more, or a commit of eight 0xFF bytes. */
        bool isValid() const noexcept;
    };

    static_assert (sizeof (Version) == 12, "the version record is packed into 12 bytes");
}

/** The results of compareVersions(). */
enum class VersionComparison
{
    versionsAreEqual      = 0,
    versionIsOlder        = 1,  ///< a is older than b
    versionIsNewer        = 2,  ///< a is newer than b
    versionsNotComparable = 3   ///< a or b is invalid, or the prefixes or commits differ (unless ignored)
};

/**
    Compares two versions by their numbers.

    Returns one of VersionComparison. Every caller in the editor passes
    ignoreCommit = true, ignorePrefix = true, prefixCaseInsensitive = false.
*/
VersionComparison compareVersions (const data_structure::v1::Version& a,
                     const data_structure::v1::Version& b,
                     bool ignoreCommit,
                     bool ignorePrefix,
                     bool prefixCaseInsensitive);
