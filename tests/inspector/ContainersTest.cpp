// The containers of the inspector's rows: the settings panel's column and
// background, the tab bar with its pages, and the warning text.

#include "InspectorFixtures.h"

#include "inspector/ListSelectorItem.h"
#include "inspector/ToggleButtonsBar.h"
#include "inspector/WarningComponent.h"

#include <gtest/gtest.h>

using namespace inspector_test;

namespace
{
    const PropertyHolder<std::uint8_t> level ("level", 0, 10, "Level");

    // The OwnedArray owns and deletes the rows, each bound to level.
    struct Rows
    {
        explicit Rows (int count)
        {
            for (int i = 0; i < count; ++i)
                rows.add (new ListSelectorItem ("Row " + juce::String (i), &level, ItemComponent::topLevel));
        }

        juce::OwnedArray<ListSelectorItem> rows;
    };
}

TEST (SettingsPanels, StackRowsByTheirHeightsAndKeepTheScrollPosition)
{
    canvas_test::Canvas canvas;
    TestPanel panel (canvas.side, canvas.canvas);
    Rows r (2);
    // A hidden row reports height 0 and takes no room.
    r.rows[0]->setShown (false);
    panel.add (*r.rows[0], [&] { return r.rows[0]->getItemHeight(); });
    panel.addGap (10);
    panel.add (*r.rows[1], [&] { return r.rows[1]->getItemHeight(); });
    panel.setSize (230, 400);

    // Rows start at y 30 in the content. The hidden row ends at 30, the gap adds 10, and the
    // second row takes 30, so the content is 70 high. Each row is inset 5 px on each side, so 230
    // becomes 220.
    EXPECT_EQ (panel.getContent().getBounds(), juce::Rectangle<int> (0, 0, 230, 70));
    EXPECT_EQ (r.rows[0]->getBounds(), juce::Rectangle<int> (5, 30, 220, 0));
    EXPECT_EQ (r.rows[1]->getBounds(), juce::Rectangle<int> (5, 40, 220, 30));

    // Taller than the view: the rows stay clear of the scroll bar, and a relayout does not scroll.
    Rows more (20);
    for (auto* row : more.rows)
        panel.add (*row, [row] { return row->getItemHeight(); });
    panel.resized();
    // Twenty-two rows exceed the 400 px view, and rows narrow from 220 to 216.
    EXPECT_EQ (more.rows[0]->getWidth(), 216);
    panel.getViewport().setViewPosition (0, 120);
    panel.resized();
    // The relayout keeps the scroll position the user set.
    EXPECT_EQ (panel.getViewport().getViewPositionY(), 120);
}

TEST (SettingsPanels, RoundOnlyTheCornersOfTheirMask)
{
    canvas_test::Canvas canvas;
    TestPanel panel (canvas.side, canvas.canvas);
    panel.setSize (100, 100);

    // 13 is 8 + 4 + 1 and 14 is 8 + 4 + 2. Bit 1 rounds the top left corner, bit 2 the top right,
    // and bits 4 and 8 together the bottom two.
    const struct { int mask; bool topLeft, topRight, bottomLeft, bottomRight; } cases[] {
        { 13, true, false, true, true },
        { 14, false, true, true, true },
        { 0, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        panel.setRoundedCorners (c.mask);
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        panel.paint (g);

        // A rounded corner leaves its outermost pixel transparent.
        auto cornerIsRound = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() == 0; };
        EXPECT_EQ (cornerIsRound (0, 0), c.topLeft) << c.mask;
        EXPECT_EQ (cornerIsRound (99, 0), c.topRight) << c.mask;
        EXPECT_EQ (cornerIsRound (0, 99), c.bottomLeft) << c.mask;
        EXPECT_EQ (cornerIsRound (99, 99), c.bottomRight) << c.mask;
        EXPECT_EQ (image.getPixelAt (50, 50), juce::Colour (0xff323238));
    }
}

