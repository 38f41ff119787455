#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

/*
    The MIDI ports as the device link sees them. Two backends implement them:
    the system's ports through JUCE (JuceMidiPorts), and an in-process loopback
    hub (LoopbackMidiHub) to which a simulated controller and a stand-in
    workstation program attach.

    What every backend guarantees:
    - lists are in the backend's own order and cheap enough to read on every send;
    - an open input calls its sink on a thread of the backend's, never on the
      thread that opened, started, stopped or destroys it;
    - once an input's destructor has returned, its sink is not called again and
      no call to it is still running;
    - a MidiOutPort sends each message whole, SysEx of any length included.
      An output is not safe to use from two threads at once: its owner
      serialises the sends.
*/

struct MidiPortInfo
{
    juce::String name;
    juce::String identifier;

    bool operator== (const MidiPortInfo& other) const  { return name == other.name && identifier == other.identifier; }
};

class MidiInPort;

/** Receives what an open input delivers, on the backend's thread. */
class MidiInputSink
{
public:
    virtual ~MidiInputSink() = default;
    virtual void handleIncomingMidiMessage (MidiInPort& source, const juce::MidiMessage& message) = 0;
};

/** An open input port. Delivers to its sink between start() and stop(). */
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;
    virtual MidiPortInfo getInfo() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

/** An open output port. */
class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;
    virtual MidiPortInfo getInfo() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

/** Lists and opens ports. */
class MidiPorts
{
public:
    virtual ~MidiPorts() = default;

    virtual std::vector<MidiPortInfo> getInputs() = 0;
    virtual std::vector<MidiPortInfo> getOutputs() = 0;

    /** Null when the port is gone or cannot be opened. */
    virtual std::unique_ptr<MidiInPort> openInput (const juce::String& identifier, MidiInputSink& sink) = 0;
    virtual std::unique_ptr<MidiOutPort> openOutput (const juce::String& identifier) = 0;
};

/** The first port whose name contains the text, or nullptr. */
inline const MidiPortInfo* findFirstPortNamed (const std::vector<MidiPortInfo>& ports, const juce::String& text)
{
    for (auto& port : ports)
        if (port.name.contains (text))
            return &port;

    return nullptr;
}
