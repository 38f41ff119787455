// The four button panels in the inspector on a real canvas, with the
// layout's undo manager: which panel and rows each button type shows, the
// type change the canvas carries out, the controller and output handlers,
// and the program-change presets.

#include "MidiPanelTestFixtures.h"

#include "inspector/midi/ButtonMidiPanels.h"
#include "ui/UiTexts.h"

#include <gtest/gtest.h>

using namespace midi_panel_test;
using inspector_test::findRecord;

namespace
{
    /** A button of the type with the canvas's default attributes for it, on channel 1, latching off. */
    v5::GridElement button (int type, juce::Rectangle<int> area)
    {
        // Each type's prefix of attribute bytes is copied over an array filled with 0xff, and the
        // rest stays 0xff. type must be 0 to 3 to index this table.
        static const std::vector<std::uint8_t> bytes[] = {
            { 0x01, 0x00, 0x00, 0x00, 0x40, 0x01, 0x03 },
            { 0x01, 0x00, 0x00, 0x01, 0x7f, 0x7f, 0x7f, 0x00 },
            { 0x01, 0x00, 0x00, 0x02, 0xfe, 0x01, 0x80, 0x00, 0x80, 0x00 },
            { 0x01, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00 },
        };

        defaults::AttributeBytes attributes;
        attributes.fill (0xff);
        std::copy (bytes[type].begin(), bytes[type].end(), attributes.begin());
        return defaults::makeGridElementRecord (defaults::buttonType, attributes, area);
    }

    juce::ValueTree typeRecord (const juce::ValueTree& button)
    {
        // The per-type attributes are the first child of the union record. For type 1 this is
        // "ButtonControlChangeAttributes", as the type-change test checks.
        return findRecord (button, "ButtonAttributesUnion").getChild (0);
    }

    // The rows shown under the title for the three MIDI-sending types. "--" stands for a separator
    // between groups.
    const Texts midiBlock { "Type", "Midi Output", "USB device", "USB host", "MIDI A", "MIDI B", "--",
                            "Midi", "Channel", "Latched", "--" };

    // Builds an expected column: the title, then the shared MIDI block, then the type's own rows.
    Texts withMidiBlock (const juce::String& title, const Texts& rest)
    {
        Texts texts { title };
        texts.insert (texts.end(), midiBlock.begin(), midiBlock.end());
        texts.insert (texts.end(), rest.begin(), rest.end());
        return texts;
    }
}

//==============================================================================
TEST (ButtonMidiPanels, EachButtonTypeShowsItsPanelAndRows)
{
    const struct { int type; Texts column; } cases[] {
        { 0, withMidiBlock ("Button Note", { "Note", "Root Note", "Octave", "--", "Control Voltage", "Enabled" }) },
        // a new control-change button sends nothing yet
        { 1, withMidiBlock ("Button Control Change", { "ON Control Change", "Enabled", "--", "OFF Control Change", "Enabled" }) },
        { 2, withMidiBlock ("Button Program Change", { "Button Preset", "Preset", "Target Layout", "--",
                                                       "Program Change A", "Bank A", "Bank MSB A", "Bank LSB A", "Program A", "Program A",
                                                       "--", "Program Change B", "Bank B", "Program B" }) },
        { 3, { "Button Control Voltage", "Type", "Latched", "--", "Control Voltage", "Enabled" } },
    };

    // One fixture serves all four types. Each button is placed at x 2 * type so the areas never
    // overlap.
    Inspector fixture;

    for (const auto& c : cases)
    {
        auto tree = fixture.place (button (c.type, { 2 * c.type, 0, 2, 2 }));
        auto* panel = fixture.inspector.getShownMidiPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (column (*panel), c.column) << "button type " << c.type;
        EXPECT_EQ (fixture.inspector.getShownAppearancePanel()->getTitle(), "Button");

        // the Type list names the bound button's type, and choosing it again changes nothing
        auto& typeRow = dynamic_cast<ButtonMidiPanel&> (*panel).typeItem;
        // The value text is indexed by type, so type 2 shows "Program Change".
        EXPECT_EQ (typeRow.getValueText(), (Texts { "Note", "Control Change", "Program Change", "Control Voltage" })[(size_t) c.type]);
        choose (typeRow, c.type);
        gui_test::pumpMessages (50);
        // Choosing the current type again keeps the tree on the canvas and adds no undo step.
        EXPECT_TRUE (tree.getParent().isValid());
        EXPECT_FALSE (fixture.undo().canUndo());
    }

    // a type the device does not know has no panel of its own
    auto unknown = fixture.place (button (0, { 10, 0, 2, 2 }));
    // Written with no undo manager, so the reactivation below is what makes the inspector see type
    // 7.
    findRecord (unknown, "ButtonAttributes").setProperty ("type", 7, nullptr);
    fixture.inspector.elementActivated (unknown, &fixture.undo());
    // An unknown type gets an untitled MIDI panel and a non-button appearance panel.
    EXPECT_EQ (fixture.inspector.getShownMidiPanel()->getTitle(), "");
    EXPECT_NE (fixture.inspector.getShownAppearancePanel()->getTitle(), "Button");
}

