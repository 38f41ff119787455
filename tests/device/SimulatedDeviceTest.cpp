/*
 * Drives the editor's MIDI link against a simulated device on one loopback hub. The tests cover
 * connecting and status reports, unplugged and replaced ports, the bridge to a workstation's
 * ports, File Dump transfers of settings and layouts under injected faults, update mode with its
 * firmware stream, the settings manager, and picking the simulation from environment variables.
 * The fixture's start builds a fresh device and link, with the link's timer stopped and its
 * time-outs read from a clock only the test moves, so tests step the link with tick and move time
 * with advanceClock. Tests that send files call connect first, since the file transfer manager
 * exists only while connected. The link reports status 0 when the device is gone, 1 in update
 * mode, 2 when connected normally and 3 when the port cannot be opened.
 */
#include "FirmwareImages.h"
#include "LinkTestHelpers.h"
#include "LayoutImages.h"

#include "device/MidiBackend.h"
#include "device/SimulatedVuro.h"
#include "device/Uzip.h"
#include "device/VuroSettingsManager.h"

using namespace link_test;
using firmware_files::firmwareImage;
using firmware_files::fnv1a;
using firmware_files::messagesOf;

namespace
{
    // A settings record whose bytes all differ from the defaults: curve A 3000
    // and curve B 40000 lie outside their ranges.
    const std::array<std::uint8_t, 18> deviceSettings { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xb8, 0x0b, 0x40, 0x9c, 77, 9 };

    // Lets records compare with the plain byte arrays used as expectations.
    std::array<std::uint8_t, 18> asArray (const VuroSettings& s)
    {
        return s.toBytes();
    }

    // A plain channel message, used to check that the bridge forwards traffic that is not SysEx.
    const juce::MidiMessage noteOn = juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100);

    // Starts from default Faults and applies one lambda, so a case table states only the faults it
    // sets.
    template <typename Change>
    SimulatedVuro::Faults faultsWith (Change change)
    {
        SimulatedVuro::Faults faults;
        change (faults);
        return faults;
    }

    using Bytes = std::vector<std::uint8_t>;

    /** A File Dump Request from the editor for a "BIN " file of that name. */
    juce::MidiMessage fileRequest (const char* name)
    {
        // Universal non-real-time SysEx to device 0x01 with sub-IDs 07 03, a File Dump Request,
        // source byte 0x40, then the four-character type. The name follows with no terminator, and
        // createSysExMessage adds F0 and F7.
        Bytes body { 0x7e, 0x01, 0x07, 0x03, 0x40, 'B', 'I', 'N', ' ' };
        body.insert (body.end(), name, name + std::strlen (name));
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }

    Bytes compressed (const Bytes& image)
    {
        // Allocates the worst case first, then shrinks to the length compress returns.
        Bytes out (uzip::maxCompressedSize (image.size()));
        out.resize (uzip::compress (image.data(), image.size(), out.data(), out.size()));
        return out;
    }

    /** The layout files the device sent the editor, in order. */
    struct PulledLayouts : ReceivedLayoutListener
    {
        // Keeps arrival order, so with one request at a time files[n] answers the n-th request.
        void layoutReceived (std::vector<std::uint8_t>&& data, bool isCompressed) override
        {
            files.push_back ({ std::move (data), isCompressed });
        }

        struct File { Bytes data; bool compressed; };
        std::vector<File> files;
    };
}

/** The link and the simulated device, both on one loopback hub. */
class SimulatedDevice : public ::testing::Test
{
protected:
    // May be called again within one test: each call replaces device and link, so a case loop
    // starts from a fresh device holding deviceSettings.
    void start (SimulatedVuro::Setup setup = {})
    {
        // The old link goes before the device it talks to, and before listener and pulled, which
        // it was given, are reset.
        link = nullptr;
        device = nullptr;
        device = std::make_unique<SimulatedVuro> (hub, setup);
        device->setSettings (deviceSettings);

        // The File Dump time-outs run on a clock that only the test moves.
        listener = {};
        pulled = {};
        // The lambda reads clock at each use, so advanceClock takes effect on a link already
        // running.
        link = std::make_unique<MidiSysexInterface> (&pulled, hub, [this] { return clock.load(); });
        link->stopTimer();   // the test ticks it: faster, and every step is its own
        // Attached only after the link exists, so events start from here; tests that index events
        // rely on this.
        listener.attachTo (*link);
    }

    // One timer round by hand; the tests rely on it to send greetings and to notice port changes.
    void tick()     { link->timerCallback(); }

    /** Waits until every message has been delivered and parsed, and nothing follows from them. */
    void settle()
    {
        // Up to 100 rounds: deliver everything, parse it, then check again, since parsing can send
        // replies that make the hub busy again.
        for (int i = 0; i < 100; ++i)
        {
            pumpUntil ([this] { return hub.isIdle(); });
            // Called directly so parsing happens now rather than whenever the message loop gets to
            // it.
            link->handleAsyncUpdate();
            pumpFor (1);

            if (hub.isIdle())
                return;
        }

        ADD_FAILURE() << "the traffic did not settle";
    }

