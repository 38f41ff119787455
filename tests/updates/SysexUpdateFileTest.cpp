/*
 * Checks how firmware update files are judged and handed out. A clean run has no second F0 inside
 * a message, no byte of 0x80 or above inside one other than its closing F7, and nothing but F7
 * outside messages. Whole messages further forbid any byte outside a message, an unterminated last
 * message and an empty file. SysexUpdateFile reports these two rules as its validity, problem code
 * and size, and hands out a loaded file message by message with progress. Loading from disk must
 * refuse files over maximumSize and anything that is not a regular file before a byte is read.
 */
#include "../device/FirmwareImages.h"

#include "updates/SysexUpdateFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace firmware_files;
using State = SysexUpdateFile::State;
using Problem = SysexUpdateFile::Problem;

namespace
{
    // One row of byteCases: a named byte sequence with the verdict expected from each rule; the
    // first test also derives the file object's problem code and size from the two flags.
    struct ByteCase
    {
        const char* name;
        Bytes bytes;
        bool clean;      // the loader's byte rule
        bool whole;      // whole messages only, as the page requires before sending
    };

    // In { F0 01 F7 F7 } the first F7 closes the message and the second sits between messages,
    // which the clean rule lets through and the whole rule does not; { F0 01 F7 F0 02 } is clean
    // though its last message never ends.
    const ByteCase byteCases[] = {
        { "two messages",                 { 0xf0, 0x01, 0x02, 0xf7, 0xf0, 0x03, 0xf7 }, true,  true  },
        { "one empty message",            { 0xf0, 0xf7 },                               true,  true  },
        { "F0 inside a message",          { 0xf0, 0xf0, 0x01, 0xf7 },                   false, false },
        { "leading 00",                   { 0x00, 0xf0, 0x01, 0xf7 },                   false, false },
        { "data byte 80",                 { 0xf0, 0x80, 0xf7 },                         false, false },
        { "status byte F8 inside",        { 0xf0, 0x01, 0xf8, 0xf7 },                   false, false },
        { "stray F7 between messages",    { 0xf0, 0x01, 0xf7, 0xf7 },                   true,  false },
        { "leading F7",                   { 0xf7, 0xf0, 0x01, 0xf7 },                   true,  false },
        { "no final F7",                  { 0xf0, 0x01, 0xf7, 0xf0, 0x02 },             true,  false },
        { "empty",                        {},                                           true,  false },
    };
}

