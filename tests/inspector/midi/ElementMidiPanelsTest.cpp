// The key and fader panels of the "TUNE" tab on real elements of a real
// canvas, with the layout's undo manager: what shows, what a switch writes
// as one undo step, the guards of the relative gestures, and the warnings.

#include "MidiPanelTestFixtures.h"

#include "inspector/midi/FaderMidiPanels.h"
#include "inspector/midi/KeyMidiPanel.h"
#include "ui/UiTexts.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    struct PanelFixture : Canvas
    {
        void settle()
        {
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
        }

        juce::ValueTree place (v5::GridElement record)
        {
            EXPECT_TRUE (insert (record));
            return lastElement()->getElementTree();
        }

        template <typename Panel>
        void show (Panel& panel, const juce::ValueTree& element)
        {
            panel.setSize (230, 740);
            panel.setElement (element, &undo());
        }
    };

    void toggle (CheckboxItem& box)
    {
        box.getToggle().setToggleState (! box.getToggle().getToggleState(), juce::sendNotificationSync);
    }

    int stored (const juce::ValueTree& record, const char* key)     { return (int) record.getProperty (key); }

    /** A key whose controllers all send nothing, on channel 1. */
    v5::GridElement silentKey (juce::Rectangle<int> area)
    {
        auto key = defaults::key (area);
        key.attributes[1] = 0;
        for (int b : { 19, 25, 31, 37, 44 })
            key.attributes[b] |= 1;
        return key;
    }
}

//==============================================================================
TEST (KeyMidiPanel, BarsGrowAndHideWithWhatIsSwitchedOn)
{
    // The pressure record is switched off before settle, so the panel opens with that section off
    // and the tick below is a change from off to on.
    PanelFixture fixture;
    auto key = fixture.place (silentKey ({ 0, 0, 2, 2 }));
    auto pressure = findRecord (key, v5::ids::PressureTune);
    pressure.setProperty ("disabled", 1, nullptr);
    fixture.settle();

    KeyMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, key);
    // The height checks below only hold with the pressure tab current, because the bar's preferred
    // height counts that tab's rows; ASSERT stops the test if another tab opened first.
    ASSERT_EQ (panel.expressivityBar->getCurrentIndex(), 0);
    // This is the baseline with pressure off. Ticking it on must add exactly two rows of 30, so
    // the bar grows by 60.
    const auto collapsed = panel.expressivityBar->getPreferredHeight();

    // The tick writes disabled = 0 on the record found above, which is the same tree the panel is
    // bound to.
    toggle (panel.pressureTune.enabledItem);
    EXPECT_EQ (stored (pressure, "disabled"), 0);
    EXPECT_EQ (panel.expressivityBar->getPreferredHeight(), collapsed + 2 * 30);   // "Type" and "Min/Max"

    // the note block's output off hides the three voltage bars and leaves its box alone
    auto noteOutput = findRecord (findRecord (key, v4::ids::CVNoteInterface), v4::ids::CVOutput);
    // This is written straight to the tree, with no undo manager and no message pump. The checks
    // just after run without pumping, so the panel must hide the bars as the property changes.
    noteOutput.setProperty ("disabled", 1, nullptr);
    // Every bar in cvBars goes, not only the note bar.
    for (auto* bar : panel.cvBars)
        EXPECT_FALSE (bar->isShown());
    // The box that switches the output stays, so the user can switch it back on. Only the rows
    // that depend on the output hide, and the gate row is one of them.
    EXPECT_TRUE (panel.cvNote.output.enabledItem.isShown());
    EXPECT_FALSE (panel.cvNote.gateItem.isShown());
}

