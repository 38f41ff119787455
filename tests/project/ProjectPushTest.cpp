/*
 * Drives the project manager against a simulated device over a loopback MIDI link and judges each
 * push by the device's log, whose lines keep their order and carry times, and by the layout image
 * the device received for each slot. Live mode sends the selected slot's layout at the next tick
 * after an edit, once per burst of edits. A project push sends slots 7 down to 0, then bank
 * select, the program change of the editor's current slot and the project-pushed command. Each
 * test calls start() and connect() and then clears the device log, so that only its own traffic is
 * counted. Fault runs check that each push ends, that the user is told which slots were not sent,
 * and that the project is left as it was.
 */
#include "ProjectFixtures.h"

#include "app/MainComponent.h"

using namespace project_fixtures;

namespace
{
    // Applies one change to a default Faults value, so a case table can set a single field inline;
    // the callable must take its argument by reference or the change is lost.
    template <typename Change>
    SimulatedVuro::Faults faultsWith (Change change)
    {
        SimulatedVuro::Faults faults;
        change (faults);
        return faults;
    }

    /** Slot n holds n + 1 faders, so that every slot's layout is its own. */
    void fillSlots (ProjectManager& projects)
    {
        // Runs from slot 7 down, so slot 0 is the last one passed to layoutSelected; each
        // selection comes before its faders because addFader writes into currentLayout. The faders
        // sit at columns 0, 3, 6 and so on, so slot 7 gets eight at columns 0 to 21.
        for (int slot = 7; slot >= 0; --slot)
        {
            projects.layoutSelected ({}, slot);

            for (int i = 0; i <= slot; ++i)
                addFader (projects.currentLayout, 3 * i);
        }
    }

    // The device's log text for the command that closes a successful project push; counting it
    // tells whether a push was reported as done.
    const juce::String projectPushed { "project pushed command" };

    juce::String notSent (const char* layouts)
    {
        // The single message a failed project push leaves for the user: the manager's failure text
        // and the slots not sent, counted from 1, so notSent ("4") names slot 3.
        return ProjectManager::projectPushFailedText + "\n(layouts not sent: " + layouts + ")";
    }
}

class ProjectPush : public ProjectWithDevice
{
public:
    /** Indices of the device's log lines, to check their order. */
    int lineOf (const juce::String& text, int from = 0) const
    {
        // auto drops the reference, so the log is copied once and lines the device adds during the
        // search are not seen; passing an earlier result plus 1 as from finds the next occurrence
        // of a text.
        const auto log = device->getLog();

        for (int i = from; i < log.size(); ++i)
            if (log[i].contains (text))
                return i;

        return -1;
    }

    void expectSlotsArrivedAsTheyAre (const std::vector<int>& slots)
    {
        for (auto slot : slots)
        {
            // Slots that are not listed go unchecked; each listed slot must have arrived and must
            // match slotImage byte for byte, the image of what the project holds for that slot
            // now.
            const auto received = device->getReceivedLayout (slot);
            // A failed ASSERT here returns only from this helper, so the calling test carries on
            // with its later checks.
            ASSERT_TRUE (received.has_value()) << "slot " << slot;
            EXPECT_EQ (*received, slotImage (projects(), slot)) << "slot " << slot;
        }
    }
};

