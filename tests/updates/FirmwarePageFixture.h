#pragma once

#include "../device/FirmwareImages.h"
#include "../project/ProjectFixtures.h"

#include "project/FileDialogs.h"
#include "updates/VuroUpdateGUI.h"

#include <deque>

/*
    The firmware page as the editor holds it - registered with the device link,
    its backup pulling the project - against the simulated Vuro 2 on a
    loopback hub. The page's clock is the test's: the stream's ticks and the
    waits happen when the test moves it and calls the page's timers.
*/
namespace firmware_page
{
    using namespace firmware_files;
    using project_fixtures::pumpFor;
    using project_fixtures::pumpUntil;

    template <typename Change>
    SimulatedVuro::Faults faultsOf (Change change)
    {
        SimulatedVuro::Faults faults;
        change (faults);
        return faults;
    }

    /** Answers the file dialogs with these files in turn, then cancels them; no window opens. */
    struct ScopedFileDialogAnswers
    {
        explicit ScopedFileDialogAnswers (std::vector<juce::File> inOrder) : answers (std::move (inOrder))
        {
            FileDialogs::setAnswerer ([this] (const FileDialogs::Request& request)
            {
                titles.add (request.title);
                return next < answers.size() ? answers[next++] : juce::File();
            });
        }

        ~ScopedFileDialogAnswers()  { FileDialogs::setAnswerer ({}); }

        std::vector<juce::File> answers;
        std::size_t next = 0;
        juce::StringArray titles;
    };

    class FirmwarePage : public project_fixtures::ProjectWithDevice
    {
    public:
        void startPage (SimulatedVuro::Setup setup = {}, SimulatedVuro::Faults faults = {})
        {
            page = nullptr;
            start (setup);
            device->setFaults (faults);

            page = std::make_unique<VuroUpdateGUI> (&editor->link, nullptr, nullptr,
                                                    [this] { projects().pullProject (true); },
                                                    [this] { return now; });
            page->setSize (230, 685);
            page->askQuestion = [this] (juce::MessageBoxIconType, const juce::String& text, bool, juce::Component*)
            {
                questions.add (text);

                if (answers.empty())
                    return 0;

                const auto answer = answers.front();
                answers.pop_front();
                return answer;
            };

            editor->link.addStatusListener (page.get());
            editor->link.addSubmoduleListener (page.get());
            editor->link.addReadyForUpdateListener (page.get());
        }

        void TearDown() override
        {
            if (page != nullptr)
            {
                editor->link.removeStatusListener (page.get());
                editor->link.removeSubmoduleListener (page.get());
                editor->link.unregisterReadyForUpdateListener (page.get());
                page = nullptr;
            }
        }

        /** Loads a file of count whole messages and answers the two questions: Ok, then backup or not. */
        void loadAndStart (int count, bool backup = false)
        {
            fileBytes = firmwareImage (count);
            page->onFilePicked (scratch.write ("update.syx", fileBytes));
            ASSERT_EQ (page->getViewState(), VuroUpdateGUI::VuroUpdateState::FileLoaded) << page->getProblemText();

            answers = { 1, backup ? 1 : 0 };
            page->onStartClicked();
        }

        /** Until the page streams (the device restarted into update mode), or false. */
        bool untilStreaming()
        {
            return pumpUntil ([this] { return page->isStreaming(); }, 8000);
        }

        /** One tick of the stream with the clock moved on by ms. */
        void tick (double ms = 1.0)
        {
            now += ms;
            page->timerCallback (VuroUpdateGUI::sendTimer);
        }

        /** Ticks until the page leaves the stream; false after limit ticks. */
        bool streamToTheEnd (int limit)
        {
            for (int i = 0; i < limit && page->isStreaming(); ++i)
                tick();

            return ! page->isStreaming();
        }

        /** Ends the wait after the last message. */
        void endFinalWait()
        {
            now += VuroUpdateGUI::finalWaitMs;
            page->timerCallback (VuroUpdateGUI::finalWaitTimer);
        }

        int firmwareMessagesReceived()
        {
            pumpUntil ([this] { return hub.isIdle(); });
            return device->getFirmwareReception().messages;
        }

        Scratch scratch;
        std::unique_ptr<VuroUpdateGUI> page;
        double now = 1000.0;
        std::deque<int> answers;
        juce::StringArray questions;
        Bytes fileBytes;
    };
}
