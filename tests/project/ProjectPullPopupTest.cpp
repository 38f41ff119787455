/*
 * Tests ProjectPullPopup alone and inside MainComponent. It covers the layout of the centred box
 * with its label and progress bar, the backdrop colours, the timers that hide the pop-up after a
 * finished or failed pull, the click-around rule, and how the pop-up covers the editor while a
 * pull runs against a hub with no device. Progress drives the state: a value under 1 such as 0 or
 * 0.5 starts or continues a pull, 1.0 ends it, and showPullFailed ends it with the failure text
 * and zero progress. OnScreen puts the pop-up on the desktop at 900 by 600, so geometry, clicks
 * and snapshots act on a real window.
 */
#include "../ui/GuiTestHelpers.h"

#include "app/MainComponent.h"
#include "device/LoopbackMidiHub.h"
#include "project/ProjectPullPopup.h"
#include "../device/LinkTestHelpers.h"

using namespace gui_test;
using link_test::pumpUntil;

namespace
{
    // The status text while a pull runs. It differs from the "Pulling Layouts" text the box shows
    // before any progress is set.
    const juce::String pullingText { "Pulling Project \nThis process might take some time" };
    const juce::String failedText { "Project pulling failed, please try again" };

    /** The pop-up on the desktop, as large as the window it covers. */
    struct OnScreen
    {
        // The bounds are set before the pop-up is shown, so the box is already laid out in the
        // centre.
        OnScreen()
        {
            popup.setBounds (0, 0, 900, 600);
            popup.addToDesktop (0);
            popup.setVisible (true);
        }

        ~OnScreen()     { popup.removeFromDesktop(); }

        // The point (20, 20) lies outside the box, which starts at (250, 200), so this click lands
        // around it.
        void clickAround()  { pressAndRelease (popup, { 20.0f, 20.0f }); }
        void clickBox()     { click (popup.pullComponent); }

        ProjectPullComponent& box()     { return popup.pullComponent; }

        ProjectPullPopup popup;
    };

    // Writes a file only when VUROLAB_SCREENSHOTS is set; otherwise it returns and the test runs
    // without it.
    void saveScreenshot (juce::Component& c, const char* name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("VUROLAB_SCREENSHOTS", {});

        if (folder.isEmpty())
            return;

        const auto file = juce::File (folder).getChildFile (name);
        file.getParentDirectory().createDirectory();
        // Deleted first because a FileOutputStream writes at the end of a file that already
        // exists.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
    }
}

TEST (ProjectPullPopup, CentresItsBoxAndPlacesTheTextAndTheBar)
{
    OnScreen s;

    // The box is centred: (900 - 400) / 2 = 250 and (600 - 200) / 2 = 200.
    EXPECT_EQ (s.box().getBounds(), juce::Rectangle<int> (250, 200, 400, 200));

    auto children = s.box().getChildren();
    ASSERT_EQ (children.size(), 2);
    EXPECT_NE (dynamic_cast<juce::Label*> (children[0]), nullptr);
    EXPECT_NE (dynamic_cast<juce::ProgressBar*> (children[1]), nullptr);
    // In box coordinates, the label sits near the bottom and the bar above it, both centred across
    // the 400-pixel width.
    EXPECT_EQ (children[0]->getBounds(), juce::Rectangle<int> (20, 140, 360, 40));
    EXPECT_EQ (children[1]->getBounds(), juce::Rectangle<int> (100, 60, 200, 30));
    EXPECT_EQ (s.box().getStatusText(), "Pulling Layouts \nThis process might take some time");

    // Odd sizes halve down to the same place: (901 - 400) / 2 gives 250.
    s.popup.setSize (901, 601);
    EXPECT_EQ (s.box().getPosition(), juce::Point<int> (250, 200));

    // Translucent window colour all over, the box in the panel colour.
    const auto snapshot = s.popup.createComponentSnapshot (s.popup.getLocalBounds());
    // Outside the box the backdrop is translucent; inside, the box is filled with an opaque panel
    // colour.
    EXPECT_EQ (snapshot.getPixelAt (5, 5).getAlpha(), 0xc0);
    EXPECT_EQ (snapshot.getPixelAt (260, 210), juce::Colour (0xff323238));
}