    /** Moves the File Dump clock on and lets the endpoint's 1 ms tick see it. */
    void advanceClock (std::uint32_t ms)
    {
        // Only this moves the time-outs' clock; real time spent in pumpFor does not.
        clock += ms;
        pumpFor (5);
    }

    /** Ticks until the device has answered and its data version is known. */
    bool connect()
    {
        // At most ten greeting rounds, each delivering the hello and pumping a little for the
        // reply.
        for (int i = 0; i < 10 && listener.status != 2; ++i)
        {
            tick();
            pumpUntil ([this] { return hub.isIdle(); });
            pumpFor (5);
        }

        // Status 2 alone is not enough: file transfers need the manager, so both must hold.
        if (! pumpUntil ([this] { return listener.status == 2 && link->getFileTransferManager() != nullptr; }))
            return false;

        // The build id and the settings record follow; let them finish first.
        settle();
        return true;
    }

    // Waits, within pumpUntil's limit, until the device log holds the text at least that many
    // times, and returns false if it never does.
    bool logShows (const juce::String& text, int times = 1)
    {
        return pumpUntil ([&] { return device->countLogLines (text) >= times; });
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    std::atomic<std::uint32_t> clock { 100000 };
    LoopbackMidiHub hub;
    std::unique_ptr<SimulatedVuro> device;
    std::unique_ptr<MidiSysexInterface> link;
    LinkListener listener;
    PulledLayouts pulled;
};

TEST_F (SimulatedDevice, ConnectsInNormalStateAndReadsTheSettingsOfEachDataVersion)
{
    // settings is the record the editor should read back, or nullopt where it refuses the record.
    struct Case { std::uint8_t major, minor, patch; std::optional<std::array<std::uint8_t, 18>> settings; };

    const Case cases[] = {
        { 5, 0, 3, std::nullopt },            // refused: the current major sends no record the editor reads
        { 4, 1, 0, deviceSettings },          // as it is
        { 3, 2, 1, deviceSettings },
        { 2, 0, 7, std::array<std::uint8_t, 18> { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0x00, 0x10, 0x30, 0x75, 77, 0xff } },   // 4096, 30000
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("data version " + std::to_string (c.major));

        SimulatedVuro::Setup setup;
        // A fresh device per data version; the firmware version stays 1.3.0.
        setup.dataVersion = { 'V', c.major, c.minor, c.patch };
        start (setup);

        ASSERT_TRUE (connect());

        // The firmware version comes first, then with the build id "7c1e40a9" as its commit.
        const auto version = "V " + std::to_string (c.major) + "." + std::to_string (c.minor) + "." + std::to_string (c.patch);
        EXPECT_EQ (listener.events.front(), "status 2 V 1.3.0 [00ffffffffffffff]");
        // The data version is reported exactly once.
        EXPECT_EQ (listener.count ("data " + version + " [00ffffffffffffff]"), 1);
        EXPECT_TRUE (pumpUntil ([this] { return hub.isIdle(); }));
        pumpFor (5);
        // The last event is the settings record where one is read, otherwise the second status
        // report, which carries the commit.
        EXPECT_EQ (listener.events.back(), c.settings ? "settings" : "status 2 V 1.3.0 [3763316534306139]");
        EXPECT_EQ (link->getStatus().firmwareVersion.commit[0], '7');

        if (c.settings)
        {
            ASSERT_TRUE (pumpUntil ([this] { return listener.settings.size() == 1; }));
            EXPECT_EQ (asArray (listener.settings[0]), *c.settings);
        }
        else
        {
            // On the device side, a refused record shows as the editor cancelling the SET_
            // transfer.
            EXPECT_TRUE (logShows ("editor cancelled SET_"));
            EXPECT_TRUE (listener.settings.empty());
        }

        // Connected: no more greetings.
        const auto hellos = device->countLogLines ("hello");
        tick();
        pumpFor (20);
        EXPECT_EQ (device->countLogLines ("hello"), hellos);
    }
}

TEST_F (SimulatedDevice, UnpluggedItIsDisconnectedAndPluggedInAgainItIsNormalAgain)
{
    start();
    ASSERT_TRUE (connect());

    // The next tick alone must report the device gone.
    device->unplug();
    tick();

    EXPECT_EQ (listener.status, 0);
    // Status 0 comes second to last, followed by the data version reported with every byte 0xff.
    EXPECT_EQ (listener.events[listener.events.size() - 2], "status 0 \xff 255.255.255 [ffffffffffffffff]");
    EXPECT_EQ (listener.events.back(), "data \xff 255.255.255 [ffffffffffffffff]");
    // Disconnected means no file transfer manager and no open device output.
    EXPECT_EQ (link->getFileTransferManager(), nullptr);
    EXPECT_FALSE (link->isConnected());
    EXPECT_FALSE (link->isDeviceOutputOpen());

    // Nothing to report while it stays away.
    const auto reported = listener.events.size();
    tick();
    tick();
    EXPECT_EQ (listener.events.size(), reported);

    device->plugIn();
    ASSERT_TRUE (connect());
    // The first event after replugging is the normal-mode status, with nothing reported in
    // between.
    EXPECT_EQ (listener.events[reported], "status 2 V 1.3.0 [00ffffffffffffff]");
}

TEST_F (SimulatedDevice, APortReplacedBetweenTwoTicksIsNoticed)
{
    start();
    ASSERT_TRUE (connect());

    // Out and in again before the next tick, as a quick replug or a driver
    // restart does: the link's handles are dead and it must start afresh.
    device->unplug();
    device->plugIn();
    tick();
    EXPECT_EQ (listener.status, 0);

    ASSERT_TRUE (connect());

    // A renamed port is another device.
    const auto inputs = hub.getInputs();
    // The device's input is found by name, then renamed in place, keeping its identifier.
    const auto input = findFirstPortNamed (inputs, "Vuro 2");
    ASSERT_NE (input, nullptr);
    hub.renamePort (input->identifier, "Vuro 2 #2");
    tick();
    EXPECT_EQ (listener.status, 0);
}

TEST_F (SimulatedDevice, AnInputThatCannotBeOpenedMeansPortNotAvailableOnEveryTick)
{
    start();
    device->setPortFailsToOpen (true);

    tick();
    tick();
    tick();

    const std::string notAvailable = "status 3 \xff 255.255.255 [ffffffffffffffff]";
    // Status 3 is reported on every tick, not only on the first failure.
    EXPECT_EQ (listener.events, (std::vector<std::string> { notAvailable, notAvailable, notAvailable }));

    device->setPortFailsToOpen (false);
    // Once the port opens, the same device connects normally.
    ASSERT_TRUE (connect());

    // Gone while the input never opened: its open output still makes it "gone".
    device->setPortFailsToOpen (true);
    device->unplug();
    tick();
    EXPECT_EQ (listener.status, 0);
}

TEST_F (SimulatedDevice, TheBridgeForwardsBothWaysAndLongSysexArrivesWhole)
{
    Collector workstation;
    // Workstation ports: whatever enters DAW To Lab should reach the device, and everything from
    // the device should leave through Lab To Daw into the collector.
    const auto dawToLab = hub.addInput ("DAW To Lab");
    hub.addOutput ("Lab To Daw", workstation.receiver());

    start();
    ASSERT_TRUE (connect());
    pumpUntil ([this] { return hub.isIdle(); });
    workstation.take();   // the protocol's own replies went out as well

    // Device to workstation: everything the device sends is copied out.
    const auto fromDevice = longSysex (6000, 1);
    device->sendToEditor (noteOn);
    device->sendToEditor (fromDevice);
    ASSERT_TRUE (pumpUntil ([&] { return workstation.size() >= 2; }));
    // A 6000-byte SysEx must arrive as one message, byte for byte and in order after the note.
    EXPECT_EQ (workstation.take(), (std::vector<Bytes> { bytesOf (noteOn), bytesOf (fromDevice) }));

    // Workstation to device.
    const auto fromWorkstation = longSysex (9000, 2);
    hub.sendToEditor (dawToLab, juce::MidiMessage::controllerEvent (2, 7, 99));
    hub.sendToEditor (dawToLab, fromWorkstation);
    ASSERT_TRUE (pumpUntil ([&] { return device->getOtherMessages().size() >= 2; }));

    const auto received = device->getOtherMessages();
    // Order and bytes are kept in this direction too, for a 9000-byte SysEx.
    EXPECT_EQ (bytesOf (received[0]), bytesOf (juce::MidiMessage::controllerEvent (2, 7, 99)));
    EXPECT_EQ (bytesOf (received[1]), bytesOf (fromWorkstation));
}

TEST_F (SimulatedDevice, ACompressedLayoutPushedThroughTheFileDumpArrivesAsTheSameImage)
{
    start();
    ASSERT_TRUE (connect());

    const auto image = layout_images::make (7, 30, 2);
    const auto packed = compressed (image);
    // The compressed file must be smaller than the image, so the device really has to decompress
    // it.
    ASSERT_LT (packed.size(), image.size());

    int calls = 0;
    bool succeeded = false;
    // Name LYTC03, length 6; the device stores it in slot 3, as getReceivedLayout (3) checks
    // below.
    ASSERT_TRUE (link->getFileTransferManager()->sendFile (1, "LYTC03", 6, packed.data(), packed.size(),
                                                           [&] (bool ok) { ++calls; succeeded = ok; }));

    ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }));
    EXPECT_TRUE (succeeded);
    // The completion callback runs exactly once.
    EXPECT_EQ (calls, 1);

    const auto received = device->getReceivedLayout (3);
    ASSERT_TRUE (received.has_value());
    EXPECT_EQ (*received, image);
    // The device logs the size it decompressed to, 7880 bytes, exactly once.
    EXPECT_EQ (device->countLogLines ("decompressed to 7880 bytes"), 1);
}

