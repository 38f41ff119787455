/*
 * Tests how ProjectManager saves and opens .vuproj files: an eight-layout project round trip with
 * names and revisions, saving the current layout's edits, opening projects of versions 2 to 4,
 * reading the version record, refusing broken files without change, what loading reports, and file
 * names XML cannot carry. ScopedDialogAnswer stands in for the file dialog and records what was
 * asked. eightLayoutProject and oldProject build the fixtures written to scratch files, and
 * versionText turns the result of checkProjectVersion into comparable text.
 */
#include "FileFixtures.h"

#include "project/FileDialogs.h"
#include "project/ProjectFiles.h"
#include "project/ProjectManager.h"

#include <cstring>

using namespace file_fixtures;

namespace
{
    /** Answers every file dialog with the given file while it lives, and keeps the requests. */
    struct ScopedDialogAnswer
    {
        // Only one instance should live at a time: each installs its own answerer, and the
        // destructor clears it with an empty function.
        explicit ScopedDialogAnswer (juce::File answer)
        {
            // The answerer captures this, so the object must stay in place while it is installed.
            FileDialogs::setAnswerer ([this, answer] (const FileDialogs::Request& request)
            {
                requests.push_back (request);
                return answer;
            });
        }

        ~ScopedDialogAnswer() { FileDialogs::setAnswerer ({}); }

        std::vector<FileDialogs::Request> requests;
    };

    /** A project of eight different layouts, each with its own name, some with a second revision. */
    juce::ValueTree eightLayoutProject()
    {
        auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("band");
        v5::VuroLabProjectInterface::property ("selectedLayouts").set (project, 0x25, nullptr);
        auto layouts = project.getChildWithName ("ProjectLayouts");

        const auto gridKinds = everyGridElementKind();
        const auto keyboardKinds = everyKeyboardKind();
        const char* names[] = { "Intro", "Verse", "Chorus", "Bridge", "Solo", "Breakdown", "Drop", "Outro" };

        // Slot n gets the first n + 1 grid element kinds, or all of them if there are fewer. Odd
        // slots get one keyboard, kind slot / 2, so slot 7 gets kind 3. Slots 0, 3 and 6 get a
        // second revision.
        for (int slot = 0; slot < 8; ++slot)
        {
            std::vector<v5::GridElement> grid;
            auto g = gridKinds.begin();
            for (int i = 0; i <= slot && g != gridKinds.end(); ++i, ++g)
                grid.push_back (g->second);

            std::vector<v5::Keyboard> keyboards;
            if (slot % 2 == 1)
                keyboards.push_back (std::next (keyboardKinds.begin(), slot / 2)->second);

            auto layout = layoutFileWith (names[slot], grid, keyboards);

            if (slot % 3 == 0)
            {
                // g points just past the kinds used by this slot; at the end, the first kind is
                // used instead.
                const auto image = layoutImageWith ({ g == gridKinds.end() ? gridKinds.begin()->second : g->second }, {});
                v5::RevisionsInterface (layout.getChildWithName ("Revisions")).addLayoutTag (bytesOf (image), "take two",
                                                                                             "2024-05-01T10:00:00.000+02:00");
            }

            EXPECT_TRUE (v5::ProjectLayoutsInterface::setLayout (layouts, layout, slot));
        }

        EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (project));
        return project;
    }

    /** A project of an older version holding one layout with elements, its version record with that commit. */
    juce::ValueTree oldProject (int version, const char* layoutCommit)
    {
        // makeValid gives a minimal tree of that version; its version record is then given a fixed
        // commit.
        auto project = makeValid (version, "VuroLabProject");
        project.setProperty ("name", "old", nullptr);
        project.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
               .setProperty ("commit", "0badf00d", nullptr);

        auto file = makeValid (version, "VruoLabLayout");
        file.setProperty ("name", "kept", nullptr);
        auto layout = follow (file, { "Revisions", "LayoutTag", "Layout" });
        // Versions 3 and below keep their elements under MainLayout.
        auto holder = version <= 3 ? layout.getChildWithName ("MainLayout") : layout;
        // Two keyboards, the second of type 3; the upgrade test expects both to survive.
        holder.appendChild (makeValid (version, "Keyboard"), nullptr);
        holder.appendChild (makeValid (version, "Keyboard").setProperty ("type", 3, nullptr), nullptr);
        // The version record is added only if makeValid did not create one.
        if (! layout.getChildWithName ("VersionVuroData").isValid())
            layout.appendChild (makeValid (version, "VersionVuroData"), nullptr);

        layout.getChildWithName ("VersionVuroData").setProperty ("prefix", 'V', nullptr).setProperty ("major", version, nullptr)
              .setProperty ("commit", layoutCommit, nullptr);

        project.getChildWithName ("ProjectLayouts").appendChild (file, nullptr);
        // Validating the fixture against its own version's schema means any failure to load comes
        // from the loader.
        EXPECT_TRUE (schemaOfVersion (version).validateByType (project)) << "fixture of version " << version;
        return project;
    }

    /** "86 5.0.3 d34d952d", with commit bytes that are no letters in hexadecimal. */
    juce::String versionText (const v1::Version& v)
    {
        // Bytes below 0x80 are shown as characters and others as <hex>, so a 0xff fill byte shows
        // as <ff>.
        auto text = juce::String::formatted ("%d %d.%d.%d ", v.prefix, v.major, v.minor, v.patch);

        for (auto c : v.commit)
            text << ((unsigned char) c < 0x80 ? juce::String::charToString ((juce::juce_wchar) c)
                                              : "<" + juce::String::toHexString ((int) (unsigned char) c) + ">");
        return text;
    }
}