TEST (ButtonMidiPanels, ChangingTheTypeReplacesTheButtonAndOneUndoBringsItBack)
{
    Inspector fixture;
    auto note = fixture.place (button (0, { 4, 4, 2, 2 }));
    auto& notePanel = fixture.shown<ButtonNoteMidiPanel>();
    // The original channel is saved to check the second undo at the end.
    const auto channel = stored (findRecord (note, "ButtonAttributes"), "midiChannel");

    // an edit just before the change stays when the change is undone
    choose (notePanel.channelItem, 5);
    // The type choice is carried out by the canvas later, not inside this call.
    choose (notePanel.typeItem, 1);

    // the canvas acts once the list's callback has returned
    EXPECT_TRUE (note.getParent().isValid());
    // Pumping lets the deferred replacement run.
    gui_test::pumpMessages (50);

    EXPECT_FALSE (note.getParent().isValid());
    auto& ccPanel = fixture.shown<ButtonControlChangeMidiPanel>();
    const auto replacement = ccPanel.getElement();
    // The replacement keeps the area and has control-change attributes. The old panel still reads
    // "Note" because it stays bound to the detached note tree.
    EXPECT_EQ (areaOf (replacement), juce::Rectangle<int> (4, 4, 2, 2));
    EXPECT_EQ (typeRecord (replacement).getType().toString(), "ButtonControlChangeAttributes");
    EXPECT_EQ (notePanel.typeItem.getValueText(), "Note");
    EXPECT_EQ (ccPanel.typeItem.getValueText(), "Control Change");

    // One undo brings back the note, removes the replacement, keeps the channel 5 edit, and shows
    // the note panel bound to the note again.
    fixture.undo().undo();
    EXPECT_TRUE (note.getParent().isValid());
    EXPECT_FALSE (replacement.getParent().isValid());
    EXPECT_EQ (stored (findRecord (note, "ButtonAttributes"), "midiChannel"), 5);
    EXPECT_EQ (fixture.inspector.getShownMidiPanel(), &notePanel);
    EXPECT_EQ (notePanel.getElement(), note);

    fixture.undo().undo();
    // Only the second undo reverts the channel, so the channel edit and the type change are
    // separate steps.
    EXPECT_EQ (stored (findRecord (note, "ButtonAttributes"), "midiChannel"), channel);
}

TEST (ButtonMidiPanels, APanelGoneBeforeTheCanvasActsChangesNothing)
{
    Inspector fixture;
    auto note = fixture.place (button (0, { 4, 4, 2, 2 }));

    // A panel outside the inspector, destroyed before the deferred change can run.
    auto panel = std::make_unique<ButtonNoteMidiPanel> (fixture.side, fixture.canvas);
    panel->setElement (note, &fixture.undo());
    choose (panel->typeItem, 2);
    panel.reset();
    gui_test::pumpMessages (50);

    // The note stays on the canvas and no undo step exists, so the change is dropped along with
    // its panel.
    EXPECT_TRUE (note.getParent().isValid());
    EXPECT_FALSE (fixture.undo().canUndo());
}

//==============================================================================
namespace
{
    // The edit each case makes: tick or untick the press's or the release's Enabled box, or choose
    // controller 42 for the press.
    enum class Edit { tickOn, untickOn, chooseOn42, tickOff, untickOff };
}

