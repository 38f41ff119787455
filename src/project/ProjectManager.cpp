/*
 * Manages the open project: its value tree, the tree of its eight layout slots, and which slot
 * currentLayout shows for editing. Each slot has its own undo manager, swapped into currentLayout
 * when the slot changes, so undo history stays per slot. Slot usage and project name changes reach
 * the UI through callbacks. Three timers share one callback keyed by id, and failure messages are
 * queued and shown later from the message loop.
 */
#include "ProjectManager.h"
#include "LayoutTransfer.h"
#include "ProjectPullPopup.h"
#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"

using namespace data_structure;

int getFileKind (const juce::File& file)
{
    // Classifies a file by extension: 0 for .vkt, 1 for .vuproj, 2 for anything else.
    if (file.hasFileExtension (".vkt"))
        return 0;

    if (file.hasFileExtension (".vuproj"))
        return 1;

    return 2;
}

ProjectManager::ProjectManager (MidiSysexInterface* deviceLink, ProjectPullPopup* popup)
    : currentLayout (&undoManagers[0]),
      project (v5::VuroLabProjectInterface::createDefaultValueTree ("New Project")),
      projectLayouts (project.getChildWithName (v5::ids::ProjectLayouts)),
      link (deviceLink),
      pullPopup (popup)
{
    // By default a failure message becomes a warning alert; setFailureMessageHandler replaces
    // this.
    failureNotice.show = [] (const juce::String& message) { showAlert (juce::MessageBoxIconType::WarningIcon, message); };

    // Loads slot 0 unless it is already current, then reports used slots; both listeners are added
    // afterwards, so this first load does not call back here.
    layoutSelected ({ true, false, false, false, false, false, false, false }, 0);
    currentLayout.addLayoutChangedListener (this);
    project.addListener (this);
}

ProjectManager::~ProjectManager()
{
    // All three timers stop first, so no tick runs while the members they use are torn down.
    for (auto id : { liveTimerId, pullTimerId, retryTimerId })
        stopTimer (id);

    // Cancels any queued message round, so handleAsyncUpdate cannot run after this manager is
    // gone.
    failureNotice.cancelPendingUpdate();
    project.removeListener (this);
    currentLayout.removeLayoutChangedListener (this);
}

//==============================================================================
juce::ValueTree ProjectManager::getSlotLayout (int slot) const
{
    return v5::ProjectLayoutsInterface::getLayout (projectLayouts, slot);
}

void ProjectManager::layoutSelected (const std::array<bool, 8>&, int slot)
{
    // The selection array is ignored; a slot that is current, or outside 0 to the number of undo
    // managers, loads nothing.
    if (slot != currentSlot && juce::isPositiveAndBelow (slot, (int) undoManagers.size()))
    {
        const auto previousSlot = currentSlot;
        auto* previousUndoManager = currentLayout.getUndoManager();

        // The canvas rebuilds from inside loadLayout with the undo manager it finds there.
        currentLayout.setUndoManager (&undoManagers[(size_t) slot]);
        currentSlot = slot;

        if (! currentLayout.loadLayout (getSlotLayout (slot)))
        {
            // The slot cannot be shown (the alert said so): stay on the layout
            // that is still shown, so edits keep going to its own slot.
            currentLayout.setUndoManager (previousUndoManager);
            currentSlot = previousSlot;

            // Reports the old slot back, so the UI's selection returns to the layout still shown.
            if (projectLoadedCallback != nullptr && previousSlot >= 0)
                projectLoadedCallback (previousSlot, getUsedSlots());

            return;
        }

        // Set only after a successful load.
        currentLayout.setPendingPush (true);
    }

    // Runs on every call, even when the slot did not change.
    refreshLayoutsUsed();
}

void ProjectManager::reloadCurrentSlot()
{
    currentLayout.loadLayout (getSlotLayout (currentSlot));
}

std::array<bool, 8> ProjectManager::getUsedSlots() const
{
    std::array<bool, 8> used {};

    for (size_t slot = 0; slot < used.size(); ++slot)
    {
        v5::Layout image;
        // Only each slot's first revision is checked; a slot with no grid elements but one
        // keyboard still counts as used.
        layout_transfer::writeDeviceImage (layout_transfer::firstRevisionLayout (getSlotLayout ((int) slot)), image);

        // A layout that cannot be written reads as blank, whose counts of 255 are not 0.
        used[slot] = image.gridElementCount != 0 || image.keyboardCount != 0;
    }

    return used;
}

void ProjectManager::refreshLayoutsUsed()
{
    if (layoutsUsedCallback != nullptr)
        layoutsUsedCallback (getUsedSlots());
}

void ProjectManager::newProject (const std::string& name)
{
    // If the user keeps the current project, nothing changes.
    if (! confirmDiscardBeforeOpenProject())
        return;

    projectModified = false;
    // With no file, the next save asks for a path.
    projectFile.reset();

    // Assigned in place: this manager's registration on the root follows the new project.
    project = v5::VuroLabProjectInterface::createDefaultValueTree (name);
    projectLayouts = project.getChildWithName (v5::ids::ProjectLayouts);

    const auto& selected = v5::VuroLabProjectInterface::property ("selectedLayouts");
    // Marks the current slot as the only selected layout, with the slot clamped to 0 to 7: slot 3
    // gives the mask 8.
    selected.set (project, juce::int64 (1) << juce::jlimit (0, 7, currentSlot), nullptr);

    currentLayout.loadLayout (getSlotLayout (currentSlot));
    refreshLayoutsUsed();

    if (projectLoadedCallback != nullptr)
        projectLoadedCallback (0, { true, false, false, false, false, false, false, false });

    currentLayout.setPendingPush (true);
}

void ProjectManager::newBlankLayout()
{
    // Asks only about the current layout's unsaved edits, then replaces just that slot.
    if (! currentLayout.confirmDiscard())
        return;

    const auto layout = v5::VruoLabLayoutInterface::createDefaultValueTree ("New Layout");
    v5::ProjectLayoutsInterface::setLayout (projectLayouts, layout, currentSlot);
    currentLayout.loadLayout (getSlotLayout (currentSlot));
}

void ProjectManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener sees changes anywhere under the root, so the type check filters out a layout's
    // own "name".
    if (property == juce::Identifier ("name") && tree.hasType (v5::ids::VuroLabProject)
         && projectNameCallback != nullptr)
        projectNameCallback (tree[property].toString().toStdString());
}

//==============================================================================
bool ProjectManager::confirmDiscardOnExit()
{
    if (! projectModified)
        return true;

    // Only an OK answer, result 1, allows the exit.
    return showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::exitDiscardQuestion) == 1;
}

//==============================================================================
void ProjectManager::timerCallback (int timerId)
{
    switch (timerId)
    {
        case liveTimerId:   livePushTick(); break;
        case pullTimerId:   requestTick(); break;
        case retryTimerId:  retryTick(); break;
        // Unknown ids are ignored.
        default:            break;
    }
}

void ProjectManager::setFailureMessageHandler (std::function<void (const juce::String&)> handler)
{
    failureNotice.show = std::move (handler);
}

void ProjectManager::tellUser (const juce::String& message)
{
    // The same text queued twice before the next round is shown once, and repeated triggers
    // coalesce into one callback.
    failureNotice.waiting.addIfNotAlreadyThere (message);
    failureNotice.triggerAsyncUpdate();
}

void ProjectManager::FailureNotice::handleAsyncUpdate()
{
    // A modal alert runs the message loop; messages that come meanwhile wait for the next round.
    const auto messages = std::exchange (waiting, {});

    for (const auto& message : messages)
        if (show != nullptr)
            show (message);
}
