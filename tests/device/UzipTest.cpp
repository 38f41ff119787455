/*
 * Checks the uzip compressor and both decoders, decompress into a caller buffer and the
 * byte-at-a-time stream reader, on hand-traced streams, tie-break rules, the stored-form fallback,
 * mixed sample inputs and malformed or truncated streams. Helpers wrap compress and decompress
 * with fill and guard bytes so that short results and overruns show, and tokensOf walks a stream's
 * control tokens so that limits on what the encoder emits can be checked. A stream is a two-byte
 * header, a size in seven-bit groups with the high bit set on all but the last, control tokens
 * ending in 0x00, then the data bytes.
 */
#include "device/Uzip.h"
#include "device/UzipStream.h"
#include "LayoutImages.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
    Bytes text (const std::string& s) { return Bytes (s.begin(), s.end()); }

    Bytes compressed (const Bytes& input)
    {
        // Worst-case buffer filled with 0xee, then cut to the returned length; a return of 0
        // leaves an empty vector.
        Bytes out (uzip::maxCompressedSize (input.size()), 0xee);
        out.resize (uzip::compress (input.data(), input.size(), out.data(), out.size()));
        return out;
    }

    // Decodes into a buffer with guard bytes behind the capacity.
    Bytes decompressed (const Bytes& stream, std::size_t capacity, std::size_t* result = nullptr)
    {
        // Four 0xee guard bytes sit past the capacity given to decompress, and each must survive.
        Bytes out (capacity + 4, 0xee);
        const auto size = uzip::decompress (stream.data(), stream.size(), out.data(), capacity);

        for (std::size_t i = capacity; i < out.size(); ++i)
            EXPECT_EQ (out[i], 0xee) << "written past the capacity";

        if (result != nullptr)
            *result = size;

        // A failed decode returns 0 and so an empty vector; result lets callers see that 0
        // directly.
        out.resize (size);
        return out;
    }

    Bytes streamed (const Bytes& stream, std::size_t count)
    {
        // The 65535 limit covers every input used with this helper.
        uzip::StreamPtr reader (uzip::openStream (stream.data(), stream.size(), 65535));
        Bytes out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back (uzip::readByte (reader.get()));
        return out;
    }


    // Every token of a stream, for checking what the encoder chose.
    struct Token { char kind; int length, gap; };

    std::vector<Token> tokensOf (const Bytes& stream)
    {
        // Skips the two header bytes, then every size byte with its high bit set, then the last
        // size byte.
        std::size_t at = 2;
        while (stream[at] & 0x80)
            ++at;
        ++at;

        std::vector<Token> tokens;

        // Reads tokens until the 0x00 that ends the control stream; it expects a stream that has
        // one.
        for (; stream[at] != 0; ++at)
        {
            const auto t = stream[at];

            if (t & 0x80)
            {
                const auto b = stream[++at];
                // Back-reference: length is the low five bits plus 3 (3 to 34), gap the seven low
                // bits of the first byte above the top three of the second; 0x80 0x20 gives length
                // 3 and gap 1.
                tokens.push_back ({ 'B', (b & 0x1f) + 3, ((t & 0x7f) << 3) | (b >> 5) });
            }
            else if (t & 0x40)
                tokens.push_back ({ 'L', (t & 0x3f) + 1, 0 });
            else
                tokens.push_back ({ 'R', t + 2, 0 });
        }

        return tokens;
    }

    // Literal runs of 65 bytes (two tokens each) between runs of three: every
    // token costs more than it saves.
    Bytes costlyInput()
    {
        Bytes costly;
        const auto noise = randomBytes (layout_images::imageSize, 2);

        for (std::size_t i = 0; costly.size() < layout_images::imageSize; ++i)
        {
            // Masking to 0x7f keeps noise bytes from ever equalling the 0xaa filler; i % 65 == 64
            // puts three 0xaa after each 65 noise bytes.
            costly.push_back (noise[i] & 0x7f);
            if (i % 65 == 64)
                costly.insert (costly.end(), 3, 0xaa);
        }

        // Trims the last round's overshoot to exactly one image.
        costly.resize (layout_images::imageSize);
        return costly;
    }

    std::vector<Bytes> sampleInputs()
    {
        std::vector<Bytes> inputs;

        for (unsigned seed = 0; seed < 12; ++seed)
            inputs.push_back (layout_images::make (seed, int (seed * 4 % 49), int (seed % 5)));

        inputs.push_back (Bytes (layout_images::imageSize, 0xff));
        inputs.push_back (Bytes (layout_images::imageSize, 0x00));
        inputs.push_back (randomBytes (layout_images::imageSize, 1));

        inputs.push_back (costlyInput());

        // Lengths 0, 7, ..., 294: 43 inputs, the empty one among them.
        for (std::size_t n = 0; n < 300; n += 7)
            inputs.push_back (randomBytes (n, unsigned (n)));

        Bytes smallAlphabet = randomBytes (5000, 3);
        // Values 0 to 3 only, so short repeats are everywhere and tokens compete.
        for (auto& b : smallAlphabet)
            b &= 0x03;
        inputs.push_back (smallAlphabet);

        return inputs;
    }
}

