// The reader of version texts, and the comparison of versions.
//
// The input is two version texts, a commit text and a packed record, one to a
// line (the record takes the rest: missing bytes read as zero). Whatever a
// text reads as, written out and read again, is the same record; so is the
// short form read with the commit given apart. The comparison of any two
// records, under every choice of what to ignore, answers the same question
// the other way round with the opposite answer, finds every valid record
// equal to itself, and with commit and prefix ignored orders valid records
// by their numbers: major, then minor, then patch.

#include "model/VersionText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

using data_structure::v1::Version;

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    bool sameRecord (const Version& a, const Version& b)
    {
        return std::memcmp (&a, &b, sizeof (Version)) == 0;
    }

    /** The next line of the input, and the position after its line end (or the end). */
    std::string takeLine (const std::uint8_t* data, std::size_t size, std::size_t& at)
    {
        const auto start = at;

        while (at < size && data[at] != '\n')
            ++at;

        std::string line (reinterpret_cast<const char*> (data) + start, at - start);

        if (at < size)
            ++at;

        return line;
    }

    void checkRoundTrip (const Version& version)
    {
        const auto full = versionToString (version, true);
        const auto again = parseVersion (full);
        check (sameRecord (again, version));
        check (versionToString (again, true) == full);

        const std::string commit (version.commit, sizeof (version.commit));
        check (sameRecord (parseVersionWithCommit (versionToString (version, false), commit), version));
    }

    VersionComparison opposite (VersionComparison result)
    {
        switch (result)
        {
            case VersionComparison::versionIsOlder: return VersionComparison::versionIsNewer;
            case VersionComparison::versionIsNewer: return VersionComparison::versionIsOlder;
            case VersionComparison::versionsAreEqual:
            case VersionComparison::versionsNotComparable: break;
        }

        return result;
    }

    void checkComparison (const Version& a, const Version& b)
    {
        for (int rules = 0; rules < 8; ++rules)
        {
            const bool ignoreCommit = (rules & 1) != 0, ignorePrefix = (rules & 2) != 0, caseInsensitive = (rules & 4) != 0;
            const auto ab = compareVersions (a, b, ignoreCommit, ignorePrefix, caseInsensitive);
            const auto ba = compareVersions (b, a, ignoreCommit, ignorePrefix, caseInsensitive);
            check (ba == opposite (ab));

            for (auto* v : { &a, &b })
                check (compareVersions (*v, *v, ignoreCommit, ignorePrefix, caseInsensitive)
                         == (v->isValid() ? VersionComparison::versionsAreEqual : VersionComparison::versionsNotComparable));

            // Equal with nothing ignored means the same record.
            if (rules == 0 && ab == VersionComparison::versionsAreEqual)
                check (sameRecord (a, b));
        }

        if (! a.isValid() || ! b.isValid())
        {
            check (compareVersions (a, b, true, true, false) == VersionComparison::versionsNotComparable);
            return;
        }

        const auto numbersA = std::make_tuple (a.major, a.minor, a.patch);
        const auto numbersB = std::make_tuple (b.major, b.minor, b.patch);
        const auto expected = numbersA < numbersB ? VersionComparison::versionIsOlder
                            : numbersB < numbersA ? VersionComparison::versionIsNewer
                                                  : VersionComparison::versionsAreEqual;
        check (compareVersions (a, b, true, true, false) == expected);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    const auto first = takeLine (data, size, at);
    const auto second = takeLine (data, size, at);
    const auto commit = takeLine (data, size, at);

    Version record {};

    if (at < size)
        std::memcpy (&record, data + at, std::min (sizeof (record), size - at));

    const auto a = parseVersion (first);
    const auto b = parseVersion (second);
    const auto withCommit = parseVersionWithCommit (first, commit);

    for (auto* version : { &a, &b, &withCommit })
        checkRoundTrip (*version);

    checkComparison (a, b);
    checkComparison (a, record);
    checkComparison (withCommit, record);
    return 0;
}