TEST (ProjectFiles, AProjectOfEightLayoutsKeepsItsNamesAndRevisions)
{
    ScratchFolder scratch;
    const auto original = eightLayoutProject();
    const auto source = scratch.file ("start.vuproj");
    writeTree (original, source);

    ProjectManager manager (nullptr, nullptr);
    std::string shownName;
    manager.setProjectNameCallback ([&shownName] (const std::string& name) { shownName = name; });
    ASSERT_TRUE (manager.loadProject (source));
    // The project name shown is the file name without its extension.
    EXPECT_EQ (shownName, "start");

    {
        // The dialog answers "band" with no extension, and saving adds .vuproj.
        ScopedDialogAnswer answer (scratch.file ("band"));
        manager.saveAsProjectToFile();
        ASSERT_EQ (answer.requests.size(), 1u);
        EXPECT_EQ (answer.requests[0].title, "Save Project");
        EXPECT_EQ (answer.requests[0].patterns, "*.vuproj");
        EXPECT_TRUE (answer.requests[0].saving);
    }

    const auto saved = scratch.file ("band.vuproj");
    ASSERT_TRUE (saved.existsAsFile()) << "the extension is added";
    EXPECT_EQ (shownName, "band");
    ASSERT_TRUE (manager.getProjectFile().has_value());
    EXPECT_EQ (*manager.getProjectFile(), saved);

    ProjectManager reopened (nullptr, nullptr);
    ASSERT_TRUE (reopened.loadProject (saved));

    // The reopened project must match the original except for its name, which becomes the file
    // name.
    auto expected = original.createCopy();
    expected.setProperty ("name", "band", nullptr);
    EXPECT_TRUE (reopened.project.isEquivalentTo (expected)) << "saved:\n" << expected.toXmlString().substring (0, 3000)
                                                              << "\nreopened:\n" << reopened.project.toXmlString().substring (0, 3000);

    const auto layouts = reopened.project.getChildWithName ("ProjectLayouts");
    EXPECT_EQ (layouts.getChild (6)["name"].toString(), "Drop");
    // Slot 3 got a second revision, since 3 % 3 == 0, so it holds two.
    EXPECT_EQ (layouts.getChild (3).getChildWithName ("Revisions").getNumChildren(), 2);
    EXPECT_EQ (layouts.getChild (3).getChildWithName ("Revisions").getChild (1)["tagName"].toString(), "take two");
}

