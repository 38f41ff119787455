/*
 * Tests the top mode bar, which holds the project buttons, the live-mode and version buttons, and
 * the connection indicator. BarFixture builds the bar with a firmware pop-up and a project
 * manager, and records each call of the live-mode callback. The tests cover how the device status
 * sets the indicator and enables the buttons, and how a data major of 5 offers live mode. They
 * cover how the firmware page's release check starts the version button's 20 ms pulse timer, and
 * how the pulse callback lives and dies with the bar. They also cover how the project buttons
 * reach the project manager's file dialogs.
 */
#include "../ui/GuiTestHelpers.h"

#include "ui/SideInfoPanel.h"
#include "app/TopModeBar.h"
#include "app/ComponentLayoutDump.h"
#include "ui/UiTexts.h"
#include "project/FileDialogs.h"
#include "project/ProjectManager.h"
#include "updates/VuroUpdatePopUpContainer.h"

#include <cstring>

using namespace gui_test;

namespace
{
    data_structure::v1::Version version (std::uint8_t major)
    {
        // Builds a version with 'V', the given major, 0 and 3, and an eight-character commit.
        return { 'V', major, 0, 3, { 'd', '3', '4', 'd', '9', '5', '2', 'd' } };
    }

    data_structure::v1::Version unknownVersion()
    {
        data_structure::v1::Version v;
        // Every byte set to 0xff, the version the tests treat as not yet known.
        std::memset (&v, 0xff, sizeof (v));
        return v;
    }

    /** A top bar with its firmware pop-up and project manager, and the live-mode callback's calls. */
    struct BarFixture
    {
        BarFixture()
        {
            bar.setSize (1200, 60);
            // The callback logs each request, and its return value decides whether the bar accepts
            // the switch, following acceptLive.
            bar.setLiveModeCallback ([this] (bool on) { liveCalls.push_back (on); return acceptLive; });
        }

        juce::DrawableButton& button (const char* name)    { return *dynamic_cast<juce::DrawableButton*> (findNamed (bar, name)); }
        ComponentDrawable& indicator()                     { return *dynamic_cast<ComponentDrawable*> (findNamed (bar, "connectionIndicator")); }

        // Returns the first of the indicator's three pictures that is visible, or -1 when none is.
        int shownIndicatorState()
        {
            for (int s = 0; s < 3; ++s)
                if (indicator().getPicture (s) != nullptr && indicator().getPicture (s)->isVisible())
                    return s;
            return -1;
        }

        ProjectManager projects { nullptr, nullptr };
        VuroUpdatePopUpContainer firmwarePopUp { nullptr, nullptr, {} };
        // Declared after the pop-up and the project manager because the bar is built from both,
        // and members are built in declaration order.
        TopModeBar bar { &firmwarePopUp, projects };
        std::vector<bool> liveCalls;
        bool acceptLive = true;
    };
}

TEST (TopModeBar, StartsDisconnectedWithItsButtonsInPlace)
{
    BarFixture f;

    EXPECT_FALSE (f.button ("liveButton").isEnabled());
    EXPECT_FALSE (f.button ("versionButton").isEnabled());
    EXPECT_EQ (f.shownIndicatorState(), 1);
    EXPECT_EQ (f.bar.getProjectName(), "");

    struct Expected { const char* name; juce::Rectangle<int> bounds; };
    // The project buttons sit 43 apart from x 160. On the right, the indicator ends 10 px before
    // 1200, with the version and live buttons stepping 80 and then 85 further left.
    const Expected layout[] = {
        { "openButton",          { 160, 1, 43, 57 } },
        { "newProjectButton",    { 203, 1, 43, 57 } },
        { "saveProjButton",      { 246, 1, 43, 57 } },
        { "saveAsProjButton",    { 289, 1, 43, 57 } },
        { "connectionIndicator", { 1115, 0, 75, 60 } },
        { "versionButton",       { 1035, 0, 75, 60 } },
        { "liveButton",          { 950, 0, 75, 60 } },
    };

    for (auto& e : layout)
    {
        auto* c = findNamed (f.bar, e.name);
        ASSERT_NE (c, nullptr) << e.name;
        EXPECT_EQ (c->getBounds(), e.bounds) << e.name;
        EXPECT_FALSE (c->getWantsKeyboardFocus()) << e.name;
    }
}

