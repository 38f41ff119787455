#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

/**
    A firmware update file: a run of SysEx messages (F0, seven-bit data, F7)
    with no header, count or checksum, read whole into memory and handed out
    one message at a time.

    The loader only judges the bytes; the name of the file plays no part.
*/
class SysexUpdateFile
{
public:
    enum class State : std::uint8_t
    {
        Loaded   = 0,   ///< checks passed, nothing handed out yet
        Sending  = 1,   ///< messages are being handed out
        Finished = 2,   ///< the last message has been handed out
        Invalid  = 3    ///< missing, too large, unreadable or not a clean SysEx run
    };

    /** Why a file was not taken. */
    enum class Problem : std::uint8_t
    {
        none,
        notAFile,         ///< missing, a folder, or not a regular file (a device, a pipe)
        tooLarge,         ///< more than maximumSize bytes
        unreadable,
        notSysex,         ///< breaks the byte rules
        notWholeMessages  ///< passes the byte rules, but is empty, ends inside a message or has a stray F7
    };

    static constexpr std::size_t maximumSize = 4194304;

    /** Reads the file; a file over maximumSize bytes is refused by its size without being read. */
    explicit SysexUpdateFile (const juce::File& file);

    /** Takes the bytes as they are, with no size limit. */
    SysexUpdateFile (const void* data, std::size_t size);

    bool isValid() const noexcept               { return state != State::Invalid; }
    State getState() const noexcept             { return state; }
    Problem getProblem() const noexcept         { return problem; }

    /** True when the bytes split into whole F0 ... F7 messages and nothing else, and there is at least one. */
    bool isWholeMessages() const noexcept       { return wholeMessages; }

    const juce::File& getFile() const noexcept  { return file; }
    std::size_t getTotalSize() const noexcept   { return totalSize; }
    const juce::MemoryBlock& getData() const noexcept { return data; }

    /** Moves to Sending, whatever the state was. */
    void startSending() noexcept                { state = State::Sending; }

    /**
        The next message: its first byte and one past its F7. Nothing once
        Finished or Invalid, or when no F7 follows. Calls onProgress with the
        fraction handed out, then moves Loaded to Sending and Sending to
        Finished once the end is reached.
    */
    std::optional<std::pair<const std::uint8_t*, const std::uint8_t*>> nextMessage();

    /** Called by nextMessage() with the fraction of the data handed out. */
    std::function<void (double)> onProgress;

private:
    void check();

    juce::File file;
    State state = State::Invalid;
    Problem problem = Problem::none;
    std::size_t readOffset = 0;
    std::size_t totalSize = 0;
    juce::MemoryBlock data;
    bool wholeMessages = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SysexUpdateFile)
};

/**
    The loader's byte rule: F0 opens a message (not inside one), F7 closes one
    (and is let pass between messages), every other byte lies inside a message
    and is below 0x80. An empty span and one that ends inside a message pass.
*/
bool isCleanSysexRun (const std::uint8_t* data, std::size_t size) noexcept;

/** True when the bytes are one or more whole messages F0 ... F7 back to back, and nothing else. */
bool isWholeSysexMessages (const std::uint8_t* data, std::size_t size) noexcept;