TEST (ProjectFiles, SavingWritesTheEditsOfTheCurrentLayoutAndClearsOnlyTheProjectFlag)
{
    ScratchFolder scratch;
    ProjectManager manager (nullptr, nullptr);
    // Slot 2 becomes current before the edit, so the save must carry the edit into that slot.
    manager.layoutSelected ({}, 2);

    auto layout = manager.currentLayout.getLayoutTree();
    layout.addChild (v5::GridElementInterface::createValueTree (element_defaults::key ({ 1, 1, 3, 3 })), 0, nullptr);
    manager.currentLayout.markChanged();
    ASSERT_TRUE (manager.isProjectModified());

    ScopedDialogAnswer answer (scratch.file ("edited.vuproj"));
    ASSERT_FALSE (manager.saveProjectToFile()) << "without a file it asks for one first";
    EXPECT_FALSE (manager.isProjectModified());
    EXPECT_TRUE (manager.currentLayout.isModified()) << "the layout's own flag is the layout file's";

    ProjectManager reopened (nullptr, nullptr);
    ASSERT_TRUE (reopened.loadProject (scratch.file ("edited.vuproj")));
    // Reopening shows the file was written and slot 2 holds the new grid element.
    const auto slot2 = firstLayoutOf (reopened.project.getChildWithName ("ProjectLayouts").getChild (2));
    EXPECT_TRUE (slot2.getChildWithName ("GridElement").isValid());
}

TEST (ProjectFiles, ProjectsOfEveryOldVersionOpenAsCurrentProjects)
{
    ScratchFolder scratch;

    // Each version from 2 to 4 is opened with a layout commit and with an empty one.
    for (const char* layoutCommit : { "0badf00d", "" })
    {
        for (int version = 2; version <= 4; ++version)
        {
            ProjectManager manager (nullptr, nullptr);
            const auto file = scratch.file ("old.vuproj");
            writeTree (oldProject (version, layoutCommit), file);

            ASSERT_TRUE (manager.loadProject (file)) << "version " << version << ", layout commit \"" << layoutCommit << "\"";
            EXPECT_TRUE (v5::VuroLabProjectInterface::isValid (manager.project));

            const auto first = manager.project.getChildWithName ("ProjectLayouts").getChild (0);
            EXPECT_EQ (first["name"].toString(), "kept") << "version " << version;

            int keyboards = 0;
            for (const auto& child : firstLayoutOf (first))
                keyboards += child.hasType ("Keyboard") ? 1 : 0;

            EXPECT_EQ (keyboards, 2) << "version " << version << ", layout commit \"" << layoutCommit << "\"";
            EXPECT_EQ (manager.project["name"].toString(), "old");
        }
    }
}

TEST (ProjectFiles, TheVersionComesFromTheProjectsOwnRecord)
{
    auto current = v5::VuroLabProjectInterface::createDefaultValueTree ("p");
    EXPECT_EQ (versionText (checkProjectVersion (current)), "86 5.0.3 d34d952d");

    auto emptyCommit = current.createCopy();
    emptyCommit.getChildWithName ("VersionVuroData").setProperty ("commit", "", nullptr);

    auto shortCommit = current.createCopy();
    shortCommit.getChildWithName ("VersionVuroData").setProperty ("commit", "abc", nullptr);

    auto major6 = current.createCopy();
    major6.getChildWithName ("VersionVuroData").setProperty ("major", 6, nullptr);

    auto major4 = current.createCopy();
    major4.getChildWithName ("VersionVuroData").setProperty ("major", 4, nullptr);

    auto noVersion = current.createCopy();
    noVersion.removeChild (noVersion.getChildWithName ("VersionVuroData"), nullptr);

    const std::vector<std::pair<const char*, juce::ValueTree>> refused {
        { "an empty commit", emptyCommit },
        { "major version 6", major6 },
        { "no version record", noVersion },
        { "a layout file", fullLayoutFile ("l") },
    };

    // Each of these is refused both by the version check and by the upgrade.
    for (auto& [what, tree] : refused)
    {
        EXPECT_FALSE (checkProjectVersion (tree).isValid()) << what;
        EXPECT_FALSE (upgradeProject (tree).isValid()) << what;
    }

    // "abc" is followed by 0xff bytes, so only the first 11 characters are compared.
    EXPECT_EQ (versionText (checkProjectVersion (shortCommit)).substring (0, 11), "86 5.0.3 ab") << "a short commit keeps 0xFF bytes";
    EXPECT_EQ (checkProjectVersion (major4).major, 4) << "a current tree passes the version 4 validator too";
}