TEST (ButtonMidiPanels, ControlChangeSwitchesAndChoicesAsOneUndoStep)
{
    // Channel 1 of the layout: another button sends controllers 1 and 2, one
    // on channel 2 sends 3. The edited button starts at A 9 and B 11.
    const struct { bool onOff, offOff; Edit edit; int endA, endB; bool endOnOff, endOffOff; const char* why; } cases[] {
        { true,  true,  Edit::tickOn,     3,  11, false, true,  "least used on its own channel" },
        { true,  false, Edit::tickOn,     3,  11, false, false, "the release's controller stays" },
        { false, false, Edit::untickOn,   9,  11, true,  false, "switching off keeps the number" },
        { false, false, Edit::chooseOn42, 42, 42, false, false, "the release follows the press" },
        { false, true,  Edit::chooseOn42, 42, 11, false, true,  "a silent release does not" },
        { false, true,  Edit::tickOff,    9,  9,  false, false, "the release takes the press's controller" },
        { true,  true,  Edit::tickOff,    9,  3,  true,  false, "or, alone, the least used one" },
        { false, false, Edit::untickOff,  9,  11, false, true,  "switching off keeps the number" },
    };

    Inspector fixture;
    auto other = button (1, { 0, 0, 2, 2 });
    auto thirdChannel = button (1, { 2, 0, 2, 2 });
    // Two more control-change buttons, whose controllers and channels are set in the loop below.
    ASSERT_TRUE (fixture.insert (other));
    ASSERT_TRUE (fixture.insert (thirdChannel));

    // midiChannel 0 is channel 1 and 1 is channel 2. The disabled flags are cleared so both
    // controllers count as sent.
    for (auto [tree, a, b, channel] : { std::tuple (fixture.canvas.getElement (0)->getElementTree(), 1, 2, 0),
                                        std::tuple (fixture.canvas.getElement (1)->getElementTree(), 3, 3, 1) })
    {
        auto record = typeRecord (tree);
        for (auto [key, value] : { std::pair ("controller_A", a), std::pair ("controller_B", b),
                                   std::pair ("controller_A_disabled", 0), std::pair ("controller_B_disabled", 0) })
            record.setProperty (key, value, nullptr);
        findRecord (tree, "ButtonAttributes").setProperty ("midiChannel", channel, nullptr);
    }

    auto edited = fixture.place (button (1, { 6, 0, 2, 2 }));
    auto record = typeRecord (edited);
    auto& panel = fixture.shown<ButtonControlChangeMidiPanel>();

    for (const auto& c : cases)
    {
        for (auto [key, value] : { std::pair ("controller_A", 9), std::pair ("controller_B", 11),
                                   std::pair ("controller_A_disabled", (int) c.onOff),
                                   std::pair ("controller_B_disabled", (int) c.offOff) })
            record.setProperty (key, value, nullptr);
        // The history is cleared on every case, so the single undo further down has to revert
        // every key the edit changed. That proves it was one step.
        fixture.undo().clearUndoHistory();

        switch (c.edit)
        {
            case Edit::tickOn: case Edit::untickOn:     toggle (panel.onEnabledItem); break;
            case Edit::tickOff: case Edit::untickOff:   toggle (panel.offEnabledItem); break;
            case Edit::chooseOn42:                      choose (panel.onControllerItem, 42); break;
        }

        EXPECT_EQ (stored (record, "controller_A"), c.endA) << c.why;
        EXPECT_EQ (stored (record, "controller_B"), c.endB) << c.why;
        EXPECT_EQ (stored (record, "controller_A_disabled"), (int) c.endOnOff) << c.why;
        EXPECT_EQ (stored (record, "controller_B_disabled"), (int) c.endOffOff) << c.why;

        // the controller rows show exactly while their message is sent
        EXPECT_EQ (panel.onControllerItem.isShown(), ! c.endOnOff) << c.why;
        EXPECT_EQ (panel.onValueItem.isShown(), ! c.endOnOff) << c.why;
        EXPECT_EQ (panel.offControllerItem.isShown(), ! c.endOffOff) << c.why;
        EXPECT_EQ (panel.offValueItem.isShown(), ! c.endOffOff) << c.why;

        // One undo brings all four keys back to the values set at the start of the case.
        fixture.undo().undo();
        EXPECT_EQ (stored (record, "controller_A"), 9) << c.why;
        EXPECT_EQ (stored (record, "controller_B"), 11) << c.why;
        EXPECT_EQ (stored (record, "controller_A_disabled"), (int) c.onOff) << c.why;
        EXPECT_EQ (stored (record, "controller_B_disabled"), (int) c.offOff) << c.why;
    }
}

