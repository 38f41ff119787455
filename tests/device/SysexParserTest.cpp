/*
 * Drives the SysEx parser through a FakeDeviceLink fixture: link.receive returns a ParseResult,
 * link.log collects the effects the parser reports, and takeSent drains the messages the link
 * sends back. The tests check identity and maker replies, corruption of the maker reply head,
 * messages one byte shorter than their kind needs, and File Dump traffic before and after
 * createEndpoint installs an endpoint. The table-driven tests clear the log before each case so
 * that output from one case cannot pass for the next.
 */
#include "FakeDeviceLink.h"
#include "device/DeviceFileTable.h"

#include <gtest/gtest.h>

namespace dm = device_messages;

namespace
{
    using Log = std::vector<std::string>;

    // Used whole in the reply table and cut by one byte in the short-message table; whole, it
    // yields a firmware version log line ending in ffCommit, connected or not.
    const Bytes identityReply { 0xf0, 0x7e, 0x7f, 0x06, 0x02, 0x00, 0x6e, 0x51, 0x00, 0x00, 0x00, 0x00, 0x56, 0x01, 0x06, 0x01, 0xf7 };

    // Frames a maker reply as F0, an eight-byte head, the caller's type byte and payload, then F7;
    // makerReply ({ 0x01, 0x02 }) is 9 + 2 + 1 = 12 bytes.
    Bytes makerReply (std::initializer_list<std::uint8_t> typeAndPayload)
    {
        Bytes m { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40 };
        m.insert (m.end(), typeAndPayload);
        m.push_back (0xf7);
        return m;
    }

    Bytes withoutLastDataByte (Bytes m)
    {
        // Removes the byte just before the closing F7, so { F0, a, b, F7 } becomes { F0, a, F7 };
        // the message needs at least two bytes.
        m.erase (m.end() - 2);
        return m;
    }

    // Expected tail of both the firmware and the data version log lines.
    const std::string ffCommit = " ff ff ff ff ff ff ff ff";
}

class SysexParserTest : public ::testing::Test
{
protected:
    // Declared before link, so it is constructed first and destroyed last, and link lives wholly
    // inside JUCE's initialisation.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    FakeDeviceLink link;
};

