#include "LayoutDocument.h"
#include "app/CustomAlertWindow.h"
#include "app/UiTexts.h"
#include "canvas/KeyLayout.h"

namespace
{
    using namespace data_structure;

    /** The "Layout" of the first revision of a layout file, or an invalid tree. */
    juce::ValueTree firstRevisionLayout (const juce::ValueTree& root)
    {
        return v5::RevisionsInterface::getLayoutTagOf (root.getChildWithName (v5::ids::Revisions))
                   .getChildWithName (v5::ids::Layout);
    }
}

LayoutDocument::LayoutDocument (juce::UndoManager* undoManagerToUse)
    : layoutRoot (juce::ValueTree()), undoManager (undoManagerToUse)
{
    const auto root = v5::VruoLabLayoutInterface::createDefaultValueTree ("New Layout");
    layoutRoot.tree = root;
    layoutRoot.revisions.tree = root.getChildWithName (v5::ids::Revisions);
    layout = firstRevisionLayout (root);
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
    layout = firstRevisionLayout (root);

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

void LayoutDocument::toDeviceLayout (v5::Layout& image) const
{
    v5::LayoutInterface::createBlankDataStruct (image);

    if (v5::LayoutInterface::isValid (layout))
        v5::LayoutInterface::createDataStruct (layout, image);
}

int LayoutDocument::getFreeGridElementCount() const
{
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

    for (const auto& keyboard : image.keyboards)
        count += juce::jmax (0, countKeyboardKeys (keyboard, keyboard.keyboardAttributes[120 - 104] >> 4));

    return count;
}
