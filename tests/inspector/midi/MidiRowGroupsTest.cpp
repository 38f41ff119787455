// The row groups of the MIDI panels bound to the records of real elements on
// a real canvas, with the layout's undo manager: which rows show, what a
// user's edit stores, and that binding or refreshing never writes.

#include "../InspectorFixtures.h"

#include "inspector/WarningComponent.h"
#include "inspector/midi/ControlChangeItemStructs.h"
#include "inspector/midi/ControlVoltageItemStructs.h"
#include "inspector/midi/MidiOutputDestItemStruct.h"
#include "inspector/midi/NoteItemStruct.h"
#include "inspector/midi/ProgramChangeItemStructs.h"
#include "inspector/midi/TuneItemStructs.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    /** A project with one element placed on its first slot's canvas, history and marks cleared. */
    struct GroupFixture : Canvas
    {
        // Placing the record must succeed; the last element on the canvas is then the one just
        // placed, and settling at the end keeps the placement itself out of the undo history and
        // the layout's modified mark.
        explicit GroupFixture (v5::GridElement record)
        {
            EXPECT_TRUE (insert (record));
            element = lastElement()->getElementTree();
            settle();
        }

        // Pumps the message loop before clearing, so that changes queued by a placement or by
        // direct edits land first; clearing before pumping would let those late changes show up as
        // an undo step or a modified layout in the checks that follow.
        void settle()
        {
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
            projects.currentLayout.clearModified();
        }

        // Searches under the placed element for a record of the given type; the result can be an
        // invalid tree, which is why some tests assert isValid() on it.
        juce::ValueTree record (const juce::Identifier& type)      { return findRecord (element, type); }

        // Kept from construction, so the fixture goes on reading the first placed element even
        // after more elements are inserted.
        juce::ValueTree element;
    };

    // Keeps the order of group.items and any repeated labels, so the expected lists must name the
    // shown rows in that order, duplicates included.
    std::vector<juce::String> shownLabels (const ItemStruct& group)
    {
        std::vector<juce::String> labels;
        for (auto* row : group.items)
            if (row->isShown())
                labels.push_back (row->getLabelText());
        return labels;
    }

    using Labels = std::vector<juce::String>;

    // Flips the box as a click would; the synchronous notification makes the write to the record
    // happen before this returns, so the next line can read the stored value.
    void toggle (CheckboxItem& box)
    {
        box.getToggle().setToggleState (! box.getToggle().getToggleState(), juce::sendNotificationSync);
    }

    /** Picks the option as a user would: the whole write path runs. */
    void choose (ListSelectorItem& list, int value)
    {
        // selectValue reports false when no option has that value; the failure is recorded and the
        // test goes on.
        EXPECT_TRUE (list.selectValue (value, juce::sendNotificationSync)) << "no option with value " << value;
    }

    // A missing property reads as an empty var, which converts to 0.
    int stored (const juce::ValueTree& record, const char* key)     { return (int) record.getProperty (key); }
}

//==============================================================================
TEST (MidiRowGroups, AControllerSwitchedOffShowsOnlyItsBox)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto record = fixture.record (v3::ids::CCXAbsolute);
    auto controller = record.getChildWithName (v3::ids::Controller);
    // Written without an undo manager, so binding sees the off state and no undo step is recorded
    // for the setup.
    controller.setProperty ("disabled", 1, nullptr);

    CCXAbsoluteItemStruct group;
    group.bindTree (record, &fixture.undo());
    // With "disabled" at 1 the box reads "off": it shows the inverse of the stored flag.
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled" }));
    EXPECT_EQ (group.controller.enabledItem.getValueText(), "off");

    // Toggling writes the flag, but the shown rows only change once updateVisibility is called
    // below.
    toggle (group.controller.enabledItem);
    EXPECT_EQ (stored (controller, "disabled"), 0);
    group.updateVisibility (record);
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled", "Controller", "Min/Max" }));

    // the shaping rows nobody shows are bound all the same
    for (auto* row : { (ItemComponent*) &group.attributes.trackingItem, (ItemComponent*) &group.attributes.smoothingItem })
        EXPECT_EQ (row->getValueTree(), record.getChildWithName (v3::ids::CCAttributesBase));
}

