#include "LayoutDocuments.h"
#include "LayoutImage.h"
#include "ProjectSettings.h"

#include "model/DataVersions.h"
#include "model/VersionRecord.h"

#include <cstring>
#include <memory>

namespace data_structure::layout_documents
{
    namespace
    {
        namespace id = v5::ids;

        const RecordDeclaration& declarationOf (int version, const juce::Identifier& record)
        {
            return *schemaOfVersion (version).findOwnDeclaration (record);
        }

        const PropertyHolderBase& descriptorOf (int version, const juce::Identifier& record, const char* key)
        {
            return *declarationOf (version, record).findProperty (key);
        }

        juce::String text (const std::string& utf8) { return juce::String::fromUTF8 (utf8.c_str()); }

        std::string slotName (int slot) { return "Layout_" + std::to_string (slot + 1); }

        /** The Layout of a layout file's first revision, or an invalid tree. */
        juce::ValueTree firstLayoutOf (const juce::ValueTree& layoutFile)
        {
            return layoutFile.getChildWithName (id::Revisions)
                             .getChildWithName (id::LayoutTag)
                             .getChildWithName (id::Layout);
        }

        /** The default conversion of older revisions: layouts that are already current. */
        bool convertCurrentLayout (const juce::ValueTree& layout, v5::Layout& image)
        {
            if (! declarationOf (currentDataVersion, id::Layout).isValid (layout))
                return false;

            layout_image::write (currentDataVersion, layout, image);
            return true;
        }

        void writeSlots (int version, const juce::ValueTree& projectLayouts, v5::Project& image)
        {
            // Fewer than eight layouts leave the other slots blank; more are not written.
            for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
                layout_image::write (version, firstLayoutOf (projectLayouts.getChild (slot)), image.layouts[slot]);
        }

        std::uint64_t idToWrite (int version, const juce::ValueTree& project)
        {
            const auto& d = descriptorOf (version, id::VuroLabProject, "uniqueID");
            return std::min (static_cast<std::uint64_t> (d.get (project)), static_cast<std::uint64_t> (d.getMax()));
        }
    }

    juce::String currentDate()
    {
        return juce::Time::getCurrentTime().toISO8601 (true);
    }

    //==============================================================================
    juce::ValueTree createLayoutTag (int version, const v5::Layout& image, const std::string& tagName,
                                     const std::string& date, std::uint64_t revision)
    {
        juce::ValueTree tag (id::LayoutTag);
        descriptorOf (version, id::LayoutTag, "revision").set (tag, static_cast<juce::int64> (revision), nullptr);
        tag.setProperty ("tagName", text (tagName), nullptr);
        tag.setProperty ("date", text (date), nullptr);
        tag.appendChild (layout_image::read (version, image), nullptr);
        return tag;
    }

    juce::ValueTree createDefaultLayoutTag (int version, const std::string& tagName, std::uint64_t revision)
    {
        v5::Layout image;
        layout_image::fillEmptyLayout (image);
        return createLayoutTag (version, image, tagName, currentDate().toStdString(), revision);
    }

    void writeLayoutTag (int version, const juce::ValueTree& tag, v5::Layout& image)
    {
        layout_image::write (version, tag.getChildWithName (id::Layout), image);
    }

    juce::ValueTree createRevisions (int version, const std::vector<v5::Layout>& images)
    {
        juce::ValueTree revisions (id::Revisions);

        for (auto& image : images)
            addRevision (version, revisions, image, {}, currentDate().toStdString());

        return revisions;
    }

    void addRevision (int version, juce::ValueTree& revisions, const v5::Layout& image,
                      const std::string& tagName, const std::string& date)
    {
        const auto number = static_cast<std::uint64_t> (revisions.getNumChildren()) + 1;
        revisions.appendChild (createLayoutTag (version, image, tagName, date, number), nullptr);
    }

    void writeRevisions (int version, const juce::ValueTree& revisions, std::vector<v5::Layout>& images)
    {
        for (const auto& tag : revisions)
        {
            v5::Layout image;
            layout_image::fillBlankFrame (image);
            writeLayoutTag (version, tag, image);
            images.push_back (image);
        }
    }

    juce::ValueTree createLayoutFile (int version, const std::string& name, const v1::Version& editor,
                                      const std::vector<v5::Layout>& images)
    {
        juce::ValueTree file (id::VruoLabLayout);
        file.setProperty ("name", text (name), nullptr);
        file.appendChild (version_record::createValueTree (id::VersionVuroLab, editor), nullptr);
        file.appendChild (createRevisions (version, images), nullptr);
        return file;
    }

    juce::ValueTree createDefaultLayoutFile (int version, const std::string& name)
    {
        std::vector<v5::Layout> images (1);
        layout_image::fillEmptyLayout (images.front());
        return createLayoutFile (version, name, editorVersionStamp(), images);
    }

