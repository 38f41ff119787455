/*
 * Tests the tool creation bar: eight editing buttons on the left and pull and push buttons on the
 * right, with help for each button shown in a side panel. WatchedToolBar replaces the push and
 * pull commands with counters. This lets the tests follow the push lock, the pull made on each
 * entry into device status 2, the push that depends on the data major version, and the geometry at
 * many widths. ToolBarWindow builds the bar together with a project manager, a side panel and a
 * canvas, so the editing buttons act on a real canvas selection.
 */
#include "../ui/GuiTestHelpers.h"

#include "ui/SideInfoPanel.h"
#include "app/ToolCreationBar.h"
#include "ui/UiTexts.h"
#include "canvas/ElementDefaults.h"
#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

using namespace gui_test;

namespace
{
    using data_structure::v1::Version;

    /** A tool bar that counts the project commands it starts instead of running them. */
    struct WatchedToolBar final : public ToolCreationBar
    {
        using ToolCreationBar::ToolCreationBar;

        // Counts instead of starting a device transfer, so a test can see whether a click or a
        // status change would have pushed or pulled.
        void startPush() override   { ++pushes; }
        void startPull() override   { ++pulls; }

        int pushes = 0, pulls = 0;
    };

    struct ToolBarWindow final : public juce::Component
    {
        ToolBarWindow()
        {
            addAndMakeVisible (bar);
            addAndMakeVisible (side);
            setSize (920, 400);
            addToDesktop (0);
            setVisible (true);
        }

        ~ToolBarWindow() override   { removeFromDesktop(); }

        void setBarWidth (int width)
        {
            // Stores the width and lays out again at once, without resizing the window.
            barWidth = width;
            resized();
        }

        void resized() override
        {
            bar.setBounds (0, 0, barWidth, 58);
            side.setBounds (10, 100, 230, 276);
        }

        juce::DrawableButton& button (const char* name)
        {
            auto* b = dynamic_cast<juce::DrawableButton*> (findNamed (bar, name));
            EXPECT_NE (b, nullptr) << name;
            return *b;
        }

        int barWidth = 700;
        // Members are built in the order they are declared. The canvas takes references to the
        // side panel and the project manager, and the bar takes all three, so these lines must
        // keep this order.
        ProjectManager projects { nullptr, nullptr };
        SideInfoPanel side;
        PadLayout canvas { side, projects };
        WatchedToolBar bar { canvas, side, projects };
    };

    // Builds a version with 'V', the given major, 0 and 3, and copies exactly eight commit
    // characters.
    Version version (std::uint8_t major, const char* commit = "d34d952d")
    {
        Version v { 'V', major, 0, 3, {} };
        std::memcpy (v.commit, commit, 8);
        return v;
    }

    Version unknownVersion()
    {
        Version v;
        // Every byte set to 0xff, so the numbers and the commit are all 0xff.
        std::memset (&v, 0xff, sizeof (v));
        return v;
    }

    // Numbers still 0xff but with a readable commit. The bar must not treat this as major 5 or as
    // unknown.
    Version ffNumbersWithCommit()
    {
        auto v = unknownVersion();
        std::memcpy (v.commit, "d34d952d", 8);
        return v;
    }
}

