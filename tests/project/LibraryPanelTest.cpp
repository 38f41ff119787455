/*
 * Tests LibraryPanel with HOME pointed at a scratch folder, so the VuroLab/Library folder it
 * creates on construction lands there. The tests check the panel's pixel layout before and after
 * cards are added, the contents of a card, and that a card's Delete removes that card. One test
 * gives the panel a ProjectManager so adding a project goes through the discard dialog; the other
 * passes none.
 */
#include "FileFixtures.h"
#include "../ui/GuiTestHelpers.h"

#include "project/LibraryPanel.h"
#include "project/ProjectManager.h"

#include <cstdlib>

using namespace file_fixtures;

namespace
{
    /** A home folder of its own for the library, while it lives. */
    struct ScopedHome
    {
        // scratch is built before the constructor body runs, so its folder exists when HOME is set
        // to it; the destructor restores HOME only if there was a value before.
        ScopedHome()    { previous = std::getenv ("HOME"); setenv ("HOME", scratch.folder.getFullPathName().toRawUTF8(), 1); }
        ~ScopedHome()   { if (previous.isNotEmpty()) setenv ("HOME", previous.toRawUTF8(), 1); }

        ScratchFolder scratch;
        juce::String previous;
    };
}

TEST (LibraryPanel, MakesItsFolderAndStacksItsGroups)
{
    ScopedHome home;
    ProjectManager manager (nullptr, nullptr);
    LibraryPanel library (nullptr, &manager);
    library.setSize (250, 600);

    // Constructing the panel is enough to create the library folder under the new HOME.
    EXPECT_TRUE (home.scratch.folder.getChildFile ("VuroLab/Library").isDirectory());
    // The viewport sits under a 40-pixel strip at the top, so it is 600 - 40 = 560 high.
    EXPECT_EQ (library.getViewport().getBounds(), juce::Rectangle<int> (0, 40, 250, 560));

    auto* content = library.getViewport().getViewedComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds().getHeight(), 160) << "no cards: the four rows and their margins";

    auto* newProject = dynamic_cast<juce::TextButton*> (gui_test::findNamed (*content, "New Project"));
    ASSERT_NE (newProject, nullptr);
    EXPECT_EQ (newProject->getBounds(), juce::Rectangle<int> (5, 85, 245, 30));

    // markChanged makes addNewProject ask before discarding the current layout, and answerDialog
    // clicks Ok.
    manager.currentLayout.markChanged();   // the new project asks first; the test answers "Ok"
    gui_test::answerDialog ([&] { library.addNewProject(); return 0; },
                            [] (CustomAlertWindow& w) { gui_test::click (*gui_test::answerButton (w, "Ok")); });

    // One card adds 160 pixels: content goes from 160 to 320 and New Project moves from y 85 to
    // 245.
    ASSERT_EQ (library.getNumHostProjects(), 1);
    EXPECT_EQ (manager.project["name"].toString(), "New Project");
    EXPECT_EQ (content->getHeight(), 320);

    auto* card = library.getHostProject (0);
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (5, 85, 245, 150)) << "under the two titles";
    EXPECT_EQ (newProject->getBounds(), juce::Rectangle<int> (5, 245, 245, 30));
}

TEST (LibraryPanel, ACardHasItsNameEightLayoutsAndThreeCommands)
{
    ScopedHome home;
    // Without a manager, addNewProject adds cards without asking.
    LibraryPanel library (nullptr, nullptr);
    library.setSize (250, 600);
    library.addNewProject();
    library.addNewProject();
    ASSERT_EQ (library.getNumHostProjects(), 2);

    auto& card = *library.getHostProject (0);
    EXPECT_EQ (card.getNameLabel().getText(), "New Project");
    EXPECT_TRUE (card.getNameLabel().isEditableOnSingleClick());
    EXPECT_EQ (card.getNameLabel().getBounds(), juce::Rectangle<int> (0, 0, 245, 30));

    const auto buttons = gui_test::findAll<LayoutButton> (card);
    ASSERT_EQ (buttons.size(), 8u);
    EXPECT_EQ (buttons[0]->getLayoutName(), "Layout 1");
    EXPECT_EQ (buttons[7]->getLayoutName(), "Layout 8");

    // Four columns and two rows between the name and the commands, each button centred in its cell.
    const auto cellWidth = 245.0f / 4.0f;
    for (int i = 0; i < 8; ++i)
    {
        const auto centre = buttons[(size_t) i]->getBounds().getCentre();
        EXPECT_NEAR (centre.x, cellWidth * ((float) (i % 4) + 0.5f), 1.0f) << i;
        EXPECT_NEAR (centre.y, 30 + 45 * (i / 4) + 22, 1.0f) << i;
        EXPECT_EQ (buttons[(size_t) i]->getBounds().getWidth(), 60);
        EXPECT_EQ (buttons[(size_t) i]->getBounds().getHeight(), 30);
    }

    // The name label is taken as the button's last child component.
    auto* name = dynamic_cast<juce::Label*> (buttons[0]->getChildComponent (buttons[0]->getNumChildComponents() - 1));
    ASSERT_NE (name, nullptr);
    EXPECT_EQ (name->getBounds(), juce::Rectangle<int> (0, 10, 60, 20));

    auto* remove = dynamic_cast<juce::TextButton*> (gui_test::findNamed (card, "Delete"));
    auto* send = dynamic_cast<juce::TextButton*> (gui_test::findNamed (card, "Send to Vuro"));
    ASSERT_NE (remove, nullptr);
    ASSERT_NE (send, nullptr);
    // Send is at the left edge and Delete at the right of the 245-pixel card, both on the row at y
    // 120.
    EXPECT_EQ (send->getBounds(), juce::Rectangle<int> (0, 120, 81, 30));
    EXPECT_EQ (remove->getBounds(), juce::Rectangle<int> (162, 120, 83, 30));

    // "Delete" removes the first card of that name.
    card.setProjectName ("Gone");
    // After renaming the first card, clicking its Delete must leave the second card as the only
    // one; pumpMessages lets work queued by the click run before counting.
    const auto* second = library.getHostProject (1);
    remove->triggerClick();
    gui_test::pumpMessages (50);

    ASSERT_EQ (library.getNumHostProjects(), 1);
    EXPECT_EQ (library.getHostProject (0), second);
}
