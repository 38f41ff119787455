/*
 * Tests the File Dump endpoint in both directions through FakeDeviceLink, whose clock moves only
 * when a test calls advance. The fixture builds the endpoint over a device file table that stores
 * received layouts, with their compressed flag, and settings records. sendLayout queues a file,
 * and acknowledgeEverything plays a device that ACKs every header and packet until the endpoint
 * goes quiet. reassemble decodes data packets back into file bytes. Sending tests cover packet
 * sizes, numbering, NAK, WAIT, cancel, time-outs, queueing and refusals; receiving tests cover the
 * accepted names and sizes, bad packets and stalls.
 */
#include "FakeDeviceLink.h"
#include "device/DeviceFileTable.h"

#include <gtest/gtest.h>

namespace dm = device_messages;

namespace
{
    // A data packet is F0 7E, address, 07 02, packet number, count, at least one encoded byte,
    // checksum and F7, so nine bytes at least; byte 5 is the packet number and byte 6 the encoded
    // length minus one.
    bool isDataPacket (const Bytes& m)  { return m.size() >= 9 && m[3] == 0x07 && m[4] == 0x02; }
    // Even with an empty name a header has fifteen bytes: six of prefix, four of type, four of
    // length and F7.
    bool isHeader (const Bytes& m)      { return m.size() >= 15 && m[3] == 0x07 && m[4] == 0x01; }

    // What the endpoint sends to the device, id 01, to cancel and to end a file, in the same
    // handshake shape the device uses.
    const Bytes editorCancel { 0xf0, 0x7e, 0x01, 0x7d, 0x00, 0xf7 };
    const Bytes editorEof { 0xf0, 0x7e, 0x01, 0x7b, 0x00, 0xf7 };

    /** Counts how often a completion is called, and with what. */
    struct Completion
    {
        // The lambda captures this, so the Completion must outlive the transfer it is handed to.
        std::function<void (bool)> callback() { return [this] (bool ok) { ++calls; succeeded = ok; }; }

        int calls = 0;
        bool succeeded = false;
    };
}

class FileDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link.createEndpoint (makeDeviceFileTable (
            [this] (Bytes&& data, bool compressed) { layouts.push_back ({ std::move (data), compressed }); },
            [this] (Bytes&& data) { settings.push_back (std::move (data)); }));
    }

    bool sendLayout (const Bytes& file, Completion& done, const char* name = "LYTC03")
    {
        // 6 is the length of the default name.
        return link.endpoint->sendFile (1, name, 6, file.data(), file.size(), done.callback());
    }

    /** Acknowledges whatever the endpoint sends, as a well-behaved device does; returns all it sent. */
    std::vector<Bytes> acknowledgeEverything()
    {
        std::vector<Bytes> all;

        // Repeats until a round sends nothing, since each ACK can release the next packet, the EOF
        // or a queued file's header.
        for (auto pending = link.takeSent(); ! pending.empty(); pending = link.takeSent())
        {
            for (auto& m : pending)
            {
                all.push_back (m);

                // A header is acknowledged as packet 0 and a data packet by its own number; EOF
                // and anything else get no answer.
                if (isHeader (m))
                    link.receive (dm::ack (0));
                else if (isDataPacket (m))
                    link.receive (dm::ack (m[5]));
            }
        }

        return all;
    }

    /** Decodes the file carried by a run of data packets, checking each checksum. */
    static Bytes reassemble (const std::vector<Bytes>& messages)
    {
        Bytes file;

        for (auto& m : messages)
        {
            if (! isDataPacket (m))
                continue;

            // Byte 6 holds the encoded length minus one, so 127 means 128 bytes; the whole message
            // is seven leading bytes, the payload, the checksum and F7.
            const std::size_t encodedLength = m[6] + 1u;
            EXPECT_EQ (m.size(), 7 + encodedLength + 2);

            Bytes decoded (sevenBitDecodedLength (encodedLength));
            const auto checksum = unpackSevenBitXor (m.data() + 7, encodedLength, decoded.data(), 0);
            EXPECT_EQ (checksum, m[m.size() - 2]);
            // The checksum is checked against the byte in the packet and against a plain XOR of
            // the encoded bytes.
            EXPECT_EQ (checksum, xorBytes (m.data() + 7, encodedLength));
            file.insert (file.end(), decoded.begin(), decoded.end());
        }

        return file;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    FakeDeviceLink link;
    std::vector<std::pair<Bytes, bool>> layouts;
    std::vector<Bytes> settings;
};