TEST (ToolBar, PushLocksPushAndPullUntilTheLockEnds)
{
    ToolBarWindow window;
    auto& bar = window.bar;
    // Entering status 2 pulls once on its own. The count is reset so that only clicks are counted
    // below.
    bar.vuroStatusChanged (2, {});
    ASSERT_EQ (bar.pulls, 1);   // the pull on connection
    bar.pulls = 0;

    click (window.button ("pushButton"));
    EXPECT_EQ (bar.pushes, 1);
    EXPECT_TRUE (bar.isPushLocked());
    // A push locks the bar for 8000 ms.
    EXPECT_EQ (bar.getPushLockTime(), 8000);

    // While locked, a second push and a pull are both ignored.
    click (window.button ("pushButton"));
    click (window.button ("pullButton"));
    EXPECT_EQ (bar.pushes, 1);
    EXPECT_EQ (bar.pulls, 0);

    // Reconnecting inside the lock enables the buttons but pulls nothing.
    bar.vuroStatusChanged (0, {});
    // Going to status 2 again during the lock enables the buttons but skips the pull made on
    // connection.
    bar.vuroStatusChanged (2, {});
    EXPECT_TRUE (window.button ("pushButton").isEnabled());
    EXPECT_TRUE (window.button ("pullButton").isEnabled());
    EXPECT_EQ (bar.pulls, 0);

    // Calling the timer by hand stands in for the 8000 ms running out.
    bar.timerCallback();   // the 8000 ms have passed
    EXPECT_FALSE (bar.isPushLocked());

    click (window.button ("pullButton"));
    EXPECT_EQ (bar.pulls, 1);
    EXPECT_FALSE (bar.isPushLocked());   // a pull does not lock

    click (window.button ("pushButton"));
    EXPECT_EQ (bar.pushes, 2);
}

TEST (ToolBar, ConnectingPullsOncePerTransitionIntoNormalState)
{
    ToolBarWindow window;
    auto& bar = window.bar;
    auto& push = window.button ("pushButton");
    auto& pull = window.button ("pullButton");

    EXPECT_FALSE (push.isEnabled());
    EXPECT_FALSE (pull.isEnabled());

    struct Step { std::uint8_t status; int pulls; bool enabled; };
    // The pull count rises only when the status moves into 2 from something else: 2 to 2 adds
    // nothing, while 0, 1 or 3 back to 2 each add one. Only status 2 enables the buttons.
    const Step steps[] = { { 2, 1, true }, { 2, 1, true }, { 0, 1, false }, { 2, 2, true },
                           { 1, 2, false }, { 3, 2, false }, { 2, 3, true }, { 0, 3, false }, { 0, 3, false } };

    for (const auto& s : steps)
    {
        bar.vuroStatusChanged (s.status, {});
        EXPECT_EQ (bar.pulls, s.pulls) << "status " << (int) s.status;
        EXPECT_EQ (push.isEnabled(), s.enabled) << "status " << (int) s.status;
        EXPECT_EQ (pull.isEnabled(), s.enabled) << "status " << (int) s.status;
    }
}

TEST (ToolBar, PushFollowsTheDevicesDataMajorVersion)
{
    ToolBarWindow window;
    auto& bar = window.bar;
    auto& push = window.button ("pushButton");
    auto& pull = window.button ("pullButton");
    bar.vuroStatusChanged (2, {});

    struct Step { const char* what; Version v; bool pushEnabled; };
    // Each step feeds the bar one data version. An all-0xff version leaves push as it was, whether
    // that was off after major 4 or on after major 5. Any other major than 5, including 0xff
    // numbers with a commit, disables push. Pull stays enabled throughout.
    const Step steps[] = {
        { "major 4 disables push",                     version (4), false },
        { "unknown version changes nothing",           unknownVersion(), false },
        { "major 5 enables push",                      version (5), true },
        { "unknown version changes nothing",           unknownVersion(), true },
        { "0xFF numbers with a real commit: not 5",    ffNumbersWithCommit(), false },
        { "major 6 disables push",                     version (6), false },
    };

    for (const auto& s : steps)
    {
        bar.dataVersionReceived (s.v);
        EXPECT_EQ (push.isEnabled(), s.pushEnabled) << s.what;
        EXPECT_TRUE (pull.isEnabled()) << s.what;
    }

    // Update mode or a busy port disables both, whatever the version.
    bar.dataVersionReceived (version (5));
    // Status 1 disables both buttons even after a major 5 version.
    bar.vuroStatusChanged (1, {});
    EXPECT_FALSE (push.isEnabled());
    EXPECT_FALSE (pull.isEnabled());
}

