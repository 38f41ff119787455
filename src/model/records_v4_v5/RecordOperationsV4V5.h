#pragma once

#include "LayoutDocuments.h"
#include "LayoutImage.h"
#include "ProjectSettings.h"

#include "model/RecordInterface.h"
#include "model/records_v1/ProjectUpgrades.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"

/*
    What the records of data versions 4 and 5 offer beyond their schema and
    packed form: the element records of the 7880-byte layout image as packed
    structs, the empty and blank images, the layout file and project builders
    around them, and the lookups that the element and panel code uses.

    Both versions build their documents alike, each with its own records, so
    every operation is written once and offered on the record classes of each.
*/
namespace data_structure
{
    template <int N, const juce::Identifier& Name>
    struct GridElementOperations : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        static juce::ValueTree createValueTree (const v5::GridElement& record)     { return records_v4_v5::readGridElement (N, record); }

        /** Writes over the caller's record (filled with 0xFF) whole, or not at all. */
        static void createDataStruct (const juce::ValueTree& element, v5::GridElement& record) { records_v4_v5::writeGridElement (N, element, record); }

        static juce::ValueTree getGridElementAttribute (const juce::ValueTree& element)
        {
            return element.getChildWithName (v4::ids::GridElementAttribute);
        }

        /** The channel of a key, button or fader (0 to 15); 0 for every other kind. */
        static int getMidiChannel (const juce::ValueTree& element)                 { return records_v4_v5::midiChannelOf (N, element); }
    };

    template <int N, const juce::Identifier& Name>
    struct GridElementAttributeOperations : RecordSchemaAccess<N, Name>
    {
        using Schema = RecordSchemaAccess<N, Name>;
        using Schema::createValueTree;
        using Schema::createDataStruct;

        /** The attributes and type code of a grid element record (its bytes 0 to 85). */
        static juce::ValueTree createValueTree (const v5::GridElement& record)     { return Schema::codec().read (bytesOf (record)); }
        static void createDataStruct (const juce::ValueTree& attribute, v5::GridElement& record) { Schema::codec().write (attribute, bytesOf (record)); }

        /** The attribute record of the element's kind: child 0, or an invalid tree. */
        static juce::ValueTree getAttributes (const juce::ValueTree& attribute)    { return attribute.getChild (0); }
        static juce::ValueTree getAttributesOf (const juce::ValueTree& attribute)  { return attribute.getChild (0); }
    };

    template <int N, const juce::Identifier& Name>
    struct KeyboardOperations : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        static juce::ValueTree createValueTree (const v5::Keyboard& record)        { return records_v4_v5::readKeyboard (N, record); }
        static void createDataStruct (const juce::ValueTree& keyboard, v5::Keyboard& record) { records_v4_v5::writeKeyboard (N, keyboard, record); }

        /** The midiChannel of the keyboard's key attributes, as stored; 0 when that child is missing. */
        static int getMidiChannel (const juce::ValueTree& keyboard)
        {
            return static_cast<int> (keyboard.getChildWithName (v4::ids::KeyAttributes)["midiChannel"]);
        }
    };

    /** A union: its one child is the record of the active kind. */
    template <int N, const juce::Identifier& Name>
    struct UnionOperations : RecordSchemaAccess<N, Name>
    {
        /** Child 0, or an invalid tree. */
        static juce::ValueTree getAttributes (const juce::ValueTree& unionTree)    { return unionTree.getChild (0); }
    };

    template <int N, const juce::Identifier& Name>
    struct KeyboardUnionOperations : UnionOperations<N, Name>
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
    struct LayoutOperations : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        /**
            Writes the layout into an image the caller prepared (createBlankDataStruct).
            Elements take the slots in their order in the tree, each kind on its own;
            surplus ones are dropped. The image is written whole or not at all.
        */
        static void createDataStruct (const juce::ValueTree& layout, v5::Layout& image) { records_v4_v5::writeLayout (N, layout, image); }

        /**
            The layout of an image. A count the image cannot hold reads as none of
            that kind, and a blank image reads as a new empty layout.
        */
        static juce::ValueTree createValueTree (const v5::Layout& image)           { return records_v4_v5::readLayout (N, image); }

        /** The image of a new, empty layout, with a random id. */
        static void createDefaultDataStruct (v5::Layout& image)                    { records_v4_v5::fillEmptyLayout (image); }

        static juce::ValueTree createDefaultValueTree()
        {
            v5::Layout image;
            createDefaultDataStruct (image);
            return createValueTree (image);
        }

        /** Every byte 0xFF but the two empty footswitch slots: what a layout is written into. */
        static void createBlankDataStruct (v5::Layout& image)                      { records_v4_v5::fillBlankLayout (image); }

        /** True for an image that holds no layout: its version record is invalid. */
        static bool isBlank (const v5::Layout& image)                              { return records_v4_v5::isBlankLayout (image); }
    };

    template <int N, const juce::Identifier& Name>
    struct LayoutTagOperations : RecordSchemaAccess<N, Name>
    {
        static juce::ValueTree createValueTree (ConstPackedBytes image, const std::string& tagName,
                                                const std::string& date, juce::uint64 revision)
        {
            return records_v2_v3::createLayoutTag (N, image, tagName, date, revision);
        }

        /** A revision of a new empty layout, dated now. */
        static juce::ValueTree createDefaultValueTree (const std::string& tagName, juce::uint64 revision)
        {
            const auto image = records_v4_v5::createDefaultLayoutImage();
            return createValueTree ({ image.data(), image.size() }, tagName, records_v2_v3::now(), revision);
        }

        static void createDataStruct (const juce::ValueTree& tag, PackedBytes image) { records_v2_v3::writeLayoutTag (N, tag, image); }
    };

    template <int N, const juce::Identifier& Name>
    struct RevisionsOperations : RecordSchemaAccess<N, Name>
    {
        /** One revision per image, numbered from 1, dated now and without a tag name. */
        static juce::ValueTree createValueTree (const std::vector<v5::Image>& images) { return records_v2_v3::createRevisions (N, images); }

        /** Appends each revision's layout, written into a blank frame; returns the number of revisions. */
        static int createDataStruct (const juce::ValueTree& revisions, std::vector<v5::Image>& images)
        {
            return records_v4_v5::writeRevisions (N, revisions, images);
        }

        /** Appends a revision numbered one past the tags the tree holds. */
        static void appendLayoutTag (juce::ValueTree revisions, ConstPackedBytes image, const std::string& tagName,
                                     const std::string& date)
        {
            records_v2_v3::appendLayoutTag (N, revisions, image, tagName, date);
        }
    };

    template <int N, const juce::Identifier& Name>
    struct LayoutFileOperations : RecordSchemaAccess<N, Name>
    {
        /** A layout file of the given name and editor version, one revision per image. */
        static juce::ValueTree createValueTree (const std::string& name, const v1::Version& editorVersion,
                                                const std::vector<v5::Image>& images)
        {
            return records_v2_v3::createLayoutFile (N, name, editorVersion, images);
        }

        /** A new layout file: one revision of an empty layout, built by this editor. */
        static juce::ValueTree createDefaultValueTree (const std::string& name)
        {
            return createValueTree (name, v2::editorSoftwareVersion(), { records_v4_v5::createDefaultLayoutImage() });
        }
    };

    template <int N, const juce::Identifier& Name>
    struct ProjectLayoutsOperations : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;

        /** Eight new layouts named "Layout_1" to "Layout_8". */
        static juce::ValueTree createDefaultValueTree()                            { return records_v4_v5::createDefaultProjectLayouts (N); }

        /** Puts a copy of a valid layout file in place of the slot's; false (and no change) for an invalid one. */
        static bool setLayout (juce::ValueTree projectLayouts, const juce::ValueTree& layout, int index)
        {
            return records_v2_v3::setLayout (N, projectLayouts, layout, index);
        }

        /** The layout file in a slot, or an invalid tree. */
        static juce::ValueTree getLayout (const juce::ValueTree& projectLayouts, int index) { return projectLayouts.getChild (index); }
    };

    template <int N, const juce::Identifier& Name>
    struct ProjectOperations : RecordSchemaAccess<N, Name>
    {
        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;

        /** The project of an image, its layouts named "Layout_1" to "Layout_8". */
        static juce::ValueTree createValueTree (const std::string& name, ConstPackedBytes image)
        {
            return records_v4_v5::createProject (N, name, image);
        }

        /** A new project of eight empty layouts. */
        static juce::ValueTree createDefaultValueTree (const std::string& name) { return records_v4_v5::createDefaultProject (N, name); }

        /** The frame every project is written into: blank slots, the device's block empty, default settings. */
        static void createBlankDataStruct (PackedBytes image)                      { makeBlankProjectImage (image); }
    };

    //==============================================================================
    #define VURO_IMAGE_RECORD_OPERATIONS(N, name, Operations)                                         \
        template <> struct RecordOperations<N, v##N::ids::name> : Operations<N, v##N::ids::name> {};

    #define VURO_IMAGE_VERSION_OPERATIONS(N)                                                            \
        VURO_IMAGE_RECORD_OPERATIONS (N, GridElement, GridElementOperations)                            \
        VURO_IMAGE_RECORD_OPERATIONS (N, GridElementAttribute, GridElementAttributeOperations)          \
        VURO_IMAGE_RECORD_OPERATIONS (N, Keyboard, KeyboardOperations)                                  \
        VURO_IMAGE_RECORD_OPERATIONS (N, KeyboardUnionInterface, KeyboardUnionOperations)               \
        VURO_IMAGE_RECORD_OPERATIONS (N, Layout, LayoutOperations)                                      \
        VURO_IMAGE_RECORD_OPERATIONS (N, LayoutTag, LayoutTagOperations)                                \
        VURO_IMAGE_RECORD_OPERATIONS (N, ProjectLayouts, ProjectLayoutsOperations)

    VURO_IMAGE_VERSION_OPERATIONS (4)
    VURO_IMAGE_VERSION_OPERATIONS (5)
    VURO_IMAGE_RECORD_OPERATIONS (4, Revisions, RevisionsOperations)
    VURO_IMAGE_RECORD_OPERATIONS (4, VruoLabLayout, LayoutFileOperations)
    VURO_IMAGE_RECORD_OPERATIONS (4, VuroLabProject, ProjectOperations)
    VURO_IMAGE_RECORD_OPERATIONS (4, ButtonAttributesUnion, UnionOperations)
    VURO_IMAGE_RECORD_OPERATIONS (4, FootswitchAttributesUnion, UnionOperations)

    #undef VURO_IMAGE_VERSION_OPERATIONS
    #undef VURO_IMAGE_RECORD_OPERATIONS

    template <> struct RecordOperations<5, v5::ids::Revisions> : RevisionsOperations<5, v5::ids::Revisions>
    {
        /** Appends a revision numbered one past the tags the tree holds (the name data version 5 gives it). */
        static void addRevision (juce::ValueTree revisions, ConstPackedBytes image, const std::string& tagName,
                                 const std::string& date)
        {
            appendLayoutTag (revisions, image, tagName, date);
        }
    };

    template <> struct RecordOperations<5, v5::ids::VruoLabLayout> : LayoutFileOperations<5, v5::ids::VruoLabLayout>
    {
        /**
            The layout file `source` rebuilt from the image of its first revision,
            keeping its name and every revision's number, tag name and date; see
            records_v4_v5::rebuildLayoutFile.
        */
        static juce::ValueTree rebuildValueTree (const juce::ValueTree& source, ConstPackedBytes image,
                                                 const std::string& fallbackName,
                                                 const records_v4_v5::LayoutToImage& convert = {})
        {
            return records_v4_v5::rebuildLayoutFile (source, image, fallbackName, convert);
        }
    };

    template <> struct RecordOperations<5, v5::ids::VuroLabProject> : ProjectOperations<5, v5::ids::VuroLabProject>
    {
        /**
            The project of an image that keeps, from the project tree the image was
            written from, the selected layouts and each layout's name and revisions.
        */
        static juce::ValueTree rebuildValueTree (const std::string& name, ConstPackedBytes image, const juce::ValueTree& source,
                                                 const records_v4_v5::LayoutToImage& convert = {})
        {
            return records_v4_v5::rebuildProject (name, image, source, convert);
        }
    };

    template <> struct RecordOperations<4, v4::ids::KeyStyles> : RecordSchemaAccess<4, v4::ids::KeyStyles>
    {
        static juce::ValueTree getChromaNoteStyle (const juce::ValueTree& keyStyles, int index) { return records_v2_v3::styleAt (keyStyles, "ChromaNoteStyles", index); }
        static juce::ValueTree getScaleNoteStyle (const juce::ValueTree& keyStyles, int index)  { return records_v2_v3::styleAt (keyStyles, "ScaleNoteStyles", index); }
        static juce::ValueTree getOffScaleNoteStyle (const juce::ValueTree& keyStyles)          { return records_v2_v3::styleAt (keyStyles, "OffScaleNoteStyle", 0); }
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
            static void fillValueTree (ConstPackedBytes record, juce::ValueTree& relative);
        };
    }
}
