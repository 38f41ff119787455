#pragma once

#include "LoopbackMidiHub.h"
#include "SimulatedVuro.h"

/**
    The MIDI ports the editor runs on: the system's, or - when the environment
    variable VUROLAB_SIMULATED_DEVICE is 1 - a loopback hub with a simulated
    Vuro 2 plugged in, so the editor can be tried on a machine without the
    controller or without MIDI at all.

    With the simulation, VUROLAB_SIMULATED_DEVICE_LOG may name a file that the
    simulated device appends its log to, and VUROLAB_SIMULATED_DATA_VERSION
    (for example "4.1.0") sets the data version it reports instead of 5.0.3,
    and VUROLAB_SIMULATED_FIRMWARE_VERSION (for example "1.5.0") the firmware
    version it runs before an update instead of 1.3.0.

    Must outlive everything that uses its ports.
*/
class MidiBackend
{
public:
    static std::unique_ptr<MidiBackend> createFromEnvironment();

    /** The system's ports. */
    MidiBackend();

    /** A hub with a simulated device made from the setup. */
    explicit MidiBackend (SimulatedVuro::Setup setup);

    ~MidiBackend();

    MidiPorts& getPorts() noexcept;

    /** The simulated device, or nullptr when the system's ports are used. */
    SimulatedVuro* getSimulatedDevice() noexcept         { return device.get(); }

private:
    std::unique_ptr<LoopbackMidiHub> hub;
    std::unique_ptr<SimulatedVuro> device;

    JUCE_DECLARE_NON_COPYABLE (MidiBackend)
};
