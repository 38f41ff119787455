/*
 * Exercises the row of eight layout slot buttons inside a small desktop window. The tests check
 * that a click or setSelectedLayout reaches each distinct listener in the order it was added, and
 * that slots outside 0..7 fall back to 0. They also check that slot pictures change only when
 * setUsedLayouts redraws, that the buttons follow a fixed size-and-gap rule, and that hover help
 * appears once a side panel is given. SelectorWindow hosts the selector above a SideInfoPanel.
 * RecordingListener writes every report into one shared log and can call back into the panel, so a
 * test can check both the order of reports and a redraw made from inside a report.
 */
#include "../ui/GuiTestHelpers.h"

#include "app/LayoutSelectorPanel.h"
#include "ui/SideInfoPanel.h"
#include "ui/UiTexts.h"

using namespace gui_test;

namespace
{
    using Flags = std::array<bool, 8>;

    // One report as a listener received it. The listener's name lets one shared log show the order
    // across several listeners.
    struct Heard { Flags used; int slot; juce::String who; };

    /** Records what it is told, and may call back into the panel as the project manager does. */
    struct RecordingListener final : public LayoutSelectorListener
    {
        RecordingListener (juce::String nameToUse, std::vector<Heard>& logToUse) : name (nameToUse), log (logToUse) {}

        void layoutSelected (const Flags& used, int slot) override
        {
            // Logs before running the hook, so the entry exists even when the hook calls back into
            // the panel.
            log.push_back ({ used, slot, name });

            if (onSelected != nullptr)
                onSelected (used, slot);
        }

        juce::String name;
        std::vector<Heard>& log;
        // Optional hook run after logging. The re-entry test uses it to redraw the panel from
        // inside the notification.
        std::function<void (const Flags&, int)> onSelected;
    };

    struct SelectorWindow final : public juce::Component
    {
        SelectorWindow()
        {
            addAndMakeVisible (selector);
            addAndMakeVisible (side);
            setSize (760, 400);
            // Style flags of 0 give a plain desktop window. Having a peer on screen is what the
            // mouse-driven click and hover tests act on.
            addToDesktop (0);
            setVisible (true);
        }

        // Leaves the desktop before the child panels are destroyed.
        ~SelectorWindow() override  { removeFromDesktop(); }

        void resized() override
        {
            selector.setBounds (20, 10, 720, 45);
            // Both panels end well left of and above (750, 390): the selector at y 55 and the side
            // panel at x 250 and y 376. Moving the mouse there leaves every button.
            side.setBounds (20, 100, 230, 276);
        }

        juce::DrawableButton& slotButton (int slot)
        {
            // Indexes the buttons in the order findAll returns them, which the tests take to be
            // slot order. An index outside the eight found buttons is not checked.
            return *findAll<juce::DrawableButton> (selector)[(size_t) slot];
        }

        LayoutSelectorPanel selector;
        SideInfoPanel side;
    };

    /** True when the slot shows its selected picture at rest (its normal and hover pictures agree). */
    bool showsSelected (juce::DrawableButton& button)
    {
        // A selected slot draws the same picture whether hovered or not; an unselected slot shows
        // a different hover picture.
        return samePicture (button.getNormalImage(), button.getOverImage());
    }

    Flags onlyFirst()   { Flags f {}; f[0] = true; return f; }
    Flags allTrue()     { Flags f; f.fill (true); return f; }
}

TEST (LayoutSelector, AClickTellsEveryListenerInOrderWithAllSlotsUsed)
{
    SelectorWindow window;
    std::vector<Heard> log;
    RecordingListener toolBar ("toolBar", log), projectManager ("projectManager", log);
    window.selector.addListener (&toolBar);
    window.selector.addListener (&projectManager);
    // The panel keeps one entry per listener, so the duplicate add below must not produce a third
    // report.
    window.selector.addListener (&toolBar);   // a second time: still told once

    click (window.slotButton (3));

    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[0].who, "toolBar");
    EXPECT_EQ (log[1].who, "projectManager");
    for (const auto& h : log)
    {
        EXPECT_EQ (h.slot, 3);
        EXPECT_EQ (h.used, allTrue());
    }
    EXPECT_EQ (window.selector.getSelectedSlot(), 3);

    // The already selected slot is reported again.
    log.clear();
    click (window.slotButton (3));
    // A click on the slot that is already selected still notifies both listeners, rather than
    // being filtered as no change.
    EXPECT_EQ (log.size(), 2u);

    // Removing a listener that is not there changes nothing; removing one stops its reports.
    RecordingListener stranger ("stranger", log);
    window.selector.removeListener (&stranger);
    window.selector.removeListener (&toolBar);
    log.clear();
    // Once toolBar is removed, only projectManager is left to report, so exactly one entry is
    // expected.
    click (window.slotButton (7));
    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].who, "projectManager");
    EXPECT_EQ (log[0].slot, 7);
}

