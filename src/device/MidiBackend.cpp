/*
 * Picks the editor's MIDI backend from the environment: the system's ports by default, or a
 * loopback hub with a simulated device whose versions and log file come from further variables.
 */
#include "MidiBackend.h"

#include "JuceMidiPorts.h"

namespace
{
    /** Numbers "4.1.0" from the variable into the version's last three bytes; anything else leaves it alone. */
    void readVersionVariable (const char* name, std::array<std::uint8_t, 4>& version)
    {
        // Example: "4.1.0" stores 4, 1, 0 in bytes 1 to 3 and leaves byte 0; each number is
        // clamped to 0..127, so "4.200.0" stores 127; "4.1" or an unset variable changes nothing.
        const auto numbers = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable (name, {}), ".", {});

        if (numbers.size() == 3)
            for (int i = 0; i < 3; ++i)
                version[(size_t) i + 1] = static_cast<std::uint8_t> (juce::jlimit (0, 127, numbers[i].getIntValue()));
    }
}

std::unique_ptr<MidiBackend> MidiBackend::createFromEnvironment()
{
    // Any value but exactly "1", unset included, gives the system's ports.
    if (juce::SystemStats::getEnvironmentVariable ("VUROLAB_SIMULATED_DEVICE", {}) != "1")
        return std::make_unique<MidiBackend>();

    SimulatedVuro::Setup setup;
    readVersionVariable ("VUROLAB_SIMULATED_DATA_VERSION", setup.dataVersion);
    readVersionVariable ("VUROLAB_SIMULATED_FIRMWARE_VERSION", setup.firmwareVersion);

    auto backend = std::make_unique<MidiBackend> (setup);
    const auto logPath = juce::SystemStats::getEnvironmentVariable ("VUROLAB_SIMULATED_DEVICE_LOG", {});

    // An empty or relative path sets no log file.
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
    // The order member destruction would give, made explicit: the device, built on the hub, goes
    // before it.
    device = nullptr;
    hub = nullptr;
}

MidiPorts& MidiBackend::getPorts() noexcept
{
    // With the simulation every caller gets the hub; otherwise the shared JUCE instance.
    if (hub != nullptr)
        return *hub;

    return JuceMidiPorts::getInstance();
}
