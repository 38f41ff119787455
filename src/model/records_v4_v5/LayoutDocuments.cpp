/*
 * Converts layout files and projects between their value trees and the packed images of data
 * versions 4 and 5. It builds documents from images, writes revisions into images, and rebuilds
 * documents from an image while keeping names, revision numbers, tags and selected layouts from a
 * source tree. documentCodecs wraps the layout, project-layouts and project conversions in
 * WholeImageCodec, which writes into a heap copy of the caller's bytes. A project image has
 * v5::Project::layoutSlots layout slots, and every project builder walks them in slot order. The
 * helpers in the anonymous namespaces are shared by the public builders below them.
 */
#include "LayoutDocuments.h"
#include "LayoutImage.h"

#include "model/DataVersions.h"
#include "model/RecordInterfaces.h"

#include <cstring>
#include <memory>

namespace data_structure::records_v4_v5
{
    namespace
    {
        namespace id = v5::ids;

        // Slots count from 0 but names from 1: slot 0 gives "Layout_1" and slot 7 gives
        // "Layout_8".
        std::string slotName (int slot) { return "Layout_" + std::to_string (slot + 1); }

        // The key must be a property that the version's schema declares on VuroLabProject, because
        // both lookups are dereferenced as they are.
        const PropertyHolderBase& projectProperty (int version, const char* key)
        {
            return *schemaOfVersion (version).findOwnDeclaration (id::VuroLabProject)->findProperty (key);
        }

        /** The Layout of a layout file's first revision, or an invalid tree. */
        juce::ValueTree firstLayoutOf (const juce::ValueTree& layoutFile)
        {
            // An invalid tree at any step stays invalid through the later lookups. Because
            // getChildWithName finds the first match, only the first LayoutTag is used.
            return layoutFile.getChildWithName (id::Revisions).getChildWithName (id::LayoutTag).getChildWithName (id::Layout);
        }

        /** The default conversion of later revisions: layouts that are already current. */
        bool convertCurrentLayout (const juce::ValueTree& layout, v5::Layout& image)
        {
            // A false result makes rebuildLayoutFile drop that revision instead of writing an
            // invalid layout.
            if (! v5::LayoutInterface::isValid (layout))
                return false;

            // The layout is written at currentDataVersion, whatever version the surrounding
            // rebuild was asked for.
            writeLayout (currentDataVersion, layout, image);
            return true;
        }

        /** A copy of the bytes as the struct they hold; the size is checked. */
        template <typename Packed>
        std::unique_ptr<Packed> copyOf (ConstPackedBytes bytes)
        {
            // The copy lives on the heap, so the struct is correctly aligned whatever the
            // alignment of the source bytes.
            auto copy = std::make_unique<Packed>();
            // sub (0, sizeof (Packed)) is the size check: it asks for exactly one struct's worth
            // of bytes from the start.
            std::memcpy (copy.get(), bytes.sub (0, sizeof (Packed)).data(), sizeof (Packed));
            return copy;
        }

        /** Fewer than eight layouts leave the other slots blank; more are not written. */
        void writeSlots (int version, const juce::ValueTree& projectLayouts, v5::Project& image)
        {
            // Only the first revision of each slot's layout file is written; later revisions never
            // reach the project image.
            for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
                writeLayout (version, firstLayoutOf (projectLayouts.getChild (slot)), image.layouts[slot]);
        }

        void writeProject (int version, const juce::ValueTree& project, v5::Project& image)
        {
            // The id is written first, then the version record, then the slots. A throw in a later
            // step leaves the earlier ones written, but only in the copy WholeImageCodec holds.
            writeImageId (image.uniqueID, projectProperty (version, "uniqueID"), project);

            // Commit bytes the text does not reach keep the frame's.
            v2::readVersionProperties (project.getChildWithName (id::VersionVuroData), image.version);
            // A missing ProjectLayouts child gives an invalid tree, so every slot falls back to
            // its blank state.
            writeSlots (version, project.getChildWithName (id::ProjectLayouts), image);
        }

