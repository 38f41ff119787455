#pragma once

#include "CancellableRequest.h"
#include "VersionInfo.h"

#include <memory>

/**
    The release server's requests. Each series of releases (the editor's, the
    firmware's) has a base address; its latest release is the base address
    followed by "/permalink/latest", one release the base address, "/" and
    its tag. The answer is a JSON release object (see parseReleaseReply).
*/

/**
    Asks the address for a release: a GET with a 5000 ms connection time-out
    and no extra headers. Anything but a complete status-200 answer that reads
    as a release gives nothing, as does an empty address. The canceller (may
    be null) ends the request from another thread.
*/
std::unique_ptr<VersionInfo> readRelease (const juce::String& address, StreamCanceller* canceller);

/** The latest release of the series at the base address; an empty base address asks nothing. */
std::unique_ptr<VersionInfo> fetchLatestRelease (const juce::String& baseAddress, StreamCanceller* canceller);

/** One release of the series by its tag; an empty base address asks nothing. */
std::unique_ptr<VersionInfo> fetchRelease (const juce::String& baseAddress, const juce::String& tag, StreamCanceller* canceller);

/**
    Opens a release asset for reading: a GET asking for
    "application/octet-stream", following at most one redirect, with a 5000 ms
    connection time-out. Stores the HTTP status code (0 when none came) and
    returns the connected request, or nothing when no connection was made.
*/
std::unique_ptr<CancellableRequest> openAssetStream (const ReleaseLink& asset, int& statusCode, StreamCanceller* canceller);

/** The editor releases' base address: VUROLAB_EDITOR_RELEASE_SERVER when set, else the built-in one. */
juce::String editorReleaseServer();

/** The firmware releases' base address: VUROLAB_FIRMWARE_RELEASE_SERVER when set, else the built-in one. */
juce::String firmwareReleaseServer();

namespace releaseRequests
{
    constexpr int connectionTimeoutMs = 5000;
}
