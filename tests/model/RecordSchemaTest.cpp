/*
 * Tests the per-version schemas from schemaOfVersion: table sizes, which version declared each
 * entry, table order, and what each version's validators accept. Trees come from makeValid, which
 * builds the smallest tree a version accepts. Small helpers then add or remove one property or
 * child, so each case differs from a valid tree in one respect. Table-driven cases pair a label, a
 * lambda returning a validator's answer and the expected answer, and check runs them. A
 * macro-driven test confirms that each generated interface class reports its own version's
 * declaration.
 */
#include "SchemaFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    // Turns identifiers into a set of texts so lists can be compared regardless of order.
    std::set<juce::String> textsOf (const std::vector<juce::Identifier>& names)
    {
        std::set<juce::String> texts;
        for (auto& n : names)
            texts.insert (n.toString());
        return texts;
    }

    // Collects names in tableVersion's table whose declaration came from declaringVersion. For
    // example, (5, 3) yields the 18 version 3 declarations that version 5 reuses.
    std::set<juce::String> namesDeclaredBy (int tableVersion, int declaringVersion)
    {
        std::set<juce::String> names;
        for (auto* d : schemaOfVersion (tableVersion).getTable())
            if (d->version.getDataVersion() == declaringVersion)
                names.insert (d->name.toString());
        return names;
    }

    // One table row: a label printed on failure, a deferred validation and the answer it should
    // give.
    struct TreeCase
    {
        const char* what;
        // A function, so each tree is built only when check runs the row.
        std::function<bool()> isValid;
        bool expected;
    };

    // EXPECT rather than ASSERT, so every row runs and each failing label is reported.
    void check (const std::vector<TreeCase>& cases)
    {
        for (auto& c : cases)
            EXPECT_EQ (c.isValid(), c.expected) << c.what;
    }

    // juce::ValueTree is a shared handle, so this changes the caller's tree; returning it lets
    // calls nest, as in with (with (tree, "min", ...), "max", ...).
    juce::ValueTree with (juce::ValueTree tree, const char* key, const juce::var& value)
    {
        tree.setProperty (key, value, nullptr);
        return tree;
    }

    juce::ValueTree without (juce::ValueTree tree, const char* key)
    {
        tree.removeProperty (key, nullptr);
        return tree;
    }

    // Appends after existing children, so a single-child record built by makeValid ends up with
    // two children, as in "union with both kinds".
    juce::ValueTree withChild (juce::ValueTree tree, const juce::ValueTree& child)
    {
        tree.appendChild (child, nullptr);
        return tree;
    }

    // getChildWithName returns the first match, so only one child of that type is removed.
    juce::ValueTree withoutChild (juce::ValueTree tree, const char* type)
    {
        tree.removeChild (tree.getChildWithName (type), nullptr);
        return tree;
    }

    // A current element tree whose keyboard holds the given union child.
    juce::ValueTree keyboardWithUnionChild (const juce::ValueTree& unionChild)
    {
        // Starts from the smallest valid version 5 keyboard and swaps the union's content for the
        // given child, so only that child decides the result.
        auto keyboard = makeValid (5, "Keyboard");
        auto unionTree = keyboard.getChildWithName ("KeyboardUnionInterface");
        unionTree.removeAllChildren (nullptr);
        unionTree.appendChild (unionChild, nullptr);
        return keyboard;
    }

    // Built by version 4, so it has the property set version 4 declares, including retrigger.
    juce::ValueTree version4Glissando()
    {
        return makeValid (4, "GlissandoTune");
    }
}

