/*
 * Drives the two-thumb slider through its public calls and through simulated clicks on a desktop
 * window. Reports keeps every (min, max) pair the callback delivers. A report after a drag arrives
 * asynchronously, so waitForReport pumps the message loop until none is pending.
 */
#include "../ui/GuiTestHelpers.h"

#include "inspector/PropertyLessDoubleSlider.h"

#include <gtest/gtest.h>

namespace
{
    struct Reports
    {
        void attach (PropertyLessDoubleSlider& s)   { s.setCallback ([this] (double a, double b) { values.push_back ({ a, b }); }); }
        std::vector<std::pair<double, double>> values;
    };

    /** Waits until a pending report is delivered (or a second has passed). */
    void waitForReport (PropertyLessDoubleSlider& s)
    {
        // Polls in 10 ms steps at most 100 times, about one second, and stops as soon as nothing
        // is pending.
        for (int i = 0; i < 100 && s.isReportPending(); ++i)
            gui_test::pumpMessages (10);
    }
}

TEST (TwoValueSlider, StartsWithinItsRangeAndADoubleClickRestoresThat)
{
    // Although -5 and 200 are passed, the asserts below expect the thumbs at 0 and 127.
    PropertyLessDoubleSlider s (0.0, 127.0, 1.0, -5.0, 200.0, 1.0);
    EXPECT_EQ (s.getSlider().getMinValue(), 0.0);
    EXPECT_EQ (s.getSlider().getMaxValue(), 127.0);

    s.setValues (30.0, 20.0, juce::dontSendNotification);     // refused: min above max
    s.setValues (20.0, 30.0, juce::dontSendNotification);
    EXPECT_EQ (s.getSlider().getMinValue(), 20.0);

    s.setSize (200, 20);
    s.addToDesktop (0);
    s.setVisible (true);
    auto& window = *s.getTopLevelComponent();
    const auto centre = gui_test::centreInWindow (s.getSlider());
    // Two press-and-release pairs at the centre make the double click that resets both thumbs.
    for (int i = 0; i < 2; ++i)
        gui_test::pressAndRelease (window, centre);
    gui_test::pumpMessages (50);
    EXPECT_EQ (s.getSlider().getMinValue(), 0.0);
    EXPECT_EQ (s.getSlider().getMaxValue(), 127.0);
    s.removeFromDesktop();

    EXPECT_EQ (s.getChildComponent (1)->getBounds(), juce::Rectangle<int> (0, 0, 26, 11));
    // In a 200-wide component the slider starts at x 26 and is 148 wide, which leaves 26 pixels on
    // each side.
    EXPECT_EQ (s.getSlider().getBounds(), juce::Rectangle<int> (26, 0, 148, 20));
}

TEST (TwoValueSlider, KeepsItsLimitsOnlyOnceItHasACallback)
{
    PropertyLessDoubleSlider s (0.0, 127.0, 1.0, 0.0, 127.0, 1.0);
    s.setLimits (40.0, 60.0);
    s.getSlider().setMinValue (50.0, juce::sendNotificationSync, false);
    EXPECT_EQ (s.getSlider().getMinValue(), 50.0);

    Reports reports;
    reports.attach (s);
    // Once a callback is attached, moving the minimum to 51 is read back as 40, and moving the
    // maximum to 55 is read back as 60.
    s.getSlider().setMinValue (50.0 + 1.0, juce::sendNotificationSync, false);
    EXPECT_EQ (s.getSlider().getMinValue(), 40.0);
    s.getSlider().setMaxValue (55.0, juce::sendNotificationSync, false);
    EXPECT_EQ (s.getSlider().getMaxValue(), 60.0);
}

TEST (TwoValueSlider, ABurstOfDragsGivesOneReportWithTheLastValues)
{
    PropertyLessDoubleSlider s (0.0, 127.0, 1.0, 0.0, 127.0, 1.0);
    Reports reports;
    reports.attach (s);

    s.getSlider().setMinValue (10.0, juce::sendNotificationSync, false);
    // Each drag end only schedules a report, and the two drag ends must yield a single pending
    // report that carries the latest values, 10 and 90.
    s.getSlider().onDragEnd();
    s.getSlider().setMaxValue (90.0, juce::sendNotificationSync, false);
    s.getSlider().onDragEnd();
    EXPECT_TRUE (s.isReportPending());

    waitForReport (s);
    ASSERT_EQ (reports.values.size(), 1u);
    EXPECT_EQ (reports.values[0], std::make_pair (10.0, 90.0));

    // Without a callback nothing is reported.
    PropertyLessDoubleSlider silent (0.0, 127.0, 1.0, 0.0, 127.0, 1.0);
    silent.setCallback (nullptr);
    EXPECT_EQ (silent.getSlider().onDragEnd, nullptr);
}
