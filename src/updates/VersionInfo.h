#pragma once

#include "model/Version.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** One downloadable file of a release: its name and its address. */
using ReleaseLink = std::pair<juce::String, juce::String>;

/** What the release server says of one release. */
struct VersionInfo
{
    juce::String tag_name;              ///< the release's version in text form, "V.1.6.1-0f0ba163"
    juce::String description;
    juce::String commitShortId;
    std::vector<ReleaseLink> links;     ///< in the order the server lists them
};

/** The installed version against the release's tag, numbers only: versionIsOlder when the release is newer; not comparable when the tag does not read. */
VersionComparison compareWithRelease (const data_structure::v1::Version& installed, const VersionInfo& release);

/** True when the release's tag names a version above the installed one (numbers only; a tag that does not read is never newer). */
bool isNewerRelease (const data_structure::v1::Version& installed, const VersionInfo* latest);