TEST_F (SimulatedDevice, AReceivedLayoutIsWhatItsSlotSendsWhenAskedInTheFormTheSlotIsSetUpFor)
{
    struct Case
    {
        const char* name;
        const char* fileName;        // sent to slot 3
        bool sentCompressed;
        bool slotSendsCompressed;
        Bytes image;                 // what is sent (before compressing)
        bool stored;
    };

    const auto pushed = layout_images::make (11, 20, 1);
    // The last case cuts the image to 7000 bytes before compressing, so it decompresses short and
    // the device drops it.
    const Case cases[] = {
        { "compressed, to a slot sent as it is",        "LYTC03", true,  false, pushed, true },
        { "as it is, to a slot sent compressed",        "LYT_03", false, true,  pushed, true },
        { "compressed, to a slot sent compressed",      "LYTC03", true,  true,  pushed, true },
        { "compressed, but 7000 bytes decompressed",    "LYTC03", true,  false, Bytes (pushed.begin(), pushed.begin() + 7000), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        start();

        // held is what each slot should send back, starting as the image each slot was given.
        std::vector<Bytes> held;
        for (int slot = 0; slot < SimulatedVuro::numLayouts; ++slot)
        {
            held.push_back (layout_images::make ((unsigned) slot, slot, 0));

            // Only slot 3 may be set up to send its layout compressed; every other slot sends as
            // it is.
            if (slot == 3 && c.slotSendsCompressed)
                device->setCompressedLayout (slot, held.back());
            else
                device->setLayout (slot, held.back());
        }

        ASSERT_TRUE (connect());

        // LYTC names a compressed file and LYT_ one sent as it is; 03 is the slot.
        const auto data = c.sentCompressed ? compressed (c.image) : c.image;
        int calls = 0;
        ASSERT_TRUE (link->getFileTransferManager()->sendFile (1, c.fileName, 6, data.data(), data.size(), [&] (bool) { ++calls; }));
        ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }));
        // The device must also have logged the layout, not only the link have finished the
        // transfer.
        ASSERT_TRUE (logShows ("received layout"));

        // A stored push replaces what slot 3 sends from then on; a dropped one leaves the old
        // image.
        if (c.stored)
            held[3] = c.image;

        EXPECT_EQ (device->getReceivedLayout (3).has_value(), c.stored);

        // Every slot is asked for, one after the other.
        for (int slot = 0; slot < SimulatedVuro::numLayouts; ++slot)
        {
            const auto requested = "LYT_0" + std::to_string (slot);
            // Each request is waited for before the next, so files[slot] answers this request.
            link->sendMessage (fileRequest (requested.c_str()));
            ASSERT_TRUE (pumpUntil ([&] { return (int) pulled.files.size() > slot; })) << requested;

            const auto& file = pulled.files[(size_t) slot];
            const bool sentCompressed = slot == 3 && c.slotSendsCompressed;
            // The form follows the slot's setup, not the form the pushed file arrived in.
            EXPECT_EQ (file.compressed, sentCompressed) << requested;

            auto image = file.data;

            if (file.compressed)
            {
                // Decompressed into a buffer of one layout size, which decompress must fill
                // exactly.
                image.assign (SimulatedVuro::layoutSize, 0);
                ASSERT_EQ (uzip::decompress (file.data.data(), file.data.size(), image.data(), image.size()), image.size());
            }

            EXPECT_EQ (image, held[(size_t) slot]) << requested;
        }

        EXPECT_EQ (device->countLogLines ("stored in slot 3"), c.stored ? 1 : 0);
        EXPECT_EQ (device->countLogLines ("does not decompress to 7880 bytes, dropped"), c.stored ? 0 : 1);
    }
}

