/*
 * StreamCanceller lets another thread stop a request. It records a cancel under its mutex and
 * passes it on to whichever stream is attached. CancellableRequest attaches its stream for its
 * whole lifetime. connect and readBody both check the flag, so a cancelled request reports
 * failure.
 */
#include "CancellableRequest.h"

void StreamCanceller::cancel()
{
    const std::lock_guard<std::mutex> guard (lock);
    cancelled = true;

    if (current != nullptr)
        current->cancel();
}

void StreamCanceller::attach (juce::WebInputStream& stream)
{
    const std::lock_guard<std::mutex> guard (lock);
    current = &stream;

    // A cancel that came before the stream was attached still stops it here.
    if (cancelled)
        stream.cancel();
}

void StreamCanceller::detach()
{
    const std::lock_guard<std::mutex> guard (lock);
    current = nullptr;
}

//==============================================================================
CancellableRequest::CancellableRequest (const juce::URL& url, StreamCanceller* cancellerToUse)
    : stream (url, false), canceller (cancellerToUse)
{
    if (canceller != nullptr)
        canceller->attach (stream);
}

CancellableRequest::~CancellableRequest()
{
    // The canceller must not reach the stream once it is being taken down.
    if (canceller != nullptr)
        canceller->detach();
}

bool CancellableRequest::connect()
{
    if (canceller != nullptr && canceller->isCancelled())
        return false;

    // The flag is checked again after connecting, so a cancel made while the connection was
    // opening still counts as a failure.
    return stream.connect (nullptr) && ! (canceller != nullptr && canceller->isCancelled());
}

bool CancellableRequest::readBody (juce::MemoryBlock& body, size_t maxBytes)
{
    // -1 when the server gives no length; a known length above the cap fails before anything is
    // read.
    const auto announced = stream.getTotalLength();

    if (announced > (juce::int64) maxBytes)
        return false;

    juce::HeapBlock<char> buffer (8192);

    for (;;)
    {
        const auto count = stream.read (buffer, 8192);

        if (count <= 0)
            break;

        // The cap is checked for each chunk, so a body with no announced length still cannot grow
        // past maxBytes.
        if (body.getSize() + (size_t) count > maxBytes)
            return false;

        body.append (buffer, (size_t) count);
    }

    if (stream.isError() || (canceller != nullptr && canceller->isCancelled()))
        return false;

    // With a known length the body must match it exactly, so a download that ends short fails.
    return announced < 0 || (juce::int64) body.getSize() == announced;
}
