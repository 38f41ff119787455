#include "ProjectManager.h"
#include "LayoutTransfer.h"
#include "device/MidiSysexInterface.h"

#include <memory>

const juce::String ProjectManager::livePushFailedText {
    "Live mode: the layout could not be sent to Vuro.\n It is sent again as soon as Vuro answers." };

const juce::String ProjectManager::liveLayoutUnwritableText {
    "Live mode: this layout cannot be sent to Vuro.\n It is sent again with the next change." };

const juce::String ProjectManager::projectPushFailedText { "Project pushing failed, please try again" };

void ProjectManager::setLiveMode (bool on)
{
    pushingProject = false;

    if (on)
    {
        livePushFailureShown = false;
        currentLayout.setPendingPush (true);
        startTimer (liveTimerId, livePushIntervalMs);
    }
    else
    {
        stopTimer (liveTimerId);
    }
}

void ProjectManager::livePushTick()
{
    // One live transfer at a time: a change made while one is on its way
    // stays marked, and the next tick after it sends the newest state.
    if (! currentLayout.isPendingPush() || pushingProject || livePushRunning)
        return;

    currentLayout.setPendingPush (false);

    switch (pushLayout (currentSlot, livePush))
    {
        case PushResult::sent:
            livePushRunning = true;
            break;

        case PushResult::invalidLayout:
            // Sending it again would fail again; the next edit marks it anew.
            livePushFailed (liveLayoutUnwritableText);
            break;

        case PushResult::noConnection:
            currentLayout.setPendingPush (true);
            livePushFailed (livePushFailedText);
            break;
    }
}

void ProjectManager::livePushFailed (const juce::String& message)
{
    // Once, until a live push arrives again: the tick keeps trying meanwhile.
    if (! livePushFailureShown)
        tellUser (message);

    livePushFailureShown = true;
}

bool ProjectManager::pushProject()
{
    pushStack = { 0, 1, 2, 3, 4, 5, 6, 7 };
    failedPushSlots.clear();
    pushingProject = true;
    ++projectPushRun;

    // A project push already on its way starts over from slot 7 once its
    // current transfer has ended.
    if (! projectPushRunning)
        pushNextProjectSlot();

    return true;
}

void ProjectManager::pushNextProjectSlot()
{
    while (! pushStack.empty())
    {
        const auto slot = pushStack.back();
        pushStack.pop_back();

        const auto result = pushLayout (slot, projectPushRun);

        if (result == PushResult::sent)
        {
            projectPushRunning = true;
            return;
        }

        // A slot that cannot be written is skipped; without a connection none of the rest can go.
        failedPushSlots.push_back (slot);

        if (result == PushResult::noConnection)
        {
            failedPushSlots.insert (failedPushSlots.end(), pushStack.rbegin(), pushStack.rend());
            pushStack.clear();
        }
    }

    projectPushRunning = false;
    finishProjectPush();
}

void ProjectManager::finishProjectPush()
{
    if (failedPushSlots.size() < undoManagers.size())
        sendProgramSelect();

    if (failedPushSlots.empty())
    {
        if (std::exchange (pushingProject, false) && link != nullptr)
            link->sendMessage (layout_transfer::projectPushedCommand());

        return;
    }

    // The device did not get the whole project: it is not told that it did.
    pushingProject = false;

    std::sort (failedPushSlots.begin(), failedPushSlots.end());
    juce::StringArray numbers;

    for (auto slot : failedPushSlots)
        numbers.add (juce::String (slot + 1));

    tellUser (projectPushFailedText + "\n(layouts not sent: " + numbers.joinIntoString (", ") + ")");
}

ProjectManager::PushResult ProjectManager::pushLayout (int slot, int run)
{
    // Each transfer owns its bytes until its completion has run.
    auto compressed = std::make_shared<std::vector<std::uint8_t>> (
        layout_transfer::compressLayout (layout_transfer::firstRevisionLayout (getSlotLayout (slot))));

    if (compressed->empty())
        return PushResult::invalidLayout;

    if (link == nullptr || link->getFileTransferManager() == nullptr)
        return PushResult::noConnection;

    const auto name = layout_transfer::pushFileName (slot);
    const juce::WeakReference<ProjectManager> self (this);

    const auto queued = link->getFileTransferManager()->sendFile (
        1, name.data(), name.size(), compressed->data(), compressed->size(),
        [self, slot, run, compressed] (bool succeeded)
        {
            if (auto* manager = self.get())
                manager->layoutPushFinished (slot, run, succeeded);
        });

    return queued ? PushResult::sent : PushResult::noConnection;
}

void ProjectManager::layoutPushFinished (int slot, int run, bool succeeded)
{
    if (run != livePush)
    {
        // A project push started again meanwhile sends this slot again itself.
        if (! succeeded && run == projectPushRun)
            failedPushSlots.push_back (slot);

        pushNextProjectSlot();
        return;
    }

    livePushRunning = false;

    if (! succeeded)
    {
        // The device may hold anything now: the layout goes again at a later tick.
        currentLayout.setPendingPush (true);
        livePushFailed (livePushFailedText);
        return;
    }

    livePushFailureShown = false;

    // While the project push goes on, its own end selects the slot.
    if (! projectPushRunning)
        sendProgramSelect();
}

void ProjectManager::sendProgramSelect()
{
    if (link == nullptr)
        return;

    for (const auto& message : layout_transfer::programSelect (currentSlot))
        link->sendMessage (message);
}
