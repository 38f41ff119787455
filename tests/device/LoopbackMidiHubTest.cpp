/*
 * Tests the loopback MIDI hub that stands in for the system's MIDI ports: listing, renaming and
 * removing ports, opening them by identifier, the order and thread of deliveries, removed and
 * failing ports, and closing an input during a delivery. A last test checks that JuceMidiPorts
 * offers nothing on a machine without a MIDI system. Sink records each delivery under a mutex,
 * because the hub calls it on its own thread while the test reads it.
 */
#include "LinkTestHelpers.h"

#include "device/JuceMidiPorts.h"

using namespace link_test;

namespace
{
    /** Records what an open input delivers, with the thread it came on. */
    struct Sink : public MidiInputSink
    {
        void handleIncomingMidiMessage (MidiInPort& source, const juce::MidiMessage& m) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            names.push_back (source.getInfo().name);
            messages.push_back (bytesOf (m));
            // The flag is sticky: a single delivery on the message thread is enough to make it
            // true.
            onMessageThread = onMessageThread || juce::MessageManager::getInstance()->isThisTheMessageThread();
        }

        std::size_t size()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return messages.size();
        }

        std::mutex mutex;
        std::vector<juce::String> names;
        std::vector<Bytes> messages;
        bool onMessageThread = false;
    };

    // note gives the bytes to compare against, noteMessage the message to send; both are a channel
    // 1 note on with velocity 1.
    Bytes note (int n)  { return bytesOf (juce::MidiMessage::noteOn (1, n, (juce::uint8) 1)); }
    juce::MidiMessage noteMessage (int n)  { return juce::MidiMessage::noteOn (1, n, (juce::uint8) 1); }
}

class LoopbackHub : public ::testing::Test
{
protected:
    // Waits up to pumpUntil's default 5 s for the hub to have nothing pending; tests ASSERT on the
    // result so a timeout stops the test.
    bool idle()     { return pumpUntil ([this] { return hub.isIdle(); }); }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    LoopbackMidiHub hub;
};

TEST_F (LoopbackHub, ListsPortsInTheOrderAddedAndFollowsRenamesAndRemovals)
{
    const auto first = hub.addInput ("Vuro 2");
    const auto second = hub.addInput ("Vuro 2");
    const auto output = hub.addOutput ("Lab To Daw", {});

    // Two inputs with the same name keep distinct identifiers and are listed in the order added.
    EXPECT_EQ (hub.getInputs(), (std::vector<MidiPortInfo> { { "Vuro 2", first }, { "Vuro 2", second } }));
    EXPECT_EQ (hub.getOutputs(), (std::vector<MidiPortInfo> { { "Lab To Daw", output } }));
    // A partial name finds the first matching port in list order; a name no port has gives
    // nullptr.
    EXPECT_EQ (findFirstPortNamed (hub.getInputs(), "Vuro")->identifier, first);
    EXPECT_EQ (findFirstPortNamed (hub.getInputs(), "DAW To Lab"), nullptr);

    // A rename keeps the identifier, and a removed port leaves the listing.
    hub.renamePort (first, "Other");
    hub.removePort (second);
    EXPECT_EQ (hub.getInputs(), (std::vector<MidiPortInfo> { { "Other", first } }));

    // Opening by identifier: only a listed port of the right direction.
    Sink sink;
    // Each open fails for its own reason: second was removed, output is not an input, and first is
    // not an output.
    EXPECT_EQ (hub.openInput (second, sink), nullptr);
    EXPECT_EQ (hub.openInput (output, sink), nullptr);
    EXPECT_EQ (hub.openOutput (first), nullptr);
}

