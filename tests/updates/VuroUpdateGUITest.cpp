/*
 * Drives VuroUpdateGUI, the firmware update page, against a simulated Vuro 2 through the
 * FirmwarePage fixture. A file is picked, the close-DAW and backup questions are answered, an
 * update-mode command goes out, the device returns in update mode, the file is streamed message by
 * message, and a final wait runs before the page asks for a reboot. The status text, view, problem
 * text and the suspension of the editor's bridge to the device are checked at each step, including
 * refused files, breaks mid-stream, an ignored or unanswered command and an abandoned backup. The
 * page's timers measure time against the fixture's now, so tests move it and call timerCallback
 * directly. The last tests build a bare page to check file drops and how device reports and
 * release tags set the status.
 */
#include "FirmwarePageFixture.h"
#include "../ui/GuiTestHelpers.h"

#include "model/VersionText.h"
#include "ui/LayoutDumpState.h"
#include "ui/UiTexts.h"

#include "BinaryData.h"

using namespace firmware_page;
using View = VuroUpdateGUI::VuroUpdateState;

TEST_F (FirmwarePage, StreamsAWhole4MiBFileOneMessageATickAndSaysUpdatedAfterTheWait)
{
    startPage();
    ASSERT_TRUE (connect());
    EXPECT_EQ (page->getStatusText(), "Vuro 2 firmware V.1.3.0-7c1e40a9");

    loadAndStart (16384);
    // Both questions were asked, close-DAW first; the update is now pending, and the bridge stays
    // suspended until the final wait ends, as checked further on.
    EXPECT_EQ (questions, (juce::StringArray { texts::closeDawQuestion, texts::backupQuestion }));
    EXPECT_TRUE (page->isUpdatePending());
    EXPECT_TRUE (editor->link.isBridgeToDeviceSuspended());

    // A late reply to an earlier query, before the device was greeted again, is no sign that it ignored the command.
    ASSERT_FALSE (editor->link.isConnected());
    // The link is down after the command, so this status 2 report is stale: the page keeps the
    // update pending and shows no problem.
    page->vuroStatusChanged (2, editor->link.getStatus().firmwareVersion);
    EXPECT_TRUE (page->isUpdatePending());
    EXPECT_EQ (page->getProblemText(), "");

    // The device drops off, comes back in update mode, and the stream starts by itself.
    ASSERT_TRUE (untilStreaming());
    EXPECT_EQ (page->getViewState(), View::Updating);
    EXPECT_EQ (page->getStatusText(), "Vuro 2 update in progress");

    // Ticks that come in a burst send no faster than one message a millisecond.
    const auto before = firmwareMessagesReceived();
    // The 1.0 tick allows one message; the two 0.4 ticks after it add up to 0.8, short of another
    // millisecond, so the count grows by exactly one.
    tick (1.0);
    tick (0.4);
    tick (0.4);
    EXPECT_EQ (firmwareMessagesReceived(), before + 1);

    // The progress bar follows the file.
    double lastProgress = page->getProgress();

    // 8000 ticks against 16384 messages: progress has moved but cannot yet reach 1.
    for (int i = 0; i < 8000; ++i)
        tick();

    EXPECT_GT (page->getProgress(), lastProgress);
    EXPECT_LT (page->getProgress(), 1.0);

    ASSERT_TRUE (streamToTheEnd (20000));
    // With the last message sent, the view turns Updated and the final wait begins.
    EXPECT_EQ (page->getViewState(), View::Updated);
    EXPECT_TRUE (page->isInFinalWait());
    EXPECT_EQ (page->getProblemText(), "");

    // The whole file, exactly, and one update command.
    EXPECT_EQ (firmwareMessagesReceived(), 16384);
    // The device received the file byte for byte, no malformed message, and the update-mode
    // command once.
    EXPECT_EQ (device->getFirmwareImage(), fileBytes);
    EXPECT_EQ (device->getFirmwareReception().malformed, 0);
    EXPECT_EQ (device->countLogLines ("update mode command"), 1);

    // The wait runs on the clock: a timer that fires early changes nothing.
    now += 5000;
    // Calling the callback by hand with the timer's id shows that the page checks the elapsed time
    // itself, and 5000 ms is short of the wait.
    page->timerCallback (VuroUpdateGUI::finalWaitTimer);
    EXPECT_TRUE (page->isInFinalWait());

    // After the wait the page asks for a reboot, falls back to Unavailable and lets the bridge to
    // the device run again.
    endFinalWait();
    EXPECT_FALSE (page->isInFinalWait());
    EXPECT_EQ (page->getStatusText(), "Vuro 2 updated: Please reboot it");
    EXPECT_EQ (page->getViewState(), View::Unavailable);
    EXPECT_FALSE (editor->link.isBridgeToDeviceSuspended());

    // Greeted again, the device is still in its boot loader: the reminder stays.
    ASSERT_TRUE (logShows ("hello, answering mode 1", 2));
    pumpFor (300);
    EXPECT_EQ (page->getStatusText(), "Vuro 2 updated: Please reboot it");

    // Rebooted, it runs the new firmware.
    device->reboot();
    // Once rebooted, the device reports its new version, and the status text takes it within 8 s.
    ASSERT_TRUE (pumpUntil ([this] { return page->getStatusText().startsWith ("Vuro 2 firmware V.1.6.0"); }, 8000));
}