TEST (MidiRowGroups, RelativeGesturesShowTheirInitialValue)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    CCYRelativeItemStruct group;
    auto record = fixture.record (v3::ids::CCYRelative);
    // Switching the controller on before binding makes the rows past the box visible at once, with
    // no updateVisibility call.
    record.getChildWithName (v3::ids::Controller).setProperty ("disabled", 0, nullptr);
    group.bindTree (record, &fixture.undo());
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled", "Controller", "Initial value", "Min/Max" }));
}

TEST (MidiRowGroups, TheControllerListNamesReservedNumbers)
{
    // The list has 128 entries whose value equals their index; some numbers, such as 0, 101 and
    // 120, carry a reserved suffix in their name.
    const auto options = makeControllerOptions();
    ASSERT_EQ (options.size(), 128u);
    EXPECT_EQ (options[0].name, "0 (reserved)");
    EXPECT_EQ (options[1].name, "1");
    EXPECT_EQ (options[74].name, "74");
    EXPECT_EQ (options[101].name, "101 (reserved)");
    EXPECT_EQ (options[120].name, "120 (reserved)");

    for (size_t i = 0; i < options.size(); ++i)
        EXPECT_EQ (options[i].value, (int) i);

    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    // This group is bound to the Controller child itself, not to the gesture record that holds it,
    // and writes "value" there.
    auto controller = fixture.record (v3::ids::CCPressure).getChildWithName (v3::ids::Controller);
    ControllerItemStruct group;
    group.bindTree (controller, &fixture.undo());
    // Choosing 120 stores the plain number while the row shows the reserved name.
    choose (group.controllerItem, 120);
    EXPECT_EQ (stored (controller, "value"), 120);
    EXPECT_EQ (group.controllerItem.getValueText(), "120 (reserved)");
}

TEST (MidiRowGroups, InitialValuesStayWithinTheirRange)
{
    // { min, max, initial, initial edited } -> { min, max, initial }
    const struct { int min, max, initial; bool edited; int endMin, endMax, endInitial; } cases[] {
        { 20, 100, 110, true,  20, 110, 110 },     // an edited initial value widens the range
        { 60, 100, 50,  false, 60, 100, 60 },      // a raised minimum pulls it in
        { 20, 40,  50,  false, 20, 40,  40 },      // so does a lowered maximum
        { 20, 100, 10,  true,  10, 100, 10 },
        { 80, 30,  50,  false, 80, 30,  80 },      // crossed bounds: both writes, the minimum last
        { 20, 100, 50,  true,  20, 100, 50 },
    };

    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto record = fixture.record (v3::ids::CCXRelative);
    auto range = record.getChildWithName (v3::ids::CCAttributesBase);
    // Never bound: constrainInitialValue works from the record it is given and the undo manager
    // passed in.
    CCXRelativeItemStruct group;

    // Each case writes all three values without undo before the call, so no case inherits state
    // from the one before. In the first case, edited is true and 110 lies above the maximum 100,
    // so the maximum becomes 110; in the fourth, 10 below the minimum 20 moves the minimum to 10.
    // When not edited, the initial value is clamped instead: 50 under a minimum of 60 becomes 60.
    for (const auto& c : cases)
    {
        range.setProperty ("minValue", c.min, nullptr);
        range.setProperty ("maxValue", c.max, nullptr);
        record.setProperty ("initialValue", c.initial, nullptr);
        group.constrainInitialValue (record, c.edited, &fixture.undo());
        EXPECT_EQ (stored (range, "minValue"), c.endMin);
        EXPECT_EQ (stored (range, "maxValue"), c.endMax);
        EXPECT_EQ (stored (record, "initialValue"), c.endInitial);
    }

    // the same for voltages, on signed 16-bit values
    auto gesture = fixture.record (v4::ids::CVXRelative);
    auto limits = gesture.getChildWithName (v4::ids::CVContinous);
    CVXRelativeItemStruct voltages;

    // Voltage limits live in the CVContinous child as "min" and "max"; an edited initial value of
    // 12032, above the maximum 9982, raises the maximum to 12032.
    limits.setProperty ("min", -10018, nullptr);
    limits.setProperty ("max", 9982, nullptr);
    gesture.setProperty ("initialValue", 12032, nullptr);
    voltages.constrainInitialValue (gesture, true, &fixture.undo());
    EXPECT_EQ (stored (limits, "max"), 12032);

    gesture.setProperty ("initialValue", -5018, nullptr);
    limits.setProperty ("min", -2018, nullptr);
    // Not edited this time: with the minimum raised to -2018, the initial value -5018 is pulled up
    // to -2018.
    voltages.constrainInitialValue (gesture, false, &fixture.undo());
    EXPECT_EQ (stored (gesture, "initialValue"), -2018);
}

