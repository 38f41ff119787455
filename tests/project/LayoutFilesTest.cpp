/*
 * Tests that layout files written to a scratch folder come back through
 * ProjectManager::loadLayoutFile, or through upgradeLayoutFile directly, as valid current layouts.
 * Current files are built by the fixtures and compared whole after reopening; old files are built
 * by oldLayoutFile around the old_layouts fixtures and checked by counting children of each
 * element type. The last test feeds malformed and unreadable files and checks that each failed
 * load leaves the project tree, the current layout's root tree and its file path unchanged.
 */
#include "FileFixtures.h"
#include "../model/records_v1/OldLayouts.h"

#include "project/LayoutFiles.h"
#include "project/ProjectManager.h"

using namespace file_fixtures;

namespace
{
    /** The project manager's slot tree and its current layout, for comparing before and after. */
    juce::ValueTree slotLayout (ProjectManager& manager, int slot)
    {
        // The slot is a child index under ProjectLayouts, and the tree returned is the slot's own
        // tree rather than a copy, so `==` against currentLayout.getRootTree() tests that both
        // share the same underlying tree.
        return manager.project.getChildWithName ("ProjectLayouts").getChild (slot);
    }

    /** A layout of an older version with every kind it knows, its version record carrying the commit. */
    juce::ValueTree oldLayout (int version, const char* commit)
    {
        auto layout = old_layouts::fullLayout (version);

        // A version record is appended only when the fixture has none; either way the next
        // statement overwrites its prefix, major and commit.
        if (! layout.getChildWithName ("VersionVuroData").isValid())
            layout.appendChild (makeValid (version, "VersionVuroData"), nullptr);

        layout.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
              .setProperty ("commit", commit, nullptr);
        return layout;
    }

    /** A layout file of an older version around oldLayout(). */
    juce::ValueTree oldLayoutFile (int version, const char* commit, const char* name = "old")
    {
        // The default Layout that makeValid puts under the tag is swapped for the full old layout,
        // and revision 3 with tag name "first" is set so the tests can check that the upgrade
        // keeps them.
        auto file = makeValid (version, "VruoLabLayout");
        file.setProperty ("name", name, nullptr);
        auto tag = follow (file, { "Revisions", "LayoutTag" });
        tag.setProperty ("revision", 3, nullptr).setProperty ("tagName", "first", nullptr);
        tag.removeChild (tag.getChildWithName ("Layout"), nullptr);
        tag.appendChild (oldLayout (version, commit), nullptr);
        return file;
    }

    int countOf (const juce::ValueTree& layout, const char* type)
    {
        // Counts direct children only, so elements nested deeper in the layout are not included.
        int n = 0;
        for (const auto& child : layout)
            n += child.hasType (type) ? 1 : 0;
        return n;
    }
}

TEST (LayoutFiles, EveryElementKindIsSavedAndReopenedEqual)
{
    ScratchFolder scratch;
    ProjectManager manager (nullptr, nullptr);

    // Every case is written to the same file and loaded into the same manager, so each load must
    // replace slot 0 completely for the equivalence check to hold.
    std::vector<std::pair<juce::String, juce::ValueTree>> cases;

    for (auto& [kind, record] : everyGridElementKind())
        cases.push_back ({ kind, layoutFileWith ("one", { record }) });

    for (auto& [kind, record] : everyKeyboardKind())
        cases.push_back ({ kind, layoutFileWith ("one", {}, { record }) });

    cases.push_back ({ "every kind at once", fullLayoutFile ("one") });

    for (auto& [kind, original] : cases)
    {
        ASSERT_TRUE (v5::VruoLabLayoutInterface::isValid (original)) << kind;
        const auto file = scratch.file ("one.vkt");
        writeTree (original, file);

        ASSERT_TRUE (manager.loadLayoutFile (file)) << kind;
        const auto reopened = slotLayout (manager, 0);

        // Equivalence with the saved tree means a current-version file is loaded without any
        // upgrade or change.
        EXPECT_TRUE (reopened.isEquivalentTo (original)) << kind << "\nsaved:\n" << original.toXmlString()
                                                         << "\nreopened:\n" << reopened.toXmlString();
        // Identity rather than equivalence: the layout being edited must be the slot's tree
        // itself.
        EXPECT_TRUE (manager.currentLayout.getRootTree() == reopened) << "the edited layout is the slot's";
    }
}

TEST (LayoutFiles, AFileIsWrittenAsPlainXmlWithItsName)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("live.vkt");
    writeTree (fullLayoutFile ("live"), file);

    const auto text = file.loadFileAsString();
    // The file must start with the XML header, a blank line and the root carrying the layout's
    // name.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VruoLabLayout name=\"live\">")) << text.substring (0, 120);
    EXPECT_TRUE (text.contains ("\r\n  <VersionVuroLab prefix=\"86\" major=\"1\" minor=\"6\" patch=\"1\" commit=\"0f0ba163\"/>"));
    // A blank line in CR LF text reads "\r\n\r\n", so any "\n\n" can only come from bare LF line
    // ends.
    EXPECT_FALSE (text.contains ("\n\n")) << "CR LF line ends";
}