TEST_F (FirmwarePage, ADeviceAlreadyInUpdateModeIsStreamedToAtOnceWithoutTheBackupQuestion)
{
    SimulatedVuro::Setup setup;
    // Mode 1 starts the simulated device in update mode, so the page sees status 1 before any file
    // is picked.
    setup.mode = 1;
    startPage (setup);
    ASSERT_TRUE (pumpUntil ([this] { return editor->link.getStatus().status == 1; }));
    EXPECT_TRUE (page->getStatusText().startsWith ("Vuro 2 Ready for update\n(V.1.3.0"));

    loadAndStart (20);
    // Only the close-DAW question: with the device already waiting, no backup and no update-mode
    // command are needed, and streaming starts at once.
    EXPECT_EQ (questions, (juce::StringArray { texts::closeDawQuestion }));
    EXPECT_TRUE (page->isStreaming());

    ASSERT_TRUE (streamToTheEnd (100));
    EXPECT_EQ (firmwareMessagesReceived(), 20);
    EXPECT_EQ (device->countLogLines ("update mode command"), 0);
}

// Three ways an update breaks off after 50 messages: the device unplugs, the device leaves update
// mode, or the test unplugs it so the page's next send fails. Each must stop streaming with a
// problem text, drop the file and the pending update, resume the bridge, and settle on the view
// the device's present state calls for.
TEST_F (FirmwarePage, AnUpdateThatCannotGoOnEndsWithAClearMessageAndNoHang)
{
    using Faults = SimulatedVuro::Faults;

    struct Case
    {
        const char* name;
        Faults faults;
        std::function<void (FirmwarePage&)> midStream;   // what happens after 50 messages
        bool ticking;                                    // the stream goes on ticking until it ends
        const char* problem;
        // The view the page settles on: Unavailable when the device is gone, the release view when
        // it is back in normal mode.
        View view;
    };

    // In the first two cases the simulated device acts on its own; the third unplugs from the test
    // and keeps ticking, since only an attempt to send shows the failure.
    const Case cases[] = {
        { "unplugged mid-stream",
          faultsOf ([] (Faults& f) { f.unplugAfterFirmwareMessages = 50; }), {}, false,
          "The update stopped: the Vuro 2 was disconnected before the whole file was sent.", View::Unavailable },
        { "leaves update mode mid-stream",
          faultsOf ([] (Faults& f) { f.leaveUpdateModeAfterFirmwareMessages = 50; }), {}, false,
          "The update stopped: the Vuro 2 was disconnected before the whole file was sent.", View::ReleaseNotCompared },
        { "a message the link cannot send",
          {}, [] (FirmwarePage& t) { t.device->unplug(); }, true,
          "The update stopped: a message could not be sent to the Vuro 2.", View::Unavailable },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts a fresh page and device with its own faults.
        startPage ({}, c.faults);
        ASSERT_TRUE (connect());

        loadAndStart (1000);
        ASSERT_TRUE (untilStreaming());

        // The page's own timer may have sent the first message already: 50 in all, the last one the device acts on.
        for (int sent = firmwareMessagesReceived(); sent < 50; ++sent)
            tick();

        if (c.midStream != nullptr)
            c.midStream (*this);

        // Ticking inside the wait makes the third case try to send after the unplug; the other two
        // end without it.
        ASSERT_TRUE (pumpUntil ([&] { if (c.ticking) tick(); return ! page->isStreaming(); }, 8000));
        EXPECT_EQ (page->getProblemText(), c.problem);
        EXPECT_FALSE (page->isUpdatePending());
        EXPECT_EQ (page->getUpdateFile(), nullptr);
        EXPECT_FALSE (editor->link.isBridgeToDeviceSuspended());

        // The page settles on the device's state as it is now.
        ASSERT_TRUE (pumpUntil ([&] { return page->getViewState() == c.view; }, 8000)) << (int) page->getViewState();
        // At most one message beyond the 50 reaches the device before the stream stops.
        EXPECT_LE (device->getFirmwareReception().messages, 51);
        // The case's page and device are torn down here so that the next startPage starts afresh.
        TearDown();
    }
}