TEST (RecordSchema, EveryVersionBuildsAndEveryTypeResolvesToItsDeclaration)
{
    // declaredBy maps a declaring version to its entry count in this table; for example, version
    // 4's 82 entries are 21 from version 2, 19 from version 3 and 42 from version 4.
    struct Expected { int version; size_t tableSize; std::map<int, size_t> declaredBy; };

    const Expected expected[] = {
        { 1, 58, { { 1, 58 } } },
        { 2, 60, { { 2, 60 } } },
        { 3, 64, { { 2, 23 }, { 3, 41 } } },
        { 4, 82, { { 2, 21 }, { 3, 19 }, { 4, 42 } } },
        { 5, 82, { { 2, 21 }, { 3, 18 }, { 4, 31 }, { 5, 12 } } },
    };

    for (auto& e : expected)
    {
        const auto& schema = schemaOfVersion (e.version);
        ASSERT_EQ (schema.getTable().size(), e.tableSize) << "data version " << e.version;

        std::map<int, size_t> counts;
        std::set<juce::String> types;
        for (auto* d : schema.getTable())
        {
            // An inherited entry keeps its declaring version, so it counts under that version, not
            // the table's.
            ++counts[d->version.getDataVersion()];
            types.insert (d->name.toString());
            // Compared by pointer: lookup must return the table entry itself.
            EXPECT_EQ (schema.findDeclaration (d->name), d);
        }

        EXPECT_EQ (counts, e.declaredBy) << "data version " << e.version;
        // Fewer distinct names than entries would mean a type is declared twice in one table.
        EXPECT_EQ (types.size(), e.tableSize) << "every type once in data version " << e.version;
    }
}

TEST (RecordSchema, EachVersionDeclaresExactlyItsNamedRecords)
{
    // recordNames() leaves out the root record while the table declares it, so the root is added
    // first; for example, version 1 lists 57 names against 58 declarations.
    auto withRoot = [] (std::vector<juce::Identifier> names, const juce::Identifier& root)
    {
        names.push_back (root);
        return textsOf (names);
    };

    EXPECT_EQ (namesDeclaredBy (1, 1), withRoot (v1::ids::recordNames(), v1::ids::VruoLabLayout));
    EXPECT_EQ (namesDeclaredBy (2, 2), withRoot (v2::ids::recordNames(), v2::ids::VuroLabProject));
    EXPECT_EQ (namesDeclaredBy (3, 3), withRoot (v3::ids::recordNames(), v3::ids::VuroLabProject));
    EXPECT_EQ (namesDeclaredBy (4, 4), withRoot (v4::ids::recordNames(), v4::ids::VuroLabProject));
    EXPECT_EQ (namesDeclaredBy (5, 5), withRoot (v5::ids::recordNames(), v5::ids::VuroLabProject));

    // The current model takes these from version 3; GlissandoTune is not among them.
    EXPECT_EQ (namesDeclaredBy (5, 3),
               (std::set<juce::String> { "Style", "StyleAttributes", "CCAttributesBase", "Controller", "CC74Tune",
                                         "CCPressure", "CCXAbsolute", "CCYAbsolute", "CCXRelative", "CCYRelative",
                                         "VelocityTune", "LiftTune", "AbletonLivepadAttributes", "APIZoneAttributes",
                                         "PixelCanvasAttributes", "ChromaNoteStyles", "ScaleNoteStyles",
                                         "OffScaleNoteStyle" }));
}

TEST (RecordSchema, DispatchOrderFollowsTheTables)
{
    auto order = [] (int version)
    {
        std::vector<juce::String> names;
        for (auto* d : schemaOfVersion (version).getTable())
            names.push_back (d->name.toString());
        return names;
    };

    const auto v1Order = order (1);
    EXPECT_EQ (v1Order.front(), "Geometry");
    EXPECT_EQ (v1Order.back(), "VruoLabLayout");

    auto v2Order = order (2);
    // Version 2's table starts with version 1's 58 entries in order and adds its own two at
    // indices 58 and 59.
    EXPECT_TRUE (std::equal (v1Order.begin(), v1Order.end(), v2Order.begin()));
    EXPECT_EQ (v2Order[58], "VuroLabProject");
    EXPECT_EQ (v2Order[59], "ProjectLayouts");

    const auto v3Order = order (3);
    // The index of the name, or the list size when it is absent; the checks below compare
    // neighbours in version 3's order.
    auto position = [] (const std::vector<juce::String>& names, const char* name)
    {
        return std::find (names.begin(), names.end(), name) - names.begin();
    };
    // Controller sits directly after CCAttributesBase, and KeyStyles, then PixelCanvasAttributes,
    // directly after GridElement.
    EXPECT_EQ (position (v3Order, "Controller"), position (v3Order, "CCAttributesBase") + 1);
    EXPECT_EQ (position (v3Order, "KeyStyles"), position (v3Order, "GridElement") + 1);
    EXPECT_EQ (position (v3Order, "PixelCanvasAttributes"), position (v3Order, "GridElement") + 2);
    EXPECT_EQ (position (v3Order, "KeyboardUnionInterface"), position (v3Order, "Keyboard") + 1);

    // Versions 4 and 5 list the same names in the same order, although version 5 redeclares 12
    // entries.
    EXPECT_EQ (order (4), order (5));
    EXPECT_EQ (order (5)[36], "CVOutput");
}

