/*
 * A simulated controller on a LoopbackMidiHub. It adds an input and an output port under the
 * setup's port name. The editor's messages reach received() through the output's callback, during
 * the hub's delivery. Answers go back through hub.sendToEditor on the input. It answers the maker
 * hello and queries, and in update mode it takes all other SysEx as firmware, recording counts,
 * gaps and a hash. Switching mode unplugs and replugs its ports. It runs File Dump transfers both
 * ways for layout and settings files, one file at a time in each direction. Faults set through
 * setFaults make it drop, refuse, NAK, hold or delay ACKs, corrupt checksums or unplug on purpose.
 * All state is guarded by lock. Calls that add or remove hub ports are made without it, except
 * inside a delivery.
 */
#include "SimulatedVuro.h"

#include "SevenBit.h"
#include "Uzip.h"
#include "VuroSettings.h"

#include <algorithm>
#include <cctype>

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // ownId is the device number that incoming File Dump messages must carry in byte 2. editorId
    // is the number put on everything sent back, and the header's sender must equal it.
    constexpr std::uint8_t ownId = 0x01;
    constexpr std::uint8_t editorId = 0x40;
    // 112 bytes are 16 groups of 7, which encode to 128 bytes. The count byte is then 127, the
    // largest value a SysEx data byte can hold.
    constexpr std::size_t bytesPerPacket = 112;
    // If an outgoing transfer has had no activity for longer than this when a new request arrives,
    // it is dropped.
    constexpr double abandonSilentTransferAfterMs = 1000;

    // commandHead starts every command the editor sends. replyHead starts every answer, and also
    // follows the command in a query.
    constexpr std::uint8_t commandHead[] = { 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01 };
    constexpr std::uint8_t replyHead[]   = { 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40 };

    double nowMs()  { return juce::Time::getMillisecondCounterHiRes(); }

    /** A maker command as the editor sends it: F0, the head, the command bytes and, for a query, the reply head and type, F7. */
    Bytes makerCommand (std::initializer_list<std::uint8_t> command, int replyType = -1)
    {
        // Built from the head in one step: the compiler's bounds check cannot follow
        // an insert into a vector of one byte.
        Bytes m (std::begin (commandHead), std::end (commandHead));
        // F0 goes in front of the head only after the vector exists, for the reason in the comment
        // above.
        m.insert (m.begin(), 0xf0);
        m.insert (m.end(), command.begin(), command.end());

        // Queries carry the reply head and expected reply type after the command; plain commands
        // end at F7.
        if (replyType >= 0)
        {
            m.insert (m.end(), std::begin (replyHead), std::end (replyHead));
            m.push_back (static_cast<std::uint8_t> (replyType));
        }

        m.push_back (0xf7);
        return m;
    }

    Bytes makerReply (std::uint8_t type, const Bytes& payload)
    {
        // A reply is F0, the reply head, the type byte, the payload, then F7.
        Bytes m { 0xf0 };
        m.insert (m.end(), std::begin (replyHead), std::end (replyHead));
        m.push_back (type);
        m.insert (m.end(), payload.begin(), payload.end());
        m.push_back (0xf7);
        return m;
    }

    Bytes textReply (std::uint8_t type, const std::string& text)
    {
        Bytes payload (text.begin(), text.end());
        // The last payload byte is the XOR of the text bytes, so "vuro" becomes 5 payload bytes.
        payload.push_back (xorBytes (payload.data(), payload.size()));
        return makerReply (type, payload);
    }

    bool is (const std::uint8_t* m, std::size_t n, const Bytes& expected)
    {
        // The message must match the expected message exactly, byte for byte and in length. A
        // single extra or different byte makes it unrecognised.
        return n == expected.size() && std::equal (expected.begin(), expected.end(), m);
    }

    /** The slot of a name "LYT_nn" or "LYTCnn" with the given stem, or -1. */
    int slotOf (const std::string& name, const char* stem, int slots)
    {
        // Only six-character names whose first four characters equal the stem and whose last two
        // are digits can match.
        if (name.size() != 6 || name.compare (0, 4, stem) != 0
             || ! std::isdigit (static_cast<unsigned char> (name[4])) || ! std::isdigit (static_cast<unsigned char> (name[5])))
            return -1;

        // Example: "LYT_07" with stem "LYT_" gives 7, while "LYT_16" with 16 slots gives -1.
        const auto slot = (name[4] - '0') * 10 + (name[5] - '0');
        return slot < slots ? slot : -1;
    }

    std::string textOf (const std::uint8_t* begin, const std::uint8_t* end)
    {
        // Takes the bytes as they are, with no check that they are printable.
        return std::string (reinterpret_cast<const char*> (begin), reinterpret_cast<const char*> (end));
    }

    juce::String hex (const std::uint8_t* data, std::size_t size)
    {
        return describeMidiBytes (data, static_cast<int> (size));
    }
}