TEST_F (ProjectPush, LiveModeSendsTheEditedLayoutAtTheNextTickAndABurstOfEditsOnce)
{
    start();
    ASSERT_TRUE (connect());
    device->clearLog();

    // Switched on without an edit, it sends the current layout once.
    projects().setLiveMode (true);
    ASSERT_TRUE (logShows ("program change 0 on channel 1"));
    expectSlotsArrivedAsTheyAre ({ 0 });

    // The layout comes first, then bank select as controller 0 = 127 and controller 32 = 1, then
    // the program change of slot 0.
    const auto received = lineOf ("received layout LYTC00");
    EXPECT_LT (received, lineOf ("control change 0 = 127 on channel 1"));
    EXPECT_LT (lineOf ("control change 0 = 127"), lineOf ("control change 32 = 1 on channel 1"));
    EXPECT_LT (lineOf ("control change 32 = 1"), lineOf ("program change 0 on channel 1"));

    // 600 ms spans more than two 250 ms ticks, so a second send of the unchanged layout would show
    // up as a second reception.
    pumpFor (600);
    EXPECT_EQ (device->countLogLines ("receiving LYTC00"), 1);

    // Three edits within one tick: one push, of the last state. A controller
    // sent with the edits marks their time in the device's log.
    device->clearLog();
    // juce numbers channels from 1, so this is controller 119 on channel 16; its log line gives
    // the time of the edits.
    editor->link.sendMessage (juce::MidiMessage::controllerEvent (16, 119, 0));

    // Three faders added back to back, within one tick, must give a single transfer of the final
    // state.
    for (int column : { 0, 4, 8 })
        addFader (current(), column);

    ASSERT_TRUE (logShows ("received layout LYTC00"));
    pumpFor (600);
    EXPECT_EQ (device->countLogLines ("receiving LYTC00"), 1);
    expectSlotsArrivedAsTheyAre ({ 0 });
    // Byte 20 of the image reads 3 here, after three faders were added; later tests expect 1 after
    // one fader and 0 after undo.
    EXPECT_EQ ((*device->getReceivedLayout (0))[20], 3);

    const auto edited = timeOf (logLines ("control change 119")[0]);
    const auto started = timeOf (logLines ("receiving LYTC00")[0]);
    const auto arrived = timeOf (logLines ("received layout LYTC00")[0]);

    // Printed for information only; the check below bounds just the wait for the first byte.
    std::printf ("edit to first byte %.1f ms, transfer %.1f ms\n", started - edited, arrived - started);
    EXPECT_LE (started - edited, 250.0 + 100.0) << "the tick is 250 ms; 100 ms for a busy machine";
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (ProjectPush, AProjectPushSendsSlotSevenFirstAndSelectsTheCurrentSlotAtTheEnd)
{
    start();
    ASSERT_TRUE (connect());
    // Slot 2 is selected after filling, so the closing program change can only come from the
    // editor's current slot and not from slot 0, which fillSlots leaves selected.
    fillSlots (projects());
    projects().layoutSelected ({}, 2);
    device->clearLog();

    // The push runs asynchronously: isPushingProject is true right after the call and false again
    // once the command has been logged.
    EXPECT_TRUE (projects().pushProject());
    EXPECT_TRUE (projects().isPushingProject());
    ASSERT_TRUE (logShows (projectPushed));

    const auto receptions = logLines ("receiving LYTC");
    // Eight receptions: one per slot, none sent twice.
    ASSERT_EQ (receptions.size(), 8);

    // i = 0 expects LYTC07 and i = 7 expects LYTC00, because the push counts down.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (receptions[i].contains ("LYTC0" + juce::String (7 - i))) << receptions[i];

    expectSlotsArrivedAsTheyAre ({ 0, 1, 2, 3, 4, 5, 6, 7 });

    // After the last layout, and once: bank select, the program of the editor's current slot, the command.
    const auto last = lineOf ("received layout LYTC00");
    EXPECT_LT (last, lineOf ("control change 0 = 127"));
    EXPECT_LT (lineOf ("control change 0 = 127"), lineOf ("control change 32 = 1"));
    EXPECT_LT (lineOf ("control change 32 = 1"), lineOf ("program change 2 on channel 1"));
    EXPECT_LT (lineOf ("program change 2 on channel 1"), lineOf (projectPushed));
    // A single program change means none was sent between slots.
    EXPECT_EQ (device->countLogLines ("program change"), 1);
    EXPECT_EQ (device->countLogLines (projectPushed), 1);

    EXPECT_FALSE (projects().isPushingProject());
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (ProjectPush, ASecondProjectPushStartsOverAfterTheTransferOnItsWay)
{
    start();
    ASSERT_TRUE (connect());
    fillSlots (projects());
    device->clearLog();

    projects().pushProject();
    projects().pushProject();

    ASSERT_TRUE (logShows (projectPushed));
    pumpFor (300);

    const auto receptions = logLines ("receiving LYTC");
    // Nine receptions: the first push's slot 7 transfer, already under way, finishes, and the
    // second push then sends all eight again from slot 7. Two pushes running side by side would
    // give sixteen.
    ASSERT_EQ (receptions.size(), 9) << "one sequence, not two side by side";
    EXPECT_TRUE (receptions[0].contains ("LYTC07"));

    // i = 1 expects LYTC07 and i = 8 expects LYTC00.
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE (receptions[i].contains ("LYTC0" + juce::String (8 - i))) << receptions[i];

    EXPECT_EQ (device->countLogLines (projectPushed), 1);
    EXPECT_EQ (device->countLogLines ("program change"), 1);
    expectSlotsArrivedAsTheyAre ({ 0, 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (ProjectPush, LiveEditsWaitForTheProjectPushAndFollowIt)
{
    start();
    ASSERT_TRUE (connect());
    projects().setLiveMode (true);
    ASSERT_TRUE (logShows ("program change 0"));
    device->clearLog();

    projects().pushProject();
    // The edit comes while the push runs, so the live send of slot 0 has to wait until the push is
    // over.
    addFader (current(), 30);

    ASSERT_TRUE (logShows (projectPushed));
    // Waits for the second reception of slot 0: the push's own and the live follow-up.
    ASSERT_TRUE (logShows ("received layout LYTC00", 2));

    const auto receptions = logLines ("receiving LYTC");
    ASSERT_EQ (receptions.size(), 9);
    EXPECT_TRUE (receptions[7].contains ("LYTC00"));
    EXPECT_TRUE (receptions[8].contains ("LYTC00"));
    // The follow-up, found by searching past the first LYTC00 line, starts only after the
    // project-pushed command.
    EXPECT_LT (lineOf (projectPushed), lineOf ("receiving LYTC00", lineOf ("receiving LYTC00") + 1));
    expectSlotsArrivedAsTheyAre ({ 0 });
    EXPECT_EQ ((*device->getReceivedLayout (0))[20], 1);
}

TEST_F (ProjectPush, LiveModeSwitchedOffDuringAProjectPushLeavesOutOnlyTheProjectPushedCommand)
{
    start();
    ASSERT_TRUE (connect());
    fillSlots (projects());
    projects().layoutSelected ({}, 0);
    device->clearLog();

    projects().pushProject();
    // Switched off while the push runs: every slot and the program change still go, and only the
    // project-pushed command is left out.
    projects().setLiveMode (false);

    ASSERT_TRUE (logShows ("program change 0 on channel 1"));
    pumpFor (300);
    expectSlotsArrivedAsTheyAre ({ 0, 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ (device->countLogLines (projectPushed), 0);
    EXPECT_FALSE (projects().isPushingProject());
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (ProjectPush, FaultRunsEndWithEveryLayoutAccountedForAndNothingLost)
{
    struct Case
    {
        const char* name;
        SimulatedVuro::Faults faults;
        std::function<void (ProjectPush&)> during;   // while the push runs
        std::vector<int> arrived;                      // exactly these, or at least these when the timing decides
        // When false, fewer slots than 8 minus the arrived count may be missing, and only the
        // message is checked against the slots actually missing.
        bool exactly;
    };

    // Unplugs once slot 5 has been received; since the push counts down, 7, 6 and 5 are in, and
    // whether 4 to 0 arrive depends on timing.
    const auto unplugAfterSlot5 = [] (ProjectPush& t)
    {
        ASSERT_TRUE (t.logShows ("received layout LYTC05"));
        t.device->unplug();
    };

    // The cancel hits the first file sent, slot 7, so slots 0 to 6 arrive; 40 NAKs and a 400 ms
    // wait still end with all eight, while dropped ACKs and a silent device leave every slot
    // missing.
    const Case cases[] = {
        { "NAK storm",      faultsWith ([] (auto& f) { f.naks = 40; }),             {},               { 0, 1, 2, 3, 4, 5, 6, 7 }, true },
        { "WAIT",           faultsWith ([] (auto& f) { f.waitMs = 400; }),          {},               { 0, 1, 2, 3, 4, 5, 6, 7 }, true },
        { "CANCEL",         faultsWith ([] (auto& f) { f.cancelNextFile = true; }), {},               { 0, 1, 2, 3, 4, 5, 6 },    true },
        { "no ACK",         faultsWith ([] (auto& f) { f.dropAcks = true; }),       {},               {},                         true },
        { "silent device",  faultsWith ([] (auto& f) { f.silent = true; }),         {},               {},                         true },
        { "unplugged",      {},                                                     unplugAfterSlot5, { 5, 6, 7 },                false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        start();
        ASSERT_TRUE (connect());
        fillSlots (projects());
        // A copy of the project, compared at the end to show that the run changed nothing in it.
        const auto before = projects().project.createCopy();
        device->clearLog();
        // The faults are set after fillSlots and the log clear, so the setup traffic runs without
        // them.
        device->setFaults (c.faults);

        projects().pushProject();

        if (c.during != nullptr)
            c.during (*this);

        // The 10 s bound makes a push that never ends fail its case instead of blocking the run.
        ASSERT_TRUE (pumpUntil ([this] { return ! projects().isPushingProject(); }, 10000)) << "the push hangs";
        pumpFor (100);

        // What arrived is what the project holds; what did not is named to the user.
        expectSlotsArrivedAsTheyAre (c.arrived);
        juce::StringArray missing;

        // Missing slots are listed from 1 in ascending order, so CANCEL yields "8" and the no-ACK
        // case "1, 2, 3, 4, 5, 6, 7, 8".
        for (int slot = 0; slot < 8; ++slot)
            if (! device->getReceivedLayout (slot).has_value())
                missing.add (juce::String (slot + 1));

        // Unplugged mid-push, the rest may all have arrived before the device went: each slot is accounted for either way.
        if (c.exactly)
        {
            EXPECT_EQ (missing.size(), 8 - (int) c.arrived.size());
        }

        // Reached by the NAK and WAIT cases, and by the unplugged case when slots 4 to 0 arrived
        // before the device went.
        if (missing.isEmpty())
        {
            EXPECT_EQ (messages().joinIntoString ("|"), "");
            EXPECT_EQ (device->countLogLines (projectPushed), 1);
        }
        else
        {
            EXPECT_EQ (messages().joinIntoString ("|"), notSent (missing.joinIntoString (", ").toRawUTF8()));
            EXPECT_EQ (device->countLogLines (projectPushed), 0) << "a project push that failed is not reported as pushed";
        }

        EXPECT_TRUE (projects().project.isEquivalentTo (before)) << "the project did not change";
        // After the run, the editor's current tree must still be the selected slot's layout tree.
        EXPECT_EQ (current().getRootTree(), projects().getSlotLayout (projects().getSelectedSlot()));
    }
}

TEST_F (ProjectPush, ASlotThatCannotBeWrittenIsSkippedAndNamedAndThePushEnds)
{
    start();
    ASSERT_TRUE (connect());
    fillSlots (projects());

    // Slot 3 holds a layout that does not validate.
    layout_transfer::firstRevisionLayout (projects().getSlotLayout (3)).appendChild (juce::ValueTree ("NoSuchRecord"), nullptr);
    device->clearLog();

    projects().pushProject();
    ASSERT_TRUE (pumpUntil ([this] { return ! projects().isPushingProject(); }));
    // Even with a failed slot, the push still finishes with the program change of slot 0.
    ASSERT_TRUE (logShows ("program change 0"));

    expectSlotsArrivedAsTheyAre ({ 0, 1, 2, 4, 5, 6, 7 });
    EXPECT_FALSE (device->getReceivedLayout (3).has_value());
    EXPECT_EQ (messages().joinIntoString ("|"), notSent ("4"));
    EXPECT_EQ (device->countLogLines (projectPushed), 0);

    // Live mode is not blocked by what happened.
    device->clearLog();
    projects().setLiveMode (true);
    EXPECT_TRUE (logShows ("received layout LYTC00"));
}

TEST_F (ProjectPush, TransfersQueuedBehindOneAnotherEachSendTheirOwnBytes)
{
    start();
    ASSERT_TRUE (connect());
    fillSlots (projects());
    projects().layoutSelected ({}, 0);

    // A slow device keeps the live transfer on its way while the project push queues its own.
    device->setFaults ([] { SimulatedVuro::Faults f; f.ackDelayMs = 20; return f; }());
    device->clearLog();
    projects().setLiveMode (true);
    ASSERT_TRUE (logShows ("receiving LYTC00"));

    projects().pushProject();
    addFader (current(), 36);     // changes slot 0 while its first transfer still reads its bytes
    // Faults are cleared so that the queued transfers go at normal speed.
    device->setFaults ({});

    ASSERT_TRUE (logShows (projectPushed, 1, 10000));
    // Waits up to 10 s for ten decompressed images; none may fail to decompress, so each queued
    // transfer carried intact bytes of its own.
    ASSERT_TRUE (logShows ("decompressed to 7880 bytes", 10, 10000));
    EXPECT_EQ (device->countLogLines ("does not decompress"), 0);
    expectSlotsArrivedAsTheyAre ({ 0, 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ (messages().joinIntoString ("|"), "");
}

TEST_F (ProjectPush, ALiveLayoutThatDidNotArriveIsSentAgainAndTheUserToldOnce)
{
    struct Case
    {
        const char* name;
        std::function<void (ProjectPush&)> fail, recover;
    };

    const Case cases[] = {
        { "CANCEL",
          [] (ProjectPush& t) { t.device->setFaults (faultsWith ([] (auto& f) { f.cancelNextFile = true; })); },
          [] (ProjectPush&) {} },
        { "silent device",
          [] (ProjectPush& t) { t.device->setFaults (faultsWith ([] (auto& f) { f.silent = true; })); },
          [] (ProjectPush& t) { pumpFor (1500); t.device->setFaults ({}); } },
        { "unplugged",
          [] (ProjectPush& t) { t.device->unplug(); },
          [] (ProjectPush& t)
          {
              // Stays unplugged for a second, then plugs in and connects again.
              pumpFor (1000);
              t.device->plugIn();
              ASSERT_TRUE (t.connect());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        start();
        ASSERT_TRUE (connect());
        projects().setLiveMode (true);
        ASSERT_TRUE (logShows ("program change 0"));
        device->clearLog();

        // The fault comes before the edit, so it is the edit's live push that fails.
        c.fail (*this);
        addFader (current(), 20);
        // Waits for the failure message before recovering, so the resend has to come without
        // another edit.
        ASSERT_TRUE (pumpUntil ([this] { return messages().size() > 0; }));
        c.recover (*this);

        // Without another edit, the newest state still arrives.
        ASSERT_TRUE (logShows ("received layout LYTC00", 1, 8000)) << device->getLog().joinIntoString ("\n");
        pumpFor (300);
        expectSlotsArrivedAsTheyAre ({ 0 });
        EXPECT_EQ ((*device->getReceivedLayout (0))[20], 1);
        // Exactly one message, the live failure text, however many tries the resend took.
        EXPECT_EQ (messages(), juce::StringArray (ProjectManager::livePushFailedText)) << "told once";
        EXPECT_FALSE (current().isPendingPush());
    }
}

TEST (ProjectPushInTheEditor, AnEditOnTheCanvasInLiveModeReachesTheDeviceAsTheEditedTree)
{
    LoopbackMidiHub hub;
    SimulatedVuro device (hub);
    MainComponent main (hub);
    auto& projects = main.getProjectManager();
    auto& canvas = main.getPadLayout();

    ASSERT_TRUE (pumpUntil ([&] { return main.getDeviceLink().getFileTransferManager() != nullptr; }));
    // Waits until the device has logged a cancelled SET_ line and the hub is idle, so startup
    // traffic is over before live mode starts.
    ASSERT_TRUE (pumpUntil ([&] { return device.countLogLines ("cancelled SET_") > 0 && hub.isIdle(); }));

    projects.setLiveMode (true);
    ASSERT_TRUE (pumpUntil ([&] { return device.countLogLines ("program change 0") == 1; }));
    device.clearLog();

    // Dropped from the palette: the canvas adds a fader through the slot's undo manager.
    ASSERT_TRUE (canvas.addElement ({ 20, 10 }, fader1DTool));
    ASSERT_EQ (canvas.getNumElements(), 1);

    ASSERT_TRUE (pumpUntil ([&] { return device.countLogLines ("program change 0") == 1; }));
    const auto received = device.getReceivedLayout (0);
    ASSERT_TRUE (received.has_value());
    // The received image equals the image of the canvas's own layout tree.
    EXPECT_EQ (*received, imageOf (canvas.getLayoutTree()));
    EXPECT_EQ ((*received)[20], 1);

    // Undo is an edit too.
    device.clearLog();
    // Undo through slot 0's undo manager removes the fader and must start a push just as an edit
    // does.
    projects.getUndoManager (0).undo();
    ASSERT_EQ (canvas.getNumElements(), 0);
    ASSERT_TRUE (pumpUntil ([&] { return device.countLogLines ("program change 0") == 1; }));
    EXPECT_EQ ((*device.getReceivedLayout (0))[20], 0);
}
