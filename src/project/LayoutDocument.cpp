/*
 * Keeps the editor's state for one layout: handles into its file tree and the Layout tree of its
 * first revision, the modified and pending-push flags, the file path and the dialog folder. Every
 * load goes through loadLayout, which validates the tree, rebinds the handles and notifies the
 * load listeners. The file-aware variants then set or clear the path. The free and single-element
 * counts each build a device image from the layout tree and read its counts.
 */
#include "LayoutDocument.h"
#include "LayoutTransfer.h"
#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"
#include "model/KeyLayout.h"

using namespace data_structure;

LayoutDocument::LayoutDocument (juce::UndoManager* undoManagerToUse)
    : layoutRoot (juce::ValueTree()),
      lastDirectory (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)),
      undoManager (undoManagerToUse)
{
    // This builds the same default tree that newLayout loads, but binds it without notifying
    // anyone, since no listener can be registered during construction.
    const auto root = v5::VruoLabLayoutInterface::createDefaultValueTree ("New Layout");
    layoutRoot.tree = root;
    layoutRoot.revisions.tree = root.getChildWithName (v5::ids::Revisions);
    layout = layout_transfer::firstRevisionLayout (root);
}

bool LayoutDocument::loadLayout (juce::ValueTree root)
{
    if (! v5::VruoLabLayoutInterface::isValid (root))
    {
        showAlert (juce::MessageBoxIconType::WarningIcon, texts::layoutLoadingError + texts::downloadPage);
        return false;
    }

    // Assigned in place, so listeners registered on these handles follow the new layout.
    layoutRoot.tree = root;
    layoutRoot.revisions.tree = root.getChildWithName (v5::ids::Revisions);
    layout = layout_transfer::firstRevisionLayout (root);

    for (auto* l : loadListeners)
        l->layoutLoaded (layout);

    return true;
}

void LayoutDocument::markChanged()
{
    modified = true;

    for (auto* l : changedListeners)
        l->layoutChanged();
}

bool LayoutDocument::confirmDiscard()
{
    if (! modified)
        return true;

    // Only an alert result of 1 is taken as Ok; any other answer keeps the changes.
    return showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon, texts::layoutDiscardQuestion) == 1;
}

//==============================================================================
void LayoutDocument::setLastDirectory (const juce::File& folder)
{
    if (folder.isDirectory())
        lastDirectory = folder;
}

bool LayoutDocument::loadLayoutFromFile (juce::ValueTree root, const juce::String& path)
{
    if (! loadLayout (root))
        return false;

    filePath = path.toStdString();
    return true;
}

bool LayoutDocument::loadLayoutAndForgetFile (juce::ValueTree root)
{
    if (! loadLayout (root))
        return false;

    filePath.clear();
    return true;
}

void LayoutDocument::newLayout()
{
    if (! confirmDiscard())
        return;

    // This goes through the forgetting variant, so a later save asks for a file instead of writing
    // over the previous one.
    loadLayoutAndForgetFile (v5::VruoLabLayoutInterface::createDefaultValueTree ("New Layout"));
}

//==============================================================================
void LayoutDocument::toDeviceLayout (v5::Layout& image) const
{
    layout_transfer::writeDeviceImage (layout, image);
}

int LayoutDocument::getFreeGridElementCount() const
{
    // Each count rebuilds the whole image from the tree rather than caching it, so it reflects the
    // latest edit.
    v5::Layout image;
    toDeviceLayout (image);
    return v5::Layout::maxGridElements - image.gridElementCount;
}

int LayoutDocument::getFreeKeyboardCount() const
{
    v5::Layout image;
    toDeviceLayout (image);
    return v5::Layout::maxKeyboards - image.keyboardCount;
}

int LayoutDocument::getFreeSequencerCount() const
{
    v5::Layout image;
    toDeviceLayout (image);

    int sequencers = 0;

    for (const auto& keyboard : image.keyboards)
        if (keyboard.type == 2)
            ++sequencers;

    return 1 - sequencers;
}

int LayoutDocument::getSingleElementCount() const
{
    v5::Layout image;
    toDeviceLayout (image);

    int count = image.gridElementCount;

    // The start note: the high four bits of the keyboard record's byte 120.
    for (const auto& keyboard : image.keyboards)
        count += juce::jmax (0, countKeyboardKeys (keyboard, keyboard.keyboardAttributes[120 - 104] >> 4));

    return count;
}
