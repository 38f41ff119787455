/*
 * Reads layout files of any data version into current ones, and saves and loads them for the
 * editor. A file's version is found by trying the validators newest first. Its first revision's
 * Layout tree is written with that version's codec into a byte image, stamped with its own version
 * and upgraded step by step to the current image. The whole file is then rebuilt from that image.
 * Saving checks the .vkt name and writes the file, and only then renames the layout and clears the
 * modified flag.
 */
#include "LayoutFiles.h"
#include "DocumentFiles.h"
#include "DocumentSaving.h"
#include "FileDialogs.h"
#include "LayoutDocument.h"
#include "LayoutTransfer.h"
#include "ProjectManager.h"
#include "ui/CustomAlertWindow.h"
#include "model/RecordInterfaces.h"

#include <cstring>

using namespace data_structure;

namespace
{
    constexpr std::size_t oldLayoutImageSize = 12320;   // data versions 1 to 3

    using Bytes = std::vector<std::uint8_t>;

    PackedBytes bytesOfVector (Bytes& bytes)              { return { bytes.data(), bytes.size() }; }

    /** One upgrade step: a new image of `size` bytes, all 0xFF, written from the previous one. */
    void step (Bytes& image, std::size_t size, void (*convert) (ConstPackedBytes, PackedBytes, UpgradeNotes*), UpgradeNotes* notes)
    {
        // Starting from 0xFF means every byte the converter leaves untouched reads as blank; the
        // swap then makes the new image the input of the next step.
        Bytes next (size, 0xff);
        convert (bytesOfVector (image), bytesOfVector (next), notes);
        image.swap (next);
    }
}

bool validateLayoutFileVersion (std::uint8_t version, const juce::ValueTree& tree)
{
    switch (version)
    {
        case 1: return v1::VruoLabLayoutInterface::isValid (tree);
        case 2: return v2::VruoLabLayoutInterface::isValid (tree);
        case 3: return v3::VruoLabLayoutInterface::isValid (tree);
        case 4: return v4::VruoLabLayoutInterface::isValid (tree);
        case 5: return v5::VruoLabLayoutInterface::isValid (tree);
        default: return false;
    }
}

int findLayoutFileVersion (const juce::ValueTree& tree)
{
    // Newest first, so a tree that several validators accept is read as the newest of them.
    for (int version = currentDataVersion; version >= 1; --version)
        if (validateLayoutFileVersion ((std::uint8_t) version, tree))
            return version;

    return 0;
}

bool layoutToCurrentImage (int dataVersion, const juce::ValueTree& layout, v5::Layout& image, UpgradeNotes* notes)
{
    if (dataVersion < 1 || dataVersion > currentDataVersion)
        return false;

    Bytes bytes;

    // Old versions start from an all-0xFF frame, and versions 4 and 5 from a blank current
    // structure, so fields the codec does not write keep their blank values.
    if (dataVersion <= 3)
    {
        bytes.assign (oldLayoutImageSize, 0xff);
    }
    else
    {
        v5::Layout blank;
        v5::LayoutInterface::createBlankDataStruct (blank);
        const auto b = bytesOf (blank);
        bytes.assign (b.data(), b.data() + b.size());
    }

    try
    {
        codecOf (dataVersion, v1::ids::Layout).write (layout, bytesOfVector (bytes));
        // The stamp comes after the codec's write, so the upgrade steps read the version this
        // image is really in.
        layout_transfer::stampOwnDataVersion (bytesOfVector (bytes), dataVersion);

        switch (dataVersion)
        {
            case 1:
                step (bytes, oldLayoutImageSize, convertLayoutV1ToV2, notes);
                // Version 1, for example, takes two steps: from 1 to 2 in the old frame, then from
                // 2 straight to 5 in the current frame. Version 5 takes none.
                step (bytes, sizeof (v5::Layout), convertLayoutV2ToV5, notes);
                break;
            case 2:
                step (bytes, sizeof (v5::Layout), convertLayoutV2ToV5, notes);
                break;
            case 3:
                step (bytes, sizeof (v5::Layout), convertLayoutV3ToV4, notes);
                step (bytes, sizeof (v5::Layout), convertLayoutV4ToV5, notes);
                break;
            case 4:
                step (bytes, sizeof (v5::Layout), convertLayoutV4ToV5, notes);
                break;
            default:
                break;
        }
    }
    catch (const std::exception&)
    {
        return false;   // a record that cannot be written (or read past its bytes): not a usable layout
    }

    // The image is copied out only after every step has succeeded, so a failure leaves the
    // caller's image untouched.
    std::memcpy (&image, bytes.data(), sizeof (image));
    return true;
}