// The update-mode command can fail in two ways. With ignoreUpdateCommand the device greets again
// in normal mode, which ends the pending update at once. With the device silent and then
// unplugged, the update stays pending until updateModeTimeoutMs has passed on the clock.
TEST_F (FirmwarePage, AnUpdateCommandTheDeviceIgnoresEndsThePendingUpdate)
{
    // Greeted again in normal mode.
    startPage ({}, faultsOf ([] (SimulatedVuro::Faults& f) { f.ignoreUpdateCommand = true; }));
    ASSERT_TRUE (connect());
    loadAndStart (10);
    ASSERT_TRUE (pumpUntil ([this] { return ! page->isUpdatePending(); }, 8000));
    EXPECT_EQ (page->getProblemText(), "The Vuro 2 did not enter update mode: nothing was sent. Please try again.");
    EXPECT_EQ (page->getViewState(), View::ReleaseNotCompared);

    // Gone after the command and never back: the time-out ends it.
    TearDown();
    startPage();
    ASSERT_TRUE (connect());
    // The fault is set after connect, so the greeting has already gone through.
    device->setFaults (faultsOf ([] (SimulatedVuro::Faults& f) { f.silent = true; }));
    loadAndStart (10);
    device->unplug();
    ASSERT_TRUE (pumpUntil ([this] { return editor->link.getStatus().status == 0; }));
    EXPECT_TRUE (page->isUpdatePending()) << "a device restarting may take a while";

    // One millisecond short of the time-out leaves the update pending; the next millisecond
    // reaches it, so the limit is reached at exactly updateModeTimeoutMs.
    now += VuroUpdateGUI::updateModeTimeoutMs - 1;
    page->timerCallback (VuroUpdateGUI::updateModeTimer);
    EXPECT_TRUE (page->isUpdatePending());

    now += 1;
    page->timerCallback (VuroUpdateGUI::updateModeTimer);
    EXPECT_FALSE (page->isUpdatePending());
    EXPECT_EQ (page->getProblemText(), "The Vuro 2 did not enter update mode in time: nothing was sent. Please try again.");
    // With no device connected, the page falls back to Unavailable.
    EXPECT_EQ (page->getViewState(), View::Unavailable);
}