// The problem follows from the two flags: notSysex when not clean, notWholeMessages when clean but
// not whole, none when both hold. The total size is the byte count whenever the run is clean, so
// the unterminated five-byte case still reports 5.
TEST (SysexUpdateFile, JudgesTheBytesOfEachCase)
{
    for (const auto& c : byteCases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (isCleanSysexRun (c.bytes.data(), c.bytes.size()), c.clean);
        EXPECT_EQ (isWholeSysexMessages (c.bytes.data(), c.bytes.size()), c.whole);

        SysexUpdateFile file (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (file.isValid(), c.clean);
        EXPECT_EQ (file.isWholeMessages(), c.whole);
        EXPECT_EQ (file.getTotalSize(), c.clean ? c.bytes.size() : 0u);
        EXPECT_EQ (file.getProblem(), c.clean ? (c.whole ? Problem::none : Problem::notWholeMessages) : Problem::notSysex);

        // An invalid file sits in State::Invalid and hands out no message, so nothing from it can
        // be sent.
        if (! c.clean)
        {
            EXPECT_EQ (file.getState(), State::Invalid);
            EXPECT_FALSE (file.nextMessage().has_value());
        }
    }
}

TEST (SysexUpdateFile, FindsABadByteWhereverItSitsInALongMessage)
{
    // Data bytes are looked at several at a time: every position must still count.
    for (std::size_t at = 1; at < 39; ++at)
    {
        SCOPED_TRACE (at);
        // One 40-byte message whose index 0 is its F0 and index 39 its F7, which is why the loop
        // stays within 1 to 38.
        auto message = firmwareImage (1, 40);

        // Each of these is refused at each position: the lowest high-bit byte, a start byte, a
        // real-time status byte and FF.
        for (const std::uint8_t bad : { 0x80, 0xf0, 0xf8, 0xff })
        {
            auto bytes = message;
            bytes[at] = bad;
            EXPECT_FALSE (isCleanSysexRun (bytes.data(), bytes.size())) << (int) bad;
        }

        // An F7 there ends the message early: what follows lies outside any message.
        auto cut = message;
        cut[at] = 0xf7;
        // At 38 only the message's own F7 follows, a stray end byte the clean rule accepts; at any
        // earlier index, data bytes follow outside a message, and the clean rule refuses those.
        EXPECT_EQ (isCleanSysexRun (cut.data(), cut.size()), at == 38);
        EXPECT_EQ (isWholeSysexMessages (cut.data(), cut.size()), false);
    }
}

// Two messages of 4 and 3 bytes: progress after each is the bytes handed out over the 7 in all,
// 4/7 then 7/7, and the state turns Finished with the last one.
TEST (SysexUpdateFile, HandsOutTheWorkedFileMessageByMessage)
{
    const Bytes bytes { 0xf0, 0x01, 0x02, 0xf7, 0xf0, 0x03, 0xf7 };
    SysexUpdateFile file (bytes.data(), bytes.size());
    std::vector<double> progress;
    file.onProgress = [&progress] (double p) { progress.push_back (p); };

    ASSERT_EQ (file.getState(), State::Loaded);
    file.startSending();

    // A message comes back as a begin and an end pointer into the file's data, hence Bytes (first,
    // second).
    auto first = file.nextMessage();
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (Bytes (first->first, first->second), (Bytes { 0xf0, 0x01, 0x02, 0xf7 }));
    EXPECT_EQ (file.getState(), State::Sending);

    auto second = file.nextMessage();
    ASSERT_TRUE (second.has_value());
    EXPECT_EQ (Bytes (second->first, second->second), (Bytes { 0xf0, 0x03, 0xf7 }));
    EXPECT_EQ (file.getState(), State::Finished);

    EXPECT_EQ (progress, (std::vector<double> { 4.0 / 7.0, 1.0 }));
    // Once finished, a further call hands out nothing and reports no progress, so the list stays
    // at two.
    EXPECT_FALSE (file.nextMessage().has_value());
    EXPECT_EQ (progress.size(), 2u);
}

TEST (SysexUpdateFile, ASingleMessageFinishesOnlyAfterTheStartOfSending)
{
    const Bytes bytes { 0xf0, 0x05, 0xf7 };

    SysexUpdateFile started (bytes.data(), bytes.size());
    started.startSending();
    EXPECT_TRUE (started.nextMessage().has_value());
    EXPECT_EQ (started.getState(), State::Finished);

    // Without startSending, handing out the only message leaves the file in Sending rather than
    // Finished, though a second call still finds nothing to hand out.
    SysexUpdateFile notStarted (bytes.data(), bytes.size());
    EXPECT_TRUE (notStarted.nextMessage().has_value());
    EXPECT_EQ (notStarted.getState(), State::Sending);
    EXPECT_FALSE (notStarted.nextMessage().has_value()) << "nothing more to hand out";
}

TEST (SysexUpdateFile, TakesFilesUpToTheLimitAndRefusesLargerOnesUnread)
{
    Scratch scratch;
    const auto largest = firmwareImage (16384);
    // firmwareImage (16384) is exactly maximumSize, so this file sits on the limit.
    ASSERT_EQ (largest.size(), SysexUpdateFile::maximumSize);

    SysexUpdateFile atLimit (scratch.write ("largest.syx", largest));
    EXPECT_TRUE (atLimit.isValid());
    EXPECT_TRUE (atLimit.isWholeMessages());
    EXPECT_EQ (atLimit.getTotalSize(), largest.size());

    // The final F7 becomes data byte 01 and a new F7 is appended: still one whole, clean run but
    // one byte over, so only its size can refuse it.
    auto tooLarge = largest;
    tooLarge.back() = 0x01;
    tooLarge.push_back (0xf7);
    const auto tooLargeFile = scratch.write ("large.syx", tooLarge);

    // Refused by its size before a byte is read.
    SysexUpdateFile overLimit (tooLargeFile);
    EXPECT_FALSE (overLimit.isValid());
    EXPECT_EQ (overLimit.getProblem(), Problem::tooLarge);
    EXPECT_EQ (overLimit.getData().getSize(), 0u);
    EXPECT_EQ (overLimit.getTotalSize(), 0u);
}

// Each case must come back notAFile with no size: a missing path, a folder, a FIFO, the character
// device /dev/zero and a default-constructed File. Opening a FIFO with no writer blocks and
// /dev/zero never ends, so both must be refused by their kind rather than by reading.
TEST (SysexUpdateFile, RefusesWhatIsNotARegularFile)
{
    Scratch scratch;
    const auto fifo = scratch.folder.getChildFile ("pipe.syx");
    // 0600 gives the owner read and write; the ASSERT stops the test if the FIFO cannot be made,
    // since that case would then only test a missing path.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    const struct { const char* name; juce::File file; Problem problem; } cases[] = {
        { "missing",     scratch.folder.getChildFile ("none.syx"), Problem::notAFile },
        { "folder",      scratch.folder,                           Problem::notAFile },
        { "fifo",        fifo,                                     Problem::notAFile },
        { "/dev/zero",   juce::File ("/dev/zero"),                 Problem::notAFile },
        { "empty path",  juce::File(),                             Problem::notAFile },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SysexUpdateFile file (c.file);
        EXPECT_FALSE (file.isValid());
        EXPECT_EQ (file.getProblem(), c.problem);
        EXPECT_EQ (file.getTotalSize(), 0u);
    }
}

// The name ends in .bin: the loader goes by content, and the bytes it holds match the file
// exactly.
TEST (SysexUpdateFile, AFileReadsAsItsBytesWhateverItsName)
{
    Scratch scratch;
    const Bytes bytes { 0xf0, 0x01, 0x02, 0xf7, 0xf0, 0x03, 0xf7 };
    SysexUpdateFile file (scratch.write ("firmware.bin", bytes));

    ASSERT_TRUE (file.isValid());
    EXPECT_EQ (Bytes (static_cast<const std::uint8_t*> (file.getData().getData()),
                      static_cast<const std::uint8_t*> (file.getData().getData()) + file.getData().getSize()), bytes);
}