//==============================================================================
SimulatedVuro::SimulatedVuro (LoopbackMidiHub& h, Setup s)
    : hub (h), setup (std::move (s))
{
    // Every layout slot starts as layoutSize bytes of 0xff.
    for (auto& layout : layouts)
        layout.assign (layoutSize, 0xff);

    // The settings record starts as the default VuroSettings.
    settings = VuroSettings().toBytes();
    // The device is on the bus as soon as it is built.
    plugIn();
}

SimulatedVuro::SimulatedVuro (LoopbackMidiHub& h)
    : SimulatedVuro (h, Setup())
{
}

// Removing the ports makes sure the hub no longer calls received() on a destroyed object.
SimulatedVuro::~SimulatedVuro()
{
    // Removing the ports waits for a delivery to us that is still running.
    unplug();
}

// Calls into the hub that add or remove ports are made without our lock: the
// hub holds its delivery lock while it hands us a message, and we take ours then.

void SimulatedVuro::plugIn()
{
    juce::String name;
    bool failsToOpen;

    {
        const juce::ScopedLock sl (lock);

        // Already plugged in: nothing is added again.
        if (inputId.isNotEmpty())
            return;

        // The name and the open-failure flag are copied under the lock. The hub is then called
        // with the lock released.
        name = setup.portName;
        failsToOpen = portFailsToOpen;
    }

    // Editor messages sent to this output port are handed to received().
    const auto newOutput = hub.addOutput (name, [this] (const juce::MidiMessage& m) { received (m); });
    const auto newInput = hub.addInput (name);
    // The stored flag carries over to each new input, so a replug keeps failing to open if asked
    // to.
    hub.setFailsToOpen (newInput, failsToOpen);

    {
        const juce::ScopedLock sl (lock);
        inputId = newInput;
        outputId = newOutput;
        // A fresh connection starts with no file in either direction, no queued requests and no
        // held ACKs.
        incoming.reset();
        outgoing.reset();
        waitingFiles.clear();
        heldAcks.clear();
    }

    log ("plugged in");
}

void SimulatedVuro::unplug()
{
    juce::String oldInput, oldOutput;

    {
        const juce::ScopedLock sl (lock);
        // Clearing the ids under the lock makes received() and reply() stop at once, before the
        // hub ports are taken out.
        oldInput = std::exchange (inputId, {});
        oldOutput = std::exchange (outputId, {});
    }

    // An empty id means it was not plugged in, so there is nothing to remove.
    if (oldInput.isEmpty())
        return;

    hub.removePort (oldInput);
    hub.removePort (oldOutput);
    log ("unplugged");
}

bool SimulatedVuro::isPluggedIn() const
{
    const juce::ScopedLock sl (lock);
    return inputId.isNotEmpty();
}

// The flag is stored for later plugIn() calls, and also applied to the input that is present now.
void SimulatedVuro::setPortFailsToOpen (bool shouldFail)
{
    juce::String input;

    {
        const juce::ScopedLock sl (lock);
        portFailsToOpen = shouldFail;
        input = inputId;
    }

    if (input.isNotEmpty())
        hub.setFailsToOpen (input, shouldFail);
}

//==============================================================================
void SimulatedVuro::setFaults (const Faults& f)                  { const juce::ScopedLock sl (lock); faults = f; }
// These accessors each copy one field under the lock.
SimulatedVuro::Faults SimulatedVuro::getFaults() const           { const juce::ScopedLock sl (lock); return faults; }
void SimulatedVuro::setMode (std::uint8_t mode)                  { const juce::ScopedLock sl (lock); setup.mode = mode; }
std::uint8_t SimulatedVuro::getMode() const                      { const juce::ScopedLock sl (lock); return setup.mode; }
void SimulatedVuro::setDataVersion (std::array<std::uint8_t, 4> v) { const juce::ScopedLock sl (lock); setup.dataVersion = v; }
void SimulatedVuro::setSettings (const std::array<std::uint8_t, 18>& s) { const juce::ScopedLock sl (lock); settings = s; }
std::array<std::uint8_t, 18> SimulatedVuro::getSettings() const  { const juce::ScopedLock sl (lock); return settings; }

