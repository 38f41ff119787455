/*
 * Carries files to and from the device over the File Dump exchange, one outgoing and one incoming
 * at a time. sendFile queues a SendJob, and startNextJob builds its header in the shared message
 * buffer and sends it. Each matching ACK advances the job and calls timerCallback, which sends the
 * next data packet or, once every byte is acknowledged, EOF; finishJob then reports the result and
 * starts the next queued job. Incoming files pass from handleHeader, which checks the receive
 * table and sizes the buffer, through handleDataPacket, which fills the buffer and hands it to the
 * entry's handler.
 */
#include "FileTransferManager.h"

#include "SevenBit.h"

#include <algorithm>

namespace kavoren
{
    namespace
    {
        constexpr std::uint8_t sysexStart = 0xf0;
        constexpr std::uint8_t sysexEnd = 0xf7;
        constexpr std::uint8_t universalNonRealTime = 0x7e;
        constexpr std::uint8_t fileDump = 0x07;
        constexpr std::uint8_t fileDumpHeader = 0x01;
        constexpr std::uint8_t fileDumpData = 0x02;

        constexpr std::uint8_t eofId = 0x7b;
        constexpr std::uint8_t waitId = 0x7c;
        constexpr std::uint8_t cancelId = 0x7d;
        constexpr std::uint8_t nakId = 0x7e;
        constexpr std::uint8_t ackId = 0x7f;

        constexpr std::uint8_t allDevices = 0x7f;
        constexpr std::uint8_t fileType[] = { 'B', 'I', 'N', ' ' };

        constexpr std::size_t headerLengthWithoutName = 15;
        constexpr std::size_t largestEncodedPacket = 128;
        constexpr std::size_t largestFileSize = 0x0fffffff;   // what four 7-bit length groups can announce
        constexpr int badPacketsBeforeCancel = 3;

        std::uint8_t nextPacketNumber (std::uint8_t pp) noexcept
        {
            // Packet numbers are 7-bit and wrap: 126 gives 127, and 127 gives 0.
            return static_cast<std::uint8_t> ((pp + 1) & 0x7f);
        }

        // For example, Exact with size 18 accepts only 18, while AtMost with size 7885 accepts
        // anything up to 7885; a length of 0 is refused before this is asked.
        bool acceptsLength (const FileTransferManager::FileHandler& entry, std::uint32_t length) noexcept
        {
            switch (entry.rule)
            {
                case FileTransferManager::SizeRule::AtMost: return length <= entry.size;
                case FileTransferManager::SizeRule::Exact:  return length == entry.size;
                case FileTransferManager::SizeRule::Any:    return true;
            }

            // Reached only for a rule value outside the three enumerators.
            return false;
        }
    }

    FileTransferManager::FileTransferManager (std::uint8_t ownIdToUse, ReceiveTable table,
                                              CanSendFunction canSendFunction, SendFunction sendFunction,
                                              ClockFunction clock)
        : now (std::move (clock)),
          canSend (std::move (canSendFunction)),
          send (std::move (sendFunction)),
          receiveTable (std::move (table)),
          ownId (ownIdToUse)
    {
        // now and send are called without a check, while a null canSend means every message may go
        // out at once.
        jassert (now != nullptr && send != nullptr);
    }

    FileTransferManager::~FileTransferManager()
    {
        stopTimer();
        // With closing set, sendFile refuses new files and startNextJob starts none, so an onDone
        // called below cannot queue more work.
        closing = true;

        // Whoever handed a file over learns that it did not arrive, even when the
        // link drops this endpoint in the middle of a transfer.
        std::vector<std::function<void (bool)>> unfinished;

        if (job)
            unfinished.push_back (std::move (job->onDone));

        for (auto& queued : queuedJobs)
            unfinished.push_back (std::move (queued.onDone));

        // Each onDone is moved out before the jobs are destroyed and called only afterwards, so
        // each one runs once, with false.
        job.reset();
        queuedJobs.clear();

        for (auto& onDone : unfinished)
            if (onDone != nullptr)
                onDone (false);
    }

