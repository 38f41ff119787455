// The work one live push does on this side of the cable, for a full layout:
// validate the tree, write its device image, compress it, and build and send
// every File Dump packet (each acknowledged at once, as a quick device does).
// Printed against the live tick's 250 ms, in which it must fit with room to
// spare, and against a plain copy of the 7880 bytes; the compression's share
// of the push is printed as well.

#include "FullLayout.h"
#include "RatioReporter.h"

#include "device/FileTransferManager.h"
#include "project/LayoutTransfer.h"


namespace
{
    using namespace data_structure;

    constexpr std::uint8_t editorId = 0x40;

    void BM_LivePushOfAFullLayout (benchmark::State& state)
    {
        const auto layout = full_layout::fullLayout();

        if (! v5::LayoutInterface::isValid (layout))
            state.SkipWithError ("the benchmark's layout does not validate");

        std::size_t bytesSent = 0, packets = 0;
        kavoren::FileTransferManager endpoint (editorId, {}, nullptr,
                                               [&] (const std::uint8_t*, std::size_t size) { bytesSent += size; ++packets; },
                                               [] { return 0u; });

        for (auto _ : state)
        {
            auto compressed = layout_transfer::compressLayout (layout);
            bool done = false;

            endpoint.sendFile (1, "LYTC00", 6, compressed.data(), compressed.size(), [&] (bool) { done = true; });
            endpoint.handleAck (editorId, 0);   // the header

            for (int packet = 0; ! done && packet < 1000; ++packet)
                endpoint.handleAck (editorId, (std::uint8_t) (packet & 0x7f));

            if (! done)
                state.SkipWithError ("the transfer did not end");
        }

        state.counters["messages per push"] = benchmark::Counter ((double) packets / (double) state.iterations());
        state.counters["bytes per push"] = benchmark::Counter ((double) bytesSent / (double) state.iterations());
    }

    /** The compression alone, to see how much of a push it is. */
    void BM_CompressFullLayoutImage (benchmark::State& state)
    {
        v5::Layout image;
        layout_transfer::writeDeviceImage (full_layout::fullLayout(), image);

        for (auto _ : state)
        {
            auto compressed = layout_transfer::compress (image);
            benchmark::DoNotOptimize (compressed.data());
        }
    }

    using full_layout::BM_CopyImageBytes;
}

BENCHMARK (BM_LivePushOfAFullLayout);
BENCHMARK (BM_CompressFullLayoutImage);
BENCHMARK (BM_CopyImageBytes);

int main (int argc, char** argv)
{
    // Medians of several repetitions: one push is short, and a busy machine disturbs some of them.
    constexpr int repetitions = 9;

    // The File Dump endpoint keeps a timer, which needs the message manager.
    juce::ScopedJuceInitialiser_GUI juce;

    return runBenchmarksWithRatios (argc, argv, { { "BM_LivePushOfAFullLayout", "BM_CopyImageBytes" },
                                                  { "BM_CompressFullLayoutImage", "BM_LivePushOfAFullLayout" } },
                                    { { "BM_LivePushOfAFullLayout", 0.250 } }, repetitions);
}