TEST_F (SimulatedDevice, AFileSentToTheDeviceSurvivesOrFailsByItsFaults)
{
    // Each case sends the settings record (a header and one packet); drive
    // moves the clock and lets held ACKs go while the transfer runs.
    struct Case
    {
        const char* name;
        SimulatedVuro::Faults faults;
        std::function<void()> drive;
        bool succeeds;
        const char* deviceLogs;
    };

    // Each returned drive lets the header's ACK go headerMs after the transfer starts, and the
    // packet's ACK packetMs after that.
    const auto lateAcks = [this] (std::uint32_t headerMs, std::uint32_t packetMs)
    {
        return [this, headerMs, packetMs]
        {
            settle();
            advanceClock (headerMs);
            device->releaseAcks();
            settle();
            advanceClock (packetMs);
            device->releaseAcks();
        };
    };

    // The cases bound the time-outs: ACKs at 190 ms for the header and 45 ms for the packet still
    // succeed, while 50 ms for the packet, or 200 ms with no ACK, fail. After a WAIT, even 5000 ms
    // do not end the transfer.
    const Case cases[] = {
        { "ACKs late but in time",          faultsWith ([] (auto& f) { f.holdAcks = true; }),       lateAcks (190, 45), true,  "received settings" },
        { "ACK later than the time-out",    faultsWith ([] (auto& f) { f.holdAcks = true; }),       lateAcks (0, 50),   false, "received settings" },
        { "no ACK at all",                  faultsWith ([] (auto& f) { f.dropAcks = true; }),       [this] { settle(); advanceClock (200); },
                                                                                                                        false, "editor cancelled receiving SET_" },
        { "NAK twice",                      faultsWith ([] (auto& f) { f.naks = 2; }),              [] {},              true,  "NAK on purpose" },
        { "WAIT for longer than the time-out", faultsWith ([] (auto& f) { f.waitMs = 1; f.holdAcks = true; }),
                                                                                                    lateAcks (0, 5000), true,  "WAIT for 1 ms" },
        { "CANCEL",                         faultsWith ([] (auto& f) { f.cancelNextFile = true; }), [] {},              false, "cancelling" },
    };

    start();
    ASSERT_TRUE (connect());

    std::array<std::uint8_t, 18> record {};

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        device->clearLog();
        device->setFaults (c.faults);
        // The device's record is cleared and record[0] changes in each case, so a match afterwards
        // proves this transfer wrote it.
        device->setSettings ({});
        record[0]++;

        int calls = 0;
        // Starts opposite to the expected result, so only the callback can make it match.
        bool succeeded = ! c.succeeds;
        link->getFileTransferManager()->sendFile (1, "SET_", 4, record.data(), record.size(),
                                                  [&] (bool ok) { ++calls; succeeded = ok; });
        c.drive();

        ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }));
        EXPECT_EQ (calls, 1);
        EXPECT_EQ (succeeded, c.succeeds);
        // On failure the device log is printed to show what the device saw.
        EXPECT_TRUE (logShows (c.deviceLogs)) << device->getLog().joinIntoString ("\n");

        if (c.succeeds)
        {
            EXPECT_EQ (device->getSettings(), record);
        }

        // An ACK still held must not land on the next case's transfer.
        device->setFaults ({});
        device->releaseAcks();
        settle();
    }
}

