#include "ProjectManager.h"
#include "LayoutTransfer.h"
#include "ProjectPullPopup.h"
#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"
#include "device/MidiSysexInterface.h"

#include <utility>

using namespace data_structure;

bool ProjectManager::pullProject (bool backup)
{
    if (projectModified
         && showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::pullDiscardQuestion) != 1)
    {
        // The firmware page waits for this backup: it must hear that none comes.
        if (backup && link != nullptr)
            link->notifyBackupAbandoned();

        return false;
    }

    // A pull of its own replaces a backup that was still running.
    if (! backup)
        abandonBackup();

    pullStack = { 0, 1, 2, 3, 4, 5, 6, 7 };

    // Pulled layouts replace what live mode would send.
    setLiveMode (false);

    if (liveModeCallback != nullptr)
        liveModeCallback (false);

    if (pullPopup != nullptr)
    {
        pullPopup->setVisible (true);
        pullPopup->pullComponent.setProgress (0.0);
    }

    pullAttempts = 0;
    backupBeforeUpdate = backup;
    pullLeftOut.clear();

    startTimer (pullTimerId, pullStepMs);
    startTimer (retryTimerId, pullRetryMs);
    return true;
}

bool ProjectManager::requestLayout (std::uint8_t slot)
{
    if (link != nullptr)
        link->sendMessage (layout_transfer::layoutRequest (slot));

    return true;
}

void ProjectManager::requestTick()
{
    stopTimer (pullTimerId);

    if (pullStack.empty())
        return;

    pulledSlot = pullStack.back();
    pullStack.pop_back();
    requestLayout ((std::uint8_t) *pulledSlot);
}

void ProjectManager::retryTick()
{
    if (! pulledSlot.has_value())
    {
        stopTimer (retryTimerId);
        return;
    }

    if (++pullAttempts >= maxPullAttempts)
    {
        stopTimer (retryTimerId);
        pullFailed();
        return;
    }

    requestLayout ((std::uint8_t) *pulledSlot);
}

void ProjectManager::pullFailed()
{
    if (pullPopup != nullptr)
        pullPopup->pullComponent.showPullFailed();

    // A backup that could not be pulled whole is no backup: the update it was for does not follow.
    abandonBackup();

    // Whatever arrived is in the project, and the selected slot already shows
    // it; the slot buttons catch up. A layout that still comes for the last
    // request is taken, and the pull goes on from there.
    refreshLayoutsUsed();
}

void ProjectManager::abandonBackup()
{
    if (std::exchange (backupBeforeUpdate, false) && link != nullptr)
        link->notifyBackupAbandoned();
}

void ProjectManager::layoutReceived (std::vector<std::uint8_t>&& data, bool compressed)
{
    // Only a layout that a pull asked for has a slot to go to.
    if (! pulledSlot.has_value())
        return;

    v5::Layout image;
    int leftOut = 0;
    layout_transfer::readReceivedLayout (data, compressed, image, &leftOut);

    if (leftOut > 0)
        pullLeftOut.add ("slot " + juce::String (*pulledSlot + 1) + ": " + juce::String (leftOut)
                         + (leftOut == 1 ? " element" : " elements"));

    storePulledLayout (image);
}

void ProjectManager::storePulledLayout (const v5::Layout& image)
{
    stopTimer (retryTimerId);

    const auto slot = *pulledSlot;
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (&image);
    const auto layout = v5::VruoLabLayoutInterface::createValueTree ("LayoutTouch_" + std::to_string (slot + 1),
                                                                     v2::editorSoftwareVersion(),
                                                                     { v5::Image (bytes, bytes + sizeof (image)) });

    if (v5::ProjectLayoutsInterface::setLayout (projectLayouts, layout, slot))
    {
        projectModified = true;

        // The old tree has left the project: the edited layout must not stay on it.
        if (slot == currentSlot)
            reloadCurrentSlot();
    }

    if (pullStack.empty())
    {
        pulledSlot.reset();

        if (pullPopup != nullptr)
        {
            pullPopup->pullComponent.setProgress (1.0);

            if (! pullLeftOut.isEmpty())
                pullPopup->pullComponent.showLeftOut ("Elements this editor does not know were left out \n"
                                                      + pullLeftOut.joinIntoString (", "));
        }

        refreshLayoutsUsed();

        if (backupBeforeUpdate)
            saveAsProjectToFile();

        return;
    }

    if (pullPopup != nullptr)
    {
        // A pull taken up again by a late layout after it failed shows itself again.
        pullPopup->setVisible (true);
        pullPopup->pullComponent.setProgress ((double) (undoManagers.size() - pullStack.size()) / (double) undoManagers.size());
    }

    pullAttempts = 0;
    startTimer (pullTimerId, pullStepMs);
    startTimer (retryTimerId, pullRetryMs);
}