TEST (MidiRowGroups, TheCC74SectionFollowsItsGesture)
{
    // Gestures 3 and 4 show an initial value row, 1 shows only the range, 7 leaves only the
    // gesture list, and a hidden section shows nothing whatever the gesture.
    const struct { int gesture; bool shown; Labels labels; } cases[] {
        { 3, true,  { "Gesture", "Initial value", "Min/Max" } },
        { 4, true,  { "Gesture", "Initial value", "Min/Max" } },
        { 1, true,  { "Gesture", "Min/Max" } },
        { 7, true,  { "Gesture" } },
        { 3, false, {} },
    };

    // The keyboard is built straight into a value tree, off the canvas, and bound with no undo
    // manager, so its edits are not recorded anywhere.
    auto keyboard = v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 8, 8 }));
    auto record = findRecord (keyboard, v3::ids::CC74Tune);
    ASSERT_TRUE (record.isValid());
    CC74TuneItemStruct group;
    group.bindTree (record, nullptr);

    for (const auto& c : cases)
    {
        record.setProperty ("gesture", c.gesture, nullptr);
        // The second argument hides the whole section; gesture changes made directly on the record
        // only show after this call.
        group.updateVisibility (record, c.shown);
        EXPECT_EQ (shownLabels (group), c.labels) << c.gesture << " " << c.shown;
    }

    // Option 7, the one that leaves no row but the gesture list, is named "None".
    choose (group.gestureItem, 7);
    EXPECT_EQ (group.gestureItem.getValueText(), "None");
}

//==============================================================================
TEST (MidiRowGroups, TunesShowTheirRowsWhileOn)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto pressure = fixture.record (v5::ids::PressureTune);
    auto vibrato = fixture.record (v4::ids::VibratoTune);

    PressureTuneItemStruct pressureGroup;
    VibratoTuneItemStruct vibratoGroup;

    pressure.setProperty ("disabled", 0, nullptr);
    pressure.setProperty ("pressureType", 0, nullptr);
    pressureGroup.bindTree (pressure, &fixture.undo());
    EXPECT_EQ (shownLabels (pressureGroup), (Labels { "Enabled", "Type", "Min/Max" }));
    // Type 0 is shown as "Poly"; choosing 1 below stores 1.
    EXPECT_EQ (pressureGroup.typeItem.getValueText(), "Poly");

    choose (pressureGroup.typeItem, 1);
    EXPECT_EQ (stored (pressure, "pressureType"), 1);

    // The box was on with "disabled" at 0, so one toggle stores 1; after refreshing only the box
    // remains.
    toggle (pressureGroup.enabledItem);
    EXPECT_EQ (stored (pressure, "disabled"), 1);
    pressureGroup.updateVisibility (pressure);
    EXPECT_EQ (shownLabels (pressureGroup), (Labels { "Enabled" }));

    vibrato.setProperty ("disabled", 0, nullptr);
    vibratoGroup.bindTree (vibrato, &fixture.undo());
    EXPECT_EQ (shownLabels (vibratoGroup), (Labels { "Enabled", "Strength", "Return Speed" }));
    EXPECT_EQ (vibratoGroup.styleItem.getValueTree(), vibrato);   // bound, never shown
}