TEST (TopModeBar, FollowsTheLinkStatus)
{
    struct Case { std::uint8_t status; int indicator; bool versionEnabled; bool versionOn; };
    // Status 1 and 2 show indicator picture 0 and enable the version button, and only 2 toggles it
    // on. Status 3 shows picture 2. Status 0 and the unlisted 9 fall back to picture 1.
    const Case cases[] = { { 1, 0, true, false }, { 2, 0, true, true }, { 3, 2, false, false }, { 0, 1, false, false }, { 9, 1, false, false } };

    for (auto& c : cases)
    {
        BarFixture f;
        f.bar.vuroStatusChanged (c.status, unknownVersion());

        EXPECT_EQ (f.shownIndicatorState(), c.indicator) << "status " << (int) c.status;
        EXPECT_EQ (f.button ("versionButton").isEnabled(), c.versionEnabled) << "status " << (int) c.status;
        EXPECT_EQ (f.button ("versionButton").getToggleState(), c.versionOn) << "status " << (int) c.status;
        EXPECT_FALSE (f.button ("liveButton").isEnabled()) << "no data version yet";
    }
}

TEST (TopModeBar, LiveModeIsOfferedOnlyForDataVersion5AndEndsWithTheConnection)
{
    BarFixture f;
    auto& live = f.button ("liveButton");

    // Connected first; live mode further needs data major 5.
    f.bar.vuroStatusChanged (2, unknownVersion());
    f.bar.dataVersionReceived (version (4));
    EXPECT_FALSE (live.isEnabled()) << "a device of data major 4";

    f.bar.dataVersionReceived (version (5));
    EXPECT_TRUE (live.isEnabled());
    EXPECT_FALSE (live.getToggleState());

    f.bar.dataVersionReceived (unknownVersion());
    // The all-0xff version keeps the last major seen.
    EXPECT_TRUE (live.isEnabled()) << "the unknown version changes nothing";

    // A refused switch leaves the toggle; an accepted one moves it.
    f.acceptLive = false;
    // A click reaches the callback asynchronously, so messages must be pumped before the toggle is
    // read.
    live.triggerClick();
    pumpMessages (50);
    // The callback refused, so the toggle stays off although it was asked.
    EXPECT_FALSE (live.getToggleState());

    f.acceptLive = true;
    live.triggerClick();
    pumpMessages (50);
    EXPECT_TRUE (live.getToggleState());
    EXPECT_EQ (f.liveCalls, (std::vector<bool> { true, true }));

    // Disconnecting turns it off without a click, telling the callback once.
    f.liveCalls.clear();
    // A disconnect turns live mode off itself, calling the callback once with false.
    f.bar.vuroStatusChanged (0, unknownVersion());
    EXPECT_FALSE (live.isEnabled());
    EXPECT_FALSE (live.getToggleState());
    EXPECT_EQ (f.liveCalls, (std::vector<bool> { false }));
    EXPECT_EQ (f.shownIndicatorState(), 1);
    EXPECT_FALSE (f.button ("versionButton").isEnabled());
}

TEST (TopModeBar, SetLiveStateClicksOnlyWhenItChangesSomething)
{
    BarFixture f;
    auto& live = f.button ("liveButton");

    // The live button is still disabled, so the request is dropped without a callback.
    f.bar.setLiveState (true);
    pumpMessages (50);
    EXPECT_TRUE (f.liveCalls.empty()) << "disabled: nothing";

    f.bar.vuroStatusChanged (2, unknownVersion());
    f.bar.dataVersionReceived (version (5));

    f.bar.setLiveState (false);
    pumpMessages (50);
    EXPECT_TRUE (f.liveCalls.empty()) << "already off";

    f.bar.setLiveState (true);
    // setLiveState clicks asynchronously, so the toggle moves only after the pump.
    EXPECT_FALSE (live.getToggleState()) << "the click comes through the message loop";
    pumpMessages (50);
    EXPECT_TRUE (live.getToggleState());
    EXPECT_EQ (f.liveCalls, (std::vector<bool> { true }));
}

