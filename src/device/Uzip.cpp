#include "Uzip.h"
#include "UzipFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// SSE2 is the baseline; where the compiler can build an AVX2 path beside it,
// the far runs take that path on machines that have it. (The tests build the
// other paths as well, by VUROLAB_UZIP_NO_AVX2 and VUROLAB_UZIP_NO_SIMD.)
#if defined (__SSE2__) && defined (__GNUC__) && ! defined (VUROLAB_UZIP_NO_SIMD)
 #include <emmintrin.h>
 #define VUROLAB_UZIP_SSE2 1
#endif

#if VUROLAB_UZIP_SSE2 && defined (__x86_64__) && ! defined (VUROLAB_UZIP_NO_AVX2)
 #include <immintrin.h>
 #define VUROLAB_UZIP_AVX2 1
#endif

namespace uzip
{
    namespace
    {
        using namespace format;

        constexpr int minimumTokenLength = 3;
        constexpr int longestRepeatRun = 65;
        constexpr int longestLiteralRun = 64;
        constexpr int largestGap = 1022;   // the encoder stays one below what the token can carry

        std::size_t lebLength (std::size_t value) noexcept
        {
            std::size_t length = 1;

            for (; value >= 0x80; value >>= 7)
                ++length;

            return length;
        }

        // Writes the header; returns its length.
        std::size_t writeHeader (std::size_t size, std::uint8_t* dst) noexcept
        {
            std::size_t length = 0;
            dst[length++] = headerByte0;
            dst[length++] = headerByte1;

            for (; size >= 0x80; size >>= 7)
                dst[length++] = static_cast<std::uint8_t> ((size & 0x7f) | 0x80);

            dst[length++] = static_cast<std::uint8_t> (size);
            return length;
        }

        std::size_t writeStoredForm (const std::uint8_t* src, std::size_t size, std::uint8_t* dst) noexcept
        {
            auto length = writeHeader (size, dst);
            dst[length++] = endOfControl;

            if (size > 0)
                std::memcpy (dst + length, src, size);

            return length + size;
        }
    }

    //==============================================================================
    namespace
    {
        /**
            One step of the far runs over count slots (a multiple of 32): each
            run whose byte equals `byte` grows by one (saturating at 255; the
            matcher reads at most the window of it), the others end. Returns the
            longest run afterwards.
        */
        using FarRunPass = int (*) (std::uint8_t* runs, const std::uint8_t* bytes, int count, std::uint8_t byte) noexcept;

        [[maybe_unused]] int extendFarRunsScalar (std::uint8_t* runs, const std::uint8_t* bytes, int count, std::uint8_t byte) noexcept
        {
            int longest = 0;

            for (int i = 0; i < count; ++i)
            {
                runs[i] = bytes[i] == byte ? static_cast<std::uint8_t> (std::min (runs[i] + 1, 255)) : 0;
                longest = std::max (longest, int (runs[i]));
            }

            return longest;
        }

