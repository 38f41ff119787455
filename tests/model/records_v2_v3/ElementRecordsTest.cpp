/*
 * Checks that grid element and keyboard records of data versions 2 and 3 survive a write to bytes
 * and a read back. It also pins how the packed form treats union codes, reserved bytes and narrow
 * fields. Trees come from the schema fixtures, get distinct values from varyValues, are trimmed by
 * fitNarrowFields to what the fields can hold, and are validated against the schema before
 * writing. Every buffer starts as 0xFF, so a byte the codec leaves alone shows as 0xFF.
 * sameContent compares the original with the read-back tree, and writing the read-back tree must
 * give the same bytes again.
 */
#include "../SchemaFixtures.h"

#include <gtest/gtest.h>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    Bytes write (int version, const juce::ValueTree& tree, std::size_t size)
    {
        // Starting from 0xFF rather than zero lets a test tell the bytes the codec wrote from
        // reserved bytes or spare bits it left alone.
        Bytes bytes (size, 0xff);
        codecOf (version, tree.getType()).write (tree, { bytes.data(), bytes.size() });
        return bytes;
    }

    juce::ValueTree read (int version, const char* type, const Bytes& bytes)
    {
        // Raw bytes carry no record type, so the caller names the record whose codec decodes them.
        return codecOf (version, type).read ({ bytes.data(), bytes.size() });
    }

    /** A grid element of the given attribute kind, every number set to a value of its own. */
    juce::ValueTree gridElement (int version, int code, const char* attributeType)
    {
        // makeValid gives a schema-valid element whose attribute union is then emptied and
        // refilled with one record of the requested kind, with the type code set to that kind's
        // code so the two agree.
        auto element = makeValid (version, "GridElement");
        auto attribute = element.getChildWithName ("GridElementAttribute");
        attribute.setProperty ("type", code, nullptr);
        attribute.removeAllChildren (nullptr);
        attribute.appendChild (makeValid (version, attributeType), nullptr);
        return element;
    }

    /** Gives every number property below a tree a distinct in-range value, so a misplaced field shows. */
    void varyValues (juce::ValueTree tree, int version, int& seed)
    {
        // A type with no declaration in the schema is left as it is, together with its whole
        // subtree.
        if (auto* declaration = schemaOfVersion (version).findDeclaration (tree.getType()))
        {
            // Listed and unlisted declared properties are gathered into one list, so both kinds
            // get distinct values and a field in the wrong byte shows either way.
            auto all = declaration->properties;
            all.insert (all.end(), declaration->unlistedProperties.begin(), declaration->unlistedProperties.end());

            for (auto* p : all)
            {
                // Strings have no numeric range, and a property whose max is not above its min has
                // only one allowed value, so neither can be varied.
                if (p->getMax() <= p->getMin() || dynamic_cast<const PropertyHolderString*> (p) != nullptr)
                    continue;

                // A max of -1 is taken as an unbounded 32-bit field with a span of 2^32; otherwise
                // the span counts every value from min to max inclusive, so a range of 0..127
                // gives 128.
                const auto span = p->getMax() == -1 ? juce::int64 (1) << 32 : p->getMax() - p->getMin() + 1;
                // Multiplying by 7919 spreads neighbouring seeds over the range. With min 0 and
                // span 128, seed 1 gives 7919 % 128 = 111 and seed 2 gives 15838 % 128 = 94. The
                // seed is shared by reference across the whole tree, so sibling fields differ.
                p->set (tree, p->getMin() + (seed++ * 7919) % span, nullptr);
            }

            for (auto child : tree)
                varyValues (child, declaration->version.getDataVersion(), seed);
        }
    }

    /**
        Keeps a varied tree to what the packed form holds: the two keys whose
        range is wider than their field, and a style type that agrees with its
        properties record (the fixtures' first kind, solid colour, code 0).
    */
    void fitNarrowFields (juce::ValueTree tree)
    {
        // Only a solid-colour child forces code 0; other style kinds keep whatever type value the
        // variation gave them.
        if (tree.hasType ("StyleAttributes") && tree.getChild (0).hasType ("SolidColorProperties"))
            tree.setProperty ("type", 0, nullptr);

        if (tree.hasType ("VelocityTune") || tree.hasType ("LiftTune"))
            tree.setProperty ("intensity", (int) tree["intensity"] % 128, nullptr);

        if (tree.hasType ("KeyboardAttributes"))
            tree.setProperty ("startNote", (int) tree["startNote"] % 16, nullptr);

        for (auto child : tree)
            fitNarrowFields (child);
    }

    /** Types and values alike, with children matched by type in the order they occur. */
    ::testing::AssertionResult sameContent (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        if (a.getType() != b.getType())
            return ::testing::AssertionFailure() << a.getType().toString() << " vs " << b.getType().toString();

        // Values are compared as strings, so the same number held as different variant types still
        // matches. A key missing from b reads as an empty var and fails here, with both values
        // printed.
        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto key = a.getPropertyName (i);
            if (a[key].toString() != b[key].toString())
                return ::testing::AssertionFailure() << a.getType().toString() << "." << key.toString() << ": "
                                                     << a[key].toString() << " vs " << b[key].toString();
        }

        // Counts are checked after the per-key loop, so a property that only b has is caught here
        // rather than by value.
        if (a.getNumChildren() != b.getNumChildren() || a.getNumProperties() != b.getNumProperties())
            return ::testing::AssertionFailure() << a.getType().toString() << " differs in its number of children or properties";

        std::map<juce::String, int> seen;
        for (const auto& child : a)
        {
            const auto type = child.getType().toString();
            // n counts how many children of this type came earlier in a, and the loop below picks
            // the child of b with the same type at that position. Children of different types may
            // be ordered differently, but children of the same type must keep their order.
            int n = seen[type]++;
            juce::ValueTree match;
            for (const auto& other : b)
                if (other.hasType (child.getType()) && n-- == 0)
                    match = other;

            // When b has fewer children of this type, match stays an invalid tree and the
            // recursive call fails on the type comparison.
            if (auto result = sameContent (child, match); ! result)
                return result;
        }

        return ::testing::AssertionSuccess();
    }

    // size is how many bytes the kind's record fills at the start of the 88-byte element. Bytes
    // from size up to 53 must keep the fill.
    struct Kind { int code; const char* attributes; std::size_t size; };

    // Each code is the value the union's type takes for that kind, and a written element must
    // carry it in byte 53.
    const Kind gridKinds[] = {
        { 0, "KeyAttributes", 44 }, { 10, "ButtonNoteAttributes", 3 }, { 11, "ButtonControlChangeAttributes", 6 },
        { 12, "ButtonProgramChangeAttributes", 8 }, { 20, "Fader1DAttributes", 14 }, { 21, "Fader2DAttributes", 21 },
        { 100, "AbletonLivepadAttributes", 2 }, { 200, "APIZoneAttributes", 3 },
    };
}

