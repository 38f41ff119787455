/*
 * Reads and writes layouts and projects of data versions 2 and 3 between their packed images and
 * value trees, using custom codecs registered through documentCodecs. The layout codec handles the
 * identifier and flags itself and passes each half and the version record to the codecs of the
 * same version. Writing runs the other way: the four counts are zeroed first so that each half
 * codec can append its records at the next free slot. Project codecs walk the layout slots and
 * build one layout file per slot, each holding one revision. The remaining functions build default
 * images and projects, version records and revision lists, and adjust bounds and colours in trees
 * already read.
 */
#include "RecordOperationsV2V3.h"

#include "model/ImageId.h"
#include "model/RecordCodecTables.h"
#include "model/RecordInterfaces.h"
#include "model/XmlCharacters.h"

#include <algorithm>
#include <cstring>
#include <string>

/*
    Layouts and projects of data versions 2 and 3 in their packed form:

    Layout image, 12320 bytes
        0     uniqueID, u64
        8     data version record, 12 bytes
        20    main grid element count, main keyboard count,
              alternate grid element count, alternate keyboard count
        24    flags: bit 0 mainMidiFX, bit 1 altMidiFX
        32    main keyboards, 4 x 480        1952  main grid elements, 48 x 88
        6176  alternate keyboards, 4 x 480   8096  alternate grid elements, 48 x 88

    Project image, 205336 bytes
        0     uniqueID, u64
        8     data version record
        24    16 layout images
        197144 data block, 8190 bytes, and its length (u16) at 205334
*/
namespace data_structure
{
    namespace
    {
        namespace id = v3::ids;

        // Record sizes and slot counts of the 12320-byte frame; 32 + 4 × 480 = 1952 and 6176 + 4 ×
        // 480 = 8096 are where each half's grid elements begin.
        constexpr std::size_t gridRecordSize = 88;
        constexpr std::size_t keyboardRecordSize = 480;
        constexpr int maxGridElements = 48;
        constexpr int maxKeyboards = 4;
        constexpr std::size_t projectSlotsOffset = 24;

        // Where one half keeps its two count bytes and its two record arrays.
        struct Half
        {
            std::size_t gridCountOffset, keyboardCountOffset, gridOffset, keyboardOffset;
        };

        constexpr Half mainHalf { 20, 21, 1952, 32 };
        constexpr Half altHalf  { 22, 23, 8096, 6176 };

        // Version 2 projects hold eight layouts and later ones sixteen, in images of the same
        // size; in version 2 the slots past the eighth are neither read nor written.
        int slotsOf (int version) { return version == 2 ? 8 : 16; }

        // Records are built in 0xFF-filled buffers, so bytes that a codec does not write stay
        // 0xFF.
        v2::Image filledImage (std::size_t size) { return v2::Image (size, 0xff); }

        // Little-endian: 0x1234 becomes 0x34, 0x12 and six zero bytes.
        void writeWord64 (PackedBytes bytes, juce::uint64 value)
        {
            for (std::size_t i = 0; i < 8; ++i)
                bytes[i] = static_cast<std::uint8_t> (value >> (8 * i));
        }

        //==============================================================================
        /** VersionVuroData and VersionVuroLab: four number bytes and an eight-byte commit. */
        struct VersionRecordCodec final : CustomCodec
        {
            juce::ValueTree read (const RecordCodec& record, ConstPackedBytes bytes) const override
            {
                v1::Version version;
                std::memcpy (&version, bytes.data(), sizeof (version));
                return v2::writeVersionProperties (version, juce::ValueTree (record.getRecordName()));
            }

            void write (const RecordCodec&, const juce::ValueTree& tree, PackedBytes bytes) const override
            {
                v1::Version version;
                // Starting from the bytes already present means that commit bytes past a short
                // text keep their previous values. LayoutCodec fills them with 0xFF first, which
                // writeVersionProperties then reads as the end of the text.
                std::memcpy (&version, bytes.data(), sizeof (version));
                v2::readVersionProperties (tree, version);
                std::memcpy (bytes.data(), &version, sizeof (version));
            }
        };

