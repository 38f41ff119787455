/*
 * Protocol tests for MidiSysexInterface, with the test playing the device over the loopback hub.
 * The fixture stops the link's timer and ticks it by hand, feeds each reply through the hub's
 * input queue and then processes it with handleAsyncUpdate, and compares the exact messages that
 * reach the device with the byte constants below. Listener callbacks are checked through a
 * LinkListener's event log. The cases cover greeting, connecting in normal and update mode, the
 * identity, data-version and build-id exchange, the file-transfer endpoint's lifetime, sends to a
 * vanished port, and listener registration.
 */
#include "LinkTestHelpers.h"

using namespace link_test;

namespace
{
    // Whole messages, either expected from the link or fed to it as the device's replies; tests
    // compare them byte for byte.
    const Bytes hello { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x03, 0x7f,
                        0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x01, 0xf7 };
    const Bytes identityRequest { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };
    const Bytes dataVersionQuery { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x03, 0x7e, 0x02,
                                   0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x02, 0xf7 };
    const Bytes buildIdQuery { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x03, 0x01,
                               0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x03, 0xf7 };
    const Bytes settingsRequest { 0xf0, 0x7e, 0x01, 0x07, 0x03, 0x40, 0x42, 0x49, 0x4e, 0x20, 0x53, 0x45, 0x54, 0x5f, 0xf7 };
    const Bytes textQuery { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x03, 0x02,
                            0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x04, 0xf7 };
    const Bytes command0106 { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x06, 0x00, 0xf7 };

    // Mode replies differ only in the mode byte; the tests use 2 for normal mode, 1 for update
    // mode and 3 as a mode the link ignores.
    Bytes modeReply (std::uint8_t mode)     { return { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x01, mode, 0xf7 }; }
    const Bytes identityReply { 0xf0, 0x7e, 0x7f, 0x06, 0x02, 0x00, 0x6e, 0x51, 0x00, 0x00, 0x00, 0x00, 0x56, 0x01, 0x06, 0x01, 0xf7 };
    const Bytes dataVersionReply { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x02, 0x56, 0x05, 0x00, 0x03, 0xf7 };
    const Bytes buildIdReply { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40, 0x03, 0x61, 0x62, 0x63, 0x60, 0xf7 };

    // unknown is describe applied to unknownVersion(); firmware161 is the firmware version the
    // link reports from identityReply before any build id arrives.
    const std::string unknown = "\xff 255.255.255 [ffffffffffffffff]";
    const std::string firmware161 = "V 1.6.1 [00ffffffffffffff]";
}

/**
    The link on the loopback hub, with the test playing the device: the test
    sees the exact bytes the link sends and feeds it replies.
*/
class DeviceLinkProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The link reads from this input, and what it sends reaches device through the output
        // added next.
        deviceInput = hub.addInput ("Vuro 2");
        hub.addOutput ("Vuro 2", device.receiver());

        link = std::make_unique<MidiSysexInterface> (nullptr, hub);
        // With the timer stopped only tick() advances the link, so no greeting arrives at an
        // unplanned moment and breaks the exact comparisons.
        link->stopTimer();   // the test ticks it
        listener.attachTo (*link);
    }

    void TearDown() override
    {
        // The link goes first because listener, declared after it, would otherwise be destroyed
        // while still registered with it.
        link = nullptr;
    }

    /** One tick of the link, and what reached the device because of it. */
    std::vector<Bytes> tick()
    {
        // Runs one timer step, then returns whatever the device received once the hub is idle.
        link->timerCallback();
        return sentToDevice();
    }

    std::vector<Bytes> sentToDevice()
    {
        // On a timeout the failure is recorded, and whatever has arrived is still returned.
        EXPECT_TRUE (pumpUntil ([this] { return hub.isIdle(); }));
        return device.take();
    }

    /** Feeds a reply as the device sends it: through the port and the input queue. */
    std::vector<Bytes> reply (const Bytes& message)
    {
        hub.sendToEditor (deviceInput, juce::MidiMessage (message.data(), (int) message.size()));
        EXPECT_TRUE (pumpUntil ([this] { return hub.isIdle(); }));
        // Called directly so the queued reply is handled now; the return value is what the link
        // sent in answer.
        link->handleAsyncUpdate();
        return sentToDevice();
    }

    /** Opens the ports, sends the hello, and answers it in normal mode. */
    void connectInNormalMode()
    {
        // The first tick only opens the ports (its greeting is lost), the second sends the hello,
        // and mode 2 connects in normal mode.
        tick();
        tick();
        reply (modeReply (2));
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    LoopbackMidiHub hub;
    Collector device;
    juce::String deviceInput;
    std::unique_ptr<MidiSysexInterface> link;
    LinkListener listener;
};