TEST (ElementRecords, EveryGridElementKindRoundTripsInBothVersions)
{
    for (int version : { 2, 3 })
        for (auto& kind : gridKinds)
        {
            auto element = gridElement (version, kind.code, kind.attributes);
            // A seed that depends on kind and version gives each combination a different spread of
            // values.
            int seed = kind.code + version;
            varyValues (element, version, seed);
            fitNarrowFields (element);
            // Varying also gave the union's type property an arbitrary value, possibly one naming
            // another kind, so it is set back to the kind's code before validation.
            element.getChildWithName ("GridElementAttribute").setProperty ("type", kind.code, nullptr);
            ASSERT_TRUE (schemaOfVersion (version).validateByType (element)) << kind.attributes;

            // 88 bytes is the whole element record, with the union code at byte 53.
            const auto bytes = write (version, element, 88);
            EXPECT_EQ (bytes[53], kind.code);
            for (std::size_t i = kind.size; i < 53; ++i)
                ASSERT_EQ (bytes[i], 0xff) << kind.attributes << ": reserved byte " << i << " keeps the fill";

            const auto back = read (version, "GridElement", bytes);
            EXPECT_TRUE (sameContent (element, back)) << kind.attributes << " in data version " << version;
            // The read-back tree must write exactly the same bytes, so no field is lost or given a
            // default on the way back.
            EXPECT_EQ (write (version, back, 88), bytes);
        }
}