    //==============================================================================
    bool FileTransferManager::sendFile (std::uint8_t deviceId, const char* name, std::size_t nameLength,
                                        const std::uint8_t* data, std::size_t size, std::function<void (bool)> onDone)
    {
        // The header takes 15 bytes besides the name and the buffer holds 137, so a name may have
        // at most 122 bytes; sizes beyond 0x0fffffff cannot be written in four 7-bit groups.
        if (closing || deviceId > 0x7f || size > largestFileSize
            || (data == nullptr && size > 0) || (name == nullptr && nameLength > 0)
            || nameLength > message.bytes.size() - headerLengthWithoutName)
            return false;

        // Name bytes go straight into the SysEx message, where only 7-bit values are allowed.
        if (std::any_of (name, name + nameLength, [] (char c) { return static_cast<std::uint8_t> (c) > 0x7f; }))
            return false;

        SendJob newJob;
        newJob.name.assign (name, name + nameLength);
        newJob.onDone = std::move (onDone);
        newJob.size = size;
        // Only the pointer is kept; the bytes are read from the caller's buffer as each packet is
        // built.
        newJob.data = data;
        newJob.destination = deviceId;

        queuedJobs.push_back (std::move (newJob));
        // Starts the job at once when nothing is in flight; otherwise it waits in the queue until
        // finishJob calls startNextJob.
        startNextJob();
        return true;
    }

    void FileTransferManager::startNextJob()
    {
        if (job || queuedJobs.empty() || closing)
            return;

        job = std::move (queuedJobs.front());
        queuedJobs.pop_front();

        buildHeader();
        // When canSend refuses, the header stays built and waiting stays false, so the tick sends
        // it later through the headerPending branch.
        sendBuiltMessage (now(), headerTimeoutMs);
    }

    void FileTransferManager::finishJob (bool succeeded)
    {
        // The job is cleared before onDone runs, so a sendFile called from the callback starts its
        // file at once and the startNextJob below finds the job busy and returns.
        auto onDone = std::move (job->onDone);
        job.reset();
        message.length = 0;

        if (onDone != nullptr)
            onDone (succeeded);

        startNextJob();
    }

    bool FileTransferManager::sendBuiltMessage (std::uint32_t time, std::uint32_t timeout)
    {
        if (canSend != nullptr && ! canSend (message.length))
            return false;   // stays built; the tick tries again, and the time-out starts once it has gone

        // Only a message that actually went out starts the wait for its answer.
        job->built = false;
        job->lastSend = time;
        job->timeout = timeout;
        job->waiting = true;

        send (message.bytes.data(), message.length);
        return true;
    }

    //==============================================================================
    void FileTransferManager::timerCallback()
    {
        // Times are unsigned 32-bit, so time - lastSend stays right across a wrap of the clock.
        const auto time = now();

        // A sender that went quiet: drop what it sent so far.
        if (receiveBuffer && time - receiveLastTime >= receiveTimeout)
            endReceive();

        // After a WAIT the job neither times out nor resends until an ACK or NAK clears held.
        if (! job || job->held)
            return;

        if (job->waiting)
        {
            // With lastSend 1000 and timeout 50, the job keeps waiting through 1049 and is
            // cancelled at 1050.
            if (time - job->lastSend < job->timeout)
                return;

            sendCancel (job->destination);
            finishJob (false);
            return;
        }

        // Reached when canSend refused the header or a NAK asked for it again.
        if (job->headerPending)
        {
            if (! job->built)
                buildHeader();

            sendBuiltMessage (time, headerTimeoutMs);
            return;
        }

        // A file of size 0 skips this branch and goes straight from the acknowledged header to
        // EOF.
        if (job->offset < job->size)
        {
            if (! job->built)
                buildDataPacket();

            sendBuiltMessage (time, packetTimeoutMs);
            return;
        }

        // Every packet is acknowledged. EOF needs no answer.
        if (! job->built)
            buildEof();

        // EOF bypasses sendBuiltMessage because nothing answers it; if canSend refuses, the built
        // EOF is tried again on the next tick.
        if (canSend == nullptr || canSend (message.length))
        {
            send (message.bytes.data(), message.length);
            finishJob (true);
        }
    }

    //==============================================================================
    void FileTransferManager::buildHeader()
    {
        message.length = 0;

        // The header reads F0 7E dd 07 01 ss, then the type, the length, the name and F7.
        for (auto byte : { sysexStart, universalNonRealTime, job->destination, fileDump, fileDumpHeader, ownId })
            message.add (byte);

        for (auto byte : fileType)
            message.add (byte);

        // Least significant group first: 7880 (0x1EC8) is written 0x48, 0x3D, 0x00, 0x00.
        for (int group = 0; group < 4; ++group)
            message.add (static_cast<std::uint8_t> ((job->size >> (7 * group)) & 0x7f));

        for (auto byte : job->name)
            message.add (byte);

        message.add (sysexEnd);
        job->built = true;
    }

