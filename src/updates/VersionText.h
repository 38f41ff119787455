#pragma once

#include "model/Version.h"

#include <string>

/** "V.1.6.1", and with the commit "V.1.6.1-0f0ba163": the prefix, the numbers in decimal, the commit. */
std::string versionToString (const data_structure::v1::Version& version, bool withCommit);
