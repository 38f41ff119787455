#include "VersionInfo.h"
#include "model/VersionText.h"

bool isNewerRelease (const data_structure::v1::Version& installed, const VersionInfo* latest)
{
    if (latest == nullptr)
        return false;

    const auto release = parseVersion (latest->tag_name.toStdString());
    return compareVersions (installed, release, true, true, false) == VersionComparison::versionIsOlder;
}