TEST (MidiRowGroups, GlissandoBoxesAndLimits)
{
    // Built off the canvas like the CC74 keyboard, but with a local UndoManager, so edits go
    // through an undo path without touching any layout.
    auto keyboard = v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::chromaticKeyboard, { 0, 0, 8, 8 }));
    auto record = findRecord (keyboard, v4::ids::GlissandoTune);
    ASSERT_TRUE (record.isValid());
    record.setProperty ("disabled", 0, nullptr);
    record.setProperty ("yDisabled", 1, nullptr);
    record.setProperty ("retrigger", 1, nullptr);

    juce::UndoManager undo;
    GlissandoTuneItemStruct group;
    group.bindTree (record, &undo);
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled", "Vertical Gliss.", "Retrigger", "Tune Loc", "Smoothing", "In Tune Width" }));
    // With "yDisabled" at 1 the vertical box reads "off" while "retrigger" at 1 reads "on": the
    // vertical flag is inverted for display, retrigger is not.
    EXPECT_EQ (group.verticalItem.getValueText(), "off");
    EXPECT_EQ (group.retriggerItem.getValueText(), "on");

    toggle (group.verticalItem);
    EXPECT_EQ (stored (record, "yDisabled"), 0);

    // Width runs to 100 on a linear slider; smoothing uses a skew of 1.6, which in JUCE gives the
    // upper end of its range more of the slider's length.
    EXPECT_EQ (group.inTuneWidthItem.getSlider().getMaximum(), 100.0);
    EXPECT_EQ (group.smoothingItem.getSlider().getSkewFactor(), 1.6);
    EXPECT_EQ (group.inTuneWidthItem.getSlider().getSkewFactor(), 1.0);
}

TEST (MidiRowGroups, StrengthAndVoltageTexts)
{
    // The texts fit value × 4 / 255 to two places: 127 gives 1.992, shown as 1.99, and 128 gives
    // 2.008, shown as 2.01.
    const std::pair<int, const char*> strengths[] { { 0, "0.00" }, { 1, "0.02" }, { 64, "1.00" }, { 127, "1.99" },
                                                    { 128, "2.01" }, { 255, "4.00" } };
    for (auto [value, text] : strengths)
        EXPECT_EQ (vibratoStrengthText (value), text) << value;

    // The texts fit −5 + (value + 32768) × 13 / 65535 volts: 0 gives 1.50, −2521 gives 1.00, and
    // −18 gives 1.497, which prints the same as 0.
    const std::pair<int, const char*> voltages[] { { -32768, "-5.00" }, { 0, "1.50" }, { 32767, "8.00" },
                                                   { -2521, "1.00" }, { -27727, "-4.00" }, { -18, "1.50" },
                                                   { 65536 + 32767, "8.00" } };   // only the low 16 bits count
    for (auto [value, text] : voltages)
        EXPECT_EQ (voltageText (value), text) << value;
}

TEST (MidiRowGroups, NoteRowsShowNamesAndOctaves)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto note = fixture.record (v4::ids::Note);
    note.setProperty ("root", 1, nullptr);
    note.setProperty ("baseOctave", 5, nullptr);

    NoteItemStruct group;
    group.bindTree (note, &fixture.undo());
    // Root 1 shows as "C#", and a stored octave of 5 shows as "3", two below the stored number.
    EXPECT_EQ (group.rootItem.getValueText(), "C#");
    EXPECT_EQ (group.octaveItem.getValueText(), "3");
}