// The image must be exactly layoutSize bytes. A slot outside 0 to numLayouts - 1 is ignored. The
// slot is then sent uncompressed.
void SimulatedVuro::setLayout (int slot, std::vector<std::uint8_t> image)
{
    jassert (image.size() == layoutSize);
    const juce::ScopedLock sl (lock);

    if (juce::isPositiveAndBelow (slot, numLayouts))
    {
        layouts[(size_t) slot] = std::move (image);
        sendsCompressed[(size_t) slot] = false;
    }
}

// The image is stored as given. answerRequest() compresses it when the slot is requested and sends
// it under the LYTC name.
void SimulatedVuro::setCompressedLayout (int slot, std::vector<std::uint8_t> image)
{
    const juce::ScopedLock sl (lock);

    if (juce::isPositiveAndBelow (slot, numLayouts))
    {
        layouts[(size_t) slot] = std::move (image);
        sendsCompressed[(size_t) slot] = true;
    }
}

std::optional<std::vector<std::uint8_t>> SimulatedVuro::getReceivedLayout (int slot) const
{
    const juce::ScopedLock sl (lock);

    // A slot out of range gives an empty result.
    if (! juce::isPositiveAndBelow (slot, (int) receivedLayouts.size()))
        return {};

    return receivedLayouts[(size_t) slot];
}

std::vector<juce::MidiMessage> SimulatedVuro::getOtherMessages() const
{
    const juce::ScopedLock sl (lock);
    return otherMessages;
}

void SimulatedVuro::sendToEditor (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);

    // Does nothing while unplugged.
    if (inputId.isNotEmpty())
        hub.sendToEditor (inputId, message);
}

//==============================================================================
void SimulatedVuro::received (const juce::MidiMessage& message)
{
    // Runs inside the hub's delivery. Everything it calls below runs under this lock.
    const juce::ScopedLock sl (lock);

    // Messages that reach it after unplug() are ignored.
    if (inputId.isEmpty())
        return;

    // While silent, nothing is answered, recorded or acknowledged.
    if (faults.silent)
    {
        log ("silent, ignoring " + hex (message.getRawData(), (size_t) message.getRawDataSize()));
        return;
    }

    if (message.isSysEx())
        receivedSysex (message.getRawData(), static_cast<std::size_t> (message.getRawDataSize()));
    else
        receivedShortMessage (message);
}

void SimulatedVuro::receivedShortMessage (const juce::MidiMessage& message)
{
    if (message.isController())
        log ("control change " + juce::String (message.getControllerNumber()) + " = " + juce::String (message.getControllerValue())
             + " on channel " + juce::String (message.getChannel()));
    else if (message.isProgramChange())
        log ("program change " + juce::String (message.getProgramChangeNumber()) + " on channel " + juce::String (message.getChannel()));
    else
        log ("MIDI " + hex (message.getRawData(), (size_t) message.getRawDataSize()));

    // Short messages are recorded for getOtherMessages() as well as logged.
    otherMessages.push_back (message);
}

void SimulatedVuro::receivedSysex (const std::uint8_t* m, std::size_t n)
{
    // In update mode the boot loader answers the editor's greetings and
    // queries and takes everything else as firmware.
    if (setup.mode == 1)
    {
        // Here the update-mode command changes nothing.
        if (is (m, n, makerCommand ({ 0x7f, 0x02, 0x02 })))
            log ("update mode command, already in update mode");
        else if (! answerQuery (m, n))
            firmwareMessage (m, n);

        return;
    }

    // In normal mode, known queries and commands come first.
    if (answerQuery (m, n))
        return;

    // File Dump messages addressed to us.
    if (n >= 6 && m[1] == 0x7e && m[2] == ownId)
    {
        if (m[3] == 0x07 && m[4] == 0x01)   { receiveHeader (m, n); return; }
        if (m[3] == 0x07 && m[4] == 0x02)   { receivePacket (m, n); return; }
        if (m[3] == 0x07 && m[4] == 0x03)   { answerRequest (m, n); return; }

        // A six-byte message whose byte 3 is 0x7b to 0x7f is a handshake, with the packet number
        // in byte 4.
        if (n == 6 && m[3] >= 0x7b)
        {
            handshakeFromEditor (m[3], m[4]);
            return;
        }
    }

    log ("unknown SysEx " + hex (m, n));
    // Anything unrecognised is kept for getOtherMessages().
    otherMessages.emplace_back (m, static_cast<int> (n));
}