TEST_F (SimulatedDevice, DelayedAcksAreHeldInTheHubAndStillCount)
{
    start();
    ASSERT_TRUE (connect());
    // The hub holds each ACK for 150 ms.
    device->setFaults (faultsWith ([] (auto& f) { f.ackDelayMs = 150; }));

    const std::array<std::uint8_t, 18> record { 42 };
    int calls = 0;
    bool succeeded = false;
    link->getFileTransferManager()->sendFile (1, "SET_", 4, record.data(), record.size(),
                                              [&] (bool ok) { ++calls; succeeded = ok; });

    ASSERT_TRUE (logShows ("receiving SET_"));
    // 30 ms is less than the 150 ms delay, so no callback yet.
    pumpFor (30);
    EXPECT_EQ (calls, 0) << "the header's ACK is still on its way";

    // The editor's clock stands still, so late is not too late.
    ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }));
    EXPECT_TRUE (succeeded);
    EXPECT_EQ (device->getSettings(), record);
}

TEST_F (SimulatedDevice, PacketsWithABadChecksumAreAskedForAgainTwiceAndNoMore)
{
    SimulatedVuro::Setup setup;
    // Data version 4 makes the editor read the settings record on connect, and that is the
    // transfer the bad checksums hit.
    setup.dataVersion = { 'V', 4, 0, 0 };

    start (setup);
    device->setFaults (faultsWith ([] (auto& f) { f.badChecksums = 2; }));
    ASSERT_TRUE (connect());
    ASSERT_TRUE (pumpUntil ([this] { return listener.settings.size() == 1; }));
    // Two bad packets bring two NAKs, and the third try gets through.
    EXPECT_EQ (device->countLogLines ("NAK for packet 0"), 2);

    // A fresh device and link for the second half.
    start (setup);
    // A third bad packet exceeds the retries, and the editor cancels.
    device->setFaults (faultsWith ([] (auto& f) { f.badChecksums = 3; }));
    ASSERT_TRUE (connect());
    EXPECT_TRUE (logShows ("editor cancelled SET_"));
    pumpFor (20);
    EXPECT_TRUE (listener.settings.empty());
}

TEST_F (SimulatedDevice, ASilentDeviceLeavesTheLinkGreetingIt)
{
    start();
    device->setFaults (faultsWith ([] (auto& f) { f.silent = true; }));

    for (int i = 0; i < 4; ++i)
    {
        tick();
        pumpUntil ([this] { return hub.isIdle(); });
    }

    pumpFor (20);
    EXPECT_EQ (device->countLogLines ("silent"), 6);   // hello and identity request of three ticks
    // No answer means nothing is reported, not even status 0.
    EXPECT_TRUE (listener.events.empty());
    EXPECT_FALSE (link->isConnected());

    device->setFaults ({});
    // Once the device answers, the link is still greeting it and connects.
    EXPECT_TRUE (connect());
}