// An empty File as the dialog's answer cancels the backup's save. The update must then stay
// unstarted, and a later Save As must not be taken for the backup; only a backup saved after a
// fresh start click lets the command go out.
TEST_F (FirmwarePage, AnAbandonedBackupStartsNothingNowOrAtALaterSaveAs)
{
    startPage();
    ASSERT_TRUE (connect());

    // Yes to the backup; the save dialog is cancelled.
    {
        // ScopedFileDialogAnswers answers the save dialog with the files given, here with a
        // cancel.
        ScopedFileDialogAnswers dialogs ({ juce::File() });
        loadAndStart (10, true);
        EXPECT_TRUE (page->isWaitingForBackup());
        // The wait for the backup ends only while messages are being pumped.
        ASSERT_TRUE (pumpUntil ([this] { return ! page->isWaitingForBackup(); }, 10000));
    }

    EXPECT_EQ (page->getProblemText(), "The backup was not saved: the update did not start.");
    EXPECT_EQ (page->getViewState(), View::FileLoaded) << "the file stays, to be started again";

    // An unrelated Save As later on sends nothing to the device.
    {
        ScopedFileDialogAnswers dialogs ({ scratch.folder.getChildFile ("song") });
        // A Save As of the project to song, written as song.vuproj, while nothing waits for a
        // backup.
        projects().saveAsProjectToFile();
        ASSERT_TRUE (pumpUntil ([this] { return scratch.folder.getChildFile ("song.vuproj").existsAsFile(); }));
    }

    pumpFor (300);
    EXPECT_FALSE (page->isUpdatePending());
    EXPECT_EQ (device->countLogLines ("update mode command"), 0);

    // A backup that is saved starts the update.
    {
        ScopedFileDialogAnswers dialogs ({ scratch.folder.getChildFile ("backup") });
        // One answer for each of the two questions: yes to closing the DAW and yes to the backup.
        answers = { 1, 1 };
        page->onStartClicked();
        ASSERT_TRUE (pumpUntil ([this] { return page->isUpdatePending(); }, 10000));
    }

    // The backup was written where the dialog pointed, and only then did the command go out.
    EXPECT_TRUE (scratch.folder.getChildFile ("backup.vuproj").existsAsFile());
    EXPECT_TRUE (logShows ("update mode command"));
}

