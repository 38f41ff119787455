#include "ProjectFiles.h"
#include "DocumentFiles.h"
#include "DocumentSaving.h"
#include "FileDialogs.h"
#include "LayoutFiles.h"
#include "LayoutTransfer.h"
#include "ProjectManager.h"
#include "ui/CustomAlertWindow.h"
#include "device/MidiSysexInterface.h"
#include "model/RecordInterfaces.h"
#include "model/records_v1/ProjectUpgrades.h"

#include <cstring>
#include <utility>

using namespace data_structure;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    constexpr std::size_t projectHeaderSize = 24;

    v1::Version unknownVersion()
    {
        v1::Version version;
        std::memset (&version, 0xff, sizeof (version));
        return version;
    }

    bool isProjectValidFor (int major, const juce::ValueTree& tree)
    {
        switch (major)
        {
            case 2: return v2::VuroLabProjectInterface::isValid (tree);
            case 3: return v3::VuroLabProjectInterface::isValid (tree);
            case 4: return v4::VuroLabProjectInterface::isValid (tree);
            case 5: return v5::VuroLabProjectInterface::isValid (tree);
            default: return false;
        }
    }

    /** A project of a data version written into its device image, in the frame that version's images have. */
    Bytes writeProjectImage (int version, const juce::ValueTree& project)
    {
        const bool oldFrame = version <= 3;
        Bytes image (oldFrame ? oldProjectImageSize : projectImageSize, 0xff);

        if (oldFrame)
            image[oldProjectImageSize - 2] = image[oldProjectImageSize - 1] = 0;   // an empty data block
        else
            makeBlankProjectImage ({ image.data(), image.size() });

        codecOf (version, v5::ids::VuroLabProject).write (project, { image.data(), image.size() });

        // A layout written blank only because its version record says nothing
        // usable would be taken for an empty slot by the upgrades, and one
        // naming another version would be misread by the device: either is lost.
        const auto slotSize = oldFrame ? std::size_t (12320) : sizeof (v5::Layout);
        const auto slots = (int) ((image.size() - projectHeaderSize) / slotSize);
        const auto layouts = project.getChildWithName (v5::ids::ProjectLayouts);

        for (int slot = 0; slot < juce::jmin (slots, layouts.getNumChildren()); ++slot)
            if (layouts.getChild (slot).hasType (v5::ids::VruoLabLayout))
                layout_transfer::stampOwnDataVersion (PackedBytes (image.data(), image.size()).sub (projectHeaderSize + (std::size_t) slot * slotSize, slotSize),
                                                       version);

        return image;
    }

    void step (Bytes& image, std::size_t size, void (*convert) (ConstPackedBytes, PackedBytes, UpgradeNotes*), UpgradeNotes* notes)
    {
        Bytes next (size, 0xff);
        convert ({ image.data(), image.size() }, { next.data(), next.size() }, notes);
        image.swap (next);
    }

    const PropertyHolderString& projectNameDescriptor()
    {
        static const PropertyHolderString fallback ("name", "name");
        auto* text = dynamic_cast<const PropertyHolderString*> (&v5::VuroLabProjectInterface::property ("name"));
        return text != nullptr ? *text : fallback;
    }
}

v1::Version checkProjectVersion (juce::ValueTree tree)
{
    const auto versionTree = tree.getChildWithName (v5::ids::VersionVuroData);

    if (! versionTree.isValid())
        return unknownVersion();

    auto version = unknownVersion();
    v2::readVersionProperties (versionTree, version);

    if (version.major >= 2 && version.major <= currentDataVersion && isProjectValidFor (version.major, tree))
        return version;

    return unknownVersion();
}