TEST (Uzip, CompressesTheWorkedExamples)
{
    struct Case { const char* what; Bytes input, stream; };

    Bytes sixtySixX (66, 'X');

    // Traced with tokensOf's rules: for ABC six times the size is 0x12 = 18, then 0x42 literal 3,
    // 0x80 0x00 back-reference 3, 0x80 0x03 length 6 twice, then 0x00; 3 + 3 + 6 + 6 = 18, with
    // ABC as data. Bytes the tokens leave over form the tail: 66 X is a repeat run of 65 (0x3f)
    // with X as its data byte, then one more X.
    const Case cases[] = {
        { "empty input", {}, { 0xcf, 0x00, 0x00, 0x00 } },
        { "one byte", { 0x41 }, { 0xcf, 0x00, 0x01, 0x00, 0x41 } },
        { "66 equal bytes: a run of 65 and a one-byte tail", sixtySixX, { 0xcf, 0x00, 0x42, 0x3f, 0x00, 'X', 'X' } },
        { "ABC six times", text ("ABCABCABCABCABCABC"),
          { 0xcf, 0x00, 0x12, 0x42, 0x80, 0x00, 0x80, 0x03, 0x80, 0x03, 0x00, 0x41, 0x42, 0x43 } },
        { "ten digits three times", text ("012345678901234567890123456789"),
          { 0xcf, 0x00, 0x1e, 0x49, 0x80, 0x07, 0x80, 0x07, 0x00, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39 } },
        { "match, run and tail", text ("abcdefabcdefXXXXXXXXZ"),
          { 0xcf, 0x00, 0x15, 0x45, 0x80, 0x03, 0x06, 0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x58, 0x5a } },
    };

    for (auto& c : cases)
    {
        // Each case must compress to the exact stream and decode back through both decoders.
        EXPECT_EQ (compressed (c.input), c.stream) << c.what;
        EXPECT_EQ (decompressed (c.stream, c.input.size()), c.input) << c.what;
        EXPECT_EQ (streamed (c.stream, c.input.size()), c.input) << c.what;
    }
}

TEST (Uzip, TieBreaks)
{
    // At equal length a repeat run beats a back-reference ...
    EXPECT_EQ (compressed (text ("AAAAzAAAA")),
               (Bytes { 0xcf, 0x00, 0x09, 0x02, 0x40, 0x02, 0x00, 'A', 'z', 'A' }));

    // ... and the nearer of two equal back-references wins. The stream is
    // exactly as long as the stored form and stays compressed.
    const auto stream = compressed (text ("abcXabcYabc"));
    // 0x43 takes abcX as literals, 0x80 0x20 copies three bytes with gap 1, 0x40 takes Y, then the
    // same copy again; both copies use gap 1, the abc four bytes back rather than eight.
    EXPECT_EQ (stream, (Bytes { 0xcf, 0x00, 0x0b, 0x43, 0x80, 0x20, 0x40, 0x80, 0x20, 0x00, 'a', 'b', 'c', 'X', 'Y' }));
    // Both forms are 15 bytes, and at equal length the token stream is kept.
    EXPECT_EQ (stream.size(), uzip::maxCompressedSize (11));
}

