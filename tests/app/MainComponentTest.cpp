/*
 * Drives the whole main window component. It places the top bar, the editor page and all of the
 * page's panels at two window sizes, and starts on slot 0 of a new project with its pop-ups
 * hidden. It accepts a dropped file only when it is a single layout or project file, and asks
 * before closing only when there are unsaved changes. It carries a palette drag through to the
 * canvas, which then takes the keyboard for delete and undo. It also writes a text dump of panel
 * bounds followed by state lines. Panels are found by component name, so renaming a panel breaks
 * these lookups.
 */
#include "../ui/GuiTestHelpers.h"

#include "app/Application.h"
#include "app/ComposePanel.h"
#include "app/ComponentLayoutDump.h"
#include "app/MainComponent.h"
#include "ui/UiTexts.h"
#include "device/JuceMidiPorts.h"

using namespace gui_test;

namespace
{
    juce::Rectangle<int> boundsOf (MainComponent& main, const juce::String& name)
    {
        auto* c = findNamed (main, name);
        // Converts the panel's bounds into main's coordinates. A name that is not found gives an
        // empty rectangle, so the comparison fails instead of dereferencing null.
        return c == nullptr ? juce::Rectangle<int>() : main.getLocalArea (c, c->getLocalBounds());
    }
}

TEST (MainComponent, PlacesTheTopBarAndEveryPanelOfThePage)
{
    MainComponent main;

    struct Expected { const char* name; juce::Rectangle<int> at1200x900, at1000x600; };

    // At 1200 x 900 the left column is 10 + 230 + 10 = 250, so the centre runs from 250 to 950
    // (700 wide) and the inspector starts at 960. The side panel starts at 110 + 444 + 20 = 574
    // and ends at 850. At 1000 x 600 the centre shrinks to 500 and the palette to 264, and the
    // side panel starts at 110 + 264 + 20 = 394.
    const Expected panels[] = {
        { "topBar",         { 0, 0, 1200, 60 },     { 0, 0, 1000, 60 } },
        { "editorPage",     { 0, 60, 1200, 840 },   { 0, 60, 1000, 540 } },
        { "bottomPanel",    { 0, 850, 1200, 50 },   { 0, 550, 1000, 50 } },
        { "palette",        { 10, 110, 230, 444 },  { 10, 110, 230, 264 } },
        { "sidePanel",      { 10, 574, 230, 276 },  { 10, 394, 230, 156 } },
        { "inspector",      { 960, 110, 230, 740 }, { 760, 110, 230, 440 } },
        { "layoutSelector", { 250, 110, 700, 45 },  { 250, 110, 500, 45 } },
        { "toolBar",        { 250, 155, 700, 58 },  { 250, 155, 500, 58 } },
        { "centerPanel",    { 250, 213, 700, 637 }, { 250, 213, 500, 337 } },
        { "canvas",         { 250, 213, 700, 455 }, { 253, 213, 493, 337 } },
    };

    // A freshly built component takes a default size of 1200 x 900 before any setSize.
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 1200, 900));

    for (const auto& p : panels)
        EXPECT_EQ (boundsOf (main, p.name), p.at1200x900) << p.name;

    main.setSize (1000, 600);

    for (const auto& p : panels)
        EXPECT_EQ (boundsOf (main, p.name), p.at1000x600) << p.name;
}

TEST (MainComponent, ThePageGivesTheSideColumnsTheirWidthFirst)
{
    MainComponent main;
    // At 480 px the left column keeps its full 250 and the right column takes the remaining 230,
    // which leaves the centre with nothing.
    main.setSize (480, 400);

    EXPECT_EQ (boundsOf (main, "palette").getWidth(), 230);
    EXPECT_EQ (boundsOf (main, "inspector").getWidth(), 210);     // what is left of the right column, less its insets
    EXPECT_EQ (boundsOf (main, "centerPanel").getWidth(), 0);
}

TEST (MainComponent, StartsOnSlotZeroOfANewProject)
{
    MainComponent main;
    // The cast is not checked, so this relies on the component named "layoutSelector" being a
    // LayoutSelectorPanel.
    auto& selector = *dynamic_cast<LayoutSelectorPanel*> (findNamed (main, "layoutSelector"));

    EXPECT_EQ (selector.getSelectedSlot(), 0);
    EXPECT_EQ (main.getProjectManager().getSelectedSlot(), 0);
    EXPECT_EQ (dynamic_cast<TopModeBar*> (findNamed (main, "topBar"))->getProjectName(), "New Project");

    // Only the top bar and the page show; the three pop-ups wait hidden, over everything.
    int visibleChildren = 0;

    for (auto* child : main.getChildren())
        visibleChildren += child->isVisible() ? 1 : 0;

    // Five children in all, with only the top bar and the page visible.
    EXPECT_EQ (visibleChildren, 2);
    EXPECT_EQ (main.getNumChildComponents(), 5);
    // The last child covers the whole component, which keeps a pop-up above everything else when
    // it shows.
    EXPECT_EQ (main.getChildComponent (4)->getBounds(), main.getLocalBounds());
}

