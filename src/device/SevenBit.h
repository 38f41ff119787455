#pragma once

#include <cstddef>
#include <cstdint>

/*
    SysEx data bytes carry only seven bits. These functions carry 8-bit file
    bytes through SysEx in groups of eight (the MIDI File Dump data encoding)
    and compute the XOR checksums of the device protocol.

    A group of seven bytes b0 ... b6 becomes eight: first a byte holding their
    top bits (bit 6 = b0's, bit 5 = b1's, ... bit 0 = b6's), then the seven bytes
    with bit 7 cleared. A last group of k < 7 bytes becomes k + 1 bytes the same
    way. Every function reads and writes only the lengths it is given.
*/

/** The number of encoded bytes that n input bytes become. */
constexpr std::size_t sevenBitEncodedLength (std::size_t n) noexcept
{
    return 8 * (n / 7) + (n % 7 != 0 ? n % 7 + 1 : 0);
}

/** The number of bytes that m encoded bytes decode to (a lone last byte carries nothing). */
constexpr std::size_t sevenBitDecodedLength (std::size_t m) noexcept
{
    return 7 * (m / 8) + (m % 8 != 0 ? m % 8 - 1 : 0);
}

/**
    Encodes n bytes into out, which must hold sevenBitEncodedLength (n) bytes.
    Returns the XOR of every encoded byte, XORed with the seed.
*/
std::uint8_t packSevenBitXor (const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::uint8_t seed) noexcept;

/**
    Decodes m encoded bytes into out, which must hold sevenBitDecodedLength (m)
    bytes. Returns the XOR of the encoded bytes that carried data, XORed with
    the seed.
*/
std::uint8_t unpackSevenBitXor (const std::uint8_t* in, std::size_t m, std::uint8_t* out, std::uint8_t seed) noexcept;

/** The same encoding without the checksum. */
void packSevenBit (const std::uint8_t* in, std::size_t n, std::uint8_t* out) noexcept;

/** The same decoding without the checksum. */
void unpackSevenBit (const std::uint8_t* in, std::size_t m, std::uint8_t* out) noexcept;

/** The XOR of n bytes; 0 for none. */
std::uint8_t xorBytes (const std::uint8_t* data, std::size_t n) noexcept;

/** The same as xorBytes(), reading four bytes at a time. */
std::uint8_t xorBytesWide (const std::uint8_t* data, std::size_t n) noexcept;
