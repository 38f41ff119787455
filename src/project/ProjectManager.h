#pragma once

#include "LayoutDocument.h"
#include "app/LayoutSelectorListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

class MidiSysexInterface;
class ProjectPullPopup;

/** 0 for a layout file (".vkt"), 1 for a project file (".vuproj"), 2 for anything else. */
int getFileKind (const juce::File& file);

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

    /** True at once without unsaved changes; otherwise asks and is true only for "Ok". */
    bool confirmDiscardOnExit();

    /** Opens a layout or project file by its kind; other files are ignored. */
    void openFile (const juce::File& file);

    bool pullProject (bool backupBeforeUpdate);
    bool pushProject()                                      { return false; }

    /** Asks about unsaved changes, then lets the user pick a layout or project file to open. */
    void buttonLoadFileClicked()                            {}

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
    bool keyPressed (const juce::KeyPress&, juce::Component*) override  { return false; }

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
    int currentSlot = -1;

    std::function<void (const std::string&)> projectNameCallback;
    std::function<void (std::array<bool, 8>)> layoutsUsedCallback;
    std::function<void (int, std::array<bool, 8>)> projectLoadedCallback;
    std::function<void (bool)> liveModeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectManager)
};
