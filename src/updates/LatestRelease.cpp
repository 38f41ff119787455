#include "LatestRelease.h"

LatestRelease::LatestRelease (const juce::String& baseAddress)
    : checker (baseAddress)
{
    checker.onLatestVersion = [this] (std::unique_ptr<VersionInfo> release) { deliver (std::move (release)); };
}

LatestRelease::~LatestRelease()
{
    checker.stop();
    alive.reset();
}

void LatestRelease::deliver (std::unique_ptr<VersionInfo> release)
{
    if (release == nullptr)
        return;

    {
        const std::lock_guard<std::mutex> guard (lock);
        pending = std::move (release);
    }

    juce::MessageManager::callAsync ([weak = std::weak_ptr<LatestRelease*> (alive)]
    {
        if (auto owner = weak.lock())
            (*owner)->takePending();
    });
}

void LatestRelease::takePending()
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (pending == nullptr)
            return;

        latest = std::move (pending);
    }

    if (onRelease != nullptr)
        onRelease (*latest);
}