//==============================================================================
TEST_F (FileDumpTest, SendsFilesInPacketsOf112Bytes)
{
    // lengthBytes is the size in four 7-bit groups, low first: 7880 = 72 + 61 × 128 gives 48 3D 00
    // 00. lastCc is byte 6 of the last packet.
    struct Case { std::size_t size; Bytes lengthBytes; std::size_t packets, lastCc; };

    // Files go out in 112-byte chunks, and the counts fit 8 encoded bytes per 7 plus one per
    // partial group: 18 bytes give 16 + 5 = 21, stored as 20; 7880 is 70 full packets plus 40
    // bytes, 40 + 6 = 46, stored as 45; a full 112 gives 128, stored as 127.
    const Case cases[] = {
        { 18,   { 0x12, 0x00, 0x00, 0x00 }, 1,  20 },
        { 7880, { 0x48, 0x3d, 0x00, 0x00 }, 71, 45 },
        { 7885, { 0x4d, 0x3d, 0x00, 0x00 }, 71, 51 },
        { 112,  { 0x70, 0x00, 0x00, 0x00 }, 1,  127 },
    };

    for (auto& c : cases)
    {
        const auto file = randomBytes (c.size, unsigned (c.size));
        Completion done;
        ASSERT_TRUE (sendLayout (file, done));

        const auto messages = acknowledgeEverything();

        // The expected header: to 01, from 40, type "BIN ", then length and name.
        Bytes header { 0xf0, 0x7e, 0x01, 0x07, 0x01, 0x40, 'B', 'I', 'N', ' ' };
        header.insert (header.end(), c.lengthBytes.begin(), c.lengthBytes.end());
        header.insert (header.end(), { 'L', 'Y', 'T', 'C', '0', '3', 0xf7 });

        // One header, the data packets and one EOF.
        ASSERT_EQ (messages.size(), c.packets + 2) << c.size;
        EXPECT_EQ (messages.front(), header) << c.size;
        EXPECT_EQ (messages.back(), editorEof) << c.size;

        for (std::size_t i = 1; i <= c.packets; ++i)
        {
            EXPECT_EQ (Bytes (messages[i].begin(), messages[i].begin() + 6), (Bytes { 0xf0, 0x7e, 0x01, 0x07, 0x02, std::uint8_t (i - 1) }));
            EXPECT_EQ (messages[i][6], i < c.packets ? 127 : c.lastCc) << c.size << " packet " << i;
        }

        EXPECT_EQ (reassemble (messages), file) << c.size;
        EXPECT_EQ (done.calls, 1);
        EXPECT_TRUE (done.succeeded);
    }
}

TEST_F (FileDumpTest, PacketNumbersWrapAfter127)
{
    // 130 full packets, so the numbers run 0 to 127 and then go on at 0 and 1.
    const auto file = randomBytes (130 * 112, 3);
    Completion done;
    sendLayout (file, done);

    const auto messages = acknowledgeEverything();
    std::vector<int> numbers;

    for (auto& m : messages)
        if (isDataPacket (m))
            numbers.push_back (m[5]);

    ASSERT_EQ (numbers.size(), 130u);
    EXPECT_EQ (numbers[127], 127);
    EXPECT_EQ (numbers[128], 0);
    EXPECT_EQ (numbers[129], 1);
    EXPECT_EQ (reassemble (messages), file);
    EXPECT_TRUE (done.succeeded);
}

TEST_F (FileDumpTest, EmptyFileEndsRightAfterTheHeader)
{
    Completion done;
    sendLayout ({}, done);
    // Only the header goes out; its ACK then ends the file with EOF and no data packet.
    ASSERT_EQ (link.takeSent().size(), 1u);

    link.receive (dm::ack (0));

    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { editorEof });
    EXPECT_EQ (done.calls, 1);
    EXPECT_TRUE (done.succeeded);
}