// The first form appends Interface to the name and the second takes the name as the class; both
// expect a declaration from version N.
#define VURO_EXPECT_CLASS(N, name)      EXPECT_EQ (v##N::name##Interface::declaration().version.getDataVersion(), N) << #name;
#define VURO_EXPECT_CLASS_I(N, name)    EXPECT_EQ (v##N::name::declaration().version.getDataVersion(), N) << #name;
// Wrappers that fix N, handed in pairs to the VURO_Vn_RECORD_NAMES macros in the next test.
#define VURO_V1_EXPECT(name)   VURO_EXPECT_CLASS (1, name)
#define VURO_V1_EXPECT_I(name) VURO_EXPECT_CLASS_I (1, name)
#define VURO_V2_EXPECT(name)   VURO_EXPECT_CLASS (2, name)
#define VURO_V2_EXPECT_I(name) VURO_EXPECT_CLASS_I (2, name)
#define VURO_V3_EXPECT(name)   VURO_EXPECT_CLASS (3, name)
#define VURO_V3_EXPECT_I(name) VURO_EXPECT_CLASS_I (3, name)
#define VURO_V4_EXPECT(name)   VURO_EXPECT_CLASS (4, name)
#define VURO_V4_EXPECT_I(name) VURO_EXPECT_CLASS_I (4, name)
#define VURO_V5_EXPECT(name)   VURO_EXPECT_CLASS (5, name)
#define VURO_V5_EXPECT_I(name) VURO_EXPECT_CLASS_I (5, name)

TEST (RecordSchema, EveryRecordClassFindsItsOwnVersionsDeclaration)
{
    VURO_V1_RECORD_NAMES (VURO_V1_EXPECT, VURO_V1_EXPECT_I)
    VURO_V2_RECORD_NAMES (VURO_V2_EXPECT, VURO_V2_EXPECT_I)
    VURO_V3_RECORD_NAMES (VURO_V3_EXPECT, VURO_V3_EXPECT_I)
    VURO_V4_RECORD_NAMES (VURO_V4_EXPECT, VURO_V4_EXPECT_I)
    VURO_V5_RECORD_NAMES (VURO_V5_EXPECT, VURO_V5_EXPECT_I)

    EXPECT_TRUE (v1::VruoLabLayoutInterface::isValid (makeValid (1, "VruoLabLayout")));
    // Root interfaces accept the minimal tree that makeValid builds for them.
    EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (makeValid (5, "VuroLabProject")));

    // The holder's name can differ from the lookup key: "time" gives "coloring".
    EXPECT_EQ (v2::IntensityChangeInterface::property ("time").getName(), "coloring");
    EXPECT_EQ (v4::GlissandoTuneInterface::property ("yDisabled").getName(), "Y disabled");
    // The holder still reports a maximum for intensity, although the minimal version 3 base
    // attributes are valid without it.
    EXPECT_EQ (v3::CCAttributesBaseInterface::property ("intensity").getMax(), 255) << "kept, though not validated";
    // An unknown key throws instead of returning a default holder.
    EXPECT_THROW (v5::LayoutInterface::property ("noSuchKey"), std::out_of_range);
}

// Checks makeValid and every version's table together: validateByType picks the declaration from
// the tree's type.
TEST (RecordSchema, EveryRecordOfEveryVersionAcceptsItsSmallestValidTree)
{
    for (int version = 1; version <= 5; ++version)
        for (auto* d : schemaOfVersion (version).getTable())
            EXPECT_TRUE (schemaOfVersion (version).validateByType (makeValid (version, d->name)))
                << d->name.toString() << " in data version " << version;
}

