/*
 * Builds the requests to the release server. readRelease() connects with a cancellable GET,
 * accepts only a status-200 answer whose body fits the reply limit, and passes the body to
 * parseReleaseReply(); fetchLatestRelease() and fetchRelease() only form its address.
 * openAssetStream() opens an asset for reading and leaves the reading to its caller, and the two
 * server functions let an environment variable replace the built-in base address.
 */
#include "ReleaseRequests.h"
#include "ReleaseReply.h"
#include "ui/UiTexts.h"

std::unique_ptr<VersionInfo> readRelease (const juce::String& address, StreamCanceller* canceller)
{
    if (address.isEmpty())
        return {};

    CancellableRequest request (juce::URL (address), canceller);
    // Bounds the connection at 5000 ms; a cancel from the canceller can end it sooner.
    request.getStream().withConnectionTimeout (releaseRequests::connectionTimeoutMs);

    if (! request.connect() || request.getStream().getStatusCode() != 200)
        return {};

    juce::MemoryBlock body;

    // The read refuses more than the parser would accept anyway, so no oversized body is held in
    // memory.
    if (! request.readBody (body, (size_t) releaseReplyLimits::maxReplyBytes))
        return {};

    // The block is read as UTF-8 text; its bytes are checked again in parseReleaseReply.
    return parseReleaseReply (body.toString());
}

std::unique_ptr<VersionInfo> fetchLatestRelease (const juce::String& baseAddress, StreamCanceller* canceller)
{
    if (baseAddress.isEmpty())
        return {};

    // A base address "base" asks "base/permalink/latest".
    return readRelease (baseAddress + "/permalink/latest", canceller);
}

std::unique_ptr<VersionInfo> fetchRelease (const juce::String& baseAddress, const juce::String& tag, StreamCanceller* canceller)
{
    if (baseAddress.isEmpty())
        return {};

    return readRelease (baseAddress + "/" + tag, canceller);
}

std::unique_ptr<CancellableRequest> openAssetStream (const ReleaseLink& asset, int& statusCode, StreamCanceller* canceller)
{
    // Set before anything can fail, so a caller sees 0 whenever no connection was made.
    statusCode = 0;
    auto request = std::make_unique<CancellableRequest> (juce::URL (asset.second), canceller);
    request->getStream().withExtraHeaders ("Accept: application/octet-stream")
                        .withConnectionTimeout (releaseRequests::connectionTimeoutMs)
                        .withNumRedirectsToFollow (1);

    if (! request->connect())
        return {};

    statusCode = request->getStream().getStatusCode();
    return request;
}

namespace
{
    juce::String addressFromEnvironment (const char* variable, const juce::String& builtIn)
    {
        const auto address = juce::SystemStats::getEnvironmentVariable (variable, {});
        // An empty variable counts as unset and falls back to the built-in address.
        return address.isNotEmpty() ? address : builtIn;
    }
}

juce::String editorReleaseServer()
{
    return addressFromEnvironment ("VUROLAB_EDITOR_RELEASE_SERVER", texts::editorReleaseServer);
}

juce::String firmwareReleaseServer()
{
    return addressFromEnvironment ("VUROLAB_FIRMWARE_RELEASE_SERVER", texts::firmwareReleaseServer);
}