        //==============================================================================
        /**
            A whole image as a record. The writer works on a copy that it hands
            back only when all of it was written: a layout that cannot be written
            leaves the image as it was.
        */
        template <typename Packed>
        struct WholeImageCodec final : CustomCodec
        {
            using Reader = juce::ValueTree (*) (int version, ConstPackedBytes image);
            using Writer = void (*) (int version, const juce::ValueTree& tree, Packed& image);

            // The version is fixed when the codec is built and is handed to both the reader and
            // the writer on each call.
            WholeImageCodec (int v, Reader r, Writer w) : version (v), reader (r), writer (w) {}

            juce::ValueTree read (const RecordCodec&, ConstPackedBytes bytes) const override
            {
                return reader (version, bytes);
            }

            void write (const RecordCodec&, const juce::ValueTree& tree, PackedBytes bytes) const override
            {
                // If the writer throws, the memcpy below never runs and the caller's bytes keep
                // their previous contents.
                auto image = copyOf<Packed> (bytes);
                writer (version, tree, *image);
                std::memcpy (bytes.data(), image.get(), sizeof (Packed));
            }

            bool writesWholeOrNothing() const override  { return true; }

            int version;
            Reader reader;
            Writer writer;
        };
    }

    std::vector<RecordCodecSpec> documentCodecs (int version)
    {
        // The bytes are copied into a v5::Layout before reading, so readLayout always gets an
        // aligned, full-size struct.
        const auto layoutOf = [] (int v, ConstPackedBytes image) { return readLayout (v, *copyOf<v5::Layout> (image)); };

        // The project's data block and settings stay as the caller's frame has them.
        const auto projectOf = [] (int v, ConstPackedBytes image) { return createProject (v, {}, image); };

        // Each spec covers one whole image. The layout spec covers layoutImageSize bytes, and both
        // project specs cover projectImageSize bytes.
        return {
            { id::Layout, layoutImageSize, {}, {}, {}, std::make_shared<WholeImageCodec<v5::Layout>> (version, layoutOf, writeLayout) },
            { id::ProjectLayouts, projectImageSize, {}, {}, {},
              std::make_shared<WholeImageCodec<v5::Project>> (version, createProjectLayouts, writeSlots) },
            { id::VuroLabProject, projectImageSize, {}, {}, {},
              std::make_shared<WholeImageCodec<v5::Project>> (version, projectOf, writeProject) },
        };
    }

    //==============================================================================
    v5::Image createDefaultLayoutImage()
    {
        // fillEmptyLayout gives the layout a random id, so each call returns a different image.
        v5::Layout layout;
        fillEmptyLayout (layout);

        const auto bytes = bytesOf (layout);
        return { bytes.data(), bytes.data() + bytes.size() };
    }

    // Images are appended to the caller's vector, which is never cleared. Each child is written
    // into its own blank frame. The return value counts all children, including those that are not
    // LayoutTag.
    int writeRevisions (int version, const juce::ValueTree& revisions, std::vector<v5::Image>& images)
    {
        for (const auto& tag : revisions)
        {
            v5::Layout layout;
            fillBlankLayout (layout);
            writeLayout (version, tag.getChildWithName (id::Layout), layout);

            const auto bytes = bytesOf (layout);
            images.emplace_back (bytes.data(), bytes.data() + bytes.size());
        }

        return revisions.getNumChildren();
    }