TEST (RecordSchema, DataVersion5AndTheCurrentModel)
{
    // Each invalid row differs from a valid minimal tree in one respect; the "which version 3
    // accepts" row shows a version 5 check that version 3 lacks.
    check ({
        { "pressure tune without pressureType", [] { return v5::isValid (without (makeValid (5, "PressureTune"), "pressureType")); }, false },
        { "... which version 3 accepts",        [] { return v3::PressureTuneInterface::isValid (without (makeValid (5, "PressureTune"), "pressureType")); }, true },
        { "pressure tracking 8",                [] { return v5::isValid (with (makeValid (5, "PressureTune"), "tracking", 8)); }, false },
        { "tracking 15 under a version 4 key",  [] {
              // Version 4 accepts tracking 15 and version 5 rejects the same tree.
              auto key = makeValid (4, "KeyAttributes");
              // follow reaches the key's first PressureTune, and the shared handle means the
              // change lands in key.
              follow (key, { "PressureTune" }).setProperty ("tracking", 15, nullptr);
              return v4::isValid (key) && ! v5::isValid (key); }, true },
        { "keyboard union without a child",     [] {
              // The union's minimal tree holds one child, so emptying it makes the keyboard fail.
              auto keyboard = makeValid (5, "Keyboard");
              keyboard.getChildWithName ("KeyboardUnionInterface").removeAllChildren (nullptr);
              return v5::isValid (keyboard); }, false },
        { "layout id 2^32",                     [] { return v5::LayoutInterface::isValid (with (makeValid (5, "Layout"), "uniqueID", (juce::int64) 4294967296)); }, false },
        { "empty layout with id 0",             [] { return v5::LayoutInterface::isValid (makeValid (5, "Layout")); }, true },
        { "layout with footswitches and versions in any number", [] {
              // Three footswitches and two version records on top of the minimal layout are
              // accepted.
              auto layout = makeValid (5, "Layout");
              for (auto* type : { "Footswitch", "Footswitch", "Footswitch", "VersionVuroData", "VersionVuroData" })
                  layout.appendChild (makeValid (5, type), nullptr);
              return v5::LayoutInterface::isValid (layout); }, true },
        { "layout with a MainLayout",           [] { return v5::LayoutInterface::isValid (withChild (makeValid (5, "Layout"), makeValid (3, "MainLayout"))); }, false },
        { "tag with empty name and date",       [] { return v5::isValid (makeValid (5, "LayoutTag")); }, true },
        { "tag without date",                   [] { return v5::isValid (without (makeValid (5, "LayoutTag"), "date")); }, false },
        { "revisions with two tags",            [] { return v5::isValid (withChild (makeValid (5, "Revisions"), makeValid (5, "LayoutTag"))); }, true },
        { "revisions without a tag",            [] { return v5::isValid (withoutChild (makeValid (5, "Revisions"), "LayoutTag")); }, false },
        { "twelve layouts in a project",        [] {
              // Twelve VruoLabLayout children on top of the minimal ones are accepted.
              auto layouts = makeValid (5, "ProjectLayouts");
              for (int i = 0; i < 12; ++i)
                  layouts.appendChild (makeValid (5, "VruoLabLayout"), nullptr);
              return v5::isValid (layouts); }, true },
        { "grid attribute type 0 with a 1D fader", [] {
              // The minimal child is swapped for a 1D fader and type is then set to 0; version 5
              // accepts the pair.
              auto attribute = makeValid (5, "GridElementAttribute");
              attribute.removeAllChildren (nullptr);
              attribute.appendChild (makeValid (5, "Fader1DAttributes"), nullptr);
              return v5::isValid (with (attribute, "type", 0)); }, true },
        { "version 4 glissando under keyboard attributes", [] {
              // findFirst searches depth first, so this finds the first glissando anywhere under
              // the keyboard.
              auto keyboard = makeValid (5, "Keyboard");
              return v5::isValid (keyboard) && findFirst (keyboard, "GlissandoTune").hasProperty ("retrigger"); }, true },
        { "version 4 glissando under a pixel canvas", [] {
              // makeValid builds a node's children with the version that declared the node, here
              // version 3 for the canvas. Swapping in version 4's glissando therefore makes the
              // keyboard fail, while the unchanged canvas in the next row passes.
              auto canvas = makeValid (5, "PixelCanvasAttributes");
              // replaceChild removes the first match and appends the new one, so the child moves
              // to the end.
              replaceChild (canvas, "GlissandoTune", version4Glissando());
              return v5::isValid (keyboardWithUnionChild (canvas)); }, false },
        { "version 3 glissando under a pixel canvas", [] {
              return v5::isValid (keyboardWithUnionChild (makeValid (5, "PixelCanvasAttributes"))); }, true },
        { "a version 4 layout handed to version 5", [] {
              // A version 4 element whose attribute holds KeyAttributes joins a version 4 layout,
              // which passes version 4 and fails version 5.
              auto layout = makeValid (4, "Layout");
              auto key = makeValid (4, "GridElement");
              // Each follow call walks from key again, so both calls reach the same attribute.
              follow (key, { "GridElementAttribute" }).removeAllChildren (nullptr);
              follow (key, { "GridElementAttribute" }).appendChild (makeValid (4, "KeyAttributes"), nullptr);
              layout.appendChild (key, nullptr);
              return v4::isValid (layout) && ! v5::isValid (layout); }, true },
    });
}

