/*
 * Tests LayoutDocument and ProjectManager with no device attached. The LayoutDocument tests cover
 * free-element counts read from the device image, listener registration, loading a project slot so
 * the document edits that slot's tree in place, and which folders the file dialogs accept. The
 * ProjectManager tests cover slot selection with one undo history per slot, new projects and new
 * layouts, and pushes or live mode with nobody to send to. Reports builds a manager with a null
 * link and a null pop-up and records every callback in order. Tests read byte 20 of a slot image,
 * which the checks show holding the number of grid elements.
 */
#include "ProjectFixtures.h"

using namespace project_fixtures;

namespace
{
    using Used = std::array<bool, 8>;

    // Counts both listener kinds, so a test can see that registering the same listener twice still
    // gives one call per event.
    struct Listener : public LayoutLoadListener, public LayoutChangedListener
    {
        // Each loaded tree is kept, so the test can compare it with the document's own layout
        // tree.
        void layoutLoaded (juce::ValueTree layout) override  { loaded.push_back (layout); }
        void layoutChanged() override                        { ++changes; }

        std::vector<juce::ValueTree> loaded;
        int changes = 0;
    };

    /** The project manager on its own, with its reports recorded. */
    struct Reports
    {
        // The callbacks are set only after the manager is built, so nothing it reports while being
        // constructed is recorded.
        Reports()
        {
            // Reports are appended, not replaced, so tests can read the latest with back() or
            // count how many arrived.
            projects.setLayoutsUsedCallback ([this] (Used used) { usedReports.push_back (used); });
            // Only the slot number is kept; the used flags passed with it are not recorded.
            projects.setProjectLoadedCallback ([this] (int slot, Used) { loadedSlots.push_back (slot); });
            projects.setProjectNameCallback ([this] (const std::string& name) { names.push_back (name); });
            projects.setLiveModeCallback ([this] (bool on) { liveReports.push_back (on); });
            projects.setFailureMessageHandler ([this] (const juce::String& m) { messages.add (m); });
        }

        // Declared before projects, so the JUCE GUI runtime is up before the manager is
        // constructed and is still up when it is destroyed.
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        // With a null link and pop-up, a push has no device to reach and fails at once, as the
        // push tests show.
        ProjectManager projects { nullptr, nullptr };
        std::vector<Used> usedReports;
        std::vector<int> loadedSlots;
        std::vector<std::string> names;
        std::vector<bool> liveReports;
        juce::StringArray messages;
    };

    // The image of the first revision in a layout file tree that the manager does not hold.
    Bytes slotImageOf (const juce::ValueTree& layoutFile)
    {
        return imageOf (layout_transfer::firstRevisionLayout (layoutFile));
    }

    // A keyboard made with the sequencer preset; the blank layout has room for one sequencer.
    juce::ValueTree sequencer()
    {
        return v5::KeyboardInterface::createValueTree (element_defaults::keyboard (element_defaults::sequencerKeyboard, {}));
    }
}

//==============================================================================
TEST (LayoutDocument, CountsWhatTheCanvasChecksFromTheDeviceImage)
{
    juce::UndoManager undo;
    LayoutDocument document (&undo);

    // The blank document's room: 48 grid elements, 4 keyboards and 1 sequencer.
    EXPECT_EQ (document.getFreeGridElementCount(), 48);
    EXPECT_EQ (document.getFreeKeyboardCount(), 4);
    EXPECT_EQ (document.getSingleElementCount(), 0);
    EXPECT_EQ (document.getFreeSequencerCount(), 1);

    // One fader and two sequencer keyboards: grid room drops to 47, keyboard room to 2, and
    // sequencer room to -1. The counts go below zero instead of stopping at zero.
    addFader (document, 0);
    document.getLayoutTree().appendChild (sequencer(), nullptr);
    document.getLayoutTree().appendChild (sequencer(), nullptr);

    EXPECT_EQ (document.getFreeGridElementCount(), 47);
    EXPECT_EQ (document.getFreeKeyboardCount(), 2);
    EXPECT_EQ (document.getFreeSequencerCount(), -1);
    // Only checked to be above one once the fader and the sequencers are in.
    EXPECT_GT (document.getSingleElementCount(), 1);

    // A layout that does not validate reads as the blank image: nothing more may be added.
    document.getLayoutTree().appendChild (juce::ValueTree ("NoSuchRecord"), nullptr);
    // Both expected counts are the limit less 255, so they are negative and no check for room can
    // pass.
    EXPECT_EQ (document.getFreeGridElementCount(), 48 - 255);
    EXPECT_EQ (document.getFreeKeyboardCount(), 4 - 255);
}