juce::ValueTree upgradeProject (juce::ValueTree tree, UpgradeNotes* notes)
{
    const auto version = checkProjectVersion (tree);

    if (! version.isValid())
        return {};

    const int major = version.major;

    try
    {
        auto image = writeProjectImage (major, tree);

        if (major == 2) step (image, oldProjectImageSize, convertProjectV2ToV3, notes);
        if (major <= 3) step (image, projectImageSize, convertProjectV3ToV4, notes);
        if (major <= 4) step (image, projectImageSize, convertProjectV4ToV5, notes);

        // Later revisions of each layout are of the project's version, and go the same way.
        auto convertRevision = [major, notes] (const juce::ValueTree& layout, v5::Layout& revisionImage)
        {
            return layoutToCurrentImage (major, layout, revisionImage, notes);
        };

        return v5::VuroLabProjectInterface::rebuildValueTree (tree["name"].toString().toStdString(),
                                                              { image.data(), image.size() }, tree, convertRevision);
    }
    catch (const std::exception&)
    {
        return {};   // a record that cannot be written: not a usable project
    }
}

void setStringProperty (juce::ValueTree& tree, const PropertyHolderString& descriptor, const std::string& value,
                        juce::UndoManager* undoManager)
{
    tree.setProperty (descriptor.getIdentifier(), juce::String (value), undoManager);
}

//==============================================================================
namespace
{
    const juce::String projectExtension { ".vuproj" };
}

bool isProjectFile (const juce::File& file)
{
    return file.hasFileExtension (projectExtension);
}

bool ProjectManager::loadProject (juce::File file, UpgradeNotes* notes)
{
    const auto upgraded = document_files::readAndUpgrade (file, [notes] (const juce::ValueTree& tree)
    {
        return upgradeProject (tree, notes);
    });

    if (! v5::VuroLabProjectInterface::isValid (upgraded))
        return false;

    projectFile = file;

    // Assigned in place: the listener registered on this handle follows the new project.
    auto previous = project;
    project = upgraded;
    projectLayouts = project.getChildWithName (v5::ids::ProjectLayouts);
    setStringProperty (project, projectNameDescriptor(), document_files::documentNameOf (file).toStdString(), nullptr);

    currentLayout.loadLayout (getSlotLayout (currentSlot));
    document_files::letGoOf (std::move (previous));   // nothing here holds any of it now
    projectModified = false;
    currentLayout.clearModified();
    refreshLayoutsUsed();

    if (projectLoadedCallback != nullptr)
        projectLoadedCallback (0, { true, true, true, true, true, true, true, true });

    return true;
}

bool ProjectManager::saveProjectToFile()
{
    if (! projectFile.has_value())
    {
        saveAsProjectToFile();
        return false;
    }

    const auto file = *projectFile;

    // The project is renamed only once its file is written: a failed write changes nothing.
    if (! document_files::saveUnderFileName (project, file, "Project"))
        return false;

    setStringProperty (project, projectNameDescriptor(), document_files::documentNameOf (file).toStdString(), nullptr);
    projectModified = false;
    return true;
}

void ProjectManager::saveAsProjectToFile()
{
    FileDialogs::launch (fileChooser, { "Save Project", currentLayout.getLastDirectory(), "*" + projectExtension, true },
                         [this] (const juce::File& chosen)
    {
        // A backup before a firmware update ends here whatever happens: only a
        // written file lets the update begin, anything else abandons it.
        const bool wasBackup = std::exchange (backupBeforeUpdate, false);
        const auto endBackup = [this, wasBackup] (bool saved)
        {
            if (wasBackup && link != nullptr)
            {
                if (saved)
                    link->notifyReadyForUpdate();
                else
                    link->notifyBackupAbandoned();
            }
        };

        if (chosen.getFileName().isEmpty())
        {
            endBackup (false);
            return;
        }

        currentLayout.setLastDirectory (chosen.getParentDirectory());
        auto file = chosen;

        if (file.getFileExtension() != projectExtension)
        {
            file = juce::File (file.getFullPathName() + projectExtension);

            // The dialog warned about the file that was picked, not about this one.
            if (file.exists()
                && showOkCancelAlert (juce::MessageBoxIconType::QuestionIcon,
                                      "\"" + file.getFileName() + "\" already exists.\n Do you want to overwrite it daz?") != 1)
            {
                endBackup (false);
                return;
            }
        }

        const auto previousFile = projectFile;
        projectFile = file;

        if (! saveProjectToFile())
        {
            projectFile = previousFile;   // nothing was written there
            endBackup (false);
            return;
        }

        endBackup (true);
    });
}
