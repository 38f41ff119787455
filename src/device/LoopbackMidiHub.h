#pragma once

#include "MidiPorts.h"
#include "TimedLog.h"

#include <functional>
#include <map>

/**
    MIDI ports that live inside this process: a stand-in for the system's MIDI
    driver, so the editor can be run and tested against a simulated controller
    and a simulated workstation program on a machine without MIDI.

    Seen from the editor (through MidiPorts) the hub lists inputs and outputs
    like a driver. The far side - the simulated devices - adds ports, writes
    to the inputs with sendToEditor() and is handed what the editor writes to
    an output through the receiver it gave for it.

    Every message, in both directions, is delivered on the hub's own worker
    thread, in order per port, as a driver's MIDI thread would. Controls make
    the awkward moments of a real driver happen on purpose: ports that appear,
    vanish or change their name, ports that cannot be opened, and messages
    that come late. Everything is written to a log with the time.

    The hub must outlive every port opened on it.
*/
class LoopbackMidiHub final : public MidiPorts
{
public:
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    LoopbackMidiHub();
    ~LoopbackMidiHub() override;

    //==============================================================================
    // The far side.

    /** Adds a port that the editor reads from, and returns its identifier. */
    juce::String addInput (const juce::String& name);

    /** Adds a port that the editor writes to; receiver gets each message on the hub's thread. */
    juce::String addOutput (const juce::String& name, Receiver receiver);

    /**
        Takes a port out of the lists, as when a cable is pulled. Whoever opened
        it keeps a handle that carries nothing any more. Waits for a delivery
        to or from the port that is in progress, unless called from inside one.
    */
    void removePort (const juce::String& identifier);

    /** Lists the port under another name from now on; open handles keep the old one. */
    void renamePort (const juce::String& identifier, const juce::String& newName);

    /** Makes opening the port fail (or work again). */
    void setFailsToOpen (const juce::String& identifier, bool shouldFail);

    /**
        Queues a message for whoever has the input open and started. It is
        delivered no earlier than delayMs from now and never before a message
        queued earlier on the same port.
    */
    void sendToEditor (const juce::String& inputIdentifier, const juce::MidiMessage& message, int delayMs = 0);

    /** True when no message is waiting or being delivered. */
    bool isIdle() const;

    /** What happened so far, one line per event, oldest first (the last few thousand). */
    juce::StringArray getLog() const;
    void clearLog();

    //==============================================================================
    // The editor's side.

    std::vector<MidiPortInfo> getInputs() override;
    std::vector<MidiPortInfo> getOutputs() override;
    std::unique_ptr<MidiInPort> openInput (const juce::String& identifier, MidiInputSink& sink) override;
    std::unique_ptr<MidiOutPort> openOutput (const juce::String& identifier) override;

private:
    struct Port
    {
        juce::String identifier, name;
        bool isInput = true;
        bool failsToOpen = false;
        Receiver receiver;
    };

    struct Delivery
    {
        bool toEditor = true;
        juce::String identifier;
        juce::MidiMessage message;
    };

    class InPort;
    class OutPort;
    class Worker;

    juce::String addPort (const juce::String& name, bool isInput, Receiver receiver);
    Port* findPort (const juce::String& identifier);
    std::vector<MidiPortInfo> listPorts (bool inputs);
    void enqueue (Delivery delivery, int delayMs);
    bool deliverNext (int& millisecondsToWait);
    void deliver (const Delivery& delivery);
    void setStarted (InPort& port, bool shouldDeliver);
    void closeInput (InPort& port);
    void log (const juce::String& text);

    // Lock order: deliveryLock, then stateLock; queueLock and the log's lock are
    // taken alone and nothing is called while they are held. deliveryLock is held for
    // a whole delivery, so closing a port waits until it is no longer used.
    juce::CriticalSection deliveryLock, stateLock;
    mutable juce::CriticalSection queueLock;

    std::vector<Port> ports;              // in listing order
    std::vector<InPort*> openInputs;
    int nextPortNumber = 1;

    std::map<std::pair<double, std::uint64_t>, Delivery> queue;   // by due time, then arrival
    std::map<juce::String, double> lastDueOnPort;
    std::uint64_t nextSequence = 0;
    bool delivering = false;

    TimedLog events;

    std::unique_ptr<Worker> worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopbackMidiHub)
};

/** The bytes of a message in hexadecimal, cut short after maxBytes ("F0 7E ... (143 bytes)"). */
juce::String describeMidiBytes (const juce::uint8* data, int size, int maxBytes = 16);
