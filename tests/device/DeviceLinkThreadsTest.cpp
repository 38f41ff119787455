/*
 * Stress-tests the device link's MIDI ports under traffic from several threads. CheckingPorts
 * wraps the loopback hub's ports, and each input or output it opens is a wrapper around the hub's
 * port. Those wrappers count overlapping sends on one output, deliveries after an input wrapper
 * starts closing, and all sends. The test connects by running the link's timer by hand. A player
 * thread then floods the hub while this thread writes to the device and unplugs and replugs it,
 * and at the end the link reconnects and the counters are checked.
 */
#include "LinkTestHelpers.h"

#include "device/SimulatedVuro.h"

#include <atomic>
#include <thread>

using namespace link_test;

namespace
{
    /**
        The hub's ports with two checks around them: whether two sends on one
        output ever overlap, and whether an input delivers after it was closed.
    */
    class CheckingPorts final : public MidiPorts
    {
    public:
        explicit CheckingPorts (MidiPorts& p) : inner (p) {}

        std::vector<MidiPortInfo> getInputs() override   { return inner.getInputs(); }
        std::vector<MidiPortInfo> getOutputs() override  { return inner.getOutputs(); }

        std::unique_ptr<MidiInPort> openInput (const juce::String& identifier, MidiInputSink& sink) override
        {
            auto port = std::make_unique<In> (*this, sink);
            port->port = inner.openInput (identifier, *port);
            // The wrapper registers itself as the hub port's sink, so each delivery passes its
            // closed check first; if the hub opens nothing, the wrapper is dropped and null
            // returned.
            return port->port != nullptr ? std::move (port) : nullptr;
        }

        std::unique_ptr<MidiOutPort> openOutput (const juce::String& identifier) override
        {
            if (auto port = inner.openOutput (identifier))
                return std::make_unique<Out> (*this, std::move (port));

            return {};
        }

        // Bumped from the hub's thread, the player thread and the test thread, hence atomics.
        std::atomic<int> overlappingSends { 0 }, deliveriesAfterClose { 0 }, sends { 0 };

    private:
        struct In final : public MidiInPort, public MidiInputSink
        {
            In (CheckingPorts& o, MidiInputSink& s) : owner (o), sink (s) {}
            // The inner port is released before the flag is raised.
            ~In() override  { port = nullptr; closed = true; }

            MidiPortInfo getInfo() const override   { return port->getInfo(); }
            void start() override                   { port->start(); }
            void stop() override                    { port->stop(); }

            void handleIncomingMidiMessage (MidiInPort&, const juce::MidiMessage& m) override
            {
                if (closed)
                    ++owner.deliveriesAfterClose;

                sink.handleIncomingMidiMessage (*this, m);
            }

            CheckingPorts& owner;
            MidiInputSink& sink;
            std::unique_ptr<MidiInPort> port;
            std::atomic<bool> closed { false };
        };

        struct Out final : public MidiOutPort
        {
            Out (CheckingPorts& o, std::unique_ptr<MidiOutPort> p) : owner (o), port (std::move (p)) {}

            MidiPortInfo getInfo() const override   { return port->getInfo(); }

            void sendMessageNow (const juce::MidiMessage& m) override
            {
                // exchange returns the old value, so true means another call on this same output
                // is still inside; each Out has its own flag.
                if (busy.exchange (true))
                    ++owner.overlappingSends;

                // Stay a while inside, as a driver writing a long message does.
                for (int i = 0; i < 2000; ++i)
                    juce::ignoreUnused (busy.load());

                port->sendMessageNow (m);
                ++owner.sends;
                busy = false;
            }

            CheckingPorts& owner;
            std::unique_ptr<MidiOutPort> port;
            std::atomic<bool> busy { false };
        };

        MidiPorts& inner;
    };
}

TEST (DeviceLinkThreads, PortsReplacedUnderTrafficAndTheDeviceOutputWrittenFromTwoThreads)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    LoopbackMidiHub hub;
    CheckingPorts ports (hub);
    Collector workstation;
    const auto dawToLab = hub.addInput ("DAW To Lab");
    hub.addOutput ("Lab To Daw", workstation.receiver());

    SimulatedVuro device (hub);
    LinkListener listener;
    auto link = std::make_unique<MidiSysexInterface> (nullptr, ports);
    // Stopped so that only this thread runs timerCallback, at points the test picks.
    link->stopTimer();
    listener.attachTo (*link);

    auto connect = [&]
    {
        // Up to ten ticks, each followed by draining the hub, until the listener reports status 2;
        // connect returns whether a last pump reaches that status.
        for (int i = 0; i < 10 && listener.status != 2; ++i)
        {
            link->timerCallback();
            pumpUntil ([&] { return hub.isIdle(); });
        }

        return pumpUntil ([&] { return listener.status == 2; });
    };

    ASSERT_TRUE (connect());

    // The workstation and the device play without pause on another thread,
    // so the hub's thread forwards in both directions all the time ...
    std::atomic<bool> playing { true };
    std::thread players ([&]
    {
        for (int i = 0; playing && i < 20000; ++i)
        {
            // Every 50th iteration sends a 3000-byte SysEx, the rest short note-ons, so long and
            // short messages interleave.
            hub.sendToEditor (dawToLab, i % 50 == 0 ? longSysex (3000, i) : juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 1));
            device.sendToEditor (juce::MidiMessage::controllerEvent (2, 1, i % 128));

            // A 1 ms pause every 100 iterations keeps this loop from starving the other threads.
            if (i % 100 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    // ... while this thread sends to the device, and the device is unplugged
    // and plugged in again so that the link closes and reopens its ports.
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < 20; ++i)
            link->sendMessage (juce::MidiMessage::programChange (1, i));

        // Even rounds unplug and odd rounds plug in, and the tick after each lets the link close
        // or reopen its ports while the player thread keeps sending.
        if (round % 2 == 0)
            device.unplug();
        else
            device.plugIn();

        link->timerCallback();
        pumpFor (3);
    }

    playing = false;
    players.join();

    device.plugIn();
    EXPECT_TRUE (connect());
    pumpUntil ([&] { return hub.isIdle(); }, 20000);

    EXPECT_EQ (ports.overlappingSends.load(), 0);
    EXPECT_EQ (ports.deliveriesAfterClose.load(), 0);
    // The loop above issues 20 × 20 = 400 program changes, so this asks for more sends than those
    // alone.
    EXPECT_GT (ports.sends.load(), 400);
    EXPECT_GT (workstation.size(), 0u);

    link = nullptr;
}