TEST (ToolBar, ButtonsSitInTheirSlots)
{
    ToolBarWindow window;
    const char* tools[] = { "exportLayoutButton", "importLayoutButton", "copyButton", "undoButton", "redoButton",
                            "deleteButton", "rotateCounterClockwiseButton", "rotateClockwiseButton" };

    // h = 58: side 43, slots of 53, top (58 - 43) / 2 = 7.
    for (int i = 0; i < 8; ++i)
    {
        auto& b = window.button (tools[i]);
        // Slots are 43 + 10 = 53 wide, so tool i starts at 53 * i and the last ends at 371 + 43 =
        // 414.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (53 * i, 7, 43, 43)) << tools[i];
        EXPECT_TRUE (b.isEnabled()) << tools[i];
        EXPECT_FALSE (b.getWantsKeyboardFocus()) << tools[i];
    }

    // Slots of 10 + 68.8 = 78 from the right: push at 700 - 78, pull 78 further left; 68 wide.
    EXPECT_EQ (window.button ("pushButton").getBounds(), juce::Rectangle<int> (622, 7, 68, 43));
    EXPECT_EQ (window.button ("pullButton").getBounds(), juce::Rectangle<int> (544, 7, 68, 43));

    // Push and pull show their grey pictures while disabled, the pink ones once enabled.
    for (auto* name : { "pushButton", "pullButton" })
    {
        auto& b = window.button (name);
        // A button is disabled until status 2, so at this point it draws a picture other than its
        // normal one.
        EXPECT_FALSE (samePicture (shownPicture (b), b.getNormalImage())) << name;
        b.setEnabled (true);
        EXPECT_TRUE (samePicture (shownPicture (b), b.getNormalImage())) << name;
    }
}

TEST (ToolBar, NarrowBarsShrinkTheButtonsSoEachStaysWholeAndApart)
{
    ToolBarWindow window;
    window.bar.vuroStatusChanged (2, {});
    window.bar.pulls = 0;

    // 500: the bar in the 1000 px minimum window; 580: the narrowest that holds the full-size buttons.
    for (auto width : { 500, 520, 560, 579, 580, 640, 700, 900 })
    {
        SCOPED_TRACE (width);
        // 500 to 579 must shrink the buttons; 580 and up keep them at full size.
        window.setBarWidth (width);
        auto buttons = findAll<juce::DrawableButton> (window.bar);
        ASSERT_EQ (buttons.size(), 10u);

        for (auto* b : buttons)
        {
            SCOPED_TRACE (b->getName().toStdString());
            // Every button must lie wholly inside the bar, its picture wholly inside the button,
            // and no two buttons may overlap.
            EXPECT_TRUE (window.bar.getLocalBounds().contains (b->getBounds()));

            // The picture shows whole inside its button.
            auto* picture = b->getCurrentImage();
            ASSERT_NE (picture, nullptr);
            EXPECT_TRUE (b->getLocalBounds().contains (picture->getBoundsInParent()))
                << picture->getBoundsInParent().toString() << " in " << b->getLocalBounds().toString();

            for (auto* other : buttons)
                if (other != b)
                {
                    EXPECT_FALSE (b->getBounds().intersects (other->getBounds())) << other->getName();
                }
        }

        // Every size keeps the shape: squares on the left, push and pull 1.6 times as wide as high.
        auto& push = window.button ("pushButton");
        // At 43 high, push is (int) (1.6 * 43) = 68 wide, and the tool buttons stay square.
        EXPECT_EQ (push.getWidth(), (int) (1.6 * push.getHeight()));
        EXPECT_EQ (window.button ("undoButton").getWidth(), push.getHeight());

        const auto pulls = window.bar.pulls, pushes = window.bar.pushes;
        click (window.button ("pullButton"));
        EXPECT_EQ (window.bar.pulls, pulls + 1);
        click (window.button ("pushButton"));
        EXPECT_EQ (window.bar.pushes, pushes + 1);
        // Ends the push lock, so the next width's push click is counted.
        window.bar.timerCallback();   // end the push lock for the next width
    }

    // From 580 up the buttons keep their full size.
    window.setBarWidth (580);
    // 580 - 78 = 502 and 502 - 78 = 424, which is ten pixels past the last tool button's right
    // edge at 414.
    EXPECT_EQ (window.button ("pushButton").getBounds(), juce::Rectangle<int> (502, 7, 68, 43));
    EXPECT_EQ (window.button ("pullButton").getBounds(), juce::Rectangle<int> (424, 7, 68, 43));
}