        /** One half of a layout: its grid elements and keyboards in their slots, counted. */
        struct LayoutHalfCodec final : CustomCodec
        {
            LayoutHalfCodec (int v, Half h) : version (v), half (h) {}

            juce::ValueTree read (const RecordCodec& record, ConstPackedBytes image) const override
            {
                juce::ValueTree tree (record.getRecordName());
                const auto& gridCodec = codecOf (version, id::GridElement);
                const auto& keyboardCodec = codecOf (version, id::Keyboard);

                // A count beyond the slots (as in a blank 0xFF image) means the half holds nothing usable.
                const int grids = trustedCount (image[half.gridCountOffset], maxGridElements);
                const int keyboards = trustedCount (image[half.keyboardCountOffset], maxKeyboards);

                // Grid elements are appended before keyboards whatever order they were written in;
                // write sorts children back by type, so only the order within each type survives a
                // round trip.
                for (int i = 0; i < grids; ++i)
                    tree.appendChild (gridCodec.read (image.sub (half.gridOffset + (std::size_t) i * gridRecordSize, gridRecordSize)), nullptr);

                for (int i = 0; i < keyboards; ++i)
                    tree.appendChild (keyboardCodec.read (image.sub (half.keyboardOffset + (std::size_t) i * keyboardRecordSize, keyboardRecordSize)), nullptr);

                return tree;
            }

            /** Appends after the records already counted; what does not fit is dropped. */
            void write (const RecordCodec&, const juce::ValueTree& tree, PackedBytes image) const override
            {
                // Children of any other type are skipped.
                for (const auto& child : tree)
                {
                    if (child.hasType (id::GridElement))
                        append (child, codecOf (version, id::GridElement), image, half.gridCountOffset, half.gridOffset, maxGridElements);
                    else if (child.hasType (id::Keyboard))
                        append (child, codecOf (version, id::Keyboard), image, half.keyboardCountOffset, half.keyboardOffset, maxKeyboards);
                }
            }

            // Example: a count byte of 0xFF gives 0, while a count of 4 keyboards gives 4.
            static int trustedCount (std::uint8_t count, int slots) { return count <= slots ? count : 0; }

            static void append (const juce::ValueTree& child, const RecordCodec& codec, PackedBytes image,
                                std::size_t countOffset, std::size_t arrayOffset, int slots)
            {
                // The count byte is both the number of records stored so far and the index of the
                // next free slot, so it must be set before the first append; LayoutCodec::write
                // zeroes all four. Example: with 2 main grid elements, the next one lands at 1952
                // + 2 × 88 = 2128 and the count becomes 3. A full half drops the child without a
                // note.
                const int count = image[countOffset];
                if (count >= slots)
                    return;

                auto record = filledImage (codec.size());
                codec.write (child, { record.data(), record.size() });
                std::copy (record.begin(), record.end(), image.sub (arrayOffset + (std::size_t) count * codec.size(), codec.size()).data());
                image[countOffset] = static_cast<std::uint8_t> (count + 1);
            }

            int version;
            Half half;
        };

        struct LayoutCodec final : CustomCodec
        {
            explicit LayoutCodec (int v) : version (v) {}

            juce::ValueTree read (const RecordCodec& record, ConstPackedBytes image) const override
            {
                juce::ValueTree layout (record.getRecordName());
                // uniqueID comes from bytes 0 to 7; bit 0 of byte 24 gives mainMidiFX and bit 1
                // gives altMidiFX.
                record.descriptor ("uniqueID").set (layout, static_cast<juce::int64> (readImageId (image.sub (0, 8).data())), nullptr);
                record.descriptor ("mainMidiFX").set (layout, image[24] & 1, nullptr);
                record.descriptor ("altMidiFX").set (layout, (image[24] >> 1) & 1, nullptr);

                layout.appendChild (codecOf (version, id::MainLayout).read (image), nullptr);
                layout.appendChild (codecOf (version, id::AltLayout).read (image), nullptr);
                // Version 3 registers no version record codecs (see documentCodecs), so versions 2
                // and 3 both use version 2's, while version 1 uses its own.
                layout.appendChild (codecOf (version == 1 ? 1 : 2, id::VersionVuroData).read (image.sub (8, 12)), nullptr);
                return layout;
            }