TEST_F (FileDumpTest, NakResendsTheSameMessageOnTheNextTick)
{
    const auto file = randomBytes (300, 4);
    Completion done;
    sendLayout (file, done);

    const auto header = link.takeSent().at (0);
    // A NAK sends nothing at once; the same header goes again on the next 1 ms tick.
    link.receive (dm::nak (0));
    EXPECT_TRUE (link.takeSent().empty());
    link.advance (1);
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { header });

    link.receive (dm::ack (0));
    const auto packet0 = link.takeSent().at (0);
    // Header and first packet both answer to number 0; 300 bytes make packets 0, 1 and 2.
    link.receive (dm::ack (0));
    const auto packet1 = link.takeSent().at (0);
    EXPECT_EQ (packet1[5], 1);

    for (int i = 0; i < 3; ++i)
    {
        // Three NAKs in a row for one packet keep resending it, with no failure.
        link.receive (dm::nak (1));
        link.advance (1);
        EXPECT_EQ (link.takeSent(), std::vector<Bytes> { packet1 });
    }

    link.receive (dm::ack (1));
    link.receive (dm::ack (2));
    EXPECT_EQ (link.takeSent().back(), editorEof);
    EXPECT_EQ (done.calls, 1);
    EXPECT_TRUE (done.succeeded);
}

TEST_F (FileDumpTest, TimesOutAfter200MsForTheHeaderAnd50MsForAPacket)
{
    struct Case { const char* what; int acksFirst; std::uint32_t timeout; };
    // acksFirst is how many ACKs come before the wait: one answers the header, two also packet 0,
    // so the limit applies to whatever is in flight then.
    const Case cases[] = { { "header", 0, 200 }, { "first packet", 1, 50 }, { "second packet", 2, 50 } };

    for (auto& c : cases)
    {
        const auto file = randomBytes (500, 5);
        Completion done;
        sendLayout (file, done);

        for (int i = 0; i < c.acksFirst; ++i)
            link.receive (dm::ack (std::uint8_t (i == 0 ? 0 : i - 1)));

        link.takeSent();
        // One millisecond short of the limit nothing happens; the last millisecond sends the
        // cancel and fails the completion.
        link.advance (c.timeout - 1);
        EXPECT_TRUE (link.takeSent().empty()) << c.what;
        EXPECT_EQ (done.calls, 0) << c.what;

        link.advance (1);
        EXPECT_EQ (link.takeSent(), std::vector<Bytes> { editorCancel }) << c.what;
        EXPECT_EQ (done.calls, 1) << c.what;
        EXPECT_FALSE (done.succeeded) << c.what;

        // No retry after a time-out, and a late ACK changes nothing.
        link.receive (dm::ack (0));
        link.advance (1000);
        EXPECT_TRUE (link.takeSent().empty()) << c.what;
        EXPECT_EQ (done.calls, 1) << c.what;
    }
}

TEST_F (FileDumpTest, WaitHoldsWithoutTimeOutUntilTheNextAck)
{
    const auto file = randomBytes (200, 6);
    Completion done;
    sendLayout (file, done);
    link.receive (dm::ack (0));
    link.takeSent();

    // After WAIT, 10000 ms pass with no time-out or resend, and the next ACK for packet 0 resumes
    // with packet 1.
    link.receive (dm::wait());
    link.advance (10000);
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (done.calls, 0);

    link.receive (dm::ack (0));
    EXPECT_EQ (link.takeSent().at (0)[5], 1);

    link.receive (dm::ack (1));
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { editorEof });
    EXPECT_TRUE (done.succeeded);
}

TEST_F (FileDumpTest, CancelFromTheDeviceEndsTheTransfer)
{
    const auto file = randomBytes (200, 7);
    Completion done;
    sendLayout (file, done);
    link.receive (dm::ack (0));
    link.takeSent();

    // A cancel from the device fails the completion with no reply, and later ACKs are ignored.
    link.receive (dm::cancel());

    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (done.calls, 1);
    EXPECT_FALSE (done.succeeded);

    link.advance (1000);
    link.receive (dm::ack (1));
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (done.calls, 1);
}