TEST (TopModeBar, TheVersionButtonPulsesWhileTheFirmwarePageSaysSo)
{
    // The expected values fit 0.5 + 0.5 * sin(pi * t / 2500). At t = 20 that is 0.5 + 0.5 *
    // 0.02513 = 0.5126, and t = 1250 gives 1.0.
    EXPECT_FLOAT_EQ (TopModeBar::pulseAlpha (0), 0.5f);
    EXPECT_NEAR (TopModeBar::pulseAlpha (20), 0.5126f, 0.0005f);
    EXPECT_FLOAT_EQ (TopModeBar::pulseAlpha (1250), 1.0f);
    EXPECT_NEAR (TopModeBar::pulseAlpha (2500), 0.5f, 1.0e-6f);

    BarFixture f;
    // The bar installs its pulse switch on the firmware page when it is built.
    auto& pulse = f.firmwarePopUp.getUpdateGUI().firmwareReleaseCallback;
    ASSERT_TRUE (pulse != nullptr) << "the bar installs its pulse switch";

    pulse (true);
    EXPECT_TRUE (f.bar.isTimerRunning (TopModeBar::pulseTimer));
    EXPECT_EQ (f.bar.getTimerInterval (TopModeBar::pulseTimer), 20);
    pumpMessages (100);
    EXPECT_LT (f.button ("versionButton").getAlpha(), 1.0f);

    // The window tests read the pulse from the layout dump, after the bounds.
    auto stateLines = [&f]
    {
        auto lines = juce::StringArray::fromLines (ComponentLayoutDump::describe (f.bar));
        lines.removeEmptyStrings();
        juce::StringArray states;
        for (auto& l : lines)
            if (l.startsWith ("state "))
                states.add (l);
        // The last non-empty line of the dump must be a state line, which shows that states come
        // after every bounds line.
        EXPECT_TRUE (lines[lines.size() - 1].startsWith ("state ")) << "states follow every bounds line";
        return states.joinIntoString ("|");
    };
    EXPECT_EQ (stateLines(), "state versionButton pulsing");

    pulse (false);
    EXPECT_FALSE (f.bar.isTimerRunning (TopModeBar::pulseTimer));
    EXPECT_EQ (f.button ("versionButton").getAlpha(), 1.0f);
    EXPECT_EQ (stateLines(), "state versionButton still");
}

TEST (TopModeBar, PulsesOnlyWhileAConnectedDeviceHasOlderFirmwareThanTheLatestRelease)
{
    // A device on firmware 1.5.0, whose commit is all zero bytes.
    const data_structure::v1::Version firmware150 { 'V', 1, 5, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };

    struct Case { const char* releaseTag; bool pulses; };
    // Only a strictly newer release tag with a commit part starts the pulse. The same version with
    // another commit, an older version, a tag without a commit, or no release all leave it still.
    const std::vector<Case> releases {
        { "V.1.6.0-abcdefgh", true },
        { "V.1.5.0-12345678", false },   // the same version, another commit
        { "V.1.4.9-abcdefgh", false },   // older than the device's
        { "V.1.6.0",          false },   // a tag that does not read
        { nullptr,            false },   // no release known
    };

    for (auto& c : releases)
    {
        BarFixture f;
        auto& page = f.firmwarePopUp.getUpdateGUI();

        if (c.releaseTag != nullptr)
        {
            auto release = std::make_unique<VersionInfo>();
            release->tag_name = c.releaseTag;
            page.firmwareReleaseFound (std::move (release));
            pumpMessages (50);
            ASSERT_NE (page.getLatestFirmwareRelease(), nullptr);
        }

        // The device link tells the bar first, then the page.
        f.bar.vuroStatusChanged (2, firmware150);
        page.vuroStatusChanged (2, firmware150);
        // The bar's pulse and the page's new-firmware flag must agree after both hear the same
        // status.
        EXPECT_EQ (f.bar.isTimerRunning (TopModeBar::pulseTimer), c.pulses) << (c.releaseTag ? c.releaseTag : "none");
        EXPECT_EQ (page.isNewFirmwareAvailable(), c.pulses);
    }

    // Leaving normal mode stops the pulse, whichever way the device goes; back in normal mode it pulses again.
    for (std::uint8_t status : { 0, 1, 3, 7 })
    {
        BarFixture f;
        auto& page = f.firmwarePopUp.getUpdateGUI();
        auto release = std::make_unique<VersionInfo>();
        release->tag_name = "V.1.6.0-abcdefgh";
        page.firmwareReleaseFound (std::move (release));
        pumpMessages (50);

        f.bar.vuroStatusChanged (2, firmware150);
        page.vuroStatusChanged (2, firmware150);
        pumpMessages (60);
        ASSERT_TRUE (f.bar.isTimerRunning (TopModeBar::pulseTimer));

        // Any status other than 2 stops the pulse and restores full alpha at once, before the page
        // hears of it.
        f.bar.vuroStatusChanged (status, unknownVersion());
        EXPECT_FALSE (f.bar.isTimerRunning (TopModeBar::pulseTimer)) << (int) status;
        EXPECT_EQ (f.button ("versionButton").getAlpha(), 1.0f) << (int) status;

        page.vuroStatusChanged (status, unknownVersion());
        EXPECT_FALSE (f.bar.isTimerRunning (TopModeBar::pulseTimer)) << (int) status;

        // Back in status 2 with the same firmware, the pulse starts again without a fresh release.
        f.bar.vuroStatusChanged (2, firmware150);
        page.vuroStatusChanged (2, firmware150);
        EXPECT_TRUE (f.bar.isTimerRunning (TopModeBar::pulseTimer)) << (int) status;
    }
}