    juce::ValueTree rebuildLayoutFile (const juce::ValueTree& source, const v5::Layout& image,
                                       const std::string& fallbackName, const LayoutToImage& convert)
    {
        constexpr int version = currentDataVersion;

        if (! source.hasType (id::VruoLabLayout))
            return createLayoutFile (version, fallbackName, editorVersionStamp(), { image });

        const auto name = source.hasProperty ("name") ? source["name"].toString().toStdString() : fallbackName;
        auto file = createLayoutFile (version, name, editorVersionStamp(), {});
        auto revisions = file.getChildWithName (id::Revisions);
        const auto& revisionNumber = descriptorOf (version, id::LayoutTag, "revision");
        const LayoutToImage convertLater = convert ? convert : LayoutToImage (convertCurrentLayout);

        for (const auto& tag : source.getChildWithName (id::Revisions))
        {
            if (! tag.hasType (id::LayoutTag))
                continue;

            const auto* revisionImage = &image;
            v5::Layout converted;

            // The image holds the first revision; later ones are converted on their own.
            if (revisions.getNumChildren() > 0)
            {
                layout_image::fillBlankFrame (converted);

                if (! convertLater (tag.getChildWithName (id::Layout), converted))
                    continue;

                revisionImage = &converted;
            }

            revisions.appendChild (createLayoutTag (version, *revisionImage, tag["tagName"].toString().toStdString(),
                                                    tag["date"].toString().toStdString(),
                                                    static_cast<std::uint64_t> (revisionNumber.get (tag))),
                                   nullptr);
        }

        if (revisions.getNumChildren() == 0)
            addRevision (version, revisions, image, {}, currentDate().toStdString());

        return file;
    }

    //==============================================================================
    void fillBlankProjectFrame (v5::Project& image)
    {
        std::memset (&image, 0xff, sizeof (image));

        for (auto& layout : image.layouts)
            layout_image::fillBlankFrame (layout);

        image.dataBlockLength[0] = 0;
        image.dataBlockLength[1] = 0;

        v4::ProjectSettingsInterface::createDataStruct (v4::ProjectSettingsInterface::createDefaultValueTree(),
                                                        { image.settings, sizeof (image.settings) });
    }

    juce::ValueTree createDefaultProjectLayouts (int version)
    {
        juce::ValueTree layouts (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
            layouts.appendChild (createDefaultLayoutFile (version, slotName (slot)), nullptr);

        return layouts;
    }

    juce::ValueTree createProjectLayouts (int version, const v5::Project& image)
    {
        juce::ValueTree layouts (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
            layouts.appendChild (createLayoutFile (version, slotName (slot), editorVersionStamp(), { image.layouts[slot] }),
                                 nullptr);

        return layouts;
    }

    void writeProjectLayouts (int version, const juce::ValueTree& projectLayouts, v5::Project& image)
    {
        auto scratch = std::make_unique<v5::Project> (image);
        writeSlots (version, projectLayouts, *scratch);
        image = *scratch;
    }

    bool setLayout (int version, juce::ValueTree& projectLayouts, const juce::ValueTree& layoutFile, int index)
    {
        if (index < 0 || index >= projectLayouts.getNumChildren())
            return false;

        if (! declarationOf (version, id::VruoLabLayout).isValid (layoutFile))
            return false;

        projectLayouts.removeChild (index, nullptr);
        projectLayouts.addChild (layoutFile.createCopy(), index, nullptr);
        return true;
    }

    juce::ValueTree createDefaultProject (int version, const std::string& name)
    {
        juce::ValueTree project (id::VuroLabProject);
        project.setProperty ("name", text (name), nullptr);
        descriptorOf (version, id::VuroLabProject, "selectedLayouts").set (project, 65535, nullptr);
        descriptorOf (version, id::VuroLabProject, "uniqueID").set (project, 65535, nullptr);
        project.appendChild (version_record::createValueTree (id::VersionVuroData, currentDataVersionStamp()), nullptr);
        project.appendChild (createDefaultProjectLayouts (version), nullptr);
        return project;
    }

    juce::ValueTree createProject (int version, const std::string& name, const v5::Project& image)
    {
        juce::ValueTree project (id::VuroLabProject);
        descriptorOf (version, id::VuroLabProject, "selectedLayouts").set (project, 65535, nullptr);
        project.setProperty ("name", text (name), nullptr);

        std::uint64_t uniqueID = 0;
        for (int i = 8; --i >= 0;)
            uniqueID = (uniqueID << 8) | image.uniqueID[i];

        descriptorOf (version, id::VuroLabProject, "uniqueID").set (project, static_cast<juce::int64> (uniqueID), nullptr);
        project.appendChild (version_record::createValueTree (id::VersionVuroData, image.version), nullptr);
        project.appendChild (createProjectLayouts (version, image), nullptr);
        return project;
    }

    void writeProject (int version, const juce::ValueTree& project, v5::Project& image)
    {
        // Into a copy first, so that a layout that cannot be written leaves the image as it was.
        auto scratch = std::make_unique<v5::Project> (image);

        const auto uniqueID = idToWrite (version, project);
        for (int i = 0; i < 8; ++i)
            scratch->uniqueID[i] = static_cast<std::uint8_t> (uniqueID >> (8 * i));

        version_record::createDataStruct (project.getChildWithName (id::VersionVuroData), scratch->version);
        writeSlots (version, project.getChildWithName (id::ProjectLayouts), *scratch);
        image = *scratch;
    }

    juce::ValueTree rebuildProject (const std::string& name, const v5::Project& image, const juce::ValueTree& source,
                                    const LayoutToImage& convert)
    {
        constexpr int version = currentDataVersion;
        auto project = createProject (version, name, image);

        if (source.hasProperty ("selectedLayouts"))
            descriptorOf (version, id::VuroLabProject, "selectedLayouts").set (project, static_cast<juce::int64> (source["selectedLayouts"]), nullptr);

        auto layouts = project.getChildWithName (id::ProjectLayouts);
        const auto sourceLayouts = source.getChildWithName (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
        {
            const auto sourceLayout = sourceLayouts.getChild (slot);

            if (! sourceLayout.hasType (id::VruoLabLayout))
                continue;

            layouts.removeChild (slot, nullptr);
            layouts.addChild (rebuildLayoutFile (sourceLayout, image.layouts[slot], slotName (slot), convert), slot, nullptr);
        }

        return project;
    }
}
