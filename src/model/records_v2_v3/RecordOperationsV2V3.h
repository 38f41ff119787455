/*
 * Declares free functions in records_v2_v3 that take the data version as a plain int, and
 * RecordOperations specializations that macros stamp out for each version number N and that
 * forward to those functions with N filled in. Each specialization inherits RecordSchemaAccess for
 * the schema-driven conversion and adds record-specific lookups and builders on top. Where a
 * specialization declares its own overloads of a base name, it brings the base ones back into
 * view. The default builders chain together: createDefaultLayoutImage feeds the default Layout,
 * LayoutTag and layout-file trees. In data version 3 the style tables sit on KeyStyles instead of
 * Keyboard, and Keyboard offers the MIDI channel instead.
 */
#pragma once

#include "model/RecordInterface.h"
#include "model/Version.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

/*
    What the records of data versions 1 to 3 offer beyond their schema and
    packed form: lookups of particular children, the style colour blend, the
    version records, and the builders of layout and project documents with
    their 12320-byte layout image and (from version 2) 205336-byte project
    image.

    The versions behave alike, each with its own names and converters, so
    every operation is written once (taking the data version) and offered on
    the record classes of each.
*/
namespace data_structure
{
    namespace v2
    {
        // Image is a plain byte vector, so the type itself does not hold its length to this value
        // or to the project size; any code that builds, resizes or truncates an Image has to keep
        // to these sizes.
        constexpr std::size_t layoutImageSize = 12320;
        // Project images are passed to the project builders as one ConstPackedBytes view of this
        // many bytes, while layout images appear one per revision in the layout-file builders.
        constexpr std::size_t projectImageSize = 205336;

        /** A layout or project image: bytes of one of the sizes above. */
        using Image = std::vector<std::uint8_t>;

        /** The editor's data version, "V" 5.0.3 "d34d952d", and its own version, "V" 1.6.1 "0f0ba163". */
        data_structure::v1::Version editorDataVersion();
        // VruoLabLayout's createDefaultValueTree stamps this version into every new layout file it
        // makes, so a change here changes the editor version recorded in fresh files.
        data_structure::v1::Version editorSoftwareVersion();

        /**
            Sets prefix, major, minor, patch and commit on the target; returns the
            target. Commit characters a file cannot hold become '_'.
        */
        juce::ValueTree writeVersionProperties (const data_structure::v1::Version& version, juce::ValueTree target);

        /**
            Reads the five properties into the record: the low byte of each number
            (absent: 0) and the commit text's bytes, at most eight of them; commit
            bytes beyond the text keep what the record held.
        */
        void readVersionProperties (const juce::ValueTree& tree, data_structure::v1::Version& version);
    }

    namespace v3 { using v2::Image; }

    /** The shared implementation of the operations below, by data version (2 or 3). */
    namespace records_v2_v3
    {
        // Finds a child by a type name given as a C string; the Style and GridElement getters use
        // it, while the getters that take child 0 never check the child's type at all.
        juce::ValueTree childOf (const juce::ValueTree& tree, const char* type);
        // Only setBounds takes the data version, so the way bounds are written can depend on the
        // version while getBounds reads every version alike; the Geometry wrapper passes its own N
        // here.
        void setBounds (int version, juce::ValueTree geometry, juce::Rectangle<int> area, juce::UndoManager* undoManager);
        // Takes no data version and no undo manager, so every version reads geometry through the
        // same code; because absent properties read as 0, a geometry tree with no properties gives
        // an empty rectangle at the origin.
        juce::Rectangle<int> getBounds (const juce::ValueTree& geometry);
        // Shared by the version 1 and 2 Keyboard getters and the version 3 KeyStyles getters, so a
        // change to how a table is searched affects all three versions at once; the table is named
        // by the caller and the index counts entries within it.
        juce::ValueTree styleAt (const juce::ValueTree& tables, const char* table, int index);
        // Takes the StyleAttributes tree itself, not its properties child. With the default null
        // undo manager the change is not recorded for undo. As a worked case of moving halfway, a
        // red of 200 blended toward 100 ends at 150.
        void blendColors (const juce::ValueTree& styleAttributes, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          juce::UndoManager* undoManager = nullptr);