TEST (LayoutFiles, FilesOfEveryOldVersionOpenAsCurrentLayouts)
{
    ScratchFolder scratch;

    // A commit the old editors wrote, and none at all: an image without a commit
    // would count as blank and lose every element in the upgrade.
    for (const char* commit : { "0badf00d", "" })
    {
        // Versions 1 to 4 are each built with both commit values, eight cases in all.
        for (int version = 1; version <= 4; ++version)
        {
            const auto source = oldLayoutFile (version, commit);
            ASSERT_EQ (findLayoutFileVersion (source), version) << "fixture of version " << version;

            // A fresh manager per case, so slot 0 starts from the default project each time.
            ProjectManager manager (nullptr, nullptr);
            const auto file = scratch.file ("old.vkt");
            writeTree (source, file);

            UpgradeNotes notes;
            ASSERT_TRUE (manager.loadLayoutFile (file, &notes)) << "version " << version << ", commit \"" << commit << "\"";

            const auto opened = slotLayout (manager, 0);
            EXPECT_TRUE (v5::VruoLabLayoutInterface::isValid (opened));
            EXPECT_EQ (opened["name"].toString(), "old");

            const auto tag = follow (opened, { "Revisions", "LayoutTag" });
            EXPECT_EQ ((int) tag["revision"], 3) << "the revision is kept";
            EXPECT_EQ (tag["tagName"].toString(), "first");

            const auto layout = tag.getChildWithName ("Layout");
            // The expected grid count depends on the fixture version: version 2 gives 8 elements,
            // version 4 gives 6.
            EXPECT_EQ (countOf (layout, "GridElement"), version <= 3 ? 8 : 6) << "version " << version << ", commit \"" << commit << "\"";
            EXPECT_EQ (countOf (layout, "Keyboard"), 4) << "version " << version;
            EXPECT_EQ (countOf (layout, "Footswitch"), 2) << "version " << version;
            // The streamed message is evaluated only when the expectation fails, so front() is
            // called only when dropped is non-empty.
            EXPECT_TRUE (notes.dropped.empty()) << notes.dropped.front();
        }
    }
}

TEST (LayoutFiles, WhatAnUpgradeDropsIsNoted)
{
    // The alternate half of a version 3 layout has no place in the current version.
    auto source = oldLayoutFile (3, "0badf00d");
    auto layout = follow (source, { "Revisions", "LayoutTag", "Layout" });
    // Adds an element to the version 3 alternate half; the upgrade must drop it and record exactly
    // one note mentioning "alternate".
    layout.getChildWithName ("AltLayout").appendChild (old_layouts::element (3, 0, "KeyAttributes"), nullptr);

    UpgradeNotes notes;
    const auto upgraded = upgradeLayoutFile (source, &notes);

    ASSERT_TRUE (v5::VruoLabLayoutInterface::isValid (upgraded));
    EXPECT_EQ (countOf (firstLayoutOf (upgraded), "GridElement"), 8) << "only the main half is kept";
    ASSERT_EQ (notes.dropped.size(), 1u);
    EXPECT_NE (notes.dropped.front().find ("alternate"), std::string::npos) << notes.dropped.front();
}

TEST (LayoutFiles, LaterRevisionsOfAnOldFileAreUpgradedToo)
{
    auto source = oldLayoutFile (2, "0badf00d");
    auto revisions = source.getChildWithName ("Revisions");
    // A deep copy of the first revision, so the second revision holds the same version 2 layout
    // and version detection still reports 2.
    auto second = revisions.getChild (0).createCopy();
    second.setProperty ("revision", 4, nullptr).setProperty ("tagName", "second", nullptr);
    revisions.appendChild (second, nullptr);
    ASSERT_EQ (findLayoutFileVersion (source), 2);

    const auto upgraded = upgradeLayoutFile (source);
    ASSERT_TRUE (v5::VruoLabLayoutInterface::isValid (upgraded));

    const auto upgradedRevisions = upgraded.getChildWithName ("Revisions");
    ASSERT_EQ (upgradedRevisions.getNumChildren(), 2);
    EXPECT_EQ (upgradedRevisions.getChild (1)["tagName"].toString(), "second");
    // The second revision's layout must be upgraded as well, giving the same 8 grid elements as
    // the first.
    EXPECT_EQ (countOf (upgradedRevisions.getChild (1).getChildWithName ("Layout"), "GridElement"), 8);
}

TEST (LayoutFiles, OnlyTheVersionsThatExistValidate)
{
    const auto current = fullLayoutFile ("x");

    // Version 5 is the only one accepted here; 0 and 6 on either side are rejected.
    EXPECT_TRUE (validateLayoutFileVersion (5, current));
    EXPECT_FALSE (validateLayoutFileVersion (0, current));
    EXPECT_FALSE (validateLayoutFileVersion (6, current));
    // A bare root with no revisions gives an invalid tree, whether or not its name is the layout
    // root's.
    EXPECT_FALSE (upgradeLayoutFile (juce::ValueTree ("VruoLabLayout")).isValid());
    EXPECT_FALSE (upgradeLayoutFile (juce::ValueTree ("VuroLabProject")).isValid());
}

