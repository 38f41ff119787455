#pragma once

#include <juce_core/juce_core.h>

#include <deque>

/**
    A log of events, each line starting with the milliseconds since the log
    was made. Keeps the last few thousand lines; may also append every line
    to a file. Any thread may use it.
*/
class TimedLog
{
public:
    void add (const juce::String& text);

    juce::StringArray getLines() const;
    int countLines (const juce::String& containing) const;
    void clear();

    /** Appends the lines so far and every later one to the file. */
    void setFile (const juce::File& file);

private:
    static constexpr std::size_t maximumLines = 5000;

    mutable juce::CriticalSection lock;
    std::deque<juce::String> lines;
    juce::File file;
    const double startTime = juce::Time::getMillisecondCounterHiRes();
};