// A listener added twice is called once per event, and loading swaps the tree behind the
// document's root handle.
TEST (LayoutDocument, LoadsLayoutsByHandleAndTellsEachListenerOnce)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::UndoManager undo;
    LayoutDocument document (&undo);
    Listener listener;

    document.addLayoutLoadListener (&listener);
    document.addLayoutLoadListener (&listener);
    document.addLayoutChangedListener (&listener);
    document.addLayoutChangedListener (&listener);

    document.markChanged();
    EXPECT_EQ (listener.changes, 1);
    EXPECT_TRUE (document.isModified());

    // A listener on the root handle follows the loaded layout.
    struct RootListener : juce::ValueTree::Listener
    {
        // Fires when the root handle is pointed at another tree, which loading a layout does.
        void valueTreeRedirected (juce::ValueTree&) override  { ++redirects; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override  { ++additions; }
        int redirects = 0, additions = 0;
    } rootListener;

    document.getRootTree().addListener (&rootListener);

    auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("P");
    // Slot 3 of a default project. After loading, the document edits this tree itself, not a copy.
    auto slot = project.getChildWithName (v5::ids::ProjectLayouts).getChild (3);

    ASSERT_TRUE (document.loadLayoutFromFile (slot, "/somewhere/a.vkt"));
    EXPECT_EQ (listener.loaded.size(), 1u);
    EXPECT_EQ (listener.loaded[0], document.getLayoutTree());
    EXPECT_EQ (rootListener.redirects, 1);
    EXPECT_EQ (document.getFilePath(), "/somewhere/a.vkt");

    // Loading sets and clears nothing.
    EXPECT_TRUE (document.isModified());
    EXPECT_FALSE (document.isPendingPush());

    // Edits through the document are edits of the project's slot.
    addFader (document, 4);
    // The child counts match because the slot's first revision and the document's layout tree are
    // the same tree.
    EXPECT_EQ (layout_transfer::firstRevisionLayout (slot).getNumChildren(), document.getLayoutTree().getNumChildren());
    // Byte 20 of the image counts grid elements, and the one fader makes it 1.
    EXPECT_EQ (slotImageOf (slot)[20], 1);
    // The root listener hears the addition, so it stayed attached through the redirect to the
    // slot's tree.
    EXPECT_EQ (rootListener.additions, 1);

    // Unlike loadLayoutFromFile, this load clears the stored file path.
    ASSERT_TRUE (document.loadLayoutAndForgetFile (project.getChildWithName (v5::ids::ProjectLayouts).getChild (4)));
    EXPECT_TRUE (document.getFilePath().empty());

    document.getRootTree().removeListener (&rootListener);
}

// setLastDirectory keeps only a folder that exists. A file or a missing path leaves the previous
// folder in place.
TEST (LayoutDocument, TakesOnlyExistingFoldersForTheFileDialogs)
{
    juce::UndoManager undo;
    LayoutDocument document (&undo);
    EXPECT_EQ (document.getLastDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));

    // createTempFile gives an unused name, which is then made into a directory.
    const auto folder = juce::File::createTempFile ("folder");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("a.vkt");
    ASSERT_TRUE (file.replaceWithText ("x"));

    document.setLastDirectory (folder);
    EXPECT_EQ (document.getLastDirectory(), folder);

    // Neither this call nor the next changes the folder: the first names a file, the second a path
    // that does not exist.
    document.setLastDirectory (file);
    document.setLastDirectory (folder.getChildFile ("missing"));
    EXPECT_EQ (document.getLastDirectory(), folder);

    // Files are told apart by the .vkt extension, in any letter case as "B.VKT" shows. Project
    // files are rejected.
    EXPECT_TRUE (LayoutDocument::isLayoutFile (file));
    EXPECT_TRUE (LayoutDocument::isLayoutFile (juce::File ("/a/B.VKT")));
    EXPECT_FALSE (LayoutDocument::isLayoutFile (juce::File ("/a/b.vuproj")));

    folder.deleteRecursively();
}