TEST_F (SimulatedDevice, PullsLayoutsOneFileAfterTheOther)
{
    start();
    ASSERT_TRUE (connect());
    device->setLayout (5, layout_images::make (3, 10, 1));
    device->clearLog();

    // Three requests at once: the device answers them one after the other and does not hold PRO_.
    link->sendMessage (fileRequest ("LYT_05"));
    link->sendMessage (fileRequest ("LYT_06"));
    link->sendMessage (fileRequest ("PRO_"));

    EXPECT_TRUE (logShows ("sent LYT_05"));
    EXPECT_TRUE (logShows ("sent LYT_06"));
    // The missing file is refused once and no transfer is cancelled, so the queued requests do not
    // break the one running.
    EXPECT_EQ (device->countLogLines ("does not have"), 1);
    EXPECT_EQ (device->countLogLines ("cancelled"), 0) << device->getLog().joinIntoString ("\n");
}

TEST_F (SimulatedDevice, LogsProgramSelectsAndProjectPushes)
{
    start();
    ASSERT_TRUE (connect());

    // Bank select MSB 127 and LSB 1, then program 4, all on channel 1.
    link->sendMessage (juce::MidiMessage::controllerEvent (1, 0, 127));
    link->sendMessage (juce::MidiMessage::controllerEvent (1, 32, 1));
    link->sendMessage (juce::MidiMessage::programChange (1, 4));

    // Shares its first eight bytes with updateModeBody below; only the last three differ.
    const std::uint8_t projectPushed[] = { 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x04 };
    link->sendMessage (juce::MidiMessage::createSysExMessage (projectPushed, sizeof (projectPushed)));

    EXPECT_TRUE (logShows ("control change 0 = 127 on channel 1"));
    EXPECT_TRUE (logShows ("control change 32 = 1 on channel 1"));
    EXPECT_TRUE (logShows ("program change 4 on channel 1"));
    EXPECT_TRUE (logShows ("project pushed command"));
}

TEST_F (SimulatedDevice, TheBridgeSendsNothingToTheDeviceWhileSuspended)
{
    const auto dawToLab = hub.addInput ("DAW To Lab");
    Collector workstation;
    hub.addOutput ("Lab To Daw", workstation.receiver());

    start();
    ASSERT_TRUE (connect());

    link->setBridgeToDeviceSuspended (true);
    hub.sendToEditor (dawToLab, juce::MidiMessage::controllerEvent (2, 7, 1));
    settle();
    EXPECT_TRUE (device->getOtherMessages().empty());

    link->setBridgeToDeviceSuspended (false);
    hub.sendToEditor (dawToLab, juce::MidiMessage::controllerEvent (2, 7, 2));
    // Exactly one message arrives: the one sent while suspended was dropped, not held back.
    ASSERT_TRUE (pumpUntil ([this] { return device->getOtherMessages().size() == 1; }));
    EXPECT_EQ (device->getOtherMessages()[0].getControllerValue(), 2);
}

//==============================================================================
namespace
{
    // The device takes this body as the update-mode command, as its log line update mode command
    // shows.
    const std::uint8_t updateModeBody[] = { 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x02, 0x02 };
}

/** The link and the device, brought into update mode the way the firmware page does it. */
class SimulatedDeviceUpdate : public SimulatedDevice
{
protected:
    /** Connects, sends the update-mode command, and ticks until the link reports update mode (or gives up). */
    bool enterUpdateMode (SimulatedVuro::Setup setup = {}, SimulatedVuro::Faults faults = {})
    {
        start (setup);

        if (! connect())
            return false;

        // Faults are set only after connecting, so they cannot spoil the connection itself.
        device->setFaults (faults);
        // Marking the link unconnected makes the following ticks greet the device again and report
        // its new state.
        link->setConnected (false);
        link->sendMessage (juce::MidiMessage::createSysExMessage (updateModeBody, sizeof (updateModeBody)));
        return tickUntil ([this] { return listener.status == 1; });
    }

    bool tickUntil (const std::function<bool()>& condition)
    {
        // At most 20 rounds, each a tick and a full settle; the condition is checked once more at
        // the end.
        for (int i = 0; i < 20 && ! condition(); ++i)
        {
            tick();
            settle();
        }

        return condition();
    }

    /** Sends the messages as the page does, one after the other; false once the link drops one. */
    bool stream (const std::vector<Bytes>& messages)
    {
        for (auto& m : messages)
            if (! link->sendMessage (juce::MidiMessage (m.data(), (int) m.size())))
                return false;

        return true;
    }
};