juce::ValueTree upgradeLayoutFile (juce::ValueTree tree, UpgradeNotes* notes)
{
    const auto version = findLayoutFileVersion (tree);

    if (version == 0)
        return {};

    // Every version reaches its first revision's layout the same way.
    const auto layout = v1::RevisionsInterface::getLayoutTagOf (tree.getChildWithName (v1::ids::Revisions))
                            .getChildWithName (v1::ids::Layout);

    v5::Layout image;

    if (! layoutToCurrentImage (version, layout, image, notes))
        return {};

    // Later revisions are of the file's version too, and go the same way.
    auto convertRevision = [version, notes] (const juce::ValueTree& revision, v5::Layout& revisionImage)
    {
        return layoutToCurrentImage (version, revision, revisionImage, notes);
    };

    // The rebuild may throw, and any exception gives an invalid tree, just as an unrecognised
    // version does.
    try
    {
        return v5::VruoLabLayoutInterface::rebuildValueTree (tree, bytesOf (image), tree["name"].toString().toStdString(),
                                                             convertRevision);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

//==============================================================================
namespace
{
    const juce::String layoutExtension { ".vkt" };
}

bool LayoutDocument::saveLayout()
{
    if (filePath.empty())
        return saveLayoutAs();

    const juce::File file { juce::String (filePath) };

    // Only a file named exactly *.vkt is written.
    if (file.getFileExtension() != layoutExtension || file.getFileNameWithoutExtension().isEmpty())
        return false;

    // The layout is renamed only once its file is written: a failed write changes nothing.
    if (! document_files::saveUnderFileName (layoutRoot.tree, file, "Layout"))
        return false;

    // The name is taken from the file just written and set through the undo manager, so the rename
    // can be undone with other edits.
    layoutRoot.tree.setProperty ("name", document_files::documentNameOf (file), undoManager);
    modified = false;
    return true;
}

bool LayoutDocument::saveLayoutAs()
{
    auto file = FileDialogs::chooseFileToSave ({ "Save Layout", lastDirectory, {}, true });

    // A cancelled dialog returns true, with nothing written and the path unchanged.
    if (file == juce::File())
        return true;

    if (file.getFileExtension() != layoutExtension)
    {
        // For example, a picked "drums" becomes "drums.vkt", and a picked "drums.txt" becomes
        // "drums.txt.vkt".
        file = juce::File (file.getFullPathName() + layoutExtension);

        // The dialog warned about the file that was picked, not about this one.
        if (file.exists()
            && showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon,
                                  "\"" + file.getFileName() + "\" already exists.\n Do you want to overwrite it?") != 1)
            return true;
    }

    setLastDirectory (file.getParentDirectory());

    const auto previousPath = filePath;
    // saveLayout writes to filePath, so the new path is set first and restored if the write fails.
    filePath = file.getFullPathName().toStdString();

    if (saveLayout())
        return true;

    filePath = previousPath;   // nothing was written there: Ctrl+S keeps to the file it had
    return false;
}

//==============================================================================
bool ProjectManager::loadLayoutFile (juce::File file, UpgradeNotes* notes)
{
    const auto layout = document_files::readAndUpgrade (file, [notes] (const juce::ValueTree& tree)
    {
        return upgradeLayoutFile (tree, notes);
    });

    // A failed upgrade yields an invalid tree, which stops here before the project changes.
    if (! v5::VruoLabLayoutInterface::isValid (layout))
        return false;

    if (! v5::ProjectLayoutsInterface::setLayout (projectLayouts, layout, currentSlot))
        return false;

    // The slot's own tree is loaded rather than the tree that was read, so the document edits what
    // the project holds.
    currentLayout.loadLayoutFromFile (getSlotLayout (currentSlot), file.getFullPathName());
    currentLayout.clearModified();
    refreshLayoutsUsed();
    return true;
}
