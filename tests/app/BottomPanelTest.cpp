/*
 * Checks the bottom panel's layout, that its version button opens the credits pop-up, and how
 * editor release check results set the download button and the layout dump state, whether they
 * come from the message thread or another thread.
 */
#include "../ui/GuiTestHelpers.h"

#include "app/BottomPanel.h"
#include "ui/LayoutDumpState.h"
#include "ui/UiTexts.h"
#include "updates/LabUpdatePopUpContainer.h"

#include <thread>

using namespace gui_test;

namespace
{
    juce::Component& downloadButton (BottomPanel& panel)   { return *findNamed (panel, "downloadUpdateButton"); }

    juce::TextButton& versionButton (BottomPanel& panel)
    {
        // The first text button found in the panel is taken as the version button.
        return *findAll<juce::TextButton> (panel).front();
    }

    // A release record with only its tag set.
    std::unique_ptr<VersionInfo> release (const char* tag)
    {
        auto info = std::make_unique<VersionInfo>();
        info->tag_name = tag;
        return info;
    }
}

TEST (BottomPanel, ShowsTheEditorsVersionAndOpensTheCredits)
{
    LabUpdatePopUpContainer credits;
    BottomPanel panel (&credits, {});
    panel.setSize (1200, 50);

    auto& version = versionButton (panel);
    EXPECT_EQ (version.getButtonText(), "Vuro Lab V.1.6.1");
    EXPECT_EQ (version.getBounds(), juce::Rectangle<int> (10, 15, version.getBestWidthForHeight (25), 25));
    EXPECT_FALSE (version.getWantsKeyboardFocus());

    EXPECT_FALSE (downloadButton (panel).isVisible());
    // The download button sits right after the version button, 3 px lower and 6 px shorter than
    // it.
    EXPECT_EQ (downloadButton (panel).getBounds(), juce::Rectangle<int> (10 + version.getWidth(), 18, 102, 19));

    auto* notice = findAll<juce::Label> (panel).back();
    EXPECT_EQ (notice->getText(), texts::copyrightNotice);
    EXPECT_EQ (notice->getRight(), 1190);
    EXPECT_EQ (notice->getY(), 15);

    EXPECT_FALSE (credits.isVisible());
    version.triggerClick();
    // triggerClick posts its click as a message, so the credits only show once messages are
    // pumped.
    pumpMessages (50);
    EXPECT_TRUE (credits.isVisible());
}

TEST (BottomPanel, TheDownloadButtonShowsOnlyForANewerEditorRelease)
{
    // Against the editor's 1.6.1, the three numbers decide, while the part after the dash and the
    // leading letter do not, and a tag without that part stays uncompared.
    const struct { const char* tag; bool shown; const char* state; } cases[] {
        { "V.1.6.1-12345678", false, "upToDate" },      // the same version, whatever the commit
        { "V.1.7.0-12345678", true,  "newer" },
        { "V.1.6.0-12345678", false, "upToDate" },
        { "V.1.7.0",          false, "notCompared" },   // unreadable: not comparable
        { "X.2.0.0-abcdefgh", true,  "newer" },         // the kind letter is not compared
    };

    for (auto& c : cases)
    {
        BottomPanel panel (nullptr, {});
        panel.releaseCheckFinished (release (c.tag));
        // Right after the call nothing has changed but the dump state, which already reads
        // checking.
        EXPECT_FALSE (downloadButton (panel).isVisible()) << c.tag << ": the result is taken on the message thread";
        EXPECT_EQ (layoutDumpState::get (panel), "checking") << c.tag;
        pumpMessages (50);
        EXPECT_EQ (downloadButton (panel).isVisible(), c.shown) << c.tag;
        EXPECT_EQ (layoutDumpState::get (panel), c.state) << c.tag;
    }

    // A failed check changes nothing, but says it has ended.
    BottomPanel panel (nullptr, {});
    panel.setDownloadButtonVisible (true);
    panel.releaseCheckFinished (nullptr);
    EXPECT_EQ (layoutDumpState::get (panel), "checking");
    pumpMessages (50);
    EXPECT_TRUE (downloadButton (panel).isVisible());
    EXPECT_EQ (layoutDumpState::get (panel), "failed");
}

TEST (BottomPanel, AResultFromAnotherThreadReachesOnlyALivingPanel)
{
    {
        BottomPanel panel (nullptr, {});
        // The result comes from a thread other than the message thread, and joining first makes
        // sure the post has happened before pumping.
        std::thread checker ([&panel] { panel.releaseCheckFinished (release ("V.9.0.0-abcdefgh")); });
        checker.join();
        pumpMessages (50);
        EXPECT_TRUE (downloadButton (panel).isVisible());
    }

    {
        auto panel = std::make_unique<BottomPanel> (nullptr, juce::String());
        std::thread checker ([&panel] { panel->releaseCheckFinished (release ("V.9.0.0-abcdefgh")); });
        checker.join();
        // Destroying the panel after the post but before pumping leaves a pending handler whose
        // panel is gone.
        panel.reset();   // gone before its posted handler runs
    }

    pumpMessages (50);   // and the handler finds nothing to reach
}