TEST (ButtonMidiPanels, SwitchingOnKeepsANumberOnlyThePressItselfUses)
{
    // Controllers 1 to 4 are taken on the channel and 6 is reserved; the press
    // was left on 5, which another button may use as well.
    const struct { int lastOther; int endA; } cases[] { { 4, 5 }, { 5, 7 } };

    for (const auto& c : cases)
    {
        Inspector fixture;

        // Each other button sends controller_A equal to its index, on the default channel.
        for (int controller = 1; controller <= c.lastOther; ++controller)
        {
            ASSERT_TRUE (fixture.insert (button (1, { 2 * controller + 10, 0, 2, 2 })));
            auto other = typeRecord (fixture.lastElement()->getElementTree());
            other.setProperty ("controller_A", controller, nullptr);
            other.setProperty ("controller_A_disabled", 0, nullptr);
        }

        auto record = typeRecord (fixture.place (button (1, { 6, 0, 2, 2 })));
        // The press is left at 5 without switching it on.
        record.setProperty ("controller_A", 5, nullptr);

        toggle (fixture.shown<ButtonControlChangeMidiPanel>().onEnabledItem);
        // With only 1 to 4 taken, the 5 is kept. With 5 also taken, 6 is skipped as reserved and 7
        // is expected.
        EXPECT_EQ (stored (record, "controller_A"), c.endA) << "others up to " << c.lastOther;
    }
}

//==============================================================================
TEST (ButtonMidiPanels, PresetsWriteTheProgramChangesTheDeviceSwitchesBy)
{
    // the B numbers start at 3, 4, 5; "keep" leaves a key as it was
    constexpr int keep = -1;
    // The target value equals the program written, so layout target 2 gives program 2. Layout
    // sends bank 127/1 and project sends 127/2. Either preset silences B but keeps its numbers,
    // and Disabled sets every flag to 1 and every number to 0.
    const struct { int preset, target; std::vector<int> end; Texts shown; const char* why; } cases[] {
        // bankInvalid_A, program_A_disabled, bankInvalid_B, program_B_disabled, bankMSB_A, bankLSB_A, program_A, bankMSB_B, bankLSB_B, program_B
        { 1, 2, { 0, 0, 1, 1, 127, 1, 2, 3, 4, 5 }, { "Preset", "Target Layout" }, "layout 3" },
        { 2, 7, { 0, 0, 1, 1, 127, 2, 7, 3, 4, 5 }, { "Preset", "Target Project" }, "project 8" },
        { 0, keep, { 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 }, { "Preset" }, "disabled" },
    };
    const char* keys[] { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled", "bankMSB_A",
                         "bankLSB_A", "program_A", "bankMSB_B", "bankLSB_B", "program_B" };

    Inspector fixture;
    auto pc = fixture.place (button (2, { 0, 0, 2, 2 }));
    auto record = typeRecord (pc);
    auto& panel = fixture.shown<ButtonProgramChangeMidiPanel>();

    // a new program-change button switches to the first layout
    EXPECT_EQ (panel.presetItem.getValueText(), "Layout Change");
    EXPECT_EQ (panel.targetLayoutItem.getValueText(), "1");

    for (const auto& c : cases)
    {
        // B is reset to sent, with numbers 3, 4 and 5, and the history is cleared before each
        // case.
        record.setProperty ("bankInvalid_B", 0, nullptr);
        record.setProperty ("program_B_disabled", 0, nullptr);
        for (auto [key, value] : { std::pair ("bankMSB_B", 3), std::pair ("bankLSB_B", 4), std::pair ("program_B", 5) })
            record.setProperty (key, value, nullptr);
        fixture.undo().clearUndoHistory();
        // A snapshot taken to compare after undoing.
        const auto before = record.createCopy();

        choose (panel.presetItem, c.preset);
        // The target row matches the preset: the layout row for 1 and the project row for 2. The
        // Disabled case chooses no target.
        if (c.target != keep)
            choose (c.preset == 1 ? panel.targetLayoutItem : panel.targetProjectItem, c.target);

        for (size_t i = 0; i < std::size (keys); ++i)
            EXPECT_EQ (stored (record, keys[i]), c.end[i]) << c.why << ": " << keys[i];

        Texts shown;
        for (auto* row : { &panel.presetItem, &panel.targetLayoutItem, &panel.targetProjectItem })
            if (row->isShown())
                shown.push_back (row->getLabelText());
        EXPECT_EQ (shown, c.shown) << c.why;
        // Preset ids are the preset value plus one.
        EXPECT_EQ (panel.presetItem.getComboBox().getSelectedId(), c.preset + 1) << c.why;

        // the bank and program rows follow the flags the preset wrote
        EXPECT_EQ (panel.programChangeA.bankMSBItem.isShown(), c.end[0] == 0) << c.why;
        EXPECT_EQ (panel.programChangeB.programItem.isShown(), c.end[3] == 0) << c.why;

        // the choice of preset and of target undo as one step each
        fixture.undo().undo();
        if (c.target != keep)
            fixture.undo().undo();
        EXPECT_TRUE (record.isEquivalentTo (before)) << c.why;
    }
}

