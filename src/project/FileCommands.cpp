#include "FileDialogs.h"
#include "ProjectManager.h"
#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"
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

    /**
        What an open dialog does with the file the user chose: nothing when it
        is gone (or the dialog was cancelled); otherwise the dialog's folder is
        remembered and the file loaded as a `wanted` file (otherKind: by its
        own kind, a project after its own question).
    */
    std::function<void (const juce::File&)> loadChosenFile (ProjectManager& manager, FileKind wanted)
    {
        return [&manager, wanted] (const juce::File& file)
        {
            if (! file.existsAsFile())
                return;

            manager.currentLayout.setLastDirectory (file.getParentDirectory());
            const auto kind = wanted == projectKind ? projectKind : (FileKind) getFileKind (file);

            if (kind == otherKind || (wanted == layoutKind && kind != layoutKind))
                return;

            // A project replaces more than the layout that was asked about: its own question comes too.
            if (wanted == otherKind && kind == projectKind && ! manager.confirmDiscardBeforeOpenProject())
                return;

            loadAndReport (manager, file, kind);
        };
    }
}

void ProjectManager::buttonLoadProjectClicked()
{
    if (confirmDiscardBeforeOpenProject())
        FileDialogs::launch (fileChooser, { "Open Project", currentLayout.getLastDirectory(), "*.vuproj", false },
                             loadChosenFile (*this, projectKind));
}

void ProjectManager::buttonLoadFileClicked()
{
    if (currentLayout.confirmDiscard())
        FileDialogs::launch (fileChooser, { "Open Layout", currentLayout.getLastDirectory(), "*.vkt;*.vuproj", false },
                             loadChosenFile (*this, otherKind));
}

void ProjectManager::buttonLoadLayoutClicked()
{
    if (currentLayout.confirmDiscard())
        FileDialogs::launch (fileChooser, { "Open Layout", currentLayout.getLastDirectory(), "*.vkt", false },
                             loadChosenFile (*this, layoutKind));
}

void ProjectManager::openFile (const juce::File& file)
{
    const auto kind = (FileKind) getFileKind (file);

    if (kind == layoutKind && currentLayout.confirmDiscard())
        loadAndReport (*this, file, layoutKind);
    else if (kind == projectKind && confirmDiscardBeforeOpenProject())
        loadAndReport (*this, file, projectKind);
}
