/*
 * Runs MIDI ports inside the process: the far side adds ports and queues messages, the editor
 * lists and opens them through MidiPorts, and every message in either direction passes through one
 * time-ordered queue that a single worker thread drains. enqueue keys each delivery by due time
 * and arrival number, and holds a port's due time at or after that port's last one, so per-port
 * order survives delays. deliver holds deliveryLock for the whole call, and setStarted and
 * closeInput take it too, so stopping or destroying an InPort waits for a delivery that is
 * running.
 */
#include "LoopbackMidiHub.h"

#include <juce_events/juce_events.h>

namespace
{
    // High-resolution millisecond counter behind every due time; only differences between its
    // values are used.
    double nowMs()  { return juce::Time::getMillisecondCounterHiRes(); }
}

juce::String describeMidiBytes (const juce::uint8* data, int size, int maxBytes)
{
    // Example: a 143-byte SysEx with maxBytes 16 gives the first 16 bytes in upper-case hex
    // followed by " ... (143 bytes)"; a size at or below maxBytes gives every byte and no suffix.
    juce::String text = juce::String::toHexString (data, juce::jmin (size, maxBytes)).toUpperCase();

    if (size > maxBytes)
        text << " ... (" << size << " bytes)";

    return text;
}

//==============================================================================
class LoopbackMidiHub::InPort final : public MidiInPort
{
public:
    // Holds a reference to the hub, so the hub must outlive it; started begins false, so nothing
    // reaches the sink until start().
    InPort (LoopbackMidiHub& h, MidiPortInfo i, MidiInputSink& s) : hub (h), info (std::move (i)), sink (s) {}
    // Takes deliveryLock inside closeInput, so destruction waits for a delivery to this handle
    // that is still running.
    ~InPort() override                      { hub.closeInput (*this); }

    MidiPortInfo getInfo() const override   { return info; }
    void start() override                   { hub.setStarted (*this, true); }
    void stop() override                    { hub.setStarted (*this, false); }

    LoopbackMidiHub& hub;
    const MidiPortInfo info;
    MidiInputSink& sink;
    bool started = false;    // guarded by the hub's stateLock
};

class LoopbackMidiHub::OutPort final : public MidiOutPort
{
public:
    OutPort (LoopbackMidiHub& h, MidiPortInfo i) : hub (h), info (std::move (i)) {}
    // Closing only logs: the hub keeps no list of open outputs, and messages to the far side go to
    // the port's receiver, not through this handle.
    ~OutPort() override                     { hub.log ("editor closed output '" + info.name + "'"); }

    MidiPortInfo getInfo() const override   { return info; }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // Queued with no delay, so the receiver is called on the worker thread, never on the
        // sending one; false marks the direction away from the editor.
        hub.enqueue ({ false, info.identifier, message }, 0);
    }

    LoopbackMidiHub& hub;
    const MidiPortInfo info;
};

//==============================================================================
class LoopbackMidiHub::Worker final : public juce::Thread
{
public:
    explicit Worker (LoopbackMidiHub& h) : juce::Thread ("Loopback MIDI"), hub (h) {}

    // Delivers one due message per pass; otherwise sleeps for the time deliverNext set, or
    // indefinitely (-1) on an empty queue, until enqueue or the destructor signals wakeUp.
    void run() override
    {
        while (! threadShouldExit())
        {
            int wait = -1;

            if (! hub.deliverNext (wait))
                wakeUp.wait (wait);
        }
    }

    void wake()     { wakeUp.signal(); }

private:
    LoopbackMidiHub& hub;
    juce::WaitableEvent wakeUp;
};

//==============================================================================
LoopbackMidiHub::LoopbackMidiHub()
    : worker (std::make_unique<Worker> (*this))
{
    // Started only in the body: worker is the last member, so everything its loop reads already
    // exists.
    worker->startThread();
}

LoopbackMidiHub::~LoopbackMidiHub()
{
    // Signal first, then wake, so a worker sleeping in wait (-1) returns and sees the exit flag;
    // stopThread then waits up to 2000 ms.
    worker->signalThreadShouldExit();
    worker->wake();
    worker->stopThread (2000);

    jassert (openInputs.empty());   // every port opened on the hub must be closed before it goes
}

//==============================================================================
juce::String LoopbackMidiHub::addInput (const juce::String& name)
{
    return addPort (name, true, {});
}

juce::String LoopbackMidiHub::addOutput (const juce::String& name, Receiver receiver)
{
    return addPort (name, false, std::move (receiver));
}