    void FileTransferManager::buildDataPacket()
    {
        // Only the last packet is short: 7880 bytes make 70 packets of 112 and a final one of 40.
        const auto count = std::min (bytesPerPacket, job->size - job->offset);
        const auto encodedLength = sevenBitEncodedLength (count);

        message.length = 0;

        // The count byte is the encoded length minus one, so a full packet of 128 encoded bytes
        // carries 127.
        for (auto byte : { sysexStart, universalNonRealTime, job->destination, fileDump, fileDumpData,
                           job->packetNumber, static_cast<std::uint8_t> (encodedLength - 1) })
            message.add (byte);

        // The packed bytes are written straight into the message after its 7 leading bytes, and
        // the XOR of them alone comes back as the checksum; 7 + 128 + 2 fills the 137-byte buffer
        // exactly.
        const auto checksum = packSevenBitXor (job->data + job->offset, count, message.bytes.data() + message.length, 0);
        message.length += encodedLength;

        message.add (checksum);
        message.add (sysexEnd);
        job->built = true;
    }

    void FileTransferManager::buildEof()
    {
        message.length = 0;

        // EOF carries packet number 0 and no data.
        for (auto byte : { sysexStart, universalNonRealTime, job->destination, eofId, std::uint8_t (0), sysexEnd })
            message.add (byte);

        job->built = true;
    }

    //==============================================================================
    std::uint8_t FileTransferManager::expectedAcknowledgement() const noexcept
    {
        // The header is answered with packet number 0, and each data packet with its own number.
        return job->headerPending ? 0 : job->packetNumber;
    }

    // Only an answer to the message we are waiting for counts: a late or
    // repeated ACK for another packet must neither skip nor resend data.
    bool FileTransferManager::isAnswerToJob (std::uint8_t dd, std::uint8_t pp) const noexcept
    {
        // A held job still takes its ACK or NAK, which is how sending resumes after a WAIT.
        return dd == ownId && job && (job->waiting || job->held) && pp == expectedAcknowledgement();
    }

    void FileTransferManager::handleAck (std::uint8_t dd, std::uint8_t pp)
    {
        if (! isAnswerToJob (dd, pp))
            return;

        if (job->headerPending)
        {
            job->headerPending = false;
        }
        else
        {
            // Advances by the same count that buildDataPacket sent, so the offset moves to the
            // first byte of the next packet.
            job->offset += std::min (bytesPerPacket, job->size - job->offset);
            job->packetNumber = nextPacketNumber (job->packetNumber);
        }

        job->waiting = false;
        job->held = false;
        job->built = false;

        timerCallback();   // the next packet, or EOF, goes out now
    }

    void FileTransferManager::handleNak (std::uint8_t dd, std::uint8_t pp)
    {
        if (! isAnswerToJob (dd, pp))
            return;

        // The next tick sends the same header or packet again.
        job->waiting = false;
        job->held = false;
        job->built = false;
    }

    void FileTransferManager::handleWait (std::uint8_t dd)
    {
        // A WAIT carries no packet number, so it counts only while an answer is awaited.
        if (dd == ownId && job && job->waiting)
            job->held = true;
    }

    void FileTransferManager::handleCancel (std::uint8_t dd)
    {
        // A CANCEL does nothing unless a send job is in flight; it then ends that job and drops
        // any file being received.
        if (dd != ownId || ! job)
            return;

        endReceive();
        finishJob (false);
    }

    void FileTransferManager::handleEof (std::uint8_t)
    {
        // A file is complete when its last byte has arrived; EOF adds nothing.
    }

    //==============================================================================
    void FileTransferManager::handleHeader (std::uint8_t dd, std::uint8_t ss, const std::uint8_t* type,
                                            std::uint32_t length, const std::uint8_t* name, std::size_t nameLength)
    {
        // A sender id of 0x7f is refused, and the header must be addressed to this endpoint or to
        // all devices.
        if (ss >= allDevices || (dd != ownId && dd != allDevices) || type == nullptr)
            return;

        if (length == 0 || receiveBuffer)
        {
            sendCancel (ss);   // one file at a time; the one running goes on
            return;
        }

        // The key is the 4 type bytes followed by the name: "BIN " and "SET_" give "BIN SET_".
        std::string key (reinterpret_cast<const char*> (type), 4);

        if (name != nullptr)
            key.append (reinterpret_cast<const char*> (name), nameLength);

        const auto entry = receiveTable.find (key);

        // For example, "BIN SET_" announcing 18 bytes is accepted, but announcing 17 it is refused
        // with CANCEL.
        if (entry == receiveTable.end() || ! acceptsLength (entry->second, length))
        {
            sendCancel (ss);
            return;
        }

        // receiveTable is never changed after construction, so this pointer into it stays valid
        // until the receive ends.
        currentEntry = &entry->second;
        receiveBuffer.emplace (length, std::uint8_t (0xff));
        receivePeer = ss;
        receiveLastTime = now();
        // The first packet gets the longer header time-out; each packet then switches to the
        // packet time-out.
        receiveTimeout = headerTimeoutMs;
        received = 0;
        expectedPacket = 0;
        badPackets = 0;

        // ACK with packet number 0 accepts the header and asks for the first packet.
        sendAck (ss, 0);
    }

