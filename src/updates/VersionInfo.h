#pragma once

#include <juce_core/juce_core.h>

/** What the release server says of the latest release; so far only its tag is read. */
struct VersionInfo
{
    juce::String tag_name;   ///< the release's version in text form, "V.1.6.1-0f0ba163"
};