TEST_F (SysexParserTest, MakerRepliesAndTheIdentityReply)
{
    struct Case { const char* what; bool connected; Bytes message; ParseResult result; Log log; };

    // The build id and text reply cases end in a byte equal to the XOR of the text bytes: 0x61 ^
    // 0x62 ^ 0x63 = 0x60, and 0x00 for no text, so 0x61 there gives Invalid. The mode cases log
    // only for 0x01 and 0x02, and only while not connected. A data version one byte short is
    // TooShort, one byte long is Invalid.
    const Case cases[] = {
        { "identity reply", false, identityReply, ParseResult::Handled, { "firmware V 1.6.1" + ffCommit } },
        { "identity reply while connected", true, identityReply, ParseResult::Handled, { "firmware V 1.6.1" + ffCommit } },
        { "identity request", false, { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 }, ParseResult::TooShort, {} },
        { "other general information", false, { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf7 }, ParseResult::Handled, {} },
        { "normal mode", false, makerReply ({ 0x01, 0x02 }), ParseResult::Handled, { "connected 1", "status 2", "identity request" } },
        { "update mode", false, makerReply ({ 0x01, 0x01 }), ParseResult::Handled, { "connected 1", "status 1" } },
        { "unknown mode", false, makerReply ({ 0x01, 0x03 }), ParseResult::Handled, {} },
        { "mode while connected", true, makerReply ({ 0x01, 0x02 }), ParseResult::Handled, {} },
        { "mode without its byte", false, makerReply ({ 0x01 }), ParseResult::TooShort, {} },
        { "data version", false, makerReply ({ 0x02, 0x56, 0x05, 0x00, 0x03 }), ParseResult::Handled, { "data V 5.0.3" + ffCommit } },
        { "data version, one byte short", false, makerReply ({ 0x02, 0x56, 0x05, 0x00 }), ParseResult::TooShort, {} },
        { "data version, one byte long", false, makerReply ({ 0x02, 0x56, 0x05, 0x00, 0x03, 0x00 }), ParseResult::Invalid, {} },
        { "build id", false, makerReply ({ 0x03, 0x61, 0x62, 0x63, 0x60 }), ParseResult::Handled, { "build id 'abc'" } },
        { "empty build id", false, makerReply ({ 0x03, 0x00 }), ParseResult::Handled, { "build id ''" } },
        { "build id, wrong checksum", false, makerReply ({ 0x03, 0x61, 0x62, 0x63, 0x61 }), ParseResult::Invalid, {} },
        { "build id without checksum", false, makerReply ({ 0x03 }), ParseResult::TooShort, {} },
        { "text reply 4", false, makerReply ({ 0x04, 0x61, 0x61 }), ParseResult::Handled, {} },
        { "text reply 4, wrong checksum", false, makerReply ({ 0x04, 0x61, 0x62 }), ParseResult::Invalid, {} },
        { "unknown reply type", false, makerReply ({ 0x09, 0x01 }), ParseResult::Handled, {} },
        { "real-time machine control", false, { 0xf0, 0x7f, 0x7f, 0x06, 0x02, 0xf7 }, ParseResult::Unhandled, {} },
        { "real-time, unknown sub-ID", false, { 0xf0, 0x7f, 0x7f, 0x09, 0x02, 0xf7 }, ParseResult::Invalid, {} },
        { "sample dump header", false, { 0xf0, 0x7e, 0x7f, 0x01, 0x00, 0xf7 }, ParseResult::Unhandled, {} },
        { "unknown non-real-time sub-ID", false, { 0xf0, 0x7e, 0x7f, 0x20, 0x00, 0xf7 }, ParseResult::Invalid, {} },
        { "unknown File Dump kind", false, { 0xf0, 0x7e, 0x40, 0x07, 0x04, 0, 0, 0, 0, 0xf7 }, ParseResult::Invalid, {} },
    };

    for (auto& c : cases)
    {
        link.log.clear();
        // Each case sets its own connection state, because the mode replies act only while
        // disconnected.
        link.connected = c.connected;

        EXPECT_EQ (link.receive (c.message), c.result) << c.what;
        EXPECT_EQ (link.log, c.log) << c.what;
    }
}

TEST_F (SysexParserTest, AnyChangeToTheReplyHeadMakesItSomethingElse)
{
    const auto reply = makerReply ({ 0x01, 0x02 });

    // Covers every head byte after the leading F0, flipping only its lowest bit, so even the
    // smallest change must stop the reply from being taken as a mode reply.
    for (std::size_t i = 1; i <= 8; ++i)
    {
        auto changed = reply;
        changed[i] ^= 0x01;
        link.log.clear();

        // The result is not checked; whatever the parser makes of the changed message, it must log
        // nothing.
        link.receive (changed);
        EXPECT_TRUE (link.log.empty()) << "head byte " << i;
    }
}

