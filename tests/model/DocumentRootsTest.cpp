/*
 * Checks the layout and project document roots across data versions 1 to 5. It builds valid trees
 * with the fixture helpers, then checks which trees each version's root validator accepts or
 * rejects. It checks that a newest-first scan over the validators settles on a file's own version,
 * and that each version's accessor interfaces walk from a file root through Revisions and
 * LayoutTag down to its Layout. It also covers accessors on incomplete trees, the keyboard tree
 * view, the v2 geometry bytes and the conversion between colours and RGB bytes.
 */
#include "SchemaFixtures.h"

#include "model/DocumentHelpers.h"
#include "model/KeyboardTreeView.h"
#include "model/records_v2_v3/Geometry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace data_structure;
using namespace schema_fixtures;

namespace
{
    using RootValidator = bool (*) (const juce::ValueTree&);

    // Indexed by version minus one, so detectedVersion calls layoutRoots[version - 1]; the order
    // of the five entries must follow the versions.
    const RootValidator layoutRoots[] = { v1::VruoLabLayoutInterface::isValid, v2::VruoLabLayoutInterface::isValid,
                                          v3::VruoLabLayoutInterface::isValid, v4::VruoLabLayoutInterface::isValid,
                                          v5::VruoLabLayoutInterface::isValid };

    /** The version a layout loader settles on: the newest whose root accepts the file, or 0. */
    int detectedVersion (const juce::ValueTree& file)
    {
        // Scanning from 5 down credits a file that several validators accept to the newest of
        // them; a file that no validator accepts falls through to the return of 0.
        for (int version = 5; version >= 1; --version)
            if (layoutRoots[version - 1] (file))
                return version;

        return 0;
    }

    /** A layout file of a version, holding one element typical of that version. */
    juce::ValueTree layoutFileOfVersion (int version)
    {
        auto file = makeValid (version, "VruoLabLayout");
        // In every version the Layout sits at Revisions / LayoutTag / Layout, so one path serves
        // all five; only where the keyboard goes below it differs.
        auto layout = follow (file, { "Revisions", "LayoutTag", "Layout" });

        // Versions 1 to 3 hold their keyboard inside a MainLayout child of Layout, while versions
        // 4 and 5 put it directly under Layout; each keyboard record has the file's own version.
        if (version <= 3)
            follow (layout, { "MainLayout" }).appendChild (makeValid (version, "Keyboard"), nullptr);
        else if (version == 4)
            layout.appendChild (makeValid (4, "Keyboard"), nullptr);
        else
            layout.appendChild (makeValid (5, "Keyboard"), nullptr);

        // A distinct id per version, 1001 to 1005, lets the test confirm that the walk reached
        // this very Layout.
        layout.setProperty ("uniqueID", 1000 + version, nullptr);
        return file;
    }

    /** Walks a file down to its layout through the accessors of the given version. */
    template <typename FileInterface, typename TagInterface>
    juce::ValueTree walkDown (const juce::ValueTree& file)
    {
        FileInterface root (file);
        // The LayoutTag comes from the root interface's revisions member, and the tag interface
        // built on it yields the Layout.
        TagInterface tag (root.revisions.getLayoutTag());
        return tag.getLayout();
    }
}

TEST (DocumentRoots, LayoutFilesOfEveryVersionAreRecognisedAndWalkedDown)
{
    using Walk = juce::ValueTree (*) (const juce::ValueTree&);
    // walks[version - 1] pairs each version's root and tag interfaces, indexed the same way as
    // layoutRoots.
    const Walk walks[] = { walkDown<v1::VruoLabLayoutInterface, v1::LayoutTagInterface>,
                           walkDown<v2::VruoLabLayoutInterface, v2::LayoutTagInterface>,
                           walkDown<v3::VruoLabLayoutInterface, v3::LayoutTagInterface>,
                           walkDown<v4::VruoLabLayoutInterface, v4::LayoutTagInterface>,
                           walkDown<v5::VruoLabLayoutInterface, v5::LayoutTagInterface> };

    for (int version = 1; version <= 5; ++version)
    {
        const auto file = layoutFileOfVersion (version);
        // Exact equality also needs every newer validator to reject this older file, because
        // detectedVersion tries the newer ones first.
        EXPECT_EQ (detectedVersion (file), version) << "file of data version " << version;

        const auto layout = walks[version - 1] (file);
        ASSERT_TRUE (layout.hasType ("Layout")) << "data version " << version;
        EXPECT_EQ ((int) layout["uniqueID"], 1000 + version);
    }

    // Versions 1 to 3 also expose the two halves of their layouts.
    v2::LayoutTagInterface tag (follow (layoutFileOfVersion (2), { "Revisions", "LayoutTag" }));
    // MainLayout received the keyboard in layoutFileOfVersion; altLayout is expected to be present
    // already in the fixture's valid version 2 layout.
    EXPECT_TRUE (tag.layout.mainLayout.getChildWithName ("Keyboard").isValid());
    EXPECT_TRUE (tag.layout.altLayout.isValid());
}

