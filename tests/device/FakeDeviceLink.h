#pragma once

#include "device/FileTransferManager.h"
#include "device/SysexParser.h"
#include "device/SevenBit.h"
#include "TestBytes.h"

#include <cstdio>
#include <string>
#include <vector>

/**
    Stands in for the device link around the SysEx parser and the File Dump
    endpoint: it logs what the parser tells it, captures what the endpoint
    sends, and gives the endpoint a clock that only the test moves.
*/
class FakeDeviceLink : public SysexParserTarget
{
public:
    static constexpr std::uint8_t editorId = 0x40;
    static constexpr std::uint8_t deviceId = 0x01;

    /** Makes the File Dump endpoint, as the link does once the data version is known. */
    void createEndpoint (kavoren::FileTransferManager::ReceiveTable table = {})
    {
        endpoint = std::make_unique<kavoren::FileTransferManager> (
            editorId, std::move (table),
            [this] (std::size_t) { return sendingAllowed; },
            [this] (const std::uint8_t* data, std::size_t size) { sent.emplace_back (data, data + size); },
            [this] { return clock; });
    }

    /** Feeds one message from the device, F0 to F7, through the parser. */
    ParseResult receive (const Bytes& message) { return parseSysexMessage (message.data(), message.size(), *this); }

    /** Moves the clock on and runs the endpoint's 1 ms tick. */
    void advance (std::uint32_t ms)
    {
        clock += ms;
        endpoint->timerCallback();
    }

    /** What the endpoint sent since the last call. */
    std::vector<Bytes> takeSent()
    {
        auto taken = std::move (sent);
        sent.clear();
        return taken;
    }

    //==============================================================================
    bool isConnected() override { return connected; }
    void setConnected (bool c) override { connected = c; log.push_back ("connected " + std::to_string (c)); }
    void setStatus (std::uint8_t s) override { log.push_back ("status " + std::to_string (s)); }
    void sendIdentityRequest() override { log.push_back ("identity request"); }
    void setFirmwareVersion (data_structure::v1::Version v) override { log.push_back ("firmware " + describe (v)); }
    void setFirmwareBuildId (const std::string& id) override { log.push_back ("build id '" + id + "'"); }
    void setDataVersion (data_structure::v1::Version v) override { log.push_back ("data " + describe (v)); }
    std::unique_ptr<kavoren::FileTransferManager>& getFileTransferManager() override { return endpoint; }

    static std::string describe (const data_structure::v1::Version& v)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%c %d.%d.%d", v.prefix, v.major, v.minor, v.patch);
        std::string result (text);
        for (auto c : v.commit)
        {
            std::snprintf (text, sizeof (text), " %02x", static_cast<std::uint8_t> (c));
            result += text;
        }
        return result;
    }

    std::uint32_t clock = 100000;
    bool sendingAllowed = true;
    bool connected = false;
    std::vector<std::string> log;
    std::vector<Bytes> sent;
    std::unique_ptr<kavoren::FileTransferManager> endpoint;
};

//==============================================================================
// Messages as the device sends them.
namespace device_messages
{
    inline Bytes handshake (std::uint8_t subId, std::uint8_t pp, std::uint8_t to = FakeDeviceLink::editorId)
    {
        return { 0xf0, 0x7e, to, subId, pp, 0xf7 };
    }

    inline Bytes ack (std::uint8_t pp)  { return handshake (0x7f, pp); }
    inline Bytes nak (std::uint8_t pp)  { return handshake (0x7e, pp); }
    inline Bytes cancel()               { return handshake (0x7d, 0); }
    inline Bytes wait()                 { return handshake (0x7c, 0); }
    inline Bytes eof()                  { return handshake (0x7b, 0); }

    inline Bytes header (const std::string& name, std::uint32_t length,
                         std::uint8_t to = FakeDeviceLink::editorId, std::uint8_t from = FakeDeviceLink::deviceId,
                         const std::string& type = "BIN ")
    {
        Bytes m { 0xf0, 0x7e, to, 0x07, 0x01, from };
        m.insert (m.end(), type.begin(), type.end());
        for (int group = 0; group < 4; ++group)
            m.push_back (static_cast<std::uint8_t> ((length >> (7 * group)) & 0x7f));
        m.insert (m.end(), name.begin(), name.end());
        m.push_back (0xf7);
        return m;
    }

    /** A well-formed data packet carrying the given file bytes. */
    inline Bytes packet (std::uint8_t pp, const std::uint8_t* data, std::size_t count)
    {
        Bytes encoded (sevenBitEncodedLength (count));
        const auto checksum = packSevenBitXor (data, count, encoded.data(), 0);

        Bytes m { 0xf0, 0x7e, FakeDeviceLink::editorId, 0x07, 0x02, pp, static_cast<std::uint8_t> (encoded.size() - 1) };
        m.insert (m.end(), encoded.begin(), encoded.end());
        m.push_back (checksum);
        m.push_back (0xf7);
        return m;
    }
}
