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
    : currentLayout (&undoManagers[0]),
      project (data_structure::v5::VuroLabProjectInterface::createDefaultValueTree ("New Project")),
      link (deviceLink), pullPopup (popup)
{
    layoutSelected ({ true, false, false, false, false, false, false, false }, 0);
    currentLayout.addLayoutChangedListener (this);
    project.addListener (this);
}

ProjectManager::~ProjectManager()
{
    project.removeListener (this);
    currentLayout.removeLayoutChangedListener (this);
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

void ProjectManager::layoutSelected (const std::array<bool, 8>&, int slot)
{
    if (slot != currentSlot && juce::isPositiveAndBelow (slot, (int) undoManagers.size()))
    {
        currentLayout.setUndoManager (&undoManagers[(size_t) slot]);
        currentSlot = slot;
        currentLayout.loadLayout (project.getChildWithName (data_structure::v5::ids::ProjectLayouts).getChild (slot));
        currentLayout.setPendingPush (true);
    }

    refreshLayoutsUsed();
}

void ProjectManager::refreshLayoutsUsed()
{
    using namespace data_structure;

    auto image = std::make_unique<v5::Project>();
    v5::VuroLabProjectInterface::createBlankDataStruct (bytesOf (*image));
    v5::VuroLabProjectInterface::createDataStruct (project, bytesOf (*image));

    std::array<bool, 8> used {};

    for (size_t slot = 0; slot < used.size(); ++slot)
        used[slot] = image->layouts[slot].gridElementCount != 0 || image->layouts[slot].keyboardCount != 0;

    if (layoutsUsedCallback != nullptr)
        layoutsUsedCallback (used);
}

void ProjectManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == juce::Identifier ("name") && tree.hasType (data_structure::v5::ids::VuroLabProject)
        && projectNameCallback != nullptr)
        projectNameCallback (tree[property].toString().toStdString());
}
