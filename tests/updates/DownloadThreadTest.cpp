/*
 * Drives DownloadThread against the local release server that ReleaseServerTest provides, whose
 * paths serve whole, redirected, missing, truncated, unsized or slow assets. Each test starts a
 * download on the thread and waits for onFinished. It then stops the thread and checks the
 * handed-on bytes, the progress shares and the message in getLastResult.
 */
#include "ReleaseServer.h"

#include "updates/DownloadThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace
{
    class DownloadThreadTest : public ReleaseServerTest
    {
    protected:
        // The second member of the link is the server address, and failure messages end with it.
        static ReleaseLink asset (const juce::String& path)    { return { "vuro2.syx", server->address (path) }; }

        /** Starts the download and waits for its end: the bytes, or nothing. */
        static std::unique_ptr<juce::MemoryBlock> downloadOnThread (DownloadThread& thread, const ReleaseLink& link)
        {
            juce::WaitableEvent done;
            std::unique_ptr<juce::MemoryBlock> result;
            // The callback captures result and done by reference. That is why the helper waits and
            // stops the thread before these locals go out of scope.
            thread.onFinished = [&] (std::unique_ptr<juce::MemoryBlock> block) { result = std::move (block); done.signal(); };

            EXPECT_TRUE (thread.startDownload (link));
            // If the download does not end within 30 s, the test fails and result stays null.
            EXPECT_TRUE (done.wait (30000));
            thread.stop();
            return result;
        }
    };

    // Builds the expected payload, where byte i is i % 251. So 3 bytes read 0, 1, 2, and byte 252
    // reads 1.
    juce::MemoryBlock servedBytes (int size)
    {
        juce::MemoryBlock block ((size_t) size);
        for (int i = 0; i < size; ++i)
            block[i] = (char) (i % 251);
        return block;
    }
}

TEST_F (DownloadThreadTest, SucceedsOnlyForAWholeAnnouncedAnswer)
{
    struct Case { const char* path; size_t limit; int size; const char* failure; };
    const std::vector<Case> cases {
        { "/asset/20000",     DownloadThread::firmwareAssetLimit, 20000, nullptr },
        { "/asset/8192",      DownloadThread::firmwareAssetLimit, 8192,  nullptr },
        { "/asset/20000",     20000,                              20000, nullptr },
        { "/asset-redirect",  DownloadThread::firmwareAssetLimit, 20000, nullptr },                       // one redirect is followed
        { "/asset-redirect2", DownloadThread::firmwareAssetLimit, 0, "Failed to download from: " },       // two are not
        { "/asset-missing",   DownloadThread::firmwareAssetLimit, 0, "Failed to download from: " },
        { "/asset-cut",       DownloadThread::firmwareAssetLimit, 0, "Download cut short from: " },
        { "/asset-unsized",   DownloadThread::firmwareAssetLimit, 0, "No length given for: " },
        { "/asset/20000",     19999,                              0, "Too large to download: " },
    };

    for (auto& c : cases)
    {
        // A fresh thread per case, so one case's last result and callbacks cannot carry into the
        // next.
        DownloadThread thread (c.limit);
        const auto link = asset (c.path);
        std::vector<double> progress;
        thread.onProgress = [&] (double share) { progress.push_back (share); };

        const auto block = downloadOnThread (thread, link);

        if (c.failure == nullptr)
        {
            ASSERT_NE (block, nullptr) << c.path << ": " << thread.getLastResult().getErrorMessage();
            EXPECT_EQ (*block, servedBytes (c.size)) << c.path;
            ASSERT_FALSE (progress.empty());
            // Progress shares must never fall and must end at exactly 1.0.
            EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end())) << c.path;
            EXPECT_EQ (progress.back(), 1.0) << c.path;
        }
        else
        {
            EXPECT_EQ (block, nullptr) << c.path;
            // A failure message is its prefix followed by the asset's address.
            EXPECT_EQ (thread.getLastResult().getErrorMessage(), c.failure + link.second) << c.path;
        }
    }
}

TEST_F (DownloadThreadTest, AsksForTheBytesAsSuch)
{
    DownloadThread thread;
    ASSERT_NE (downloadOnThread (thread, asset ("/asset/100")), nullptr);
    EXPECT_TRUE (server->loggedHeaders().contains ("Accept: application/octet-stream")) << server->loggedHeaders();
}

TEST_F (DownloadThreadTest, WithoutAnAssetThereIsNothingToDownload)
{
    DownloadThread thread;
    juce::MemoryBlock block;
    // download runs on the calling thread; with no asset started it fails at once.
    EXPECT_EQ (thread.download (block).getErrorMessage(), "Empty asset");
}

TEST_F (DownloadThreadTest, ARunningDownloadKeepsItsAsset)
{
    DownloadThread thread;
    juce::WaitableEvent done;
    std::unique_ptr<juce::MemoryBlock> result;
    thread.onFinished = [&] (std::unique_ptr<juce::MemoryBlock> block) { result = std::move (block); done.signal(); };

    ASSERT_TRUE (thread.startDownload (asset ("/asset/200000")));   // 25 blocks, 10 ms apart
    // A second start while the first download runs is accepted but does not replace the asset. The
    // result is the 200000 bytes of the first download, not the missing asset's failure.
    EXPECT_TRUE (thread.startDownload (asset ("/asset-missing")));
    ASSERT_TRUE (done.wait (30000));
    thread.stop();

    ASSERT_NE (result, nullptr);
    EXPECT_EQ (result->getSize(), 200000u);
}

TEST_F (DownloadThreadTest, StoppingBreaksOffTheDownloadAndHandsOnNothing)
{
    std::atomic<int> calls { 0 };
    std::atomic<int> progressCalls { 0 };

    DownloadThread thread;
    thread.onFinished = [&] (std::unique_ptr<juce::MemoryBlock>) { ++calls; };
    thread.onProgress = [&] (double) { ++progressCalls; };
    ASSERT_TRUE (thread.startDownload (asset ("/asset/4000000")));   // 489 blocks, 10 ms apart

    // Waits for the first progress share so that the stop falls mid-transfer. The loop also ends
    // if the thread finishes first.
    while (progressCalls == 0 && thread.isThreadRunning())
        juce::Thread::sleep (5);

    // stop returns true when the thread ended by itself rather than being killed. A stopped
    // download never calls onFinished and records Cancelled.
    EXPECT_TRUE (thread.stop()) << "the thread had to be killed";
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (thread.getLastResult().getErrorMessage(), "Cancelled");
}