TEST_F (FileDumpTest, OnlyTheAnswerToThePacketInFlightCounts)
{
    const auto file = randomBytes (5 * 112, 8);
    Completion done;
    sendLayout (file, done);

    struct Step { const char* what; Bytes message; int expectedPacketSent; };   // -1: nothing sent

    // The header is in flight at the start, and only an ACK to the editor naming the message in
    // flight moves on. Header and packet 0 share number 0, so the second ack(0) counts for packet
    // 0, while a third is ignored.
    const Step steps[] = {
        { "ACK for a packet before the header's",  dm::ack (5), -1 },
        { "ACK to another device",                 dm::handshake (0x7f, 0, 0x41), -1 },
        { "header ACK",                            dm::ack (0), 0 },
        { "ACK for a later packet",                dm::ack (3), -1 },
        { "NAK for another packet",                dm::nak (2), -1 },
        { "ACK for packet 0",                      dm::ack (0), 1 },
        { "repeated ACK for packet 0",             dm::ack (0), -1 },
        { "ACK for packet 1",                      dm::ack (1), 2 },
    };

    link.takeSent();

    for (auto& step : steps)
    {
        link.receive (step.message);
        // The tick also lets any resend show, so an empty result means the message was neither
        // taken nor answered.
        link.advance (1);
        const auto sent = link.takeSent();

        if (step.expectedPacketSent < 0)
        {
            EXPECT_TRUE (sent.empty()) << step.what;
        }
        else
        {
            ASSERT_EQ (sent.size(), 1u) << step.what;
            EXPECT_TRUE (isDataPacket (sent[0])) << step.what;
            EXPECT_EQ (sent[0][5], step.expectedPacketSent) << step.what;
        }
    }

    EXPECT_EQ (done.calls, 0);
}

TEST_F (FileDumpTest, ASecondFileQueuesBehindTheOneInFlight)
{
    const auto first = randomBytes (200, 9), second = randomBytes (150, 10);
    Completion doneFirst, doneSecond;
    std::vector<int> order;

    // 200 bytes make two packets; once the header is acknowledged, packet 0 is out.
    link.endpoint->sendFile (1, "LYTC01", 6, first.data(), first.size(), [&] (bool ok) { order.push_back (1); doneFirst.callback() (ok); });
    link.receive (dm::ack (0));
    link.takeSent();

    ASSERT_TRUE (link.endpoint->sendFile (1, "LYTC02", 6, second.data(), second.size(),
                                          [&] (bool ok) { order.push_back (2); doneSecond.callback() (ok); }));
    EXPECT_TRUE (link.takeSent().empty()) << "nothing of the second file goes out while the first runs";

    // The ACK for packet 0 sends packet 1; the ACK for packet 1 sends EOF and at once the queued
    // file's header.
    link.receive (dm::ack (0));
    link.receive (dm::ack (1));
    auto sent = link.takeSent();
    ASSERT_EQ (sent.size(), 3u);   // last packet of the first, its EOF, the second's header
    EXPECT_EQ (sent[1], editorEof);
    EXPECT_TRUE (isHeader (sent[2]));
    // The six name bytes sit just before F7.
    EXPECT_EQ (Bytes (sent[2].end() - 7, sent[2].end() - 1), (Bytes { 'L', 'Y', 'T', 'C', '0', '2' }));

    // Header, packet 0 and packet 1 of the 150-byte file.
    link.receive (dm::ack (0));
    link.receive (dm::ack (0));
    link.receive (dm::ack (1));

    EXPECT_EQ (reassemble (link.takeSent()), second);
    EXPECT_EQ (order, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (doneFirst.calls, 1);
    EXPECT_EQ (doneSecond.calls, 1);
    EXPECT_TRUE (doneFirst.succeeded && doneSecond.succeeded);
}

TEST_F (FileDumpTest, AFailedFileLetsTheNextOneStart)
{
    const auto first = randomBytes (300, 11), second = randomBytes (20, 12);
    Completion doneFirst, doneSecond;
    sendLayout (first, doneFirst, "LYTC01");
    sendLayout (second, doneSecond, "LYTC02");
    link.takeSent();

    // The first header times out at 200 ms, and the cancel and the second header go out in the
    // same tick.
    link.advance (200);
    const auto sent = link.takeSent();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], editorCancel);
    EXPECT_TRUE (isHeader (sent[1]));
    EXPECT_EQ (doneFirst.calls, 1);
    EXPECT_FALSE (doneFirst.succeeded);

    // 20 bytes fit one packet: the header's ACK sends it, and its ACK sends EOF.
    link.receive (dm::ack (0));
    link.receive (dm::ack (0));
    EXPECT_EQ (doneSecond.calls, 1);
    EXPECT_TRUE (doneSecond.succeeded);
}

