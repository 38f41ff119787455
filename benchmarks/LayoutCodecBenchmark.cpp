// Compressing and decompressing whole layout images with the device's codec,
// against zlib at its fastest (level 1) and its smallest (level 9) setting.
// The counters show the average compressed size of an image.

#include "RatioReporter.h"
#include "LayoutImages.h"

#include "device/Uzip.h"

#include <zlib.h>

#include <vector>

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // From a blank layout to a full one, as the editor pushes them.
    const std::vector<Bytes>& images()
    {
        // Built once, on the first call. The set holds nine images: one of imageSize bytes all
        // 0xff, then eight from seeds 1 to 8, with a second argument of 6 to 48 and a third of 1,
        // 2, 3, 4, 0.
        static const std::vector<Bytes> set = []
        {
            std::vector<Bytes> all { Bytes (layout_images::imageSize, 0xff) };

            for (unsigned seed = 1; seed <= 8; ++seed)
                all.push_back (layout_images::make (seed, int (seed * 6), int (seed % 5)));

            return all;
        }();

        return set;
    }

    Bytes uzipCompressed (const Bytes& image)
    {
        // The buffer starts at the worst-case size and is shrunk to the length compress reports.
        Bytes out (uzip::maxCompressedSize (image.size()));
        out.resize (uzip::compress (image.data(), image.size(), out.data(), out.size()));
        return out;
    }

    Bytes zlibCompressed (const Bytes& image, int level)
    {
        // compressBound gives zlib's worst case, and compress2 then overwrites length with the
        // real output size; its return code is not checked.
        auto length = compressBound (uLong (image.size()));
        Bytes out (length);
        compress2 (out.data(), &length, image.data(), uLong (image.size()), level);
        out.resize (length);
        return out;
    }

    void setSizeCounters (benchmark::State& state, std::size_t totalCompressed)
    {
        // Both counters are per-image averages. For example, 18000 compressed bytes over nine
        // images give bytes = 2000 and of_7880 = 2000 / imageSize, about 0.254 if imageSize is
        // 7880.
        const auto count = double (images().size());
        state.counters["bytes"] = double (totalCompressed) / count;
        state.counters["of_7880"] = double (totalCompressed) / count / double (layout_images::imageSize);
    }

    void BM_UzipCompress (benchmark::State& state)
    {
        Bytes out (uzip::maxCompressedSize (layout_images::imageSize));
        std::size_t total = 0;

        for (auto _ : state)
        {
            // The total is reset each iteration, so after the loop it holds the sum from the last
            // pass only.
            total = 0;
            for (auto& image : images())
                total += uzip::compress (image.data(), image.size(), out.data(), out.size());
            benchmark::DoNotOptimize (out.data());
        }

        setSizeCounters (state, total);
    }

    void BM_ZlibCompress (benchmark::State& state)
    {
        const auto level = int (state.range (0));
        Bytes out (compressBound (layout_images::imageSize));
        std::size_t total = 0;

        for (auto _ : state)
        {
            total = 0;
            for (auto& image : images())
            {
                // length must be reset to the buffer's capacity before each call, because
                // compress2 replaces it with the previous output size.
                auto length = uLong (out.size());
                compress2 (out.data(), &length, image.data(), uLong (image.size()), level);
                total += length;
            }
            benchmark::DoNotOptimize (out.data());
        }

        setSizeCounters (state, total);
    }

    void BM_UzipDecompress (benchmark::State& state)
    {
        // Streams are compressed outside the timed loop, so only decompression is measured.
        std::vector<Bytes> streams;
        for (auto& image : images())
            streams.push_back (uzipCompressed (image));

        Bytes out (layout_images::imageSize);

        for (auto _ : state)
        {
            for (auto& stream : streams)
                benchmark::DoNotOptimize (uzip::decompress (stream.data(), stream.size(), out.data(), out.size()));
        }
    }

    void BM_ZlibDecompress (benchmark::State& state)
    {
        std::vector<Bytes> streams;
        // The level comes from the benchmark argument, so streams made at level 1 and at level 9
        // are decompressed in separate runs.
        for (auto& image : images())
            streams.push_back (zlibCompressed (image, int (state.range (0))));

        Bytes out (layout_images::imageSize);

        for (auto _ : state)
        {
            for (auto& stream : streams)
            {
                auto length = uLongf (out.size());
                benchmark::DoNotOptimize (uncompress (out.data(), &length, stream.data(), uLong (stream.size())));
            }
        }
    }
}

BENCHMARK (BM_UzipCompress);
// The arguments produce the names BM_ZlibCompress/1 and /9 that main's ratio pairs refer to.
BENCHMARK (BM_ZlibCompress)->Arg (1)->Arg (9);
BENCHMARK (BM_UzipDecompress);
BENCHMARK (BM_ZlibDecompress)->Arg (1)->Arg (9);

int main (int argc, char** argv)
{
    // Passes no time budgets, and asks for nine repetitions.
    return runBenchmarksWithRatios (argc, argv, {
        { "BM_UzipCompress", "BM_ZlibCompress/1" },
        { "BM_UzipCompress", "BM_ZlibCompress/9" },
        { "BM_UzipDecompress", "BM_ZlibDecompress/1" },
        { "BM_UzipDecompress", "BM_ZlibDecompress/9" },
    }, {}, 9);   // medians of nine repetitions
}