    // Each slot gets a layout file named after the slot, holding one revision of a freshly filled
    // empty layout, so the slots' ids differ.
    juce::ValueTree createDefaultProjectLayouts (int version)
    {
        juce::ValueTree layouts (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
            layouts.appendChild (records_v2_v3::createLayoutFile (version, slotName (slot), v2::editorSoftwareVersion(),
                                                                  { createDefaultLayoutImage() }),
                                 nullptr);

        return layouts;
    }

    namespace
    {
        /** The layout file of a slot of a project image, named after its slot. */
        juce::ValueTree slotLayoutFile (int version, const v5::Project& image, int slot)
        {
            // The slot's struct bytes are copied into a v5::Image, one revision for the new file.
            const auto bytes = bytesOf (image.layouts[slot]);
            return records_v2_v3::createLayoutFile (version, slotName (slot), v2::editorSoftwareVersion(),
                                                    { v5::Image (bytes.data(), bytes.data() + bytes.size()) });
        }

        /** A project's own records from its image, without its layouts. */
        juce::ValueTree projectWithoutLayouts (int version, const std::string& name, const v5::Project& image)
        {
            juce::ValueTree project (id::VuroLabProject);
            // 65535 matches the value createDefaultProject sets. rebuildProject overwrites it when
            // the source has its own selectedLayouts.
            projectProperty (version, "selectedLayouts").set (project, 65535, nullptr);
            project.setProperty ("name", juce::String (name), nullptr);
            // The id is read from the image's own bytes, unlike createDefaultProject, which sets
            // 0xffff.
            projectProperty (version, "uniqueID").set (project, static_cast<juce::int64> (readImageId (image.uniqueID)), nullptr);
            project.appendChild (v2::VersionVuroDataInterface::createValueTree (image.version), nullptr);
            return project;
        }
    }

    // The image is copied once, and all slots are read from that copy.
    juce::ValueTree createProjectLayouts (int version, ConstPackedBytes projectImage)
    {
        const auto image = copyOf<v5::Project> (projectImage);
        juce::ValueTree layouts (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
            layouts.appendChild (slotLayoutFile (version, *image, slot), nullptr);

        return layouts;
    }

    juce::ValueTree createDefaultProject (int version, const std::string& name)
    {
        juce::ValueTree project (id::VuroLabProject);
        project.setProperty ("name", juce::String (name), nullptr);
        projectProperty (version, "selectedLayouts").set (project, 65535, nullptr);
        // A default project gets a fixed uniqueID of 0xffff, not the random id that each default
        // layout gets.
        projectProperty (version, "uniqueID").set (project, 0xffff, nullptr);
        project.appendChild (v2::VersionVuroDataInterface::createValueTree (v2::editorDataVersion()), nullptr);
        project.appendChild (createDefaultProjectLayouts (version), nullptr);
        return project;
    }

    // The project's records and its layouts are read from the same bytes. The name is the only
    // value that does not come from the image.
    juce::ValueTree createProject (int version, const std::string& name, ConstPackedBytes projectImage)
    {
        auto project = projectWithoutLayouts (version, name, *copyOf<v5::Project> (projectImage));
        project.appendChild (createProjectLayouts (version, projectImage), nullptr);
        return project;
    }

    //==============================================================================
    juce::ValueTree rebuildLayoutFile (const juce::ValueTree& source, ConstPackedBytes image,
                                       const std::string& fallbackName, const LayoutToImage& convert)
    {
        // Rebuilt documents are always current-version documents, whatever the version of the
        // source tree.
        constexpr int version = currentDataVersion;
        // Only the first layoutImageSize bytes are used. For a project slot, rebuildProject passes
        // exactly that slot's bytes.
        const auto firstBytes = image.sub (0, layoutImageSize);
        const v5::Image firstImage (firstBytes.data(), firstBytes.data() + firstBytes.size());

        // A source that is not a layout file keeps nothing: the result is a new file holding the
        // image as its only revision, under fallbackName.
        if (! source.hasType (id::VruoLabLayout))
            return records_v2_v3::createLayoutFile (version, fallbackName, v2::editorSoftwareVersion(), { firstImage });

        // An empty name property is kept as it is. Only a missing property falls back.
        const auto name = source.hasProperty ("name") ? source["name"].toString().toStdString() : fallbackName;
        // The file starts with no revisions, so each revision below comes from one source tag.
        auto file = records_v2_v3::createLayoutFile (version, name, v2::editorSoftwareVersion(), {});
        auto revisions = file.getChildWithName (id::Revisions);
        const auto& revisionNumber = v5::LayoutTagInterface::property ("revision");
        // Without a caller conversion, later revisions are accepted only if they are already valid
        // current layouts.
        const auto convertLater = convert ? convert : LayoutToImage (convertCurrentLayout);

        for (const auto& tag : source.getChildWithName (id::Revisions))
        {
            // Children that are not tags are skipped and do not count as the first revision.
            if (! tag.hasType (id::LayoutTag))
                continue;

            // The first accepted tag takes the given image, whatever layout the source held for
            // it.
            auto tagImage = firstImage;

            // The image holds the first revision; later ones are converted on their own.
            if (revisions.getNumChildren() > 0)
            {
                v5::Layout converted;
                fillBlankLayout (converted);

                // A revision that cannot be converted is dropped. Numbers are copied from the
                // source, so the kept revisions can skip numbers, for example 1, 3.
                if (! convertLater (tag.getChildWithName (id::Layout), converted))
                    continue;

                const auto bytes = bytesOf (converted);
                tagImage.assign (bytes.data(), bytes.data() + bytes.size());
            }

            // Tag name, date and revision number come from the source tag unchanged.
            revisions.appendChild (records_v2_v3::createLayoutTag (version, { tagImage.data(), tagImage.size() },
                                                                   tag["tagName"].toString().toStdString(),
                                                                   tag["date"].toString().toStdString(),
                                                                   static_cast<juce::uint64> (revisionNumber.get (tag))),
                                   nullptr);
        }

        // If no source tag was kept, the image still becomes revision one, with an empty tag name
        // and dated now.
        if (revisions.getNumChildren() == 0)
            records_v2_v3::appendLayoutTag (version, revisions, { firstImage.data(), firstImage.size() }, {},
                                            records_v2_v3::now());

        return file;
    }

    juce::ValueTree rebuildProject (const std::string& name, ConstPackedBytes projectImage, const juce::ValueTree& source,
                                    const LayoutToImage& convert)
    {
        constexpr int version = currentDataVersion;
        const auto image = copyOf<v5::Project> (projectImage);
        auto project = projectWithoutLayouts (version, name, *image);

        // The source's selection replaces the default 65535 only when the source defines it.
        if (source.hasProperty ("selectedLayouts"))
            projectProperty (version, "selectedLayouts").set (project, static_cast<juce::int64> (source["selectedLayouts"]), nullptr);

        // Each layout is built once: rebuilt from its source where there is one, otherwise from its image alone.
        juce::ValueTree layouts (id::ProjectLayouts);
        // ValueTree is a shared handle, so the slots appended to layouts below also appear in the
        // project's child.
        project.appendChild (layouts, nullptr);
        const auto sourceLayouts = source.getChildWithName (id::ProjectLayouts);

        for (int slot = 0; slot < v5::Project::layoutSlots; ++slot)
        {
            const auto sourceLayout = sourceLayouts.getChild (slot);

            // A missing slot (getChild past the end) or a child of another type is built from the
            // image alone.
            if (! sourceLayout.hasType (id::VruoLabLayout))
            {
                layouts.appendChild (slotLayoutFile (version, *image, slot), nullptr);
                continue;
            }

            // Slot n starts n layout images after the layouts array. With 7880-byte images, slot 2
            // starts 15760 bytes past offsetof (v5::Project, layouts).
            const auto slotBytes = projectImage.sub (offsetof (v5::Project, layouts) + (std::size_t) slot * layoutImageSize,
                                                     layoutImageSize);
            // slotName is only the fallback; a source layout's own name property wins.
            layouts.appendChild (rebuildLayoutFile (sourceLayout, slotBytes, slotName (slot), convert), nullptr);
        }

        return project;
    }
}