TEST_F (DeviceLinkProtocol, TheFirstTickOpensThePortsAndItsGreetingIsLostTheNextGreets)
{
    // Although the output is already open after the first tick, nothing reaches the device; every
    // later unconnected tick sends hello and identity request again.
    EXPECT_TRUE (tick().empty());
    EXPECT_TRUE (link->isDeviceOutputOpen());
    EXPECT_EQ (tick(), (std::vector<Bytes> { hello, identityRequest }));
    EXPECT_EQ (tick(), (std::vector<Bytes> { hello, identityRequest }));
    EXPECT_TRUE (listener.events.empty());
}

TEST_F (DeviceLinkProtocol, NormalModeAsksForIdentityThenVersionsThenSettings)
{
    tick();
    tick();

    // The mode reply: connected, identity asked; the listeners hear of state 2
    // only with the firmware version.
    EXPECT_EQ (reply (modeReply (2)), (std::vector<Bytes> { identityRequest }));
    EXPECT_TRUE (link->isConnected());
    EXPECT_TRUE (listener.events.empty());
    EXPECT_TRUE (tick().empty()) << "a connected link stops greeting";

    // The identity reply triggers both version queries and the first status event.
    EXPECT_EQ (reply (identityReply), (std::vector<Bytes> { dataVersionQuery, buildIdQuery }));
    EXPECT_EQ (listener.events, (std::vector<std::string> { "status 2 " + firmware161 }));

    // A second identity reply before the data version asks only for the build id.
    EXPECT_EQ (reply (identityReply), (std::vector<Bytes> { buildIdQuery }));

    // The endpoint exists only once a data version arrives in normal state.
    EXPECT_EQ (link->getFileTransferManager(), nullptr);
    EXPECT_EQ (reply (dataVersionReply), (std::vector<Bytes> { settingsRequest }));
    EXPECT_NE (link->getFileTransferManager(), nullptr);
    EXPECT_EQ (listener.events.back(), "data V 5.0.3 [00ffffffffffffff]");

    // The build id changes only the commit part of the reported version, and nothing is sent in
    // answer.
    EXPECT_TRUE (reply (buildIdReply).empty());
    EXPECT_EQ (listener.events.back(), "status 2 V 1.6.1 [6162630000000000]");
    EXPECT_EQ (link->getStatus().status, 2);

    // Mode replies are ignored while connected.
    reply (modeReply (1));
    EXPECT_EQ (link->getStatus().status, 2);
}

TEST_F (DeviceLinkProtocol, UpdateModeIsReportedAtOnceWithoutAFirmwareVersion)
{
    tick();
    tick();

    // In update mode the status is reported at once with the unknown version, and nothing is sent.
    EXPECT_TRUE (reply (modeReply (1)).empty());
    EXPECT_EQ (listener.events, (std::vector<std::string> { "status 1 " + unknown }));

    // Other modes do nothing, and the link keeps greeting after setConnected (false).
    link->setConnected (false);
    reply (modeReply (3));
    EXPECT_FALSE (link->isConnected());
    // With the connection dropped, the tick sends the greeting again.
    EXPECT_EQ (tick(), (std::vector<Bytes> { hello, identityRequest }));
}

TEST_F (DeviceLinkProtocol, AnIdentityBeforeTheModeIsReportedWithStateZeroAndItsDataVersionIsUnusable)
{
    // A single tick opens the ports without greeting, so the identity arrives before any mode and
    // is reported with state 0.
    tick();

    EXPECT_EQ (reply (identityReply), (std::vector<Bytes> { dataVersionQuery, buildIdQuery }));
    EXPECT_EQ (listener.events, (std::vector<std::string> { "status 0 " + firmware161 }));

    // Outside normal state the data version is reported as unknown, no endpoint is built and no
    // settings are requested.
    EXPECT_TRUE (reply (dataVersionReply).empty()) << "no settings request outside normal state";
    EXPECT_EQ (listener.events.back(), "data " + unknown);
    EXPECT_EQ (link->getFileTransferManager(), nullptr);
}