TEST (KeyMidiPanel, SwitchingAControllerOnPicksAFreeNumberAndOffKeepsIt)
{
    // The same steps run for the absolute and the relative X controller. Each pass builds its own
    // fixture, so the other key, the history and the canvas start fresh.
    for (auto* gesture : { "CCXAbsolute", "CCXRelative" })
    {
        // Each failure message from this pass names the gesture.
        SCOPED_TRACE (gesture);
        PanelFixture fixture;
        auto other = silentKey ({ 4, 4, 2, 2 });
        other.attributes[25] = 1 << 1;                 // another key sends 1 on X
        // The other key is placed first, so its controller number is already in use when the key
        // under test is switched on.
        fixture.place (other);
        auto key = fixture.place (silentKey ({ 0, 0, 2, 2 }));
        auto controller = findRecord (key, gesture).getChildWithName (v3::ids::Controller);
        // This number is held while the controller is off. Switching on replaces it rather than
        // keeping it.
        controller.setProperty ("value", 40, nullptr);
        fixture.settle();

        KeyMidiPanel panel (fixture.side, fixture.canvas);
        fixture.show (panel, key);
        // The absolute and relative rows sit under different members. The gesture string picks
        // which box to click.
        auto& box = juce::String (gesture) == "CCXAbsolute" ? panel.ccXAbsolute.controller.enabledItem
                                                            : panel.ccXRelative.controller.enabledItem;
        toggle (box);
        EXPECT_EQ (stored (controller, "disabled"), 0);
        // 40 is not kept and 1 is the other key's, so the panel writes 2.
        EXPECT_EQ (stored (controller, "value"), 2);

        toggle (box);
        EXPECT_EQ (stored (controller, "disabled"), 1);
        EXPECT_EQ (stored (controller, "value"), 2);     // switching off keeps the number

        // The first undo takes back the switch off and the second takes back the switch on. If the
        // number had been written as a step of its own, two undos would leave 2 rather than 40.
        fixture.undo().undo();
        fixture.undo().undo();
        EXPECT_EQ (stored (controller, "disabled"), 1);
        EXPECT_EQ (stored (controller, "value"), 40);    // one step took the switch and the number
    }
}

TEST (KeyMidiPanel, RelativeRangesAndInitialValuesFollowEachOther)
{
    PanelFixture fixture;
    auto key = fixture.place (silentKey ({ 0, 0, 2, 2 }));
    auto relative = findRecord (key, v3::ids::CCXRelative);
    auto range = relative.getChildWithName (v3::ids::CCAttributesBase);
    // The controller is switched on so the relative rows are active. Its range is 19 to 60 and its
    // initial value is 10, below the minimum, so raising the minimum has to drag the initial value
    // along.
    relative.getChildWithName (v3::ids::Controller).setProperty ("disabled", 0, nullptr);
    relative.setProperty ("initialValue", 10, nullptr);
    range.setProperty ("minValue", 19, nullptr);
    range.setProperty ("maxValue", 60, nullptr);
    fixture.settle();

    KeyMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, key);

    // the user raises the minimum to 20: the initial value follows it in
    panel.ccXRelative.attributes.minMaxItem.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    // Pumping gives any queued part of the row's handling time to finish before the records are
    // read.
    gui_test::pumpMessages (50);
    EXPECT_EQ (stored (range, "minValue"), 20);
    // The initial value of 10 was below the new minimum of 20, so it is raised to 20. It is
    // neither left under the range nor reset.
    EXPECT_EQ (stored (relative, "initialValue"), 20);

    // an initial value moved past the maximum takes the maximum with it
    relative.setProperty ("initialValue", 60, nullptr);
    panel.ccXRelative.initialValueItem.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    gui_test::pumpMessages (50);
    // One right arrow takes the initial value from 60 to 61, past the maximum of 60. The maximum
    // is raised to 61 to hold it; the step is not refused.
    EXPECT_EQ (stored (relative, "initialValue"), 61);
    EXPECT_EQ (stored (range, "maxValue"), 61);
}

