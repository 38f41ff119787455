/*
 * Loads a firmware update made of MIDI system-exclusive messages and hands it out one message at a
 * time. The file is read through its descriptor, refused unless it is a regular file within
 * maximumSize, then scanned once for two verdicts: clean bytes, which it needs to load, and whole
 * messages, whose absence is noted as a problem but still loads. nextMessage() then walks the data
 * from one end byte (F7) to the next, reporting progress and moving the state from Loaded through
 * Sending to Finished.
 */
#include "SysexUpdateFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    constexpr std::uint8_t sysexStart = 0xf0;
    constexpr std::uint8_t sysexEnd   = 0xf7;

    /**
        Reads a regular file of at most limit bytes. The type and size are taken
        from the opened descriptor, so a path swapped for a pipe or a device
        after a look at it is still refused, and opening never blocks on a pipe.
        Never reads more than limit + 1 bytes, in case the file grows meanwhile.
    */
    SysexUpdateFile::Problem readRegularFile (const juce::File& file, std::size_t limit, juce::MemoryBlock& out)
    {
        using Problem = SysexUpdateFile::Problem;
        const auto path = file.getFullPathName();

        if (path.isEmpty())
            return Problem::notAFile;

        const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        // A failed open is told apart: a path that exists could not be read, one that does not is
        // not a file.
        if (fd < 0)
            return file.exists() ? Problem::unreadable : Problem::notAFile;

        // Closes the descriptor on every return below.
        struct Closer { int fd; ~Closer() { ::close (fd); } } closer { fd };
        struct stat info {};

        if (::fstat (fd, &info) != 0)
            return Problem::unreadable;

        if (! S_ISREG (info.st_mode))
            return Problem::notAFile;

        if (info.st_size < 0 || (std::uint64_t) info.st_size > limit)
            return Problem::tooLarge;

        // One byte more than the size seen: a file that grew shows up as more than limit bytes
        // read, without reading the rest.
        out.setSize ((std::size_t) info.st_size + 1);
        std::size_t got = 0;

        while (got < out.getSize())
        {
            const auto n = ::read (fd, static_cast<char*> (out.getData()) + got, out.getSize() - got);

            if (n < 0)
            {
                // A read interrupted by a signal is simply tried again.
                if (errno == EINTR)
                    continue;

                return Problem::unreadable;
            }

            if (n == 0)
                break;

            got += (std::size_t) n;
        }

        // For a 4 MiB limit and a 4 MiB file that grew meanwhile, the extra byte makes got one
        // past the limit, and the file is refused.
        if (got > limit)
            return Problem::tooLarge;

        out.setSize (got);
        return Problem::none;
    }
}

namespace
{
    struct RunVerdict
    {
        bool clean = false;   // the loader's byte rule
        bool whole = false;   // and, more strictly, only whole messages, at least one
    };

    /** Both verdicts in one pass; data bytes are checked eight at a time. */
    RunVerdict scanSysexRun (const std::uint8_t* data, std::size_t size) noexcept
    {
        constexpr std::uint64_t topBits = 0x8080808080808080ull;
        // strayEnd records an end byte seen outside any message, which keeps the run clean but not
        // whole.
        bool inside = false, strayEnd = false;
        std::size_t i = 0;

        while (i < size)
        {
            if (inside)
            {
                // Eight data bytes at a time: a word with no top bit set holds no status byte, so
                // it is skipped whole; the first word holding one falls through to the
                // byte-by-byte step.
                for (std::uint64_t word; i + 8 <= size; i += 8)
                {
                    std::memcpy (&word, data + i, 8);

                    if ((word & topBits) != 0)
                        break;
                }

                if (i == size)
                    break;

                const auto b = data[i++];

                if (b == sysexEnd)
                    inside = false;
                else if (b >= 0x80)   // F0 inside a message, or any other status byte
                    return {};
            }
            else
            {
                const auto b = data[i++];

                // Between messages only a start or a stray end byte may stand; any data byte makes
                // the run unclean.
                if (b == sysexStart)
                    inside = true;
                else if (b == sysexEnd)
                    strayEnd = true;
                else
                    return {};
            }
        }

        // F0 01 02 F7 is clean and whole; F7 F0 01 F7 and F0 01 are clean but not whole; an empty
        // run is clean but not whole.
        return { true, size > 0 && ! inside && ! strayEnd };
    }
}

bool isCleanSysexRun (const std::uint8_t* data, std::size_t size) noexcept
{
    return scanSysexRun (data, size).clean;
}

bool isWholeSysexMessages (const std::uint8_t* data, std::size_t size) noexcept
{
    return scanSysexRun (data, size).whole;
}

//==============================================================================
SysexUpdateFile::SysexUpdateFile (const juce::File& f)
    : file (f)
{
    // On any reading problem the block is emptied and no check is made.
    problem = readRegularFile (file, maximumSize, data);

    if (problem == Problem::none)
        check();
    else
        data.reset();
}

SysexUpdateFile::SysexUpdateFile (const void* bytes, std::size_t size)
{
    data.append (bytes, size);
    check();
}

void SysexUpdateFile::check()
{
    const auto verdict = scanSysexRun (static_cast<const std::uint8_t*> (data.getData()), data.getSize());

    // An unclean run records the problem and returns before the state is set to Loaded.
    if (! verdict.clean)
    {
        problem = Problem::notSysex;
        return;
    }

    wholeMessages = verdict.whole;

    // A run that is not whole still loads; only the problem is noted.
    if (! wholeMessages)
        problem = Problem::notWholeMessages;

    totalSize = data.getSize();
    state = State::Loaded;
}

std::optional<std::pair<const std::uint8_t*, const std::uint8_t*>> SysexUpdateFile::nextMessage()
{
    if (state == State::Finished || state == State::Invalid)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data.getData());
    const auto* end = bytes + data.getSize();
    const auto* first = bytes + readOffset;
    // Each message runs from the read position to the next end byte, so with 6 bytes, F0 01 F7 F0
    // 02 F7, the first call returns bytes 0 to 2 and the second bytes 3 to 5.
    const auto* f7 = std::find (first, end, sysexEnd);

    // Data left without an end byte yields nothing; empty data stops here too, before any division
    // by a zero totalSize.
    if (f7 == end)
        return {};

    readOffset = (std::size_t) (f7 - bytes) + 1;

    // In the 6-byte example the first message reports 0.5 and the second 1.0.
    if (onProgress != nullptr)
        onProgress ((double) readOffset / (double) totalSize);

    // The first message only moves Loaded to Sending; a later message that reaches the end of the
    // data sets Finished, after which every call returns nothing.
    if (state == State::Loaded)
        state = State::Sending;
    else if (readOffset >= data.getSize())
        state = State::Finished;

    return std::make_pair (first, f7 + 1);
}