TEST_F (SimulatedDeviceUpdate, RestartsIntoUpdateModeAndKeepsEveryFirmwareMessage)
{
    ASSERT_TRUE (enterUpdateMode());

    // It left the hub and came back: the link saw it gone, then greeted it in update mode.
    EXPECT_EQ (device->countLogLines ("update mode command"), 1);
    EXPECT_EQ (device->countLogLines ("unplugged"), 1);
    EXPECT_EQ (listener.count ("status 0"), 1);
    EXPECT_EQ (device->getMode(), 1);

    const auto all = firmwareImage (2500);
    ASSERT_TRUE (stream (messagesOf (all)));
    // Sending can finish before the device has counted, so wait for all 2500.
    ASSERT_TRUE (pumpUntil ([this] { return device->getFirmwareReception().messages == 2500; }));

    const auto reception = device->getFirmwareReception();
    EXPECT_EQ (device->getFirmwareImage(), all);
    // 2500 messages carry 640000 bytes, 256 each, as the summary below states.
    EXPECT_EQ (reception.bytes, all.size());
    EXPECT_EQ (reception.hash, fnv1a (all));
    EXPECT_EQ (reception.malformed, 0);
    EXPECT_GE (reception.shortestGapMs, 0.0);
    EXPECT_EQ (device->getFirmwareArrivalTimes().size(), 2500u);

    // Every 1000th message is logged, not each one.
    EXPECT_EQ (device->countLogLines ("firmware message "), 3);
    EXPECT_EQ (device->countLogLines ("firmware message 2000:"), 1);

    // It cannot tell the end of the stream: greeted again, it is still in update mode, and sums up.
    link->setConnected (false);
    ASSERT_TRUE (tickUntil ([this] { return device->countLogLines ("hello, answering mode 1") >= 2; }));
    // The hash appears as 16 hex digits, padded with zeros.
    EXPECT_EQ (device->countLogLines ("firmware summary: 2500 messages, 640000 bytes, FNV-1a "
                                      + juce::String::toHexString ((juce::int64) fnv1a (all)).paddedLeft ('0', 16)), 1);
    EXPECT_EQ (device->getMode(), 1);
    EXPECT_TRUE (device->isPluggedIn());
}

TEST_F (SimulatedDeviceUpdate, CountsMessagesThatAreNotOneWholeSysexMessage)
{
    ASSERT_TRUE (enterUpdateMode());

    // The first has a status byte 0x80 inside and the second has no closing F7; only the third is
    // whole, so 2 of 3 are malformed.
    const std::vector<Bytes> broken { { 0xf0, 0x01, 0x80, 0xf7 }, { 0xf0, 0x01, 0x02 }, { 0xf0, 0x01, 0xf7 } };
    ASSERT_TRUE (stream (broken));
    ASSERT_TRUE (pumpUntil ([this] { return device->getFirmwareReception().messages == 3; }));
    EXPECT_EQ (device->getFirmwareReception().malformed, 2);
    EXPECT_EQ (device->countLogLines ("malformed firmware message"), 2);
}

