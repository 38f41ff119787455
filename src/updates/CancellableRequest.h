#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

class CancellableRequest;

/**
    Lets one thread end the web request another thread is making: cancel()
    breaks off the request that is connecting or being read at that moment,
    and any request opened after it until reset().

    A thread that stops a worker calls cancel() (from its exit signal, say),
    so the worker never sits in a slow connection while its owner waits.
*/
class StreamCanceller final
{
public:
    StreamCanceller() = default;

    /** Any thread. */
    void cancel();

    bool isCancelled() const noexcept       { return cancelled; }

    /** Makes later requests run again; call it before starting new work. */
    void reset() noexcept                   { cancelled = false; }

private:
    friend class CancellableRequest;
    void attach (juce::WebInputStream& stream);
    void detach();

    std::mutex lock;
    juce::WebInputStream* current = nullptr;
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE (StreamCanceller)
};

/**
    A GET request whose stream a StreamCanceller can cancel from another
    thread, from before it connects until it is gone.
*/
class CancellableRequest final
{
public:
    /** The canceller may be null: the request then runs to its own end. */
    CancellableRequest (const juce::URL& url, StreamCanceller* canceller);
    ~CancellableRequest();

    juce::WebInputStream& getStream() noexcept  { return stream; }

    /** False when no connection was made, or the request was cancelled. */
    bool connect();

    /**
        Reads the whole body into the block, refusing more than maxBytes.
        False when the body is larger, cut short of its announced length,
        broken off by an error, or cancelled.
    */
    bool readBody (juce::MemoryBlock& body, size_t maxBytes);

private:
    juce::WebInputStream stream;
    StreamCanceller* canceller;

    JUCE_DECLARE_NON_COPYABLE (CancellableRequest)
};