TEST_F (FileDumpTest, ACompletionMayHandOverTheNextFile)
{
    const auto file = randomBytes (50, 13);
    int finished = 0;
    // The completion calls sendFile from inside itself, and acknowledgeEverything keeps answering
    // until the third file is done.
    std::function<void (bool)> pushNext = [&] (bool)
    {
        if (++finished < 3)
            link.endpoint->sendFile (1, "LYTC00", 6, file.data(), file.size(), pushNext);
    };

    link.endpoint->sendFile (1, "LYTC00", 6, file.data(), file.size(), pushNext);
    acknowledgeEverything();

    EXPECT_EQ (finished, 3);
}

TEST_F (FileDumpTest, AMessageThatCannotGoOutWaitsForTheNextTick)
{
    const auto file = randomBytes (30, 14);
    Completion done;

    link.sendingAllowed = false;
    // With sendingAllowed false the endpoint's send check fails, so the header stays unsent across
    // ticks.
    sendLayout (file, done);
    link.advance (500);
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (done.calls, 0) << "the time-out starts only once the header has gone";

    link.receive (dm::ack (0));   // an answer to nothing we sent
    link.sendingAllowed = true;
    link.advance (1);
    ASSERT_EQ (link.takeSent().size(), 1u);

    link.sendingAllowed = false;
    // Packet 0 is held as well, and 100 ms, more than the 50 ms packet limit, still cause no
    // time-out.
    link.receive (dm::ack (0));
    link.advance (100);
    EXPECT_TRUE (link.takeSent().empty());

    link.sendingAllowed = true;
    link.advance (1);
    // Packet 0 goes on the tick, and its ACK ends the 30-byte file with EOF.
    link.receive (dm::ack (0));
    const auto sent = link.takeSent();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (reassemble (sent), file);
    EXPECT_EQ (sent[1], editorEof);
    EXPECT_TRUE (done.succeeded);
}

TEST_F (FileDumpTest, DroppingTheEndpointReportsEveryUnfinishedFile)
{
    const auto file = randomBytes (300, 15);
    Completion inFlight, queued;
    sendLayout (file, inFlight, "LYTC01");
    sendLayout (file, queued, "LYTC02");
    link.receive (dm::ack (0));
    link.takeSent();

    // Destroying the endpoint fails both the transfer in flight and the queued one, and sends
    // nothing.
    link.endpoint.reset();

    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (inFlight.calls, 1);
    EXPECT_FALSE (inFlight.succeeded);
    EXPECT_EQ (queued.calls, 1);
    EXPECT_FALSE (queued.succeeded);
}

TEST_F (FileDumpTest, RefusesFilesItCannotSend)
{
    const Bytes file (10, 1);
    const std::string longestName (122, 'N');
    const std::string tooLong (123, 'N');
    Completion done;

    // Refused with nothing sent: a first argument of 128, a 123-byte name, a name with bytes above
    // 7F, and null data with a nonzero size.
    EXPECT_FALSE (link.endpoint->sendFile (128, "LYTC00", 6, file.data(), file.size(), done.callback()));
    EXPECT_FALSE (link.endpoint->sendFile (1, tooLong.data(), tooLong.size(), file.data(), file.size(), done.callback()));
    EXPECT_FALSE (link.endpoint->sendFile (1, "LYT\xc3\x9c", 5, file.data(), file.size(), done.callback()));
    EXPECT_FALSE (link.endpoint->sendFile (1, "LYTC00", 6, nullptr, 10, done.callback()));
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (done.calls, 0);

    ASSERT_TRUE (link.endpoint->sendFile (1, longestName.data(), longestName.size(), file.data(), file.size(), done.callback()));
    const auto sent = link.takeSent();
    ASSERT_EQ (sent.size(), 1u);
    // 122 name bytes plus 15 fixed bytes make a 137-byte header.
    EXPECT_EQ (sent[0].size(), 137u);
}