TEST (KeyMidiPanel, WarnsOfControllersAndOutputsUsedTwice)
{
    PanelFixture fixture;
    auto first = silentKey ({ 0, 0, 2, 2 });
    first.attributes[31] = 74 << 1;                    // Y abs on 74, channel 1
    auto second = first;
    // Key a is the one whose panel is shown. Key b only supplies the second use of CC 74.
    auto a = fixture.place (first);
    second = silentKey ({ 4, 0, 2, 2 });
    second.attributes[31] = 74 << 1;
    auto b = fixture.place (second);
    fixture.settle();

    KeyMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, a);
    // The warning on a's panel counts uses across the whole canvas. b's controller on the same
    // channel and number makes the count 2.
    EXPECT_TRUE (panel.ccWarning.isShown());
    // The exact text is a header line, then one tab-indented line for each channel and number used
    // more than once.
    EXPECT_EQ (panel.ccWarning.getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC74 used 2 times\n");

    // switching the other key's controller off clears this key's warning at its next refresh
    findRecord (b, v3::ids::CCYAbsolute).getChildWithName (v3::ids::Controller).setProperty ("disabled", 1, nullptr);
    panel.refresh();
    EXPECT_FALSE (panel.ccWarning.isShown());

    // both keys' note blocks on the same output
    for (auto tree : { a, b })
    {
        auto output = findRecord (findRecord (tree, v4::ids::CVNoteInterface), v4::ids::CVOutput);
        output.setProperty ("disabled", 0, nullptr);
        output.setProperty ("index", 6, nullptr);
    }
    panel.refresh();
    EXPECT_TRUE (panel.cvWarning.isShown());
    // startsWith leaves room for further lines after the first, since the check only needs output
    // 7 counted twice.
    EXPECT_TRUE (panel.cvWarning.getText().startsWith ("Warning! Some CV are used simultaneously:\n\t\tCV7 is used 2 times\n"));
}

//==============================================================================
TEST (FaderMidiPanels, PressureSwitchesTheSlideHaloAndKeepsItsNumberWhenOff)
{
    PanelFixture fixture;
    auto fader = fixture.place (defaults::fader1D ({ 0, 0, 2, 2 }));
    auto controller = findRecord (fader, v3::ids::CCPressure).getChildWithName (v3::ids::Controller);
    // The slide animation's event record sits in the fader's own tree. Its shape is written
    // alongside the pressure controller whenever that controller is switched.
    auto slide = findRecord (findRecord (fader, v2::ids::AnimationSlide), v2::ids::AnimationEvent);
    controller.setProperty ("disabled", 1, nullptr);
    // 90 is held while the controller is off, and switching on is expected to replace it.
    controller.setProperty ("value", 90, nullptr);
    fixture.settle();

    Fader1DMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, fader);

    // Ticking the pressure controller on also writes shape 2 to the slide event. Switching it off
    // below writes shape 7.
    toggle (panel.ccPressure.controller.enabledItem);
    EXPECT_EQ (stored (slide, "shape"), 2);
    EXPECT_NE (stored (controller, "value"), 90);
    // Whatever number was picked is kept, and it is checked again after the switch off.
    const auto assigned = stored (controller, "value");

    toggle (panel.ccPressure.controller.enabledItem);
    EXPECT_EQ (stored (slide, "shape"), 7);
    EXPECT_EQ (stored (controller, "value"), assigned);
}

TEST (FaderMidiPanels, AnOutputSwitchedOnCountsOnlyItsOwnPresentOutput)
{
    PanelFixture fixture;

    // another fader uses output 0; this fader's Y absolute sits on 1, its pressure (off) on 1 too
    auto other = defaults::fader1D ({ 4, 0, 2, 2 });
    // The other fader's Y absolute goes on output 0, and the low bit added on the next line
    // switches its pressure off.
    other.attributes[15] = 0 << 1;
    other.attributes[20] |= 1;
    fixture.place (other);
    auto mine = defaults::fader1D ({ 0, 0, 2, 2 });
    mine.attributes[15] = 1 << 1;
    mine.attributes[20] = (1 << 1) | 1;
    auto fader = fixture.place (mine);
    fixture.settle();

    Fader1DMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, fader);
    // Ticking the pressure's CV output on makes the panel pick an output for it.
    toggle (panel.cvPressure.continuous.output.enabledItem);

    // only the pressure's own present output is discounted: its Y absolute still counts on 1, so 2 is free
    auto output = findRecord (findRecord (fader, v4::ids::CVPressure), v4::ids::CVOutput);
    EXPECT_EQ (stored (output, "disabled"), 0);
    EXPECT_EQ (stored (output, "index"), 2);

    // One undo brings back both disabled = 1 and index 1. The switch and the new index were
    // therefore written as one step.
    fixture.undo().undo();
    EXPECT_EQ (stored (output, "disabled"), 1);
    EXPECT_EQ (stored (output, "index"), 1);
}

