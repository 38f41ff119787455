#include "../ui/GuiTestHelpers.h"

#include "app/BottomPanel.h"
#include "ui/UiTexts.h"
#include "updates/LabUpdatePopUpContainer.h"

#include <thread>

using namespace gui_test;

namespace
{
    juce::Component& downloadButton (BottomPanel& panel)   { return *findNamed (panel, "downloadUpdateButton"); }

    juce::TextButton& versionButton (BottomPanel& panel)
    {
        return *findAll<juce::TextButton> (panel).front();
    }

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
    EXPECT_EQ (downloadButton (panel).getBounds(), juce::Rectangle<int> (10 + version.getWidth(), 18, 102, 19));

    auto* notice = findAll<juce::Label> (panel).back();
    EXPECT_EQ (notice->getText(), texts::copyrightNotice);
    EXPECT_EQ (notice->getRight(), 1190);
    EXPECT_EQ (notice->getY(), 15);

    EXPECT_FALSE (credits.isVisible());
    version.triggerClick();
    pumpMessages (50);
    EXPECT_TRUE (credits.isVisible());
}

TEST (BottomPanel, TheDownloadButtonShowsOnlyForANewerEditorRelease)
{
    const std::vector<std::pair<const char*, bool>> cases {
        { "V.1.6.1-12345678", false },   // the same version, whatever the commit
        { "V.1.7.0-12345678", true },
        { "V.1.6.0-12345678", false },
        { "V.1.7.0",          false },   // unreadable: not comparable
        { "X.2.0.0-abcdefgh", true },    // the kind letter is not compared
    };

    for (auto& [tag, shown] : cases)
    {
        BottomPanel panel (nullptr, {});
        panel.releaseCheckFinished (release (tag));
        EXPECT_FALSE (downloadButton (panel).isVisible()) << tag << ": the result is taken on the message thread";
        pumpMessages (50);
        EXPECT_EQ (downloadButton (panel).isVisible(), shown) << tag;
    }

    // A failed check changes nothing.
    BottomPanel panel (nullptr, {});
    panel.setDownloadButtonVisible (true);
    panel.releaseCheckFinished (nullptr);
    pumpMessages (50);
    EXPECT_TRUE (downloadButton (panel).isVisible());
}

TEST (BottomPanel, AResultFromAnotherThreadReachesOnlyALivingPanel)
{
    {
        BottomPanel panel (nullptr, {});
        std::thread checker ([&panel] { panel.releaseCheckFinished (release ("V.9.0.0-abcdefgh")); });
        checker.join();
        pumpMessages (50);
        EXPECT_TRUE (downloadButton (panel).isVisible());
    }

    {
        auto panel = std::make_unique<BottomPanel> (nullptr, juce::String());
        std::thread checker ([&panel] { panel->releaseCheckFinished (release ("V.9.0.0-abcdefgh")); });
        checker.join();
        panel.reset();   // gone before its posted handler runs
    }

    pumpMessages (50);   // and the handler finds nothing to reach
}
