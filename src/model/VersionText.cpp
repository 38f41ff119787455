/*
 * Turns a packed version record into its dotted text form and parses the two text forms back. Both
 * parsers share findNumberSeparators, which finds the points after the prefix, the major and the
 * minor number. They also share makeVersion, which reads the three numbers in order and fills
 * every byte of the record. The parsers differ only in where the patch text ends and where the
 * eight commit characters come from. Every rejected text gives the record of twelve 0xFF bytes.
 */
#include "VersionText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace
{
    data_structure::v1::Version invalidVersion()
    {
        data_structure::v1::Version version;
        std::memset (&version, 0xff, sizeof (version));
        return version;
    }

    /** A decimal number as the C library reads it: leading blanks and a sign allowed, trailing text ignored. */
    std::optional<int> readNumber (const std::string& text)
    {
        const char* start = text.c_str();
        char* end = nullptr;
        // errno is cleared first because strtol only sets it on overflow, and a leftover ERANGE
        // would reject a good number.
        errno = 0;
        const long value = std::strtol (start, &end, 10);

        // Without digits, as in "x1", end stays at start and the field is refused; a value past
        // the int range is refused as well.
        if (end == start || errno == ERANGE
            || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;

        return (int) value;
    }
}

std::string versionToString (const data_structure::v1::Version& version, bool withCommit)
{
    auto text = std::string (1, (char) version.prefix) + "." + std::to_string (version.major) + "."
              + std::to_string (version.minor) + "." + std::to_string (version.patch);

    if (withCommit)
        text += "-" + std::string (version.commit, sizeof (version.commit));

    return text;
}

namespace
{
    /** Where the prefix, major and minor texts end: the points after the major and the minor number. */
    struct NumberSeparators
    {
        std::size_t majorEnd, minorEnd;
    };

    /** The separator rules the full and the short text share, up to the point that ends the minor number. */
    std::optional<NumberSeparators> findNumberSeparators (const std::string& text)
    {
        // The prefix is exactly one character: the first point must sit at index 1, which also
        // refuses a text that starts with a point.
        if (text.size() < 3 || text.find ('.') != 1)
            return std::nullopt;

        // Each point needs at least one character after it; for "V.1.6.1" the points are at 1, 3
        // and 5 and the text is 7 long.
        const auto majorEnd = text.find ('.', 2);
        if (majorEnd == std::string::npos || majorEnd + 1 >= text.size())
            return std::nullopt;

        // An empty major field, as in "V..1.2", passes these checks and is refused later by
        // readNumber.
        const auto minorEnd = text.find ('.', majorEnd + 1);
        if (minorEnd == std::string::npos || minorEnd + 1 >= text.size())
            return std::nullopt;

        return NumberSeparators { majorEnd, minorEnd };
    }

    data_structure::v1::Version makeVersion (const std::string& text, NumberSeparators at,
                                             const std::string& patchText, const std::string& commit)
    {
        const auto major = readNumber (text.substr (2, at.majorEnd - 2));
        // Each number is read only when the one before it was read; the casts below keep the low
        // eight bits, so 300 becomes 44 and -1 becomes 255.
        const auto minor = major ? readNumber (text.substr (at.majorEnd + 1, at.minorEnd - at.majorEnd - 1)) : std::nullopt;
        const auto patch = minor ? readNumber (patchText) : std::nullopt;

        if (! patch)
            return invalidVersion();

        data_structure::v1::Version version;
        version.prefix = (std::uint8_t) text[0];
        version.major = (std::uint8_t) *major;
        version.minor = (std::uint8_t) *minor;
        version.patch = (std::uint8_t) *patch;
        // Exactly eight bytes are copied; both callers check commit.size() before calling.
        std::memcpy (version.commit, commit.data(), sizeof (version.commit));
        return version;
    }

    constexpr std::size_t commitLength = sizeof (data_structure::v1::Version::commit);
}

data_structure::v1::Version parseVersion (std::string text)
{
    const auto at = findNumberSeparators (text);
    if (! at)
        return invalidVersion();

    // For "V.1.6.1-0f0ba163" the first hyphen after the minor point is at 7, giving the patch text
    // "1" and the commit that follows.
    const auto patchEnd = text.find ('-', at->minorEnd + 1);
    if (patchEnd == std::string::npos)
        return invalidVersion();

    const auto commit = text.substr (patchEnd + 1);
    // The commit is everything after that first hyphen, later hyphens included, and must be
    // exactly eight characters.
    if (commit.size() != commitLength)
        return invalidVersion();

    return makeVersion (text, *at, text.substr (at->minorEnd + 1, patchEnd - at->minorEnd - 1), commit);
}

data_structure::v1::Version parseVersionWithCommit (const std::string& text, const std::string& commit)
{
    // The commit length is checked before the text, and either failure gives the same invalid
    // record.
    if (commit.size() != commitLength)
        return invalidVersion();

    const auto at = findNumberSeparators (text);
    if (! at)
        return invalidVersion();

    // With no hyphen to stop it, the patch text runs to the end; readNumber ignores what follows
    // its digits, so "V.1.6.1-x" reads patch 1.
    return makeVersion (text, *at, text.substr (at->minorEnd + 1), commit);
}
