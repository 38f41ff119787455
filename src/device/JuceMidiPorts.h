#pragma once

#include "MidiPorts.h"

/**
    The system's MIDI ports, through JUCE's MidiInput and MidiOutput.

    JUCE calls an input's callback on its MIDI thread, and destroying a
    juce::MidiInput waits for a callback in progress, which is what MidiPorts
    promises. The backend keeps no state, so one instance serves everybody.
*/
class JuceMidiPorts final : public MidiPorts
{
public:
    std::vector<MidiPortInfo> getInputs() override;
    std::vector<MidiPortInfo> getOutputs() override;
    std::unique_ptr<MidiInPort> openInput (const juce::String& identifier, MidiInputSink& sink) override;
    std::unique_ptr<MidiOutPort> openOutput (const juce::String& identifier) override;

    /** The one instance the editor uses when nothing else is chosen. */
    static JuceMidiPorts& getInstance();
};
