/*
 * Tests the dialogs that LayoutDocument and ProjectManager show: refusing a layout that cannot be
 * loaded, asking before discarding unsaved work, falling back when a slot cannot be loaded, and
 * warning when a push fails. answer runs an action, captures the text of the dialog it shows and
 * clicks the named button, or the cross when no name is given. Each test then checks that Cancel
 * or a failure changed nothing and that Ok went ahead.
 */
#include "../ui/GuiTestHelpers.h"
#include "ProjectFixtures.h"

#include "ui/UiTexts.h"

using namespace gui_test;
using namespace project_fixtures;

namespace
{
    /** Runs `run`, answers the dialog it shows with the button, and returns the dialog's text. */
    juce::String answer (const std::function<void()>& run, const juce::String& button)
    {
        juce::String text;
        answerDialog ([&] { run(); return 0; },
                      [&] (CustomAlertWindow& w)
                      {
                          text = messageText (w);

                          // An empty button name closes the dialog with its cross, used where the
                          // dialog only reports.
                          if (button.isEmpty())
                              click (*crossButton (w));
                          else
                              click (*answerButton (w, button));
                      });
        return text;
    }

    // Counts layoutLoaded notifications, so a test can show none went out.
    struct Loads : public LayoutLoadListener
    {
        void layoutLoaded (juce::ValueTree) override   { ++count; }
        int count = 0;
    };
}

TEST (ProjectDialogs, AnInvalidLayoutIsRefusedWithTheLoadingErrorAndNothingChanges)
{
    juce::UndoManager undo;
    LayoutDocument document (&undo);
    Loads loads;
    document.addLayoutLoadListener (&loads);
    // Pending push is set beforehand, so the test can see that a refused load leaves it set.
    document.setPendingPush (true);

    const auto root = document.getRootTree();
    const auto layout = document.getLayoutTree();
    bool loaded = true;

    // A root tree of that type with no children is refused; the expected message is the loading
    // error followed by the download page text.
    EXPECT_EQ (answer ([&] { loaded = document.loadLayout (juce::ValueTree ("VruoLabLayout")); }, {}),
               texts::layoutLoadingError + texts::downloadPage);

    EXPECT_FALSE (loaded);
    EXPECT_EQ (document.getRootTree(), root);
    EXPECT_EQ (document.getLayoutTree(), layout);
    EXPECT_EQ (loads.count, 0);
    EXPECT_TRUE (document.isPendingPush());
    EXPECT_FALSE (document.isModified());
}

TEST (ProjectDialogs, UnsavedWorkIsOnlyDroppedAfterOk)
{
    ProjectManager projects (nullptr, nullptr);
    auto& layout = projects.currentLayout;
    bool confirmed = false;

    // An unmodified layout gives no dialog and confirmDiscard returns true.
    EXPECT_FALSE (showsDialog ([&] { confirmed = layout.confirmDiscard(); }));
    EXPECT_TRUE (confirmed);

    // Adding a fader marks the layout changed, so the question appears.
    addFader (layout, 0);
    EXPECT_EQ (answer ([&] { confirmed = layout.confirmDiscard(); }, "Cancel"), texts::layoutDiscardQuestion);
    EXPECT_FALSE (confirmed);
    answer ([&] { confirmed = layout.confirmDiscard(); }, "Ok");
    EXPECT_TRUE (confirmed);

    // A new layout in the slot, a new project, a pull: each asks first, and Cancel keeps everything.
    const auto project = projects.project;
    const auto slot0 = projects.getSlotLayout (0);

    answer ([&] { projects.newBlankLayout(); }, "Cancel");
    EXPECT_EQ (projects.getSlotLayout (0), slot0);

    EXPECT_EQ (answer ([&] { projects.newProject ("Other"); }, "Cancel"), texts::projectDiscardQuestion);
    EXPECT_EQ (projects.project["name"].toString(), "New Project");
    EXPECT_TRUE (projects.isProjectModified());

    bool pulling = true;
    // A cancelled pull returns false and never starts.
    EXPECT_EQ (answer ([&] { pulling = projects.pullProject (false); }, "Cancel"), texts::pullDiscardQuestion);
    EXPECT_FALSE (pulling);
    EXPECT_FALSE (projects.isPullRunning());

    answer ([&] { pulling = projects.pullProject (false); }, "Ok");
    EXPECT_TRUE (pulling);
    EXPECT_TRUE (projects.isPullRunning());

    // Ok replaces the project and clears its modified flag.
    answer ([&] { projects.newProject ("Other"); }, "Ok");
    EXPECT_EQ (projects.project["name"].toString(), "Other");
    EXPECT_FALSE (projects.isProjectModified());
}

TEST (ProjectDialogs, ASlotThatCannotBeLoadedLeavesTheEditsOnTheSlotStillShown)
{
    ProjectManager projects (nullptr, nullptr);
    std::vector<int> shownSlots;
    projects.setProjectLoadedCallback ([&] (int slot, std::array<bool, 8>) { shownSlots.push_back (slot); });

    // Slot 1 is shown first; its tree is kept to check that it stays shown.
    projects.layoutSelected ({}, 1);
    const auto shown = projects.getSlotLayout (1);

    // Slot 4 holds a layout the editor cannot read.
    projects.getSlotLayout (4).removeAllChildren (nullptr);

    // The failed load reports the error, and the slot, undo manager and tree shown all stay those
    // of slot 1.
    EXPECT_EQ (answer ([&] { projects.layoutSelected ({}, 4); }, {}), texts::layoutLoadingError + texts::downloadPage);

    EXPECT_EQ (projects.getSelectedSlot(), 1);
    EXPECT_EQ (projects.currentLayout.getUndoManager(), &projects.getUndoManager (1));
    EXPECT_EQ (projects.currentLayout.getRootTree(), shown);
    // Exactly one report, for slot 1, is recorded across both selections.
    EXPECT_EQ (shownSlots, std::vector<int> { 1 }) << "the layout selector goes back to the slot shown";

    // Edits made after the failure go to slot 1: its grid element count at byte 20 becomes 1, and
    // only slot 1's undo manager records it.
    addFader (projects.currentLayout, 0);
    EXPECT_EQ (slotImage (projects, 1)[20], 1);
    EXPECT_TRUE (projects.getUndoManager (1).canUndo());
    EXPECT_FALSE (projects.getUndoManager (4).canUndo());
}

TEST (ProjectDialogs, APushThatDidNotArriveIsShownAsAWarning)
{
    ProjectManager projects (nullptr, nullptr);

    // pumpMessages lets the push run to its end; the warning text ends with the slots that were
    // not sent, here all eight.
    EXPECT_EQ (answer ([&] { projects.pushProject(); pumpMessages (300); }, {}),
               ProjectManager::projectPushFailedText + "\n(layouts not sent: 1, 2, 3, 4, 5, 6, 7, 8)");
    EXPECT_FALSE (projects.isPushingProject());
}