TEST (ProjectPullPopup, HidesASecondAfterTheEndAndThreeAfterAFailure)
{
    OnScreen s;

    s.box().setProgress (0.0);
    EXPECT_TRUE (s.popup.isPulling());
    EXPECT_EQ (s.box().getStatusText(), pullingText);

    s.box().setProgress (0.5);
    // Still visible after 1.2 s at half progress, so no timer hides the pop-up while a pull runs.
    pumpMessages (1200);
    EXPECT_TRUE (s.popup.isVisible()) << "a pull shows as long as it runs";

    s.box().setProgress (1.0);
    EXPECT_FALSE (s.popup.isPulling());
    EXPECT_EQ (s.box().getProgress(), 1.0);
    // Visible at 700 ms and hidden by 1600 ms after the end, in line with a one-second delay.
    pumpMessages (700);
    EXPECT_TRUE (s.popup.isVisible());
    pumpMessages (900);
    EXPECT_FALSE (s.popup.isVisible());

    // Shown again by hand, then a pull is started and fails.
    s.popup.setVisible (true);
    s.box().setProgress (0.0);
    s.box().showPullFailed();
    EXPECT_FALSE (s.popup.isPulling());
    EXPECT_EQ (s.box().getStatusText(), failedText);
    EXPECT_EQ (s.box().getProgress(), 0.0);
    // Visible at 2.5 s and gone by 3.5 s after the failure, and its timer is stopped.
    pumpMessages (2500);
    EXPECT_TRUE (s.popup.isVisible());
    pumpMessages (1000);
    EXPECT_FALSE (s.popup.isVisible());
    EXPECT_FALSE (s.popup.isTimerRunning());
}

TEST (ProjectPullPopup, ANewPullWhileTheFailureShowsKeepsItUp)
{
    OnScreen s;

    s.box().setProgress (0.0);
    s.box().showPullFailed();
    pumpMessages (1000);

    // A new pull during the failure's display brings back the pulling text.
    s.box().setProgress (0.0);
    EXPECT_EQ (s.box().getStatusText(), pullingText);
    EXPECT_TRUE (s.popup.isPulling());

    // The failure's timer still ticks, and does nothing while the pull runs.
    pumpMessages (2500);
    EXPECT_TRUE (s.popup.isVisible());

    // Ending the new pull hides the pop-up on the usual one-second delay.
    s.box().setProgress (1.0);
    pumpMessages (1600);
    EXPECT_FALSE (s.popup.isVisible());
}

TEST (ProjectPullPopup, OnlyAClickAroundTheBoxAfterThePullHidesIt)
{
    OnScreen s;

    // A click around the box does nothing while progress is under 1.
    s.box().setProgress (0.2);
    s.clickAround();
    EXPECT_TRUE (s.popup.isVisible()) << "not while pulling";

    s.box().setProgress (1.0);
    s.clickBox();
    EXPECT_TRUE (s.popup.isVisible()) << "never on the box";

    s.clickAround();
    EXPECT_FALSE (s.popup.isVisible());

    // The timer's next tick hides it again, to no further effect.
    pumpMessages (1200);
    EXPECT_FALSE (s.popup.isVisible());
    EXPECT_FALSE (s.popup.isTimerRunning());

    s.popup.setVisible (true);
    // After a failure as well, a click around the box hides it.
    s.box().showPullFailed();
    s.clickAround();
    EXPECT_FALSE (s.popup.isVisible());

    // The pop-up never takes keyboard focus, so it leaves the keyboard with the editor.
    EXPECT_FALSE (s.popup.getWantsKeyboardFocus());
    EXPECT_FALSE (s.popup.hasKeyboardFocus (true));
}

TEST (ProjectPullPopup, CoversTheWholeEditorWhileAPullRuns)
{
    // Nothing on this hub answers, so every request goes unanswered.
    LoopbackMidiHub noDevice;
    MainComponent main (noDevice);
    main.addToDesktop (0);
    main.setVisible (true);

    auto& projects = main.getProjectManager();
    // The pop-up is found as the last child, the one painted in front of the rest.
    auto* popup = dynamic_cast<ProjectPullPopup*> (main.getChildComponent (main.getNumChildComponents() - 1));
    ASSERT_NE (popup, nullptr);
    EXPECT_FALSE (popup->isVisible());

    ASSERT_TRUE (projects.pullProject (false));
    EXPECT_TRUE (popup->isVisible());
    EXPECT_EQ (popup->getBounds(), main.getLocalBounds());
    // Centred in the editor: (1200 - 400) / 2 = 400 and (900 - 200) / 2 = 350 for an editor of
    // 1200 by 900.
    EXPECT_EQ (popup->pullComponent.getBounds(), juce::Rectangle<int> (400, 350, 400, 200));

    popup->pullComponent.setProgress (0.4);
    pumpMessages (300);
    saveScreenshot (main, "pull_popup.png");

    // Nobody answers: the pull fails after its retries, and says so.
    ASSERT_TRUE (pumpUntil ([&] { return ! projects.isPullRunning(); }));
    EXPECT_EQ (popup->pullComponent.getStatusText(), failedText);
    // A short pump lets the failure text paint before the snapshot.
    pumpMessages (200);
    saveScreenshot (main, "pull_popup_failed.png");

    main.removeFromDesktop();
}
