#include "FileDialogs.h"
#include "ProjectManager.h"
#include "app/CustomAlertWindow.h"
#include "app/UiTexts.h"
#include "model/records_v1/LayoutUpgrades.h"

/*
    The commands that open files (the open and import buttons, Ctrl+O, files
    dropped on the window), the file shortcuts, and the questions that guard
    unsaved work before any of them replaces it.
*/

namespace
{
    enum FileKind { layoutKind = 0, projectKind = 1, otherKind = 2 };

    /** What an opened file lost on its way to the current version, if anything. */
    void showUpgradeNotes (const data_structure::UpgradeNotes& notes)
    {
        if (notes.dropped.empty())
            return;

        juce::String text ("This file was made by an older version. Some of it could not be kept:\n");

        for (const auto& dropped : notes.dropped)
            text << "\n - " << juce::String (dropped);

        showAlert (juce::MessageBoxIconType::InfoIcon, text);
    }
}

bool ProjectManager::confirmDiscardBeforePull()
{
    return ! projectModified
        || showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::pullDiscardQuestion) == 1;
}

bool ProjectManager::confirmDiscardBeforeOpenProject()
{
    return ! projectModified
        || showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::projectDiscardQuestion) == 1;
}

bool ProjectManager::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto modifiers = key.getModifiers();

    if (! modifiers.isCtrlDown())
        return false;

    switch (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()))
    {
        case 'N':
            newBlankLayout();
            return true;

        case 'O':
            buttonLoadFileClicked();
            return true;

        case 'S':
            if (modifiers.isShiftDown())
                currentLayout.saveLayoutAs();
            else
                currentLayout.saveLayout();
            return true;

        default:
            return false;
    }
}

//==============================================================================
namespace
{
    /** Opens a layout or project file, then shows what its upgrade left out, or the loading error. */
    void loadAndReport (ProjectManager& manager, const juce::File& file, FileKind kind)
    {
        data_structure::UpgradeNotes notes;
        const bool loaded = kind == layoutKind ? manager.loadLayoutFile (file, &notes)
                                               : manager.loadProject (file, &notes);
        if (loaded)
            showUpgradeNotes (notes);
        else
            showAlert (juce::MessageBoxIconType::WarningIcon,
                       kind == layoutKind ? texts::layoutLoadingError : texts::projectLoadingError);
    }
}

void ProjectManager::buttonLoadProjectClicked()
{
    if (! confirmDiscardBeforeOpenProject())
        return;

    FileDialogs::launch (fileChooser, { "Open Project", currentLayout.getLastDirectory(), "*.vuproj", false },
                         [this] (const juce::File& file)
    {
        if (! file.existsAsFile())
            return;

        currentLayout.setLastDirectory (file.getParentDirectory());
        loadAndReport (*this, file, projectKind);
    });
}

void ProjectManager::buttonLoadFileClicked()
{
    if (! currentLayout.confirmDiscard())
        return;

    FileDialogs::launch (fileChooser, { "Open Layout", currentLayout.getLastDirectory(), "*.vkt;*.vuproj", false },
                         [this] (const juce::File& file)
    {
        if (! file.existsAsFile())
            return;

        currentLayout.setLastDirectory (file.getParentDirectory());
        const auto kind = (FileKind) getFileKind (file);

        // A project replaces more than the layout that was asked about: its own question comes too.
        if (kind == otherKind || (kind == projectKind && ! confirmDiscardBeforeOpenProject()))
            return;

        loadAndReport (*this, file, kind);
    });
}

void ProjectManager::buttonLoadLayoutClicked()
{
    if (! currentLayout.confirmDiscard())
        return;

    FileDialogs::launch (fileChooser, { "Open Layout", currentLayout.getLastDirectory(), "*.vkt", false },
                         [this] (const juce::File& file)
    {
        if (! file.existsAsFile())
            return;

        currentLayout.setLastDirectory (file.getParentDirectory());

        if (getFileKind (file) == layoutKind)
            loadAndReport (*this, file, layoutKind);
    });
}

void ProjectManager::openFile (const juce::File& file)
{
    const auto kind = (FileKind) getFileKind (file);

    if (kind == layoutKind && currentLayout.confirmDiscard())
        loadAndReport (*this, file, layoutKind);
    else if (kind == projectKind && confirmDiscardBeforeOpenProject())
        loadAndReport (*this, file, projectKind);
}