TEST (RecordSchema, DataVersion4)
{
    // Several rows are boundary pairs: output index 23 passes and 24 fails, and scale 4095 passes
    // while 418 fails.
    check ({
        { "disabled pedal without children",   [] { return v4::isValid (makeValid (4, "FootswitchDisabledPedalAttributes")); }, true },
        { "disabled pedal with a child",       [] { return v4::isValid (withChild (makeValid (4, "FootswitchDisabledPedalAttributes"), makeValid (4, "CVOutput"))); }, false },
        { "expression pedal in any footswitch", [] {
              // type is set to 0 before the union is given an expression pedal; version 4 accepts
              // this regardless.
              auto footswitch = with (makeValid (4, "Footswitch"), "type", 0);
              auto unionTree = footswitch.getChildWithName ("FootswitchAttributesUnion");
              unionTree.removeAllChildren (nullptr);
              unionTree.appendChild (makeValid (4, "FootswitchExpressionPedalAttributes"), nullptr);
              return v4::isValid (footswitch); }, true },
        { "output index 23",                   [] { return v4::isValid (with (makeValid (4, "CVOutput"), "index", 23)); }, true },
        { "output index 24",                   [] { return v4::isValid (with (makeValid (4, "CVOutput"), "index", 24)); }, false },
        { "continuous output full range",      [] { return v4::isValid (with (with (makeValid (4, "CVContinous"), "min", -32768), "max", 32767)); }, true },
        { "in-tune width 101",                 [] { return v4::isValid (with (version4Glissando(), "inTuneWidth", 101)); }, false },
        { "glissando without retrigger",       [] { return v4::isValid (without (version4Glissando(), "retrigger")); }, false },
        { "voices 0",                          [] { return v4::isValid (with (makeValid (4, "KeyboardAttributes"), "cvNumVoice", 0)); }, false },
        { "voices 16",                         [] { return v4::isValid (with (makeValid (4, "KeyboardAttributes"), "cvNumVoice", 16)); }, false },
        { "degrees line offset 0",             [] { return v4::isValid (with (makeValid (4, "KeyboardAttributes"), "degreesLineOffset", 0)); }, false },
        { "scale 418",                         [] { return v4::isValid (with (makeValid (4, "Scale"), "name", 418)); }, false },
        { "scale 4095",                        [] { return v4::isValid (with (makeValid (4, "Scale"), "name", 4095)); }, true },
        { "layout holding a MainLayout",       [] { return v4::isValid (withChild (makeValid (4, "Layout"), makeValid (3, "MainLayout"))); }, false },
        { "program change with version 3 keys", [] {
              // Dropping bankInvalid_A and adding bankMSB_A_disabled gives the key set the label
              // calls version 3's, which version 4 rejects.
              auto pc = without (makeValid (4, "ButtonProgramChangeAttributes"), "bankInvalid_A");
              return v4::isValid (with (pc, "bankMSB_A_disabled", 0)); }, false },
        { "project settings are no record",    [] { return v4::isValid (juce::ValueTree (v4::ids::ProjectSettings)) || v5::isValid (juce::ValueTree (v4::ids::ProjectSettings)); }, false },
        { "key tunes of version 3 accepted",   [] { return v4::isValid (with (makeValid (4, "KeyAttributes"), "midiChannel", 15)); }, true },
        { "midi channel 16",                   [] { return v4::isValid (with (makeValid (4, "KeyAttributes"), "midiChannel", 16)); }, false },
        { "a scale with a child",              [] { return v4::isValid (withChild (makeValid (4, "Scale"), makeValid (4, "Note"))); }, false },
    });
}

