/*
 * Drives ProjectManager and MainComponent through their file commands, keys and drops, with every
 * dialog answered by the test. DialogRecorder answers alert windows from a timer while their modal
 * loops run and records each message. ScopedDialogAnswers installs a FileDialogs answerer that
 * returns listed files in order and then cancels. The tests check which question each command
 * asks, that Cancel changes nothing, which loading and saving errors appear, and how save-as names
 * files and treats existing ones. With a device fixture they also check that a backup before an
 * update signals readiness only when it was written.
 */
#include "FileFixtures.h"
#include "../ui/GuiTestHelpers.h"
#include "ProjectFixtures.h"

#include "app/MainComponent.h"
#include "ui/UiTexts.h"
#include "project/FileDialogs.h"
#include "project/ProjectManager.h"

using namespace file_fixtures;

namespace
{
    /**
        Answers every alert window that opens while it lives, through its modal
        loop, and keeps each message; `answer` gives the result for a message
        (1 "Ok", 0 "Cancel" or the cross).
    */
    struct DialogRecorder final : private juce::Timer
    {
        // By default every message is answered with 1, which stands for Ok.
        explicit DialogRecorder (std::function<int (const juce::String&)> answerFor = [] (const juce::String&) { return 1; })
            : answer (std::move (answerFor))
        {
            // Polls every 10 ms for a modal alert window.
            startTimer (10);
        }

        // The timer is stopped in the destructor body because the members are destroyed before the
        // Timer base; a callback after that point would use a destroyed vector and function.
        ~DialogRecorder() override   { stopTimer(); }

        std::vector<juce::String> messages;

    private:
        void timerCallback() override
        {
            // Looks only at the topmost modal component; anything that is not a CustomAlertWindow
            // is left alone.
            auto* window = dynamic_cast<CustomAlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));

            // The "answered" mark keeps a window from being recorded twice when the timer fires
            // again before exitModalState has taken it off the modal stack.
            if (window == nullptr || window->getProperties().contains ("answered"))
                return;

            window->getProperties().set ("answered", true);
            const auto message = gui_test::messageText (*window);
            messages.push_back (message);
            // exitModalState ends the window's modal loop with the answer as its result.
            window->exitModalState (answer (message));
        }

        std::function<int (const juce::String&)> answer;
    };

    /** Answers file dialogs from a list (then cancels them), and keeps the requests. */
    struct ScopedDialogAnswers
    {
        // The answerer captures this, so the object must outlive every dialog it answers; the
        // destructor removes it.
        explicit ScopedDialogAnswers (std::vector<juce::File> answersInOrder = {}) : answers (std::move (answersInOrder))
        {
            FileDialogs::setAnswerer ([this] (const FileDialogs::Request& request)
            {
                requests.push_back (request);
                // Request n (counting from 1) gets answers[n-1], and later requests get an empty
                // File. With answers {a}, the first request gets a and the second gets an empty
                // File.
                return requests.size() <= answers.size() ? answers[requests.size() - 1] : juce::File();
            });
        }

        // Installing an empty answerer stops later dialogs from calling into this destroyed
        // object.
        ~ScopedDialogAnswers() { FileDialogs::setAnswerer ({}); }

        std::vector<juce::File> answers;
        std::vector<FileDialogs::Request> requests;
    };

    int ok (const juce::String&)       { return 1; }
    int cancel (const juce::String&)   { return 0; }

    // Adds one key element as child 0 of the current layout and marks the layout changed, which
    // leaves the project with unsaved edits.
    void addKey (ProjectManager& manager)
    {
        manager.currentLayout.getLayoutTree().addChild (v5::GridElementInterface::createValueTree (element_defaults::key ({ 1, 1, 2, 2 })),
                                                        0, nullptr);
        manager.currentLayout.markChanged();
    }

    /** A manager whose project has unsaved changes but whose layout has none (its layout was saved on its own). */
    void makeOnlyTheProjectModified (ProjectManager& manager, const ScratchFolder& scratch)
    {
        // Saving the layout to saved.vkt clears the layout's flag while the project keeps its own.
        // The ASSERTs here end only this helper, not the calling test.
        addKey (manager);
        ScopedDialogAnswers answers ({ scratch.file ("saved.vkt") });
        ASSERT_TRUE (manager.currentLayout.saveLayout());
        ASSERT_TRUE (manager.isProjectModified());
        ASSERT_FALSE (manager.currentLayout.isModified());
    }

    juce::KeyPress ctrl (char key, int moreModifiers = 0)
    {
        // The key's text character is 0; only the key code and modifiers identify the shortcut.
        return { (int) key, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | moreModifiers), 0 };
    }
}

