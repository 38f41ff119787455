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
        errno = 0;
        const long value = std::strtol (start, &end, 10);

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

data_structure::v1::Version parseVersion (std::string text)
{
    if (text.size() < 3 || text.find ('.') != 1)
        return invalidVersion();

    const auto majorEnd = text.find ('.', 2);
    if (majorEnd == std::string::npos || majorEnd + 1 >= text.size())
        return invalidVersion();

    const auto minorEnd = text.find ('.', majorEnd + 1);
    if (minorEnd == std::string::npos || minorEnd + 1 >= text.size())
        return invalidVersion();

    const auto patchEnd = text.find ('-', minorEnd + 1);
    if (patchEnd == std::string::npos)
        return invalidVersion();

    const auto commit = text.substr (patchEnd + 1);
    data_structure::v1::Version version;

    if (commit.size() != sizeof (version.commit))
        return invalidVersion();

    const auto major = readNumber (text.substr (2, majorEnd - 2));
    const auto minor = major ? readNumber (text.substr (majorEnd + 1, minorEnd - majorEnd - 1)) : std::nullopt;
    const auto patch = minor ? readNumber (text.substr (minorEnd + 1, patchEnd - minorEnd - 1)) : std::nullopt;

    if (! patch)
        return invalidVersion();

    version.prefix = (std::uint8_t) text[0];
    version.major = (std::uint8_t) *major;
    version.minor = (std::uint8_t) *minor;
    version.patch = (std::uint8_t) *patch;
    std::memcpy (version.commit, commit.data(), sizeof (version.commit));
    return version;
}