// Returns true when the message was one of the known queries or commands. Each is compared against
// the exact bytes that makerCommand builds.
bool SimulatedVuro::answerQuery (const std::uint8_t* m, std::size_t n)
{
    // In update mode, a hello first logs the firmware summary, which closes the current reception
    // report.
    if (is (m, n, makerCommand ({ 0x7f, 0x03, 0x7f }, 0x01)))
    {
        if (setup.mode == 1)
            logFirmwareSummary();

        log ("hello, answering mode " + juce::String (setup.mode));
        reply (makerReply (0x01, { setup.mode }));
        return true;
    }

    // The identity request is accepted whatever byte 2 holds. The reply carries the four firmware
    // version bytes.
    if (n == 6 && m[1] == 0x7e && m[3] == 0x06 && m[4] == 0x01)
    {
        const auto& v = setup.firmwareVersion;
        log ("identity request");
        reply ({ 0xf0, 0x7e, 0x7f, 0x06, 0x02, 0x00, 0x6e, 0x51, 0x00, 0x00, 0x00, 0x00, v[0], v[1], v[2], v[3], 0xf7 });
        return true;
    }

    if (is (m, n, makerCommand ({ 0x7f, 0x03, 0x7e, 0x02 }, 0x02)))
    {
        const auto& v = setup.dataVersion;
        log ("data version query");
        reply (makerReply (0x02, { v[0], v[1], v[2], v[3] }));
        return true;
    }

    if (is (m, n, makerCommand ({ 0x7f, 0x03, 0x01 }, 0x03)))
    {
        log ("build id query");
        reply (textReply (0x03, setup.buildId));
        return true;
    }

    if (is (m, n, makerCommand ({ 0x7f, 0x03, 0x02 }, 0x04)))
    {
        log ("text query");
        reply (textReply (0x04, "vuro"));
        return true;
    }

    // In normal mode, the update-mode command restarts the device into its boot loader.
    if (is (m, n, makerCommand ({ 0x7f, 0x02, 0x02 })))
    {
        updateModeCommand();
        return true;
    }

    // These two commands are only logged.
    if (is (m, n, makerCommand ({ 0x01, 0x01, 0x04 })))
    {
        log ("project pushed command");
        return true;
    }

    if (is (m, n, makerCommand ({ 0x01, 0x01, 0x06, 0x00 })))
    {
        log ("command 01 01 06");
        return true;
    }

    return false;
}

//==============================================================================
// Firmware updates.

void SimulatedVuro::updateModeCommand()
{
    // With this fault set, the device stays in normal mode and the editor never sees it leave the
    // bus.
    if (faults.ignoreUpdateCommand)
    {
        log ("update mode command, ignored on purpose");
        return;
    }

    log ("update mode command");
    // A new update starts its counters, image and arrival times from zero.
    reception = {};
    firmwareImage.clear();
    firmwareArrivals.clear();
    summarisedMessages = 0;

    // The device restarts into its boot loader: it leaves the bus and comes back.
    restartInMode (1);
}

void SimulatedVuro::firmwareMessage (const std::uint8_t* m, std::size_t n)
{
    const auto now = nowMs();

    // Gap statistics start with the second message. Example: arrivals at 0, 10 and 30 ms give a
    // shortest gap of 10 ms and, at the third message, a mean of 30 / 2 = 15 ms.
    if (! firmwareArrivals.empty())
    {
        const auto gap = now - firmwareArrivals.back();
        // messages has not been incremented yet, so it is 1 at the second arrival and the first
        // gap seeds the minimum.
        reception.shortestGapMs = reception.messages < 2 ? gap : std::min (reception.shortestGapMs, gap);
        reception.meanGapMs = (now - firmwareArrivals.front()) / (double) reception.messages;
    }

    firmwareArrivals.push_back (now);
    ++reception.messages;
    reception.bytes += n;
    firmwareImage.insert (firmwareImage.end(), m, m + n);

    // Each byte is XORed into the hash, which is then multiplied. The summary reports this hash as
    // FNV-1a.
    for (std::size_t i = 0; i < n; ++i)
    {
        reception.hash ^= m[i];
        reception.hash *= 0x100000001b3ull;
    }

    // A whole message runs from F0 to F7 with only seven-bit bytes in between. Anything else
    // counts as malformed, but its bytes are still kept in the image.
    const bool whole = n >= 2 && m[0] == 0xf0 && m[n - 1] == 0xf7
                        && std::all_of (m + 1, m + n - 1, [] (std::uint8_t b) { return b < 0x80; });

    if (! whole)
    {
        ++reception.malformed;
        log ("malformed firmware message " + juce::String (reception.messages) + ": " + hex (m, n));
    }
    else if (reception.messages == 1 || reception.messages % 1000 == 0)
    {
        log ("firmware message " + juce::String (reception.messages) + ": " + hex (m, n));
    }

    // The counter is zeroed first, so this fault fires only once.
    if (faults.unplugAfterFirmwareMessages > 0 && reception.messages >= faults.unplugAfterFirmwareMessages)
    {
        faults.unplugAfterFirmwareMessages = 0;
        logFirmwareSummary();
        log ("unplugging after " + juce::String (reception.messages) + " firmware messages, on purpose");
        unplug();
        return;
    }

    // Restarts in normal mode without counting the update as complete, so the firmware version
    // stays unchanged.
    if (faults.leaveUpdateModeAfterFirmwareMessages > 0 && reception.messages >= faults.leaveUpdateModeAfterFirmwareMessages)
    {
        faults.leaveUpdateModeAfterFirmwareMessages = 0;
        logFirmwareSummary();
        log ("leaving update mode after " + juce::String (reception.messages) + " firmware messages, on purpose");
        restartInMode (2);
        return;
    }

    // After exactly updateMessageCount messages, the device switches to normal mode and the new
    // version without a replug. Later messages then take the normal-mode path.
    if (setup.updateMessageCount > 0 && reception.messages == setup.updateMessageCount)
    {
        logFirmwareSummary();
        setup.mode = 2;
        setup.firmwareVersion = setup.firmwareAfterUpdate;
        log ("update complete, running firmware " + juce::String (setup.firmwareVersion[1]) + "." + juce::String (setup.firmwareVersion[2])
             + "." + juce::String (setup.firmwareVersion[3]) + " in normal mode");
    }
}

