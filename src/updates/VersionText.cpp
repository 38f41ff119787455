/*
 * Builds the dotted version text from the prefix character and three numbers, adding every commit
 * byte after a dash on request.
 */
#include "VersionText.h"

std::string versionToString (const data_structure::v1::Version& version, bool withCommit)
{
    auto text = std::string (1, (char) version.prefix) + "." + std::to_string (version.major) + "."
              + std::to_string (version.minor) + "." + std::to_string (version.patch);

    if (withCommit)
        text += "-" + std::string (version.commit, sizeof (version.commit));

    return text;
}