            void write (const RecordCodec& record, const juce::ValueTree& layout, PackedBytes image) const override
            {
                auto versionBytes = image.sub (8, 12);
                // With 0xFF under the record, a commit text shorter than eight bytes ends where
                // the 0xFF begins on the next read.
                std::fill (versionBytes.data(), versionBytes.data() + versionBytes.size(), 0xff);
                codecOf (version == 1 ? 1 : 2, id::VersionVuroData).write (layout.getChildWithName (id::VersionVuroData), versionBytes);

                writeImageId (image.sub (0, 8).data(), record.descriptor ("uniqueID"), layout);

                // The counts are zeroed before the halves write, because each half appends at its
                // current count.
                for (std::size_t i = 20; i < 24; ++i)
                    image[i] = 0;

                // Only bits 0 and 1 change; bits 2 to 7 of byte 24 keep what the image held.
                image[24] = static_cast<std::uint8_t> ((image[24] & ~3)
                                                       | (record.descriptor ("mainMidiFX").get (layout) != 0 ? 1 : 0)
                                                       | (record.descriptor ("altMidiFX").get (layout) != 0 ? 2 : 0));

                // Each half gets the whole image because its offsets are absolute.
                codecOf (version, id::MainLayout).write (layout.getChildWithName (id::MainLayout), image);
                codecOf (version, id::AltLayout).write (layout.getChildWithName (id::AltLayout), image);
            }

            int version;
        };

        /** The layout slots of a project image: one layout file per slot. */
        struct ProjectLayoutsCodec final : CustomCodec
        {
            explicit ProjectLayoutsCodec (int v) : version (v) {}

            juce::ValueTree read (const RecordCodec&, ConstPackedBytes image) const override
            {
                return records_v2_v3::createProjectLayouts (version, image);
            }

            void write (const RecordCodec&, const juce::ValueTree& layouts, PackedBytes image) const override
            {
                const auto& layoutCodec = codecOf (version, id::Layout);

                // Each slot starts at 24 + slot × 12320, and children beyond slotsOf are ignored.
                for (int slot = 0; slot < slotsOf (version); ++slot)
                {
                    // A missing layout still writes its slot's header, which reads as an empty slot.
                    const auto file = layouts.getChild (slot);
                    const auto revisions = file.getChildWithName (id::Revisions);
                    const auto layout = revisions.getChildWithName (id::LayoutTag).getChildWithName (id::Layout);
                    layoutCodec.write (layout, image.sub (projectSlotsOffset + (std::size_t) slot * v2::layoutImageSize, v2::layoutImageSize));
                }
            }

            int version;
        };

        struct ProjectCodec final : CustomCodec
        {
            explicit ProjectCodec (int v) : version (v) {}

            juce::ValueTree read (const RecordCodec&, ConstPackedBytes image) const override
            {
                return records_v2_v3::createProject (version, {}, image);
            }

            /** The data block and its length stay as the caller left them. */
            void write (const RecordCodec& record, const juce::ValueTree& project, PackedBytes image) const override
            {
                writeImageId (image.sub (0, 8).data(), record.descriptor ("uniqueID"), project);

                // The version record is read from the image, overwritten with the tree's values
                // and written back, so commit bytes past a short text keep what the image held.
                v1::Version version;
                std::memcpy (&version, image.sub (8, 12).data(), sizeof (version));
                v2::readVersionProperties (project.getChildWithName (id::VersionVuroData), version);
                std::memcpy (image.sub (8, 12).data(), &version, sizeof (version));

                // The this-> is needed because the local version shadows the member.
                codecOf (this->version, id::ProjectLayouts).write (project.getChildWithName (id::ProjectLayouts), image);
            }