TEST_F (DeviceLinkProtocol, AnUnusableDataVersionInNormalStateDropsTheEndpointAndStillAsksForSettings)
{
    connectInNormalMode();
    reply (identityReply);
    reply (dataVersionReply);
    ASSERT_NE (link->getFileTransferManager(), nullptr);

    // A version that differs from unknownVersion() only by its prefix still counts as unusable:
    // the endpoint is dropped, unknown is reported and settings are requested anyway.
    auto bad = MidiSysexInterface::unknownVersion();
    bad.prefix = 'V';
    link->setDataVersion (bad);

    EXPECT_EQ (link->getFileTransferManager(), nullptr);
    EXPECT_EQ (listener.events.back(), "data " + unknown);
    EXPECT_EQ (sentToDevice(), (std::vector<Bytes> { settingsRequest }));
}

TEST_F (DeviceLinkProtocol, ReplacingTheEndpointTellsAFileInFlightThatItFailed)
{
    connectInNormalMode();
    reply (identityReply);
    reply (dataVersionReply);

    // A file is queued on the current endpoint; replacing that endpoint must call the callback
    // exactly once, with false.
    const Bytes file (300, 0x11);
    int calls = 0;
    bool succeeded = true;
    link->getFileTransferManager()->sendFile (1, "LYTC02", 6, file.data(), file.size(),
                                              [&] (bool ok) { ++calls; succeeded = ok; });

    reply (dataVersionReply);   // a new data version builds a new endpoint

    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (succeeded);
}

TEST_F (DeviceLinkProtocol, CommandsNobodyCallsYetHaveTheirBytes)
{
    connectInNormalMode();

    // Each call sends its message at once, and they arrive in call order.
    link->requestTextReply4();
    link->sendCommand0106();
    link->requestBuildId();
    link->requestSettings();

    EXPECT_EQ (sentToDevice(), (std::vector<Bytes> { textQuery, command0106, buildIdQuery, settingsRequest }));

    // The data-version query goes out once until it is answered.
    link->requestDataVersion();
    // A second request while the first is unanswered sends nothing.
    link->requestDataVersion();
    EXPECT_EQ (sentToDevice(), (std::vector<Bytes> { dataVersionQuery }));
}

TEST_F (DeviceLinkProtocol, MessagesToAPortNoLongerListedAreDropped)
{
    connectInNormalMode();

    // The port vanishes between two ticks: sends stop at once, before the tick notices.
    for (auto& output : hub.getOutputs())
        hub.renamePort (output.identifier, "elsewhere");

    // After the rename the link's output no longer matches a listed port, so the send is dropped
    // before any tick.
    link->sendMessage (juce::MidiMessage::programChange (1, 3));
    EXPECT_TRUE (sentToDevice().empty());

    // Closing clears both the open output and the connected state, with no listener event.
    link->closeDevicePorts();
    EXPECT_FALSE (link->isDeviceOutputOpen());
    EXPECT_FALSE (link->isConnected());
    EXPECT_TRUE (listener.events.empty()) << "closing the ports tells nobody";
}

TEST_F (DeviceLinkProtocol, ListenersAreAddedOnceAndToldInOrder)
{
    LinkListener second;
    link->addStatusListener (&second);
    // Adding a listener that is already registered does not add it again.
    link->addStatusListener (&listener);   // already there
    link->addReadyForUpdateListener (&second);

    link->notifyReadyForUpdate();
    EXPECT_EQ (listener.events, (std::vector<std::string> { "ready for update" }));
    EXPECT_EQ (second.events, (std::vector<std::string> { "ready for update" }));

    tick();
    reply (modeReply (1));
    // Each listener hears status 1 once, although listener was added twice.
    EXPECT_EQ (listener.count ("status 1"), 1);
    EXPECT_EQ (second.count ("status 1"), 1);

    link->removeStatusListener (&second);
    link->unregisterReadyForUpdateListener (&second);
    link->notifyReadyForUpdate();
    // After removal second hears nothing more: its two events are the earlier ready-for-update and
    // status 1.
    EXPECT_EQ (second.events.size(), 2u);
}
