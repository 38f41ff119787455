// Turning a full layout into the device's 7880-byte image the way every live
// push does (validate the tree, prepare the blank frame, write), against a
// plain copy of the same 7880 bytes.

#include "FullLayout.h"
#include "RatioReporter.h"

#include <vector>

namespace
{
    using namespace data_structure;
    using full_layout::fullLayout;

    void BM_LayoutTreeToImage (benchmark::State& state)
    {
        const auto layout = fullLayout();
        v5::Layout image;

        if (! v5::LayoutInterface::isValid (layout))
            state.SkipWithError ("the benchmark's layout does not validate");

        for (auto _ : state)
        {
            const bool valid = v5::LayoutInterface::isValid (layout);
            v5::LayoutInterface::createBlankDataStruct (image);

            if (valid)
                v5::LayoutInterface::createDataStruct (layout, image);

            benchmark::DoNotOptimize (&image);
            benchmark::ClobberMemory();
        }
    }

    using full_layout::BM_CopyImageBytes;
}

BENCHMARK (BM_LayoutTreeToImage);
BENCHMARK (BM_CopyImageBytes);

int main (int argc, char** argv)
{
    return runBenchmarksWithRatios (argc, argv, { { "BM_LayoutTreeToImage", "BM_CopyImageBytes" } });
}