// Every refused file sets a problem text naming the reason, keeps the release view and makes
// startUpdate do nothing; after all of them, no update-mode command has reached the device.
TEST_F (FirmwarePage, RefusesFilesItCannotSendAndSaysWhy)
{
    startPage();
    ASSERT_TRUE (connect());

    // Built as in the file tests: the last F7 becomes 01 and a new F7 follows, so the file holds
    // whole messages one byte over the limit.
    auto tooLarge = firmwareImage (16384);
    tooLarge.back() = 0x01;
    tooLarge.push_back (0xf7);

    // The reasons follow the file's problem: not a file, not SysEx, not whole messages, too large.
    const struct { const char* name; juce::File file; const char* why; } cases[] = {
        { "missing",        scratch.folder.getChildFile ("none.syx"),                 "it is missing, a folder or not a regular file" },
        { "not SysEx",      scratch.write ("text.syx", { 'h', 'i' }),                 "it holds bytes outside SysEx messages" },
        { "stray F7",       scratch.write ("stray.syx", { 0xf0, 0x01, 0xf7, 0xf7 }),  "it is empty, cut short or holds a stray end byte" },
        { "cut short",      scratch.write ("short.syx", { 0xf0, 0x01, 0xf7, 0xf0 }),  "it is empty, cut short or holds a stray end byte" },
        { "empty",          scratch.write ("empty.syx", {}),                          "it is empty, cut short or holds a stray end byte" },
        { "too large",      scratch.write ("large.syx", tooLarge),                    "larger than 4 MB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        page->onFilePicked (c.file);
        EXPECT_TRUE (page->getProblemText().contains (c.why)) << page->getProblemText();
        EXPECT_EQ (page->getViewState(), View::ReleaseNotCompared);

        page->startUpdate();
        EXPECT_FALSE (page->isUpdatePending());
    }

    pumpFor (300);
    EXPECT_EQ (device->countLogLines ("update mode command"), 0);

    // A good file afterwards is taken, and the reason goes.
    page->onFilePicked (scratch.write ("good.syx", firmwareImage (3)));
    EXPECT_EQ (page->getViewState(), View::FileLoaded);
    EXPECT_EQ (page->getProblemText(), "");
}

// While streaming, a picked or dropped file is refused with a problem text, and the page keeps the
// same SysexUpdateFile object, compared by pointer. Refreshing the release state keeps the update
// view, and after the last message it shows Updated.
TEST_F (FirmwarePage, DuringAnUpdateTheFileStaysAndTheUpdateStaysShown)
{
    startPage();
    ASSERT_TRUE (connect());
    loadAndStart (100);
    ASSERT_TRUE (untilStreaming());
    const auto* file = page->getUpdateFile();

    page->onFilePicked (scratch.write ("other.syx", firmwareImage (5)));
    page->filesDropped ({ scratch.write ("dropped.syx", firmwareImage (5)).getFullPathName() }, 10, 10);
    EXPECT_EQ (page->getUpdateFile(), file);
    EXPECT_EQ (page->getProblemText(), "An update is under way: the firmware file cannot be replaced now.");

    page->refreshReleaseState();
    EXPECT_EQ (page->getViewState(), View::Updating);

    ASSERT_TRUE (streamToTheEnd (200));

    // Before the device's late replies come in: a status report in the wait shows a release view.
    page->refreshReleaseState();
    EXPECT_EQ (page->getViewState(), View::Updated);

    // All 100 messages arrived with the file's exact bytes: the refused files changed nothing.
    EXPECT_EQ (firmwareMessagesReceived(), 100);
    EXPECT_EQ (device->getFirmwareImage(), fileBytes);
}

// A table of states, each reached from a freshly connected page, and the steps each state takes.
// After every step the status text, the view and whether the very same file object is still loaded
// are checked. A state appears more than once because each case starts anew and runs its steps in
// order on one page: in the final wait, for example, a status 0 report followed by the wait's end
// leaves Disconnected rather than the reboot reminder.
TEST_F (FirmwarePage, EachStateTakesReportsAndPicksAsTheStatusRulesSay)
{
    using Act = std::function<void()>;

    const auto version = parseVersion ("V.1.3.0-7c1e40a9");
    // Reports carry V.1.3.0-7c1e40a9, so texts such as firmware and readyForUpdate show it.
    const auto report = [this, version] (std::uint8_t status) -> Act { return [this, version, status] { page->vuroStatusChanged (status, version); }; };
    // The file is made only when the step runs, in that case's scratch folder, not when the table
    // is built.
    const auto pick = [this] (std::function<juce::File()> file) -> Act { return [this, file] { page->onFilePicked (file()); }; };
    const auto missing = [this] { return scratch.folder.getChildFile ("gone.syx"); };
    const auto folder = [this] { return scratch.folder; };
    // Two bytes outside any SysEx message: a file that exists but is not valid.
    const auto invalid = [this] { return scratch.write ("text.syx", { 'h', 'i' }); };

    // The states, reached with the simulated Vuro 2.
    const Act fileLoaded = [this] { page->onFilePicked (scratch.write ("update.syx", firmwareImage (10))); };
    // Accepted: the command is out and the update pending, but the device has not yet come back in
    // update mode.
    const Act accepted = [this] { loadAndStart (10); ASSERT_TRUE (page->isUpdatePending() && ! page->isStreaming()); };
    // true answers yes to the backup; the dialog answers set below cancel its save.
    const Act waitingForBackup = [this] { loadAndStart (10, true); ASSERT_TRUE (page->isWaitingForBackup()); };
    const Act streaming = [this] { loadAndStart (200); ASSERT_TRUE (untilStreaming()); };
    const Act finalWait = [this] { loadAndStart (10); ASSERT_TRUE (untilStreaming()); ASSERT_TRUE (streamToTheEnd (100)); };

    const Act backToUpdateMode = [this] { ASSERT_TRUE (untilStreaming()); };
    const Act waitEnds = [this] { endFinalWait(); };
    // The cancelled save dialog ends the wait once messages are pumped.
    const Act backupCancelled = [this] { ASSERT_TRUE (pumpUntil ([this] { return ! page->isWaitingForBackup(); }, 10000)); };

    const juce::String firmware ("Vuro 2 firmware V.1.3.0-7c1e40a9"), disconnected ("Vuro 2 Disconnected"),
                       readyForUpdate ("Vuro 2 Ready for update\n(V.1.3.0-7c1e40a9)"), reboot ("Vuro 2 updated: Please reboot it");

    struct Step { const char* what; Act act; juce::String text; View view; bool fileKept; };
    struct Case { const char* state; Act reach; std::vector<Step> steps; };

    // fileKept says whether a step leaves the same file loaded: a missing path or a folder keeps
    // it, an invalid file does not, and a stream broken by status 0 drops it.
    const std::vector<Case> cases {
        { "nothing loaded", {}, {
            { "status 1", report (1), readyForUpdate, View::ReleaseNotCompared, false } } },
        { "file loaded", fileLoaded, {
            { "a missing path",   pick (missing), firmware, View::ReleaseNotCompared, true },
            { "a folder",         pick (folder),  firmware, View::ReleaseNotCompared, true },
            { "an invalid file",  pick (invalid), firmware, View::ReleaseNotCompared, false } } },
        { "file loaded", fileLoaded, {
            { "status 3", report (3), "Vuro 2 port not available : Please close MIDI applications", View::Unavailable, true } } },
        { "update accepted, sending not started", accepted, {
            { "status 0",                 report (0),       disconnected,                  View::Unavailable, true },
            { "back in update mode",      backToUpdateMode, "Vuro 2 update in progress",   View::Updating,    true } } },
        { "sending", streaming, {
            { "status 0", report (0), disconnected, View::Unavailable, false } } },
        { "waiting for the backup", waitingForBackup, {
            { "status 2",             report (2),      firmware, View::ReleaseNotCompared, true },
            { "the backup cancelled", backupCancelled, firmware, View::ReleaseNotCompared, true } } },
        { "final wait", finalWait, {
            { "status 1",      report (1), readyForUpdate, View::ReleaseNotCompared, false },
            { "the wait ends", waitEnds,   reboot,         View::Unavailable,        false } } },
        { "final wait", finalWait, {
            { "status 2",      report (2), firmware, View::ReleaseNotCompared, false },
            { "the wait ends", waitEnds,   reboot,   View::Unavailable,        false } } },
        { "final wait", finalWait, {
            { "status 0",      report (0), disconnected, View::Unavailable, false },
            { "the wait ends", waitEnds,   disconnected, View::Unavailable, false } } },
    };

    // The backup's save dialog is cancelled.
    ScopedFileDialogAnswers dialogs ({});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        startPage();
        ASSERT_TRUE (connect());

        // The nothing-loaded case has no act to reach it: the connected page is already its state.
        if (c.reach != nullptr)
            c.reach();

        // ASSERTs inside the lambdas return only from the lambda, so a fatal failure there is
        // checked here to stop the case.
        ASSERT_FALSE (HasFatalFailure());

        for (const auto& step : c.steps)
        {
            SCOPED_TRACE (step.what);
            const auto* before = page->getUpdateFile();
            step.act();
            ASSERT_FALSE (HasFatalFailure());

            EXPECT_EQ (page->getStatusText(), step.text);
            EXPECT_EQ (page->getViewState(), step.view);
            // A step that begins with no file can never count as keeping one.
            EXPECT_EQ (before != nullptr && page->getUpdateFile() == before, step.fileKept);
        }

        // Each case ends its page and device so that the next one starts afresh.
        TearDown();
    }
}