//==============================================================================
TEST (ProjectManager, StartsOnSlotZeroOfANewProjectMarkedForPush)
{
    Reports r;
    auto& projects = r.projects;

    EXPECT_EQ (projects.getSelectedSlot(), 0);
    // The current layout edits through slot 0's undo manager.
    EXPECT_EQ (projects.currentLayout.getUndoManager(), &projects.getUndoManager (0));
    EXPECT_TRUE (projects.currentLayout.isPendingPush());
    EXPECT_FALSE (projects.isProjectModified());
    EXPECT_EQ (projects.project["name"].toString(), "New Project");
    // The root tree is the slot's tree itself, so edits land in the project.
    EXPECT_EQ (projects.currentLayout.getRootTree(), projects.getSlotLayout (0));

    // A default project names its slots Layout_1 to Layout_8.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (projects.getSlotLayout (slot)["name"].toString(), "Layout_" + juce::String (slot + 1));

    // The page's callbacks come later: nothing was reported while they were missing.
    EXPECT_TRUE (r.usedReports.empty());
}

TEST (ProjectManager, EachSlotIsEditedInPlaceWithItsOwnUndoManager)
{
    Reports r;
    auto& projects = r.projects;

    // Selecting slot 5 points the document at that slot's tree and that slot's undo manager.
    projects.layoutSelected ({}, 5);
    EXPECT_EQ (projects.getSelectedSlot(), 5);
    EXPECT_EQ (projects.currentLayout.getUndoManager(), &projects.getUndoManager (5));
    EXPECT_EQ (projects.currentLayout.getRootTree(), projects.getSlotLayout (5));

    addFader (projects.currentLayout, 10);
    EXPECT_TRUE (projects.isProjectModified());
    EXPECT_EQ (slotImage (projects, 5)[20], 1);
    // The last report was sent when slot 5 was selected, before the fader went in, so every flag
    // is false. The edit itself sends no report.
    EXPECT_EQ (r.usedReports.back(), Used {}) << "reported before the edit: no slot holds an element";

    // Refreshing reads every slot again; only slot 5 now holds an element.
    projects.refreshLayoutsUsed();
    EXPECT_EQ (r.usedReports.back(), (Used { false, false, false, false, false, true, false, false }));

    // The edit is undone in its own slot's history, and the other slots know nothing of it.
    EXPECT_FALSE (projects.getUndoManager (0).canUndo());
    EXPECT_TRUE (projects.getUndoManager (5).undo());
    EXPECT_EQ (slotImage (projects, 5)[20], 0);

    // Selecting the selected slot loads nothing and marks nothing, but reports again.
    projects.currentLayout.setPendingPush (false);
    const auto reports = r.usedReports.size();
    projects.layoutSelected ({}, 5);
    EXPECT_FALSE (projects.currentLayout.isPendingPush());
    EXPECT_EQ (r.usedReports.size(), reports + 1);

    // Selecting a different slot marks the newly shown layout for push.
    projects.layoutSelected ({}, 2);
    EXPECT_TRUE (projects.currentLayout.isPendingPush());
}

TEST (ProjectManager, ANewProjectReplacesEverySlotAndIsReportedOnSlotZero)
{
    Reports r;
    auto& projects = r.projects;
    // Holding the old slot-3 handle shows that newProject replaces the slot trees rather than
    // emptying them.
    const auto oldSlot3 = projects.getSlotLayout (3);

    projects.layoutSelected ({}, 3);
    projects.currentLayout.setPendingPush (false);

    // Unmodified: no question.
    projects.newProject ("Gig");

    EXPECT_EQ (projects.project["name"].toString(), "Gig");
    EXPECT_EQ ((int) projects.project["selectedLayouts"], 8);
    EXPECT_NE (projects.getSlotLayout (3), oldSlot3);
    // Slot 3 stays selected and now shows the new project's tree.
    EXPECT_EQ (projects.currentLayout.getRootTree(), projects.getSlotLayout (3));
    EXPECT_TRUE (projects.currentLayout.isPendingPush());
    // The loaded report names slot 0 even though slot 3 is selected.
    EXPECT_EQ (r.loadedSlots, std::vector<int> { 0 });
    EXPECT_FALSE (projects.isProjectModified());

    // The manager still hears the new project's name, and only the project's own.
    projects.project.setProperty ("name", "Gig 2", nullptr);
    // A slot layout's name change does not reach the name callback, so only "Gig 2" is recorded.
    projects.getSlotLayout (1).setProperty ("name", "Drums", nullptr);
    EXPECT_EQ (r.names, std::vector<std::string> { "Gig 2" });
}

