#pragma once

#include "LayoutDocument.h"
#include "app/LayoutSelectorListener.h"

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

    It keeps a project of eight layouts, one undo manager per slot, and the
    edited layout of the selected slot (currentLayout), whose edits are edits
    of the project. It answers the exit question and takes the editor page's
    callbacks; loading, saving, pushing and pulling come with project
    management itself.
*/
class ProjectManager final : public LayoutSelectorListener,
                             public LayoutChangedListener,
                             public juce::KeyListener,
                             public juce::ValueTree::Listener
{
public:
    /** Both pointers are only stored: their objects are built after this one. */
    ProjectManager (MidiSysexInterface* deviceLink, ProjectPullPopup* pullPopup);
    ~ProjectManager() override;

    /** Replaces the project by a new one of eight empty layouts, after asking when it has unsaved changes. */
    void newProject (const std::string& name);

    /** Replaces the selected slot's layout by a new empty one, after asking when it has unsaved changes. */
    void newBlankLayout();

    //==============================================================================
    // Files and file commands (LayoutFiles.cpp, ProjectFiles.cpp, FileCommands.cpp)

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
        usable layout. What the upgrade had to leave out is added to the notes.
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

    /** Asks for a project file (asynchronously), then saves there. */
    void saveAsProjectToFile();

    /** The file the project was opened from or last saved to, if any. */
    const std::optional<juce::File>& getProjectFile() const noexcept { return projectFile; }

    bool pullProject (bool backupBeforeUpdate);

    /** A layout file from the device: "LYT_nn" (an image as it is) or "LYTCnn" (compressed). */
    void layoutReceived (std::vector<std::uint8_t>&& data, bool compressed);
    void setLiveMode (bool on);

    void setProjectNameCallback (std::function<void (const std::string&)> callback);
    void setLayoutsUsedCallback (std::function<void (std::array<bool, 8>)> callback)        { layoutsUsedCallback = std::move (callback); }
    void setProjectLoadedCallback (std::function<void (int, std::array<bool, 8>)> callback) { projectLoadedCallback = std::move (callback); }
    void setLiveModeCallback (std::function<void (bool)> callback)                          { liveModeCallback = std::move (callback); }

    /** Makes the slot's layout the edited one, with the slot's undo manager; reports the used slots. */
    void layoutSelected (const std::array<bool, 8>& used, int slot) override;
    void layoutChanged() override                           { projectModified = true; }

    /** Ctrl+N new layout, Ctrl+O open, Ctrl+S save the layout, Ctrl+Shift+S save it as; other keys pass on. */
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    /** Reports which slots hold a layout with elements. */
    void refreshLayoutsUsed();

    int getSelectedSlot() const noexcept                    { return currentSlot; }
    bool isProjectModified() const noexcept                 { return projectModified; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    /** One per slot, each keeping up to 30000 units and at least 30 transactions (the defaults). */
    std::array<juce::UndoManager, 8> undoManagers;

public:
    /** The edited layout: the layout of the selected slot. */
    LayoutDocument currentLayout;

    /** The project tree ("VuroLabProject"); its "name" property is the project's name. */
    juce::ValueTree project;

private:
    MidiSysexInterface* link;
    ProjectPullPopup* pullPopup;
    bool projectModified = false;
    bool liveMode = false;
    bool backupBeforeUpdate = false;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::optional<juce::File> projectFile;
    int currentSlot = -1;

    std::function<void (const std::string&)> projectNameCallback;
    std::function<void (std::array<bool, 8>)> layoutsUsedCallback;
    std::function<void (int, std::array<bool, 8>)> projectLoadedCallback;
    std::function<void (bool)> liveModeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectManager)
};