TEST_F (SysexParserTest, ShortMessagesOfEveryKindChangeNothing)
{
    // The endpoint's receive callbacks discard what arrives; only the transfers' state matters
    // here.
    link.createEndpoint (makeDeviceFileTable ([] (Bytes&&, bool) {}, [] (Bytes&&) {}));

    // Each message one data byte shorter than its kind needs.
    const std::pair<const char*, Bytes> cases[] = {
        { "F0 F7",                   { 0xf0, 0xf7 } },
        { "a single body byte",      { 0xf0, 0x7e, 0xf7 } },
        { "lone F0",                 { 0xf0 } },
        { "nothing",                 {} },
        { "non-real-time, no sub-ID", { 0xf0, 0x7e, 0x40, 0xf7 } },
        { "real-time, no sub-ID",    { 0xf0, 0x7f, 0x7f, 0xf7 } },
        { "identity reply",          withoutLastDataByte (identityReply) },
        { "File Dump header",        withoutLastDataByte (dm::header ("", 18)) },
        { "File Dump data",          { 0xf0, 0x7e, 0x40, 0x07, 0x02, 0x00, 0x00, 0xf7 } },
        { "File Dump request",       { 0xf0, 0x7e, 0x40, 0x07, 0x03, 0x01, 'B', 'I', 0xf7 } },
        { "ACK",                     { 0xf0, 0x7e, 0x40, 0x7f, 0xf7 } },
        { "NAK",                     { 0xf0, 0x7e, 0x40, 0x7e, 0xf7 } },
        { "CANCEL",                  { 0xf0, 0x7e, 0x40, 0x7d, 0xf7 } },
        { "WAIT",                    { 0xf0, 0x7e, 0x40, 0x7c, 0xf7 } },
        { "EOF",                     { 0xf0, 0x7e, 0x40, 0x7b, 0xf7 } },
        { "maker reply head only",   { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0xf7 } },
        { "maker reply head cut",    { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0xf7 } },
    };

    // A send in flight and a receive running, so that a stray handshake or packet would show.
    const Bytes file (300, 0x11);
    int completions = 0;
    // A 300-byte outgoing file whose completion would be counted; none may come while the short
    // messages are fed in.
    link.endpoint->sendFile (1, "LYTC00", 6, file.data(), file.size(), [&] (bool) { ++completions; });
    // An ack for the send and a header for an incoming file put both directions in progress;
    // takeSent then drops the replies so each case starts with nothing sent.
    link.receive (dm::ack (0));
    link.receive (dm::header ("LYTC01", 300));
    link.takeSent();

    for (auto& [what, message] : cases)
    {
        // Called with the link as parser target, each message must come back as something other
        // than Handled and leave no log entry or outgoing message.
        const auto result = parseSysexMessage (message.data(), message.size(), link);
        EXPECT_NE (result, ParseResult::Handled) << what;
        EXPECT_TRUE (link.log.empty()) << what;
        EXPECT_TRUE (link.takeSent().empty()) << what;
    }

    EXPECT_EQ (completions, 0);

    // Both transfers are still where they were.
    link.receive (dm::ack (0));
    // The next ack moves the send and the first 112-byte packet moves the receive, one outgoing
    // message each; two in total shows that neither transfer was reset or advanced by the short
    // messages.
    link.receive (dm::packet (0, file.data(), 112));
    EXPECT_EQ (link.takeSent().size(), 2u);
}

TEST_F (SysexParserTest, FileDumpMessagesWaitForTheEndpoint)
{
    // With no endpoint yet, File Dump messages still count as Handled but nothing is sent.
    EXPECT_EQ (link.receive (dm::header ("LYT_00", 7880)), ParseResult::Handled);
    EXPECT_EQ (link.receive (dm::ack (0)), ParseResult::Handled);
    EXPECT_TRUE (link.sent.empty());

    // Once the endpoint exists, the same header draws a handshake reply.
    link.createEndpoint (makeDeviceFileTable ([] (Bytes&&, bool) {}, nullptr));
    link.receive (dm::header ("LYT_00", 7880));
    EXPECT_EQ (link.takeSent(), std::vector<Bytes> { dm::handshake (0x7f, 0, 0x01) });
}

TEST_F (SysexParserTest, FileDumpFieldsReachTheEndpoint)
{
    // Length, name, packet numbers, counts and checksums all arrive intact.
    std::vector<std::pair<Bytes, bool>> received;
    // The layout handler records each delivered file with its compressed flag; the second handler
    // is null.
    link.createEndpoint (makeDeviceFileTable ([&] (Bytes&& data, bool compressed) { received.push_back ({ data, compressed }); }, nullptr));

    // i * 7 is cut to a byte, so after 252 comes 259 mod 256 = 3 and the pattern shifts each
    // round.
    Bytes file (7880);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t> (i * 7);

    link.receive (dm::header ("LYT_09", 7880));

    // 7880 bytes at 112 per packet make 70 full packets and one of 40 bytes, numbered 0 to 70, all
    // below 0x80 so the uint8_t cast keeps them.
    for (std::size_t at = 0, pp = 0; at < file.size(); at += 112, ++pp)
        link.receive (dm::packet (std::uint8_t (pp), file.data() + at, std::min<std::size_t> (112, file.size() - at)));

    // The file is delivered exactly once, after the last packet, byte-identical and flagged as not
    // compressed.
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].first, file);
    EXPECT_FALSE (received[0].second);
}