TEST (MainComponent, AcceptsExactlyOneLayoutOrProjectFile)
{
    MainComponent main;
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory);
    auto path = [&] (const char* name) { return dir.getChildFile (name).getFullPathName(); };

    // Only a single file whose extension is .vkt or .vuproj, in any letter case, is accepted. A
    // bare name "vkt" has no extension and is refused, as is an empty list.
    const struct { const char* what; juce::StringArray files; bool accepted; } drags[] = {
        { "one layout",          { path ("a.vkt") },                    true },
        { "one project",         { path ("a.vuproj") },                 true },
        { "upper-case layout",   { path ("A.VKT") },                    true },
        { "two layouts",         { path ("a.vkt"), path ("b.vkt") },    false },
        { "a firmware file",     { path ("update.syx") },               false },
        { "an XML file",         { path ("a.xml") },                    false },
        { "a file without kind", { path ("vkt") },                      false },
        { "nothing",             {},                                    false },
    };

    for (const auto& d : drags)
        EXPECT_EQ (main.isInterestedInFileDrag (d.files), d.accepted) << d.what;
}

TEST (MainComponent, ClosingAsksOnlyWhenThereAreUnsavedChanges)
{
    MainComponent main;
    auto& projects = main.getProjectManager();

    bool confirmed = false;
    // With nothing changed, closing is confirmed without opening any dialog.
    EXPECT_FALSE (showsDialog ([&] { confirmed = projects.confirmDiscardOnExit(); }));
    EXPECT_TRUE (confirmed);

    // Marks the project as changed, so the next exit check has to ask.
    projects.layoutChanged();

    juce::String question;
    juce::StringArray buttons;
    auto answer = [&] (const juce::String& button)
    {
        // Runs the exit check while the second lambda answers the dialog it opens, recording the
        // question and the button texts before clicking the named button. The result is 1 when
        // exit is confirmed, 0 when refused.
        return answerDialog ([&] { return projects.confirmDiscardOnExit() ? 1 : 0; },
                             [&] (CustomAlertWindow& w)
                             {
                                 question = messageText (w);
                                 buttons = answerTexts (w);
                                 click (*answerButton (w, button));
                             });
    };

    EXPECT_EQ (answer ("Cancel"), 0);
    EXPECT_EQ (question, "Current layout or project has some unsaved changes which will be lost.\n Are you sure you want to exit the Vuro Lab ?");
    EXPECT_EQ (buttons, juce::StringArray ({ "Ok", "Cancel" }));

    EXPECT_EQ (answer ("Ok"), 1);
}

TEST (MainComponent, TheWindowStaysOpenWhenClosingIsRefused)
{
    // Builds the real application window with the shared MIDI ports, so the close button goes
    // through the same exit check as the application.
    GUI_vruoApplication::MainWindow window ("VuroLab for Vuro 2", JuceMidiPorts::getInstance());
    auto* main = dynamic_cast<MainComponent*> (window.getContentComponent());
    ASSERT_NE (main, nullptr);
    EXPECT_EQ (window.getContentComponent()->getBounds().getWidth(), 1200);

    main->getProjectManager().layoutChanged();

    // closeButtonPressed returns nothing, so the lambda returns 0 only to fit answerDialog.
    answerDialog ([&] { window.closeButtonPressed(); return 0; },
                  [] (CustomAlertWindow& w) { click (*answerButton (w, "Cancel")); });

    EXPECT_TRUE (window.isVisible());
    // After a refused close the window keeps the same content component, not a rebuilt one.
    EXPECT_EQ (window.getContentComponent(), main);
}