void SimulatedVuro::logFirmwareSummary()
{
    // Logs once per message count, so repeated calls with no new firmware log nothing more.
    if (reception.messages == summarisedMessages)
        return;

    summarisedMessages = reception.messages;
    log ("firmware summary: " + juce::String (reception.messages) + " messages, " + juce::String ((juce::int64) reception.bytes)
         + " bytes, FNV-1a " + juce::String::toHexString ((juce::int64) reception.hash).paddedLeft ('0', 16)
         + ", " + juce::String (reception.malformed) + " malformed, shortest gap " + juce::String (reception.shortestGapMs, 3) + " ms");
}

void SimulatedVuro::restartInMode (std::uint8_t mode)
{
    // Only on the hub's thread, inside a delivery to us: the hub lets ports be
    // taken out and added there even though we hold our lock.
    setup.mode = mode;
    // The replug also resets any file transfer in progress and gives the editor new port ids to
    // find.
    unplug();
    plugIn();
}

void SimulatedVuro::reboot()
{
    {
        const juce::ScopedLock sl (lock);
        // A reboot during update mode takes the new firmware version only if some firmware
        // arrived. It always comes back in normal mode.
        logFirmwareSummary();

        if (setup.mode == 1 && reception.messages > 0)
            setup.firmwareVersion = setup.firmwareAfterUpdate;

        setup.mode = 2;
        log ("rebooting");
    }

    // Without the lock, as the hub may be handing us a message meanwhile.
    unplug();
    plugIn();
}

// These read and set the firmware record under the lock.
SimulatedVuro::FirmwareReception SimulatedVuro::getFirmwareReception() const { const juce::ScopedLock sl (lock); return reception; }
std::vector<std::uint8_t> SimulatedVuro::getFirmwareImage() const         { const juce::ScopedLock sl (lock); return firmwareImage; }
std::vector<double> SimulatedVuro::getFirmwareArrivalTimes() const         { const juce::ScopedLock sl (lock); return firmwareArrivals; }
void SimulatedVuro::setFirmwareVersion (std::array<std::uint8_t, 4> v)     { const juce::ScopedLock sl (lock); setup.firmwareVersion = v; }
std::array<std::uint8_t, 4> SimulatedVuro::getFirmwareVersion() const      { const juce::ScopedLock sl (lock); return setup.firmwareVersion; }

//==============================================================================
// Files from the editor.