// For each command on a manager with unsaved edits, Cancel on the single alert must leave the
// project as it was and still modified, with no file dialog opened. The question therefore has to
// come before any file is picked.
TEST (FileCommands, EachCommandAsksItsQuestionAndCancelChangesNothing)
{
    ScratchFolder scratch;
    const auto layoutFile = scratch.file ("other.vkt");
    writeTree (fullLayoutFile ("other"), layoutFile);
    const auto projectFile = scratch.file ("other.vuproj");
    writeTree (v5::VuroLabProjectInterface::createDefaultValueTree ("other"), projectFile);

    struct Case
    {
        const char* what;
        std::function<void (ProjectManager&)> run;
        // Refers to a texts:: constant that outlives the table, and is compared by value with the
        // recorded message.
        const juce::String& question;
    };

    const Case cases[] = {
        { "Ctrl+N",             [] (ProjectManager& m) { m.keyPressed (ctrl ('N'), nullptr); },       texts::layoutDiscardQuestion },
        { "Ctrl+O",             [] (ProjectManager& m) { m.keyPressed (ctrl ('O'), nullptr); },       texts::layoutDiscardQuestion },
        { "import",             [] (ProjectManager& m) { m.buttonLoadFileClicked(); },                texts::layoutDiscardQuestion },
        { "open layout",        [] (ProjectManager& m) { m.buttonLoadLayoutClicked(); },              texts::layoutDiscardQuestion },
        { "drop a layout",      [&] (ProjectManager& m) { m.openFile (layoutFile); },                 texts::layoutDiscardQuestion },
        { "open project",       [] (ProjectManager& m) { m.buttonLoadProjectClicked(); },             texts::projectDiscardQuestion },
        { "new project",        [] (ProjectManager& m) { m.newProject ("New Project"); },             texts::projectDiscardQuestion },
        { "drop a project",     [&] (ProjectManager& m) { m.openFile (projectFile); },                texts::projectDiscardQuestion },
        { "close the window",   [] (ProjectManager& m) { EXPECT_FALSE (m.confirmDiscardOnExit()); }, texts::exitDiscardQuestion },
        { "pull",               [] (ProjectManager& m) { EXPECT_FALSE (m.confirmDiscardBeforePull()); }, texts::pullDiscardQuestion },
    };

    for (auto& c : cases)
    {
        // A fresh manager for each case keeps one command's effect from reaching the next.
        ProjectManager manager (nullptr, nullptr);
        addKey (manager);
        // createCopy is deep, so later edits cannot alter the snapshot.
        const auto before = manager.project.createCopy();

        // A layout file is offered, so a command that wrongly opened its dialog before asking
        // would get an answer and show up in requests.
        ScopedDialogAnswers fileDialogs ({ layoutFile });
        DialogRecorder dialogs (cancel);
        c.run (manager);

        ASSERT_EQ (dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ (dialogs.messages[0], c.question) << c.what;
        EXPECT_TRUE (fileDialogs.requests.empty()) << c.what << ": no file dialog after Cancel";
        EXPECT_TRUE (manager.project.isEquivalentTo (before)) << c.what;
        EXPECT_TRUE (manager.isProjectModified()) << c.what;
    }
}

// With nothing unsaved, both confirmations return true and newProject renames the project, all
// without an alert.
TEST (FileCommands, NothingIsAskedWhenNothingIsUnsaved)
{
    ScratchFolder scratch;
    ProjectManager manager (nullptr, nullptr);
    DialogRecorder dialogs;

    EXPECT_TRUE (manager.confirmDiscardOnExit());
    EXPECT_TRUE (manager.confirmDiscardBeforePull());
    manager.newProject ("Fresh");
    EXPECT_EQ (manager.project["name"].toString(), "Fresh");

    // The exit question follows the project's flag only, not the layout's.
    makeOnlyTheProjectModified (manager, scratch);
    // Neither the layout save inside the helper nor this project save may raise any alert.
    manager.saveProjectToFile();
    EXPECT_TRUE (dialogs.messages.empty());
}

TEST (FileCommands, ImportingAProjectAsksTheOpenProjectQuestionLikeOpening)
{
    ScratchFolder scratch;
    const auto projectFile = scratch.file ("song.VUPROJ");
    writeTree (v5::VuroLabProjectInterface::createDefaultValueTree ("song"), projectFile);

    // Iterates over the two answer functions; comparing answer with cancel below selects the
    // expectation.
    for (auto answer : { cancel, ok })
    {
        ProjectManager manager (nullptr, nullptr);
        makeOnlyTheProjectModified (manager, scratch);
        const auto before = manager.project.createCopy();

        ScopedDialogAnswers fileDialogs ({ projectFile });
        DialogRecorder dialogs (answer);
        manager.buttonLoadFileClicked();

        ASSERT_EQ (fileDialogs.requests.size(), 1u);
        EXPECT_EQ (fileDialogs.requests[0].title, "Open Layout");
        EXPECT_EQ (fileDialogs.requests[0].patterns, "*.vkt;*.vuproj");
        ASSERT_EQ (dialogs.messages.size(), 1u);
        EXPECT_EQ (dialogs.messages[0], texts::projectDiscardQuestion);

        if (answer == cancel)
        {
            EXPECT_TRUE (manager.project.isEquivalentTo (before));
            EXPECT_TRUE (manager.isProjectModified());
        }
        else
        {
            EXPECT_EQ (manager.project["name"].toString(), "song");
            EXPECT_FALSE (manager.isProjectModified());
        }
    }
}

TEST (FileCommands, FilesThatCannotBeReadShowTheirLoadingError)
{
    ScratchFolder scratch;
    const auto brokenLayout = scratch.file ("broken.vkt");
    const auto brokenProject = scratch.file ("broken.vuproj");
    // The document is never closed, so it cannot be parsed.
    ASSERT_TRUE (brokenLayout.replaceWithText ("<VruoLabLayout name=\"broken\"><Revisions>"));
    // A valid layout saved under the project extension, which must fail as a project.
    ASSERT_TRUE (brokenProject.replaceWithText (fullLayoutFile ("not a project").toXmlString()));

    const std::vector<std::pair<std::function<void (ProjectManager&)>, juce::String>> cases {
        { [&] (ProjectManager& m) { m.openFile (brokenLayout); },   texts::layoutLoadingError },
        { [&] (ProjectManager& m) { m.openFile (brokenProject); },  texts::projectLoadingError },
        { [&] (ProjectManager& m) { ScopedDialogAnswers a ({ brokenLayout }); m.buttonLoadFileClicked(); },     texts::layoutLoadingError },
        { [&] (ProjectManager& m) { ScopedDialogAnswers a ({ brokenProject }); m.buttonLoadFileClicked(); },    texts::projectLoadingError },
        { [&] (ProjectManager& m) { ScopedDialogAnswers a ({ brokenLayout }); m.buttonLoadProjectClicked(); },  texts::projectLoadingError },
    };

    // The last case picks a layout file through the project dialog, so it must report a project
    // error, not a layout error.
    for (auto& [run, error] : cases)
    {
        ProjectManager manager (nullptr, nullptr);
        const auto before = manager.project.createCopy();
        DialogRecorder dialogs;
        run (manager);

        ASSERT_EQ (dialogs.messages.size(), 1u) << error;
        EXPECT_EQ (dialogs.messages[0], error);
        EXPECT_TRUE (manager.project.isEquivalentTo (before));
    }

    // A cancelled dialog or a file gone meanwhile ends the command without a word.
    ProjectManager manager (nullptr, nullptr);
    // An empty answer list cancels the first dialog, and the second names a file that does not
    // exist; neither may raise an alert.
    DialogRecorder dialogs;
    { ScopedDialogAnswers a; manager.buttonLoadFileClicked(); }
    { ScopedDialogAnswers a ({ scratch.file ("gone.vkt") }); manager.buttonLoadProjectClicked(); }
    EXPECT_TRUE (dialogs.messages.empty());
}

// Builds a layout file through the makeValid and follow fixtures, with a version block and a
// keyboard inside AltLayout. Opening it must show one message about the lost alternate layout and
// still load the layout named "old" into slot 0.
TEST (FileCommands, WhatAnOldFileLostIsShown)
{
    ScratchFolder scratch;
    auto source = makeValid (3, "VruoLabLayout");
    source.setProperty ("name", "old", nullptr);
    auto layout = follow (source, { "Revisions", "LayoutTag", "Layout" });
    layout.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", 3, nullptr)
          .setProperty ("commit", "0badf00d", nullptr);
    layout.getChildWithName ("AltLayout").appendChild (makeValid (3, "Keyboard"), nullptr);
    const auto file = scratch.file ("old.vkt");
    writeTree (source, file);

    ProjectManager manager (nullptr, nullptr);
    DialogRecorder dialogs;
    manager.openFile (file);

    ASSERT_EQ (dialogs.messages.size(), 1u);
    EXPECT_TRUE (dialogs.messages[0].contains ("alternate layout")) << dialogs.messages[0];
    EXPECT_EQ (manager.project.getChildWithName ("ProjectLayouts").getChild (0)["name"].toString(), "old");
}

// Each key is either used and opens a file dialog, used without one, or ignored; Ctrl+S opens a
// dialog because the layout has no file yet.
TEST (FileCommands, TheFileShortcuts)
{
    struct Case
    {
        const char* what;
        juce::KeyPress key;
        bool used;
        const char* dialogTitle;   // the dialog the key opens (cancelled here), or none
    };

    const Case cases[] = {
        { "Ctrl+O",         ctrl ('O'),                                    true,  "Open Layout" },
        { "Ctrl+o",         ctrl ('o'),                                    true,  "Open Layout" },
        { "Ctrl+Shift+O",   ctrl ('O', juce::ModifierKeys::shiftModifier), true,  "Open Layout" },
        { "Ctrl+S",         ctrl ('S'),                                    true,  "Save Layout" },   // no file yet
        { "Ctrl+Alt+S",     ctrl ('S', juce::ModifierKeys::altModifier),   true,  "Save Layout" },
        { "Ctrl+Shift+S",   ctrl ('S', juce::ModifierKeys::shiftModifier), true,  "Save Layout" },
        { "Ctrl+N",         ctrl ('N'),                                    true,  nullptr },
        { "Ctrl+Alt+N",     ctrl ('n', juce::ModifierKeys::altModifier),   true,  nullptr },
        { "Shift+S",        juce::KeyPress ('S', juce::ModifierKeys::shiftModifier, 0), false, nullptr },
        { "N",              juce::KeyPress ('N'),                          false, nullptr },
        { "Ctrl+P",         ctrl ('P'),                                    false, nullptr },
    };

    for (auto& c : cases)
    {
        ProjectManager manager (nullptr, nullptr);
        addKey (manager);
        // Clearing the modified flag keeps a discard question from coming before the key's own
        // effect.
        manager.currentLayout.clearModified();

        ScopedDialogAnswers fileDialogs;
        EXPECT_EQ (manager.keyPressed (c.key, nullptr), c.used) << c.what;

        if (c.dialogTitle != nullptr)
        {
            ASSERT_EQ (fileDialogs.requests.size(), 1u) << c.what;
            EXPECT_EQ (fileDialogs.requests[0].title, c.dialogTitle) << c.what;
        }
        else
        {
            EXPECT_TRUE (fileDialogs.requests.empty()) << c.what;
        }

        const auto layout = manager.currentLayout.getLayoutTree();
        const bool emptied = ! layout.getChildWithName ("GridElement").isValid();
        // The dialogs are cancelled here, so only a used key without a dialog may remove the key
        // element.
        EXPECT_EQ (emptied, c.used && c.dialogTitle == nullptr) << c.what << ": only Ctrl+N empties the slot";
    }
}

TEST (FileCommands, SavingALayoutAsNamesItAfterTheFile)
{
    ScratchFolder scratch;
    ProjectManager manager (nullptr, nullptr);
    addKey (manager);
    auto* undo = manager.currentLayout.getUndoManager();
    // A new transaction makes the rename done by the save an undo step of its own.
    undo->beginNewTransaction();

    {
        ScopedDialogAnswers answers ({ scratch.file ("live") });
        DialogRecorder dialogs;
        // The answer has no extension, and the file is written as live.vkt.
        EXPECT_TRUE (manager.currentLayout.saveLayoutAs());
        EXPECT_TRUE (dialogs.messages.empty()) << "live.vkt did not exist yet";
        ASSERT_EQ (answers.requests.size(), 1u);
        EXPECT_EQ (answers.requests[0].title, "Save Layout");
        // The first dialog starts in the user's documents folder.
        EXPECT_EQ (answers.requests[0].startFolder, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    }

    const auto live = scratch.file ("live.vkt");
    ASSERT_TRUE (live.existsAsFile());
    EXPECT_EQ (manager.currentLayout.getRootTree()["name"].toString(), "live");
    // The folder of the saved file becomes the last directory.
    EXPECT_EQ (manager.currentLayout.getLastDirectory(), scratch.folder);
    EXPECT_FALSE (manager.currentLayout.isModified());
    EXPECT_TRUE (manager.isProjectModified()) << "the rename is an edit of the project";

    undo->undo();
    EXPECT_EQ (manager.currentLayout.getRootTree()["name"].toString(), "Layout_1") << "an undo restores the name";

    // Picking "live" again: the file now exists, so the overwrite question comes first.
    const auto written = contentOf (live);
    {
        ScopedDialogAnswers answers ({ scratch.file ("live") });
        DialogRecorder dialogs (cancel);
        EXPECT_TRUE (manager.currentLayout.saveLayoutAs());
        ASSERT_EQ (dialogs.messages.size(), 1u);
        EXPECT_EQ (dialogs.messages[0], "\"live.vkt\" already exists.\n Do you want to overwrite it?");
    }
    // Cancelling the overwrite question must leave the earlier file byte for byte.
    EXPECT_EQ (contentOf (live), written);

    // Another case of the extension is no extension of a layout file.
    {
        ScopedDialogAnswers answers ({ scratch.file ("live.VKT") });
        EXPECT_TRUE (manager.currentLayout.saveLayoutAs());
    }
    // The expected name shows .vkt appended to the whole answer.
    EXPECT_TRUE (scratch.file ("live.VKT.vkt").existsAsFile());
}

TEST (FileCommands, ALayoutOpenedFromAnUpperCaseFileIsNotWrittenBack)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("LIVE.VKT");
    writeTree (fullLayoutFile ("LIVE"), file);
    const auto written = contentOf (file);

    ProjectManager manager (nullptr, nullptr);
    // Loads from a name with an upper-case extension; the save afterwards must return false
    // without any alert, keep the file's bytes, and leave the layout modified.
    ASSERT_TRUE (manager.loadLayoutFile (file));
    addKey (manager);

    DialogRecorder dialogs;
    EXPECT_FALSE (manager.currentLayout.saveLayout());
    EXPECT_TRUE (dialogs.messages.empty());
    EXPECT_EQ (contentOf (file), written);
    EXPECT_TRUE (manager.currentLayout.isModified());
}

TEST (FileCommands, AFailedSaveIsReportedAndLosesNothing)
{
    ScratchFolder scratch;
    const auto readOnly = scratch.file ("read-only");
    readOnly.createDirectory();
    const auto oldLayout = readOnly.getChildFile ("old.vkt");
    const auto oldProject = readOnly.getChildFile ("old.vuproj");
    writeTree (fullLayoutFile ("old"), oldLayout);
    writeTree (v5::VuroLabProjectInterface::createDefaultValueTree ("old"), oldProject);
    const auto layoutBefore = contentOf (oldLayout);
    const auto projectBefore = contentOf (oldProject);
    // The files are written first, then the folder is made read-only, so both can be read but
    // neither replaced.
    chmod (readOnly.getFullPathName().toRawUTF8(), 0555);

    ProjectManager manager (nullptr, nullptr);
    ASSERT_TRUE (manager.loadProject (oldProject));
    ASSERT_TRUE (manager.loadLayoutFile (oldLayout));
    addKey (manager);
    const auto nameBefore = manager.currentLayout.getRootTree()["name"].toString();

    DialogRecorder dialogs;
    {
        ScopedOrdinaryUser ordinaryUser;
        EXPECT_FALSE (manager.currentLayout.saveLayout());
        EXPECT_FALSE (manager.saveProjectToFile());
    }

    // The layout error comes first and names the file's full path, then the project error.
    ASSERT_EQ (dialogs.messages.size(), 2u);
    EXPECT_TRUE (dialogs.messages[0].startsWith ("Layout saving error")) << dialogs.messages[0];
    EXPECT_TRUE (dialogs.messages[0].contains (oldLayout.getFullPathName()));
    EXPECT_TRUE (dialogs.messages[1].startsWith ("Project saving error")) << dialogs.messages[1];

    EXPECT_TRUE (manager.currentLayout.isModified());
    EXPECT_TRUE (manager.isProjectModified());
    // A failed save must not apply the name the save would set.
    EXPECT_EQ (manager.currentLayout.getRootTree()["name"].toString(), nameBefore);
    EXPECT_EQ (contentOf (oldLayout), layoutBefore);
    EXPECT_EQ (contentOf (oldProject), projectBefore);

    // Saving elsewhere through the dialog fails the same way and keeps the file the project had.
    {
        // Answering "new" inside the read-only folder fails the write, so the project keeps
        // old.vuproj and no new.vuproj appears.
        ScopedDialogAnswers answers ({ readOnly.getChildFile ("new") });
        ScopedOrdinaryUser ordinaryUser;
        manager.saveAsProjectToFile();
    }
    EXPECT_EQ (*manager.getProjectFile(), oldProject);
    EXPECT_FALSE (readOnly.getChildFile ("new.vuproj").exists());
}

TEST (FileCommands, SavingAProjectAsAnExistingFileAsksFirst)
{
    ScratchFolder scratch;
    const auto existing = scratch.file ("band.vuproj");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    ProjectManager manager (nullptr, nullptr);
    // Two answers naming the same file serve the two save-as calls below.
    ScopedDialogAnswers answers ({ scratch.file ("band"), scratch.file ("band") });

    {
        DialogRecorder dialogs (cancel);
        manager.saveAsProjectToFile();
        ASSERT_EQ (dialogs.messages.size(), 1u);
        EXPECT_EQ (dialogs.messages[0], "\"band.vuproj\" already exists.\n Do you want to overwrite it daz?");
    }

    EXPECT_EQ (contentOf (existing), "keep me");
    // After Cancel the project still has no file.
    EXPECT_FALSE (manager.getProjectFile().has_value());

    {
        DialogRecorder dialogs (ok);
        manager.saveAsProjectToFile();
    }

    // With Ok the existing file is overwritten with the project, and the project takes the file's
    // name.
    EXPECT_TRUE (contentOf (existing).contains ("<VuroLabProject"));
    EXPECT_EQ (manager.project["name"].toString(), "band");
}

TEST (FileCommands, TheWindowTakesOneLayoutOrProjectFile)
{
    ScratchFolder scratch;
    const auto project = scratch.file ("song.VUPROJ");
    writeTree (v5::VuroLabProjectInterface::createDefaultValueTree ("song"), project);

    MainComponent main;
    // Only a single file with a layout or project extension is accepted, the upper-case project
    // extension included.
    EXPECT_TRUE (main.isInterestedInFileDrag ({ project.getFullPathName() }));
    EXPECT_TRUE (main.isInterestedInFileDrag ({ "/somewhere/a.vkt" }));
    EXPECT_FALSE (main.isInterestedInFileDrag ({ "/somewhere/a.txt" }));
    EXPECT_FALSE (main.isInterestedInFileDrag ({ "/somewhere/a.vkt", "/somewhere/b.vkt" }));

    DialogRecorder dialogs;
    // Dropping the project loads it without any alert, and the top bar shows its name.
    main.filesDropped ({ project.getFullPathName() }, 10, 10);

    EXPECT_TRUE (dialogs.messages.empty());
    EXPECT_EQ (main.getProjectManager().project["name"].toString(), "song");
    EXPECT_EQ (dynamic_cast<TopModeBar*> (gui_test::findNamed (main, "topBar"))->getProjectName(), "song");
}

//==============================================================================
namespace
{
    // Counts the two callbacks, so each test can tell readiness from abandonment.
    struct ReadyForUpdate final : public VuroReadyForUpdateListener
    {
        void readyForUpdate() override  { ++count; }
        void backupAbandoned() override { ++abandoned; }
        int count = 0;
        int abandoned = 0;
    };

    class ProjectBackup : public project_fixtures::ProjectWithDevice
    {
    public:
        /** Pulls the device's layouts as the backup before an update, saving them as `answer`. */
        void backUp (const juce::File& answer)
        {
            // A single answer serves the one Save Project dialog the pull must open. The message
            // loop is pumped until the pull stops running, within the fixture's limit.
            ScopedDialogAnswers dialogs ({ answer });
            ASSERT_TRUE (projects().pullProject (true));
            ASSERT_TRUE (project_fixtures::pumpUntil ([this] { return ! projects().isPullRunning(); }, 8000));
            ASSERT_EQ (dialogs.requests.size(), 1u);
            EXPECT_EQ (dialogs.requests[0].title, "Save Project");
        }
    };
}

TEST_F (ProjectBackup, TheUpdateWaitsForABackupThatWasWritten)
{
    start();
    ASSERT_TRUE (connect());

    ScratchFolder scratch;
    const auto plainFile = scratch.file ("plain");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

    ReadyForUpdate ready;
    editor->link.addReadyForUpdateListener (&ready);
    DialogRecorder dialogs;   // answers "Ok" to the pull question of the later pulls and closes the error

    // An empty File cancels the dialog, so the update must be abandoned, not started.
    backUp ({});
    EXPECT_EQ (ready.count, 0) << "a cancelled dialog";
    EXPECT_EQ (ready.abandoned, 1);

    // A path below a plain file cannot be written, so a saving error is shown and the update is
    // abandoned again.
    backUp (plainFile.getChildFile ("backup"));
    EXPECT_EQ (ready.count, 0) << "a backup that could not be written";
    EXPECT_EQ (ready.abandoned, 2);
    ASSERT_FALSE (dialogs.messages.empty());
    EXPECT_TRUE (dialogs.messages.back().startsWith ("Project saving error")) << dialogs.messages.back();

    // A writable path makes the backup succeed, and readiness is signalled exactly once.
    backUp (scratch.file ("backup"));
    EXPECT_EQ (ready.count, 1);
    EXPECT_EQ (ready.abandoned, 2);
    EXPECT_TRUE (scratch.file ("backup.vuproj").existsAsFile());

    // The listener is removed before the local goes out of scope, so the link keeps no pointer to
    // it.
    editor->link.unregisterReadyForUpdateListener (&ready);
}

TEST_F (ProjectBackup, ACancelledBackupLetsNoLaterSaveAsStartTheUpdate)
{
    start();
    ASSERT_TRUE (connect());

    ScratchFolder scratch;
    ReadyForUpdate ready;
    editor->link.addReadyForUpdateListener (&ready);
    DialogRecorder dialogs;

    backUp ({});
    EXPECT_EQ (ready.abandoned, 1);

    // An ordinary Save As later on is only a save.
    {
        ScopedDialogAnswers answers ({ scratch.file ("song") });
        projects().saveAsProjectToFile();
        // Waits for the file to appear while the answerer is still alive; the result is checked on
        // the next line.
        project_fixtures::pumpUntil ([&] { return scratch.file ("song.vuproj").existsAsFile(); });
    }

    EXPECT_TRUE (scratch.file ("song.vuproj").existsAsFile());
    // The earlier abandonment must not carry over: a later save signals neither readiness nor a
    // second abandonment.
    EXPECT_EQ (ready.count, 0);
    EXPECT_EQ (ready.abandoned, 1);

    editor->link.unregisterReadyForUpdateListener (&ready);
}
