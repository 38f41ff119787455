/*
 * Runs one release check per start on its own thread: run() fetches the latest release with the
 * canceller, and exitSignalSent(), registered on itself, cancels the request when a stop begins.
 */
#include "LatestVersionChecker.h"
#include "ReleaseRequests.h"

LatestVersionChecker::LatestVersionChecker (const juce::String& baseAddress)
    : juce::Thread ("VersionChecker"), baseUrl (baseAddress)
{
    addListener (this);
}

LatestVersionChecker::~LatestVersionChecker()
{
    stop();
    removeListener (this);
}

void LatestVersionChecker::checkLatestVersion()
{
    if (isThreadRunning())
        return;

    // Clears a cancel left by an earlier stop, which would otherwise end the new request at once.
    canceller.reset();
    startThread();
}

bool LatestVersionChecker::stop()
{
    return stopThread (stopLimitMs);
}

void LatestVersionChecker::exitSignalSent()
{
    canceller.cancel();
}

void LatestVersionChecker::run()
{
    auto latest = fetchLatestRelease (baseUrl, &canceller);

    // An owner stopping the check is going away: nothing is handed to it any more.
    if (threadShouldExit())
        return;

    if (onLatestVersion != nullptr)
        onLatestVersion (std::move (latest));
}