//==============================================================================
TEST_F (FileDumpTest, ReceivesAFileAndHandsItOver)
{
    struct Case { std::string name; std::size_t size; bool compressed; };
    // The second flag handed over follows the name: LYT_ arrives uncompressed, LYTC compressed.
    const Case cases[] = { { "LYT_03", 7880, false }, { "LYTC15", 4000, true }, { "LYTC00", 1, true } };

    for (auto& c : cases)
    {
        layouts.clear();
        const auto file = randomBytes (c.size, unsigned (c.size));

        link.receive (dm::header (c.name, std::uint32_t (c.size)));
        // The editor answers a header with an ACK for packet 0 addressed to the device, 01.
        EXPECT_EQ (link.takeSent(), std::vector<Bytes> { dm::handshake (0x7f, 0, 0x01) }) << c.name;

        std::uint8_t pp = 0;
        // Packet numbers count 0 to 127 and wrap; 7880 bytes give 71 packets.
        for (std::size_t at = 0; at < file.size(); at += 112, pp = (pp + 1) & 0x7f)
        {
            // layouts stays empty until the last packet, so a file is handed over only when
            // complete.
            ASSERT_TRUE (layouts.empty());
            // 10 ms between packets stays under the 50 ms limit a receive has after a packet.
            link.advance (10);
            link.receive (dm::packet (pp, file.data() + at, std::min<std::size_t> (112, file.size() - at)));
            EXPECT_EQ (link.takeSent(), std::vector<Bytes> { dm::handshake (0x7f, pp, 0x01) }) << c.name;
        }

        ASSERT_EQ (layouts.size(), 1u) << c.name;
        EXPECT_EQ (layouts[0].first, file) << c.name;
        EXPECT_EQ (layouts[0].second, c.compressed) << c.name;
    }
}

TEST_F (FileDumpTest, AcceptsOnlyTheListedFiles)
{
    struct Case { const char* what; Bytes header; const char* answer; };

    // From these cases: LYT_ needs exactly 7880 bytes and LYTC 1 to 7885; slots are two digits up
    // to 15; SET_ needs 18 bytes; the type must be "BIN ". A header to 7F is taken, while one to
    // another id or from id 7F gets no answer.
    const Case cases[] = {
        { "layout of the right size",       dm::header ("LYT_03", 7880),         "ack" },
        { "layout one byte short",          dm::header ("LYT_03", 7879),         "cancel" },
        { "compressed layout at the limit", dm::header ("LYTC03", 7885),         "ack" },
        { "compressed layout, 5 bytes",     dm::header ("LYTC07", 5),            "ack" },
        { "compressed layout over it",      dm::header ("LYTC03", 7886),         "cancel" },
        { "slot 15",                        dm::header ("LYT_15", 7880),         "ack" },
        { "slot 16",                        dm::header ("LYT_16", 7880),         "cancel" },
        { "one-digit slot",                 dm::header ("LYT_3", 7880),          "cancel" },
        { "settings record",                dm::header ("SET_", 18),             "ack" },
        { "settings record, wrong size",    dm::header ("SET_", 19),             "cancel" },
        { "project image",                  dm::header ("PRO_", 71280),          "ack" },
        { "compressed project image",       dm::header ("PROC", 100),            "ack" },
        { "unknown name",                   dm::header ("ABC_", 10),             "cancel" },
        { "other file type",                dm::header ("LYT_03", 7880, 0x40, 0x01, "TXT "), "cancel" },
        { "empty file",                     dm::header ("LYTC03", 0),            "cancel" },
        { "addressed to everybody",         dm::header ("LYT_03", 7880, 0x7f),   "ack" },
        { "addressed to someone else",      dm::header ("LYT_03", 7880, 0x41),   "nothing" },
        { "sent from id 7F",                dm::header ("LYT_03", 7880, 0x40, 0x7f), "nothing" },
    };

    for (auto& c : cases)
    {
        // A fresh endpoint for each case, so an accepted header leaves no receive running into the
        // next case.
        link.createEndpoint (makeDeviceFileTable ([] (Bytes&&, bool) {}, [] (Bytes&&) {}));
        link.receive (c.header);

        const auto sent = link.takeSent();
        // Maps the reply to a word: nothing, an ACK for packet 0, the editor's cancel, or anything
        // else.
        const std::string answer = sent.empty() ? "nothing"
                                 : sent == std::vector<Bytes> { dm::handshake (0x7f, 0, 0x01) } ? "ack"
                                 : sent == std::vector<Bytes> { editorCancel } ? "cancel" : "other";
        EXPECT_EQ (answer, c.answer) << c.what;
    }

    // Without a settings handler (a device whose settings the editor cannot read) the record is refused.
    link.createEndpoint (makeDeviceFileTable ([] (Bytes&&, bool) {}, nullptr));
    link.receive (dm::header ("SET_", 18));
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { editorCancel });
}