TEST (ButtonMidiPanels, ThePresetShownIsWhatTheFirstProgramChangeAmountsTo)
{
    // Only bank MSB 127 with LSB 1 or 2, and with both the bank and the program sent, names a
    // preset. A project program of 9 is past the eight targets, so that case reads Disabled.
    const struct { int msb, lsb, bankInvalid, programDisabled, program; const char* preset; Texts targets; } cases[] {
        { 127, 1, 0, 0, 7, "Layout Change",  { "Target Layout" } },
        { 127, 2, 0, 0, 0, "Project Change", { "Target Project" } },
        { 127, 2, 0, 0, 9, "Disabled",       {} },     // no ninth project
        { 127, 1, 0, 1, 3, "Disabled",       {} },     // no program sent
        { 127, 1, 1, 0, 3, "Disabled",       {} },     // no bank sent
        { 126, 1, 0, 0, 3, "Disabled",       {} },
        { 127, 3, 0, 0, 3, "Disabled",       {} },
    };

    Inspector fixture;
    auto record = typeRecord (fixture.place (button (2, { 0, 0, 2, 2 })));
    auto& panel = fixture.shown<ButtonProgramChangeMidiPanel>();

    for (const auto& c : cases)
    {
        // Written with no undo manager, and the panel is expected to follow each write.
        record.setProperty ("bankMSB_A", c.msb, nullptr);
        record.setProperty ("bankLSB_A", c.lsb, nullptr);
        record.setProperty ("bankInvalid_A", c.bankInvalid, nullptr);
        record.setProperty ("program_A_disabled", c.programDisabled, nullptr);
        record.setProperty ("program_A", c.program, nullptr);

        EXPECT_EQ (panel.presetItem.getValueText(), c.preset) << c.program;
        Texts targets;
        for (auto* row : { &panel.targetLayoutItem, &panel.targetProjectItem })
            if (row->isShown())
                targets.push_back (row->getLabelText());
        EXPECT_EQ (targets, c.targets) << c.program;
    }

    // a program past the eight targets leaves the targets' last choice, which a change preset then uses
    EXPECT_EQ (panel.targetProjectItem.getValueText(), "4");
    record.setProperty ("program_A", 9, nullptr);
    EXPECT_EQ (panel.targetProjectItem.getValueText(), "4");
    choose (panel.presetItem, 2);
    // Choosing Project Change writes the target kept in the row, 4, as program 3 with bank LSB 2.
    EXPECT_EQ (stored (record, "program_A"), 3);
    EXPECT_EQ (stored (record, "bankLSB_A"), 2);
}

//==============================================================================
TEST (ButtonMidiPanels, OutputsUsedTwiceAreWarnedAboutAndASwitchedOnOutputIsTheLeastUsed)
{
    // Note buttons keep their output under CVNoteInterface, and voltage buttons under CVOnOff.
    const struct { int type; const char* group; } cases[] { { 0, "CVNoteInterface" }, { 3, "CVOnOff" } };

    for (const auto& c : cases)
    {
        Inspector fixture;
        ASSERT_TRUE (fixture.insert (button (c.type, { 0, 0, 2, 2 })));
        auto first = fixture.lastElement()->getElementTree();
        auto second = fixture.place (button (c.type, { 4, 0, 2, 2 }));

        // Both outputs are set to index 4 and switched on, which shows as "CV5" (index plus one).
        for (auto tree : { first, second })
        {
            auto output = findRecord (findRecord (tree, c.group), "CVOutput");
            output.setProperty ("index", 4, nullptr);
            output.setProperty ("disabled", 0, nullptr);
        }

        fixture.select (first);
        // Selecting the second button last makes the panel show its duplicate.
        fixture.select (second);
        auto* panel = dynamic_cast<ButtonMidiPanel*> (fixture.inspector.getShownMidiPanel());
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (panel->cvWarning.isShown()) << c.group;
        EXPECT_TRUE (panel->cvWarning.getText().contains ("\t\tCV5 is used 2 times\n")) << panel->cvWarning.getText();
        const auto shown = column (*panel);
        const auto header = std::find (shown.begin(), shown.end(), "Control Voltage");
        ASSERT_NE (header, shown.end());
        // The warning row appears right after the "Control Voltage" header.
        EXPECT_EQ (*(header + 1), "warning") << c.group;

        auto& output = c.type == 0 ? dynamic_cast<ButtonNoteMidiPanel&> (*panel).cvNote.output
                                   : dynamic_cast<ButtonControlVoltageMidiPanel&> (*panel).cvOnOff.output;
        // Choosing 12 takes this output off the duplicate, so the warning goes away.
        choose (output.outputItem, 12);
        EXPECT_FALSE (panel->cvWarning.isShown()) << c.group;

        // off and on again: the output least used by the others, the first button's (5, and 6 for a note's pitch) excluded
        toggle (output.enabledItem);
        // Switched off, the output's rows are hidden and Enabled ends the column.
        EXPECT_EQ (column (*panel).back(), "Enabled") << c.group;
        toggle (output.enabledItem);
        // Switching back on picks index 0, the least used by the other button.
        EXPECT_EQ (stored (output.outputItem.getValueTree(), "index"), 0) << c.group;
        EXPECT_FALSE (panel->cvWarning.isShown()) << c.group;

        choose (output.outputItem, 4);
        EXPECT_TRUE (panel->cvWarning.isShown()) << c.group;
        // A disabled output is not counted, so switching off the duplicate hides the warning.
        toggle (output.enabledItem);
        EXPECT_FALSE (panel->cvWarning.isShown()) << c.group;
    }
}