TEST (FaderMidiPanels, WarningsSitWhereEachPanelPutsThem)
{
    PanelFixture fixture;
    // Two 2D faders get the same settings, both with controller 5, so each one's panel counts CC5
    // twice.
    auto twin = defaults::fader2D ({ 0, 0, 2, 2 });
    twin.attributes[1] = 0;
    twin.attributes[7] = 5 << 1;
    twin.attributes[13] |= 1;
    twin.attributes[21] |= 1;
    auto a = fixture.place (twin);
    // The variable is refilled from a fresh default for the second fader at its own area, then
    // given the same settings.
    twin = defaults::fader2D ({ 4, 0, 2, 2 });
    twin.attributes[1] = 0;
    twin.attributes[7] = 5 << 1;
    twin.attributes[13] |= 1;
    twin.attributes[21] |= 1;
    fixture.place (twin);
    fixture.settle();

    Fader2DMidiPanel panel (fixture.side, fixture.canvas);
    fixture.show (panel, a);
    // ASSERT is used because the position check below only means something when the warning is
    // laid out.
    ASSERT_TRUE (panel.ccWarning.isShown());
    EXPECT_EQ (panel.ccWarning.getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC5 used 2 times\n");
    // The 2D panel puts its CC warning below the initial Y row, in its control change part.
    EXPECT_GT (panel.ccWarning.getY(), panel.initialYItem.getY());      // under "Control Change"

    // A 1D fader with default settings has no conflict. Its warning is forced on below only to see
    // where this panel puts it.
    auto one = fixture.place (defaults::fader1D ({ 10, 0, 2, 2 }));
    Fader1DMidiPanel onePanel (fixture.side, fixture.canvas);
    fixture.show (onePanel, one);
    onePanel.ccWarning.setShown (true);
    // The panel is laid out again after the warning is shown, so the position read is the one the
    // layout gives a shown warning.
    onePanel.resized();
    EXPECT_LT (onePanel.ccWarning.getY(), onePanel.channelItem.getY());   // under "Midi", above "Channel"
}

//==============================================================================
TEST (KeyMidiPanel, HoveringEachRowAndTabShowsItsHelp)
{
    using midi_panel_test::Hover;
    PanelFixture fixture;
    auto key = fixture.place (defaults::key ({ 0, 0, 2, 2 }));
    // Everything is switched on, so every row and tab in the table below is shown and can be
    // hovered.
    midi_panel_test::switchEverythingOn (key);
    fixture.settle();

    KeyMidiPanel p (fixture.side, fixture.canvas);
    fixture.show (p, key);
    // The panel is put on the desktop and made visible so its rows can be hovered. It comes off
    // again at the end of the test.
    p.addToDesktop (0);
    p.setVisible (true);

    // Every row of a control-change page carries its tab's text, the range and initial value too.
    std::vector<Hover> table {
        { "USB device", &p.destinations.usbDeviceItem, {} },
        { "Channel", &p.channelItem, texts::midiChannelHelp },
        { "Root Note", &p.note.rootItem, texts::rootNoteHelp },
        { "Octave", &p.note.octaveItem, texts::octaveHelp },
        { "PB Range", &p.pitchBendRangeItem, texts::pitchbendRangeHelp },
        { "tab Pressure", p.expressivityBar->getTabButton (0), texts::aftertouchHelp },
        { "Pressure Min/Max", &p.pressureTune.minMaxItem, texts::aftertouchHelp },
        { "tab Vibrato", p.expressivityBar->getTabButton (1), texts::vibratoHelp },
        { "Strength", &p.vibratoTune.strengthItem, texts::vibratoHelp },
        { "CC Pressure Enabled", &p.ccPressure.controller.enabledItem, texts::ccPressureHelp },
        { "CC Pressure Min/Max", &p.ccPressure.attributes.minMaxItem, texts::ccPressureHelp },
        { "X abs Controller", &p.ccXAbsolute.controller.controllerItem, texts::ccXAbsoluteHelp },
        { "Y abs Min/Max", &p.ccYAbsolute.attributes.minMaxItem, texts::ccYAbsoluteHelp },
        { "X rel Initial value", &p.ccXRelative.initialValueItem, texts::ccXRelativeHelp },
        { "Y rel Min/Max", &p.ccYRelative.attributes.minMaxItem, texts::ccYRelativeHelp },
        { "CV Enabled", &p.cvNote.output.enabledItem, texts::keyCvOutputsHelp },
        { "CV Gate", &p.cvNote.gateItem, texts::keyCvOutputsHelp },
        { "tab CV Velocity", p.cvBars[0]->getTabButton (0), {} },
        { "CV Velocity Output", &p.cvVelocity.continuous.output.outputItem, {} },
        { "CV Y abs Min/Max (V)", &p.cvYAbsolute.continuous.minMaxItem, texts::valueRangeHelp },
        { "CV Y rel Initial value (V)", &p.cvYRelative.initialValueItem, {} },
    };

    // Each entry's row or tab is hovered and the help shown on the side is compared with the text
    // listed. An entry given {} expects no help.
    midi_panel_test::expectHoverHelp (p, fixture.side, table);
    // The panel is taken off the desktop before it goes out of scope.
    p.removeFromDesktop();
}

TEST (FaderMidiPanels, HoveringEachRowAndTabShowsItsHelp)
{
    using midi_panel_test::Hover;

    // The 1D and 2D panels share the rows listed first, and the 2D panel adds the X rows after
    // them.
    for (const bool twoDimensional : { false, true })
    {
        PanelFixture fixture;
        // The 2D fader gets a 6 by 6 area and the 1D fader a 2 by 8 one.
        auto fader = fixture.place (twoDimensional ? defaults::fader2D ({ 0, 0, 6, 6 }) : defaults::fader1D ({ 0, 0, 2, 8 }));
        midi_panel_test::switchEverythingOn (fader);
        fixture.settle();

        // The panel is held through its base type so one table and one check serve both.
        std::unique_ptr<FaderMidiPanel> panel;

        if (twoDimensional)
            panel = std::make_unique<Fader2DMidiPanel> (fixture.side, fixture.canvas);
        else
            panel = std::make_unique<Fader1DMidiPanel> (fixture.side, fixture.canvas);

        auto& p = *panel;
        fixture.show (p, fader);
        p.addToDesktop (0);
        p.setVisible (true);

        // "Enabled" and "Controller" carry the tab's text, each range its own.
        std::vector<Hover> table {
            { "Channel", &p.channelItem, texts::midiChannelHelp },
            { "Initial Y", &p.initialYItem, texts::faderInitialPositionHelp },
            { "CC Pressure Enabled", &p.ccPressure.controller.enabledItem, texts::ccPressureHelp },
            { "CC Pressure Controller", &p.ccPressure.controller.controllerItem, texts::ccPressureHelp },
            { "CC Pressure Min/Max", &p.ccPressure.attributes.minMaxItem, texts::valueRangeHelp },
            { "Y abs Enabled", &p.ccYAbsolute.controller.enabledItem, texts::ccYAbsoluteHelp },
            { "Y abs Min/Max", &p.ccYAbsolute.attributes.minMaxItem, texts::valueRangeHelp },
            { "CV Pressure Enabled", &p.cvPressure.continuous.output.enabledItem, {} },
            { "CV Pressure Output", &p.cvPressure.continuous.output.outputItem, {} },
            { "CV Pressure Min/Max (V)", &p.cvPressure.continuous.minMaxItem, texts::valueRangeHelp },
            { "CV Y abs Min/Max (V)", &p.cvYAbsolute.continuous.minMaxItem, texts::valueRangeHelp },
        };

        // Only the 2D panel has an initial X row and X absolute rows.
        if (twoDimensional)
        {
            table.push_back ({ "Initial X", &p.initialXItem, texts::faderInitialPositionHelp });
            table.push_back ({ "X abs Controller", &p.ccXAbsolute.controller.controllerItem, texts::ccXAbsoluteHelp });
            table.push_back ({ "X abs Min/Max", &p.ccXAbsolute.attributes.minMaxItem, texts::valueRangeHelp });
            table.push_back ({ "CV X abs Min/Max (V)", &p.cvXAbsolute.continuous.minMaxItem, texts::valueRangeHelp });
        }

        midi_panel_test::expectHoverHelp (p, fixture.side, table);
        p.removeFromDesktop();
    }
}