TEST_F (FileDumpTest, TakesOneFileAtATime)
{
    const auto file = randomBytes (18, 16);
    link.receive (dm::header ("SET_", 18));
    // A second header, from id 05, arrives while SET_ is being received.
    link.receive (dm::header ("LYT_01", 7880, 0x40, 0x05));

    // The second sender gets a cancel addressed to it, and the first receive goes on.
    EXPECT_EQ (link.takeSent(), (std::vector<Bytes> { dm::handshake (0x7f, 0, 0x01), dm::handshake (0x7d, 0, 0x05) }));

    link.receive (dm::packet (0, file.data(), file.size()));
    ASSERT_EQ (settings.size(), 1u);
    EXPECT_EQ (settings[0], file);
}

TEST_F (FileDumpTest, BadPacketsAreAskedForAgainThenTheReceiveIsCancelled)
{
    const auto file = randomBytes (18, 17);
    const auto good = dm::packet (0, file.data(), file.size());

    auto wrongChecksum = good;
    // Four bad packets: a flipped checksum bit; a count of 19 where the 18-byte file's 21 encoded
    // bytes give 20; 25 bytes for an 18-byte file; 129 encoded bytes with count 128.
    wrongChecksum[wrongChecksum.size() - 2] ^= 0x01;
    auto wrongCount = good;
    wrongCount[6] = 19;
    const auto tooLong = dm::packet (0, randomBytes (25, 1).data(), 25);
    auto oversized = dm::packet (0, randomBytes (112, 1).data(), 112);
    oversized.insert (oversized.end() - 2, 0x00);   // 129 encoded bytes, one more than a packet may carry
    oversized[6] = 128;

    const Bytes nak0 = dm::handshake (0x7e, 0, 0x01);
    const Bytes ack0 = dm::handshake (0x7f, 0, 0x01);
    const Bytes cancel = dm::handshake (0x7d, 0, 0x01);

    for (auto& bad : { wrongChecksum, wrongCount, tooLong, oversized })
    {
        settings.clear();

        // Two bad copies, then a good one: the good one is taken.
        link.receive (dm::header ("SET_", 18));
        link.takeSent();
        link.receive (bad);
        link.receive (bad);
        link.receive (good);
        // Each bad copy gets a NAK for packet 0, and the good one after them an ACK and delivery.
        EXPECT_EQ (link.takeSent(), (std::vector<Bytes> { nak0, nak0, ack0 }));
        ASSERT_EQ (settings.size(), 1u);
        EXPECT_EQ (settings[0], file);

        // Three bad copies in a row end the receive.
        link.receive (dm::header ("SET_", 18));
        link.takeSent();
        link.receive (bad);
        link.receive (bad);
        link.receive (bad);
        link.receive (good);
        // The third bad copy in a row gets a cancel instead of a NAK, and the good copy after it
        // is ignored.
        EXPECT_EQ (link.takeSent(), (std::vector<Bytes> { nak0, nak0, cancel }));
        EXPECT_EQ (settings.size(), 1u);
    }
}