TEST_F (SimulatedDeviceUpdate, EachWayOutOfUpdateModeEndsAsSet)
{
    using Faults = SimulatedVuro::Faults;

    struct Case
    {
        const char* name;
        int updateMessageCount;
        Faults faults;
        bool rebootByTest;
        bool pluggedIn;        // afterwards
        std::uint8_t mode;     // afterwards
        std::uint8_t minor;    // firmware version afterwards: 1.x.0
    };

    // Mode 2 is normal and 1 is update mode. A known count of 100 lets the device end the update
    // itself and return as 1.6.0, as a reboot by the test does. Either fault stops it after 40
    // messages with the version still 1.3.0.
    const Case cases[] = {
        { "rebooted by the test",         0,   {},                                                    true,  true,  2, 6 },
        { "update of a known length",     100, {},                                                    false, true,  2, 6 },
        { "unplugs after 40",             0,   faultsWith ([] (Faults& f) { f.unplugAfterFirmwareMessages = 40; }),          false, false, 1, 3 },
        { "leaves update mode after 40",  0,   faultsWith ([] (Faults& f) { f.leaveUpdateModeAfterFirmwareMessages = 40; }), false, true,  2, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedVuro::Setup setup;
        setup.updateMessageCount = c.updateMessageCount;
        ASSERT_TRUE (enterUpdateMode (setup, c.faults));

        // 100 messages are streamed in every case; the faults stop the device's count at 40.
        stream (messagesOf (firmwareImage (100)));
        settle();

        if (c.rebootByTest)
            device->reboot();

        EXPECT_EQ (device->isPluggedIn(), c.pluggedIn);
        EXPECT_EQ (device->getMode(), c.mode);
        EXPECT_EQ (device->getFirmwareVersion()[2], c.minor);
        // Every way out writes the summary exactly once.
        EXPECT_EQ (device->countLogLines ("firmware summary"), 1);

        // At most one of the two limits is set, so the sum is that limit or 0.
        const int received = c.faults.unplugAfterFirmwareMessages + c.faults.leaveUpdateModeAfterFirmwareMessages;
        EXPECT_EQ (device->getFirmwareReception().messages, received > 0 ? received : 100);

        // The link hears of the new state at its next greeting.
        if (c.pluggedIn)
        {
            link->setConnected (false);
            EXPECT_TRUE (tickUntil ([this] { return listener.status == 2; }));
        }
        else
        {
            // An unplugged device cannot answer, so one tick reports status 0.
            tick();
            EXPECT_EQ (listener.status, 0);
        }
    }
}

TEST_F (SimulatedDeviceUpdate, AnIgnoredUpdateCommandLeavesItInNormalMode)
{
    // enterUpdateMode gives up after its 20 ticks, and the device stays in mode 2 without ever
    // being reported gone.
    EXPECT_FALSE (enterUpdateMode ({}, faultsWith ([] (SimulatedVuro::Faults& f) { f.ignoreUpdateCommand = true; })));
    EXPECT_EQ (device->countLogLines ("update mode command, ignored on purpose"), 1);
    EXPECT_EQ (device->getMode(), 2);
    EXPECT_EQ (listener.status, 2);
    EXPECT_EQ (listener.count ("status 0"), 0);
}

TEST_F (SimulatedDevice, TheSettingsManagerSendsEachRecordAsItWasWhenSent)
{
    start();
    // The manager listens for settings on the link and is removed again at the end of the test.
    VuroSettingsManager manager (nullptr, link.get());
    link->addSettingsListener (&manager);

    // No endpoint yet: nothing goes out.
    manager.sendVuroSettings();
    tick();
    tick();
    pumpFor (20);
    EXPECT_EQ (device->countLogLines ("receiving SET_"), 0);

    ASSERT_TRUE (connect());

    // Two sends in a row: the second is queued while the first runs, and each
    // carries the values it was sent with.
    manager.sendCurveValues (0, 100);
    manager.sendCurveValues (50, 50);

    EXPECT_TRUE (logShows ("received settings", 2));

    juce::StringArray received;
    for (auto& line : device->getLog())
        if (line.contains ("received settings"))
            received.add (line.fromFirstOccurrenceOf ("received settings ", false, false));

    const juce::String head = "FF FF FF FF FF FF FF FF FF FF FF FF ";
    // Both records start with twelve 0xff bytes, and each line carries the values of its own call,
    // so the first record was not changed while the second waited.
    EXPECT_EQ (received, juce::StringArray (head + "64 13 98 3A 64 FF", head + "00 20 0F 23 64 FF"));

    // The manager keeps the last values, and the device ends with the same record.
    EXPECT_EQ (asArray (manager.getSettings()), (std::array<std::uint8_t, 18> { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                                                0x00, 0x20, 0x0f, 0x23, 100, 0xff }));
    EXPECT_EQ (device->getSettings(), asArray (manager.getSettings()));

    link->removeSettingsListener (&manager);
}

TEST (SimulatedDeviceFromEnvironment, RunsTheFirmwareVersionItIsGiven)
{
    // Without a firmware variable the version is 1.3.0, 1.5 falls back to it, and the data version
    // has no effect on the firmware version.
    const struct { const char* firmware; const char* data; std::array<std::uint8_t, 4> firmwareVersion; } cases[] = {
        { nullptr,  nullptr, { 'V', 1, 3, 0 } },
        { "1.5.0",  "4.1.0", { 'V', 1, 5, 0 } },
        { "1.5",    "x",     { 'V', 1, 3, 0 } },   // not three numbers: the default
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firmware != nullptr ? c.firmware : "(unset)");
        // setenv and unsetenv change this process's environment, which createFromEnvironment
        // reads; VUROLAB_SIMULATED_DEVICE selects the simulation.
        setenv ("VUROLAB_SIMULATED_DEVICE", "1", 1);
        c.firmware != nullptr ? setenv ("VUROLAB_SIMULATED_FIRMWARE_VERSION", c.firmware, 1) : unsetenv ("VUROLAB_SIMULATED_FIRMWARE_VERSION");
        c.data != nullptr ? setenv ("VUROLAB_SIMULATED_DATA_VERSION", c.data, 1) : unsetenv ("VUROLAB_SIMULATED_DATA_VERSION");

        const auto backend = MidiBackend::createFromEnvironment();
        ASSERT_NE (backend->getSimulatedDevice(), nullptr);
        EXPECT_EQ (backend->getSimulatedDevice()->getFirmwareVersion(), c.firmwareVersion);
    }

    // Cleared so later tests in the same process see none of these variables.
    unsetenv ("VUROLAB_SIMULATED_DEVICE");
    unsetenv ("VUROLAB_SIMULATED_FIRMWARE_VERSION");
    unsetenv ("VUROLAB_SIMULATED_DATA_VERSION");
}
