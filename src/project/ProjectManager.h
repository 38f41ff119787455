#pragma once

#include "device/ReceivedLayoutListener.h"
#include "LayoutDocument.h"
#include "ui/LayoutSelectorListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MidiSysexInterface;
class ProjectPullPopup;

namespace data_structure { struct UpgradeNotes; }

/** 0 for a layout file (".vkt"), 1 for a project file (".vuproj"), 2 for anything else; the case of the extension does not matter. */
int getFileKind (const juce::File& file);

/** A ".vuproj" file, whatever the case of its extension. */
bool isProjectFile (const juce::File& file);

/**
    The owner of the open project and of the edited layout.

    It keeps a project of eight layout slots, one undo manager per slot, and
    the edited layout of the selected slot (currentLayout), whose edits are
    edits of the project. It reports to the editor page through four
    callbacks: the used slots, the slot to show after a new project, the live
    mode, and the project's name.

    It moves layouts to and from the device:
    - live mode: every 250 ms, the edited layout goes to the device if it
      changed since it last went;
    - a project push sends all eight slots, from slot 7 down to 0;
    - a pull asks the device for its eight layouts one by one (with two
      repeated requests for each), upgrades those of older data versions and
      stores them in the project, showing its progress in the pull pop-up.
    Each push ends with the program select of the current slot, a project
    push also with the project-pushed command. A push that did not arrive is
    never taken for one that did: the user is told, and live mode sends the
    layout again.

    Everything runs on the message thread.
*/
class ProjectManager final : public ReceivedLayoutListener,
                             public LayoutSelectorListener,
                             public LayoutChangedListener,
                             public juce::MultiTimer,
                             public juce::KeyListener,
                             public juce::ValueTree::Listener
{
public:
    /** Both pointers are only stored (either may be null): their objects are built after this one. */
    ProjectManager (MidiSysexInterface* deviceLink, ProjectPullPopup* pullPopup);
    ~ProjectManager() override;

    //==============================================================================
    // The project and its slots.

    /** Makes the slot's layout the edited one, with the slot's undo manager; reports the used slots. */
    void layoutSelected (const std::array<bool, 8>& used, int slot) override;

    /** An edit of the current layout: the project has unsaved changes. */
    void layoutChanged() override                           { projectModified = true; }

    /** After the question when there are unsaved changes: a new project of eight empty layouts. */
    void newProject (const std::string& name);

    /** After the question when the layout has unsaved changes: a new empty layout in the current slot. */
    void newBlankLayout();

    /** Reports which slots hold a layout with elements. */
    void refreshLayoutsUsed();

    /** Which slots hold a layout with elements, slot 0 first. */
    std::array<bool, 8> getUsedSlots() const;

    /** Loads the current slot's layout from the project into the current layout again. */
    void reloadCurrentSlot();

    int getSelectedSlot() const noexcept                    { return currentSlot; }
    bool isProjectModified() const noexcept                 { return projectModified; }

    /** The "VruoLabLayout" tree of a slot, or an invalid tree. */
    juce::ValueTree getSlotLayout (int slot) const;

    /** The undo manager of a slot (0 to 7). */
    juce::UndoManager& getUndoManager (int slot)            { return undoManagers[(size_t) juce::jlimit (0, 7, slot)]; }

    void setLayoutsUsedCallback (std::function<void (std::array<bool, 8>)> callback)        { layoutsUsedCallback = std::move (callback); }
    void setProjectLoadedCallback (std::function<void (int, std::array<bool, 8>)> callback) { projectLoadedCallback = std::move (callback); }
    void setLiveModeCallback (std::function<void (bool)> callback)                          { liveModeCallback = std::move (callback); }
    void setProjectNameCallback (std::function<void (const std::string&)> callback)         { projectNameCallback = std::move (callback); }

    //==============================================================================
    // Files, file commands and the questions before unsaved work is lost
    // (LayoutFiles.cpp, ProjectFiles.cpp, FileCommands.cpp).

    /** True at once without unsaved project changes; otherwise asks the exit question and is true only for "Ok". */
    bool confirmDiscardOnExit();

    /** The pull and open-project questions, asked only when the project has unsaved changes. */
    bool confirmDiscardBeforePull();
    bool confirmDiscardBeforeOpenProject();

    /** Opens a dropped layout or project file by its kind, after its question; other files are ignored. */
    void openFile (const juce::File& file);

    /** The open commands: each asks its question, then opens a file dialog whose choice is loaded. */
    void buttonLoadProjectClicked();
    void buttonLoadFileClicked();
    void buttonLoadLayoutClicked();

    /**
        Reads a layout file of any data version into the selected slot, as a
        current layout; false (and nothing changed) when the file is not a
        usable layout. What an upgrade had to leave out is added to the notes
        (which mean nothing when it gives false).
    */
    bool loadLayoutFile (juce::File file, data_structure::UpgradeNotes* notes = nullptr);

    /** Makes a project file of data version 2 to 5 the open project; false (and nothing changed) when it is not usable. */
    bool loadProject (juce::File file, data_structure::UpgradeNotes* notes = nullptr);

    /**
        Writes the project to its file, or opens the save-as dialog when it has
        none. A failed write is reported and leaves the project modified and
        the old file as it was; false then.
    */
    bool saveProjectToFile();

    /**
        The project save dialog. After a backup pull its end also ends the
        backup: a written file lets the firmware update begin; a cancelled
        dialog, a refused overwrite or a failed write abandons it.
    */
    void saveAsProjectToFile();

    /** The file the project was opened from or last saved to, if any. */
    const std::optional<juce::File>& getProjectFile() const noexcept { return projectFile; }

    /** Ctrl+N new layout, Ctrl+O open, Ctrl+S save the layout, Ctrl+Shift+S save it as; other keys pass on. */
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    //==============================================================================
    // Live mode and pushes.

    /** On: the current layout goes to the device at the next tick and after every change. */
    void setLiveMode (bool on);
    bool isLiveMode() const                                 { return isTimerRunning (liveTimerId); }

    /** Sends all eight slots, slot 7 first, then the program select and the project-pushed command. */
    bool pushProject();

    bool isPushingProject() const noexcept                  { return projectPushRunning; }

    /**
        How the user is told of pushes that did not arrive. Called from the
        message loop, never from inside a transfer; a modal warning by default.
    */
    void setFailureMessageHandler (std::function<void (const juce::String&)> handler);

    //==============================================================================
    // Pulls.

    /** Asks about unsaved changes, then pulls the device's eight layouts; false when refused. */
    bool pullProject (bool backupBeforeUpdate);

    /** From the start of a pull until its last layout is stored or it fails. */
    bool isPullRunning() const                              { return isTimerRunning (pullTimerId) || isTimerRunning (retryTimerId); }

    /** A layout file from the device: "LYT_nn" (an image as it is) or "LYTCnn" (compressed). */
    void layoutReceived (std::vector<std::uint8_t>&& data, bool compressed) override;

    /** Sends the request for a slot's layout. */
    bool requestLayout (std::uint8_t slot);

    //==============================================================================
    void timerCallback (int timerId) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    static constexpr int liveTimerId = 0, pullTimerId = 1, retryTimerId = 2;
    static constexpr int livePushIntervalMs = 250;
    static constexpr int maxPullAttempts = 3, pullStepMs = 100, pullRetryMs = 1000;

    static const juce::String livePushFailedText;
    static const juce::String liveLayoutUnwritableText;
    static const juce::String projectPushFailedText;

private:
    /** One per slot, each keeping up to 30000 units and at least 30 transactions. */
    std::array<juce::UndoManager, 8> undoManagers;

public:
    /** The edited layout: the layout of the selected slot. */
    LayoutDocument currentLayout;

    /** The project tree ("VuroLabProject"); its "name" property is the project's name. */
    juce::ValueTree project;

private:
    enum class PushResult { sent, invalidLayout, noConnection };

    /** Sends a slot; run is livePush or the number of the project push it belongs to. */
    PushResult pushLayout (int slot, int run);
    void layoutPushFinished (int slot, int run, bool succeeded);
    void livePushTick();
    void livePushFailed (const juce::String& message);
    void pushNextProjectSlot();
    void finishProjectPush();
    void sendProgramSelect();

    void requestTick();
    void retryTick();
    void storePulledLayout (const data_structure::v5::Layout& image);
    void pullFailed();

    /** Ends a running backup before a firmware update without a saved file, and says so. */
    void abandonBackup();

    void tellUser (const juce::String& message);

    /** Shows the messages of tellUser() from the message loop, each once while it is waiting. */
    struct FailureNotice final : public juce::AsyncUpdater
    {
        void handleAsyncUpdate() override;

        std::function<void (const juce::String&)> show;
        juce::StringArray waiting;
    };

    juce::ValueTree projectLayouts;
    MidiSysexInterface* link;
    ProjectPullPopup* pullPopup;
    int currentSlot = -1;
    bool projectModified = false;

    // Pushes
    std::vector<int> pushStack;
    std::vector<int> failedPushSlots;
    bool pushingProject = false;        // the project-pushed command is due at the end; live pushes wait
    bool projectPushRunning = false;    // a slot of the project push is in transfer
    int projectPushRun = 0;             // counts the project pushes started
    static constexpr int livePush = -1;
    bool livePushRunning = false;
    bool livePushFailureShown = false;

    // Pulls
    std::vector<int> pullStack;
    std::optional<int> pulledSlot;      // the slot of the last request, while a layout may come for it
    int pullAttempts = 0;
    bool backupBeforeUpdate = false;
    juce::StringArray pullLeftOut;      // per slot, the elements of its layout that the editor could not take

    // Files
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::optional<juce::File> projectFile;

    std::function<void (std::array<bool, 8>)> layoutsUsedCallback;
    std::function<void (int, std::array<bool, 8>)> projectLoadedCallback;
    std::function<void (bool)> liveModeCallback;
    std::function<void (const std::string&)> projectNameCallback;

    FailureNotice failureNotice;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ProjectManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectManager)
};