void SimulatedVuro::receiveHeader (const std::uint8_t* m, std::size_t n)
{
    // F0 7E 01 07 01 ss, type (4), length (4 x 7 bits), name, F7
    if (n < 16)
    {
        // Fewer than 16 bytes cannot hold the fixed fields plus the closing F7.
        log ("short file header " + hex (m, n));
        return;
    }

    const auto peer = m[5];
    const auto type = textOf (m + 6, m + 10);
    // The length is four seven-bit groups, lowest first. Example: a 7880-byte file is 72, 61, 0,
    // 0, since 61 * 128 + 72 = 7880.
    const auto length = std::size_t (m[10]) | (std::size_t (m[11]) << 7) | (std::size_t (m[12]) << 14) | (std::size_t (m[13]) << 21);
    const auto name = textOf (m + 14, m + n - 1);

    // This fault refuses one header with CANCEL, then clears itself.
    if (faults.cancelNextFile)
    {
        faults.cancelNextFile = false;
        log ("header of " + juce::String (name) + ", cancelling");
        sendHandshake (0x7d, 0);
        return;
    }

    // A compressed layout may be up to layoutSize + 5 bytes. A plain layout must be exactly
    // layoutSize. SET_ must match the settings record in size. Layout names accept slots 0 to 15.
    const bool acceptable = peer == editorId && type == "BIN " && length > 0
                             && ((slotOf (name, "LYTC", 16) >= 0 && length <= layoutSize + 5)
                                  || (slotOf (name, "LYT_", 16) >= 0 && length == layoutSize)
                                  || (name == "SET_" && length == settings.size()));

    // A header that arrives while a file is still being received is refused, and the file in
    // progress continues.
    if (! acceptable || incoming)
    {
        log ("refusing file " + juce::String (name) + " of " + juce::String ((int) length) + " bytes");
        sendHandshake (0x7d, 0);
        return;
    }

    // The buffer is sized from the declared length and prefilled with 0xff. The received count and
    // expected packet start at zero.
    incoming = Incoming { name, Bytes (length, 0xff), 0, 0 };
    log ("receiving " + juce::String (name) + ", " + juce::String ((int) length) + " bytes");
    // The header is acknowledged as packet 0, the same number as the first data packet.
    acknowledge (0);
}

void SimulatedVuro::receivePacket (const std::uint8_t* m, std::size_t n)
{
    // F0 7E 01 07 02 pp cc, data (cc + 1 bytes), checksum, F7
    if (! incoming || n < 10)
        return;

    const auto pp = m[5];
    const auto cc = m[6];
    const auto* data = m + 7;
    // Seven header bytes plus the checksum and F7 make 9. A full packet of 137 bytes therefore
    // carries 128 encoded bytes, with cc = 127.
    const auto dataLength = n - 9;
    const auto checksum = m[n - 2];

    // A packet out of sequence cancels the whole file, unlike a bad packet, which is only NAKed.
    if (pp != incoming->expectedPacket)
    {
        log ("packet " + juce::String (pp) + " out of order, cancelling");
        incoming.reset();
        sendHandshake (0x7d, 0);
        return;
    }

    auto& file = *incoming;
    // 128 encoded bytes decode to 112.
    Bytes decoded (sevenBitDecodedLength (dataLength));

    // A wrong count, data running past the declared length, or a checksum mismatch gets a NAK.
    // expectedPacket is not advanced, so the same packet is accepted when it comes again.
    if (dataLength != std::size_t (cc) + 1 || decoded.size() > file.data.size() - file.received
         || unpackSevenBitXor (data, dataLength, decoded.data(), 0) != checksum)
    {
        log ("bad packet " + juce::String (pp) + ", NAK");
        sendHandshake (0x7e, pp);
        return;
    }

    // The fault NAKs a packet that was valid, and discards its data.
    if (faults.naks > 0)
    {
        --faults.naks;
        log ("packet " + juce::String (pp) + ", NAK on purpose");
        sendHandshake (0x7e, pp);
        return;
    }

    std::copy (decoded.begin(), decoded.end(), file.data.begin() + (std::ptrdiff_t) file.received);
    file.received += decoded.size();
    // Packet numbers wrap from 127 back to 0.
    file.expectedPacket = static_cast<std::uint8_t> ((file.expectedPacket + 1) & 0x7f);

    // Sends WAIT at once. The ACK follows after the wait, plus any configured ACK delay.
    if (faults.waitMs > 0)
    {
        const auto wait = std::exchange (faults.waitMs, 0);
        log ("packet " + juce::String (pp) + ", WAIT for " + juce::String (wait) + " ms");
        sendHandshake (0x7c, 0);
        acknowledge (pp, wait);
    }
    else
    {
        acknowledge (pp);
    }

    // The file is complete when the declared number of bytes has arrived.
    if (file.received == file.data.size())
        fileReceived();
}

