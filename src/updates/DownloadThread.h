#pragma once

#include "CancellableRequest.h"
#include "VersionInfo.h"

#include <functional>
#include <memory>

/**
    Downloads one release asset into memory on its own thread, reporting the
    progress as it goes.

    A download succeeds only when the server answers 200, announces the
    length (so progress can be shown), and sends exactly that many bytes, no
    more than the largest size it was built with. Stopping the thread breaks
    off the request at once.
*/
class DownloadThread final : public juce::Thread,
                             private juce::Thread::Listener
{
public:
    /** The largest firmware file the device takes. */
    static constexpr size_t firmwareAssetLimit = 4194304;
    static constexpr int stopLimitMs = 2000;
    static constexpr int blockSize = 8192;

    explicit DownloadThread (size_t maxBytes = firmwareAssetLimit);
    ~DownloadThread() override;

    /** Called on this thread with the downloaded bytes, or with nothing when the download failed. */
    std::function<void (std::unique_ptr<juce::MemoryBlock>)> onFinished;

    /** Called on this thread with the share received so far, 0 to 1. */
    std::function<void (double)> onProgress;

    /** Starts downloading the asset; while a download runs, it keeps that one and returns true. */
    bool startDownload (const ReleaseLink& asset);

    /** Downloads the asset given last into the block, on the calling thread. */
    juce::Result download (juce::MemoryBlock& destination);

    /** Breaks off a running download and waits for the thread; true when it ended in time. */
    bool stop();

    /** How the last download on the thread ended; read it once the thread is done. */
    const juce::Result& getLastResult() const noexcept     { return lastResult; }

private:
    void run() override;
    void exitSignalSent() override;

    std::unique_ptr<ReleaseLink> asset;
    const size_t maxBytes;
    juce::Result lastResult { juce::Result::ok() };
    StreamCanceller canceller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DownloadThread)
};
