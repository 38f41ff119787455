// The firmware file loader against a hostile file.
//
// The byte rules must give what a plain byte-by-byte reading of them gives.
// A file that breaks them is refused with a reason and hands out nothing. A
// file of whole messages, sent as the firmware page sends it, hands out
// messages that are each F0, seven-bit data, F7, and that together are the
// file's bytes exactly, in order, with the progress rising to one. Read from
// a file on disk, the same bytes must be judged the same way.

#include "updates/SysexUpdateFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    struct Verdict
    {
        bool clean, whole;
    };

    /** The byte rules read one byte at a time, as the loader's header states them. */
    Verdict judgeByteByByte (const std::uint8_t* data, std::size_t size)
    {
        bool inside = false, strayEnd = false;

        for (std::size_t i = 0; i < size; ++i)
        {
            const auto b = data[i];

            if (inside)
            {
                if (b == 0xf7)
                    inside = false;
                else if (b >= 0x80)
                    return { false, false };
            }
            else
            {
                if (b == 0xf0)
                    inside = true;
                else if (b == 0xf7)
                    strayEnd = true;
                else
                    return { false, false };
            }
        }

        return { true, size > 0 && ! inside && ! strayEnd };
    }

    bool sameBytes (const juce::MemoryBlock& block, const std::uint8_t* data, std::size_t size)
    {
        return block.getSize() == size && (size == 0 || std::memcmp (block.getData(), data, size) == 0);
    }

    void checkRefused (SysexUpdateFile& file)
    {
        check (! file.isValid());
        check (file.getState() == SysexUpdateFile::State::Invalid);
        check (file.getProblem() != SysexUpdateFile::Problem::none);
        check (file.getTotalSize() == 0);
        check (! file.isWholeMessages());
        check (! file.nextMessage().has_value());
    }

    /** Hands out the messages of a whole file as the firmware page does: the file covers itself exactly. */
    void checkHandsOutWholeMessages (SysexUpdateFile& file, const std::uint8_t* data, std::size_t size)
    {
        const auto* start = static_cast<const std::uint8_t*> (file.getData().getData());
        const auto* covered = start;
        double lastProgress = 0.0;
        int progressCalls = 0;
        file.onProgress = [&] (double fraction)
        {
            check (fraction > lastProgress && fraction <= 1.0);
            lastProgress = fraction;
            ++progressCalls;
        };

        file.startSending();
        int messages = 0;

        while (file.getState() == SysexUpdateFile::State::Sending)
        {
            const auto message = file.nextMessage();
            check (message.has_value());

            const auto [first, end] = *message;
            check (first == covered && end > first + 1 && end <= start + size);
            check (*first == 0xf0 && *(end - 1) == 0xf7);

            for (auto* b = first + 1; b < end - 1; ++b)
                check (*b < 0x80);

            covered = end;
            check (++messages <= (int) size / 2);
        }

        check (file.getState() == SysexUpdateFile::State::Finished);
        check (covered == start + size && sameBytes (file.getData(), data, size));
        check (progressCalls == messages && lastProgress == 1.0);

        // Once finished, nothing more and no further progress.
        check (! file.nextMessage().has_value());
        check (progressCalls == messages);
    }

    /** A file of its own for this process, rewritten for every input and removed at exit; in memory where there is room. */
    struct ScratchFile
    {
        juce::File file = (juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm")
                                                                 : juce::File::getSpecialLocation (juce::File::tempDirectory))
                              .getChildFile ("firmware_file_fuzzer-" + juce::String ((int) ::getpid()) + ".syx");

        ~ScratchFile() { file.deleteFile(); }
    };

    void writeFile (const juce::File& file, const std::uint8_t* data, std::size_t size)
    {
        auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
        check (out != nullptr);
        check (std::fwrite (data, 1, size, out) == size);
        check (std::fclose (out) == 0);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto expected = judgeByteByByte (data, size);
    check (isCleanSysexRun (data, size) == expected.clean);
    check (isWholeSysexMessages (data, size) == expected.whole);

    SysexUpdateFile file (data, size);

    if (! expected.clean)
    {
        check (file.getProblem() == SysexUpdateFile::Problem::notSysex);
        checkRefused (file);
    }
    else
    {
        // Clean but not whole is taken by the loader and refused by the page, which asks for both.
        check (file.isValid() && file.getState() == SysexUpdateFile::State::Loaded);
        check (file.isWholeMessages() == expected.whole);
        check (file.getProblem() == (expected.whole ? SysexUpdateFile::Problem::none
                                                    : SysexUpdateFile::Problem::notWholeMessages));
        check (file.getTotalSize() == size && sameBytes (file.getData(), data, size));
    }

    // The page loads the file from disk: the same bytes, the same verdict.
    static const ScratchFile scratch;
    writeFile (scratch.file, data, size);
    SysexUpdateFile fromDisk (scratch.file);
    check (fromDisk.isValid() == file.isValid());
    check (fromDisk.getProblem() == file.getProblem());
    check (fromDisk.isWholeMessages() == file.isWholeMessages());
    check (fromDisk.getTotalSize() == file.getTotalSize());

    if (! fromDisk.isValid())
        checkRefused (fromDisk);

    if (expected.whole)
    {
        checkHandsOutWholeMessages (file, data, size);
        checkHandsOutWholeMessages (fromDisk, data, size);
    }

    return 0;
}
