/*
 * Compares the installed version with a release by reading the release's tag text; isNewerRelease
 * counts a missing release as not newer.
 */
#include "VersionInfo.h"
#include "model/VersionText.h"

VersionComparison compareWithRelease (const data_structure::v1::Version& installed, const VersionInfo& release)
{
    return compareVersions (installed, parseVersion (release.tag_name.toStdString()), true, true, false);
}

bool isNewerRelease (const data_structure::v1::Version& installed, const VersionInfo* latest)
{
    return latest != nullptr && compareWithRelease (installed, *latest) == VersionComparison::versionIsOlder;
}