TEST (Uzip, InputWithoutRepeatsComesOutAsTheStoredForm)
{
    Bytes allDifferent (256);
    std::iota (allDifferent.begin(), allDifferent.end(), 0);
    // All 256 byte values once each in shuffled order: nothing repeats, so no token can pay.
    std::shuffle (allDifferent.begin(), allDifferent.end(), std::mt19937 (5));

    // The stored form: header, size 0x80 0x02 = 0 + 2 * 128 = 256, an empty control stream, then
    // the raw bytes.
    Bytes stored { 0xcf, 0x00, 0x80, 0x02, 0x00 };
    stored.insert (stored.end(), allDifferent.begin(), allDifferent.end());

    EXPECT_EQ (compressed (allDifferent), stored);
}

TEST (Uzip, FallsBackToTheStoredFormWhenTokensDoNotPay)
{
    const auto input = costlyInput();
    const auto stream = compressed (input);

    ASSERT_EQ (stream.size(), 7885u);
    // Size 0xc8 0x3d = 0x48 + 0x3d * 128 = 72 + 7808 = 7880, then 0x00, so 5 + 7880 = 7885 bytes.
    EXPECT_EQ (Bytes (stream.begin(), stream.begin() + 5), (Bytes { 0xcf, 0x00, 0xc8, 0x3d, 0x00 }));
    EXPECT_EQ (Bytes (stream.begin() + 5, stream.end()), input);
}

TEST (Uzip, RoundTripsWithinTheStoredLength)
{
    for (auto& input : sampleInputs())
    {
        const auto stream = compressed (input);
        ASSERT_FALSE (stream.empty());
        // No stream may be longer than the stored form.
        EXPECT_LE (stream.size(), uzip::maxCompressedSize (input.size())) << input.size();

        EXPECT_EQ (decompressed (stream, input.size()), input) << input.size();
        EXPECT_EQ (streamed (stream, input.size()), input) << input.size();

        for (auto& token : tokensOf (stream))
        {
            if (token.kind == 'B')
            {
                // The gap field could hold 1023, yet every back-reference must stay at 1022 or
                // less; 34 is the most the length field holds.
                EXPECT_LE (token.gap, 1022);
                EXPECT_LE (token.length, 34);
            }
        }
    }

    // Ties the stored-form size of a layout image to the 7885 bytes seen above.
    EXPECT_EQ (uzip::maxCompressedSize (layout_images::imageSize), 7885u);
}

TEST (Uzip, LayoutImagesCompressWell)
{
    const auto blank = compressed (Bytes (layout_images::imageSize, 0xff));
    EXPECT_LT (blank.size(), 300u);

    const auto image = layout_images::make (3, 20, 2);
    // A real image must shrink by more than half.
    EXPECT_LT (compressed (image).size(), image.size() / 2);
}

TEST (Uzip, CompressRefusesASmallDestination)
{
    const auto input = text ("ABCABCABCABCABCABC");
    // One byte under the worst case; this input's actual stream is only 14 bytes, yet compress
    // must return 0 and write nothing because it asks for the full worst-case room.
    Bytes out (uzip::maxCompressedSize (input.size()) - 1, 0xee);

    EXPECT_EQ (uzip::compress (input.data(), input.size(), out.data(), out.size()), 0u);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (auto b) { return b == 0xee; }));
}

