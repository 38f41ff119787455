/*
 * Implements JuceMidiPorts over JUCE's MidiInput and MidiOutput, listing devices as
 * name-and-identifier pairs and wrapping each opened device in a small port class. On Linux, every
 * call returns an empty list or null when the ALSA sequencer device is absent.
 */
#include "JuceMidiPorts.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
    std::vector<MidiPortInfo> toPortInfos (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        std::vector<MidiPortInfo> ports;

        for (auto& device : devices)
            ports.push_back ({ device.name, device.identifier });

        return ports;
    }

    // Without a sequencer device ALSA has no ports to list, and asking anyway
    // makes it print an error on every look (every 200 ms, and on every send).
    bool systemHasMidi()
    {
       #if JUCE_LINUX
        // The sequencer device node exists only when ALSA's sequencer is loaded.
        return juce::File ("/dev/snd/seq").exists();
       #else
        return true;
       #endif
    }

    class JuceInPort final : public MidiInPort,
                             private juce::MidiInputCallback
    {
    public:
        // The port is created before the device is opened so that its pointer can be passed as the
        // callback; if the open fails, the port is deleted and null is returned.
        static std::unique_ptr<MidiInPort> open (const juce::String& identifier, MidiInputSink& sink)
        {
            std::unique_ptr<JuceInPort> port (new JuceInPort (sink));
            port->input = juce::MidiInput::openDevice (identifier, port.get());

            if (port->input == nullptr)
                return {};

            return port;
        }

        // Deleting the juce::MidiInput waits for a callback that is running.
        ~JuceInPort() override                  { input = nullptr; }

        // input is never null here, because open returns no port when openDevice fails.
        MidiPortInfo getInfo() const override   { return { input->getName(), input->getIdentifier() }; }
        void start() override                   { input->start(); }
        void stop() override                    { input->stop(); }

    private:
        explicit JuceInPort (MidiInputSink& s) : sink (s) {}

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            // Each message is passed on with this port, so a sink serving several inputs can tell
            // them apart.
            sink.handleIncomingMidiMessage (*this, message);
        }

        MidiInputSink& sink;
        std::unique_ptr<juce::MidiInput> input;
    };

    class JuceOutPort final : public MidiOutPort
    {
    public:
        explicit JuceOutPort (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o)) {}

        MidiPortInfo getInfo() const override                           { return { output->getName(), output->getIdentifier() }; }
        void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
}

std::vector<MidiPortInfo> JuceMidiPorts::getInputs()
{
    return systemHasMidi() ? toPortInfos (juce::MidiInput::getAvailableDevices()) : std::vector<MidiPortInfo>();
}

std::vector<MidiPortInfo> JuceMidiPorts::getOutputs()
{
    return systemHasMidi() ? toPortInfos (juce::MidiOutput::getAvailableDevices()) : std::vector<MidiPortInfo>();
}

std::unique_ptr<MidiInPort> JuceMidiPorts::openInput (const juce::String& identifier, MidiInputSink& sink)
{
    return systemHasMidi() ? JuceInPort::open (identifier, sink) : nullptr;
}

std::unique_ptr<MidiOutPort> JuceMidiPorts::openOutput (const juce::String& identifier)
{
    if (! systemHasMidi())
        return {};

    // openDevice returns null for an unknown or busy identifier, and the caller then gets null
    // too.
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutPort> (std::move (output));

    return {};
}

JuceMidiPorts& JuceMidiPorts::getInstance()
{
    // Created on the first call and kept until the program ends; C++ guarantees this
    // initialisation runs once, even across threads.
    static JuceMidiPorts instance;
    return instance;
}