    void FileTransferManager::handleDataPacket (std::uint8_t dd, std::uint8_t pp, std::uint8_t cc,
                                                const std::uint8_t* data, std::size_t dataLength, std::uint8_t checksum)
    {
        // Packets that arrive with no receive open are dropped without an answer.
        if ((dd != allDevices && dd != ownId) || ! receiveBuffer)
            return;

        // Any packet from the sender, even a bad one, restarts the time-out.
        receiveLastTime = now();
        receiveTimeout = packetTimeoutMs;

        // An out-of-order packet ends the whole receive rather than asking for a resend.
        if (pp != expectedPacket)
        {
            endReceive();
            sendCancel (receivePeer);
            return;
        }

        auto& buffer = *receiveBuffer;
        const auto decodedLength = sevenBitDecodedLength (dataLength);
        std::array<std::uint8_t, bytesPerPacket> decoded;

        // The checks run in order and stop at the first failure, so unpacking happens only when at
        // most 128 encoded bytes, which the 112-byte array can hold, still fit the space left in
        // the buffer.
        const bool good = data != nullptr
                       && dataLength == std::size_t (cc) + 1
                       && dataLength <= largestEncodedPacket
                       && decodedLength <= buffer.size() - received
                       && unpackSevenBitXor (data, dataLength, decoded.data(), 0) == checksum;

        if (! good)
        {
            // Three bad packets in a row end the receive; each good packet resets the count.
            if (++badPackets >= badPacketsBeforeCancel)
            {
                endReceive();
                sendCancel (receivePeer);
            }
            else
            {
                sendNak (receivePeer, pp);
            }

            return;
        }

        std::copy (decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t> (decodedLength),
                   buffer.begin() + static_cast<std::ptrdiff_t> (received));
        received += decodedLength;
        badPackets = 0;
        expectedPacket = nextPacketNumber (expectedPacket);

        sendAck (receivePeer, pp);

        // Completion is decided by the byte count, not by EOF.
        if (received == buffer.size())
        {
            // The file and entry are taken out before endReceive clears them, so the handler runs
            // with the manager ready for the next header.
            auto file = std::move (buffer);
            auto* entry = currentEntry;
            endReceive();

            if (entry->handler != nullptr)
                entry->handler (std::move (file));
        }
    }

    void FileTransferManager::handleRequest (std::uint8_t, std::uint8_t ss, const std::uint8_t*)
    {
        // This endpoint serves no files.
        if (ss <= 0x7f)
            sendCancel (ss);
    }

    void FileTransferManager::endReceive() noexcept
    {
        receiveBuffer.reset();
        currentEntry = nullptr;
        received = 0;
    }

    //==============================================================================
    void FileTransferManager::sendAck (std::uint8_t id, std::uint8_t pp)    { sendHandshake (id, ackId, pp); }
    void FileTransferManager::sendNak (std::uint8_t id, std::uint8_t pp)    { sendHandshake (id, nakId, pp); }
    void FileTransferManager::sendCancel (std::uint8_t id)                  { sendHandshake (id, cancelId, 0); }
    void FileTransferManager::sendWait (std::uint8_t id)                    { sendHandshake (id, waitId, 0); }
    void FileTransferManager::sendEof (std::uint8_t id)                     { sendHandshake (id, eofId, 0); }

    // Handshake messages go out at once, without asking canSend: they are
    // answers, and holding one back would leave the other side waiting.
    void FileTransferManager::sendHandshake (std::uint8_t id, std::uint8_t subId, std::uint8_t pp)
    {
        if (id > 0x7f || pp > 0x7f)
        {
            jassertfalse;   // ids and packet numbers come from 7-bit SysEx bytes
            return;
        }

        // Every handshake is six bytes: F0 7E id, the sub-ID, the packet number and F7.
        const std::uint8_t bytes[] = { sysexStart, universalNonRealTime, id, subId, pp, sysexEnd };
        send (bytes, sizeof (bytes));
    }
}