        // Takes no data version, so versions 1 to 3 share one default layout image; it comes back
        // by value, and each caller keeps it in a local while passing a ConstPackedBytes view
        // built from its data and size.
        v2::Image createDefaultLayoutImage();
        // The image arrives as a ConstPackedBytes view, so the caller's buffer must stay alive for
        // the call; the revision is a 64-bit number and the LayoutTag default supplies now() as
        // the date.
        juce::ValueTree createLayoutTag (int version, ConstPackedBytes image, const std::string& tagName,
                                         const std::string& date, juce::uint64 revision);
        // Writes into the caller's buffer instead of returning a new Image; because the buffer
        // must be 0xFF-filled beforehand, any byte the tag's Layout does not set keeps the value
        // 0xFF.
        void writeLayoutTag (int version, const juce::ValueTree& layoutTag, PackedBytes image);
        // Walks the images in order making one tag each, so an empty vector gives a Revisions tree
        // with no tags and the revision numbers follow the vector positions.
        juce::ValueTree createRevisions (int version, const std::vector<v2::Image>& images);
        // Unlike createRevisions, the caller chooses the tag name and date here. The tree is taken
        // by value, but a ValueTree is a shared handle, so the appended tag is seen by every
        // holder of the same revisions tree.
        void appendLayoutTag (int version, juce::ValueTree revisions, ConstPackedBytes image,
                              const std::string& tagName, const std::string& date);
        // Appends rather than replaces, so images already in the vector stay in front; with 2
        // images already present and 3 children converted, the vector ends with 5 entries, the new
        // ones at positions 2 to 4, and 3 is returned.
        int writeRevisions (int version, const juce::ValueTree& revisions, std::vector<v2::Image>& images);
        // Joins a name, the editor version to record and the revision images into one layout file;
        // the VruoLabLayout default passes editorSoftwareVersion and a single default image, so a
        // fresh file holds exactly one revision.
        juce::ValueTree createLayoutFile (int version, const std::string& name, const data_structure::v1::Version& editorVersion,
                                          const std::vector<v2::Image>& images);
        // A project is built from one project image, passed as a view, together with the project's
        // name.
        juce::ValueTree createProject (int version, const std::string& name, ConstPackedBytes image);
        // Counterpart of createProject for a new project, where only the name is supplied and no
        // image is read.
        juce::ValueTree createDefaultProject (int version, const std::string& name);
        // Builds the layouts part of a project without any image to convert from; the
        // ProjectLayouts wrapper's createDefaultValueTree forwards here with its N.
        juce::ValueTree createDefaultProjectLayouts (int version);
        // Builds the layouts part from a project image; getLayout then reads the resulting slots
        // purely by child index.
        juce::ValueTree createProjectLayouts (int version, ConstPackedBytes image);
        // Takes the project's tree by value, but as a shared handle, so the replacement is visible
        // through every holder of projectLayouts; the bool result is what tells a caller that an
        // invalid layout was refused. Note that getLayout is plain getChild, so an out-of-range
        // index there gives an invalid tree.
        bool setLayout (int version, juce::ValueTree projectLayouts, const juce::ValueTree& layout, int index);

        /** The current date and time as the documents store it. */
        std::string now();
    }

    //==============================================================================
    /** The two version records: the same five properties under two names. */
    template <int N, const juce::Identifier& Name>
    struct VersionRecordOperations : RecordSchemaAccess<N, Name>
    {
        // Declaring createValueTree and createDataStruct here would hide the RecordSchemaAccess
        // overloads of the same names, which is why the two using-declarations below restore them;
        // calls with a Version choose these, and other argument types reach the schema-based ones.
        static juce::ValueTree createValueTree (const data_structure::v1::Version& version)
        {
            // Starts from a new tree typed Name, so VersionVuroData and VersionVuroLab trees
            // differ only in their type while their five properties are written identically.
            return v2::writeVersionProperties (version, juce::ValueTree (Name));
        }

        // Fills a record the caller owns instead of returning a new one.
        static void createDataStruct (const juce::ValueTree& tree, data_structure::v1::Version& version)
        {
            // Commit bytes past the stored text are left as they were, so reading into a record
            // reused from an earlier read can keep trailing characters from it; start from a fresh
            // record when the full commit must match the tree.
            v2::readVersionProperties (tree, version);
        }

        using RecordSchemaAccess<N, Name>::createValueTree;
        using RecordSchemaAccess<N, Name>::createDataStruct;
    };

