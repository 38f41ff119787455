#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/**
    The editor's file dialogs: the system's (or the framework's own where the
    system offers none), each with a title, a start folder and file patterns.

    Tests and scripted runs may answer every dialog themselves through
    setAnswerer(): no window opens, and the answer is handed over at once.
*/
struct FileDialogs
{
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        juce::String patterns;     // "*.vkt;*.vuproj"; empty: any file
        bool saving = false;
    };

    /** Answers a request with a file, or with juce::File() for a cancelled dialog. */
    using Answerer = std::function<juce::File (const Request&)>;

    /** A modal save dialog that warns before an existing file is picked; juce::File() when cancelled. */
    static juce::File chooseFileToSave (const Request& request);

    /**
        Opens an asynchronous dialog, kept alive by `holder` (which replaces and
        deletes a previous one); `done` gets the chosen file, or juce::File()
        when the dialog was cancelled.
    */
    static void launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request,
                        std::function<void (const juce::File&)> done);

    /** While set, no dialog opens: every request is answered by this function. */
    static void setAnswerer (Answerer answerer);
};
