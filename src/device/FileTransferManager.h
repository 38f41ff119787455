#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kavoren
{
    /**
        One endpoint of the MIDI File Dump protocol (universal non-real-time
        SysEx, sub-ID 07, with the handshake messages ACK, NAK, WAIT, CANCEL and
        EOF). It sends files to the device one at a time, queueing any that are
        handed over while one is in flight, and receives one file at a time from
        it.

        Data packets carry up to 112 file bytes, packed into 128 seven-bit bytes;
        their checksum is the XOR of the packed bytes alone (not of the header
        bytes, as the published standard has it), in both directions.

        The manager knows nothing of MIDI ports: it sends through a function it
        is given and reads the time through another, so the transfer can be
        driven by any clock. Everything runs on the message thread: the 1 ms
        timer only watches the time-outs and resends what a NAK asked for; each
        acknowledgement sends the next packet at once.
    */
    class FileTransferManager : public juce::Timer
    {
    public:
        /** How a receivable file's announced length is checked against its size. */
        enum class SizeRule : std::uint32_t
        {
            AtMost = 0,
            Exact = 1,
            Any = 2
        };

        /** A file this endpoint accepts, and what to do with it once complete. */
        struct FileHandler
        {
            std::function<void (std::vector<std::uint8_t>&&)> handler;
            SizeRule rule = SizeRule::Exact;
            std::size_t size = 0;
        };

        /** Receivable files by key: the 4-character type followed by the name ("BIN SET_"). */
        using ReceiveTable = std::unordered_map<std::string, FileHandler>;

        using CanSendFunction = std::function<bool (std::size_t messageLength)>;
        using SendFunction = std::function<void (const std::uint8_t* message, std::size_t length)>;
        using ClockFunction = std::function<std::uint32_t()>;

        static constexpr std::uint32_t headerTimeoutMs = 200;
        static constexpr std::uint32_t packetTimeoutMs = 50;
        static constexpr std::size_t bytesPerPacket = 112;

        /**
            canSend is asked with each message's length before it goes out; false
            keeps it for a later tick. send gets whole SysEx messages, F0 to F7.
            now is a monotonic millisecond counter. Starts no timer: its owner
            calls start() or drives timerCallback() itself.
        */
        FileTransferManager (std::uint8_t ownId, ReceiveTable receiveTable,
                             CanSendFunction canSend, SendFunction send, ClockFunction now);

        /** Reports failure to the file in flight and to every queued one. */
        ~FileTransferManager() override;

        /** Runs the 1 ms tick on the message thread's timer. */
        void start()                                    { startTimer (1); }

        /**
            Sends a file of type "BIN " to the device: at once, or after the files
            handed over before it. The name is copied; the data is read from the
            caller's buffer, which must stay alive until onDone has been called.

            onDone is called exactly once: true after the last packet was
            acknowledged and EOF sent, false after a time-out (CANCEL sent), a
            CANCEL from the device, or when the manager goes away first.

            Returns false, sends nothing and never calls onDone when the file
            cannot be sent: a device id above 127, a name that is not 7-bit ASCII
            or too long for one message, or a size beyond what the header can
            announce.
        */
        bool sendFile (std::uint8_t deviceId, const char* name, std::size_t nameLength,
                       const std::uint8_t* data, std::size_t size, std::function<void (bool)> onDone);

        /** The 1 ms tick: time-outs, and messages that could not go out before. */
        void timerCallback() override;

        //==============================================================================
        // Messages from the device, as the SysEx parser finds them. Each takes the
        // message's destination id first.

        void handleHeader (std::uint8_t dd, std::uint8_t ss, const std::uint8_t* type, std::uint32_t length,
                           const std::uint8_t* name, std::size_t nameLength);
        void handleDataPacket (std::uint8_t dd, std::uint8_t pp, std::uint8_t cc,
                               const std::uint8_t* data, std::size_t dataLength, std::uint8_t checksum);
        void handleRequest (std::uint8_t dd, std::uint8_t ss, const std::uint8_t* type);
        void handleAck (std::uint8_t dd, std::uint8_t pp);
        void handleNak (std::uint8_t dd, std::uint8_t pp);
        void handleWait (std::uint8_t dd);
        void handleCancel (std::uint8_t dd);
        void handleEof (std::uint8_t dd);

        //==============================================================================
        // The handshake messages this endpoint sends; ids and packet numbers are 7-bit.

        void sendAck (std::uint8_t id, std::uint8_t pp);
        void sendNak (std::uint8_t id, std::uint8_t pp);
        void sendCancel (std::uint8_t id);
        void sendWait (std::uint8_t id);
        void sendEof (std::uint8_t id);

    private:
        /** The outgoing message being built or waiting to be sent again; one full data packet fits. */
        struct OutMessage
        {
            std::size_t length = 0;
            std::array<std::uint8_t, 137> bytes {};

            void add (std::uint8_t byte) noexcept { bytes[length++] = byte; }
        };

        struct SendJob
        {
            std::vector<std::uint8_t> name;
            std::function<void (bool)> onDone;
            std::size_t size = 0;
            std::size_t offset = 0;               // next byte not yet acknowledged
            std::uint32_t lastSend = 0;
            std::uint32_t timeout = headerTimeoutMs;
            const std::uint8_t* data = nullptr;   // the caller's buffer
            std::uint8_t destination = 0;
            std::uint8_t packetNumber = 0;
            bool headerPending = true;
            bool waiting = false;                 // sent, no answer yet
            bool held = false;                    // the device asked us to WAIT
            bool built = false;                   // built but not yet sent
        };

        void startNextJob();
        void finishJob (bool succeeded);
        bool sendBuiltMessage (std::uint32_t time, std::uint32_t timeout);
        void buildHeader();
        void buildDataPacket();
        void buildEof();
        std::uint8_t expectedAcknowledgement() const noexcept;
        bool isAnswerToJob (std::uint8_t dd, std::uint8_t pp) const noexcept;

        void endReceive() noexcept;
        void sendHandshake (std::uint8_t id, std::uint8_t subId, std::uint8_t pp);

        ClockFunction now;
        CanSendFunction canSend;
        SendFunction send;

        ReceiveTable receiveTable;
        FileHandler* currentEntry = nullptr;
        std::uint8_t ownId;

        std::optional<std::vector<std::uint8_t>> receiveBuffer;
        OutMessage message;
        std::uint8_t receivePeer = 0;
        std::uint32_t receiveLastTime = 0;
        std::uint32_t receiveTimeout = headerTimeoutMs;

        std::optional<SendJob> job;
        std::deque<SendJob> queuedJobs;
        std::size_t received = 0;
        std::uint8_t expectedPacket = 0;
        std::uint8_t badPackets = 0;
        bool closing = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileTransferManager)
    };
}
