/*
 * Keeps the latest release of one series on the message thread. The checker's thread calls
 * deliver(), which parks a found release under the lock and posts a hand-over; on the message
 * thread takePending() moves it to latest and calls onRelease, or noteFailure() marks the failure
 * and calls onFailure.
 */
#include "LatestRelease.h"

LatestRelease::LatestRelease (const juce::String& baseAddress)
    : checker (baseAddress)
{
    checker.onLatestVersion = [this] (std::unique_ptr<VersionInfo> release) { deliver (std::move (release)); };
}

LatestRelease::~LatestRelease()
{
    checker.stop();
    // Expiring the shared pointer makes any hand-over still queued find nothing and do nothing.
    alive.reset();
}

void LatestRelease::deliver (std::unique_ptr<VersionInfo> release)
{
    const bool found = release != nullptr;

    if (found)
    {
        const std::lock_guard<std::mutex> guard (lock);
        pending = std::move (release);
    }

    // Only the flag is captured; the release stays in pending, read under the lock on the message
    // thread.
    juce::MessageManager::callAsync ([weak = std::weak_ptr<LatestRelease*> (alive), found]
    {
        if (auto owner = weak.lock())
        {
            if (found)
                (*owner)->takePending();
            else
                (*owner)->noteFailure();
        }
    });
}

void LatestRelease::noteFailure()
{
    failed = true;

    if (onFailure != nullptr)
        onFailure();
}

void LatestRelease::takePending()
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        // Two releases delivered before the first hand-over runs leave one pending: the first
        // hand-over takes the newer one and the second finds nothing.
        if (pending == nullptr)
            return;

        latest = std::move (pending);
    }

    if (onRelease != nullptr)
        onRelease (*latest);
}