void SimulatedVuro::fileReceived()
{
    // The file is moved out and the slot cleared, so a header that follows can be accepted.
    auto file = std::move (*incoming);
    incoming.reset();

    if (file.name == "SET_")
    {
        // The header check has already made the length equal the settings size.
        std::copy (file.data.begin(), file.data.end(), settings.begin());
        log ("received settings " + juce::String::toHexString (file.data.data(), (int) file.data.size()).toUpperCase());
        return;
    }

    auto slot = slotOf (file.name, "LYTC", 16);
    const auto compressed = slot >= 0;

    if (! compressed)
        slot = slotOf (file.name, "LYT_", 16);

    auto report = "received layout " + juce::String (file.name);
    Bytes image;

    // A compressed layout is kept only if it decompresses to exactly layoutSize bytes. Otherwise
    // it is dropped without changing any slot.
    if (compressed)
    {
        image.resize (layoutSize);
        const auto decoded = uzip::decompress (file.data.data(), file.data.size(), image.data(), image.size());

        if (decoded != layoutSize)
        {
            log (report + " of " + juce::String ((int) file.data.size())
                 + " bytes that does not decompress to 7880 bytes, dropped");
            return;
        }

        report << ", " << (int) file.data.size() << " bytes, decompressed to 7880 bytes";
    }
    else
    {
        image = std::move (file.data);
        report << ", 7880 bytes";
    }

    // As the controller does: the slot now holds it, and sends it when asked.
    if (slot < numLayouts)
    {
        layouts[(size_t) slot] = image;
        report << ", stored in slot " << slot;
    }

    receivedLayouts[(size_t) slot] = std::move (image);
    log (report);
}

//==============================================================================
// Files to the editor.

void SimulatedVuro::answerRequest (const std::uint8_t* m, std::size_t n)
{
    // F0 7E 01 07 03 ss, type (4), name, F7
    if (n < 11)
        return;

    const auto type = textOf (m + 6, m + 10);
    const auto name = textOf (m + 10, m + n - 1);

    Outgoing file;
    file.name = name;

    // A plain-layout request for a slot marked compressed is answered with the compressed bytes
    // under the LYTC name. Example: "LYT_03" is sent as "LYTC03".
    if (const auto slot = slotOf (name, "LYT_", numLayouts); type == "BIN " && slot >= 0)
    {
        file.data = layouts[(size_t) slot];

        if (sendsCompressed[(size_t) slot])
        {
            // The buffer is sized for the worst case, then cut down to the size compress()
            // reports.
            Bytes compressed (uzip::maxCompressedSize (file.data.size()));
            compressed.resize (uzip::compress (file.data.data(), file.data.size(), compressed.data(), compressed.size()));
            file.data = std::move (compressed);
            file.name = "LYTC" + name.substr (4);
        }
    }
    else if (type == "BIN " && name == "SET_")
        file.data.assign (settings.begin(), settings.end());

    // A request this device cannot serve is answered with CANCEL, and nothing is queued.
    if (file.data.empty())
    {
        log ("request for " + juce::String (name) + ", which it does not have");
        sendHandshake (0x7d, 0);
        return;
    }

    log ("request for " + juce::String (name));
    // Requests are queued and sent one after another, in the order they arrived.
    waitingFiles.push_back (std::move (file));

    // An editor that went quiet in the middle of a transfer does not block the next one.
    if (outgoing && nowMs() - outgoing->lastActivity > abandonSilentTransferAfterMs)
    {
        log ("abandoning " + juce::String (outgoing->name) + ", the editor stopped answering");
        outgoing.reset();
    }

    startNextFile();
}

void SimulatedVuro::startNextFile()
{
    // Only one outgoing file runs at a time. The next one starts only when the current one has
    // ended.
    if (outgoing || waitingFiles.empty())
        return;

    outgoing = std::move (waitingFiles.front());
    waitingFiles.pop_front();
    sendCurrentPart();
}

void SimulatedVuro::sendCurrentPart()
{
    auto& file = *outgoing;
    // Every send, including a resend after NAK, refreshes lastActivity for the abandon check in
    // answerRequest().
    file.lastActivity = nowMs();

    if (file.headerPending)
    {
        Bytes m { 0xf0, 0x7e, editorId, 0x07, 0x01, ownId, 'B', 'I', 'N', ' ' };

        // The length goes in four seven-bit groups, lowest first, in the same layout
        // receiveHeader() reads.
        for (int group = 0; group < 4; ++group)
            m.push_back (static_cast<std::uint8_t> ((file.data.size() >> (7 * group)) & 0x7f));

        m.insert (m.end(), file.name.begin(), file.name.end());
        m.push_back (0xf7);
        log ("sending " + juce::String (file.name) + ", " + juce::String ((int) file.data.size()) + " bytes");
        reply (std::move (m));
        return;
    }

    // Example: a 7880-byte file sends 70 packets of 112 bytes, then 40 bytes. The 40 bytes encode
    // to 46, so cc is 45.
    const auto count = std::min (bytesPerPacket, file.data.size() - file.offset);
    Bytes encoded (sevenBitEncodedLength (count));
    auto checksum = packSevenBitXor (file.data.data() + file.offset, count, encoded.data(), 0);

    if (faults.badChecksums > 0)
    {
        // Flipping the low bit makes the editor's check fail, while the data itself stays correct.
        --faults.badChecksums;
        checksum ^= 0x01;
        log ("packet " + juce::String (file.packetNumber) + " with a wrong checksum on purpose");
    }

    Bytes m { 0xf0, 0x7e, editorId, 0x07, 0x02, file.packetNumber, static_cast<std::uint8_t> (encoded.size() - 1) };
    m.insert (m.end(), encoded.begin(), encoded.end());
    m.push_back (checksum);
    m.push_back (0xf7);
    reply (std::move (m));
}