TEST (RecordSchema, DataVersion3)
{
    // A CCPressure built by version 2 fails version 3, while one built by version 3 passes;
    // controller value 127 passes and 128 fails.
    check ({
        { "control change of version 2 shape", [] { return v3::isValid (makeValid (2, "CCPressure")); }, false },
        { "control change with a Controller",  [] { return v3::isValid (makeValid (3, "CCPressure")); }, true },
        { "controller value 127",              [] { return v3::isValid (with (makeValid (3, "Controller"), "value", 127)); }, true },
        { "controller value 128",              [] { return v3::isValid (with (makeValid (3, "Controller"), "value", 128)); }, false },
        { "base attributes without intensity", [] { return v3::isValid (makeValid (3, "CCAttributesBase")); }, true },
        { "velocity tune with a child",        [] { return v3::isValid (withChild (makeValid (3, "VelocityTune"), makeValid (3, "Controller"))); }, false },
        { "union with both kinds",             [] { return v3::isValid (withChild (makeValid (3, "KeyboardUnionInterface"), makeValid (3, "PixelCanvasAttributes"))); }, false },
        { "union with a pixel canvas only",    [] {
              // The minimal union already holds its first child type; a pixel canvas alone passes,
              // while the canvas added beside that child, as in the row above, fails.
              auto unionTree = makeValid (3, "KeyboardUnionInterface");
              unionTree.removeAllChildren (nullptr);
              unionTree.appendChild (makeValid (3, "PixelCanvasAttributes"), nullptr);
              return v3::isValid (unionTree); }, true },
        { "keyboard type 5",                   [] { return v3::isValid (with (makeValid (3, "Keyboard"), "type", 5)); }, true },
        { "keyboard type 6",                   [] { return v3::isValid (with (makeValid (3, "Keyboard"), "type", 6)); }, false },
        { "keyboard of version 2 shape",       [] { return v3::isValid (makeValid (2, "Keyboard")); }, false },
        { "keyboard attributes without key styles", [] { return v3::isValid (withoutChild (makeValid (3, "KeyboardAttributes"), "KeyStyles")); }, false },
        { "button note in a grid attribute",   [] {
              // type 0 with button note attributes passes; type 201 on the minimal attribute
              // fails.
              auto attribute = with (makeValid (3, "GridElementAttribute"), "type", 0);
              attribute.removeAllChildren (nullptr);
              attribute.appendChild (makeValid (3, "ButtonNoteAttributes"), nullptr);
              return v3::isValid (attribute); }, true },
        { "grid attribute type 201",           [] { return v3::isValid (with (makeValid (3, "GridElementAttribute"), "type", 201)); }, false },
        { "empty chroma styles",               [] { return v3::isValid (makeValid (3, "ChromaNoteStyles")); }, true },
        { "empty off-scale style",             [] { return v3::isValid (withoutChild (makeValid (3, "OffScaleNoteStyle"), "Style")); }, false },
        { "off-scale style with two",          [] { return v3::isValid (withChild (makeValid (3, "OffScaleNoteStyle"), makeValid (3, "Style"))); }, true },
        { "layout without its data version",   [] { return v3::isValid (withoutChild (makeValid (3, "Layout"), "VersionVuroData")); }, false },
        { "glissando smoothing 250",           [] { return v3::isValid (with (makeValid (3, "GlissandoTune"), "smoothing", 250)); }, true },
        { "glissando smoothing 251",           [] { return v3::isValid (with (makeValid (3, "GlissandoTune"), "smoothing", 251)); }, false },
        { "glissando without yDisabled",       [] { return v3::isValid (without (makeValid (3, "GlissandoTune"), "yDisabled")); }, false },
        { "a footswitch in the main layout",   [] {
              // follow edits the layout's own MainLayout, so the version 4 footswitch makes the
              // whole version 3 layout invalid.
              auto layout = makeValid (3, "Layout");
              follow (layout, { "MainLayout" }).appendChild (makeValid (4, "Footswitch"), nullptr);
              return v3::isValid (layout); }, false },
        { "project id 2^32",                   [] { return v3::isValid (with (makeValid (3, "VuroLabProject"), "uniqueID", (juce::int64) 4294967296)); }, false },
    });
}