TEST (MidiRowGroups, ProgramChangesHideWhatIsSwitchedOff)
{
    GroupFixture fixture (defaults::programChangeButton ({ 0, 0, 2, 2 }));
    auto record = fixture.record (v4::ids::ButtonProgramChangeAttributes);
    ASSERT_TRUE (record.isValid());
    // Bank A, program A and bank B on, program B off; all four flags store 1 for off.
    for (auto key : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B" })
        record.setProperty (key, 0, nullptr);
    record.setProperty ("program_B_disabled", 1, nullptr);

    ProgramChangeAItemStruct a;
    ProgramChangeBItemStruct b;
    a.bindTree (record, &fixture.undo());
    b.bindTree (record, &fixture.undo());
    a.updateVisibility (record);
    b.updateVisibility (record);
    // Program A shows two rows under its label while it is on; program B, switched off, keeps only
    // one.
    EXPECT_EQ (shownLabels (a), (Labels { "Bank A", "Bank MSB A", "Bank LSB A", "Program A", "Program A" }));
    EXPECT_EQ (shownLabels (b), (Labels { "Bank B", "Bank MSB B", "Bank LSB B", "Program B" }));
    EXPECT_EQ (b.programEnabledItem.getValueText(), "off");

    // Switching bank A off stores "bankInvalid_A" as 1, and after refreshing its MSB and LSB rows
    // are gone.
    toggle (a.bankItem);
    EXPECT_EQ (stored (record, "bankInvalid_A"), 1);
    a.updateVisibility (record);
    EXPECT_EQ (shownLabels (a), (Labels { "Bank A", "Program A", "Program A" }));

    // The MSB list has 128 entries, and the top one, 127, is stored as it is in "bankMSB_A".
    EXPECT_EQ (a.bankMSBItem.getComboBox().getNumItems(), 128);
    choose (a.bankMSBItem, 127);
    EXPECT_EQ (stored (record, "bankMSB_A"), 127);

    // One call switches bank and program B off together, writing both flags.
    b.setBankAndProgramEnabled (false);
    EXPECT_EQ (stored (record, "bankInvalid_B"), 1);
    EXPECT_EQ (stored (record, "program_B_disabled"), 1);
}

TEST (MidiRowGroups, OutputDestinationsAreFourIndependentBoxes)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto record = fixture.record (v4::ids::MidiOutputDest);
    record.setProperty ("usbDevice", 1, nullptr);
    for (auto key : { "usbHost", "midiA", "midiB" })
        record.setProperty (key, 0, nullptr);

    MidiOutputDestItemStruct group;
    group.bindTree (record, &fixture.undo());
    // All four boxes show whatever their flags hold; no box hides another row.
    EXPECT_EQ (shownLabels (group), (Labels { "USB device", "USB host", "MIDI A", "MIDI B" }));

    toggle (group.midiBItem);
    toggle (group.usbDeviceItem);
    // Only the two toggled keys change: midiB goes from 0 to 1 and usbDevice from 1 to 0, while
    // the other two stay at 0.
    for (auto [key, value] : { std::pair { "usbDevice", 0 }, { "usbHost", 0 }, { "midiA", 0 }, { "midiB", 1 } })
        EXPECT_EQ (stored (record, key), value) << key;
}