TEST (ElementRecords, GridElementUnionEdges)
{
    // An all-0xFF element carries code 255, which names none of the kinds in the table.
    Bytes blank (88, 0xff);
    const auto fromBlank = read (3, "GridElement", blank).getChildWithName ("GridElementAttribute");
    // Version 3 reads the unknown code as type 200 with an empty union, not as an APIZone record.
    EXPECT_EQ ((int) fromBlank["type"], 200);
    EXPECT_EQ (fromBlank.getNumChildren(), 0);

    auto code201 = blank;
    code201[53] = 201;
    // Version 2 also leaves the union empty for code 201, while code 200 still yields an APIZone
    // record.
    EXPECT_EQ (read (2, "GridElement", code201).getChildWithName ("GridElementAttribute").getNumChildren(), 0);
    auto code200 = blank;
    code200[53] = 200;
    EXPECT_TRUE (read (2, "GridElement", code200).getChildWithName ("GridElementAttribute").getChild (0).hasType ("APIZoneAttributes"));

    // Read on its own from six 0xFF bytes, each flag reads as set and controller_A as 127, the
    // largest seven-bit value.
    const auto controlChange = read (3, "ButtonControlChangeAttributes", Bytes (6, 0xff));
    EXPECT_EQ ((int) controlChange["controller_A_disabled"], 1);
    EXPECT_EQ ((int) controlChange["controller_A"], 127);
    EXPECT_EQ ((int) controlChange["latched"], 1);

    // A type of 10 over a control-change button: the button present is written under its own code.
    auto mismatched = gridElement (3, 11, "ButtonControlChangeAttributes");
    mismatched.getChildWithName ("GridElementAttribute").setProperty ("type", 10, nullptr);
    follow (mismatched, { "GridElementAttribute", "ButtonControlChangeAttributes" }).setProperty ("controller_A", 74, nullptr);
    const auto bytes = write (3, mismatched, 88);
    // The written code follows the child record (11), not the type property (10), and reading it
    // back sets type to 11 with the controller intact.
    EXPECT_EQ (bytes[53], 11);
    const auto back = follow (read (3, "GridElement", bytes), { "GridElementAttribute" });
    EXPECT_EQ ((int) back["type"], 11);
    EXPECT_EQ ((int) back.getChildWithName ("ButtonControlChangeAttributes")["controller_A"], 74);

    // With no attribute record at all, the code's record is written from nothing: zeros.
    auto empty = gridElement (3, 10, "ButtonNoteAttributes");
    follow (empty, { "GridElementAttribute" }).removeAllChildren (nullptr);
    const auto emptyBytes = write (3, empty, 88);
    // ButtonNoteAttributes fills three bytes, all zero here, and byte 3, outside the record, keeps
    // the 0xFF fill.
    EXPECT_EQ (Bytes (emptyBytes.begin(), emptyBytes.begin() + 4), (Bytes { 0, 0, 0, 0xff }));
}

