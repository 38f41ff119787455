// The compressor against the streams recorded from it (see RecordUzipCorpus.cpp):
// its output is what the device decodes, so it may not change by a byte.

#include "device/Uzip.h"
#include "device/UzipStream.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// The same compressor built with only its SSE2 pass, and with no SIMD at all.
namespace uzip_sse2_pass   { std::size_t compress (const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) noexcept; }
namespace uzip_scalar_pass { std::size_t compress (const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) noexcept; }

namespace
{
    // The corpus folder's path comes from the VUROLAB_UZIP_CORPUS build definition.
    const std::string corpusFolder = VUROLAB_UZIP_CORPUS;

    Bytes readFile (const std::string& path)
    {
        std::ifstream in (path, std::ios::binary);
        // EXPECT rather than ASSERT: a missing file is reported, but an empty byte vector comes
        // back and the loop goes on.
        EXPECT_TRUE (in.good()) << "cannot read " << path;
        return Bytes (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    }

    // index.txt holds one base name per line; blank lines are skipped, and each name stands for a
    // NAME.input and a NAME.uzip pair.
    std::vector<std::string> corpusNames()
    {
        const auto text = readFile (corpusFolder + "/index.txt");
        std::istringstream index (std::string (text.begin(), text.end()));
        std::vector<std::string> names;

        for (std::string name; std::getline (index, name);)
            if (! name.empty())
                names.push_back (name);

        return names;
    }
}

TEST (UzipCorpus, CompressesEveryInputToItsRecordedStream)
{
    const auto names = corpusNames();
    // A floor on the count, so an empty or cut-down index cannot pass without checking anything.
    ASSERT_GE (names.size(), 80u);

    for (auto& name : names)
    {
        const auto input = readFile (corpusFolder + "/" + name + ".input");
        const auto recorded = readFile (corpusFolder + "/" + name + ".uzip");

        // Sized for the worst case, then shrunk to the length compress returned.
        Bytes stream (uzip::maxCompressedSize (input.size()));
        stream.resize (uzip::compress (input.data(), input.size(), stream.data(), stream.size()));

        // Sizes are asserted first, so a length mismatch stops this input before a long
        // byte-by-byte diff.
        ASSERT_EQ (stream.size(), recorded.size()) << name;
        EXPECT_EQ (stream, recorded) << name;

        for (auto* other : { uzip_sse2_pass::compress, uzip_scalar_pass::compress })
        {
            // Each reduced build must write the same recorded stream; the 0xee fill is cut off by
            // the resize to the returned length.
            Bytes otherStream (uzip::maxCompressedSize (input.size()), 0xee);
            otherStream.resize (other (input.data(), input.size(), otherStream.data(), otherStream.size()));
            EXPECT_EQ (otherStream, recorded) << name << (other == uzip_sse2_pass::compress ? " (SSE2)" : " (no SIMD)");
        }

        // Through both decoders back to the input.
        Bytes decoded (input.size() + 1, 0xee);
        // The buffer has one byte more than the capacity passed, and decompress must report
        // exactly the input size.
        EXPECT_EQ (uzip::decompress (stream.data(), stream.size(), decoded.data(), input.size()), input.size()) << name;
        decoded.resize (input.size());
        EXPECT_EQ (decoded, input) << name;

        // The stream limit is at least 65535 and never below the input size, so a large corpus
        // input is not refused by the limit.
        uzip::StreamPtr reader (uzip::openStream (stream.data(), stream.size(), std::max<std::size_t> (65535, input.size())));
        Bytes streamed;
        for (std::size_t i = 0; i < input.size(); ++i)
            streamed.push_back (uzip::readByte (reader.get()));
        EXPECT_EQ (streamed, input) << name;
    }
}
