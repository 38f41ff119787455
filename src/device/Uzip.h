#pragma once

#include <cstddef>
#include <cstdint>

/**
    The compressed form in which layout images travel to and from the device
    (files named "LYTC..."):

        0xCF 0x00, the decoded size as LEB128 (7 bits a byte, lowest first),
        a control stream of tokens ended by 0x00, then the literal stream.

    Control tokens, told apart by their first byte:
        0x01..0x3F  t      repeat run: t + 2 copies of the next literal byte
        0x40..0x7F  t      literal run: the next (t & 0x3F) + 1 literal bytes
        0x80..0xFF  t, b   back-reference: L = (b & 0x1F) + 3 bytes copied from
                           L + G bytes back, G = ((t & 0x7F) << 3) | (b >> 5)
        0x00               end: the rest of the size comes from the literal stream

    The device decodes what we send with its own decoder, so this is a wire
    format: the encoder's choices are part of what the device sees.
*/
namespace uzip
{
    /** The stored form's length for a size-byte input, the most compress() ever writes. */
    std::size_t maxCompressedSize (std::size_t size) noexcept;

    /**
        Compresses size bytes from src into dst and returns the length written.
        When compression does not pay, dst receives the stored form (header,
        a lone 0x00, then the input as it is).

        dst must hold dstCapacity >= maxCompressedSize (size) bytes; with less
        room nothing is written and 0 is returned. src and dst must not overlap.
    */
    std::size_t compress (const std::uint8_t* src, std::size_t size, std::uint8_t* dst, std::size_t dstCapacity) noexcept;

    /**
        Decodes a whole compressed stream of srcSize bytes into dst and returns
        the decoded size, or 0 when the stream is rejected: a wrong header, a
        size above capacity, a stream that ends early, or a token that does not
        fit. Never reads past srcSize bytes nor writes past capacity bytes.
        Callers compare the result with the size they expect.
    */
    std::size_t decompress (const std::uint8_t* src, std::size_t srcSize, std::uint8_t* dst, std::size_t capacity) noexcept;
}
