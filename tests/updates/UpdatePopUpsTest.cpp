/*
 * Tests the two update pop-ups. The firmware one dims the window, points a triangle at the version
 * button and places the update page under it; the credits one centres its panel. Layout is checked
 * through bounds at several sizes, drawing through pixels of a snapshot, and closing through
 * presses on the backdrop, the panel and its widgets. OnScreen puts a pop-up on the desktop as a
 * window of its own so real presses reach it, while pressOn builds a press for calling mouseDown
 * directly.
 */
#include "../ui/GuiTestHelpers.h"

#include "updates/LabUpdatePopUpContainer.h"
#include "updates/VuroUpdatePopUpContainer.h"

using namespace gui_test;
using View = VuroUpdateGUI::VuroUpdateState;

namespace
{
    /** A pop-up on the test display, as a window of its own. */
    template <typename PopUp>
    struct OnScreen
    {
        // The remaining arguments go to the pop-up's constructor; it is sized, added to the
        // desktop with no style flags and shown, and messages are pumped so it is laid out before
        // the first press.
        template <typename... Args>
        explicit OnScreen (int width, int height, Args&&... args) : popUp (std::forward<Args> (args)...)
        {
            popUp.setSize (width, height);
            popUp.addToDesktop (0);
            popUp.setVisible (true);
            pumpMessages (50);
        }

        ~OnScreen()  { popUp.removeFromDesktop(); }

        // Shows the pop-up again first, since an earlier press may have closed it, then pumps
        // messages so that whatever the press set off has run before visibility is checked.
        void press (juce::Point<int> where)
        {
            popUp.setVisible (true);
            pressAndRelease (popUp, where.toFloat());
            pumpMessages (20);
        }

        PopUp popUp;
    };

    juce::Colour pixelAt (juce::Component& c, int x, int y)
    {
        // The snapshot covers the whole component, so x and y are in its own coordinates.
        return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (x, y);
    }

    bool near (juce::Colour a, juce::Colour b)
    {
        // Each channel, alpha included, may differ by 2, which allows for rounding when the
        // translucent backdrop is drawn.
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2 && std::abs (a.getAlpha() - b.getAlpha()) <= 2;
    }

    juce::MouseEvent pressOn (juce::Component& target)
    {
        const auto now = juce::Time::getCurrentTime();
        // A press at the origin with click count 1 from the main mouse source, with target as both
        // event and originating component; it never goes through the desktop, so no click follows.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, {}, now, 1, false);
    }
}

// From the cases: the page starts 240 from the right edge but not left of 0, ends 10 before that
// edge, starts at y 15 and is at most 685 high. At 1200 x 600 that gives x 960, width 230 and
// height 600 − 15 = 585; at 5 x 10 both sizes fall below zero and are held at 0.
TEST (FirmwarePopUp, PlacesThePageUnderItsTriangleAtEverySize)
{
    VuroUpdatePopUpContainer popUp (nullptr, nullptr, {});
    auto& page = popUp.getUpdateGUI();

    const struct { int width, height; juce::Rectangle<int> page; } cases[] = {
        { 1200, 900, { 960, 15, 230, 685 } },
        { 1200, 600, { 960, 15, 230, 585 } },
        { 200,  300, { 0,   15, 190, 285 } },   // narrower than 240: clipped, still inside
        { 5,    10,  { 0,   15, 0,   0   } },
    };

    for (const auto& c : cases)
    {
        popUp.setSize (c.width, c.height);
        EXPECT_EQ (page.getBounds(), c.page) << c.width << " x " << c.height;
    }
}

TEST (FirmwarePopUp, DimsTheWindowAndPointsItsTriangleAtTheVersionButton)
{
    VuroUpdatePopUpContainer popUp (nullptr, nullptr, {});
    popUp.setSize (1200, 900);

    const auto m = 1200 - 10 - 115;
    const juce::Colour backdrop (0xc0242428);

    EXPECT_TRUE (near (pixelAt (popUp, 100, 100), backdrop));
    EXPECT_TRUE (near (pixelAt (popUp, m, 12), juce::Colours::black));          // inside the triangle
    EXPECT_TRUE (near (pixelAt (popUp, m, 3), backdrop));                       // above its tip
    EXPECT_TRUE (near (pixelAt (popUp, m - 11, 6), backdrop));                  // beside its slope
    EXPECT_TRUE (near (pixelAt (popUp, 1000, 300), juce::Colours::black));      // the page
}

// A press inside the page or on one of its widgets leaves the pop-up open, and one on the backdrop
// closes it. The page is then brought to wait for the backup: askQuestion answers 1 to every
// question, status 2 reports a connected device, and a one-message file is picked and started.
TEST (FirmwarePopUp, ABackdropPressClosesItUnlessThePageWaitsForTheBackup)
{
    OnScreen<VuroUpdatePopUpContainer> screen (1200, 900, nullptr, nullptr, std::function<void()>());
    auto& popUp = screen.popUp;
    auto& page = popUp.getUpdateGUI();

    // Presses on the page and on its widgets leave it open.
    screen.press ({ 1000, 500 });
    EXPECT_TRUE (popUp.isVisible());
    // The label's screen centre minus the pop-up's screen position gives the point in pop-up
    // coordinates that press expects.
    screen.press (findNamed (page, "statusLabel")->getScreenBounds().getCentre() - popUp.getScreenPosition());
    EXPECT_TRUE (popUp.isVisible());

    screen.press ({ 100, 100 });
    EXPECT_FALSE (popUp.isVisible());

    // Waiting for the backup: only the top bar's button closes it.
    page.askQuestion = [] (juce::MessageBoxIconType, const juce::String&, bool, juce::Component*) { return 1; };
    page.vuroStatusChanged (2, MidiSysexInterface::unknownVersion());
    {
        const auto file = juce::File::createTempFile (".syx");
        const std::uint8_t bytes[] = { 0xf0, 0x01, 0xf7 };
        file.replaceWithData (bytes, sizeof (bytes));
        page.onFilePicked (file);
        page.onStartClicked();
        file.deleteFile();
    }
    ASSERT_TRUE (page.isWaitingForBackup());

    screen.press ({ 100, 100 });
    EXPECT_TRUE (popUp.isVisible());

    // While the page waits, the toggle still closes the pop-up, though the backdrop did not.
    popUp.toggleVisibility();
    EXPECT_FALSE (popUp.isVisible());

    // Abandoned, the backup no longer holds it open.
    page.backupAbandoned();
    screen.press ({ 100, 100 });
    EXPECT_FALSE (popUp.isVisible());
}

