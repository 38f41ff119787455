// The layout codec against hostile streams and arbitrary input:
//  - any bytes, taken as a received "LYTC" file, decode without reading or
//    writing past either buffer, and the incremental decoder agrees with the
//    whole-buffer one wherever that one accepts the stream;
//  - any bytes, compressed, fit the stored length and decompress to themselves.

#include "device/Uzip.h"
#include "device/UzipStream.h"

#include <cstdlib>
#include <vector>

namespace
{
    constexpr std::size_t layoutImageSize = 7880;

    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    void decodeReceived (const std::vector<std::uint8_t>& received)
    {
        std::vector<std::uint8_t> image (layoutImageSize);
        const auto size = uzip::decompress (received.data(), received.size(), image.data(), image.size());
        check (size <= image.size());

        uzip::StreamPtr stream (uzip::openStream (received.data(), received.size(), 65535));

        if (size > 0)
        {
            for (std::size_t i = 0; i < size; ++i)
                check (uzip::readByte (stream.get()) == image[i]);
        }
        else
        {
            for (std::size_t i = 0; i < layoutImageSize + 8; ++i)
                uzip::readByte (stream.get());
        }
    }

    void roundTrip (const std::vector<std::uint8_t>& input)
    {
        std::vector<std::uint8_t> packed (uzip::maxCompressedSize (input.size()));
        const auto length = uzip::compress (input.data(), input.size(), packed.data(), packed.size());
        check (length > 0 && length <= packed.size());
        packed.resize (length);

        std::vector<std::uint8_t> unpacked (input.size());
        check (uzip::decompress (packed.data(), packed.size(), unpacked.data(), unpacked.size()) == input.size());
        check (unpacked == input);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Exactly sized copies, so that the address sanitizer sees any read past the end.
    const std::vector<std::uint8_t> bytes (data, data + size);
    decodeReceived (bytes);

    // The same bytes behind a valid header reach the token decoder far more often.
    std::vector<std::uint8_t> withHeader { 0xcf, 0x00 };
    withHeader.insert (withHeader.end(), data, data + size);
    decodeReceived (withHeader);

    roundTrip (bytes);
    return 0;
}
