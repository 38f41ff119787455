/*
 * Routes each file dialog either to an installed answerer or to a juce::FileChooser. The answerer
 * sits in a function-local static that both entry points share, and setAnswerer replaces it; an
 * empty function brings the real dialogs back. chooseFileToSave blocks until it has an answer,
 * while launch returns at once and reports the file through done.
 */
#include "FileDialogs.h"

namespace
{
    FileDialogs::Answerer& answererInUse()
    {
        static FileDialogs::Answerer answerer;
        return answerer;
    }
}

void FileDialogs::setAnswerer (Answerer answerer)
{
    answererInUse() = std::move (answerer);
}

juce::File FileDialogs::chooseFileToSave (const Request& request)
{
    if (auto& answerer = answererInUse())
        return answerer (request);

    juce::FileChooser chooser (request.title, request.startFolder, request.patterns, true);

    if (chooser.browseForFileToSave (true))
        return chooser.getResult();

    return {};
}

void FileDialogs::launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request,
                          std::function<void (const juce::File&)> done)
{
    if (auto& answerer = answererInUse())
    {
        done (answerer (request));
        return;
    }

    // The chooser lives in the caller's holder because the asynchronous dialog needs it alive
    // until done runs.
    holder = std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.patterns, true);

    const auto flags = request.saving
        ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
              | juce::FileBrowserComponent::warnAboutOverwriting
        : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    holder->launchAsync (flags, [done = std::move (done)] (const juce::FileChooser& chooser)
    {
        done (chooser.getResult());
    });
}
