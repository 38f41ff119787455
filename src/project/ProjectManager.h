#pragma once

#include "app/LayoutSelectorListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <string>

class MidiSysexInterface;
class ProjectPullPopup;

/** 0 for a layout file (".vkt"), 1 for a project file (".vuproj"), 2 for anything else. */
int getFileKind (const juce::File& file);

/** Told when the edited layout changes. */
class LayoutChangedListener
{
public:
    virtual ~LayoutChangedListener() = default;
    virtual void layoutChanged() = 0;
};

/**
    The owner of the open project and of the edited layout.

    So far it holds the project's name and its unsaved-changes flag, answers
    the exit question and takes the editor page's callbacks; loading, saving,
    pushing and pulling come with project management itself.
*/
class ProjectManager final : public LayoutSelectorListener,
                             public LayoutChangedListener,
                             public juce::KeyListener
{
public:
    /** Both pointers are only stored: their objects are built after this one. */
    ProjectManager (MidiSysexInterface* deviceLink, ProjectPullPopup* pullPopup);

    /** True at once without unsaved changes; otherwise asks and is true only for "Ok". */
    bool confirmDiscardOnExit();

    /** Opens a layout or project file by its kind; other files are ignored. */
    void openFile (const juce::File& file);

    bool pullProject (bool backupBeforeUpdate);
    bool pushProject()                                      { return false; }

    /** Asks about unsaved changes, then lets the user pick a layout or project file to open. */
    void buttonLoadFileClicked()                            {}
    void setLiveMode (bool on);

    void setProjectNameCallback (std::function<void (const std::string&)> callback);
    void setLayoutsUsedCallback (std::function<void (std::array<bool, 8>)> callback)        { layoutsUsedCallback = std::move (callback); }
    void setProjectLoadedCallback (std::function<void (int, std::array<bool, 8>)> callback) { projectLoadedCallback = std::move (callback); }
    void setLiveModeCallback (std::function<void (bool)> callback)                          { liveModeCallback = std::move (callback); }

    void layoutSelected (const std::array<bool, 8>& used, int slot) override;
    void layoutChanged() override                           { projectModified = true; }
    bool keyPressed (const juce::KeyPress&, juce::Component*) override  { return false; }

    int getSelectedSlot() const noexcept                    { return selectedSlot; }

    /** The project tree ("VuroLabProject"); its "name" property is the project's name. */
    juce::ValueTree project;

private:
    MidiSysexInterface* link;
    ProjectPullPopup* pullPopup;
    bool projectModified = false;
    bool liveMode = false;
    int selectedSlot = 0;

    std::function<void (const std::string&)> projectNameCallback;
    std::function<void (std::array<bool, 8>)> layoutsUsedCallback;
    std::function<void (int, std::array<bool, 8>)> projectLoadedCallback;
    std::function<void (bool)> liveModeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectManager)
};
