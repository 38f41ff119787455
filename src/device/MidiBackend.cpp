#include "MidiBackend.h"

#include "JuceMidiPorts.h"

namespace
{
    /** "5.0.3" from the variable into the three numbers after the version's prefix; anything else leaves them. */
    void readVersionNumbers (const char* variable, std::array<std::uint8_t, 4>& version, int largest)
    {
        const auto numbers = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable (variable, {}), ".", {});

        if (numbers.size() == 3)
            for (int i = 0; i < 3; ++i)
                version[(size_t) i + 1] = static_cast<std::uint8_t> (juce::jlimit (0, largest, numbers[i].getIntValue()));
    }
}

std::unique_ptr<MidiBackend> MidiBackend::createFromEnvironment()
{
    if (juce::SystemStats::getEnvironmentVariable ("VUROLAB_SIMULATED_DEVICE", {}) != "1")
        return std::make_unique<MidiBackend>();

    SimulatedVuro::Setup setup;
    readVersionNumbers ("VUROLAB_SIMULATED_DATA_VERSION", setup.dataVersion, 127);
    readVersionNumbers ("VUROLAB_SIMULATED_FIRMWARE_VERSION", setup.firmwareVersion, 127);

    auto backend = std::make_unique<MidiBackend> (setup);
    const auto logPath = juce::SystemStats::getEnvironmentVariable ("VUROLAB_SIMULATED_DEVICE_LOG", {});

    if (juce::File::isAbsolutePath (logPath))
        backend->device->setLogFile (juce::File (logPath));

    return backend;
}

MidiBackend::MidiBackend() = default;

MidiBackend::MidiBackend (SimulatedVuro::Setup setup)
    : hub (std::make_unique<LoopbackMidiHub>()),
      device (std::make_unique<SimulatedVuro> (*hub, std::move (setup)))
{
}

MidiBackend::~MidiBackend()
{
    device = nullptr;
    hub = nullptr;
}

MidiPorts& MidiBackend::getPorts() noexcept
{
    if (hub != nullptr)
        return *hub;

    return JuceMidiPorts::getInstance();
}
