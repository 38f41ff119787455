// The SysEx parser and the File Dump endpoint against a hostile device.
//
// The input is read as a script of device messages: raw bytes (framed or
// not), File Dump headers and data packets (well-formed or corrupted),
// handshake messages, clock steps and further files to send. Along the way
// the endpoint must only ever send well-formed SysEx, hand over only files of
// an accepted size, and answer every file it accepted exactly once.

#include "device/DeviceFileTable.h"
#include "device/SevenBit.h"
#include "device/SysexParser.h"
#include "device/Uzip.h"
#include "device/VuroSettings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // Aborts rather than throwing, so the fuzzer reports the input as a crash.
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    // Installed as the endpoint's send callback: each outgoing message must be 6 to 137 bytes,
    // framed by F0 and F7, with every byte between them below 0x80.
    void checkWellFormed (const std::uint8_t* message, std::size_t length)
    {
        check (length >= 6 && length <= 137);
        check (message[0] == 0xf0 && message[length - 1] == 0xf7);

        for (std::size_t i = 1; i + 1 < length; ++i)
            check (message[i] < 0x80);
    }

    void checkReceivedLayout (Bytes&& data, bool compressed)
    {
        if (! compressed)
        {
            // An uncompressed layout must be exactly 7880 bytes.
            check (data.size() == 7880);
            return;
        }

        // What the project manager does with it.
        check (data.size() <= 7885);
        Bytes image (7880);
        // A hostile stream may fail and return 0; the point is that decoding it into a 7880-byte
        // image returns no more than that.
        check (uzip::decompress (data.data(), data.size(), image.data(), image.size()) <= image.size());
    }

    /** What the settings manager does with a settings record: read it as either data version, curve included. */
    void checkReceivedSettings (Bytes&& data)
    {
        // A settings file of any other size must never reach the handler.
        check (data.size() == VuroSettings::size);

        const auto settings = VuroSettings::fromBytes (data.data());
        const auto bytes = settings.toBytes();
        // Reading as the current version then writing back must give the same bytes.
        check (Bytes (bytes.begin(), bytes.end()) == data);   // every byte kept as it came

        const auto older = VuroSettings::fromVersion2Bytes (data.data());
        // The older reading always clamps both curve values into their ranges.
        check (older.curveValueA >= VuroSettings::curveAMinimum && older.curveValueA <= VuroSettings::curveAMaximum);
        check (older.curveValueB >= VuroSettings::curveBMinimum && older.curveValueB <= VuroSettings::curveBMaximum);

        for (auto value : { settings.curveValueA, settings.curveValueB })
        {
            // Every A and B value a device can send must give a finite argument, which must then
            // land A back within its range when set.
            const auto argument = inverseSettingsCurve (value);
            check (std::isfinite (argument));

            auto again = settings;
            again.setCurveValues (argument, argument);
            check (again.curveValueA >= VuroSettings::curveAMinimum && again.curveValueA <= VuroSettings::curveAMaximum);
        }
    }

    // Parser target for the fuzzer: the connection state is kept so that mode replies and case 8
    // can change it, and the status, identity and version callbacks do nothing.
    class FuzzedLink : public SysexParserTarget
    {
    public:
        FuzzedLink()
        {
            // The endpoint's file table checks layouts and settings, its send callback checks
            // framing, sending is gated by sendingAllowed and time comes from clock.
            endpoint = std::make_unique<kavoren::FileTransferManager> (
                0x40,
                makeDeviceFileTable (checkReceivedLayout, checkReceivedSettings),
                [this] (std::size_t) { return sendingAllowed; },
                checkWellFormed,
                [this] { return clock; });
        }

        bool isConnected() override                          { return connected; }
        void setConnected (bool c) override                  { connected = c; }
        void setStatus (std::uint8_t) override               {}
        void sendIdentityRequest() override                  {}
        void setFirmwareVersion (data_structure::v1::Version) override {}
        void setFirmwareBuildId (const std::string&) override {}
        void setDataVersion (data_structure::v1::Version) override {}
        std::unique_ptr<kavoren::FileTransferManager>& getFileTransferManager() override { return endpoint; }

        std::unique_ptr<kavoren::FileTransferManager> endpoint;
        // 4096 below the 32-bit wrap: steps of at most 300 need at least 14 clock moves to wrap
        // it.
        std::uint32_t clock = 0xfffff000;   // wraps around during the run
        bool sendingAllowed = true;
        bool connected = false;
    };

    // Names offered in headers, the empty name included.
    const char* const receivableNames[] = { "LYT_03", "LYTC03", "LYTC15", "SET_", "PROC", "PRO_", "LYT_16", "" };
    // Lengths at the edges: empty, one packet of 112 and one byte more, 7880, 7885 and 7886, and
    // one far above.
    const std::uint32_t interestingLengths[] = { 0, 1, 18, 112, 113, 7880, 7885, 7886, 71286 };

    Bytes header (FuzzedDataProvider& input)
    {
        const std::uint8_t dd = input.PickValueInArray<std::uint8_t> ({ 0x40, 0x7f, 0x41 });
        // Any byte, so values of 0x80 and above can land inside the frame.
        const auto ss = input.ConsumeIntegral<std::uint8_t>();
        const std::string name = input.PickValueInArray (receivableNames);
        const auto length = input.ConsumeBool() ? input.PickValueInArray (interestingLengths)
                                                : input.ConsumeIntegralInRange<std::uint32_t> (0, 8000);

        // The length goes out in four seven-bit groups, lowest first: 7880 becomes 0x48, 0x3d, 0,
        // 0.
        Bytes m { 0xf0, 0x7e, dd, 0x07, 0x01, ss, 'B', 'I', 'N', ' ' };
        for (int group = 0; group < 4; ++group)
            m.push_back (static_cast<std::uint8_t> ((length >> (7 * group)) & 0x7f));
        m.insert (m.end(), name.begin(), name.end());
        m.push_back (0xf7);
        return m;
    }

    Bytes dataPacket (FuzzedDataProvider& input, std::uint8_t& nextNumber)
    {
        // Half the time the number that follows the last packet, otherwise any number from 0 to
        // 0x7f.
        const auto pp = input.ConsumeBool() ? nextNumber : input.ConsumeIntegralInRange<std::uint8_t> (0, 0x7f);
        // Up to twice what a packet may carry, so that oversized packets come along.
        const auto payload = input.ConsumeBytes<std::uint8_t> (input.ConsumeIntegralInRange<std::size_t> (0, 224));

        Bytes encoded (sevenBitEncodedLength (payload.size()));
        auto checksum = packSevenBitXor (payload.data(), payload.size(), encoded.data(), 0);

        // Corrupts the checksum half the time; XOR with 0 leaves it valid.
        if (input.ConsumeBool())
            checksum ^= input.ConsumeIntegral<std::uint8_t>();

        Bytes m { 0xf0, 0x7e, 0x40, 0x07, 0x02, pp, static_cast<std::uint8_t> (encoded.size() - 1) };
        m.insert (m.end(), encoded.begin(), encoded.end());
        m.push_back (checksum);
        m.push_back (0xf7);

        // Wraps within 0 to 0x7f like the packet numbers.
        nextNumber = static_cast<std::uint8_t> ((pp + 1) & 0x7f);
        return m;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input (data, size);
    FuzzedLink link;

    // Files in flight or queued, each with the number of times it was answered.
    std::deque<Bytes> files;
    // std::deque keeps references to its elements valid when pushing at the back, so the data
    // pointers and &count handed to the endpoint survive later sendFile calls.
    std::deque<int> answers;

    auto sendFile = [&] (std::size_t length)
    {
        files.emplace_back (length, static_cast<std::uint8_t> (length));
        answers.push_back (0);
        auto& count = answers.back();

        // A refused file counts as answered at once, so the final check that each count is 1
        // applies to accepted files.
        if (! link.endpoint->sendFile (1, "LYTC00", 6, files.back().data(), length, [&count] (bool) { ++count; }))
            count = 1;
    };

    // One file is in flight from the start, so handshakes can act on it.
    sendFile (500);
    std::uint8_t nextPacket = 0;

    while (input.remaining_bytes() > 0)
    {
        Bytes message;

        // Nine operations: raw bytes, framed bytes, a header, a data packet, a handshake, a clock
        // step, another file, toggling sendingAllowed, or setting the connection.
        switch (input.ConsumeIntegralInRange (0, 8))
        {
            case 0:
                message = input.ConsumeBytes<std::uint8_t> (input.ConsumeIntegralInRange<std::size_t> (0, 160));
                break;

            case 1:
                message = input.ConsumeBytes<std::uint8_t> (input.ConsumeIntegralInRange<std::size_t> (0, 160));
                message.insert (message.begin(), 0xf0);
                message.push_back (0xf7);
                break;

            case 2:
                message = header (input);
                // A new header restarts packet numbering at 0.
                nextPacket = 0;
                break;

            case 3:
                message = dataPacket (input, nextPacket);
                break;

            case 4:
                // Device byte from three choices, a sub-ID from 0x7b to 0x7f (EOF, WAIT, CANCEL,
                // NAK, ACK) and a packet number from 0 to 3.
                message = { 0xf0, 0x7e, input.PickValueInArray<std::uint8_t> ({ 0x40, 0x7f, 0x01 }),
                            input.ConsumeIntegralInRange<std::uint8_t> (0x7b, 0x7f),
                            input.ConsumeIntegralInRange<std::uint8_t> (0, 3), 0xf7 };
                break;

            case 5:
                // Advances the clock, then lets the endpoint act on timeouts.
                link.clock += input.ConsumeIntegralInRange<std::uint32_t> (0, 300);
                link.endpoint->timerCallback();
                break;

            case 6:
                sendFile (input.ConsumeIntegralInRange<std::size_t> (0, 1000));
                break;

            case 7:
                link.sendingAllowed = ! link.sendingAllowed;
                break;

            default:
                link.connected = input.ConsumeBool();
                break;
        }

        // A message is always parsed; after an operation with no message, an empty buffer is
        // parsed when the next bool is true, and that bool is read only then.
        if (! message.empty() || input.ConsumeBool())
            parseSysexMessage (message.data(), message.size(), link);
    }

    // Destroying the endpoint ends every transfer; after that each file, those still in flight
    // included, must have been answered exactly once.
    link.endpoint.reset();

    for (auto count : answers)
        check (count == 1);

    return 0;
}
