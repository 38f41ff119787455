// The firmware update's two costs:
//  - loading and checking a 4 MiB firmware file (read whole, its SysEx run
//    and whole messages checked) against a plain read of the same file;
//  - the stream's pacing: the firmware page streaming into the simulated
//    Vuro 2 over the loopback hub with its real 1 ms timer. The times at which
//    the messages enter the hub must show no more than W + 1 messages in any
//    W ms (W = 2, 10, 100), and the mean gap is printed against 1.0 ms (goal
//    at most 1.3 ms). The device's arrival times are printed too: on a busy
//    machine the hub's own thread may hand over a few at once.

#include "RatioReporter.h"

#include "device/LoopbackMidiHub.h"
#include "device/SimulatedVuro.h"
#include "updates/VuroUpdateGUI.h"

#include "../tests/device/FirmwareImages.h"

#include <algorithm>
#include <cstdio>

namespace
{
    using namespace firmware_files;

    const Scratch& scratch()
    {
        static const Scratch folder;
        return folder;
    }

    const juce::File& largestFile()
    {
        static const auto file = scratch().write ("largest.syx", firmwareImage (16384));
        return file;
    }

    void BM_LoadAndCheckFirmwareFile (benchmark::State& state)
    {
        for (auto _ : state)
        {
            SysexUpdateFile file (largestFile());

            if (! file.isValid() || ! file.isWholeMessages())
                state.SkipWithError ("the file was refused");

            benchmark::DoNotOptimize (file.getTotalSize());
        }
    }

    void BM_PlainReadOfFirmwareFile (benchmark::State& state)
    {
        for (auto _ : state)
        {
            juce::MemoryBlock bytes;
            largestFile().loadFileAsData (bytes);
            benchmark::DoNotOptimize (bytes.getData());
        }
    }

    /** The hub's ports, noting when each message is handed to an output. */
    struct TimedPorts final : public MidiPorts
    {
        explicit TimedPorts (MidiPorts& p) : ports (p) {}

        struct Out final : public MidiOutPort
        {
            Out (std::unique_ptr<MidiOutPort> p, TimedPorts& o) : port (std::move (p)), owner (o) {}
            MidiPortInfo getInfo() const override   { return port->getInfo(); }

            void sendMessageNow (const juce::MidiMessage& m) override
            {
                if (m.isSysEx() && m.getRawDataSize() > 200)   // firmware messages only
                    owner.sent.push_back (juce::Time::getMillisecondCounterHiRes());

                port->sendMessageNow (m);
            }

            std::unique_ptr<MidiOutPort> port;
            TimedPorts& owner;
        };

        std::vector<MidiPortInfo> getInputs() override     { return ports.getInputs(); }
        std::vector<MidiPortInfo> getOutputs() override    { return ports.getOutputs(); }

        std::unique_ptr<MidiInPort> openInput (const juce::String& id, MidiInputSink& sink) override
        {
            return ports.openInput (id, sink);
        }

        std::unique_ptr<MidiOutPort> openOutput (const juce::String& id) override
        {
            auto port = ports.openOutput (id);
            return port == nullptr ? nullptr : std::make_unique<Out> (std::move (port), *this);
        }

        MidiPorts& ports;
        std::vector<double> sent;   // written by the message thread only
    };

    /** The most times that fall into any window of w milliseconds. */
    int mostInAnyWindow (const std::vector<double>& times, double w)
    {
        int most = 0;
        std::size_t first = 0;

        for (std::size_t last = 0; last < times.size(); ++last)
        {
            while (times[last] - times[first] >= w)
                ++first;

            most = std::max (most, (int) (last - first + 1));
        }

        return most;
    }

    void BM_StreamPacingOverTheHub (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        constexpr int messages = 3000;

        for (auto _ : state)
        {
            LoopbackMidiHub hub;
            SimulatedVuro::Setup setup;
            setup.mode = 1;   // already in update mode: the stream starts at once
            SimulatedVuro device (hub, setup);
            TimedPorts timed (hub);
            MidiSysexInterface link (nullptr, timed);

            VuroUpdateGUI page (&link, nullptr, nullptr, {});
            page.askQuestion = [] (juce::MessageBoxIconType, const juce::String&, bool, juce::Component*) { return 1; };
            link.addStatusListener (&page);

            const auto pumpUntil = [] (const std::function<bool()>& done, int timeoutMs)
            {
                const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

                while (! done() && juce::Time::getMillisecondCounter() < end)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

                return done();
            };

            if (! pumpUntil ([&] { return link.getStatus().status == 1; }, 5000))
            {
                state.SkipWithError ("the device did not connect");
                link.removeStatusListener (&page);
                break;
            }

            page.onFilePicked (scratch().write ("pacing.syx", firmwareImage (messages)));
            page.onStartClicked();

            const bool done = pumpUntil ([&] { return ! page.isStreaming(); }, 60000)
                               && pumpUntil ([&] { return hub.isIdle(); }, 5000);
            link.removeStatusListener (&page);

            const auto arrivals = device.getFirmwareArrivalTimes();
            const auto& sent = timed.sent;

            if (! done || (int) arrivals.size() != messages || (int) sent.size() != messages)
            {
                state.SkipWithError ("the stream did not arrive whole");
                break;
            }

            const auto meanGap = (sent.back() - sent.front()) / (double) (sent.size() - 1);
            state.counters["mean_gap_ms"] = meanGap;
            std::printf ("stream of %d messages: mean gap %.3f ms against the 1.0 ms tick (goal at most 1.3 ms)\n", messages, meanGap);

            for (const double w : { 2.0, 10.0, 100.0 })
            {
                const auto most = mostInAnyWindow (sent, w);
                state.counters["most_in_" + std::to_string ((int) w) + "_ms"] = most;
                std::printf ("  into the hub: at most %d messages in any %g ms (limit %g)%s;  at the device: at most %d\n",
                             most, w, w + 1, most > w + 1 ? "  EXCEEDED" : "", mostInAnyWindow (arrivals, w));
            }
        }
    }
}

BENCHMARK (BM_LoadAndCheckFirmwareFile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainReadOfFirmwareFile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StreamPacingOverTheHub)->Unit (benchmark::kMillisecond)->Iterations (1)->UseRealTime();

int main (int argc, char** argv)
{
    return runBenchmarksWithRatios (argc, argv, { { "BM_LoadAndCheckFirmwareFile", "BM_PlainReadOfFirmwareFile" } });
}
