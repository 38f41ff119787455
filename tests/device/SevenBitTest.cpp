/*
 * Checks the seven-bit packing that turns any bytes into MIDI data bytes and back. It uses worked
 * examples with their checksums, a table of encoded and decoded lengths, and a round trip for
 * every length from 0 to 130. It also checks how decoding treats stray bytes and compares the two
 * XOR helpers.
 */
#include "device/SevenBit.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

namespace
{
    Bytes pack (const Bytes& in, std::uint8_t seed, std::uint8_t& checksum)
    {
        // The 0xee fill would survive in any byte the encoder skips, so an exact match proves
        // every output byte is written.
        Bytes out (sevenBitEncodedLength (in.size()), 0xee);
        // The returned checksum is the seed XORed with every encoded byte: the ten-byte case gives
        // 0x0d with seed 0, and 0x0d ^ 0x55 = 0x58 with seed 0x55.
        checksum = packSevenBitXor (in.data(), in.size(), out.data(), seed);
        return out;
    }
}

TEST (SevenBit, EncodesTheWorkedExamples)
{
    struct Case { const char* what; Bytes in; Bytes encoded; std::uint8_t seed, checksum; };

    // Each group of up to seven bytes gets a leading byte holding their top bits, the first byte's
    // in bit 6: ff, 80 and the seventh ff set bits 6, 4 and 0, giving 0x51, and the second group
    // ff 01 02 gives 0x40 then 7f 01 02.
    const Bytes tenBytes { 0xff, 0x00, 0x80, 0x61, 0x62, 0x63, 0xff, 0xff, 0x01, 0x02 };
    const Bytes tenEncoded { 0x51, 0x7f, 0x00, 0x00, 0x61, 0x62, 0x63, 0x7f, 0x40, 0x7f, 0x01, 0x02 };

    // An empty input writes nothing and returns the seed, and a lone 0x80 becomes header 0x40 and
    // data byte 0.
    const Case cases[] = {
        { "ten bytes, seed 0",  tenBytes, tenEncoded, 0x00, 0x0d },
        { "ten bytes, seed 55", tenBytes, tenEncoded, 0x55, 0x58 },
        { "nothing",            {},       {},         0x33, 0x33 },
        { "one byte 80",        { 0x80 }, { 0x40, 0x00 }, 0x00, 0x40 },
    };

    for (auto& c : cases)
    {
        std::uint8_t checksum = 0;
        EXPECT_EQ (pack (c.in, c.seed, checksum), c.encoded) << c.what;
        EXPECT_EQ (checksum, c.checksum) << c.what;

        // packSevenBit, the variant without a checksum, must write exactly the same bytes.
        Bytes plain (c.encoded.size(), 0xee);
        packSevenBit (c.in.data(), c.in.size(), plain.data());
        EXPECT_EQ (plain, c.encoded) << c.what;
    }
}

TEST (SevenBit, Lengths)
{
    struct Case { std::size_t n, encoded; };
    // The encoded length is n plus one header per started group of seven: 18 bytes need three
    // groups, 18 + 3 = 21, and 113 need 17, giving 130.
    const Case cases[] = { { 0, 0 }, { 1, 2 }, { 6, 7 }, { 7, 8 }, { 8, 10 }, { 18, 21 }, { 40, 46 }, { 45, 52 }, { 112, 128 }, { 113, 130 } };

    for (auto& c : cases)
        EXPECT_EQ (sevenBitEncodedLength (c.n), c.encoded) << c.n;

    struct Decoded { std::size_t m, decoded; };
    // Each full group of eight yields seven bytes and a partial group one fewer than its size, so
    // a lone header yields nothing: 9 gives 7, 10 gives 8.
    const Decoded decodedCases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 8, 7 }, { 9, 7 }, { 10, 8 }, { 16, 14 }, { 128, 112 } };

    for (auto& c : decodedCases)
        EXPECT_EQ (sevenBitDecodedLength (c.m), c.decoded) << c.m;
}

TEST (SevenBit, UnpackingReversesPackingForEveryLength)
{
    for (std::size_t n = 0; n <= 130; ++n)
    {
        // Seeding with the length makes each input different but repeatable.
        const auto input = randomBytes (n, static_cast<unsigned> (n));
        std::uint8_t packedSum = 0;
        auto encoded = pack (input, 0x21, packedSum);

        // One guard byte on each side shows that nothing outside the output is touched.
        Bytes decoded (sevenBitDecodedLength (encoded.size()) + 2, 0xee);
        const auto unpackedSum = unpackSevenBitXor (encoded.data(), encoded.size(), decoded.data() + 1, 0x21);

        EXPECT_EQ (Bytes (decoded.begin() + 1, decoded.end() - 1), input) << n;
        EXPECT_EQ (decoded.front(), 0xee);
        EXPECT_EQ (decoded.back(), 0xee);
        EXPECT_EQ (unpackedSum, packedSum) << n;

        // Every encoded byte must be a MIDI data byte.
        for (auto b : encoded)
            EXPECT_LT (b, 0x80);
    }
}

TEST (SevenBit, DecodingIgnoresALoneLastByteAndTheTopBitsOfDataBytes)
{
    // Header 0x40 sets the top bit of the first data byte, and the ninth byte, a header with no
    // data, is dropped.
    const Bytes nine { 0x40, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x55 };
    Bytes out (7);
    const auto sum = unpackSevenBitXor (nine.data(), nine.size(), out.data(), 0);

    EXPECT_EQ (out, (Bytes { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 }));
    // The checksum covers only the eight bytes used, not the ignored one.
    EXPECT_EQ (sum, xorBytes (nine.data(), 8));

    // The top bit of a data byte is masked off: header 0 gives 0xff no top bit, so it decodes to
    // 0x7f.
    const Bytes dirty { 0x00, 0xff };
    Bytes one (1);
    unpackSevenBit (dirty.data(), dirty.size(), one.data());
    EXPECT_EQ (one[0], 0x7f);
}

TEST (SevenBit, XorOfBytes)
{
    const Bytes abc { 0x61, 0x62, 0x63 };
    // 0x61 ^ 0x62 = 0x03, and 0x03 ^ 0x63 = 0x60.
    EXPECT_EQ (xorBytes (abc.data(), abc.size()), 0x60);
    EXPECT_EQ (xorBytesWide (abc.data(), abc.size()), 0x60);
    EXPECT_EQ (xorBytes (nullptr, 0), 0);

    const auto data = randomBytes (80, 7);

    // Both variants must agree for every length from 0 to 80.
    for (std::size_t n = 0; n <= data.size(); ++n)
        EXPECT_EQ (xorBytesWide (data.data(), n), xorBytes (data.data(), n)) << n;
}