TEST (ToolBar, EveryButtonExplainsItselfInTheSidePanel)
{
    ToolBarWindow window;

    // The help texts are held by reference, so the comparison is against the texts the bar uses.
    const struct { const char* name; const juce::String& help; } buttons[] = {
        { "exportLayoutButton", texts::exportLayoutHelp },    { "importLayoutButton", texts::importLayoutHelp },
        { "copyButton", texts::duplicateHelp },               { "undoButton", texts::undoHelp },
        { "redoButton", texts::redoHelp },                    { "deleteButton", texts::deleteHelp },
        { "rotateCounterClockwiseButton", texts::rotateCounterClockwiseHelp },
        { "rotateClockwiseButton", texts::rotateClockwiseHelp },
        { "pullButton", texts::pullProjectHelp },             { "pushButton", texts::pushProjectHelp },
    };

    for (const auto& b : buttons)
    {
        moveMouse (window, centreInWindow (window.button (b.name)));
        EXPECT_EQ (window.side.getHelpText(), b.help) << b.name;
        // (700, 390) is clear of the bar, which is 58 high, and of the side panel, which ends at x
        // 240, so the help must clear.
        moveMouse (window, { 700.0f, 390.0f });
        EXPECT_EQ (window.side.getHelpText(), juce::String()) << b.name;
    }
}

TEST (ToolBar, ToolButtonsActOnTheCanvasSelection)
{
    ToolBarWindow window;
    auto& canvas = window.canvas;
    // The tree behind the current layout. A copy taken before the clicks shows whether anything in
    // it changed.
    auto layout = window.projects.currentLayout.getLayoutTree();
    auto closeTransaction = [&] { canvas.timerCallback (PadLayout::transactionTimer); };

    // With nothing in the layout every editing button passes its click on harmlessly.
    // (Import and export open file dialogs now; the file command tests drive those.)
    const auto empty = layout.createCopy();
    // These clicks, with nothing selected, must leave the layout tree as it was.
    for (auto* name : { "copyButton", "deleteButton", "rotateClockwiseButton", "rotateCounterClockwiseButton",
                        "undoButton", "redoButton" })
        click (window.button (name));
    EXPECT_TRUE (layout.isEquivalentTo (empty));

    using data_structure::v5::GridElementInterface;
    // Index -1 passed to the canvas insert; the element becomes element 0 and is selected, since
    // the tool buttons act on it below.
    ASSERT_TRUE (canvas.tryInsertElementTree (GridElementInterface::createValueTree (element_defaults::key ({ 10, 10, 2, 6 })), -1));
    auto* key = canvas.getElement (0);
    closeTransaction();

    click (window.button ("rotateClockwiseButton"));
    // Rotation keeps the centre: (10 + 1, 10 + 3) = (11, 13) becomes (8 + 3, 12 + 1) = (11, 13),
    // with width and height swapped.
    EXPECT_EQ (key->getGridArea(), juce::Rectangle<int> (8, 12, 6, 2));
    click (window.button ("rotateCounterClockwiseButton"));
    EXPECT_EQ (key->getGridArea(), juce::Rectangle<int> (10, 10, 2, 6));
    closeTransaction();

    // The copy button adds a duplicate, giving two elements.
    click (window.button ("copyButton"));
    EXPECT_EQ (canvas.getNumElements(), 2);
    closeTransaction();

    click (window.button ("deleteButton"));
    EXPECT_EQ (canvas.getNumElements(), 1);
    closeTransaction();

    // Each transaction was closed, so undo brings back only the deleted element, and redo removes
    // it again.
    click (window.button ("undoButton"));
    EXPECT_EQ (canvas.getNumElements(), 2);
    click (window.button ("redoButton"));
    EXPECT_EQ (canvas.getNumElements(), 1);
}