TEST (DocumentRoots, RootValidators)
{
    struct Case { const char* what; RootValidator validator; juce::ValueTree tree; bool valid; };

    // Each variant below is a deep copy of this valid file with one change, so each case tests a
    // single fault in an otherwise valid tree.
    auto file = makeValid (5, "VruoLabLayout");
    auto withLayoutBesideRevisions = file.createCopy();
    withLayoutBesideRevisions.appendChild (makeValid (5, "Layout"), nullptr);
    auto withoutName = file.createCopy();
    withoutName.removeProperty ("name", nullptr);
    // A keyboard whose pressure tune still has the version 4 shape.
    auto withBadRecordBelow = file.createCopy();
    // The v5 validator is expected to check the records below Layout too, so one version 4
    // keyboard makes the whole file fail version 5.
    findFirst (withBadRecordBelow, "Layout").appendChild (makeValid (4, "Keyboard"), nullptr);

    auto project = makeValid (5, "VuroLabProject");
    follow (project, { "ProjectLayouts" }).appendChild (file.createCopy(), nullptr);
    auto projectBigId = project.createCopy();
    // 2^32 is one past the largest 32-bit unsigned value, so the project validator is expected to
    // reject it as out of range.
    projectBigId.setProperty ("uniqueID", (juce::int64) 4294967296, nullptr);
    auto projectNoSelection = project.createCopy();
    projectNoSelection.removeProperty ("selectedLayouts", nullptr);
    auto projectWithOldLayout = project.createCopy();
    // A version 3 layout file inside a version 5 project must make the project invalid, so project
    // validation also covers the layout files it holds.
    follow (projectWithOldLayout, { "ProjectLayouts" }).appendChild (layoutFileOfVersion (3), nullptr);

    const Case cases[] = {
        { "a current layout file",                 v5::VruoLabLayoutInterface::isValid, file,                      true },
        { "a Layout beside Revisions",             v5::VruoLabLayoutInterface::isValid, withLayoutBesideRevisions, false },
        { "no name",                               v5::VruoLabLayoutInterface::isValid, withoutName,               false },
        { "an invalid record below",               v5::VruoLabLayoutInterface::isValid, withBadRecordBelow,        false },
        { "a project is no layout file",           v5::VruoLabLayoutInterface::isValid, project,                   false },
        { "a current project",                     v5::VuroLabProjectInterface::isValid, project,                  true },
        { "a project id of 2^32",                  v5::VuroLabProjectInterface::isValid, projectBigId,             false },
        { "a project without selected layouts",    v5::VuroLabProjectInterface::isValid, projectNoSelection,       false },
        { "a project holding an older layout",     v5::VuroLabProjectInterface::isValid, projectWithOldLayout,     false },
        { "a version 2 project",                   v2::VuroLabProjectInterface::isValid, makeValid (2, "VuroLabProject"), true },
        { "a version 3 project",                   v3::VuroLabProjectInterface::isValid, makeValid (3, "VuroLabProject"), true },
        { "a version 4 project",                   v4::VuroLabProjectInterface::isValid, makeValid (4, "VuroLabProject"), true },
        { "an empty tree",                         v1::VruoLabLayoutInterface::isValid, juce::ValueTree(),         false },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.validator (c.tree), c.valid) << c.what;

    // withBadRecordBelow fails version 5 but is expected to pass version 4, so detectedVersion
    // returns 4 rather than 0.
    EXPECT_EQ (detectedVersion (withBadRecordBelow), 4) << "the loader falls back to the next older version";
}

