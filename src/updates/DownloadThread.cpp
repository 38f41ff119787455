/*
 * Downloads one release asset into memory on a thread of its own. startDownload() copies the link,
 * clears the canceller and starts the thread, whose run() calls download() and hands the bytes to
 * onFinished. The thread listens to itself: when stop() or the destructor asks it to exit,
 * exitSignalSent() cancels the canceller, which breaks off a connect or read that is blocking, so
 * the thread ends within stopLimitMs.
 */
#include "DownloadThread.h"
#include "ReleaseRequests.h"

DownloadThread::DownloadThread (size_t maxBytesToAccept)
    : juce::Thread ("DownloadThread"), maxBytes (maxBytesToAccept)
{
    // Registers exitSignalSent() so that every exit request reaches the canceller.
    addListener (this);
}

DownloadThread::~DownloadThread()
{
    // Stopping comes before removing the listener, so this stop's exit signal still cancels a
    // blocking request.
    stop();
    removeListener (this);
}

bool DownloadThread::startDownload (const ReleaseLink& assetToFetch)
{
    // A running download keeps its asset: asset is only replaced while the thread is idle, so
    // run() never reads it while it changes.
    if (isThreadRunning())
        return true;

    asset = std::make_unique<ReleaseLink> (assetToFetch);
    // A cancel left over from an earlier stop would otherwise break off the new request at once.
    canceller.reset();
    return startThread();
}

bool DownloadThread::stop()
{
    return stopThread (stopLimitMs);
}

void DownloadThread::exitSignalSent()
{
    canceller.cancel();
}

juce::Result DownloadThread::download (juce::MemoryBlock& destination)
{
    if (asset == nullptr)
        return juce::Result::fail ("Empty asset");

    const auto& url = asset->second;
    int statusCode = 0;
    // statusCode stays 0 when no connection was made.
    const auto request = openAssetStream (*asset, statusCode, &canceller);

    if (request == nullptr || statusCode != 200)
        return juce::Result::fail (threadShouldExit() ? "Cancelled" : "Failed to download from: " + url);

    auto& stream = request->getStream();
    const auto total = stream.getTotalLength();

    // Without a length no progress can be shown, nor can a cut download be told from a whole one.
    if (total <= 0)
        return juce::Result::fail ("No length given for: " + url);

    if (total > (juce::int64) maxBytes)
        return juce::Result::fail ("Too large to download: " + url);

    juce::HeapBlock<char> block (blockSize);
    juce::int64 received = 0;

    for (;;)
    {
        if (threadShouldExit())
            return juce::Result::fail ("Cancelled");

        const auto count = stream.read (block, blockSize);

        if (count <= 0)
            break;

        received += count;

        // With total 10000, two reads of 8192 give 16384, which fails here before the excess is
        // appended.
        if (received > total)
            return juce::Result::fail ("More than announced from: " + url);

        destination.append (block, (size_t) count);

        if (onProgress != nullptr)
            onProgress ((double) received / (double) total);

        // Each block takes at least 10 ms, so a 4194304-byte asset (512 blocks) spends at least
        // about 5 s sleeping.
        juce::Thread::sleep (10);
    }

    if (threadShouldExit())
        return juce::Result::fail ("Cancelled");

    // A read of zero or less ends the loop both at the end of the body and on an error, so both
    // are told apart here.
    if (stream.isError() || received != total)
        return juce::Result::fail ("Download cut short from: " + url);

    return juce::Result::ok();
}

void DownloadThread::run()
{
    juce::MemoryBlock block;
    lastResult = download (block);

    // An owner stopping the thread is going away: nothing is handed to it any more.
    if (threadShouldExit())
        return;

    if (onFinished != nullptr)
        onFinished (lastResult.wasOk() ? std::make_unique<juce::MemoryBlock> (block) : nullptr);
}
