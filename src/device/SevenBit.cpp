/*
 * Converts 8-bit bytes to and from the seven-bit groups described in the header, and computes XOR
 * checksums. Each pack or unpack function walks its input in full groups of seven raw or eight
 * encoded bytes, then handles a shorter last group. Each group's XOR is folded into a running sum
 * that starts from the caller's seed, so a checksum can be carried across several calls. The plain
 * variants only call the XOR variants with seed 0 and ignore the sum.
 */
#include "SevenBit.h"

#include <cstring>

namespace
{
    // Encodes one group of 1 to 7 bytes; returns the XOR of the bytes written.
    std::uint8_t packGroup (const std::uint8_t* in, std::size_t count, std::uint8_t* out) noexcept
    {
        // topBits collects bit 7 of each input byte. Byte i goes to bit 6 - i, so with count 7 the
        // last byte lands on bit 0.
        std::uint8_t topBits = 0;
        std::uint8_t sum = 0;

        for (std::size_t i = 0; i < count; ++i)
        {
            topBits |= static_cast<std::uint8_t> ((in[i] >> 7) << (6 - i));
            // Example: in = {0x80, 0x01} gives out = {0x40, 0x00, 0x01}.
            out[1 + i] = in[i] & 0x7f;
            sum ^= out[1 + i];
        }

        out[0] = topBits;
        // The checksum covers the top-bits byte as well as the data bytes. For the example above
        // it is 0x01 ^ 0x40 = 0x41.
        return static_cast<std::uint8_t> (sum ^ topBits);
    }

    // Decodes one group of 2 to 8 encoded bytes; returns the XOR of the encoded bytes.
    std::uint8_t unpackGroup (const std::uint8_t* in, std::size_t count, std::uint8_t* out) noexcept
    {
        // count includes the top-bits byte, so a group of count bytes yields count - 1 data bytes.
        const auto topBits = in[0];
        std::uint8_t sum = topBits;

        for (std::size_t i = 0; i + 1 < count; ++i)
        {
            // Restores bit 7 of byte i from bit 6 - i of the top-bits byte, which reverses
            // packGroup.
            out[i] = static_cast<std::uint8_t> ((in[1 + i] & 0x7f) | (((topBits >> (6 - i)) & 1) << 7));
            sum ^= in[1 + i];
        }

        return sum;
    }
}

std::uint8_t packSevenBitXor (const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::uint8_t seed) noexcept
{
    std::uint8_t sum = seed;

    // Each full group of 7 input bytes writes 8 encoded bytes. For n = 10 this is one full group,
    // then a last group of 3 bytes written as 4, giving 12 bytes in all.
    for (; n >= 7; n -= 7, in += 7, out += 8)
        sum ^= packGroup (in, 7, out);

    if (n > 0)
        sum ^= packGroup (in, n, out);

    return sum;
}

std::uint8_t unpackSevenBitXor (const std::uint8_t* in, std::size_t m, std::uint8_t* out, std::uint8_t seed) noexcept
{
    std::uint8_t sum = seed;

    // The loop takes a group only while more than 7 bytes remain, so exactly 8 bytes still decode
    // as one full group of 7.
    for (; m > 7; m -= 8, in += 8, out += 7)
        sum ^= unpackGroup (in, 8, out);

    if (m > 1)   // a single byte left over carries no data
        sum ^= unpackGroup (in, m, out);

    return sum;
}

// Encoding with the checksum discarded.
void packSevenBit (const std::uint8_t* in, std::size_t n, std::uint8_t* out) noexcept
{
    packSevenBitXor (in, n, out, 0);
}

void unpackSevenBit (const std::uint8_t* in, std::size_t m, std::uint8_t* out) noexcept
{
    unpackSevenBitXor (in, m, out, 0);
}

// Example: {0x12, 0x34} gives 0x26.
std::uint8_t xorBytes (const std::uint8_t* data, std::size_t n) noexcept
{
    std::uint8_t sum = 0;

    for (std::size_t i = 0; i < n; ++i)
        sum ^= data[i];

    return sum;
}

std::uint8_t xorBytesWide (const std::uint8_t* data, std::size_t n) noexcept
{
    // XORs whole 32-bit words first, then folds the 32-bit result down to one byte. The byte order
    // of the words does not change the result, because every byte lane is XORed together in the
    // end.
    std::uint32_t wide = 0;
    std::size_t i = 0;

    for (; i + 4 <= n; i += 4)
    {
        std::uint32_t word;
        // memcpy reads the word without needing data to be aligned.
        std::memcpy (&word, data + i, sizeof (word));
        wide ^= word;
    }

    // These two shifts fold bytes 2 and 3 onto bytes 0 and 1, then byte 1 onto byte 0. Byte 0 then
    // holds the XOR of all four lanes.
    wide ^= wide >> 16;
    wide ^= wide >> 8;

    // The 0 to 3 bytes left after the last whole word go through the byte-wise XOR.
    return static_cast<std::uint8_t> (wide) ^ xorBytes (data + i, n - i);
}