TEST (ProjectManager, ANewBlankLayoutReplacesTheSlotsLayoutAndIsShown)
{
    Reports r;
    auto& projects = r.projects;

    projects.layoutSelected ({}, 1);
    addFader (projects.currentLayout, 0);
    // The fader makes the old layout non-empty, so the empty image after newBlankLayout shows that
    // the layout was replaced.
    projects.currentLayout.clearModified();
    const auto before = projects.getSlotLayout (1);

    projects.newBlankLayout();

    EXPECT_NE (projects.getSlotLayout (1), before);
    EXPECT_EQ (projects.getSlotLayout (1)["name"].toString(), "New Layout");
    EXPECT_EQ (projects.currentLayout.getRootTree(), projects.getSlotLayout (1));
    EXPECT_EQ (slotImage (projects, 1)[20], 0);
}

TEST (ProjectManager, WithoutADeviceAPushEndsAtOnceAndTheUserIsToldOnce)
{
    Reports r;
    auto& projects = r.projects;

    // pushProject returns true although nothing reaches a device, and the push is already over
    // when the call returns.
    EXPECT_TRUE (projects.pushProject());
    EXPECT_FALSE (projects.isPushingProject());
    // The message arrives through the message loop, so it is pumped for.
    ASSERT_TRUE (pumpUntil ([&] { return r.messages.size() == 1; }, 1000));
    // All eight slots are listed, numbered from 1.
    EXPECT_EQ (r.messages[0], ProjectManager::projectPushFailedText + "\n(layouts not sent: 1, 2, 3, 4, 5, 6, 7, 8)");

    // Live mode with nobody to send to: told once, and the layout stays marked.
    projects.setLiveMode (true);
    EXPECT_TRUE (projects.isLiveMode());
    // Pumped long enough for the live tick to fire, yet only one more message is added.
    pumpFor (700);
    EXPECT_EQ (r.messages.size(), 2);
    EXPECT_EQ (r.messages[1], ProjectManager::livePushFailedText);
    EXPECT_TRUE (projects.currentLayout.isPendingPush());

    projects.setLiveMode (false);
    EXPECT_FALSE (projects.isLiveMode());
}

TEST (ProjectManager, ALiveLayoutThatCannotBeWrittenIsToldAndWaitsForTheNextEdit)
{
    Reports r;
    auto& projects = r.projects;

    // An unknown child keeps the layout from being written as a device image.
    projects.currentLayout.getLayoutTree().appendChild (juce::ValueTree ("NoSuchRecord"), nullptr);
    projects.setLiveMode (true);
    pumpFor (700);

    EXPECT_EQ (r.messages, juce::StringArray (ProjectManager::liveLayoutUnwritableText));
    EXPECT_FALSE (projects.currentLayout.isPendingPush()) << "sending it again would fail again";
    projects.setLiveMode (false);
}

TEST (ProjectManager, ALayoutThatNoPullAskedForGoesNowhere)
{
    Reports r;
    auto& projects = r.projects;
    // A deep copy, so the check compares contents, not a handle that shares the project's state.
    const auto before = projects.project.createCopy();

    auto image = slotImage (projects, 0);
    // Zeroing the grid count makes this image differ from what slot 0 holds.
    image[20] = 0;
    // No pull is running, so the image is dropped: the project stays equal to the copy and
    // unmodified.
    projects.layoutReceived (std::move (image), false);

    EXPECT_TRUE (projects.project.isEquivalentTo (before));
    EXPECT_FALSE (projects.isProjectModified());
}