       #if VUROLAB_UZIP_SSE2
        int extendFarRunsSse2 (std::uint8_t* runs, const std::uint8_t* bytes, int count, std::uint8_t byte) noexcept
        {
            const auto wanted = _mm_set1_epi8 (static_cast<char> (byte));
            const auto one = _mm_set1_epi8 (1);
            auto longest = _mm_setzero_si128();

            for (int i = 0; i < count; i += 16)
            {
                auto* slot = reinterpret_cast<__m128i*> (runs + i);
                const auto same = _mm_cmpeq_epi8 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + i)), wanted);
                const auto extended = _mm_and_si128 (same, _mm_adds_epu8 (_mm_load_si128 (slot), one));
                _mm_store_si128 (slot, extended);
                longest = _mm_max_epu8 (longest, extended);
            }

            longest = _mm_max_epu8 (longest, _mm_srli_si128 (longest, 8));
            longest = _mm_max_epu8 (longest, _mm_srli_si128 (longest, 4));
            longest = _mm_max_epu8 (longest, _mm_srli_si128 (longest, 2));
            longest = _mm_max_epu8 (longest, _mm_srli_si128 (longest, 1));
            return _mm_cvtsi128_si32 (longest) & 0xff;
        }
       #endif

       #if VUROLAB_UZIP_AVX2
        __attribute__ ((target ("avx2")))
        int extendFarRunsAvx2 (std::uint8_t* runs, const std::uint8_t* bytes, int count, std::uint8_t byte) noexcept
        {
            const auto wanted = _mm256_set1_epi8 (static_cast<char> (byte));
            const auto one = _mm256_set1_epi8 (1);
            auto longest = _mm256_setzero_si256();

            for (int i = 0; i < count; i += 32)
            {
                auto* slot = reinterpret_cast<__m256i*> (runs + i);
                const auto same = _mm256_cmpeq_epi8 (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (bytes + i)), wanted);
                const auto extended = _mm256_and_si256 (same, _mm256_adds_epu8 (_mm256_load_si256 (slot), one));
                _mm256_store_si256 (slot, extended);
                longest = _mm256_max_epu8 (longest, extended);
            }

            auto half = _mm_max_epu8 (_mm256_castsi256_si128 (longest), _mm256_extracti128_si256 (longest, 1));
            half = _mm_max_epu8 (half, _mm_srli_si128 (half, 8));
            half = _mm_max_epu8 (half, _mm_srli_si128 (half, 4));
            half = _mm_max_epu8 (half, _mm_srli_si128 (half, 2));
            half = _mm_max_epu8 (half, _mm_srli_si128 (half, 1));
            return _mm_cvtsi128_si32 (half) & 0xff;
        }
       #endif

        FarRunPass chooseFarRunPass() noexcept
        {
           #if VUROLAB_UZIP_AVX2
            __builtin_cpu_init();

            if (__builtin_cpu_supports ("avx2"))
                return extendFarRunsAvx2;
           #endif

           #if VUROLAB_UZIP_SSE2
            return extendFarRunsSse2;
           #else
            return extendFarRunsScalar;
           #endif
        }
    }

    //==============================================================================
    /** The best token found so far for one position. */
    struct Candidate
    {
        enum Kind : std::uint8_t { none = 0, backReference = 1, repeatRun = 2 };

        std::uint8_t kind = none;
        std::uint8_t length = 0;   // below 3: no token starts here
        std::uint16_t gap = 0;     // 0 for repeat runs
    };

    // The SIMD passes read a candidate as the 32 bits kind | length << 8 | gap << 16.
    static_assert (sizeof (Candidate) == 4 && offsetof (Candidate, length) == 1 && offsetof (Candidate, gap) == 2);

    /**
        The encoder's working state: a sliding view of the input that finds, for
        each of the next 34 positions, the longest back-reference or repeat run
        that starts there.

        Back-references are found by run lengths rather than by hashing: for each
        distance d the tables count how many bytes, read backwards, agree
        between two positions d apart. Near distances (up to the 34-byte window)
        are counted at the current position, far ones (up to 1022 + window) at
        the window's end. Repeat runs are found 64 bytes ahead of the current
        position and parked in runAhead until they come within the ring.

        The far table is the costly part: every step updates up to 1022 runs.
        Its entry i (distance window + 1 + i) is kept at farRun[farTop - i], so
        the input bytes it is compared with lie in ascending order next to it
        and the update is one SIMD pass with no branch. Of all far runs of one
        length only the lowest entry (the smallest gap) can win a slot, so only
        that one is offered.
    */
    struct Matcher
    {
        static constexpr int nearSize = 34;
        static constexpr int farSize = 1022;
        static constexpr int ringSize = 34;
        static constexpr int aheadSize = 29;
        static constexpr int runLookAhead = 64;

        Matcher (const std::uint8_t* input, std::size_t size) noexcept
            : end (size), src (input),
              window (static_cast<std::uint8_t> (std::min<std::size_t> (size, nearSize))),
              runByte (input[0])
        {
        }

        // The ring spans ringSize positions in 64 slots, so that a mask wraps it:
        // a slot is cleared when it leaves pos and written again only once it
        // is back within ringSize.
        static constexpr int ringSlots = 64;
        static int ringIndex (int index) noexcept { return index & (ringSlots - 1); }

        Candidate& candidateAt (std::size_t offsetFromPos) noexcept
        {
            return ring[ringIndex (ringHead + int (offsetFromPos))];
        }

        Candidate& candidateAtPos() noexcept { return ring[ringHead]; }

        /** Finds the repeat runs within the first 65 bytes, before the first step. */
        void prescan() noexcept
        {
            const auto last = std::min<std::size_t> (end, longestRepeatRun);

            for (std::size_t p = 1; p < last; ++p)
            {
                if (! extendRun (src[p]))
                    continue;

                for (int t = runLength; t >= minimumTokenLength; --t)
                {
                    const auto start = p + 1 - static_cast<std::size_t> (t);

                    if (start < ringSize)
                        offerRepeatRun (ring[start], t);
                    else
                        keepRunAhead ((start - ringSize) % aheadSize, t);
                }
            }
        }

        /** Advances the current position by one and gathers the candidates this reveals. */
        void step() noexcept
        {
            const auto p = pos;

            if (p + window < end)
                stepOpen (p);
            else
                stepClosing (p);
        }

        std::size_t end;
        std::size_t pos = 0;
        const std::uint8_t* src;
        alignas (16) std::uint8_t nearRun[48] = {};   // nearSize, and room for whole SIMD blocks
        std::uint8_t window;
        static constexpr int farTop = 1023;   // the slot of entry 0; the two lowest slots stay unused
        static constexpr int farBlock = 32;   // what the SIMD passes take at once
        alignas (farBlock) std::uint8_t farRun[farTop + 1] = {};   // a run longer than the window counts as the window
        std::uint16_t farCount = 0;
        std::uint8_t ringHead = 0;
        Candidate ring[ringSlots + 4] = {};   // and padding that SIMD reads may touch, never written
        std::uint8_t runByte;
        std::uint8_t runLength = 1;
        std::uint8_t aheadHead = 0;
        alignas (16) std::uint8_t runAhead[32] = {};   // aheadSize, and room for whole SIMD blocks

    private:
        // While the window still fits before the end of the input.
        void stepOpen (std::size_t p) noexcept
        {
            if (p != 0)
                appendFarEntry();

            leavePosition (p);
            updateNearRuns (p);

            if (pos + ringSize < end)
                lookAheadForRuns();

            offerNearCandidates();

            const int longestFarRun = updateFarRuns (p);

            if (longestFarRun >= minimumTokenLength)
                offerFarCandidates (longestFarRun);
        }

        // Once the window reaches the end of the input it shrinks by one a step,
        // and the far table shifts instead of growing.
        void stepClosing (std::size_t p) noexcept
        {
            if (end <= p + 1)
                return;

            appendFarEntry();

            leavePosition (p);
            window = static_cast<std::uint8_t> (window - 1);

            // Entries from window on end; the ones below move up by one.
            const int lowest = farTop + 1 - farCount;
            const int k = std::min (int (farCount), int (window));

            if (farTop + 1 - window > lowest)
                std::memset (farRun + lowest, 0, std::size_t (farTop + 1 - window - lowest));

            for (int x = k - 1; x >= 1; --x)
                farRun[farTop - x] = static_cast<std::uint8_t> (std::min (int (farRun[farTop - x + 1]), window - 1 - x));

            farRun[farTop] = static_cast<std::uint8_t> (std::min (int (nearRun[window]), window - 1));

            updateNearRuns (p);
            offerNearCandidates();
            offerFarCandidates (window);
        }

        void appendFarEntry() noexcept
        {
            if (farCount < farSize)
                farRun[farTop - farCount++] = 0;
        }

        /**
            Extends every far run by the window's last byte, or ends it: entry i
            compares src[p + window] with src[p - 1 - i], which for slot q is
            src[p + q - farTop - 1]. Returns the longest run.
        */
        int updateFarRuns (std::size_t p) noexcept
        {
            static const FarRunPass pass = chooseFarRunPass();

            const auto windowEnd = src[p + window];
            const int lowest = farTop + 1 - farCount;

            // Whole blocks from the first aligned slot; the unused slots below
            // `lowest` may join the first block when the bytes they read exist.
            int firstBlock = (lowest + farBlock - 1) & ~(farBlock - 1);

            if ((lowest & ~(farBlock - 1)) + p >= std::size_t (farTop + 1))
                firstBlock = lowest & ~(farBlock - 1);

            int longest = 0;

            for (int q = lowest; q < firstBlock; ++q)
            {
                farRun[q] = src[p + std::size_t (q) - (farTop + 1)] == windowEnd ? static_cast<std::uint8_t> (std::min (farRun[q] + 1, 255)) : 0;
                longest = std::max (longest, int (farRun[q]));
            }

            // Cleared again each step, the unused slots never count up to 2.
            longest = std::max (longest, pass (farRun + firstBlock, src + (p + std::size_t (firstBlock) - (farTop + 1)),
                                               farTop + 1 - firstBlock, windowEnd));

            for (int q = firstBlock; q < lowest; ++q)
                farRun[q] = 0;

            return longest;
        }

        /**
            Calls visit (first slot, count, first offset) for the one or two runs
            of neighbouring slots that hold the offsets from `from` up to `to`.
        */
        template <typename Visit>
        void forSlots (int from, int to, Visit&& visit) noexcept
        {
            const int first = ringIndex (ringHead + from);
            const int count = std::min (to - from, ringSlots - first);
            visit (first, count, from);

            if (count < to - from)
                visit (0, to - from - count, from + count);
        }

        /**
            The slots that a back-reference could still improve on, as a mask of
            offsets from pos: a far run of length L goes to the slot window - L
            ahead, and wins it only with more length, or as much with a smaller
            gap than a back-reference there.
        */
        std::uint64_t slotsWorthOffering (int longest) const noexcept
        {
            const int from = window - longest, to = window - minimumTokenLength + 1;
            std::uint64_t slots = 0;

           #if VUROLAB_UZIP_SSE2
            // Four slots at once, each as its 32 bits (kind, length, gap); a
            // back-reference counts as one shorter. Slots past a run are read, not used.
            const_cast<Matcher*> (this)->forSlots (from, to, [&] (int first, int count, int offset)
            {
                for (int i = 0; i < count; i += 4)
                {
                    const auto c = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (ring + first + i));
                    const auto back = _mm_cmpeq_epi32 (_mm_and_si128 (c, _mm_set1_epi32 (0xff)), _mm_set1_epi32 (Candidate::backReference));
                    const auto held = _mm_add_epi32 (_mm_and_si128 (_mm_srli_epi32 (c, 8), _mm_set1_epi32 (0xff)), back);
                    const auto offered = _mm_sub_epi32 (_mm_set1_epi32 (window - offset - i), _mm_setr_epi32 (0, 1, 2, 3));
                    const auto worth = unsigned (_mm_movemask_ps (_mm_castsi128_ps (_mm_cmpgt_epi32 (offered, held))));
                    slots |= std::uint64_t (worth & ((1u << std::min (count - i, 4)) - 1)) << (offset + i);
                }
            });

            return slots & ((std::uint64_t (1) << to) - 1) & ~((std::uint64_t (1) << from) - 1);
           #else
            for (int offset = from; offset < to; ++offset)
            {
                const auto& slot = ring[ringIndex (ringHead + offset)];
                const int length = window - offset;

                if (slot.length < length || (slot.length == length && slot.kind == Candidate::backReference))
                    slots |= std::uint64_t (1) << offset;
            }

            return slots;
           #endif
        }

        // A far run ends at the window's end, window + 1 + i bytes after its source.
        // Entries are visited from 0 upwards, so the first of each length has the
        // smallest gap: once it is offered, that length is done. No run is longer than `longest`.
        void offerFarCandidates (int longest) noexcept
        {
            longest = std::min (longest, int (window));

            if (longest < minimumTokenLength)
                return;

            const int lowest = farTop + 1 - farCount;
            auto wanted = slotsWorthOffering (longest);   // by offset: window - length

            auto offer = [&] (int q)
            {
                const int length = std::min (int (farRun[q]), int (window));

                if (length < minimumTokenLength)
                    return;

                const auto bit = std::uint64_t (1) << (window - length);

                if ((wanted & bit) == 0)
                    return;

                wanted &= ~bit;
                const int gap = window + 1 + (farTop - q) - length;

                if (gap <= largestGap)
                    offerBackReference (static_cast<std::size_t> (window - length), length, gap);
            };

           #if VUROLAB_UZIP_SSE2
            // The blocks are sifted by the range of lengths still wanted.
            const auto cap = _mm_set1_epi8 (static_cast<char> (window));

            for (int block = farTop + 1 - 16; wanted != 0 && block + 16 > lowest; block -= 16)
            {
                const auto runs = _mm_min_epu8 (_mm_load_si128 (reinterpret_cast<const __m128i*> (farRun + block)), cap);

                auto inRange = [&]
                {
                    const auto shortest = _mm_set1_epi8 (static_cast<char> (window - (63 - __builtin_clzll (wanted)) - 1));
                    const auto longest = _mm_set1_epi8 (static_cast<char> (window - __builtin_ctzll (wanted) + 1));
                    return unsigned (_mm_movemask_epi8 (_mm_and_si128 (_mm_cmpgt_epi8 (runs, shortest),
                                                                       _mm_cmpgt_epi8 (longest, runs))));
                };

                auto mask = inRange();

                if (block < lowest)
                    mask &= ~((1u << (lowest - block)) - 1);

                // The block's first entry of a length stands for all its others.
                while (mask != 0)
                {
                    const int q = block + 31 - __builtin_clz (mask);
                    offer (q);

                    if (wanted == 0)
                        return;

                    mask &= inRange() & ~unsigned (_mm_movemask_epi8 (_mm_cmpeq_epi8 (runs, _mm_set1_epi8 (static_cast<char> (std::min (farRun[q], window))))));
                }
            }
           #else
            for (int q = farTop; wanted != 0 && q >= lowest; --q)
                offer (q);
           #endif
        }

        void leavePosition (std::size_t p) noexcept
        {
            ring[ringHead] = {};
            ringHead = static_cast<std::uint8_t> (ringIndex (ringHead + 1));
            pos = p + 1;
        }

        void updateNearRuns (std::size_t p) noexcept
        {
           #if VUROLAB_UZIP_SSE2
            // The runs past the window are worked out as well, and never read.
            if (p + 1 + sizeof (nearRun) <= end)
            {
                const auto byte = _mm_set1_epi8 (static_cast<char> (src[p]));
                const auto one = _mm_set1_epi8 (1);

                for (int i = 0; i < int (sizeof (nearRun)); i += 16)
                {
                    const auto distance = _mm_setr_epi8 (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
                    const auto limit = _mm_add_epi8 (distance, _mm_set1_epi8 (static_cast<char> (i)));
                    auto* runs = reinterpret_cast<__m128i*> (nearRun + i);
                    const auto same = _mm_cmpeq_epi8 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + p + 1 + i)), byte);
                    _mm_store_si128 (runs, _mm_and_si128 (same, _mm_add_epi8 (_mm_min_epu8 (_mm_load_si128 (runs), limit), one)));
                }

                return;
            }
           #endif

            for (int i = 0; i < window; ++i)
                nearRun[i] = (src[p + 1 + static_cast<std::size_t> (i)] == src[p])
                                 ? static_cast<std::uint8_t> (std::min (int (nearRun[i]), i) + 1)
                                 : 0;
        }

        // Moves the run parked for pos + 33 into the ring, then looks at the byte
        // 64 ahead for the runs that end there.
        void lookAheadForRuns() noexcept
        {
            auto& entering = candidateAt (ringSize - 1);

            if (runAhead[aheadHead] != 0)
                entering = { Candidate::repeatRun, runAhead[aheadHead], 0 };

            runAhead[aheadHead] = 0;
            aheadHead = static_cast<std::uint8_t> ((aheadHead + 1) % aheadSize);

            if (pos + runLookAhead + 1 > end || ! extendRun (src[pos + runLookAhead]))
                return;

            // A run of r bytes ending at pos + 64 starts 65 - r ahead: the longer
            // ones start within the ring, the others are parked.
            if (runLength >= ringSize - 2)
                forSlots (runLookAhead + 1 - runLength, ringSize, [this] (int first, int count, int offset)
                {
                    offerRepeatRuns (ring + first, count, runLookAhead + 1 - offset);
                });

            // Parked runs of 3 to 31 bytes: slot k holds the run of
            // aheadHead + 31 - k bytes, or 29 fewer for the slots below aheadHead.
            const int shortRuns = std::min (int (runLength), ringSize - 3);

           #if VUROLAB_UZIP_SSE2
            // The same for 32 slots at once; the three past aheadSize are never read.
            for (int block = 0; block < int (sizeof (runAhead)); block += 16)
            {
                const auto k = _mm_add_epi8 (_mm_setr_epi8 (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                             _mm_set1_epi8 (static_cast<char> (block)));
                const auto head = _mm_set1_epi8 (static_cast<char> (aheadHead));
                const auto below = _mm_and_si128 (_mm_cmpgt_epi8 (head, k), _mm_set1_epi8 (aheadSize));
                const auto r = _mm_sub_epi8 (_mm_sub_epi8 (_mm_add_epi8 (head, _mm_set1_epi8 (31)), k), below);
                const auto kept = _mm_and_si128 (r, _mm_cmpgt_epi8 (_mm_set1_epi8 (static_cast<char> (shortRuns + 1)), r));
                auto* slots = reinterpret_cast<__m128i*> (runAhead + block);
                _mm_store_si128 (slots, _mm_max_epu8 (_mm_load_si128 (slots), kept));
            }
           #else
            for (int k = 0; k < aheadSize; ++k)
            {
                const int r = aheadHead + 31 - k - (k < aheadHead ? aheadSize : 0);
                const int length = r <= shortRuns ? r : 0;
                runAhead[k] = static_cast<std::uint8_t> (std::max (int (runAhead[k]), length));
            }
           #endif
        }

        // Counts the run of equal bytes that the next byte continues or starts.
        bool extendRun (std::uint8_t byte) noexcept
        {
            if (byte != runByte)
            {
                runByte = byte;
                runLength = 1;
                return false;
            }

            runLength = static_cast<std::uint8_t> (std::min (runLength + 1, longestRepeatRun));
            return true;
        }

        static void offerRepeatRun (Candidate& slot, int length) noexcept
        {
            if (slot.length <= length)
                slot = { Candidate::repeatRun, static_cast<std::uint8_t> (length), 0 };
        }

        // Offers runs of length, length - 1, ... to count neighbouring slots.
        static void offerRepeatRuns (Candidate* slots, int count, int length) noexcept
        {
            int i = 0;

           #if VUROLAB_UZIP_SSE2
            for (; i + 4 <= count; i += 4)
            {
                auto* four = reinterpret_cast<__m128i*> (slots + i);
                const auto held = _mm_loadu_si128 (four);
                const auto offered = _mm_sub_epi32 (_mm_set1_epi32 (length - i), _mm_setr_epi32 (0, 1, 2, 3));
                const auto kept = _mm_cmpgt_epi32 (_mm_and_si128 (_mm_srli_epi32 (held, 8), _mm_set1_epi32 (0xff)), offered);
                const auto run = _mm_or_si128 (_mm_slli_epi32 (offered, 8), _mm_set1_epi32 (Candidate::repeatRun));
                _mm_storeu_si128 (four, _mm_or_si128 (_mm_and_si128 (kept, held), _mm_andnot_si128 (kept, run)));
            }
           #endif

            for (; i < count; ++i)
                offerRepeatRun (slots[i], length - i);
        }

        void keepRunAhead (std::size_t slot, int length) noexcept
        {
            if (length > runAhead[slot])
                runAhead[slot] = static_cast<std::uint8_t> (length);
        }

        // A near run of length L at distance j + 1 is a back-reference that starts
        // j + 1 - L bytes ahead and copies the L bytes before pos.
        void offerNearCandidates() noexcept
        {
            auto offer = [this] (int j)
            {
                const int length = nearRun[j];

                if (length >= minimumTokenLength)
                    offerBackReference (static_cast<std::size_t> (j + 1 - length), length, j + 1 - length);
            };

           #if VUROLAB_UZIP_SSE2
            const auto two = _mm_set1_epi8 (minimumTokenLength - 1);
            std::uint64_t reached = 0, atPos = 0;

            for (int i = 0; i < int (sizeof (nearRun)); i += 16)
            {
                const auto runs = _mm_load_si128 (reinterpret_cast<const __m128i*> (nearRun + i));
                const auto wholeDistance = _mm_add_epi8 (_mm_setr_epi8 (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),
                                                         _mm_set1_epi8 (static_cast<char> (i)));
                reached |= std::uint64_t (_mm_movemask_epi8 (_mm_cmpgt_epi8 (runs, two))) << i;
                atPos |= std::uint64_t (_mm_movemask_epi8 (_mm_cmpeq_epi8 (runs, wholeDistance))) << i;
            }

            // Every run at a distance offers to the slot at that distance's gap, so
            // of the runs offering to one slot the farthest is the longest: only it
            // counts. Runs as long as their distance all offer to pos itself.
            reached &= ((std::uint64_t (1) << window) - 1) & ~std::uint64_t (3);
            atPos &= reached;

            if (atPos != 0)
                reached &= ~atPos | (std::uint64_t (1) << (63 - __builtin_clzll (atPos)));

            std::uint64_t slotsOffered = 0;

            while (reached != 0)
            {
                const int j = 63 - __builtin_clzll (reached);
                reached &= ~(std::uint64_t (1) << j);
                const auto slot = std::uint64_t (1) << (j + 1 - nearRun[j]);

                if ((slotsOffered & slot) == 0)
                {
                    slotsOffered |= slot;
                    offer (j);
                }
            }
           #else
            for (int j = 2; j < window; ++j)
                offer (j);
           #endif
        }

        void offerBackReference (std::size_t offsetFromPos, int length, int gap) noexcept
        {
            auto& slot = candidateAt (offsetFromPos);

            if (length > slot.length || (length == slot.length && gap < slot.gap))
                slot = { Candidate::backReference, static_cast<std::uint8_t> (length), static_cast<std::uint16_t> (gap) };
        }
    };

    //==============================================================================
    namespace
    {
        /**
            The two growing areas of the output: control bytes forwards from just
            after the header, literal bytes backwards from the last byte of the
            stored length. When they would meet, the stream cannot beat the stored
            form and writing stops.
        */
        class StreamWriter
        {
        public:
            StreamWriter (std::uint8_t* destination, std::size_t headerLength, std::size_t storedLength) noexcept
                : dst (destination), controlStart (headerLength), literalTop (storedLength - 1),
                  room (storedLength - headerLength)
            {
            }

            void control (std::uint8_t byte) noexcept
            {
                if (reserve())
                    dst[controlStart + controlCount++] = byte;
            }

            void literal (std::uint8_t byte) noexcept
            {
                if (reserve())
                    dst[literalTop - literalCount++] = byte;
            }

            void literals (const std::uint8_t* bytes, std::size_t count) noexcept
            {
                for (std::size_t i = 0; i < count; ++i)
                    literal (bytes[i]);
            }

            /** Closes the control stream and moves the literals behind it; false when it did not fit. */
            bool finish() noexcept
            {
                if (overflow || controlCount + 1 + literalCount > room)
                    return false;

                dst[controlStart + controlCount] = endOfControl;

                auto* literalArea = dst + literalTop + 1 - literalCount;
                std::reverse (literalArea, literalArea + literalCount);
                std::memmove (dst + controlStart + controlCount + 1, literalArea, literalCount);
                return true;
            }

            std::size_t length() const noexcept { return controlStart + controlCount + 1 + literalCount; }

        private:
            bool reserve() noexcept
            {
                overflow = overflow || controlCount + literalCount + 1 > room;
                return ! overflow;
            }

            std::uint8_t* dst;
            std::size_t controlStart, literalTop, room;
            std::size_t controlCount = 0, literalCount = 0;
            bool overflow = false;
        };

        void writeLiteralRuns (StreamWriter& out, const std::uint8_t* bytes, std::size_t count) noexcept
        {
            while (count > 0)
            {
                const auto run = std::min<std::size_t> (count, longestLiteralRun);
                out.control (static_cast<std::uint8_t> (0x40 + run - 1));
                out.literals (bytes, run);
                bytes += run;
                count -= run;
            }
        }

        void writeToken (StreamWriter& out, const Candidate& token, std::uint8_t byteAtPos) noexcept
        {
            if (token.kind == Candidate::repeatRun)
            {
                out.control (static_cast<std::uint8_t> (token.length - 2));
                out.literal (byteAtPos);
            }
            else
            {
                out.control (static_cast<std::uint8_t> (0x80 | (token.gap >> 3)));
                out.control (static_cast<std::uint8_t> (((token.gap & 7) << 5) | (token.length - 3)));
            }
        }

        // The main loop: tokens where the matcher found one, literal runs between them.
        void encodeTokens (const std::uint8_t* src, std::size_t size, StreamWriter& out) noexcept
        {
            Matcher matcher (src, size);
            matcher.prescan();

            for (;;)
            {
                if (matcher.candidateAtPos().length < minimumTokenLength)
                {
                    const auto start = matcher.pos;

                    do
                    {
                        matcher.step();

                        if (matcher.pos + 1 >= size)
                        {
                            out.literals (src + start, size - start);   // the tail
                            return;
                        }
                    }
                    while (matcher.candidateAtPos().length < minimumTokenLength);

                    writeLiteralRuns (out, src + start, matcher.pos - start);
                }

                const auto token = matcher.candidateAtPos();
                const auto tokenEnd = matcher.pos + token.length;
                writeToken (out, token, src[matcher.pos]);

                for (int i = 0; i < token.length; ++i)
                    matcher.step();

                if (matcher.pos + 1 < size)
                    continue;

                if (tokenEnd < size)
                    out.literal (src[size - 1]);   // a one-byte tail

                return;
            }
        }
    }

    //==============================================================================
    std::size_t maxCompressedSize (std::size_t size) noexcept
    {
        return 2 + lebLength (size) + 1 + size;
    }

    std::size_t compress (const std::uint8_t* src, std::size_t size, std::uint8_t* dst, std::size_t dstCapacity) noexcept
    {
        const auto storedLength = maxCompressedSize (size);

        if (dst == nullptr || dstCapacity < storedLength || (src == nullptr && size > 0))
            return 0;

        if (size < 2)
            return writeStoredForm (src, size, dst);

        StreamWriter out (dst, writeHeader (size, dst), storedLength);
        encodeTokens (src, size, out);

        if (! out.finish())
            return writeStoredForm (src, size, dst);

        return out.length();
    }

    //==============================================================================
    std::size_t decompress (const std::uint8_t* src, std::size_t srcSize, std::uint8_t* dst, std::size_t capacity) noexcept
    {
        std::size_t size = 0, offset = 0;

        if (! format::readHeader (src, srcSize, capacity, size, offset))
            return 0;

        if (size > 0 && dst == nullptr)
            return 0;

        const auto controlStart = offset;

        if (controlStart >= srcSize)
            return 0;

        if (src[controlStart] == endOfControl)
        {
            if (srcSize - (controlStart + 1) < size)
                return 0;

            if (size > 0)
                std::memcpy (dst, src + controlStart + 1, size);

            return size;
        }

        // Find the literal stream behind the control stream.
        auto controlEnd = controlStart;

        for (;;)
        {
            if (controlEnd - 3 > size || controlEnd >= srcSize)
                return 0;

            const auto token = src[controlEnd];

            if (token == endOfControl)
                break;

            controlEnd += (token & 0x80) != 0 ? 2 : 1;
        }

        auto literal = controlEnd + 1;
        std::size_t out = 0;

        for (auto control = controlStart; control < controlEnd && out < size;)
        {
            const auto token = src[control++];
            const auto left = size - out;

            if ((token & 0x80) != 0)
            {
                const auto second = src[control++];
                const std::size_t length = (second & 0x1f) + 3u;
                const std::size_t gap = (std::size_t (token & 0x7f) << 3) | (second >> 5);

                if (gap + length > out || length > left)
                    return 0;

                for (std::size_t i = 0; i < length; ++i, ++out)
                    dst[out] = dst[out - gap - length];
            }
            else if ((token & 0x40) != 0)
            {
                const std::size_t length = (token & 0x3fu) + 1;

                if (length > left || length > srcSize - literal)
                    return 0;

                std::memcpy (dst + out, src + literal, length);
                literal += length;
                out += length;
            }
            else
            {
                const std::size_t length = token + 2u;

                if (length > left || literal >= srcSize)
                    return 0;

                std::memset (dst + out, src[literal++], length);
                out += length;
            }
        }

        const auto tail = size - out;

        if (tail > srcSize - literal)
            return 0;

        if (tail > 0)
            std::memcpy (dst + out, src + literal, tail);

        return size;
    }
}