TEST (ProjectFiles, BrokenAndHostileFilesChangeNothing)
{
    ScratchFolder scratch;
    const auto valid = eightLayoutProject().toXmlString();

    auto outOfRange = eightLayoutProject();
    // midiChannel 16 is given to fail the range check even though the XML is well formed.
    schema_fixtures::findFirst (outOfRange, "KeyAttributes").setProperty ("midiChannel", 16, nullptr);

    // Deep nesting is 5000 opening tags with none closed; the huge attribute is 100000 characters
    // long.
    const std::vector<std::pair<const char*, juce::String>> files {
        { "truncated",          valid.substring (0, valid.length() / 3) },
        { "wrong root",         valid.replace ("<VuroLabProject", "<VuroLabProjects").replace ("</VuroLabProject>", "</VuroLabProjects>") },
        { "a layout",           fullLayoutFile ("l").toXmlString() },
        { "out-of-range value", outOfRange.toXmlString() },
        { "deep nesting",       juce::String::repeatedString ("<VuroLabProject>", 5000) },
        { "huge attribute",     "<VuroLabProject name=\"" + juce::String::repeatedString ("n", 100000) + "\"/>" },
    };

    ProjectManager manager (nullptr, nullptr);
    const auto keep = scratch.file ("keep.vuproj");
    writeTree (eightLayoutProject(), keep);
    ASSERT_TRUE (manager.loadProject (keep));
    const auto before = manager.project.createCopy();

    // Each broken file must fail to load and leave both the project and the project file as they
    // were.
    for (auto& [what, text] : files)
    {
        const auto file = scratch.file ("broken.vuproj");
        ASSERT_TRUE (file.replaceWithText (text));

        EXPECT_FALSE (manager.loadProject (file)) << what;
        EXPECT_TRUE (manager.project.isEquivalentTo (before)) << what;
        EXPECT_EQ (*manager.getProjectFile(), keep) << what;
    }

    // A folder is refused too.
    EXPECT_FALSE (manager.loadProject (scratch.folder));
    EXPECT_TRUE (manager.project.isEquivalentTo (before));
}

TEST (ProjectFiles, OpeningAProjectReportsItAndClearsBothFlags)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("Set List.vuproj");
    writeTree (eightLayoutProject(), file);

    ProjectManager manager (nullptr, nullptr);
    // Slot 5 is selected and changed before the load, to show that loading clears the layout's
    // flag as well.
    manager.layoutSelected ({}, 5);
    manager.currentLayout.markChanged();

    int loadedSlot = -1;
    std::array<bool, 8> loadedUsed {};
    manager.setProjectLoadedCallback ([&] (int slot, std::array<bool, 8> used) { loadedSlot = slot; loadedUsed = used; });

    ASSERT_TRUE (manager.loadProject (file));

    EXPECT_EQ (manager.project["name"].toString(), "Set List");
    EXPECT_EQ (loadedSlot, 0);
    EXPECT_EQ (loadedUsed, (std::array<bool, 8> { true, true, true, true, true, true, true, true }));
    EXPECT_FALSE (manager.isProjectModified());
    EXPECT_FALSE (manager.currentLayout.isModified());
    // The current layout is then slot 5 of the loaded project, while the callback reports slot 0.
    EXPECT_TRUE (manager.currentLayout.getRootTree() == manager.project.getChildWithName ("ProjectLayouts").getChild (5));
}

TEST (ProjectFiles, AFileNamedWithACharacterXmlCannotCarrySavesAndOpensAgain)
{
    ScratchFolder scratch;
    // Character 1 cannot be held in XML; it becomes '_' in the project name and in the saved file.
    const auto file = scratch.file ("Set" + juce::String::charToString (1) + "List.vuproj");
    writeTree (eightLayoutProject(), file);

    ProjectManager manager (nullptr, nullptr);
    ASSERT_TRUE (manager.loadProject (file));
    EXPECT_EQ (manager.project["name"].toString(), "Set_List");

    ASSERT_TRUE (manager.saveProjectToFile());
    EXPECT_TRUE (contentOf (file).contains ("name=\"Set_List\""));

    ProjectManager reopened (nullptr, nullptr);
    ASSERT_TRUE (reopened.loadProject (file));
    EXPECT_TRUE (reopened.project.isEquivalentTo (manager.project));
}