//==============================================================================
TEST (MidiRowGroups, VoltageRowsMoveInTheirStepsAndShowOnlyWhileOn)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    auto note = fixture.record (v4::ids::CVNoteInterface);
    auto output = note.getChildWithName (v4::ids::CVOutput);
    output.setProperty ("disabled", 1, nullptr);
    // The output starts off with index 23, which the row shows as "24", one above the stored
    // index.
    output.setProperty ("index", 23, nullptr);

    CVNoteItemStruct noteGroup;
    noteGroup.bindTree (note, &fixture.undo());
    EXPECT_EQ (shownLabels (noteGroup), (Labels { "Enabled" }));
    EXPECT_EQ (noteGroup.output.outputItem.getValueText(), "24");
    // Switching the output on and refreshing brings in the output, gate and 1V / Oct rows.
    toggle (noteGroup.output.enabledItem);
    noteGroup.updateVisibility (note);
    EXPECT_EQ (shownLabels (noteGroup), (Labels { "Enabled", "Output", "Gate", "1V / Oct" }));

    auto gesture = fixture.record (v4::ids::CVXRelative);
    auto limits = gesture.getChildWithName (v4::ids::CVContinous);
    // The relative gesture's output is switched on and its limits set to the full signed 16-bit
    // range, then settled, so these setup writes leave no history.
    limits.getChildWithName (v4::ids::CVOutput).setProperty ("disabled", 0, nullptr);
    limits.setProperty ("min", -32768, nullptr);
    limits.setProperty ("max", 32767, nullptr);
    fixture.settle();

    CVXRelativeItemStruct gestureGroup;
    gestureGroup.bindTree (gesture, &fixture.undo());
    gestureGroup.updateVisibility (gesture);
    EXPECT_EQ (shownLabels (gestureGroup), (Labels { "Enabled", "Output", "Min/Max (V)", "Initial value (V)" }));

    auto& minMax = gestureGroup.continuous.minMaxItem;
    // Both the range slider and the initial value slider move in steps of 50 stored units.
    EXPECT_EQ (minMax.getSlider().getInterval(), 50.0);
    EXPECT_EQ (gestureGroup.initialValueItem.getSlider().getInterval(), 50.0);
    // A right-arrow press on the range row raises the minimum by one step, −32768 + 50 = −32718;
    // messages are pumped before the stored value is read.
    minMax.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    gui_test::pumpMessages (50);
    EXPECT_EQ (stored (limits, "min"), -32718);

    CVOnOffItemStruct onOff;
    // The on/off slider steps by 1 even unbound.
    EXPECT_EQ (onOff.onOffItem.getSlider().getInterval(), 1.0);
}

TEST (MidiRowGroups, AGestureWithoutAnOutputShowsEverythingAndTakesNoEdits)
{
    GroupFixture fixture (defaults::fader1D ({ 0, 0, 2, 2 }));
    auto pressure = fixture.record (v4::ids::CVPressure);
    auto continuous = pressure.getChildWithName (v4::ids::CVContinous);
    // Removing the CVOutput child leaves the gesture with no output record to write to; settling
    // then clears that removal from the history and the modified mark.
    continuous.removeChild (continuous.getChildWithName (v4::ids::CVOutput), nullptr);
    fixture.settle();
    const auto before = fixture.element.toXmlString();

    CVPressureItemStruct group;
    group.bindTree (pressure, &fixture.undo());
    group.updateVisibility (pressure);
    // Without an output every row shows, the output rows included.
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled", "Output", "Min/Max (V)" }));

    toggle (group.continuous.output.enabledItem);
    // choose still expects option 5 to exist, so the list is filled even though no edit reaches
    // the element.
    choose (group.continuous.output.outputItem, 5);
    EXPECT_EQ (fixture.element.toXmlString(), before);
}

TEST (MidiRowGroups, BindingAndRefreshingNeverWrite)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));

    // a stored minimum of 0 lies between two steps of 50: shown at -18, stored as it is
    auto limits = fixture.record (v4::ids::CVXRelative).getChildWithName (v4::ids::CVContinous);
    // Steps count up from −32768: 655 steps reach −18 and 656 reach 32, so 0 falls between them.
    limits.setProperty ("min", 0, nullptr);
    fixture.settle();
    const auto before = fixture.element.toXmlString();

    CCPressureItemStruct pressure;
    CCXRelativeItemStruct xRelative;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibrato;
    NoteItemStruct note;
    CVNoteItemStruct cvNote;
    CVVelocityItemStruct velocity;
    CVXRelativeItemStruct cvXRelative;
    MidiOutputDestItemStruct destinations;

    // Each group is paired with the record type it binds to, covering controller, tune, note,
    // voltage and destination groups.
    const std::pair<ItemStruct*, juce::Identifier> groups[] {
        { &pressure, v3::ids::CCPressure }, { &xRelative, v3::ids::CCXRelative }, { &pressureTune, v5::ids::PressureTune },
        { &vibrato, v4::ids::VibratoTune }, { &note, v4::ids::Note }, { &cvNote, v4::ids::CVNoteInterface },
        { &velocity, v4::ids::CVVelocity }, { &cvXRelative, v4::ids::CVXRelative }, { &destinations, v4::ids::MidiOutputDest },
    };

    // Every group is bound twice, so that rebinding an already bound group is checked for writes
    // as well as the first binding.
    for (int pass = 0; pass < 2; ++pass)
        for (auto [group, type] : groups)
            group->bindTree (fixture.record (type), &fixture.undo());

    // Refreshing must not write the snapped value back either; only the text up to the first
    // space, the minimum's, is compared.
    cvXRelative.updateVisibility (fixture.record (v4::ids::CVXRelative));
    EXPECT_EQ (cvXRelative.continuous.minMaxItem.getSlider().getMinValue(), -18.0);
    EXPECT_EQ (cvXRelative.continuous.minMaxItem.getValueText().upToFirstOccurrenceOf (" ", false, false), "1.50");

    // After pumping, the XML, the undo history and the modified mark must all be as settle left
    // them.
    gui_test::pumpMessages (100);
    EXPECT_EQ (fixture.element.toXmlString(), before);
    EXPECT_FALSE (fixture.undo().canUndo());
    EXPECT_FALSE (fixture.projects.currentLayout.isModified());
}

