/*
 * Checks a packed version record and orders two of them by their numbers. isValid rejects a number
 * byte with the high bit set and a commit of eight 0xFF bytes. compareVersions first needs both
 * records valid, then matching prefixes unless told to skip them, then compares a weight built
 * from major, minor and patch. The commit only separates records whose numbers are equal.
 */
#include "Version.h"

#include <cstring>

namespace data_structure::v1
{
    bool Version::isValid() const noexcept
    {
        // Bytes of 0x80 and up include the 0xFF an unwritten record holds, so such a record fails
        // here before its commit is looked at.
        if (prefix >= 0x80 || major >= 0x80 || minor >= 0x80 || patch >= 0x80)
            return false;

        // One commit byte other than 0xFF is enough; the eight bytes need no terminator.
        for (auto c : commit)
            if (static_cast<std::uint8_t> (c) != 0xff)
                return true;

        return false;
    }
}

namespace
{
    std::uint8_t toLowerAscii (std::uint8_t c) noexcept
    {
        return (c >= 'A' && c <= 'Z') ? static_cast<std::uint8_t> (c - 'A' + 'a') : c;
    }

    // The factors are 65535 and 255 (not 65536 and 256): since valid numbers stay
    // below 128, this still orders by major, then minor, then patch.
    std::int64_t weightOf (const data_structure::v1::Version& v) noexcept
    {
        // Example: 1.6.1 weighs 65535 + 6 * 255 + 1 = 67066 and 2.0.0 weighs 131070; minor and
        // patch together reach at most 127 * 255 + 127 = 32512, below one step of major.
        return std::int64_t (v.major) * 65535 + std::int64_t (v.minor) * 255 + std::int64_t (v.patch);
    }
}

VersionComparison compareVersions (const data_structure::v1::Version& a,
                     const data_structure::v1::Version& b,
                     bool ignoreCommit,
                     bool ignorePrefix,
                     bool prefixCaseInsensitive)
{
    if (! a.isValid() || ! b.isValid())
        return VersionComparison::versionsNotComparable;

    if (! ignorePrefix)
    {
        // Folding changes only A to Z, so 'v' and 'V' match but every other prefix byte must be
        // equal.
        const auto prefixA = prefixCaseInsensitive ? toLowerAscii (a.prefix) : a.prefix;
        const auto prefixB = prefixCaseInsensitive ? toLowerAscii (b.prefix) : b.prefix;

        if (prefixA != prefixB)
            return VersionComparison::versionsNotComparable;
    }

    const auto weightA = weightOf (a);
    const auto weightB = weightOf (b);

    if (weightA == weightB)
    {
        // Equal numbers with different commits count as not comparable, not as equal.
        if (ignoreCommit || std::memcmp (a.commit, b.commit, sizeof (a.commit)) == 0)
            return VersionComparison::versionsAreEqual;

        return VersionComparison::versionsNotComparable;
    }

    return weightA < weightB ? VersionComparison::versionIsOlder : VersionComparison::versionIsNewer;
}