TEST_F (FileDumpTest, AGoodPacketResetsTheBadCount)
{
    const auto file = randomBytes (300, 18);
    link.receive (dm::header ("LYTC04", 300));

    // Two bad copies per packet, six in all, never cancel the receive, because each good packet
    // clears the count.
    for (std::uint8_t pp = 0; pp < 3; ++pp)
    {
        const auto good = dm::packet (pp, file.data() + pp * 112, std::min<std::size_t> (112, 300 - pp * 112u));
        auto bad = good;
        // Flipping the first encoded byte breaks the checksum.
        bad[7] ^= 0x01;

        link.receive (bad);
        link.receive (bad);
        link.receive (good);
    }

    ASSERT_EQ (layouts.size(), 1u);
    EXPECT_EQ (layouts[0].first, file);
}

TEST_F (FileDumpTest, AnUnexpectedPacketNumberCancels)
{
    const auto file = randomBytes (300, 19);
    link.receive (dm::header ("LYTC04", 300));
    link.receive (dm::packet (0, file.data(), 112));
    link.takeSent();

    // Repeating packet 0 instead of sending 1 cancels at once, with no NAK.
    link.receive (dm::packet (0, file.data(), 112));   // a duplicate
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { dm::handshake (0x7d, 0, 0x01) });

    link.receive (dm::packet (1, file.data() + 112, 112));
    EXPECT_TRUE (link.takeSent().empty()) << "the receive has ended";
    EXPECT_TRUE (layouts.empty());
}

TEST_F (FileDumpTest, AStalledReceiveIsDroppedSilently)
{
    const auto file = randomBytes (300, 20);

    struct Case { const char* what; int packetsFirst; std::uint32_t timeout; };
    // A receive lapses 200 ms after the header or 50 ms after a packet.
    const Case cases[] = { { "after the header", 0, 200 }, { "after a packet", 1, 50 } };

    for (auto& c : cases)
    {
        link.receive (dm::header ("LYTC04", 300));

        for (int i = 0; i < c.packetsFirst; ++i)
            link.receive (dm::packet (std::uint8_t (i), file.data() + 112 * i, 112));

        link.takeSent();
        link.advance (c.timeout - 1);
        link.advance (1);
        // The lapse sends nothing to the device.
        EXPECT_TRUE (link.takeSent().empty()) << c.what;

        // The next header is welcome again, and the old packets go nowhere.
        link.receive (dm::packet (std::uint8_t (c.packetsFirst), file.data(), 112));
        EXPECT_TRUE (link.takeSent().empty()) << c.what;
        link.receive (dm::header ("LYTC04", 300));
        EXPECT_EQ (link.takeSent(), std::vector<Bytes> { dm::handshake (0x7f, 0, 0x01) }) << c.what;
        // Lets the new receive lapse too, so the next case starts idle.
        link.advance (1000);
    }

    EXPECT_TRUE (layouts.empty());
}

TEST_F (FileDumpTest, RequestsAreRefused)
{
    // Kind 03 after 07, addressed to the editor, which is neither header nor packet; the endpoint
    // answers it with a cancel.
    Bytes request { 0xf0, 0x7e, 0x40, 0x07, 0x03, 0x01, 'B', 'I', 'N', ' ', 'L', 'Y', 'T', '_', '0', '0', 0xf7 };
    link.receive (request);
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { editorCancel });
}

TEST_F (FileDumpTest, CancelWhileSendingAlsoEndsAReceive)
{
    const auto file = randomBytes (300, 21);
    Completion done;
    sendLayout (file, done);
    link.receive (dm::header ("LYTC04", 300));
    link.receive (dm::packet (0, file.data(), 112));
    link.takeSent();

    // One cancel from the device fails the file being sent and ends the receive, so the next
    // packet gets no answer.
    link.receive (dm::cancel());
    EXPECT_EQ (done.calls, 1);

    link.receive (dm::packet (1, file.data() + 112, 112));
    EXPECT_TRUE (link.takeSent().empty());
}