//==============================================================================
namespace
{
    /** A panel that does what the MIDI panels do when a source is switched on. */
    struct AssigningPanel final : SettingsPanel
    {
        using SettingsPanel::SettingsPanel;
        // Both overrides do nothing, leaving only what SettingsPanel itself does: holding the
        // element and making the assignments the callbacks ask for.
        void bindItems() override {}
        void refresh() override {}
    };
}

TEST (MidiRowGroups, SwitchingAControllerOnPicksAFreeNumberInOneUndoStep)
{
    GroupFixture fixture (defaults::key ({ 0, 0, 2, 2 }));
    AssigningPanel panel ("Key", fixture.side, fixture.canvas);
    // The panel has to hold the element and the undo manager before the callback below asks it for
    // an assignment.
    panel.setElement (fixture.element, &fixture.undo());

    auto record = fixture.record (v3::ids::CCXAbsolute);
    auto controller = record.getChildWithName (v3::ids::Controller);
    controller.setProperty ("disabled", 1, nullptr);
    // Off with value 7, so the assignment has a number to move away from and undo has one to bring
    // back.
    controller.setProperty ("value", 7, nullptr);
    fixture.settle();

    CCXAbsoluteItemStruct group;
    group.bindTree (record, &fixture.undo());
    // Runs after the box writes; only a write that switches the controller on leads to an
    // assignment.
    group.controller.enabledItem.onValueWritten = [&] (juce::ValueTree& tree, const juce::Identifier&)
    {
        if (stored (tree, "disabled") == 0)
            panel.assignFreeControllerNumber (fixture.projects.project, tree, 0);
    };

    // the key's other controllers hold 1 to 5 or less on channel 1; the free number follows them
    const auto expected = findLeastUsedControllers (fixture.projects.project, 0, 1, { 7 }).front();
    // The expected number is worked out before the toggle, from the same project the callback
    // passes in, with 7 given to the search.
    toggle (group.controller.enabledItem);
    EXPECT_EQ (stored (controller, "disabled"), 0);
    EXPECT_EQ (stored (controller, "value"), expected);

    // One undo restores both the flag and the old number, so the toggle and the assignment form a
    // single undo step.
    fixture.undo().undo();
    EXPECT_EQ (stored (controller, "disabled"), 1);
    EXPECT_EQ (stored (controller, "value"), 7);
}