// For each view the page can show, each listed component must be visible and show the expected SVG
// from BinaryData, every DrawableButton must show its picture whole, and the updating and updated
// pictures must lie inside the file button's place in the large row.
TEST_F (FirmwarePage, EveryPictureShowsWholeInItsPlaceInEveryView)
{
    using Act = std::function<void()>;
    using gui_test::findNamed;

    const auto version = parseVersion ("V.1.3.0-7c1e40a9");
    const Act connected = [this] { ASSERT_TRUE (connect()); };
    const Act newerRelease = [this, version]
    {
        // Status 2 with V.1.3.0, then a release tagged V.1.4.0, gives the new-firmware view.
        page->vuroStatusChanged (2, version);
        auto release = std::make_unique<VersionInfo>();
        release->tag_name = "V.1.4.0-abcdefgh";
        page->applyLatestRelease (std::move (release));
    };
    // Status 3 with no known version makes the page unavailable.
    const Act unavailable = [this] { page->vuroStatusChanged (3, MidiSysexInterface::unknownVersion()); };
    const Act fileLoaded = [this] { ASSERT_TRUE (connect()); page->onFilePicked (scratch.write ("update.syx", firmwareImage (10))); };
    const Act updating = [this] { ASSERT_TRUE (connect()); loadAndStart (200); ASSERT_TRUE (untilStreaming()); };
    const Act updated = [this] { ASSERT_TRUE (connect()); loadAndStart (10); ASSERT_TRUE (untilStreaming()); ASSERT_TRUE (streamToTheEnd (100)); };

    struct Shown { const char* component; const char* svg; int size; };
    struct Case { const char* view; Act reach; std::vector<Shown> shown; };

    const std::vector<Case> cases {
        { "just built", {}, {
            { "checkForUpdateButton", BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize },
            { "downloadUpdateButton", BinaryData::btn_update_download_svg, BinaryData::btn_update_download_svgSize } } },
        { "release not compared", connected, {
            { "checkForUpdateButton", BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize },
            { "downloadUpdateButton", BinaryData::btn_update_drop_update_svg, BinaryData::btn_update_drop_update_svgSize } } },
        { "new firmware", newerRelease, {
            { "checkForUpdateButton", BinaryData::btn_new_firmware_svg, BinaryData::btn_new_firmware_svgSize },
            { "downloadUpdateButton", BinaryData::btn_update_drop_update_svg, BinaryData::btn_update_drop_update_svgSize } } },
        { "unavailable", unavailable, {
            { "downloadUpdateButton", BinaryData::btn_update_drop_update_svg, BinaryData::btn_update_drop_update_svgSize } } },
        { "file loaded", fileLoaded, {
            { "startButton", BinaryData::btn_update_stage2_svg, BinaryData::btn_update_stage2_svgSize } } },
        { "updating", updating, {
            { "updatingPicture", BinaryData::btn_update_stage3_svg, BinaryData::btn_update_stage3_svgSize } } },
        { "updated", updated, {
            { "updatedPicture", BinaryData::btn_update_stage4_svg, BinaryData::btn_update_stage4_svgSize } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.view);
        startPage();

        if (c.reach != nullptr)
            c.reach();

        ASSERT_FALSE (HasFatalFailure());

        // The large row's place: the file button fills it, and both pictures are centred in it.
        auto* fileButton = findNamed (*page, "downloadUpdateButton");
        ASSERT_NE (fileButton, nullptr);
        const auto largePlace = fileButton->getBounds().toFloat();
        // The large row's place is 172 x 130 in every view, and the checks below measure against
        // it.
        ASSERT_EQ (largePlace.getWidth(), 172.0f);
        ASSERT_EQ (largePlace.getHeight(), 130.0f);

        for (const auto& shown : c.shown)
        {
            SCOPED_TRACE (shown.component);
            auto* component = findNamed (*page, shown.component);
            ASSERT_NE (component, nullptr);
            EXPECT_TRUE (component->isVisible());

            // Parsed afresh from the same data, so the comparison is of content, not of objects.
            const auto expected = juce::Drawable::createFromImageData (shown.svg, (size_t) shown.size);
            const auto* picture = dynamic_cast<const juce::Drawable*> (component);

            // A DrawableButton is compared through the picture it shows now, which changes with
            // its state.
            if (auto* button = dynamic_cast<juce::DrawableButton*> (component))
                picture = gui_test::shownPicture (*button);

            EXPECT_TRUE (gui_test::samePicture (picture, expected.get()));
        }

        // Whatever each shows now, no picture on the page is cut off.
        for (auto* button : gui_test::findAll<juce::DrawableButton> (*page))
            EXPECT_TRUE (gui_test::showsWholePicture (*button));

        // Checked in every view, shown or not, so that no view can move a picture out of the
        // place.
        for (auto* name : { "updatingPicture", "updatedPicture" })
            EXPECT_TRUE (gui_test::liesInside (dynamic_cast<const juce::Drawable*> (findNamed (*page, name)), largePlace)) << name;

        TearDown();
    }
}

TEST (FirmwarePageDrops, TakesOneFileWhosePathHoldsSyx)
{
    // The page is a component, so JUCE's GUI must be initialised before it is built.
    juce::ScopedJuceInitialiser_GUI juce;
    VuroUpdateGUI page (nullptr, nullptr, nullptr, {});

    const struct { juce::StringArray files; bool wanted; } cases[] = {
        { { "/a/update.syx" },                     true },
        { { "/a/update.syx.bak" },                 true },
        { { "/a.syx/firmware" },                   true },
        { { "/a/update.SYX" },                     false },
        { { "/a/update.bin" },                     false },
        { { "/a/one.syx", "/a/two.syx" },          false },
        { {},                                      false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (page.isInterestedInFileDrag (c.files), c.wanted) << c.files.joinIntoString (",");
}

TEST (FirmwarePageStatus, ShowsEachDeviceStateAndTheReleaseComparison)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VuroUpdateGUI page (nullptr, nullptr, nullptr, {});
    // Records each on or off passed to firmwareReleaseCallback; only the last one is checked per
    // case.
    std::vector<bool> pulses;
    page.firmwareReleaseCallback = [&pulses] (bool on) { pulses.push_back (on); };

    const auto version = [] (int minor)
    {
        // version (5) shows as V.1.5.0-7c1e40a9 in the status text.
        data_structure::v1::Version v { 'V', 1, (std::uint8_t) minor, 0, { '7', 'c', '1', 'e', '4', '0', 'a', '9' } };
        return v;
    };

    const auto release = [] (const char* tag)
    {
        auto info = std::make_unique<VersionInfo>();
        info->tag_name = tag;
        return info;
    };

    EXPECT_EQ (page.getStatusText(), "Vuro 2 Disconnected");
    // layoutDumpState names the state of the release check: checking until a release is applied.
    EXPECT_EQ (layoutDumpState::get (page), "checking");

    page.vuroStatusChanged (2, version (5));
    EXPECT_EQ (page.getStatusText(), "Vuro 2 firmware V.1.5.0-7c1e40a9");
    EXPECT_EQ (page.getViewState(), View::ReleaseNotCompared);
    EXPECT_EQ (layoutDumpState::get (page), "checking");

    // Each tag is compared with the device's V.1.5.0: a newer one gives NewFirmware and a true
    // pulse, an equal or older one gives UpToDate, and a tag without the V. form cannot be
    // compared.
    const struct { const char* tag; View view; const char* text; bool pulse; const char* state; } cases[] = {
        { "V.1.6.0-abcdefgh", View::NewFirmware,        "Vuro 2 firmware V.1.5.0-7c1e40a9",                 true,  "newer" },
        { "V.1.5.0-00000000", View::UpToDate,           "Vuro 2 firmware V.1.5.0-7c1e40a9\n(up-to-date)",   false, "upToDate" },
        { "V.1.4.9-00000000", View::UpToDate,           "Vuro 2 firmware V.1.5.0-7c1e40a9\n(up-to-date)",   false, "upToDate" },
        { "1.6.0",            View::ReleaseNotCompared, "Vuro 2 firmware V.1.5.0-7c1e40a9",                 false, "notCompared" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tag);
        pulses.clear();
        // The release comes first and the status report after it; the report's result is what is
        // checked.
        page.applyLatestRelease (release (c.tag));
        page.vuroStatusChanged (2, version (5));
        EXPECT_EQ (page.getViewState(), c.view);
        EXPECT_EQ (page.getStatusText(), c.text);
        ASSERT_FALSE (pulses.empty());
        EXPECT_EQ (pulses.back(), c.pulse);
        EXPECT_EQ (layoutDumpState::get (page), c.state);
    }

    page.applyLatestRelease (release ("V.1.6.0-abcdefgh"));
    // With the port unavailable there is no device version to compare with, so even a newer
    // release sets no pulse.
    page.vuroStatusChanged (3, MidiSysexInterface::unknownVersion());
    EXPECT_EQ (page.getStatusText(), "Vuro 2 port not available : Please close MIDI applications");
    EXPECT_EQ (page.getViewState(), View::Unavailable);
    EXPECT_FALSE (pulses.back());
    EXPECT_EQ (layoutDumpState::get (page), "notCompared") << "no device to compare with";

    // A disconnected device gives the same view.
    page.vuroStatusChanged (0, MidiSysexInterface::unknownVersion());
    EXPECT_EQ (page.getStatusText(), "Vuro 2 Disconnected");
    EXPECT_EQ (page.getViewState(), View::Unavailable);

    // Opened while disconnected: a release view with an enabled file button.
    page.refreshReleaseState();
    EXPECT_EQ (page.getViewState(), View::ReleaseNotCompared);
}

// Right after the call the state is still checking; only after messages are pumped does it read
// failed, with the view left at ReleaseNotCompared.
TEST (FirmwarePageStatus, SaysWhenItsReleaseCheckEndedWithoutARelease)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VuroUpdateGUI page (nullptr, nullptr, nullptr, {});
    page.vuroStatusChanged (2, MidiSysexInterface::unknownVersion());

    page.firmwareReleaseFound (nullptr);
    EXPECT_EQ (layoutDumpState::get (page), "checking") << "the end is taken on the message thread";
    pumpFor (50);
    EXPECT_EQ (layoutDumpState::get (page), "failed");
    EXPECT_EQ (page.getViewState(), View::ReleaseNotCompared);
}