TEST (ElementRecords, KeyboardsRoundTripInBothVersions)
{
    for (int version : { 2, 3 })
        for (int type : { 0, 1, 2, 3, 4 })
        {
            auto keyboard = makeValid (version, "Keyboard");

            // The packed tables hold 12 and 11 styles.
            for (auto [table, count] : { std::pair ("ChromaNoteStyles", 12), std::pair ("ScaleNoteStyles", 11) })
                for (auto styles = findFirst (keyboard, table); styles.getNumChildren() < count;)
                    styles.appendChild (makeValid (version, "Style"), nullptr);

            // A seed that depends on keyboard type and version keeps the varied values different
            // between cases.
            int seed = type * 3 + version;
            varyValues (keyboard, version, seed);
            fitNarrowFields (keyboard);
            // The type is forced after varying, for the same reason as for grid elements.
            keyboard.setProperty ("type", type, nullptr);

            // In version 3, type 4 is a pixel canvas, so the union's keyboard attributes are
            // replaced with a varied canvas record; the other cases keep the fixture's union.
            if (version == 3 && type == 4)
            {
                auto unionTree = keyboard.getChildWithName ("KeyboardUnionInterface");
                unionTree.removeAllChildren (nullptr);
                auto canvas = makeValid (3, "PixelCanvasAttributes");
                varyValues (canvas, 3, seed);
                unionTree.appendChild (canvas, nullptr);
            }

            // 480 bytes is the whole keyboard record, with its type at byte 53.
            const auto bytes = write (version, keyboard, 480);
            EXPECT_EQ (bytes[53], type);
            // These bytes are reserved in every keyboard type of both versions tested here.
            for (std::size_t i : { 44, 52, 89, 95 })
                EXPECT_EQ (bytes[i], 0xff) << "reserved byte " << i;

            if (version == 3 && type == 4)
            {
                // The canvas record uses only bits 0-2 of byte 75 and nothing from byte 76 to the
                // end.
                EXPECT_EQ (bytes[75] & 0xf8, 0xf8) << "bits 3-7 of the canvas flags keep the fill";
                EXPECT_TRUE (std::all_of (bytes.begin() + 76, bytes.end(), [] (auto b) { return b == 0xff; }));
            }

            const auto back = read (version, "Keyboard", bytes);
            EXPECT_TRUE (sameContent (keyboard, back)) << "keyboard type " << type << " in data version " << version;
            EXPECT_EQ (write (version, back, 480), bytes);
        }
}

TEST (ElementRecords, KeyboardEdges)
{
    const Bytes blank (480, 0xff);
    // An all-0xFF keyboard in version 2 reads as type 4 with seven children.
    const auto oldBlank = read (2, "Keyboard", blank);
    EXPECT_EQ ((int) oldBlank["type"], 4);
    EXPECT_EQ (oldBlank.getNumChildren(), 7);

    const auto newBlank = read (3, "Keyboard", blank);
    // Version 3 reads the same bytes as type 5, one past the last type written above, with nothing
    // in the union.
    EXPECT_EQ ((int) newBlank["type"], 5);
    EXPECT_EQ (newBlank.getChildWithName ("KeyboardUnionInterface").getNumChildren(), 0);
    EXPECT_EQ (write (3, newBlank, 480)[53], 255) << "a union without a record is written as no keyboard";

    struct Case { const char* key; int value; int readBack; };
    const Case attributeCases[] = {
        { "startNote", 60, 15 },           // four bits: the largest they hold, not the low bits (12)
        { "startNote", 15, 15 },
        { "degreesLineOffset", 48, 48 },
        { "semitonesLineOffset", 1, 1 },
    };

    for (auto& c : attributeCases)
    {
        auto attributes = makeValid (3, "KeyboardAttributes");
        attributes.setProperty (c.key, c.value, nullptr);
        // 408 bytes is the whole KeyboardAttributes record; readBack is what the key holds after a
        // write and a read.
        EXPECT_EQ ((int) read (3, "KeyboardAttributes", write (3, attributes, 408))[c.key], c.readBack) << c.key << " " << c.value;
    }

    auto offsets = Bytes (17, 0xff);
    // Byte 2 is zeroed and byte 3 holds 49 shifted two bits up; the test expects the offsets to
    // come back as 1 and 48, not as 0 and 49.
    offsets[2] = 0;
    offsets[3] = 49 << 2;
    const auto fromOffsets = read (2, "KeyboardAttributes", offsets);
    EXPECT_EQ ((int) fromOffsets["semitonesLineOffset"], 1);
    EXPECT_EQ ((int) fromOffsets["degreesLineOffset"], 48);

    // Type 4 says pixel canvas but the union holds keyboard attributes: they are
    // written under a keyboard code, so they read back as what they are.
    auto mismatched = makeValid (3, "Keyboard");
    mismatched.setProperty ("type", 4, nullptr);
    const auto bytes = write (3, mismatched, 480);
    // Code 0 comes from the KeyboardAttributes child, overriding type 4.
    EXPECT_EQ (bytes[53], 0);
    EXPECT_TRUE (read (3, "Keyboard", bytes).getChildWithName ("KeyboardUnionInterface").getChild (0).hasType ("KeyboardAttributes"));

    const auto keyboard = read (2, "Keyboard", blank);
    // The chroma table takes indices 0-11; index 12 gives an invalid tree.
    EXPECT_TRUE (v2::KeyboardInterface::getChromaNoteStyle (keyboard, 11).hasType ("Style"));
    EXPECT_FALSE (v2::KeyboardInterface::getChromaNoteStyle (keyboard, 12).isValid());
    EXPECT_TRUE (v2::KeyboardInterface::getOffScaleNoteStyle (keyboard).hasType ("Style"));
    EXPECT_EQ (v3::KeyboardInterface::getMidiChannel (read (3, "Keyboard", blank)), 15);
    // A bare keyboard tree with no properties or children gives channel 0.
    EXPECT_EQ (v3::KeyboardInterface::getMidiChannel (juce::ValueTree ("Keyboard")), 0);
}