            int version;
        };

    }

    namespace records_v2_v3
    {
        std::vector<RecordCodecSpec> documentCodecs (int version)
        {
            // Every version gets the two half codecs and the layout codec.
            std::vector<RecordCodecSpec> specs {
                { id::MainLayout, v2::layoutImageSize, {}, {}, {}, std::make_shared<LayoutHalfCodec> (version, mainHalf) },
                { id::AltLayout, v2::layoutImageSize, {}, {}, {}, std::make_shared<LayoutHalfCodec> (version, altHalf) },
                { id::Layout, v2::layoutImageSize, {}, {}, {}, std::make_shared<LayoutCodec> (version) },
            };

            // Versions 1 and 2 declare the version records; projects begin with version 2.
            if (version <= 2)
            {
                specs.push_back ({ id::VersionVuroData, 12, {}, {}, {}, std::make_shared<VersionRecordCodec>() });
                specs.push_back ({ id::VersionVuroLab, 12, {}, {}, {}, std::make_shared<VersionRecordCodec>() });
            }

            if (version >= 2)
            {
                specs.push_back ({ id::ProjectLayouts, v2::projectImageSize, {}, {}, {}, std::make_shared<ProjectLayoutsCodec> (version) });
                specs.push_back ({ id::VuroLabProject, v2::projectImageSize, {}, {}, {}, std::make_shared<ProjectCodec> (version) });
            }

            return specs;
        }
    }

    //==============================================================================
    namespace v2
    {
        namespace
        {
            v1::Version makeVersion (std::uint8_t major, std::uint8_t minor, std::uint8_t patch, const char* commit)
            {
                v1::Version v { 'V', major, minor, patch, {} };
                // Exactly the commit field's size is copied from the text, so the terminating zero
                // of an eight-character literal is left out.
                std::memcpy (v.commit, commit, sizeof (v.commit));
                return v;
            }
        }

        v1::Version editorDataVersion()     { return makeVersion (5, 0, 3, "d34d952d"); }
        v1::Version editorSoftwareVersion() { return makeVersion (1, 6, 1, "0f0ba163"); }

        juce::ValueTree writeVersionProperties (const v1::Version& version, juce::ValueTree target)
        {
            const auto& d = v2::VersionVuroDataInterface::declaration();
            const std::uint8_t numbers[] = { version.prefix, version.major, version.minor, version.patch };
            const char* keys[] = { "prefix", "major", "minor", "patch" };

            for (int i = 0; i < 4; ++i)
                d.findProperty (keys[i])->set (target, numbers[i], nullptr);

            // The commit text ends at the first zero byte; 0xFF (never part of UTF-8
            // text) marks bytes no text was written into, so "abc" reads back as "abc".
            std::size_t length = 0;
            // Example: commit bytes 'a', 'b', 'c' followed by 0xFF give a length of 3. A zero byte
            // ends the text the same way, and eight text bytes give a length of 8.
            while (length < sizeof (version.commit) && version.commit[length] != 0 && (std::uint8_t) version.commit[length] != 0xff)
                ++length;

            // A record from the device may hold any bytes: the tree keeps only what a file can hold.
            // Bytes that are not UTF-8 become '_' each (a cut sequence would be read past its end).
            std::string text (version.commit, length);

            // When the text is not valid UTF-8, every byte of 0x80 or above becomes '_', valid
            // multi-byte characters included, so the result is plain ASCII.
            if (! juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()))
                for (auto& c : text)
                    if ((std::uint8_t) c >= 0x80)
                        c = '_';

            target.setProperty ("commit", withoutUnwritableCharacters (juce::String::fromUTF8 (text.data(), (int) text.size())), nullptr);
            return target;
        }