TEST (DocumentRoots, AccessorsOfIncompleteTrees)
{
    // Revisions holds two LayoutTag children with revision 1 first; each accessor form is expected
    // to return the first child in order, not the one with the highest revision.
    juce::ValueTree revisions ("Revisions");
    juce::ValueTree first ("LayoutTag", { { "revision", 1 } });
    juce::ValueTree second ("LayoutTag", { { "revision", 2 } });
    revisions.appendChild (first, nullptr);
    revisions.appendChild (second, nullptr);

    EXPECT_EQ (v2::RevisionsInterface (revisions).getLayoutTag(), first);
    EXPECT_EQ (v3::RevisionsInterface::getLayoutTag (revisions), first);
    EXPECT_EQ (v5::RevisionsInterface::getLayoutTagOf (revisions), first);

    // A root without a Revisions child gives an invalid revisions tree, and asking it for a
    // LayoutTag gives another invalid tree rather than failing.
    v5::VruoLabLayoutInterface rootWithoutRevisions (juce::ValueTree ("VruoLabLayout"));
    EXPECT_FALSE (rootWithoutRevisions.revisions.tree.isValid());
    EXPECT_FALSE (rootWithoutRevisions.revisions.getLayoutTag().isValid());

    v1::LayoutTagInterface emptyTag (juce::ValueTree ("LayoutTag"));
    EXPECT_FALSE (emptyTag.getLayout().isValid());
    EXPECT_FALSE (emptyTag.layout.mainLayout.isValid());
    // Lookups on an invalid tree chain without error: the missing child is invalid and its
    // property reads as a void var.
    EXPECT_TRUE (emptyTag.layout.mainLayout.getChildWithName ("Keyboard")["type"].isVoid());
}

TEST (DocumentRoots, KeyboardViewAndGeometry)
{
    const auto keyboard = makeValid (5, "Keyboard");
    const KeyboardTreeView view (keyboard);
    // keyboardUnion is the KeyboardUnionInterface child, whose first child is the
    // KeyboardAttributes record.
    EXPECT_EQ (view.keyboardUnion, keyboard.getChildWithName ("KeyboardUnionInterface"));
    EXPECT_TRUE (view.keyboardUnion.getChild (0).hasType ("KeyboardAttributes"));
    EXPECT_EQ (view.geometry, v2::getGeometry (keyboard));
    // A bare Keyboard with no children gives an invalid geometry tree.
    EXPECT_FALSE (KeyboardTreeView (juce::ValueTree ("Keyboard")).geometry.isValid());

    const auto geometry = v2::Geometry::fromBounds ({ 300, 2, 5, 4 });
    // An x of 300 does not fit its byte and is stored as 300 mod 256 = 44; memcmp against these
    // six bytes also checks the field order and that the struct starts with them.
    const unsigned char expected[] = { 44, 2, 5, 4, 0, 0xff };
    EXPECT_EQ (0, std::memcmp (&geometry, expected, sizeof (expected)));

    const v2::Geometry corner { 41, 23, 1, 1, 0, 0xff };
    // getBounds reads x, y, width and height back into a rectangle in that order.
    EXPECT_EQ (v2::Geometry::getBounds (corner), juce::Rectangle<int> (41, 23, 1, 1));
}

TEST (DocumentRoots, ColourBytes)
{
    std::uint8_t rgb[3] {};
    // The alpha byte 0x80 is dropped; only red, green and blue are written, in that order.
    colourToRGB (rgb, juce::Colour (0x80123456));
    EXPECT_EQ (rgb[0], 0x12);
    EXPECT_EQ (rgb[1], 0x34);
    EXPECT_EQ (rgb[2], 0x56);

    const auto colour = colourFromRGB (0x12, 0x34, 0x56);
    EXPECT_EQ (colour.getARGB(), 0xff123456u) << "a colour made of three bytes is opaque";
}
