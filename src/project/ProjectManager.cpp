#include "ProjectManager.h"
#include "app/CustomAlertWindow.h"
#include "app/UiTexts.h"

int getFileKind (const juce::File& file)
{
    if (file.hasFileExtension (".vkt"))
        return 0;

    if (file.hasFileExtension (".vuproj"))
        return 1;

    return 2;
}

ProjectManager::ProjectManager (MidiSysexInterface* deviceLink, ProjectPullPopup* popup)
    : project ("VuroLabProject"), link (deviceLink), pullPopup (popup)
{
    project.setProperty ("name", "New Project", nullptr);
}

bool ProjectManager::confirmDiscardOnExit()
{
    if (! projectModified)
        return true;

    return showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::exitDiscardQuestion) == 1;
}

void ProjectManager::openFile (const juce::File&)
{
    // Files open once project management reads them.
}

bool ProjectManager::pullProject (bool)
{
    return false;
}

void ProjectManager::layoutReceived (std::vector<std::uint8_t>&&, bool)
{
    // A received layout goes to the slot being pulled; until pulling lands,
    // no slot is waiting for one and the file is dropped.
}

void ProjectManager::setLiveMode (bool on)
{
    liveMode = on;
}

void ProjectManager::setProjectNameCallback (std::function<void (const std::string&)> callback)
{
    projectNameCallback = std::move (callback);
}

void ProjectManager::layoutSelected (const std::array<bool, 8>& used, int slot)
{
    selectedSlot = slot;

    if (layoutsUsedCallback != nullptr)
        layoutsUsedCallback (used);
}