        void readVersionProperties (const juce::ValueTree& tree, v1::Version& version)
        {
            // Each number keeps only its low eight bits: 261 is stored as 5, and -1 as 0xFF.
            auto lowByte = [&] (const char* key) { return static_cast<std::uint8_t> (static_cast<juce::int64> (tree[key])); };

            version.prefix = lowByte ("prefix");
            version.major = lowByte ("major");
            version.minor = lowByte ("minor");
            version.patch = lowByte ("patch");

            // At most eight bytes: a longer commit text is cut, never written past the field.
            const auto commit = tree["commit"].toString().toStdString();
            // A commit shorter than eight bytes leaves the rest of the field as it was, which is
            // why LayoutCodec::write fills the field with 0xFF first.
            std::memcpy (version.commit, commit.data(), std::min (commit.size(), sizeof (version.commit)));
        }
    }

    //==============================================================================
    namespace records_v2_v3
    {
        juce::ValueTree childOf (const juce::ValueTree& tree, const char* type) { return tree.getChildWithName (type); }

        // Each coordinate keeps only its low byte, so a width of 300 is stored as 44.
        void setBounds (int version, juce::ValueTree geometry, juce::Rectangle<int> area, juce::UndoManager* undoManager)
        {
            const auto& declaration = codecOf (version, id::Geometry).getDeclaration();
            const int values[] = { area.getX(), area.getY(), area.getWidth(), area.getHeight() };
            const char* keys[] = { "xPos", "yPos", "width", "height" };

            for (int i = 0; i < 4; ++i)
                declaration.findProperty (keys[i])->set (geometry, values[i] & 0xff, undoManager);
        }

        juce::Rectangle<int> getBounds (const juce::ValueTree& geometry)
        {
            // Values read back are masked the same way, so getBounds never returns anything
            // outside 0 to 255.
            auto lowByte = [&] (const char* key) { return static_cast<int> (static_cast<juce::int64> (geometry[key]) & 0xff); };
            return { lowByte ("xPos"), lowByte ("yPos"), lowByte ("width"), lowByte ("height") };
        }

        juce::ValueTree styleAt (const juce::ValueTree& tables, const char* table, int index)
        {
            const auto styles = tables.getChildWithName (table);
            // An index out of range, or a missing table, gives an invalid tree.
            return index >= 0 && index < styles.getNumChildren() ? styles.getChild (index) : juce::ValueTree();
        }

        void blendColors (const juce::ValueTree& styleAttributes, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          juce::UndoManager* undoManager)
        {
            struct Colours { const char* record; std::vector<const char*> keys; };

            static const Colours colourKeys[] = {
                { "SolidColorProperties",          { "color" } },
                { "LinearGradientProperties",      { "startColor", "endColor" } },
                { "SequencerGradientProperties",   { "startColor", "endColor" } },
                { "CircularGradientProperties",    { "centerColor", "edgeColor" } },
                { "RectangularGradientProperties", { "centerColor", "edgeColor" } },
                { "EdgeColorProperties",           { "backgroundColor", "edgeColor" } },
                { "Fader1DProperties",             { "backgroundColor", "barColor", "edgeColor" } },
                { "Fader2DProperties",             { "backgroundColor", "barColor", "edgeColor" } },
                { "ButtonDualIntensityProperties", { "baseColor" } },
                { "ButtonDualColorProperties",     { "disabledColor", "enabledColor" } },
                { "ButtonCenterFillProperties",    { "edgeColor", "centerColor" } },
            };

            // Only the first child of the style attributes is looked at, and a record type outside
            // the table changes nothing.
            auto properties = styleAttributes.getChild (0);

            for (auto& entry : colourKeys)
            {
                if (! properties.hasType (entry.record))
                    continue;

                // The declarations always come from version 2, whatever the document's version.
                const auto& declaration = codecOf (2, entry.record).getDeclaration();

                for (auto* key : entry.keys)
                {
                    const auto* descriptor = declaration.findProperty (key);
                    const auto old = descriptor->get (properties);
                    // Each channel becomes the mean of the old and the given value, rounded down,
                    // and bits above the low 24 are dropped. Example: old 0xFF0000 blended with 0,
                    // 0 and 0xFF gives 0x7F, 0x00 and 0x7F, that is 0x7F007F.
                    auto half = [] (juce::int64 a, int b) { return ((a & 0xff) + b) >> 1; };
                    const auto blended = (half (old >> 16, red) << 16) | (half (old >> 8, green) << 8) | half (old, blue);
                    descriptor->set (properties, blended, undoManager);
                }
            }
        }

        std::string now()
        {
            return juce::Time::getCurrentTime().toISO8601 (true).toStdString();
        }

        v2::Image createDefaultLayoutImage()
        {
            auto image = filledImage (v2::layoutImageSize);
            PackedBytes bytes { image.data(), image.size() };

            // A small random id: the last two bytes of a fresh Uuid.
            const juce::Uuid freshId;
            const auto* uuid = freshId.getRawData();
            writeWord64 (bytes, (juce::uint64 (uuid[14]) << 8) | uuid[15]);

            const auto version = v2::editorDataVersion();
            std::memcpy (bytes.sub (8, 12).data(), &version, sizeof (version));

            // All four counts are zero, so both halves are empty.
            for (std::size_t i = 20; i < 24; ++i)
                bytes[i] = 0;

            // Both MidiFX bits are clear and bits 2 to 7 are set.
            bytes[24] = 0xfc;
            return image;
        }

        juce::ValueTree createLayoutTag (int version, ConstPackedBytes image, const std::string& tagName,
                                         const std::string& date, juce::uint64 revision)
        {
            const auto& declaration = *schemaOfVersion (version).findOwnDeclaration (id::LayoutTag);

            juce::ValueTree tag (id::LayoutTag);
            declaration.findProperty ("revision")->set (tag, static_cast<juce::int64> (revision), nullptr);
            tag.setProperty ("tagName", juce::String (tagName), nullptr);
            tag.setProperty ("date", juce::String (date), nullptr);
            tag.appendChild (codecOf (version, id::Layout).read (image), nullptr);
            return tag;
        }

        void writeLayoutTag (int version, const juce::ValueTree& layoutTag, PackedBytes image)
        {
            codecOf (version, id::Layout).write (layoutTag.getChildWithName (id::Layout), image);
        }

        void appendLayoutTag (int version, juce::ValueTree revisions, ConstPackedBytes image,
                              const std::string& tagName, const std::string& date)
        {
            // Revisions are numbered from 1 by position, so a list with two tags gives the next
            // one the number 3.
            const auto revision = static_cast<juce::uint64> (revisions.getNumChildren() + 1);
            revisions.appendChild (createLayoutTag (version, image, tagName, date, revision), nullptr);
        }

        juce::ValueTree createRevisions (int version, const std::vector<v2::Image>& images)
        {
            juce::ValueTree revisions (id::Revisions);

            // Each image becomes one tag with an empty name, dated at the moment it is added.
            for (auto& image : images)
                appendLayoutTag (version, revisions, { image.data(), image.size() }, {}, now());

            return revisions;
        }

        int writeRevisions (int version, const juce::ValueTree& revisions, std::vector<v2::Image>& images)
        {
            // Images are appended after whatever the vector already holds, in tag order. The
            // returned count is the number of tags written here, not the size of the vector.
            for (const auto& tag : revisions)
            {
                auto image = filledImage (v2::layoutImageSize);
                codecOf (version, id::Layout).write (tag.getChildWithName (id::Layout), { image.data(), image.size() });
                images.push_back (std::move (image));
            }

            return revisions.getNumChildren();
        }

        juce::ValueTree createLayoutFile (int version, const std::string& name, const v1::Version& editorVersion,
                                          const std::vector<v2::Image>& images)
        {
            // A layout file holds a name, the editor's version record and one revision per image.
            juce::ValueTree file (id::VruoLabLayout);
            file.setProperty ("name", juce::String (name), nullptr);
            file.appendChild (v2::writeVersionProperties (editorVersion, juce::ValueTree (id::VersionVuroLab)), nullptr);
            file.appendChild (createRevisions (version, images), nullptr);
            return file;
        }

        juce::ValueTree createProjectLayouts (int version, ConstPackedBytes image)
        {
            juce::ValueTree layouts (id::ProjectLayouts);

            for (int slot = 0; slot < slotsOf (version); ++slot)
            {
                // Each slot's 12320 bytes are copied into an image of their own, which becomes a
                // layout file with a single revision, named from Layout_1 onwards.
                const auto slotBytes = image.sub (projectSlotsOffset + (std::size_t) slot * v2::layoutImageSize, v2::layoutImageSize);
                const std::vector<v2::Image> one { v2::Image (slotBytes.data(), slotBytes.data() + slotBytes.size()) };
                layouts.appendChild (createLayoutFile (version, "Layout_" + std::to_string (slot + 1), v2::editorSoftwareVersion(), one),
                                     nullptr);
            }

            return layouts;
        }

        juce::ValueTree createProject (int version, const std::string& name, ConstPackedBytes image)
        {
            const auto& declaration = *schemaOfVersion (version).findOwnDeclaration (id::VuroLabProject);

            juce::ValueTree project (id::VuroLabProject);
            // All 16 bits of selectedLayouts are set. The name is not stored in the image and
            // comes from the caller; ProjectCodec passes an empty one.
            declaration.findProperty ("selectedLayouts")->set (project, 65535, nullptr);
            project.setProperty ("name", juce::String (name), nullptr);
            declaration.findProperty ("uniqueID")->set (project, static_cast<juce::int64> (readImageId (image.sub (0, 8).data())), nullptr);
            // Version 2's version record codec serves both versions, as in LayoutCodec.
            project.appendChild (codecOf (2, id::VersionVuroData).read (image.sub (8, 12)), nullptr);
            project.appendChild (createProjectLayouts (version, image), nullptr);
            return project;
        }

        juce::ValueTree createDefaultProjectLayouts (int version)
        {
            juce::ValueTree layouts (id::ProjectLayouts);

            // Each default slot gets a fresh default image, so each slot draws its own random id.
            for (int n = 1; n <= slotsOf (version); ++n)
                layouts.appendChild (createLayoutFile (version, "Layout_" + std::to_string (n), v2::editorSoftwareVersion(),
                                                       { createDefaultLayoutImage() }),
                                     nullptr);

            return layouts;
        }

        juce::ValueTree createDefaultProject (int version, const std::string& name)
        {
            const auto& declaration = *schemaOfVersion (version).findOwnDeclaration (id::VuroLabProject);

            juce::ValueTree project (id::VuroLabProject);
            project.setProperty ("name", juce::String (name), nullptr);
            declaration.findProperty ("selectedLayouts")->set (project, 65535, nullptr);
            // A default project has uniqueID 0xffff, unlike the random id of a default layout.
            declaration.findProperty ("uniqueID")->set (project, 0xffff, nullptr);
            project.appendChild (v2::VersionVuroDataInterface::createValueTree (v2::editorDataVersion()), nullptr);
            project.appendChild (createDefaultProjectLayouts (version), nullptr);
            return project;
        }

        bool setLayout (int version, juce::ValueTree projectLayouts, const juce::ValueTree& layout, int index)
        {
            const auto* root = schemaOfVersion (version).findOwnDeclaration (id::VruoLabLayout);

            // A layout the schema does not accept leaves the list unchanged and returns false.
            if (root == nullptr || ! root->isValid (layout))
                return false;

            // The layout at index is replaced: removing it first and inserting at the same index
            // keeps the others in place. An index at or past the end after the removal appends
            // instead. Example: with 8 layouts, index 3 replaces the fourth.
            projectLayouts.removeChild (index, nullptr);
            projectLayouts.addChild (layout.createCopy(), index < projectLayouts.getNumChildren() ? index : -1, nullptr);
            return true;
        }
    }
}