TEST (Uzip, DecompressRejectsMalformedStreams)
{
    struct Case { const char* what; Bytes stream; std::size_t capacity, result; };

    // Traced cases: 0xc9 0x3d is size 7881, one above the capacity; in back-reference before the
    // start, a literal 1 is followed by a copy of 3 with gap 0 that reaches three bytes back from
    // position 1; 0x01 alone makes a repeat run of 3 of 0x41, which fits both 10 and exactly 3.
    const Case cases[] = {
        { "wrong first byte",      { 0xce, 0x00, 0x01, 0x00, 0x41 }, 10, 0 },
        { "wrong second byte",     { 0xcf, 0x01, 0x01, 0x00, 0x41 }, 10, 0 },
        { "header only",           { 0xcf, 0x00 }, 10, 0 },
        { "size never ends",       { 0xcf, 0x00, 0x80, 0x80 }, 10, 0 },
        { "size above capacity",   { 0xcf, 0x00, 0xc9, 0x3d, 0x00 }, 7880, 0 },
        { "stored form cut short", { 0xcf, 0x00, 0x03, 0x00, 0x41, 0x42 }, 10, 0 },
        { "no control stream end", { 0xcf, 0x00, 0x05, 0x41 }, 10, 0 },
        { "back-reference before the start", { 0xcf, 0x00, 0x04, 0x40, 0x80, 0x00, 0x00, 0x41 }, 10, 0 },
        { "back-reference beyond the size",  { 0xcf, 0x00, 0x05, 0x42, 0x80, 0x00, 0x00, 0x41, 0x42, 0x43 }, 10, 0 },
        { "repeat run beyond the size",      { 0xcf, 0x00, 0x03, 0x02, 0x00, 0x41 }, 10, 0 },
        { "literal run beyond the size",     { 0xcf, 0x00, 0x02, 0x42, 0x00, 0x41, 0x42, 0x43 }, 10, 0 },
        { "literal run past the data",       { 0xcf, 0x00, 0x05, 0x44, 0x00, 0x41, 0x42 }, 10, 0 },
        { "repeat run past the data",        { 0xcf, 0x00, 0x05, 0x03, 0x00 }, 10, 0 },
        { "tail past the data",              { 0xcf, 0x00, 0x05, 0x01, 0x00, 0x41, 0x42 }, 10, 0 },
        { "control stream too long",         { 0xcf, 0x00, 0x01, 0x40, 0x40, 0x40, 0x40, 0x00, 0x41 }, 10, 0 },
        { "valid 3-byte run",                { 0xcf, 0x00, 0x03, 0x01, 0x00, 0x41 }, 10, 3 },
        { "size exactly the capacity",       { 0xcf, 0x00, 0x03, 0x01, 0x00, 0x41 }, 3, 3 },
    };

    for (auto& c : cases)
    {
        // 99 shows whether decompress set the result at all.
        std::size_t result = 99;
        decompressed (c.stream, c.capacity, &result);
        EXPECT_EQ (result, c.result) << c.what;
    }

    // A valid stream of 100 bytes gives 100, whatever the caller hoped for.
    std::size_t result = 0;
    // A capacity well above the real size still yields the stream's own 100.
    decompressed (compressed (Bytes (100, 7)), 7880, &result);
    EXPECT_EQ (result, 100u);
}

TEST (Uzip, DecompressRejectsEveryTruncation)
{
    for (auto& input : { layout_images::make (9, 30, 3), randomBytes (500, 4) })
    {
        const auto stream = compressed (input);

        // Every prefix, from empty up to one byte short, must be rejected.
        for (std::size_t cut = 0; cut < stream.size(); ++cut)
        {
            const Bytes part (stream.begin(), stream.begin() + std::ptrdiff_t (cut));
            std::size_t result = 99;
            decompressed (part, input.size(), &result);
            // Assert stops at the first accepted prefix rather than flooding the output.
            ASSERT_EQ (result, 0u) << "cut at " << cut;
        }
    }
}

TEST (Uzip, StreamYieldsFFWhenFailedOrExhausted)
{
    // A wrong header, a size above the limit, and data that ends inside the literals.
    for (auto& stream : { Bytes { 0x00, 0x00, 0x01, 0x00, 0x41 }, Bytes { 0xcf, 0x00, 0x05, 0x00, 1, 2, 3, 4, 5 } })
    {
        uzip::StreamPtr reader (uzip::openStream (stream.data(), stream.size(), 4));
        EXPECT_TRUE (reader->failed);
        EXPECT_EQ (uzip::readByte (reader.get()), 0xff);
    }

    const Bytes cut { 0xcf, 0x00, 0x05, 0x00, 0x41, 0x42 };
    // Size 5 in stored form with only two data bytes: both arrive, then each further read yields
    // 0xff.
    EXPECT_EQ (streamed (cut, 4), (Bytes { 0x41, 0x42, 0xff, 0xff }));

    const Bytes two { 0xcf, 0x00, 0x02, 0x00, 0x41, 0x42 };
    // After its declared two bytes the stream is exhausted and yields 0xff.
    EXPECT_EQ (streamed (two, 3), (Bytes { 0x41, 0x42, 0xff }));

    EXPECT_EQ (uzip::readByte (nullptr), 0xff);

    // Back-references that reach before the first byte read zeros.
    const Bytes early { 0xcf, 0x00, 0x04, 0x40, 0x80, 0x00, 0x00, 0x41 };
    // The literal A is followed by a copy of three bytes from three back, positions -2, -1 and 0,
    // which reads 0, 0 and 0x41.
    EXPECT_EQ (streamed (early, 4), (Bytes { 0x41, 0x00, 0x00, 0x41 }));
}