TEST_F (LoopbackHub, DeliversInOrderOnItsOwnThreadOnlyWhileStarted)
{
    const auto id = hub.addInput ("Vuro 2");
    Sink sink;
    auto input = hub.openInput (id, sink);
    ASSERT_NE (input, nullptr);

    // Sent before start: the later expectation holds only 2, 3 and the SysEx, so this message is
    // dropped rather than held.
    hub.sendToEditor (id, noteMessage (1));
    ASSERT_TRUE (idle());
    EXPECT_EQ (sink.size(), 0u) << "not started";

    input->start();
    // The third argument delays this delivery by 30 ms, yet the messages sent after it still
    // arrive after it.
    hub.sendToEditor (id, noteMessage (2), 30);   // late, and still before what follows
    hub.sendToEditor (id, noteMessage (3));
    // A 5000-byte SysEx arrives whole, as one message.
    hub.sendToEditor (id, longSysex (5000, 3));
    ASSERT_TRUE (idle());

    EXPECT_EQ (sink.messages, (std::vector<Bytes> { note (2), note (3), bytesOf (longSysex (5000, 3)) }));
    EXPECT_FALSE (sink.onMessageThread);

    input->stop();
    hub.sendToEditor (id, noteMessage (4));
    ASSERT_TRUE (idle());
    EXPECT_EQ (sink.size(), 3u);
}

TEST_F (LoopbackHub, ARemovedPortCarriesNothingAndAFailingPortDoesNotOpen)
{
    Collector far;
    const auto in = hub.addInput ("Vuro 2");
    const auto out = hub.addOutput ("Vuro 2", far.receiver());

    Sink sink;
    auto input = hub.openInput (in, sink);
    auto output = hub.openOutput (out);
    input->start();

    // Removal leaves both open handles valid, but nothing more goes through them in either
    // direction.
    hub.removePort (in);
    hub.removePort (out);
    hub.sendToEditor (in, noteMessage (5));
    output->sendMessageNow (noteMessage (6));
    ASSERT_TRUE (idle());

    EXPECT_EQ (sink.size(), 0u);
    EXPECT_EQ (far.size(), 0u);
    EXPECT_EQ (output->getInfo().name, "Vuro 2") << "an open handle keeps its name";

    // While setFailsToOpen is on, the open returns nullptr and a line is logged; clearing it lets
    // the same port open.
    const auto failing = hub.addInput ("Vuro 2");
    hub.setFailsToOpen (failing, true);
    EXPECT_EQ (hub.openInput (failing, sink), nullptr);
    EXPECT_TRUE (hub.getLog().joinIntoString ("\n").contains ("editor could not open input 'Vuro 2'"));

    hub.setFailsToOpen (failing, false);
    EXPECT_NE (hub.openInput (failing, sink), nullptr);
}

TEST_F (LoopbackHub, ClosingAnInputWaitsForADeliveryInProgress)
{
    // A sink that takes its time: the input is destroyed meanwhile, from this thread.
    struct SlowSink : public MidiInputSink
    {
        void handleIncomingMidiMessage (MidiInPort&, const juce::MidiMessage&) override
        {
            entered = true;
            juce::Thread::sleep (50);
            finished = true;
        }

        std::atomic<bool> entered { false }, finished { false };
    } sink;

    const auto id = hub.addInput ("Vuro 2");
    auto input = hub.openInput (id, sink);
    input->start();
    hub.sendToEditor (id, noteMessage (1));

    // Only yields, since the delivery runs on the hub's thread and needs no message loop.
    while (! sink.entered)
        juce::Thread::yield();

    // Destroying the handle must block until the slow callback returns; otherwise finished would
    // still be false here.
    input = nullptr;
    EXPECT_TRUE (sink.finished);
}

TEST (JuceMidiPorts, WithoutAMidiSystemThereIsNothingToOpen)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto& ports = JuceMidiPorts::getInstance();

    // The presence of the ALSA sequencer device means real MIDI may exist, so the empty
    // expectations below would not hold.
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has MIDI";

    Sink sink;
    EXPECT_TRUE (ports.getInputs().empty());
    EXPECT_TRUE (ports.getOutputs().empty());
    EXPECT_EQ (ports.openInput ("anything", sink), nullptr);
    EXPECT_EQ (ports.openOutput ("anything"), nullptr);
}
