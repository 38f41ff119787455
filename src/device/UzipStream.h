#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/**
    A byte-at-a-time decoder of the compressed form described in Uzip.h, for
    readers that take a picture cell by cell and need no whole buffer.

    Unlike uzip::decompress() it checks little: a failed or exhausted stream
    yields 0xFF, and a back-reference that reaches before the first byte reads
    zeros. It never reads past the bytes it was given.
*/
namespace uzip
{
    namespace details
    {
        /** Where literal bytes are taken from, shared by the stream and its decoders. */
        struct LiteralCursor
        {
            const std::uint8_t* next = nullptr;   // null when the stream is unusable
            const std::uint8_t* end = nullptr;
            bool overrun = false;

            std::uint8_t take() noexcept
            {
                if (next == nullptr || next >= end)
                {
                    overrun = true;
                    return 0xff;
                }

                return *next++;
            }
        };

        /** The last 1057 bytes delivered: the farthest a back-reference reaches (gap 1023 + length 34). */
        struct History
        {
            static constexpr int size = 1057;

            std::uint16_t position = 0;   // slot of the last delivered byte
            std::uint8_t bytes[size] = {};
        };

        /** Delivers the bytes of one control token. */
        class Decoder_Base
        {
        public:
            virtual ~Decoder_Base() = default;
            virtual bool done() const noexcept = 0;
            virtual std::uint8_t next() noexcept = 0;
        };

        /** After the control stream's end: the rest comes from the literal stream. */
        class Tail_Decoder final : public Decoder_Base
        {
        public:
            explicit Tail_Decoder (LiteralCursor& cursor) noexcept : literals (cursor) {}
            bool done() const noexcept override { return false; }
            std::uint8_t next() noexcept override { return literals.take(); }

        private:
            LiteralCursor& literals;
        };

        /** A repeat run: one literal byte, several times. */
        class RSL_Decoder final : public Decoder_Base
        {
        public:
            RSL_Decoder (int count, std::uint8_t byte) noexcept : remaining (count), value (byte) {}
            bool done() const noexcept override { return remaining == 0; }
            std::uint8_t next() noexcept override;

        private:
            int remaining;
            std::uint8_t value;
        };

        /** A literal run: the next few literal bytes. */
        class ERL_Decoder final : public Decoder_Base
        {
        public:
            ERL_Decoder (int count, LiteralCursor& cursor) noexcept : remaining (count), literals (cursor) {}
            bool done() const noexcept override { return remaining == 0; }
            std::uint8_t next() noexcept override;

        private:
            int remaining;
            LiteralCursor& literals;
        };

        /** A back-reference: bytes copied from the history. */
        class LSM_Decoder final : public Decoder_Base
        {
        public:
            LSM_Decoder (int gap, int length, const History& history) noexcept
                : past (history), offset (static_cast<std::int16_t> (1 - (gap + length))), remaining (length) {}
            bool done() const noexcept override { return remaining == 0; }
            std::uint8_t next() noexcept override;

        private:
            const History& past;
            std::int16_t offset;
            int remaining;
        };
    }

    /** The state of one incremental decode; made by openStream(), ended by closeStream(). */
    struct Stream
    {
        const std::uint8_t* control = nullptr;
        std::size_t decodedSize = 0;
        details::LiteralCursor literals;
        std::size_t remaining = 0;
        bool failed = true;
        details::History history;
        std::unique_ptr<details::Decoder_Base> decoder;
    };

    /**
        Opens a stream over dataSize received bytes. limit bounds the decoded
        size and how far into the data the control stream may reach; a stream
        beyond it, or a wrong header, gives a failed stream that yields only 0xFF.
    */
    Stream* openStream (const std::uint8_t* data, std::size_t dataSize, std::size_t limit);

    /** The next decoded byte, or 0xFF when the stream is null, failed or exhausted. */
    std::uint8_t readByte (Stream* stream) noexcept;

    /** Ends a stream made by openStream(); null is allowed. */
    void closeStream (Stream* stream) noexcept;

    /** Lets a std::unique_ptr own a stream. */
    struct StreamCloser
    {
        void operator() (Stream* stream) const noexcept { closeStream (stream); }
    };

    using StreamPtr = std::unique_ptr<Stream, StreamCloser>;
}
