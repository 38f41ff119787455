#pragma once

#include "LayoutDocuments.h"
#include "LayoutImage.h"
#include "ProjectSettings.h"

#include "model/DocumentAccessors.h"

#include <vector>

/*
    The record classes of data versions 4 and 5 that do more than convert one
    record: the element records of the 7880-byte layout image, the image
    itself, the layout file and project documents around it, and the
    accessors that the element and panel code uses on these trees.

    data_structure::v5::LayoutInterface, v4::LayoutInterface and so on name the
    specialisations below; both versions share their templates and differ only
    in the records they convert with.
*/
namespace data_structure
{
    template <int N, const juce::Identifier& Name>
    struct GridElementRecord : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        static juce::ValueTree createValueTree (const v5::GridElement& record)     { return layout_image::readGridElement (N, record); }

        /** Writes over the caller's record (filled with 0xFF); a button without a message record throws and writes nothing. */
        static void createDataStruct (const juce::ValueTree& element, v5::GridElement& record) { layout_image::writeGridElement (N, element, record); }

        static juce::ValueTree getGridElementAttribute (const juce::ValueTree& element)
        {
            return element.getChildWithName (v4::ids::GridElementAttribute);
        }

        /** The channel of a key, button or fader (0 to 15); 0 for every other kind. */
        static int getMidiChannel (const juce::ValueTree& element)                 { return layout_image::midiChannelOf (N, element); }
    };

    template <int N, const juce::Identifier& Name>
    struct GridElementAttributeRecord : RecordSchemaAccess<N, Name>
    {
        using Schema = RecordSchemaAccess<N, Name>;
        using Schema::createValueTree;
        using Schema::createDataStruct;

        explicit GridElementAttributeRecord (const juce::ValueTree& attribute) : tree (attribute) {}

        /** The attributes and type code of a grid element record. */
        static juce::ValueTree createValueTree (const v5::GridElement& record)     { return Schema::codec().read (bytesOf (record)); }
        static void createDataStruct (const juce::ValueTree& attribute, v5::GridElement& record) { Schema::codec().write (attribute, bytesOf (record)); }

        /** The attribute record of the element's kind: child 0, or an invalid tree. */
        static juce::ValueTree getAttributesOf (const juce::ValueTree& attribute)  { return attribute.getChild (0); }
        juce::ValueTree getAttributes() const                                      { return getAttributesOf (tree); }

        juce::ValueTree tree;
    };

    template <int N, const juce::Identifier& Name>
    struct KeyboardRecord : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        static juce::ValueTree createValueTree (const v5::Keyboard& record)        { return layout_image::readKeyboard (N, record); }
        static void createDataStruct (const juce::ValueTree& keyboard, v5::Keyboard& record) { layout_image::writeKeyboard (N, keyboard, record); }

        /** The midiChannel of the keyboard's key attributes, as stored. */
        static int getMidiChannel (const juce::ValueTree& keyboard)
        {
            return static_cast<int> (keyboard.getChildWithName (v4::ids::KeyAttributes)["midiChannel"]);
        }
    };

    /** A union record: its one child is the record of the active kind. */
    template <int N, const juce::Identifier& Name>
    struct UnionRecord : RecordSchemaAccess<N, Name>
    {
        /** Child 0, or an invalid tree. */
        static juce::ValueTree getAttributes (const juce::ValueTree& unionTree)    { return unionTree.getChild (0); }
    };

    template <int N, const juce::Identifier& Name>
    struct KeyboardUnionRecord : UnionRecord<N, Name>
    {
        using Schema = RecordSchemaAccess<N, Name>;
        using Schema::createValueTree;
        using Schema::createDataStruct;

        /** The keyboard attributes (or pixel canvas) and type code of a keyboard record. */
        static juce::ValueTree createValueTree (const v5::Keyboard& record)        { return Schema::codec().read (bytesOf (record)); }
        static void createDataStruct (const juce::ValueTree& keyboardUnion, v5::Keyboard& record) { Schema::codec().write (keyboardUnion, bytesOf (record)); }
    };

    //==============================================================================
    template <int N, const juce::Identifier& Name>
    struct LayoutRecord : RecordSchemaAccess<N, Name>
    {
        /**
            Writes the layout into an image the caller prepared (createBlankDataStruct),
            whole or not at all; see layout_image::write.
        */
        static void createDataStruct (const juce::ValueTree& layout, v5::Layout& image) { layout_image::write (N, layout, image); }

        /** The layout of an image; a blank image gives a new empty layout. */
        static juce::ValueTree createValueTree (const v5::Layout& image)           { return layout_image::read (N, image); }

        /** The image of a new, empty layout, with a random id. */
        static void createDefaultDataStruct (v5::Layout& image)                    { layout_image::fillEmptyLayout (image); }

        static juce::ValueTree createDefaultValueTree()
        {
            v5::Layout image;
            createDefaultDataStruct (image);
            return createValueTree (image);
        }

        /** Every byte 0xFF but the two empty footswitch slots: what a layout is written into. */
        static void createBlankDataStruct (v5::Layout& image)                      { layout_image::fillBlankFrame (image); }

        /** True for an image that holds no layout: its version record is invalid. */
        static bool isBlank (const v5::Layout& image)                              { return layout_image::isBlank (image); }
    };

    template <int N, const juce::Identifier& Name>
    struct RevisionsRecord : RevisionsAccessor<N, Name>
    {
        explicit RevisionsRecord (const juce::ValueTree& revisions) : RevisionsAccessor<N, Name> (revisions) {}

        /** One revision per image, numbered from 1, dated now and without a tag name. */
        static juce::ValueTree createValueTree (const std::vector<v5::Layout>& images) { return layout_documents::createRevisions (N, images); }

        static void createDataStruct (const juce::ValueTree& revisions, std::vector<v5::Layout>& images)
        {
            layout_documents::writeRevisions (N, revisions, images);
        }

    protected:
        void appendRevision (const v5::Layout& image, const std::string& tagName, const std::string& date)
        {
            layout_documents::addRevision (N, this->tree, image, tagName, date);
        }
    };

    template <int N, const juce::Identifier& Name>
    struct LayoutTagRecord : LayoutTagAccessor<N, Name, juce::ValueTree>
    {
        explicit LayoutTagRecord (const juce::ValueTree& tag) : LayoutTagAccessor<N, Name, juce::ValueTree> (tag) {}

        static juce::ValueTree createValueTree (const v5::Layout& image, const std::string& tagName, const std::string& date,
                                                std::uint64_t revision)
        {
            return layout_documents::createLayoutTag (N, image, tagName, date, revision);
        }

        /** A revision of a new empty layout, dated now. */
        static juce::ValueTree createDefaultValueTree (const std::string& tagName, std::uint64_t revision)
        {
            return layout_documents::createDefaultLayoutTag (N, tagName, revision);
        }

        static void createDataStruct (const juce::ValueTree& tag, v5::Layout& image) { layout_documents::writeLayoutTag (N, tag, image); }
    };

    template <int N, const juce::Identifier& Name, typename Revisions>
    struct LayoutFileRecord : LayoutFileAccessor<N, Name, Revisions>
    {
        explicit LayoutFileRecord (const juce::ValueTree& file) : LayoutFileAccessor<N, Name, Revisions> (file) {}

        /** A new layout file: one revision of an empty layout, built by this editor. */
        static juce::ValueTree createDefaultValueTree (const std::string& name) { return layout_documents::createDefaultLayoutFile (N, name); }

        /** A layout file of the given name and editor version, one revision per image. */
        static juce::ValueTree createValueTree (const std::string& name, const v1::Version& editor,
                                                const std::vector<v5::Layout>& images)
        {
            return layout_documents::createLayoutFile (N, name, editor, images);
        }
    };

    template <int N, const juce::Identifier& Name>
    struct ProjectLayoutsRecord : RecordSchemaAccess<N, Name>
    {
        explicit ProjectLayoutsRecord (const juce::ValueTree& projectLayouts) : tree (projectLayouts) {}

        /** The layout file in a slot, or an invalid tree. */
        static juce::ValueTree getLayout (const juce::ValueTree& projectLayouts, int index) { return projectLayouts.getChild (index); }
        juce::ValueTree getLayout (int index) const                                 { return getLayout (tree, index); }

        /**
            Replaces an existing slot by a copy of the layout file, when the
            version's validator accepts the file; false leaves the project as it was.
        */
        bool setLayout (const juce::ValueTree& layoutFile, int index)              { return layout_documents::setLayout (N, tree, layoutFile, index); }

        /** Eight new layouts named "Layout_1" to "Layout_8". */
        static juce::ValueTree createDefaultValueTree()                            { return layout_documents::createDefaultProjectLayouts (N); }
        static juce::ValueTree createValueTree (const v5::Project& image)           { return layout_documents::createProjectLayouts (N, image); }

        /** Writes the first revision of each of the first eight layouts into its slot, whole or not at all. */
        static void createDataStruct (const juce::ValueTree& projectLayouts, v5::Project& image)
        {
            layout_documents::writeProjectLayouts (N, projectLayouts, image);
        }

        juce::ValueTree tree;
    };

    template <int N, const juce::Identifier& Name>
    struct ProjectRecord : RecordSchemaAccess<N, Name>
    {
        explicit ProjectRecord (const juce::ValueTree& project)
            : tree (project), projectLayouts (project.getChildWithName (v4::ids::ProjectLayouts))
        {
        }

        bool setLayout (const juce::ValueTree& layoutFile, int index)
        {
            return layout_documents::setLayout (N, projectLayouts, layoutFile, index);
        }

        /** A new project of eight empty layouts. */
        static juce::ValueTree createDefaultValueTree (const std::string& name) { return layout_documents::createDefaultProject (N, name); }

        /** The project of an image, its layouts named "Layout_1" to "Layout_8". */
        static juce::ValueTree createValueTree (const std::string& name, const v5::Project& image)
        {
            return layout_documents::createProject (N, name, image);
        }

        /** Writes the project into an image the caller prepared (createBlankDataStruct), whole or not at all. */
        static void createDataStruct (const juce::ValueTree& project, v5::Project& image) { layout_documents::writeProject (N, project, image); }

        /** The frame every project is written into: blank slots, the device's block empty, default settings. */
        static void createBlankDataStruct (v5::Project& image)                     { layout_documents::fillBlankProjectFrame (image); }

        juce::ValueTree tree;
        juce::ValueTree projectLayouts;
    };

    //==============================================================================
    #define VURO_DECLARE_IMAGE_RECORD(N, name, Base)                                        \
        template <> struct RecordInterface<N, v##N::ids::name> : Base<N, v##N::ids::name>   \
        {                                                                                   \
            using Base::Base;                                                               \
        };

    #define VURO_DECLARE_IMAGE_RECORDS(N)                                                   \
        VURO_DECLARE_IMAGE_RECORD (N, GridElement, GridElementRecord)                       \
        VURO_DECLARE_IMAGE_RECORD (N, GridElementAttribute, GridElementAttributeRecord)     \
        VURO_DECLARE_IMAGE_RECORD (N, Keyboard, KeyboardRecord)                             \
        VURO_DECLARE_IMAGE_RECORD (N, KeyboardUnionInterface, KeyboardUnionRecord)          \
        VURO_DECLARE_IMAGE_RECORD (N, Layout, LayoutRecord)                                 \
        VURO_DECLARE_IMAGE_RECORD (N, LayoutTag, LayoutTagRecord)                           \
        VURO_DECLARE_IMAGE_RECORD (N, ProjectLayouts, ProjectLayoutsRecord)

    VURO_DECLARE_IMAGE_RECORDS (4)
    VURO_DECLARE_IMAGE_RECORDS (5)

    VURO_DECLARE_IMAGE_RECORD (4, VuroLabProject, ProjectRecord)
    VURO_DECLARE_IMAGE_RECORD (4, ButtonAttributesUnion, UnionRecord)
    VURO_DECLARE_IMAGE_RECORD (4, FootswitchAttributesUnion, UnionRecord)

    #undef VURO_DECLARE_IMAGE_RECORDS
    #undef VURO_DECLARE_IMAGE_RECORD

    template <> struct RecordInterface<4, v4::ids::Revisions> : RevisionsRecord<4, v4::ids::Revisions>
    {
        using RevisionsRecord::RevisionsRecord;

        /** Appends a revision numbered one past the tags the tree holds. */
        void addLayoutTag (const v5::Layout& image, const std::string& tagName, const std::string& date)
        {
            appendRevision (image, tagName, date);
        }
    };

    template <> struct RecordInterface<5, v5::ids::Revisions> : RevisionsRecord<5, v5::ids::Revisions>
    {
        using RevisionsRecord::RevisionsRecord;

        /** Appends a revision numbered one past the tags the tree holds. */
        void addRevision (const v5::Layout& image, const std::string& tagName, const std::string& date)
        {
            appendRevision (image, tagName, date);
        }
    };

    template <> struct RecordInterface<4, v4::ids::VruoLabLayout>
        : LayoutFileRecord<4, v4::ids::VruoLabLayout, RecordInterface<4, v4::ids::Revisions>>
    {
        using LayoutFileRecord::LayoutFileRecord;
    };

    template <> struct RecordInterface<5, v5::ids::VruoLabLayout>
        : LayoutFileRecord<5, v5::ids::VruoLabLayout, RecordInterface<5, v5::ids::Revisions>>
    {
        using LayoutFileRecord::LayoutFileRecord;

        /**
            The layout file `source` rebuilt from the image of its first revision,
            keeping its name and every revision's number, tag name and date; see
            layout_documents::rebuildLayoutFile.
        */
        static juce::ValueTree rebuildValueTree (const juce::ValueTree& source, const v5::Layout& image,
                                                 const std::string& fallbackName,
                                                 const layout_documents::LayoutToImage& convert = {})
        {
            return layout_documents::rebuildLayoutFile (source, image, fallbackName, convert);
        }
    };

    template <> struct RecordInterface<5, v5::ids::VuroLabProject> : ProjectRecord<5, v5::ids::VuroLabProject>
    {
        using ProjectRecord::ProjectRecord;

        /**
            The project of an image that keeps, from the project tree the image was
            written from, the selected layouts and each layout's name and revisions.
        */
        static juce::ValueTree rebuildValueTree (const std::string& name, const v5::Project& image, const juce::ValueTree& source,
                                                 const layout_documents::LayoutToImage& convert = {})
        {
            return layout_documents::rebuildProject (name, image, source, convert);
        }
    };

    template <> struct RecordInterface<4, v4::ids::KeyStyles> : RecordSchemaAccess<4, v4::ids::KeyStyles>
    {
        /** Style `index` of the chromatic key styles; an invalid tree past the last. */
        static juce::ValueTree getChromaNoteStyle (const juce::ValueTree& keyStyles, int index)
        {
            return keyStyles.getChildWithName (v4::ids::ChromaNoteStyles).getChild (index);
        }

        static juce::ValueTree getScaleNoteStyle (const juce::ValueTree& keyStyles, int index)
        {
            return keyStyles.getChildWithName (v4::ids::ScaleNoteStyles).getChild (index);
        }

        static juce::ValueTree getOffScaleNoteStyle (const juce::ValueTree& keyStyles)
        {
            return keyStyles.getChildWithName (v4::ids::OffScaleNoteStyle).getChild (0);
        }
    };

    namespace v4
    {
        /** The step that the readers of the two relative CV records share. */
        struct CVRelativeInterface
        {
            /**
                Sets initialValue of a CVXRelative or CVYRelative tree from bytes 5-6
                of its 7-byte record and appends the CVContinous of bytes 0-4.
            */
            static void fillValueTree (ConstPackedBytes record, juce::ValueTree& relative)
            {
                const auto bytes = record.sub (0, 7);
                const auto initialValue = static_cast<std::int16_t> (bytes[5] | (bytes[6] << 8));

                // Both relative records share one range.
                RecordInterface<4, ids::CVXRelative>::property ("initialValue").set (relative, initialValue, nullptr);
                relative.appendChild (codecOf (4, ids::CVContinous).read (bytes.sub (0, 5)), nullptr);
            }
        };
    }
}