void SimulatedVuro::handshakeFromEditor (std::uint8_t subId, std::uint8_t pp)
{
    switch (subId)
    {
        case 0x7f:   // ACK
        {
            // An ACK counts only if it names the part now in flight: 0 for the header, otherwise
            // the current packet. Stale or duplicate ACKs are ignored.
            if (! outgoing || pp != (outgoing->headerPending ? 0 : outgoing->packetNumber))
                return;

            auto& file = *outgoing;

            if (file.headerPending)
            {
                file.headerPending = false;
            }
            else
            {
                file.offset += std::min (bytesPerPacket, file.data.size() - file.offset);
                file.packetNumber = static_cast<std::uint8_t> ((file.packetNumber + 1) & 0x7f);
            }

            // After the header's ACK the offset is still 0, so the first packet follows. An empty
            // file would end here at once.
            if (file.offset < file.data.size())
            {
                sendCurrentPart();
                return;
            }

            log ("sent " + juce::String (file.name));
            // The end-of-file handshake follows the last ACK, then the next queued request starts.
            sendHandshake (0x7b, 0);
            outgoing.reset();
            startNextFile();
            return;
        }

        case 0x7e:   // NAK: the same part again
            // The current part is resent whatever packet number the NAK names.
            if (outgoing)
            {
                log ("NAK for packet " + juce::String (pp) + ", sending it again");
                sendCurrentPart();
            }
            return;

        case 0x7d:   // CANCEL ends whatever runs
            // CANCEL ends both the incoming and the outgoing file. It does not clear the queue, so
            // the next waiting file starts.
            if (incoming)
                log ("editor cancelled receiving " + juce::String (incoming->name));

            if (outgoing)
                log ("editor cancelled " + juce::String (outgoing->name));

            if (! incoming && ! outgoing)
                log ("editor cancelled");

            incoming.reset();
            outgoing.reset();
            startNextFile();
            return;

        // WAIT and end-of-file from the editor are only logged; nothing about the current transfer
        // changes.
        case 0x7c:
            log ("editor asked to wait");
            return;

        case 0x7b:
            log ("end of file");
            return;

        default:
            return;
    }
}

//==============================================================================
void SimulatedVuro::reply (std::vector<std::uint8_t> bytes, int delayMs)
{
    // Messages are sent only while the device is plugged in. The delay is passed to the hub.
    if (inputId.isNotEmpty())
        hub.sendToEditor (inputId, juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size())), delayMs);
}

void SimulatedVuro::acknowledge (std::uint8_t pp, int extraDelayMs)
{
    // A dropped ACK is never sent. A held ACK waits in heldAcks until releaseAcks() is called.
    if (faults.dropAcks)
    {
        log ("not acknowledging " + juce::String (pp) + " on purpose");
        return;
    }

    if (faults.holdAcks)
    {
        log ("holding the ACK of " + juce::String (pp));
        heldAcks.push_back (pp);
        return;
    }

    // The configured ACK delay is added to any extra delay, such as the WAIT time.
    sendHandshake (0x7f, pp, faults.ackDelayMs + extraDelayMs);
}

void SimulatedVuro::releaseAcks()
{
    const juce::ScopedLock sl (lock);

    // Held ACKs go out in the order they were held, with no delay.
    for (auto pp : heldAcks)
        sendHandshake (0x7f, pp);

    heldAcks.clear();
}

void SimulatedVuro::sendHandshake (std::uint8_t subId, std::uint8_t pp, int delayMs)
{
    // A handshake is six bytes: F0 7E, the editor's id, the sub-ID, the packet number, then F7.
    reply ({ 0xf0, 0x7e, editorId, subId, pp, 0xf7 }, delayMs);
}

//==============================================================================
void SimulatedVuro::log (const juce::String& text)                      { events.add (text); }
// The log is kept in events, and the other accessors read or clear it.
juce::StringArray SimulatedVuro::getLog() const                         { return events.getLines(); }
int SimulatedVuro::countLogLines (const juce::String& containing) const { return events.countLines (containing); }
void SimulatedVuro::clearLog()                                          { events.clear(); }
void SimulatedVuro::setLogFile (const juce::File& file)                 { events.setFile (file); }