TEST (MidiRowGroups, SwitchingAnOutputOnPicksTheLeastUsedOneAndUndoBringsTheOldBack)
{
    GroupFixture fixture (defaults::key ({ 4, 4, 2, 2 }));   // a key on output 0 and on
    EXPECT_TRUE (fixture.insert (defaults::fader1D ({ 0, 0, 2, 2 })));
    // The fader is now the last element, while fixture.element stays the key.
    auto fader = fixture.lastElement()->getElementTree();
    AssigningPanel panel ("Fader1D", fixture.side, fixture.canvas);
    panel.setElement (fader, &fixture.undo());

    // the key's note block uses output 0 only; the fader's Y absolute sits on 1, its pressure is off on 5
    auto key = fixture.element;
    auto keyBlock = findRecord (key, v4::ids::CVKey);
    // Switches off every output in the key's CV block except the note interface's, so output 0,
    // used by the note, is the key's only one.
    for (auto child : keyBlock)
        if (auto output = findRecord (child, v4::ids::CVOutput); output.isValid() && ! child.hasType (v4::ids::CVNoteInterface))
            output.setProperty ("disabled", 1, nullptr);
    findRecord (keyBlock, v4::ids::CVNoteInterface).setProperty ("gateEnable", 1, nullptr);
    findRecord (keyBlock, v4::ids::CVNoteInterface).setProperty ("note1vPerOctEnable", 0, nullptr);
    auto keyOutput = findRecord (keyBlock, v4::ids::CVNoteInterface).getChildWithName (v4::ids::CVOutput);
    keyOutput.setProperty ("disabled", 0, nullptr);
    keyOutput.setProperty ("index", 0, nullptr);

    auto yOutput = findRecord (findRecord (fader, v4::ids::CVYAbsolute), v4::ids::CVOutput);
    yOutput.setProperty ("disabled", 0, nullptr);
    yOutput.setProperty ("index", 1, nullptr);
    auto pressure = findRecord (fader, v4::ids::CVPressure);
    auto pressureOutput = findRecord (pressure, v4::ids::CVOutput);
    pressureOutput.setProperty ("disabled", 1, nullptr);
    pressureOutput.setProperty ("index", 5, nullptr);
    fixture.settle();

    CVPressureItemStruct group;
    group.bindTree (pressure, &fixture.undo());
    group.continuous.output.enabledItem.onValueWritten = [&] (juce::ValueTree& output, const juce::Identifier&)
    {
        // Only switching the output on leads to an assignment.
        if (stored (output, "disabled") != 0)
            return;

        // the fader's own outputs, as they are now, do not count against it
        v5::Layout image;
        // Written inside the callback, after the box's write, so the image reflects the layout as
        // it is at that moment.
        ASSERT_TRUE (writeLayoutImage (fixture.layout(), image));
        CvOutputUsage own;
        // Takes the usage of a fader1D-type element; if several matched, the last would win, and
        // here there is one.
        for (int i = 0; i < image.gridElementCount; ++i)
            if (image.gridElements[i].type == defaults::fader1DType)
                own = countGridElementCvOutputUsage (image.gridElements[i]);
        panel.assignLeastUsedCvOutput (fixture.layout(), output, own);
    };

    toggle (group.continuous.output.enabledItem);
    EXPECT_EQ (stored (pressureOutput, "disabled"), 0);
    EXPECT_EQ (stored (pressureOutput, "index"), 1);      // the same output as its Y absolute

    // A single undo puts back both the flag and index 5.
    fixture.undo().undo();
    EXPECT_EQ (stored (pressureOutput, "disabled"), 1);
    EXPECT_EQ (stored (pressureOutput, "index"), 5);
}

TEST (MidiRowGroups, WarningsGrowByALinePerConflict)
{
    CCUsageTable total, element;
    // The layout's table holds 2 uses in slot [0][1] and the element's table 1 of them, giving one
    // line of warning.
    total.counts[0][1] = 2;
    element.counts[0][1] = 1;

    std::string text;
    appendCCConflictWarning (total, element, text);
    WarningComponent warning;
    warning.setText (text);
    // One line gives 68; a second slot with uses below adds a line, 80 − 68 = 12 more.
    EXPECT_EQ (warning.getPreferredHeight(), 68);

    total.counts[0][2] = 3;
    element.counts[0][2] = 1;
    // appendCCConflictWarning appends, so the text is cleared before it is rebuilt; otherwise the
    // first warning would be doubled.
    text.clear();
    appendCCConflictWarning (total, element, text);
    warning.setText (text);
    EXPECT_EQ (warning.getPreferredHeight(), 80);
}