    /** Records that version 2 took over from 1 and every later version reuses. */
    #define VURO_BASE_RECORD_OPERATIONS(N)                                                                             \
        template <> struct RecordOperations<N, v##N::ids::Geometry> : RecordSchemaAccess<N, v##N::ids::Geometry>        \
        {                                                                                                              \
            /** Stores x, y, width and height (low eight bits, then clamped) through the undo manager. */              \
            static void setBounds (juce::ValueTree geometry, juce::Rectangle<int> area, juce::UndoManager* undoManager) \
            {                                                                                                          \
                records_v2_v3::setBounds (N, geometry, area, undoManager);                                            \
            }                                                                                                          \
                                                                                                                       \
            /** x, y, width and height, each cut to eight bits; absent ones are 0. */                                  \
            static juce::Rectangle<int> getBounds (const juce::ValueTree& geometry) { return records_v2_v3::getBounds (geometry); } \
        };                                                                                                             \
                                                                                                                       \
        template <> struct RecordOperations<N, v##N::ids::VersionVuroData>                                             \
            : VersionRecordOperations<N, v##N::ids::VersionVuroData> {};                                                 \
                                                                                                                       \
        template <> struct RecordOperations<N, v##N::ids::VersionVuroLab>                                              \
            : VersionRecordOperations<N, v##N::ids::VersionVuroLab> {};                                                  \
                                                                                                                       \
        template <> struct RecordOperations<N, v##N::ids::Keyboard> : RecordSchemaAccess<N, v##N::ids::Keyboard>        \
        {                                                                                                              \
            /** Style number index of a table; an invalid tree outside the table. */                                   \
            static juce::ValueTree getChromaNoteStyle (const juce::ValueTree& keyboard, int index) { return records_v2_v3::styleAt (keyboard, "ChromaNoteStyles", index); } \
            static juce::ValueTree getScaleNoteStyle (const juce::ValueTree& keyboard, int index)  { return records_v2_v3::styleAt (keyboard, "ScaleNoteStyles", index); } \
            static juce::ValueTree getOffScaleNoteStyle (const juce::ValueTree& keyboard)          { return records_v2_v3::styleAt (keyboard, "OffScaleNoteStyle", 0); } \
        };

    // Expands for data versions 1 and 2, giving each its Geometry, both version records and a
    // Keyboard carrying the style getters. Version 3 gets none of these from here and has its own
    // KeyStyles and Keyboard specializations at the end. The #undef that follows keeps the macro
    // from reaching files that include this header.
    VURO_BASE_RECORD_OPERATIONS (1)
    VURO_BASE_RECORD_OPERATIONS (2)

    #undef VURO_BASE_RECORD_OPERATIONS

