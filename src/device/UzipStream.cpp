/*
 * Decodes the compressed form one byte per readByte() call. openStream() checks the header and
 * walks the control stream to find where the literal stream starts. readByte() then builds a
 * decoder for a control token whenever the previous one is done, takes one byte from it, and
 * stores that byte in the ring history that back-references read. Decoders hold the stream's
 * literal cursor and history by reference, and the stream owns the current decoder, so they never
 * outlive what they point at.
 */
#include "UzipStream.h"
#include "UzipFormat.h"

namespace uzip
{
    namespace details
    {
        std::uint8_t RSL_Decoder::next() noexcept
        {
            if (remaining == 0)
                return 0;

            --remaining;
            return value;
        }

        std::uint8_t ERL_Decoder::next() noexcept
        {
            if (remaining == 0)
                return 0;

            --remaining;
            return literals.take();
        }

        std::uint8_t LSM_Decoder::next() noexcept
        {
            if (remaining == 0)
                return 0;

            --remaining;
            // offset is 1 - (gap + length) and position names the last delivered byte; as each
            // byte is delivered, position advances and the read walks forward. For gap 0 and
            // length 3, offset is -2, so the first read takes the byte 3 back. The second modulo
            // brings a negative sum into range: position 0 with offset -2 gives slot 1055.
            const auto slot = ((past.position + offset) % History::size + History::size) % History::size;
            return past.bytes[slot];
        }
    }

    namespace
    {
        // Reads the header and walks the control stream; false leaves the stream failed.
        bool findStreams (Stream& stream, const std::uint8_t* data, std::size_t dataSize, std::size_t limit)
        {
            std::size_t size = 0, offset = 0;

            if (! format::readHeader (data, dataSize, limit, size, offset))
                return false;

            const auto controlStart = offset;

            for (;;)
            {
                // A back-reference can step past dataSize here; the next pass rejects it, so
                // makeDecoder() only ever reads its second byte before the end marker.
                if (offset > limit || offset >= dataSize)
                    return false;

                const auto token = data[offset];

                if (token == format::endOfControl)
                    break;

                offset += (token & 0x80) != 0 ? 2 : 1;
            }

            stream.control = data + controlStart;
            stream.decodedSize = size;
            stream.remaining = size;
            stream.literals = { data + offset + 1, data + dataSize, false };
            // A decoded size of 0 also leaves the stream failed.
            return size != 0;
        }

        std::unique_ptr<details::Decoder_Base> makeDecoder (Stream& stream)
        {
            using namespace details;

            const auto token = *stream.control;

            // A Tail_Decoder is never done, so it serves every remaining byte; remaining ends the
            // reads.
            if (token == format::endOfControl)
                return std::make_unique<Tail_Decoder> (stream.literals);   // the control stream is over for good

            ++stream.control;

            if ((token & 0x80) != 0)
            {
                const auto second = *stream.control++;
                const int gap = ((token & 0x7f) << 3) | (second >> 5);
                return std::make_unique<LSM_Decoder> (gap, (second & 0x1f) + 3, stream.history);
            }

            if ((token & 0x40) != 0)
                return std::make_unique<ERL_Decoder> ((token & 0x3f) + 1, stream.literals);

            // The run's byte is taken now; an overrun here is caught after next().
            return std::make_unique<RSL_Decoder> (token + 2, stream.literals.take());
        }
    }

    Stream* openStream (const std::uint8_t* data, std::size_t dataSize, std::size_t limit)
    {
        // Even on failure a stream is returned, and the caller must close it.
        auto* stream = new Stream();
        stream->failed = ! findStreams (*stream, data, dataSize, limit);
        return stream;
    }

    std::uint8_t readByte (Stream* stream) noexcept
    {
        if (stream == nullptr || stream->failed || stream->remaining == 0)
            return 0xff;

        if (stream->decoder == nullptr || stream->decoder->done())
        {
            try
            {
                // make_unique may throw, and readByte() is noexcept.
                stream->decoder = makeDecoder (*stream);
            }
            catch (...)
            {
                stream->failed = true;
                return 0xff;
            }
        }

        const auto byte = stream->decoder->next();

        // Checking overrun before the history write keeps the 0xFF of a failed take out of later
        // back-references.
        if (stream->literals.overrun)
        {
            stream->failed = true;   // the data ended before the stream did
            return 0xff;
        }

        --stream->remaining;
        auto& history = stream->history;
        history.position = static_cast<std::uint16_t> ((history.position + 1) % details::History::size);
        history.bytes[history.position] = byte;
        return byte;
    }

    void closeStream (Stream* stream) noexcept
    {
        delete stream;
    }
}