TEST (LayoutSelector, SelectingInCodeReportsTheCallersFlagsAndKeepsTheSlotInRange)
{
    LayoutSelectorPanel selector;
    std::vector<Heard> log;
    RecordingListener listener ("pm", log);
    selector.addListener (&listener);

    struct Case { int asked; int reported; };
    // Slot 7 is the highest kept as asked. Anything else outside 0..7, such as 8, -1 or 1000,
    // reports slot 0 rather than being clamped to the nearest end.
    const Case cases[] = { { 0, 0 }, { 5, 5 }, { 7, 7 }, { 8, 0 }, { 9, 0 }, { -1, 0 }, { -200, 0 }, { 1000, 0 } };

    for (const auto& c : cases)
    {
        log.clear();
        // Each call must report exactly once, carrying the caller's flags rather than flags kept
        // by the panel.
        selector.setSelectedLayout (c.asked, onlyFirst());
        ASSERT_EQ (log.size(), 1u) << c.asked;
        EXPECT_EQ (log[0].slot, c.reported) << c.asked;
        EXPECT_EQ (log[0].used, onlyFirst()) << c.asked;
        EXPECT_EQ (selector.getSelectedSlot(), c.reported) << c.asked;

        // Whatever was asked, redrawing never reaches past the eight pictures.
        selector.setUsedLayouts (allTrue());
    }
}

TEST (LayoutSelector, PicturesFollowTheSelectionOnlyWhenRedrawn)
{
    SelectorWindow window;
    auto& selector = window.selector;

    // A fresh panel starts with slot 0 drawn as selected and the other seven unselected.
    EXPECT_TRUE (showsSelected (window.slotButton (0)));
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_FALSE (showsSelected (window.slotButton (slot))) << slot;

    // A click selects, but the pictures wait for the project manager's redraw.
    click (window.slotButton (4));
    EXPECT_TRUE (showsSelected (window.slotButton (0)));
    EXPECT_FALSE (showsSelected (window.slotButton (4)));

    // Whatever the flags say, only the selection decides.
    for (const auto& flags : { Flags {}, allTrue(), onlyFirst() })
    {
        // Each redraw with these flags must mark only slot 4, the slot selected by the click
        // above, so the flags never choose the selected picture.
        selector.setUsedLayouts (flags);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ (showsSelected (window.slotButton (slot)), slot == 4) << slot;
    }

}

TEST (LayoutSelector, AListenerThatRedrawsFromItsCallbackSeesTheNewSelection)
{
    SelectorWindow window;
    std::vector<Heard> log;
    RecordingListener projectManager ("pm", log);
    // Redraws from inside the notification, as the project manager does. The pictures below then
    // show that the selection was already stored when listeners were called.
    projectManager.onSelected = [&] (const Flags& used, int) { window.selector.setUsedLayouts (used); };
    window.selector.addListener (&projectManager);

    click (window.slotButton (6));

    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (showsSelected (window.slotButton (slot)), slot == 6) << slot;
}

TEST (LayoutSelector, EightCentredSlotsWithGapsOfAnEighth)
{
    LayoutSelectorPanel selector;
    selector.setBounds (0, 0, 720, 45);
    auto buttons = findAll<juce::DrawableButton> (selector);
    // Eight slot buttons, one per flag in Flags.
    ASSERT_EQ (buttons.size(), 8u);

    // size = min (40, 720 / 18) = 40, gap 5, margin (720 - 320 - 35) / 2 = 182.
    for (int slot = 0; slot < 8; ++slot)
    {
        // The top of 2 is (45 - 40) / 2 rounded down. Each slot steps 45 to the right, a size of
        // 40 plus a gap of 5.
        EXPECT_EQ (buttons[(size_t) slot]->getBounds(), juce::Rectangle<int> (182 + 45 * slot, 2, 40, 40)) << slot;
        EXPECT_FALSE (buttons[(size_t) slot]->getWantsKeyboardFocus());
    }

    // Narrower: 700 / 18 = 38.9 gives 38, gap 4, margin (700 - 304 - 28) / 2 = 184.
    selector.setBounds (0, 0, 700, 45);
    // The top of 3 is (45 - 38) / 2 rounded down. Slots now step 38 + 4 = 42, so the last one
    // starts at 184 + 294.
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (184, 3, 38, 38));
    EXPECT_EQ (buttons[7]->getBounds(), juce::Rectangle<int> (184 + 7 * 42, 3, 38, 38));

    // Too small for a picture: nothing negative.
    selector.setBounds (0, 0, 100, 3);
    for (auto* b : buttons)
        EXPECT_GE (b->getWidth(), 0);
}

TEST (LayoutSelector, HoverHelpAppearsOnceTheSidePanelIsGiven)
{
    SelectorWindow window;

    moveMouse (window, centreInWindow (window.slotButton (2)));
    // Without a side panel, hovering a slot leaves the help text empty.
    EXPECT_EQ (window.side.getHelpText(), juce::String());
    moveMouse (window, { 750.0f, 390.0f });

    window.selector.setSideInfoPanel (&window.side);
    moveMouse (window, centreInWindow (window.slotButton (2)));
    EXPECT_EQ (window.side.getHelpText(), texts::layoutSelectorHelp);
    moveMouse (window, { 750.0f, 390.0f });
    EXPECT_EQ (window.side.getHelpText(), juce::String());
}