// The page begins Unavailable; a showing sets the release view and calls firmwareReleaseCallback,
// while hiding calls nothing. Between them, the status 3 report and the next showing raise the
// count from 1 to 3.
TEST (FirmwarePopUp, EachShowingReappliesTheReleaseView)
{
    VuroUpdatePopUpContainer popUp (nullptr, nullptr, {});
    auto& page = popUp.getUpdateGUI();
    int pulses = 0;
    page.firmwareReleaseCallback = [&pulses] (bool) { ++pulses; };

    ASSERT_EQ (page.getViewState(), View::Unavailable);

    popUp.toggleVisibility();
    EXPECT_TRUE (popUp.isVisible());
    EXPECT_EQ (page.getViewState(), View::ReleaseNotCompared);
    EXPECT_EQ (pulses, 1);

    popUp.toggleVisibility();
    EXPECT_FALSE (popUp.isVisible());
    EXPECT_EQ (pulses, 1);

    page.vuroStatusChanged (3, MidiSysexInterface::unknownVersion());
    popUp.toggleVisibility();
    EXPECT_EQ (page.getViewState(), View::ReleaseNotCompared);
    EXPECT_EQ (pulses, 3);
}

//==============================================================================
TEST (CreditsPopUp, ShowsTheEditorsVersionsAndTheLinkInTheirPlaces)
{
    // The 400 x 300 panel is centred: (1200 − 400) / 2 = 400 and (900 − 300) / 2 = 300.
    LabUpdatePopUpContainer popUp;
    popUp.setSize (1200, 900);
    auto& credits = popUp.getCredits();

    EXPECT_EQ (credits.getBounds(), juce::Rectangle<int> (400, 300, 400, 300));

    auto* label = dynamic_cast<juce::Label*> (findNamed (credits, "creditsVersionLabel"));
    auto* link = dynamic_cast<juce::HyperlinkButton*> (findNamed (credits, "creditsDownloadLink"));
    auto* cross = findNamed (credits, "crossbutton");
    ASSERT_TRUE (label != nullptr && link != nullptr && cross != nullptr);

    EXPECT_EQ (label->getText(), "Your Current Vuro Lab version: V.1.6.1-0f0ba163\n(with Vuro Data version: V.5.0.3-d34d952d)");
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (20, 60, 360, 60));
    EXPECT_EQ (link->getButtonText(), "Click Here to download latest Vuro Lab Software");
    EXPECT_EQ (link->getBounds(), juce::Rectangle<int> (15, 136, 370, 28));
    EXPECT_EQ (cross->getBounds(), juce::Rectangle<int> (360, 15, 25, 25));

    // Outside the panel the backdrop shows; at 410, 310, inside it, the panel's own colour does.
    EXPECT_TRUE (near (pixelAt (popUp, 10, 10), juce::Colour (0xc0242428)));
    EXPECT_TRUE (near (pixelAt (popUp, 410, 310), juce::Colour (0xff323238)));

    // Smaller than its margins, the panel's inner area stays at zero size.
    credits.setSize (20, 20);
    // The inner area is the panel less 15 on each side: 20 − 30 = −10, held at 0.
    EXPECT_EQ (cross->getBounds(), juce::Rectangle<int> (15, 15, 0, 0));
}

TEST (CreditsPopUp, ClosesOnTheBackdropAndTheCrossOnly)
{
    OnScreen<LabUpdatePopUpContainer> screen (1200, 900);
    auto& popUp = screen.popUp;
    auto& credits = popUp.getCredits();
    const auto inWindow = [&] (const char* name)
    {
        return findNamed (credits, name)->getScreenBounds().getCentre() - popUp.getScreenPosition();
    };

    screen.press (inWindow ("creditsVersionLabel"));
    EXPECT_TRUE (popUp.isVisible());

    // 600, 440 lies inside the panel, which spans 400 to 800 across and 300 to 600 down.
    screen.press ({ 600, 440 });   // the panel's own background
    EXPECT_TRUE (popUp.isVisible());

    popUp.mouseDown (pressOn (*findNamed (credits, "creditsDownloadLink")));   // no click: that would open the browser
    EXPECT_TRUE (popUp.isVisible());

    screen.press ({ 50, 50 });
    EXPECT_FALSE (popUp.isVisible());

    // show brings the pop-up back after the backdrop closed it, and the cross then closes it too.
    popUp.show();
    EXPECT_TRUE (popUp.isVisible());
    screen.press (inWindow ("crossbutton"));
    EXPECT_FALSE (popUp.isVisible());
}