TEST (MainComponent, APaletteDragCarriesTheToolCodeThroughTheMainComponent)
{
    MainComponent main;
    main.addToDesktop (0);
    main.setVisible (true);

    auto* key = findNamed (main, "Key");
    auto* fader = findNamed (main, "Fader 1D");
    ASSERT_NE (key, nullptr);

    const auto start = centreInWindow (*key);
    // A 200 x 40 drag from the palette's Key entry starts a drag whose description is the key
    // tool's code as an int var.
    dragMouse (main, start, start + juce::Point<float> (200.0f, 40.0f));

    EXPECT_TRUE (main.isDragAndDropActive());
    EXPECT_EQ (main.getCurrentDragDescription(), juce::var ((int) keyTool));

    // A second drag while one is active is ignored.
    fader->mouseDrag (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                        fader, fader, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false));
    // The fader's drag event arrives while the key drag is still active, so the description must
    // still be the key tool's code.
    EXPECT_EQ (main.getCurrentDragDescription(), juce::var ((int) keyTool));

    // The drag image slides back before the drag ends: give it time on a busy machine.
    pressAndRelease (main, start + juce::Point<float> (200.0f, 40.0f));
    // Waits at most 5000 ms in 50 ms steps, which is 100 pumps, for the drag to finish.
    for (int waited = 0; main.isDragAndDropActive() && waited < 5000; waited += 50)
        pumpMessages (50);

    EXPECT_FALSE (main.isDragAndDropActive());

    main.removeFromDesktop();
}

TEST (MainComponent, TheLayoutDumpListsEveryNamedPanel)
{
    MainComponent main;
    const auto lines = juce::StringArray::fromLines (ComponentLayoutDump::describe (main));

    // Each bounds line is a name followed by x, y, width and height, starting with the main
    // component at its default size.
    EXPECT_EQ (lines[0], "mainComponent 0 0 1200 900");
    EXPECT_TRUE (lines.contains ("canvas 250 213 700 455"));
    EXPECT_TRUE (lines.contains ("palette 10 110 230 444"));

    // Names with spaces come first; the four numbers are always the last fields.
    auto faderLine = std::find_if (lines.begin(), lines.end(), [] (const juce::String& l) { return l.startsWith ("Fader 1D "); });
    ASSERT_NE (faderLine, lines.end());
    // The name "Fader 1D" plus the four numbers splits into six tokens, so a reader must take the
    // numbers from the end.
    EXPECT_EQ (juce::StringArray::fromTokens (*faderLine, " ", {}).size(), 6);

    // The states follow the bounds, also of a component that does not show (the firmware page).
    auto firstState = std::find_if (lines.begin(), lines.end(), [] (const juce::String& l) { return l.startsWith ("state "); });
    auto isState = [] (const juce::String& l) { return l.isEmpty() || l.startsWith ("state "); };
    // Once the first state line appears, every line after it is either empty or another state
    // line.
    EXPECT_TRUE (std::all_of (firstState, lines.end(), isState));

    for (auto* state : { "state sidePanel none", "state bottomPanel checking", "state firmwarePage checking" })
        EXPECT_TRUE (std::find (firstState, lines.end(), juce::String (state)) != lines.end()) << state;

    // The firmware page is not shown, so it has no bounds line, yet it still has a state line.
    EXPECT_FALSE (std::any_of (lines.begin(), lines.end(), [] (const juce::String& l) { return l.startsWith ("firmwarePage "); }));
}

TEST (MainComponent, TheCanvasTakesTheKeysWithADrop)
{
    MainComponent main;
    main.addToDesktop (0);
    main.setVisible (true);
    auto& canvas = main.getPadLayout();
    // Ends the canvas's open edit transaction at once instead of waiting for its timer. Closing it
    // between steps makes the delete a step of its own for undo.
    auto closeTransaction = [&] { canvas.timerCallback (PadLayout::transactionTimer); };
    // Sends keys through the window's peer, so they reach whichever component has keyboard focus.
    auto press = [&] (const juce::KeyPress& key) { main.getPeer()->handleKeyPress (key); };

    // A drag from "Key" released over the canvas, with no click on the canvas before or after.
    auto* key = findNamed (main, "Key");
    ASSERT_NE (key, nullptr);
    const auto drop = centreInWindow (canvas);
    dragMouse (main, centreInWindow (*key), drop);
    ASSERT_TRUE (main.isDragAndDropActive());
    // Moving the mouse is what releases the drag here, and the pump then lets the drop finish.
    moveMouse (main, drop);   // the release
    pumpMessages (50);

    ASSERT_EQ (canvas.getNumElements(), 1);
    EXPECT_EQ (canvas.getNumSelected(), 1);
    // The drop itself gives the canvas keyboard focus, which is why the keys below reach it with
    // no click.
    EXPECT_TRUE (canvas.hasKeyboardFocus (false));
    closeTransaction();

    press (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_EQ (canvas.getNumElements(), 0);
    closeTransaction();

    // Command-Z undoes only the delete, bringing the dropped key back.
    press (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (canvas.getNumElements(), 1);

    main.removeFromDesktop();
}