TEST (TopModeBar, ThePulseSwitchGoesWithTheBar)
{
    VuroUpdatePopUpContainer firmwarePopUp { nullptr, nullptr, {} };
    ProjectManager projects { nullptr, nullptr };

    {
        // Once the bar is destroyed at the end of this block, the page's callback is cleared, so
        // the page does not keep pointing into a dead bar.
        TopModeBar bar (&firmwarePopUp, projects);
        EXPECT_TRUE (firmwarePopUp.getUpdateGUI().firmwareReleaseCallback != nullptr);
    }

    EXPECT_TRUE (firmwarePopUp.getUpdateGUI().firmwareReleaseCallback == nullptr);
}

TEST (TopModeBar, ProjectButtonsReachTheProjectManager)
{
    BarFixture f;
    std::vector<FileDialogs::Request> requests;
    // Every file dialog goes to this answerer and returns an empty file, so each request is
    // recorded and then treated as cancelled.
    FileDialogs::setAnswerer ([&] (const FileDialogs::Request& r) { requests.push_back (r); return juce::File(); });

    f.projects.project.setProperty ("name", "Old Name", nullptr);

    f.button ("openButton").triggerClick();
    f.button ("saveAsProjButton").triggerClick();
    f.button ("saveProjButton").triggerClick();     // no file yet: save as
    f.button ("newProjectButton").triggerClick();
    pumpMessages (100);
    FileDialogs::setAnswerer ({});

    // Three requests: open, save as, and save, which falls back to save as. New project shows no
    // dialog.
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (requests[0].title, "Open Project");
    EXPECT_EQ (requests[1].title, "Save Project");
    EXPECT_EQ (requests[2].title, "Save Project");
    // New project resets the name set above to "New Project".
    EXPECT_EQ (f.projects.project["name"].toString(), "New Project");
}

TEST (TopModeBar, HoverHelpNeedsTheSidePanel)
{
    SideInfoPanel side;
    BarFixture f;
    f.bar.addToDesktop (0);
    f.bar.setVisible (true);

    auto& save = f.button ("saveProjButton");
    moveMouse (f.bar, centreInWindow (save));
    // No side panel is set yet, so hovering a button shows no help.
    EXPECT_EQ (side.getHelpText(), "");
    moveMouse (f.bar, { 600.0f, 30.0f });

    f.bar.setSideInfoPanel (&side);
    moveMouse (f.bar, centreInWindow (save));
    EXPECT_EQ (side.getHelpText(), texts::saveProjectHelp);

    moveMouse (f.bar, centreInWindow (f.indicator()));
    // The connection indicator carries its own help text, just like the buttons.
    EXPECT_EQ (side.getHelpText(), texts::connectionHelp);

    f.bar.removeFromDesktop();
}