TEST (RecordSchema, DataVersions1And2)
{
    // Limits differ by version: glissando smoothing 254 passes version 1 and 251 fails version 2;
    // keyboard type 4 passes version 2 and 5 fails it.
    check ({
        { "v2 scale with only a name",         [] { return v2::isValid (makeValid (2, "Scale")); }, true },
        { "v2 scale 418",                      [] { return v2::isValid (with (makeValid (2, "Scale"), "name", 418)); }, false },
        { "v2 line offset 49",                 [] { return v2::isValid (with (makeValid (2, "KeyboardAttributes"), "semitonesLineOffset", 49)); }, false },
        { "v2 keyboard attributes without startNote", [] { return v2::isValid (without (makeValid (2, "KeyboardAttributes"), "startNote")); }, false },
        { "v2 glissando smoothing 251",        [] { return v2::isValid (with (makeValid (2, "GlissandoTune"), "smoothing", 251)); }, false },
        { "v2 control change with a Controller", [] { return v2::isValid (withChild (makeValid (2, "CCPressure"), juce::ValueTree ("Controller"))); }, false },
        { "v2 pressure tracking 15",           [] { return v2::isValid (with (makeValid (2, "PressureTune"), "tracking", 15)); }, true },
        { "v2 pressure tracking 16",           [] { return v2::isValid (with (makeValid (2, "PressureTune"), "tracking", 16)); }, false },
        { "v2 animation speed 4",              [] { return v2::isValid (with (makeValid (2, "AnimationEvent"), "speed", 4)); }, false },
        { "v2 intensity change -128",          [] { return v2::isValid (with (makeValid (2, "IntensityChange"), "value", -128)); }, true },
        { "v2 keyboard type 4",                [] { return v2::isValid (with (makeValid (2, "Keyboard"), "type", 4)); }, true },
        { "v2 keyboard type 5",                [] { return v2::isValid (with (makeValid (2, "Keyboard"), "type", 5)); }, false },
        { "v2 style with two properties",      [] { return v2::isValid (withChild (makeValid (2, "StyleAttributes"), makeValid (2, "DisabledProperties"))); }, false },
        { "v2 project layouts with a Layout",  [] { return v2::isValid (withChild (makeValid (2, "ProjectLayouts"), makeValid (2, "Layout"))); }, false },
        { "v2 project selecting 65535",        [] { return v2::isValid (with (makeValid (2, "VuroLabProject"), "selectedLayouts", 65535)); }, true },
        { "v2 layout without AltLayout",       [] { return v2::isValid (withoutChild (makeValid (2, "Layout"), "AltLayout")); }, false },
        { "v2 version without commit",         [] { return v2::isValid (without (makeValid (2, "VersionVuroData"), "commit")); }, false },
        { "v2 knows no Controller",            [] { return v2::isValid (makeValid (3, "Controller")); }, false },
        { "v1 scale without startNote",        [] { return v1::isValid (without (makeValid (1, "Scale"), "startNote")); }, false },
        { "v1 glissando smoothing 254",        [] { return v1::isValid (with (makeValid (1, "GlissandoTune"), "smoothing", 254)); }, true },
        { "v1 glissando smoothing 255",        [] { return v1::isValid (with (makeValid (1, "GlissandoTune"), "smoothing", 255)); }, false },
        { "v1 element with two geometries",    [] { return v1::isValid (withChild (makeValid (1, "GridElement"), makeValid (1, "Geometry"))); }, true },
        { "v1 geometry with a child",          [] { return v1::isValid (withChild (makeValid (1, "Geometry"), makeValid (1, "Geometry"))); }, false },
        { "v1 tag revision at the top",        [] { return v1::isValid (with (makeValid (1, "LayoutTag"), "revision", (juce::int64) -1)); }, true },
        { "v1 main layout holding a footswitch", [] { return v1::isValid (withChild (makeValid (1, "MainLayout"), makeValid (4, "Footswitch"))); }, false },
    });
}
