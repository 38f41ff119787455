#pragma once

#include "model/Version.h"

#include <string>

/** "V.1.6.1", and with the commit "V.1.6.1-0f0ba163": the prefix, the numbers in decimal, the commit. */
std::string versionToString (const data_structure::v1::Version& version, bool withCommit);

/**
    Reads the text form "V.1.6.1-0f0ba163": a prefix character and a point,
    three decimal numbers separated by points, a hyphen and exactly eight
    commit characters. Each number keeps its low eight bits. Any other text
    gives the invalid record (all twelve bytes 0xFF).
*/
data_structure::v1::Version parseVersion (std::string text);

/**
    Reads the short text form "V.1.6.1" with the eight commit characters given
    apart. A commit of any other length, or a text the short form's rules
    refuse, gives the invalid record. The patch text is all that follows the
    minor number's point.
*/
data_structure::v1::Version parseVersionWithCommit (const std::string& text, const std::string& commit);