juce::String LoopbackMidiHub::addPort (const juce::String& name, bool isInput, Receiver receiver)
{
    juce::String identifier;

    {
        const juce::ScopedLock sl (stateLock);
        // Numbers count from 1 and are never reused, so the first port is "loopback:1" and a port
        // added again after removePort gets a new identifier.
        identifier = "loopback:" + juce::String (nextPortNumber++);
        ports.push_back ({ identifier, name, isInput, false, std::move (receiver) });
    }

    log (juce::String (isInput ? "input" : "output") + " '" + name + "' added as " + identifier);
    return identifier;
}

void LoopbackMidiHub::removePort (const juce::String& identifier)
{
    juce::String name;

    {
        // deliveryLock first, so removal waits for a delivery in progress; juce::CriticalSection
        // is reentrant, so a call from inside a delivery on the worker thread goes on.
        const juce::ScopedLock dl (deliveryLock);
        const juce::ScopedLock sl (stateLock);

        auto found = std::find_if (ports.begin(), ports.end(), [&] (const Port& p) { return p.identifier == identifier; });

        if (found == ports.end())
            return;

        name = found->name;
        // Handles opened on it stay in openInputs, and messages still queued for it are dropped by
        // deliver with a log line.
        ports.erase (found);
    }

    log ("'" + name + "' (" + identifier + ") removed");
}

void LoopbackMidiHub::renamePort (const juce::String& identifier, const juce::String& newName)
{
    {
        const juce::ScopedLock sl (stateLock);

        // An unknown identifier is ignored and nothing is logged.
        if (auto* port = findPort (identifier))
            port->name = newName;
        else
            return;
    }

    log (identifier + " renamed to '" + newName + "'");
}

// Only later opens are affected; handles already open keep working.
void LoopbackMidiHub::setFailsToOpen (const juce::String& identifier, bool shouldFail)
{
    const juce::ScopedLock sl (stateLock);

    if (auto* port = findPort (identifier))
        port->failsToOpen = shouldFail;
}

// Callers must hold stateLock, and the pointer is only good while they do, since removePort erases
// from the vector.
LoopbackMidiHub::Port* LoopbackMidiHub::findPort (const juce::String& identifier)
{
    for (auto& port : ports)
        if (port.identifier == identifier)
            return &port;

    return nullptr;
}

//==============================================================================
std::vector<MidiPortInfo> LoopbackMidiHub::getInputs()    { return listPorts (true); }
std::vector<MidiPortInfo> LoopbackMidiHub::getOutputs()   { return listPorts (false); }

// A snapshot copied under stateLock, in the order the ports were added.
std::vector<MidiPortInfo> LoopbackMidiHub::listPorts (bool inputs)
{
    const juce::ScopedLock sl (stateLock);
    std::vector<MidiPortInfo> list;

    for (auto& port : ports)
        if (port.isInput == inputs)
            list.push_back ({ port.name, port.identifier });

    return list;
}

std::unique_ptr<MidiInPort> LoopbackMidiHub::openInput (const juce::String& identifier, MidiInputSink& sink)
{
    std::unique_ptr<InPort> opened;
    juce::String outcome;

    {
        const juce::ScopedLock sl (stateLock);
        auto* port = findPort (identifier);

        // An unknown identifier or the wrong direction returns null without a log line; a port set
        // to fail also returns null but is logged.
        if (port == nullptr || ! port->isInput)
            return {};

        if (port->failsToOpen)
        {
            outcome = "editor could not open input '" + port->name + "'";
        }
        else
        {
            opened = std::make_unique<InPort> (*this, MidiPortInfo { port->name, identifier }, sink);
            // Registered before the handle is returned so deliver can find it; it still gets
            // nothing until start().
            openInputs.push_back (opened.get());
            outcome = "editor opened input '" + port->name + "'";
        }
    }

    log (outcome);
    return opened;
}

std::unique_ptr<MidiOutPort> LoopbackMidiHub::openOutput (const juce::String& identifier)
{
    std::unique_ptr<OutPort> opened;
    juce::String outcome;

    {
        const juce::ScopedLock sl (stateLock);
        auto* port = findPort (identifier);

        if (port == nullptr || port->isInput)
            return {};

        if (port->failsToOpen)
        {
            outcome = "editor could not open output '" + port->name + "'";
        }
        else
        {
            opened = std::make_unique<OutPort> (*this, MidiPortInfo { port->name, identifier });
            outcome = "editor opened output '" + port->name + "'";
        }
    }

    log (outcome);
    return opened;
}

void LoopbackMidiHub::setStarted (InPort& port, bool shouldDeliver)
{
    // Taking deliveryLock means that once stop() returns, no delivery is running.
    const juce::ScopedLock dl (deliveryLock);
    const juce::ScopedLock sl (stateLock);
    // Start and stop take both locks like deliver, so a stop called from inside the sink on the
    // worker thread does not block, the lock being reentrant.
    port.started = shouldDeliver;
}

