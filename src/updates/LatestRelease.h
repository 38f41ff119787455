#pragma once

#include "LatestVersionChecker.h"

#include <juce_events/juce_events.h>

#include <mutex>

/**
    The latest release of one series, as the message thread sees it.

    It owns the series' checker. The checker's thread only stores its answer
    under a lock and posts the hand-over to the message thread, where the
    release becomes the latest one and onRelease is told. A failed check
    (no release) changes no release; it is only noted, and onFailure told.
    An answer posted after this object has gone is dropped.
*/
class LatestRelease final
{
public:
    explicit LatestRelease (const juce::String& baseAddress);

    /** Stops the check first, so no answer arrives while the rest goes. */
    ~LatestRelease();

    /** Starts the one check; its answer arrives through deliver(). */
    void startCheck()                                   { checker.checkLatestVersion(); }

    /** Ends a running check; true when its thread ended in time. */
    bool stopCheck()                                    { return checker.stop(); }

    /** From any thread: a release the check found, or nothing when it failed. */
    void deliver (std::unique_ptr<VersionInfo> release);

    /** Message thread: the latest release known, or null. */
    const VersionInfo* get() const noexcept             { return latest.get(); }

    /** Message thread: whether a check has ended without a release. */
    bool hasFailed() const noexcept                     { return failed; }

    /** Message thread: called each time a release has become the latest one. */
    std::function<void (const VersionInfo&)> onRelease;

    /** Message thread: called when a check has ended without a release. */
    std::function<void()> onFailure;

private:
    void takePending();
    void noteFailure();

    LatestVersionChecker checker;
    std::mutex lock;
    std::unique_ptr<VersionInfo> pending;
    std::unique_ptr<VersionInfo> latest;
    bool failed = false;

    // Hand-overs posted to the message thread hold a weak reference: expired once this is gone.
    std::shared_ptr<LatestRelease*> alive { std::make_shared<LatestRelease*> (this) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatestRelease)
};