TEST (LayoutFiles, OpeningReplacesOnlyTheSelectedSlot)
{
    ScratchFolder scratch;
    ProjectManager manager (nullptr, nullptr);
    // Selecting slot 3 directs the following load into that slot.
    manager.layoutSelected ({}, 3);

    const auto file = scratch.file ("Four.vkt");
    writeTree (fullLayoutFile ("Four"), file);
    const auto before = manager.project.createCopy();

    ASSERT_TRUE (manager.loadLayoutFile (file));

    const auto layouts = manager.project.getChildWithName ("ProjectLayouts");
    const auto layoutsBefore = before.getChildWithName ("ProjectLayouts");

    // Each of the 8 slots except 3 must be equivalent to its state before the load.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (layouts.getChild (slot).isEquivalentTo (layoutsBefore.getChild (slot)), slot != 3) << "slot " << slot;

    EXPECT_EQ (layouts.getChild (3)["name"].toString(), "Four");
    // The loaded file's path is recorded, and a freshly loaded layout counts as unmodified.
    EXPECT_EQ (manager.currentLayout.getFilePath(), file.getFullPathName().toStdString()) << "Ctrl+S writes back to it";
    EXPECT_FALSE (manager.isProjectModified());
    EXPECT_FALSE (manager.currentLayout.isModified());
}

TEST (LayoutFiles, BrokenAndHostileFilesChangeNothing)
{
    ScratchFolder scratch;
    const auto valid = fullLayoutFile ("broken").toXmlString();

    auto outOfRange = fullLayoutFile ("broken");
    // Sets a MIDI channel of 300 on the first KeyAttributes, a value the test expects the load to
    // reject.
    schema_fixtures::findFirst (outOfRange, "KeyAttributes").setProperty ("midiChannel", 300, nullptr);

    // 100000 opening tags that are never closed.
    const auto deep = juce::String::repeatedString ("<Layout>", 100000);

    juce::String wide ("<VruoLabLayout name=\"");
    wide << juce::String::repeatedString ("x", 200000) << "\"/>";

    // Each text overwrites the same broken.vkt and is loaded by a new manager.
    const std::vector<std::pair<const char*, juce::String>> files {
        { "truncated",           valid.substring (0, valid.length() / 2) },
        { "empty",               {} },
        { "not XML",             "just some text" },
        { "wrong root",          valid.replace ("VruoLabLayout", "VuroLabProject") },
        { "a project",           v5::VuroLabProjectInterface::createDefaultValueTree ("p").toXmlString() },
        { "out-of-range value",  outOfRange.toXmlString() },
        { "deep nesting",        "<?xml version=\"1.0\"?>" + deep },
        { "huge attribute",      wide },
        { "entity bomb",         "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                 "<VruoLabLayout name=\"&b;&b;&b;&b;\"/>" },
    };

    for (auto& [what, text] : files)
    {
        ProjectManager manager (nullptr, nullptr);
        const auto before = manager.project.createCopy();
        const auto file = scratch.file ("broken.vkt");
        ASSERT_TRUE (file.replaceWithText (text));

        EXPECT_FALSE (manager.loadLayoutFile (file)) << what;
        EXPECT_TRUE (manager.project.isEquivalentTo (before)) << what;
        // After a failed load the edited layout must still be slot 0's own tree, and no file path
        // may be set.
        EXPECT_TRUE (manager.currentLayout.getRootTree() == manager.project.getChildWithName ("ProjectLayouts").getChild (0)) << what;
        EXPECT_TRUE (manager.currentLayout.getFilePath().empty()) << what;
    }

    // A single manager is used for the three loads below, and the project is compared only once,
    // after all of them.
    ProjectManager manager (nullptr, nullptr);
    const auto before = manager.project.createCopy();
    const auto folder = scratch.file ("folder.vkt");
    folder.createDirectory();
    const auto unreadable = scratch.file ("unreadable.vkt");
    writeTree (fullLayoutFile ("unreadable"), unreadable);
    unreadable.setReadOnly (true);
    // Mode 0 takes away every permission, but root ignores permissions, so the loads below run
    // with the ordinary user's file access.
    chmod (unreadable.getFullPathName().toRawUTF8(), 0);

    {
        ScopedOrdinaryUser ordinaryUser;
        EXPECT_FALSE (manager.loadLayoutFile (folder)) << "a folder";
        EXPECT_FALSE (manager.loadLayoutFile (unreadable)) << "an unreadable file";
        EXPECT_FALSE (manager.loadLayoutFile (scratch.file ("missing.vkt"))) << "a missing file";
    }

    EXPECT_TRUE (manager.project.isEquivalentTo (before));
}
