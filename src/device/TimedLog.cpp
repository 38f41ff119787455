/*
 * Keeps a lock-guarded, bounded list of timestamped lines and optionally appends each to a file;
 * setFile first writes out the lines already held.
 */
#include "TimedLog.h"

void TimedLog::add (const juce::String& text)
{
    // The line is built before locking, so the lock covers only the deque and the file.
    const auto line = juce::String (juce::Time::getMillisecondCounterHiRes() - startTime, 1) + " ms  " + text;

    const juce::ScopedLock sl (lock);
    lines.push_back (line);

    // Each add grows the deque by one, so one pop keeps it at maximumLines.
    if (lines.size() > maximumLines)
        lines.pop_front();

    // A default File means no file was set.
    if (file != juce::File())
        file.appendText (line + "\n");
}

juce::StringArray TimedLog::getLines() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray copy;

    for (auto& line : lines)
        copy.add (line);

    return copy;
}

int TimedLog::countLines (const juce::String& containing) const
{
    const juce::ScopedLock sl (lock);
    return (int) std::count_if (lines.begin(), lines.end(), [&] (const juce::String& l) { return l.contains (containing); });
}

void TimedLog::clear()
{
    const juce::ScopedLock sl (lock);
    lines.clear();
}

void TimedLog::setFile (const juce::File& newFile)
{
    const juce::ScopedLock sl (lock);
    file = newFile;

    for (auto& line : lines)
        file.appendText (line + "\n");
}