//==============================================================================
TEST (ButtonMidiPanels, HoveringEachRowShowsItsHelp)
{
    Inspector fixture;
    // The inspector goes on the desktop so hovering a row can show its help.
    fixture.inspector.addToDesktop (0);
    fixture.inspector.setVisible (true);

    for (int type = 0; type < 4; ++type)
    {
        auto tree = fixture.place (button (type, { 2 * type, 0, 2, 2 }));
        // Everything is switched on, and both controller flags are cleared, so every row to be
        // hovered is shown.
        midi_panel_test::switchEverythingOn (tree);

        for (auto* key : { "controller_A_disabled", "controller_B_disabled" })
            if (typeRecord (tree).hasProperty (key))
                typeRecord (tree).setProperty (key, false, nullptr);

        auto& panel = dynamic_cast<ButtonMidiPanel&> (*fixture.inspector.getShownMidiPanel());
        // Each entry holds the label, the row to hover, and the help text expected for it.
        std::vector<Hover> table {
            { "Type", &panel.typeItem, texts::buttonTypeHelp },
            { "Latched", &panel.latchedItem, texts::latchHelp },
        };

        if (type != 3)      // a voltage sends no MIDI
        {
            table.push_back ({ "USB device", &panel.destinations.usbDeviceItem, {} });
            table.push_back ({ "Channel", &panel.channelItem, texts::midiChannelHelp });
        }

        if (auto* note = dynamic_cast<ButtonNoteMidiPanel*> (&panel))
        {
            table.push_back ({ "Root Note", &note->note.rootItem, texts::rootNoteHelp });
            table.push_back ({ "Octave", &note->note.octaveItem, texts::octaveHelp });
            table.push_back ({ "CV Enabled", &note->cvNote.output.enabledItem, {} });
            table.push_back ({ "Gate", &note->cvNote.gateItem, {} });
        }

        if (auto* cc = dynamic_cast<ButtonControlChangeMidiPanel*> (&panel))
            addOnOffControlChangeHovers (table, cc->controlChange);

        if (auto* pc = dynamic_cast<ButtonProgramChangeMidiPanel*> (&panel))
        {
            table.push_back ({ "Preset", &pc->preset.presetItem, texts::programChangePrefillHelp });
            table.push_back ({ "Target Layout", &pc->preset.targetLayoutItem, texts::switchLayoutHelp });
            table.push_back ({ "Bank A", pc->programChangeA.items.front(), {} });
        }

        if (auto* cv = dynamic_cast<ButtonControlVoltageMidiPanel*> (&panel))
        {
            table.push_back ({ "CV Enabled", &cv->cvOnOff.output.enabledItem, {} });
            table.push_back ({ "On/Off (V)", &cv->cvOnOff.onOffItem, {} });
        }

        SCOPED_TRACE ("button type " + std::to_string (type));
        // Every table entry is checked against the side panel, with the trace naming the button
        // type.
        expectHoverHelp (panel, fixture.side, table);
    }

    // The inspector comes off the desktop so later tests start without it.
    fixture.inspector.removeFromDesktop();
}