void LoopbackMidiHub::closeInput (InPort& port)
{
    {
        const juce::ScopedLock dl (deliveryLock);
        const juce::ScopedLock sl (stateLock);
        // Erasing the pointer under deliveryLock is what keeps the readers in deliver alive; the
        // log line then uses the handle's own copied name.
        openInputs.erase (std::remove (openInputs.begin(), openInputs.end(), &port), openInputs.end());
    }

    log ("editor closed input '" + port.info.name + "'");
}

//==============================================================================
void LoopbackMidiHub::sendToEditor (const juce::String& inputIdentifier, const juce::MidiMessage& message, int delayMs)
{
    // true sends the delivery to the editor's started inputs on that port.
    enqueue ({ true, inputIdentifier, message }, delayMs);
}

void LoopbackMidiHub::enqueue (Delivery delivery, int delayMs)
{
    {
        const juce::ScopedLock ql (queueLock);

        // operator[] makes a zero entry on a port's first message, so that message is due at just
        // now plus the delay.
        auto& lastDue = lastDueOnPort[delivery.identifier];
        // Example: sent at 1000 with delayMs 500 it is due at 1500; the next one sent at 1010 with
        // delay 0 gets max (1010, 1500) = 1500 and comes after by sequence. Negative delays count
        // as 0.
        const auto due = juce::jmax (nowMs() + juce::jmax (0, delayMs), lastDue);
        lastDue = due;

        // With equal due times the ever-growing sequence keeps arrival order.
        queue.emplace (std::make_pair (due, nextSequence++), std::move (delivery));
    }

    // Woken after queueLock is released, so the worker can take it at once.
    worker->wake();
}

bool LoopbackMidiHub::deliverNext (int& millisecondsToWait)
{
    Delivery next;

    {
        const juce::ScopedLock ql (queueLock);

        if (queue.empty())
        {
            millisecondsToWait = -1;
            return false;
        }

        const auto first = queue.begin();
        const auto waitFor = first->first.first - nowMs();

        if (waitFor > 0)
        {
            // Rounded up to whole milliseconds and at least 1, so the worker does not wake early
            // and spin; 2.3 ms left gives 3.
            millisecondsToWait = juce::jmax (1, juce::roundToInt (std::ceil (waitFor)));
            return false;
        }

        // Removed and delivering set under the same lock, so isIdle never sees an empty queue
        // while a message is in flight.
        next = std::move (first->second);
        queue.erase (first);
        delivering = true;
    }

    // No queueLock held here, so a sink or receiver may queue new messages without deadlock.
    deliver (next);

    const juce::ScopedLock ql (queueLock);
    delivering = false;
    return true;
}

void LoopbackMidiHub::deliver (const Delivery& delivery)
{
    // The readers and receiver are copied under stateLock and called after it is released, so a
    // callback may call hub methods that take stateLock.
    const juce::ScopedLock dl (deliveryLock);

    std::vector<InPort*> readers;
    Receiver receiver;
    juce::String portName;

    {
        const juce::ScopedLock sl (stateLock);
        auto* port = findPort (delivery.identifier);

        if (port == nullptr)
        {
            log ("dropped, " + delivery.identifier + " is gone: "
                 + describeMidiBytes (delivery.message.getRawData(), delivery.message.getRawDataSize()));
            return;
        }

        portName = port->name;

        if (delivery.toEditor)
        {
            // Every started handle open on the port gets the message in turn; stopped ones are
            // skipped.
            for (auto* input : openInputs)
                if (input->info.identifier == delivery.identifier && input->started)
                    readers.push_back (input);
        }
        else
        {
            // A copy of the std::function, so the call uses nothing of the Port entry after
            // stateLock is released.
            receiver = port->receiver;
        }
    }

    const auto bytes = describeMidiBytes (delivery.message.getRawData(), delivery.message.getRawDataSize());

    if (delivery.toEditor)
    {
        log ("'" + portName + "' -> editor" + (readers.empty() ? " (nobody listening): " : ": ") + bytes);

        // The readers stay alive: closing an input takes deliveryLock first.
        for (auto* input : readers)
            input->sink.handleIncomingMidiMessage (*input, delivery.message);
    }
    else
    {
        log ("editor -> '" + portName + "': " + bytes);

        // An output added with an empty receiver only logs.
        if (receiver != nullptr)
            receiver (delivery.message);
    }
}

bool LoopbackMidiHub::isIdle() const
{
    const juce::ScopedLock ql (queueLock);
    return queue.empty() && ! delivering;
}

//==============================================================================
void LoopbackMidiHub::log (const juce::String& text)   { events.add (text); }
// Returns a copy of the lines, so the caller reads a snapshot.
juce::StringArray LoopbackMidiHub::getLog() const        { return events.getLines(); }
void LoopbackMidiHub::clearLog()                         { events.clear(); }