TEST (SettingsPanels, SetElementFollowsTheNewElementAndBinds)
{
    canvas_test::Canvas canvas;
    TestPanel panel (canvas.side, canvas.canvas);
    juce::ValueTree first ("GridElement"), second ("GridElement");

    panel.setElement (first, &canvas.undo());
    panel.setElement (second, &canvas.undo());
    // Each setElement call binds again, including a change to a new element.
    EXPECT_EQ (panel.bound, 2);
    EXPECT_EQ (panel.getElement(), second);

    panel.setOptionalTabsShown (true);
    EXPECT_EQ (panel.refreshed, 0);
    panel.setOptionalTabsShown (false);
    // Showing the optional tabs causes no refresh; hiding them causes one.
    EXPECT_EQ (panel.refreshed, 1);
}

TEST (TabBars, SwitchPagesAndReportTheirHeight)
{
    ToggleButtonsBar bar;
    ItemPanel first, second;
    Rows r (4);
    for (auto* row : r.rows)
        first.addAndMakeVisible (row);
    r.rows[1]->setShown (false);
    juce::Label notARow;
    first.addAndMakeVisible (notARow);     // not a row: takes no room

    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.addTab ("One", &first);
    bar.addTab ("Two", &second);
    bar.addTab ("No page", nullptr);
    bar.setSize (300, 200);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (bar.getChildComponent (i + 1)->getBounds(), juce::Rectangle<int> (5 + 96 * i, 5, 96, 20));

    bar.selectTab (0);
    EXPECT_EQ (changes, 1);
    // The page's holder sits below the 30 px button strip and fills the remaining 170 px.
    EXPECT_EQ (first.getParentComponent()->getBounds(), juce::Rectangle<int> (0, 30, 300, 170));
    EXPECT_EQ (r.rows[2]->getBounds(), juce::Rectangle<int> (0, 30, 300, 30));
    // Three shown rows of 30 under the 30 px strip; the hidden row and the Label add nothing.
    EXPECT_EQ (bar.getPreferredHeight(), 30 + 90);

    first.shown = false;
    EXPECT_EQ (bar.getPreferredHeight(), 30);
    first.shown = true;

    // A tab without a page toggles the buttons and nothing else; out of range does nothing.
    bar.selectTab (2);
    bar.selectTab (7);
    EXPECT_EQ (bar.getCurrentIndex(), 0);
    // Neither call changed the current tab or fired onChange.
    EXPECT_EQ (changes, 1);

    bar.selectTab (1);
    EXPECT_EQ (bar.getCurrentIndex(), 1);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_NE (second.getParentComponent(), nullptr);
    EXPECT_EQ (changes, 2);

    bar.setShown (true);
    // Showing a bar that is already shown fires nothing; hiding it fires onChange once and drops
    // its height to 0.
    EXPECT_EQ (changes, 2);
    bar.setShown (false);
    EXPECT_EQ (changes, 3);
    EXPECT_EQ (bar.getPreferredHeight(), 0);
}

TEST (Warnings, GrowWithTheirLines)
{
    WarningComponent warning;
    const struct { std::string text; int height; } cases[] {
        { "Warning!", 44 },
        { "Warning!\n\tone\n\ttwo", 68 },
    };

    for (const auto& c : cases)
    {
        warning.setText (c.text);
        // Each extra line adds 12 px: 44 for one line, 68 for three.
        EXPECT_EQ (warning.getPreferredHeight(), c.height) << c.text;
    }

    warning.setShown (false);
    EXPECT_EQ (warning.getPreferredHeight(), 0);

    warning.setBounds (0, 0, 200, 68);
    // The text child is inset 5 px on each side and 10 px top and bottom, so 68 becomes 48.
    EXPECT_EQ (warning.getChildComponent (0)->getBounds(), juce::Rectangle<int> (5, 10, 190, 48));
}
