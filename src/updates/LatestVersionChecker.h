#pragma once

#include "DownloadThread.h"

/**
    Asks the release server of one series for its latest release, once per
    checkLatestVersion(), on a thread of its own, and hands the answer to
    onLatestVersion on that thread: the release, or nothing on any failure.

    Stopping it (its destructor does) breaks off a request that hangs, so the
    thread ends well within stopLimitMs and no answer is handed on after the
    stop began.
*/
class LatestVersionChecker final : public juce::Thread,
                                   private juce::Thread::Listener
{
public:
    static constexpr int stopLimitMs = 2000;

    /** An empty base address asks nothing: each check hands on nothing. */
    explicit LatestVersionChecker (const juce::String& baseAddress);
    ~LatestVersionChecker() override;

    /** Called on the checker's thread; takes the release, or nothing when none is known. */
    std::function<void (std::unique_ptr<VersionInfo>)> onLatestVersion;

    /** Starts a check unless one is running. */
    void checkLatestVersion();

    /** Breaks off a running check and waits for its thread; true when it ended in time. */
    bool stop();

    const juce::String& getBaseUrl() const noexcept     { return baseUrl; }

private:
    void run() override;
    void exitSignalSent() override;

    const juce::String baseUrl;
    DownloadThread downloader;
    StreamCanceller canceller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatestVersionChecker)
};