TEST (ElementRecords, StyleHelpers)
{
    // Sixteen 0xFF bytes give a disabled style, whose attribute record is then swapped for fader
    // properties.
    auto style = codecOf (3, "Style").read ({ Bytes (16, 0xff).data(), 16 });
    auto attributes = v3::StyleInterface::getStyleAttributes (style);
    attributes.removeAllChildren (nullptr);
    attributes.appendChild (juce::ValueTree ("Fader1DProperties", { { "barColor", 0x000000 }, { "edgeColor", 0xffffff },
                                                                  { "backgroundColor", 0x204060 } }), nullptr);

    // Blending toward white averages each channel with 255, rounding down: 0x00 becomes 127 =
    // 0x7F, 0x20 becomes (32 + 255) / 2 = 143 = 0x8F, 0x40 becomes 0x9F, and 0xFF stays 0xFF.
    v3::StyleAttributesInterface::blendColors (attributes, 255, 255, 255);
    const auto properties = v3::StyleAttributesInterface::getProperties (attributes);
    EXPECT_EQ ((int) properties["barColor"], 0x7f7f7f);
    EXPECT_EQ ((int) properties["edgeColor"], 0xffffff);
    EXPECT_EQ ((int) properties["backgroundColor"], 0x8f9faf);

    juce::ValueTree geometry ("Geometry");
    juce::UndoManager undo;
    // xPos and yPos are single bytes, so 300 becomes 300 - 256 = 44 and -1 becomes 255.
    v2::GeometryInterface::setBounds (geometry, { 300, -1, 5, 4 }, &undo);
    EXPECT_EQ ((int) geometry["xPos"], 44);
    EXPECT_EQ ((int) geometry["yPos"], 255);
    EXPECT_EQ (v2::GeometryInterface::getBounds (geometry), juce::Rectangle<int> (44, 255, 5, 4));
    // One undo step removes xPos entirely, so setBounds made its change through the given undo
    // manager.
    undo.undo();
    EXPECT_FALSE (geometry.hasProperty ("xPos"));
    geometry.removeProperty ("width", nullptr);
    // A missing width reads as 0.
    EXPECT_EQ (v2::GeometryInterface::getBounds (geometry).getWidth(), 0);
}