    #define VURO_LAYOUT_RECORD_OPERATIONS(N)                                                                          \
        template <> struct RecordOperations<N, v##N::ids::Style> : RecordSchemaAccess<N, v##N::ids::Style>            \
        {                                                                                                            \
            static juce::ValueTree getStyleAttributes (const juce::ValueTree& style) { return records_v2_v3::childOf (style, "StyleAttributes"); } \
            static juce::ValueTree getIntensityChange (const juce::ValueTree& style) { return records_v2_v3::childOf (style, "IntensityChange"); } \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::StyleAttributes> : RecordSchemaAccess<N, v##N::ids::StyleAttributes> \
        {                                                                                                            \
            /** The properties record: child 0, whatever its type. */                                                \
            static juce::ValueTree getProperties (const juce::ValueTree& attributes) { return attributes.getChild (0); } \
                                                                                                                     \
            /** Moves every colour of the properties record halfway to the given one. */                             \
            static void blendColors (const juce::ValueTree& attributes, std::uint8_t r, std::uint8_t g, std::uint8_t b, \
                                     juce::UndoManager* undoManager = nullptr)                                       \
            {                                                                                                        \
                records_v2_v3::blendColors (attributes, r, g, b, undoManager);                                       \
            }                                                                                                        \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::GridElement> : RecordSchemaAccess<N, v##N::ids::GridElement> \
        {                                                                                                            \
            static juce::ValueTree getGridElementAttribute (const juce::ValueTree& element) { return records_v2_v3::childOf (element, "GridElementAttribute"); } \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::GridElementAttribute> : RecordSchemaAccess<N, v##N::ids::GridElementAttribute> \
        {                                                                                                            \
            static juce::ValueTree getAttributes (const juce::ValueTree& attribute)   { return attribute.getChild (0); } \
            static juce::ValueTree getAttributesOf (const juce::ValueTree& attribute) { return attribute.getChild (0); } \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::LayoutTag> : RecordSchemaAccess<N, v##N::ids::LayoutTag>    \
        {                                                                                                            \
            static juce::ValueTree createValueTree (ConstPackedBytes image, const std::string& tagName,              \
                                                    const std::string& date, juce::uint64 revision)                 \
            {                                                                                                        \
                return records_v2_v3::createLayoutTag (N, image, tagName, date, revision);                           \
            }                                                                                                        \
                                                                                                                     \
            /** Converts the tag's Layout into a layout image that the caller filled with 0xFF. */                   \
            static void createDataStruct (const juce::ValueTree& layoutTag, PackedBytes image)                       \
            {                                                                                                        \
                records_v2_v3::writeLayoutTag (N, layoutTag, image);                                                  \
            }                                                                                                        \
                                                                                                                     \
            /** A tag dated now, holding the default empty layout. */                                                \
            static juce::ValueTree createDefaultValueTree (const std::string& tagName, juce::uint64 revision)        \
            {                                                                                                        \
                const auto image = records_v2_v3::createDefaultLayoutImage();                                        \
                return createValueTree ({ image.data(), image.size() }, tagName, records_v2_v3::now(), revision);    \
            }                                                                                                        \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::Revisions> : RecordSchemaAccess<N, v##N::ids::Revisions>    \
        {                                                                                                            \
            /** One tag per image, numbered from 1, dated now, with empty tag names. */                               \
            static juce::ValueTree createValueTree (const std::vector<v2::Image>& images)                           \
            {                                                                                                        \
                return records_v2_v3::createRevisions (N, images);                                                   \
            }                                                                                                        \
                                                                                                                     \
            /** Appends one image per child (0xFF-filled, then converted); returns the number of children. */         \
            static int createDataStruct (const juce::ValueTree& revisions, std::vector<v2::Image>& images)           \
            {                                                                                                        \
                return records_v2_v3::writeRevisions (N, revisions, images);                                          \
            }                                                                                                        \
                                                                                                                     \
            static void appendLayoutTag (juce::ValueTree revisions, ConstPackedBytes image, const std::string& tagName, \
                                         const std::string& date)                                                   \
            {                                                                                                        \
                records_v2_v3::appendLayoutTag (N, revisions, image, tagName, date);                                 \
            }                                                                                                        \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::VruoLabLayout> : RecordSchemaAccess<N, v##N::ids::VruoLabLayout> \
        {                                                                                                            \
            static juce::ValueTree createValueTree (const std::string& name, const data_structure::v1::Version& editorVersion, \
                                                    const std::vector<v2::Image>& images)                           \
            {                                                                                                        \
                return records_v2_v3::createLayoutFile (N, name, editorVersion, images);                             \
            }                                                                                                        \
                                                                                                                     \
            static juce::ValueTree createDefaultValueTree (const std::string& name)                                  \
            {                                                                                                        \
                return createValueTree (name, v2::editorSoftwareVersion(), { records_v2_v3::createDefaultLayoutImage() }); \
            }                                                                                                        \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::Layout> : RecordSchemaAccess<N, v##N::ids::Layout>          \
        {                                                                                                            \
            static v2::Image createDefaultDataStruct() { return records_v2_v3::createDefaultLayoutImage(); }         \
                                                                                                                     \
            static juce::ValueTree createDefaultValueTree()                                                          \
            {                                                                                                        \
                const auto image = createDefaultDataStruct();                                                        \
                return RecordSchemaAccess::createValueTree ({ image.data(), image.size() });                         \
            }                                                                                                        \
        };                                                                                                           \

    /** Projects, from version 2 on. */
    #define VURO_PROJECT_RECORD_OPERATIONS(N)                                                                        \
        template <> struct RecordOperations<N, v##N::ids::ProjectLayouts> : RecordSchemaAccess<N, v##N::ids::ProjectLayouts> \
        {                                                                                                            \
            static juce::ValueTree createValueTree (ConstPackedBytes image) { return records_v2_v3::createProjectLayouts (N, image); } \
            static juce::ValueTree createDefaultValueTree()                 { return records_v2_v3::createDefaultProjectLayouts (N); } \
                                                                                                                     \
            /** Puts a copy of a valid layout file in place of the slot's; false (and no change) for an invalid one. */ \
            static bool setLayout (juce::ValueTree projectLayouts, const juce::ValueTree& layout, int index)         \
            {                                                                                                        \
                return records_v2_v3::setLayout (N, projectLayouts, layout, index);                                  \
            }                                                                                                        \
                                                                                                                     \
            static juce::ValueTree getLayout (const juce::ValueTree& projectLayouts, int index)                      \
            {                                                                                                        \
                return projectLayouts.getChild (index);                                                              \
            }                                                                                                        \
        };                                                                                                           \
                                                                                                                     \
        template <> struct RecordOperations<N, v##N::ids::VuroLabProject> : RecordSchemaAccess<N, v##N::ids::VuroLabProject> \
        {                                                                                                            \
            static juce::ValueTree createValueTree (const std::string& name, ConstPackedBytes image)                 \
            {                                                                                                        \
                return records_v2_v3::createProject (N, name, image);                                                \
            }                                                                                                        \
                                                                                                                     \
            static juce::ValueTree createDefaultValueTree (const std::string& name)                                  \
            {                                                                                                        \
                return records_v2_v3::createDefaultProject (N, name);                                                \
            }                                                                                                        \
                                                                                                                     \
            using RecordSchemaAccess::createDataStruct;                                                              \
        };

    VURO_LAYOUT_RECORD_OPERATIONS (1)
    VURO_LAYOUT_RECORD_OPERATIONS (2)
    VURO_LAYOUT_RECORD_OPERATIONS (3)
    VURO_PROJECT_RECORD_OPERATIONS (2)
    VURO_PROJECT_RECORD_OPERATIONS (3)

    #undef VURO_LAYOUT_RECORD_OPERATIONS
    #undef VURO_PROJECT_RECORD_OPERATIONS

    template <> struct RecordOperations<3, v3::ids::KeyStyles> : RecordSchemaAccess<3, v3::ids::KeyStyles>
    {
        // Version 3 keeps the note style tables on KeyStyles, using the same table names and
        // lookup as the version 1 and 2 Keyboard getters, so code moving to version 3 must fetch
        // styles from KeyStyles rather than from Keyboard.
        static juce::ValueTree getChromaNoteStyle (const juce::ValueTree& keyStyles, int index) { return records_v2_v3::styleAt (keyStyles, "ChromaNoteStyles", index); }
        static juce::ValueTree getScaleNoteStyle (const juce::ValueTree& keyStyles, int index)  { return records_v2_v3::styleAt (keyStyles, "ScaleNoteStyles", index); }
        // The off-scale table holds a single style, so no index is taken and entry 0 is always
        // read.
        static juce::ValueTree getOffScaleNoteStyle (const juce::ValueTree& keyStyles)          { return records_v2_v3::styleAt (keyStyles, "OffScaleNoteStyle", 0); }
    };

    // Version 3's Keyboard has no style getters; it exposes only the MIDI channel read below.
    template <> struct RecordOperations<3, v3::ids::Keyboard> : RecordSchemaAccess<3, v3::ids::Keyboard>
    {
        /** The midiChannel of the keyboard's KeyAttributes; 0 when that child is missing. */
        static int getMidiChannel (const juce::ValueTree& keyboard)
        {
            // getChildWithName gives an invalid tree when there is no KeyAttributes child, and
            // reading a property from that yields a void var that converts to 0, so a result of 0
            // can mean either channel 0 or no attributes at all.
            return static_cast<int> (keyboard.getChildWithName (v3::ids::KeyAttributes)["midiChannel"]);
        }
    };

    // The union's content is reached purely by position, like the GridElementAttribute and
    // StyleAttributes getters, and not by a type name.
    template <> struct RecordOperations<3, v3::ids::KeyboardUnionInterface> : RecordSchemaAccess<3, v3::ids::KeyboardUnionInterface>
    {
        // Returns child 0 whatever its type; with no children, getChild gives an invalid tree, so
        // callers should check isValid before reading from it.
        static juce::ValueTree getAttributes (const juce::ValueTree& keyboardUnion) { return keyboardUnion.getChild (0); }
    };
}
