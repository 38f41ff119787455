// The footswitch panels in the real inspector over a real canvas, with the
// layout's undo manager: which panel a footswitch of each type shows, its rows
// and what shows of them, what its rows and handlers store, its warnings, and
// the "Type" row that turns the footswitch into another type.

#include "MidiPanelTestFixtures.h"

#include "inspector/ElementAppearancePanels.h"
#include "inspector/midi/TabSettingsPanel.h"
#include "ui/SeperatorSection.h"
#include "ui/UiTexts.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    // These are the values the footswitch's "type" property stores, 0 to 5. The checks index
    // footswitchTypeOptions with (type + 1) % 6, which puts disabledType (5) at 0 and noteType (0)
    // at 1.
    enum FootswitchType { noteType = 0, controlChangeType, programChangeType, voltageType, pedalType, disabledType };

    /**
        A project whose first layout's footswitches A and B are of the types
        given, on a canvas that tells a real inspector what is selected; the
        history is cleared once the footswitches are made.
    */
    struct FootswitchFixture : Canvas
    {
        explicit FootswitchFixture (int typeA, int typeB = disabledType)
        {
            // The inspector is sized before anything is selected, so each panel it shows is laid
            // out at a known size.
            inspector.setSize (230, 740);
            // select() reads the panel the inspector shows after a canvas selection, and the
            // selection reaches the inspector through this listener.
            canvas.addElementActivateListener (&inspector);

            // Footswitch A is index 0 and B is index 1. A type is changed only where it differs
            // from the stored one, and settle then clears any history those changes wrote.
            for (auto [index, type] : { std::pair { 0, typeA }, { 1, typeB } })
                if ((int) footswitch (index)["type"] != type)
                    canvas.changeFootswitchType (type, footswitch (index));

            settle();
        }

        ~FootswitchFixture()
        {
            // The destructor body runs before the inspector member is destroyed, so the canvas
            // drops its pointer to the inspector while the inspector is still alive.
            canvas.removeElementActivateListener (&inspector);
        }

        void settle()
        {
            // Queued updates are pumped first. Then the history and the layout's modified flag are
            // cleared, so a test starts with nothing to undo.
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
            projects.currentLayout.clearModified();
        }

        // The tree is looked up on each call. When the type row replaces a footswitch, the next
        // call returns the new tree.
        juce::ValueTree footswitch (int index)      { return canvas.getFootswitch (index).getFootswitchTree(); }

        /** The footswitch's record of its type. */
        juce::ValueTree attributes (int index)
        {
            // The union's first child is read afresh on each call, so a record replaced later is
            // found again.
            return footswitch (index).getChildWithName (v4::ids::FootswitchAttributesUnion).getChild (0);
        }

        /** Selects the footswitch on the canvas, as a click does; the inspector binds the panel of its type. */
        template <typename Panel = FootswitchMidiPanel>
        Panel& select (int index)
        {
            // The selection goes through the canvas, as a click does, and the helper reads back
            // whichever panel the inspector then shows.
            canvas.selectFootswitch (&canvas.getFootswitch (index));
            auto* panel = dynamic_cast<Panel*> (inspector.getShownMidiPanel());
            // The cast gives null for a panel of another class, and the test then fails here with
            // this message.
            EXPECT_NE (panel, nullptr) << "the footswitch shows another panel";
            return *panel;
        }

        /** A key sending the controllers given (pressure, then X) on channel 1; its others are off. */
        void insertKey (juce::Rectangle<int> area, std::vector<int> controllers)
        {
            // ASSERT returns from this helper only. A failed insert ends the helper without
            // touching any controller.
            ASSERT_TRUE (Canvas::insertKey (area));
            auto key = lastElement()->getElementTree();

            // The order here fixes which entry of controllers goes where: pressure first, then X
            // absolute, Y absolute, X relative and Y relative.
            const juce::Identifier* sources[] { &v3::ids::CCPressure, &v3::ids::CCXAbsolute, &v3::ids::CCYAbsolute,
                                                &v3::ids::CCXRelative, &v3::ids::CCYRelative };

            for (size_t i = 0; i < std::size (sources); ++i)
            {
                auto controller = findRecord (key, *sources[i]).getChildWithName (v3::ids::Controller);
                // Sources past the end of the list are switched off. For { 1, 2 }, pressure sends
                // 1, X absolute sends 2, and the other three are off.
                const auto sends = i < controllers.size();
                controller.setProperty ("disabled", sends ? 0 : 1, nullptr);

                if (sends)
                    controller.setProperty ("value", controllers[i], nullptr);
            }
        }

        // The inspector is declared as a member, so it is built after the Canvas base and can take
        // that base's canvas and side.
        TabSettingsPanel inspector { canvas, side };
    };

    using Column = std::vector<juce::String>;

    /**
        What the panel's column shows, top-down: rows by label, "# " and the
        title of a header, "--" for a separator, "!" for a warning.
    */
    Column columnOf (SettingsPanel& panel)
    {
        // The first viewport under the panel holds the scrolled column. The children of its viewed
        // component are the rows, headers, separators and warnings.
        auto* content = gui_test::findAll<juce::Viewport> (panel).front()->getViewedComponent();
        std::vector<std::pair<int, juce::String>> entries;

        for (auto* c : content->getChildren())
        {
            juce::String text;

            // Rows give their label and headers give "# " plus their title. Any child of another
            // class gets no text and is left out below.
            if (auto* row = dynamic_cast<ItemComponent*> (c))
                text = row->getLabelText();
            else if (auto* header = dynamic_cast<TitleSection*> (c))
                text = "# " + header->getTitle();
            else if (dynamic_cast<SeperatorSection*> (c) != nullptr)
                text = "--";
            else if (dynamic_cast<WarningComponent*> (c) != nullptr)
                text = "!";

            // Children with no text and children of zero height are left out, so the column lists
            // only what shows.
            if (text.isNotEmpty() && c->getHeight() > 0)
                entries.push_back ({ c->getY(), text });
        }

        // Entries are ordered by y. The stable sort keeps child order for entries at the same y.
        std::stable_sort (entries.begin(), entries.end(), [] (auto& a, auto& b) { return a.first < b.first; });

        Column column;
        for (auto& entry : entries)
            column.push_back (entry.second);
        return column;
    }

    void toggle (CheckboxItem& box)
    {
        // The synchronous notification runs the panel's handler before this returns, so the stored
        // values can be read at once.
        box.getToggle().setToggleState (! box.getToggle().getToggleState(), juce::sendNotificationSync);
    }

    /** Picks the option as a user would: the whole write path runs. */
    void choose (ListSelectorItem& list, int value)
    {
        // selectValue returns false when the list has no option with that value, and the test then
        // fails naming the value.
        EXPECT_TRUE (list.selectValue (value, juce::sendNotificationSync)) << "no option with value " << value;
    }

    int stored (const juce::ValueTree& record, const char* key)     { return (int) record.getProperty (key); }

    /** A box of one panel's type, reached from the panel the inspector shows. */
    template <typename Panel>
    std::function<CheckboxItem& (FootswitchMidiPanel&)> boxOf (CheckboxItem& (*box) (Panel&))
    {
        // The getter for one panel class is wrapped behind the base type. dynamic_cast on a
        // reference throws std::bad_cast if the shown panel is of another class.
        return [box] (FootswitchMidiPanel& panel) -> CheckboxItem& { return box (dynamic_cast<Panel&> (panel)); };
    }

    // This block follows the title and type row in the note, control change, program change and
    // pedal columns below, down to the channel row.
    const Column midiSections { "# Midi Output", "USB device", "USB host", "MIDI A", "MIDI B", "--", "# Midi", "Channel" };

    Column join (std::initializer_list<Column> parts)
    {
        Column all;
        for (auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());
        return all;
    }
}

//==============================================================================
TEST (FootswitchPanels, EachTypeShowsItsPanelBesideTheEmptyAppearance)
{
    // The fixture starts disabled. Deactivation leaves the inspector showing its panels for no
    // selection, and that appearance panel is kept to compare with.
    FootswitchFixture fixture (disabledType);
    fixture.inspector.elementsDeactivated();
    auto* fallbackAppearance = fixture.inspector.getShownAppearancePanel();
    ASSERT_NE (dynamic_cast<DefaultAppearancePanel*> (fallbackAppearance), nullptr);

    const struct { int type; const char* title; } cases[] {
        { noteType, "Footswitch Note" },                     { controlChangeType, "Footswitch Control Change" },
        { programChangeType, "Footswitch Program Change" },  { voltageType, "Footswitch Control Voltage" },
        { pedalType, "Footswitch Expressivity" },            { disabledType, "Footswitch" },
    };

    for (const auto& c : cases)
    {
        // The type is changed straight through the canvas. Selecting afterwards makes the
        // inspector show the panel of the new type.
        fixture.canvas.changeFootswitchType (c.type, fixture.footswitch (0));
        auto& panel = fixture.select (0);
        EXPECT_EQ (panel.getTitle(), c.title);
        // ownType is the type the panel was made for, and getElement is the footswitch tree the
        // panel is bound to.
        EXPECT_EQ (panel.ownType, c.type);
        EXPECT_EQ (panel.getElement(), fixture.footswitch (0));
        // The type row shows option 1 for noteType (0) and option 0 for disabledType (5).
        EXPECT_EQ (panel.typeItem.getValueText(), juce::String (footswitchTypeOptions[(size_t) (c.type + 1) % 6].name));
        // Every type leaves the same appearance panel shown, the one from no selection.
        EXPECT_EQ (fixture.inspector.getShownAppearancePanel(), fallbackAppearance) << c.title;
    }

    // a type the record cannot hold shows the empty pair
    auto footswitch = fixture.footswitch (0);
    // 9 is beyond the six types. The tree is handed to the inspector directly, as selecting would
    // do.
    footswitch.setProperty ("type", 9, nullptr);
    fixture.inspector.elementActivated (footswitch, &fixture.undo());
    EXPECT_NE (dynamic_cast<DefaultMidiPanel*> (fixture.inspector.getShownMidiPanel()), nullptr);
    EXPECT_EQ (fixture.inspector.getShownAppearancePanel(), fallbackAppearance);
}

TEST (FootswitchPanels, ColumnsAndWhatShowsOnceSwitchedOn)
{
    // { type, column of a new footswitch, a box to tick, column then }
    struct Case
    {
        int type;
        Column fresh;
        std::function<CheckboxItem& (FootswitchMidiPanel&)> box;
        Column ticked;
    };

    // boxOf takes a function pointer. The unary + turns each captureless lambda into one, which
    // template deduction would not do from the lambda itself.
    const auto cvNote = boxOf (+[] (FootswitchNoteMidiPanel& p) -> CheckboxItem& { return p.cvNote.output.enabledItem; });
    const auto on = boxOf (+[] (FootswitchControlChangeMidiPanel& p) -> CheckboxItem& { return p.controlChange.onEnabledItem; });
    const auto off = boxOf (+[] (FootswitchControlChangeMidiPanel& p) -> CheckboxItem& { return p.controlChange.offEnabledItem; });
    const auto bankA = boxOf (+[] (FootswitchProgramChangeMidiPanel& p) -> CheckboxItem& { return p.programChangeA.bankItem; });
    const auto programB = boxOf (+[] (FootswitchProgramChangeMidiPanel& p) -> CheckboxItem& { return p.programChangeB.programEnabledItem; });
    const auto cvOnOff = boxOf (+[] (FootswitchControlVoltageMidiPanel& p) -> CheckboxItem& { return p.cvOnOff.output.enabledItem; });
    const auto ccPedal = boxOf (+[] (FootswitchExpressivityMidiPanel& p) -> CheckboxItem& { return p.ccPressure.controller.enabledItem; });
    const auto cvPedal = boxOf (+[] (FootswitchExpressivityMidiPanel& p) -> CheckboxItem& { return p.cvPressure.continuous.output.enabledItem; });

    // The disabled footswitch shows only its header and type row.
    const Column title = { "# Footswitch", "Type" };
    const Column noteTop = join ({ { "# Footswitch Note", "Type" }, midiSections, { "Latched", "--", "# Note", "Root Note", "Octave", "--",
                                                                                    "# Control Voltage", "Enabled" } });
    const Column ccTop = join ({ { "# Footswitch Control Change", "Type" }, midiSections, { "Latched", "--", "# ON Control Change", "Enabled" } });
    const Column pcTop = join ({ { "# Footswitch Program Change", "Type" }, midiSections, { "Latched", "--", "# Button Preset", "Preset", "--",
                                                                                            "# Program Change A", "Bank A" } });
    const Column pedalTop = join ({ { "# Footswitch Expressivity", "Type" }, midiSections, { "--", "# Control Change", "Enabled" } });

    // Control change, program change and pedal each appear twice, once for each box, so each
    // section's rows are checked alone. Ticking program B adds a second row labelled "Program B"
    // after the box of that name.
    const std::vector<Case> cases {
        { disabledType, title, nullptr, {} },
        { noteType, noteTop, cvNote,
          join ({ noteTop, { "Output", "Gate", "1V / Oct" } }) },
        { controlChangeType, join ({ ccTop, { "--", "# OFF Control Change", "Enabled" } }),
          on,
          join ({ ccTop, { "Controller ON", "Value ON", "--", "# OFF Control Change", "Enabled" } }) },
        { controlChangeType, join ({ ccTop, { "--", "# OFF Control Change", "Enabled" } }),
          off,
          join ({ ccTop, { "--", "# OFF Control Change", "Enabled", "Controller OFF", "Value OFF" } }) },
        { programChangeType, join ({ pcTop, { "Program A", "--", "# Program Change B", "Bank B", "Program B" } }),
          bankA,
          join ({ pcTop, { "Bank MSB A", "Bank LSB A", "Program A", "--", "# Program Change B", "Bank B", "Program B" } }) },
        { programChangeType, join ({ pcTop, { "Program A", "--", "# Program Change B", "Bank B", "Program B" } }),
          programB,
          join ({ pcTop, { "Program A", "--", "# Program Change B", "Bank B", "Program B", "Program B" } }) },
        { voltageType, { "# Footswitch Control Voltage", "Type", "Latched", "--", "# Control Voltage", "Enabled" },
          cvOnOff,
          { "# Footswitch Control Voltage", "Type", "Latched", "--", "# Control Voltage", "Enabled", "Output", "On/Off (V)" } },
        { pedalType, join ({ pedalTop, { "--", "# Control Voltage", "Enabled" } }),
          ccPedal,
          join ({ pedalTop, { "Controller", "Min/Max", "--", "# Control Voltage", "Enabled" } }) },
        { pedalType, join ({ pedalTop, { "--", "# Control Voltage", "Enabled" } }),
          cvPedal,
          join ({ pedalTop, { "--", "# Control Voltage", "Enabled", "Output", "Min/Max (V)" } }) },
    };

    // Each case builds a fresh fixture so a box ticked in one case does not carry into the next.
    for (const auto& c : cases)
    {
        FootswitchFixture fixture (c.type);
        auto& panel = fixture.select (0);
        EXPECT_EQ (columnOf (panel), c.fresh) << panel.getTitle();

        // The disabled case has no box and checks only the fresh column.
        if (c.box != nullptr)
        {
            toggle (c.box (panel));
            EXPECT_EQ (columnOf (panel), c.ticked) << panel.getTitle() << ", " << c.box (panel).getLabelText();

            // switched off again, the rows go with the switch
            toggle (c.box (panel));
            EXPECT_EQ (columnOf (panel), c.fresh) << panel.getTitle();
        }
    }
}

TEST (FootswitchPanels, TheFootswitchKeepsItsOwnChannelLatchAndDestinations)
{
    // { type, has a channel, has a latch, has destinations }
    const struct { int type; bool channel, latch, destinations; } cases[] {
        { noteType, true, true, true },      { controlChangeType, true, true, true }, { programChangeType, true, true, true },
        { voltageType, false, true, false }, { pedalType, true, false, true },
    };

    // The pedal has no latch row, and the voltage type has no channel or destinations.
    for (const auto& c : cases)
    {
        FootswitchFixture fixture (c.type);
        auto& panel = fixture.select (0);
        const auto column = columnOf (panel);
        auto footswitch = fixture.footswitch (0);
        // This is true when the label appears anywhere in the column.
        const auto shows = [&column] (const char* label) { return std::find (column.begin(), column.end(), label) != column.end(); };

        EXPECT_EQ (shows ("Channel"), c.channel) << panel.getTitle();
        EXPECT_EQ (shows ("Latched"), c.latch) << panel.getTitle();
        EXPECT_EQ (shows ("USB host"), c.destinations) << panel.getTitle();

        if (c.channel)
        {
            // The record stores the list value 9, and the row shows it one higher, as "10".
            choose (panel.channelItem, 9);
            EXPECT_EQ (stored (footswitch, "midiChannel"), 9);
            EXPECT_EQ (panel.channelItem.getValueText(), "10");
        }

        if (c.latch)
        {
            // A fresh footswitch is unlatched, so one tick stores 1.
            toggle (panel.latchedItem);
            EXPECT_EQ (stored (footswitch, "latched"), 1);
        }

        if (c.destinations)
        {
            // Destinations are stored in the footswitch's MidiOutputDest child, not on the
            // footswitch itself.
            toggle (panel.destinations.usbHostItem);
            EXPECT_EQ (stored (footswitch.getChildWithName (v4::ids::MidiOutputDest), "usbHost"), 1);
        }

        // the group is never shown, never written
        EXPECT_EQ (stored (footswitch, "midiGroup"), 0);
        // None of the edits above changed the type.
        EXPECT_EQ (stored (footswitch, "type"), c.type);
    }
}

//==============================================================================
TEST (FootswitchPanels, TheTypeRowReplacesTheFootswitchOnceTheListIsDone)
{
    FootswitchFixture fixture (disabledType);
    // This is the tree's index among the layout's children, used to check that the replacement
    // takes the old one's place.
    const auto place = [&fixture] (const juce::ValueTree& t) { return fixture.layout().indexOf (t); };

    // Through every panel in turn: each choice is one step that undo takes back and redo makes again.
    for (int to : { noteType, controlChangeType, programChangeType, voltageType, pedalType, disabledType })
    {
        auto& panel = fixture.select (0);
        // The type is read before the choice, for the undo check and the old panel's text below.
        const auto from = panel.ownType;
        auto old = fixture.footswitch (0);
        const auto oldPlace = place (old);

        // Picking the option runs the row's handler. The check just after shows the replacement
        // waits for the message loop.
        choose (panel.typeItem, to);
        EXPECT_EQ (fixture.footswitch (0), old) << "replaced while the list still handled the choice";

        // The queued replacement runs here.
        gui_test::pumpMessages (20);
        auto now = fixture.footswitch (0);
        EXPECT_EQ (stored (now, "type"), to);
        EXPECT_EQ (place (now), oldPlace) << "footswitch A stays A";
        // The old tree is detached from the layout rather than changed in place.
        EXPECT_FALSE (old.getParent().isValid());
        // The footswitch was replaced, not added, so the layout still holds exactly A and B.
        EXPECT_EQ (fixture.count (v4::ids::Footswitch), 2);

        // the canvas selects the new footswitch: its panel shows, bound to it
        auto* shown = dynamic_cast<FootswitchMidiPanel*> (fixture.inspector.getShownMidiPanel());
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->ownType, to);
        EXPECT_EQ (shown->getElement(), now);

        // the old panel, still with the old footswitch, shows that one's type again
        EXPECT_EQ (panel.typeItem.getValueText(), juce::String (footswitchTypeOptions[(size_t) (from + 1) % 6].name));

        // One undo puts back the old tree itself, with its type, at its old index.
        fixture.undo().undo();
        EXPECT_EQ (stored (fixture.footswitch (0), "type"), from);
        EXPECT_EQ (fixture.footswitch (0), old);
        EXPECT_EQ (place (old), oldPlace);

        // Redo brings the new type back, so the next pass selects a footswitch of type to.
        fixture.undo().redo();
        EXPECT_EQ (stored (fixture.footswitch (0), "type"), to);
    }
}

TEST (FootswitchPanels, TheOwnTypeOrAPanelGoneChangesNothing)
{
    FootswitchFixture fixture (noteType);
    auto footswitch = fixture.footswitch (0);

    auto& panel = fixture.select (0);
    // The handler is called with the panel's own type, as if the user chose the type already set.
    panel.typeSelected ("Note", noteType);
    gui_test::pumpMessages (20);
    EXPECT_EQ (fixture.footswitch (0), footswitch);
    // Choosing the own type makes no replacement and no undo step.
    EXPECT_FALSE (fixture.undo().canUndo());

    // a panel destroyed before the canvas would have heard of the choice
    auto orphan = std::make_unique<FootswitchNoteMidiPanel> (fixture.side, fixture.canvas);
    orphan->setElement (footswitch, &fixture.undo());
    // The pedal type is chosen, and the panel is destroyed before the message loop runs.
    choose (orphan->typeItem, pedalType);
    orphan.reset();
    // With the panel gone before the pump, the footswitch stays the same tree, of note type.
    gui_test::pumpMessages (20);
    EXPECT_EQ (fixture.footswitch (0), footswitch);
    EXPECT_EQ (stored (footswitch, "type"), noteType);
}

//==============================================================================
TEST (FootswitchPanels, ControlChangeSidesTakeFreeNumbersAndFollowEachOther)
{
    // A key sends CC 1 and CC 2 on channel 1 (stored 0), so 3 is the least used there and 1 on channel 6.
    // { channel, ON off, ON, OFF off, OFF } -> the action -> { ON off, ON, OFF off, OFF }
    enum Action { switchOn, switchOff, chooseOn50 };
    struct Sides { int onOff, on, offOff, off; };
    // In the first case, ON was off and held 1, which the key sends; switched on it takes 3, since
    // 1 and 2 are in use on channel 1. On channel 6 (stored 5) nothing is in use, and ON takes 1.
    const struct { const char* name; int channel; Sides before; Action action; bool onSide; Sides after; } cases[] {
        { "ON on: the least used, not the number in use it held", 0, { 1, 1, 1, 9 }, switchOn, true, { 0, 3, 1, 9 } },
        { "ON on, on another channel",                            5, { 1, 1, 1, 9 }, switchOn, true, { 0, 1, 1, 9 } },
        { "ON off keeps its number",                              0, { 0, 40, 1, 9 }, switchOff, true, { 1, 40, 1, 9 } },
        { "OFF on while ON is on takes ON's",                     0, { 0, 40, 1, 9 }, switchOn, false, { 0, 40, 0, 40 } },
        { "OFF on while ON is off: the least used",               0, { 1, 40, 1, 2 }, switchOn, false, { 1, 40, 0, 3 } },
        { "OFF off keeps its number",                             0, { 0, 40, 0, 40 }, switchOff, false, { 0, 40, 1, 40 } },
        { "OFF follows ON while on",                              0, { 0, 40, 0, 40 }, chooseOn50, true, { 0, 50, 0, 50 } },
        { "OFF does not follow while off",                        0, { 0, 40, 1, 9 }, chooseOn50, true, { 0, 50, 1, 9 } },
    };

    // One fixture serves all cases. Each case rewrites the channel and the four values and clears
    // the history, so the cases do not depend on each other.
    FootswitchFixture fixture (controlChangeType);
    // The key sends CC 1 on pressure and CC 2 on X absolute. These are the uses the free-number
    // cases count.
    fixture.insertKey ({ 0, 0, 2, 2 }, { 1, 2 });
    // This clears the history the key's writes made.
    fixture.settle();
    auto footswitch = fixture.footswitch (0);
    auto a = fixture.attributes (0);

    for (const auto& c : cases)
    {
        footswitch.setProperty ("midiChannel", c.channel, nullptr);
        const auto set = [&a] (Sides s)
        {
            a.setProperty ("controller_A_disabled", s.onOff, nullptr);
            a.setProperty ("controller_A", s.on, nullptr);
            a.setProperty ("controller_B_disabled", s.offOff, nullptr);
            a.setProperty ("controller_B", s.off, nullptr);
        };
        set (c.before);
        // The history is cleared after the direct writes, so the one undo below covers only the
        // panel's edit.
        fixture.undo().clearUndoHistory();

        // The footswitch is selected anew in each case, so the panel reads the rewritten record.
        auto& panel = fixture.select<FootswitchControlChangeMidiPanel> (0);
        auto& cc = panel.controlChange;

        if (c.action == chooseOn50)
            choose (cc.onControllerItem, 50);
        else
            toggle (c.onSide ? cc.onEnabledItem : cc.offEnabledItem);

        const Sides after { stored (a, "controller_A_disabled"), stored (a, "controller_A"),
                            stored (a, "controller_B_disabled"), stored (a, "controller_B") };
        EXPECT_EQ (after.onOff, c.after.onOff) << c.name;
        EXPECT_EQ (after.on, c.after.on) << c.name;
        EXPECT_EQ (after.offOff, c.after.offOff) << c.name;
        EXPECT_EQ (after.off, c.after.off) << c.name;
        // The ON row shows the number stored after the edit, not the one from before.
        EXPECT_EQ (cc.onControllerItem.getValueText(), juce::String (after.on)) << c.name;

        // the user's edit and what followed from it are one step
        fixture.undo().undo();
        EXPECT_EQ (stored (a, "controller_A_disabled"), c.before.onOff) << c.name;
        EXPECT_EQ (stored (a, "controller_A"), c.before.on) << c.name;
        EXPECT_EQ (stored (a, "controller_B_disabled"), c.before.offOff) << c.name;
        EXPECT_EQ (stored (a, "controller_B"), c.before.off) << c.name;
    }
}

//==============================================================================
TEST (FootswitchPanels, ProgramChangePresets)
{
    // Side B's numbers start at 5, 6, 7: the change presets leave them.
    // { record: bank A valid, MSB A, LSB A, program A on, program A } -> preset, target -> keys, preset shown, rows shown
    struct Record { int bankInvalidA, msbA, lsbA, programADisabled, programA; };
    // A change preset with a target writes side A as listed, and switches side B's bank and
    // program off while keeping its 5, 6 and 7. "Disabled" zeroes both sides and switches them
    // off. For example, Layout Change with target 2 stores bankMSB_A 127, bankLSB_A 1 and
    // program_A 2.
    const struct
    {
        const char* name;
        Record before;
        int preset, target;
        const char* keys;
        const char* presetShown;
        Column rows;
    } cases[] {
        { "Layout Change to layout 3", { 1, 0, 0, 1, 0 }, 1, 2,
          "bankInvalid_A=0 bankMSB_A=127 bankLSB_A=1 program_A_disabled=0 program_A=2 "
          "bankInvalid_B=1 bankMSB_B=5 bankLSB_B=6 program_B_disabled=1 program_B=7 ",
          "Layout Change", { "Preset", "Target Layout" } },
        { "Project Change to project 5", { 1, 0, 0, 1, 0 }, 2, 4,
          "bankInvalid_A=0 bankMSB_A=127 bankLSB_A=2 program_A_disabled=0 program_A=4 "
          "bankInvalid_B=1 bankMSB_B=5 bankLSB_B=6 program_B_disabled=1 program_B=7 ",
          "Project Change", { "Preset", "Target Project" } },
        { "Layout Change with the program the record held: layout 1", { 1, 0, 0, 1, 0 }, 1, -1,
          "bankInvalid_A=0 bankMSB_A=127 bankLSB_A=1 program_A_disabled=0 program_A=0 "
          "bankInvalid_B=1 bankMSB_B=5 bankLSB_B=6 program_B_disabled=1 program_B=7 ",
          "Layout Change", { "Preset", "Target Layout" } },
        { "Disabled clears both sides", { 0, 127, 1, 0, 3 }, 0, -1,
          "bankInvalid_A=1 bankMSB_A=0 bankLSB_A=0 program_A_disabled=1 program_A=0 "
          "bankInvalid_B=1 bankMSB_B=0 bankLSB_B=0 program_B_disabled=1 program_B=0 ",
          "Disabled", { "Preset" } },
    };

    // The ten keys are joined, in a fixed order, into one string. A whole record then compares in
    // one check, and a failure shows every value.
    const auto keysOf = [] (const juce::ValueTree& a)
    {
        std::string text;
        for (auto* key : { "bankInvalid_A", "bankMSB_A", "bankLSB_A", "program_A_disabled", "program_A",
                           "bankInvalid_B", "bankMSB_B", "bankLSB_B", "program_B_disabled", "program_B" })
            text += std::string (key) + "=" + std::to_string (stored (a, key)) + " ";
        return text;
    };

    for (const auto& c : cases)
    {
        FootswitchFixture fixture (programChangeType);
        auto a = fixture.attributes (0);

        // Side A is set from the case, and side B to 5, 6 and 7 with both its boxes on.
        for (auto [key, value] : { std::pair { "bankInvalid_A", c.before.bankInvalidA }, { "bankMSB_A", c.before.msbA },
                                   { "bankLSB_A", c.before.lsbA }, { "program_A_disabled", c.before.programADisabled },
                                   { "program_A", c.before.programA }, { "bankInvalid_B", 0 }, { "program_B_disabled", 0 },
                                   { "bankMSB_B", 5 }, { "bankLSB_B", 6 }, { "program_B", 7 } })
            a.setProperty (key, value, nullptr);

        // The record is taken before selecting, to compare with after everything is undone.
        const auto before = keysOf (a);
        auto& panel = fixture.select<FootswitchProgramChangeMidiPanel> (0);
        // The history is cleared after selecting, so the undo loop below stops at the record as
        // the case set it.
        fixture.undo().clearUndoHistory();

        choose (panel.preset.presetItem, c.preset);

        // A target of -1 means none is picked. The record then keeps program_A 0, which the case
        // names layout 1.
        if (c.target >= 0)
            choose (c.preset == 1 ? panel.preset.targetLayoutItem : panel.preset.targetProjectItem, c.target);

        EXPECT_EQ (keysOf (a), c.keys) << c.name;
        EXPECT_EQ (panel.preset.presetItem.getValueText(), c.presetShown) << c.name;

        Column rows;
        // These are the labels, in order, of the preset section's rows that show.
        for (auto* row : panel.preset.items)
            if (row->isShown())
                rows.push_back (row->getLabelText());
        EXPECT_EQ (rows, c.rows) << c.name;

        // the bank and program numbers show while their boxes are ticked
        EXPECT_EQ (panel.programChangeA.bankMSBItem.isShown(), stored (a, "bankInvalid_A") == 0) << c.name;
        EXPECT_EQ (panel.programChangeA.programItem.isShown(), stored (a, "program_A_disabled") == 0) << c.name;
        EXPECT_EQ (panel.programChangeB.programItem.isShown(), stored (a, "program_B_disabled") == 0) << c.name;

        // undone, the record is as it was before the preset and its target
        while (fixture.undo().canUndo())
            fixture.undo().undo();
        EXPECT_EQ (keysOf (a), before) << c.name;
    }
}

TEST (FootswitchPanels, ThePresetShownFollowsTheRecord)
{
    FootswitchFixture fixture (programChangeType);
    auto a = fixture.attributes (0);
    auto& panel = fixture.select<FootswitchProgramChangeMidiPanel> (0);
    auto& preset = panel.preset;

    // This picks Layout Change, then target value 2, shown as "3".
    choose (preset.presetItem, 1);
    choose (preset.targetLayoutItem, 2);
    ASSERT_EQ (preset.presetItem.getValueText(), "Layout Change");

    // a program no target has: "Disabled", and the targets keep what they had
    a.setProperty ("bankLSB_A", 2, nullptr);
    a.setProperty ("program_A", 9, nullptr);
    EXPECT_EQ (preset.presetItem.getValueText(), "Disabled");
    EXPECT_FALSE (preset.targetLayoutItem.isShown());
    EXPECT_FALSE (preset.targetProjectItem.isShown());
    // Though hidden, the target rows still hold values and show "3" here.
    EXPECT_EQ (preset.targetLayoutItem.getValueText(), "3");
    EXPECT_EQ (preset.targetProjectItem.getValueText(), "3");

    // With bankLSB_A still 2, program 6 reads as Project Change. The project target shows 7, one
    // above the stored program.
    a.setProperty ("program_A", 6, nullptr);
    EXPECT_EQ (preset.presetItem.getValueText(), "Project Change");
    EXPECT_EQ (preset.targetProjectItem.getValueText(), "7");
    EXPECT_TRUE (preset.targetProjectItem.isShown());

    // clearing the bank box of a change preset: "Disabled", and side A's bank rows go
    toggle (panel.programChangeA.bankItem);
    EXPECT_EQ (stored (a, "bankInvalid_A"), 1);
    EXPECT_EQ (preset.presetItem.getValueText(), "Disabled");
    EXPECT_FALSE (preset.targetProjectItem.isShown());
    EXPECT_FALSE (panel.programChangeA.bankMSBItem.isShown());
    EXPECT_FALSE (panel.programChangeA.bankLSBItem.isShown());
    // 23 entries show once the bank rows and the project target are gone.
    EXPECT_EQ (columnOf (panel).size(), 23u);
}

//==============================================================================
TEST (FootswitchPanels, ThePedalsControllerIsCheckedAgainstKeysAndGridElementsOnly)
{
    // The pedal sends CC 7 on channel 1; keys send CC 7 there too.
    const struct { int keys; bool pedalOn; const char* warning; } cases[] {
        { 0, true, nullptr },
        { 1, true, nullptr },    // the pedal counts in no total: one key is no conflict
        { 2, true, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC7 used 2 times\n" },
        { 2, false, nullptr },   // two keys share it, the pedal does not send it
    };

    // Each case builds a fresh fixture, so keys from one case do not count in the next.
    for (const auto& c : cases)
    {
        FootswitchFixture fixture (pedalType);
        // Each key gets its own area, sends pressure CC 7, and has its other controllers off.
        for (int k = 0; k < c.keys; ++k)
            fixture.insertKey ({ 2 * k, 0, 2, 2 }, { 7 });

        // The pedal's pressure controller is set on the tree before selecting, so the panel counts
        // it from the start.
        auto controller = findRecord (fixture.footswitch (0), v3::ids::CCPressure).getChildWithName (v3::ids::Controller);
        controller.setProperty ("value", 7, nullptr);
        controller.setProperty ("disabled", c.pedalOn ? 0 : 1, nullptr);

        auto& panel = fixture.select (0);
        // The CC warning shows exactly when the case gives text. The key count goes into the
        // failure message.
        EXPECT_EQ (panel.ccWarning.isShown(), c.warning != nullptr) << c.keys << " keys";
        if (c.warning != nullptr)
        {
            EXPECT_EQ (panel.ccWarning.getText(), c.warning);
        }
        // The CV warning stays hidden in every case.
        EXPECT_FALSE (panel.cvWarning.isShown());
    }
}

TEST (FootswitchPanels, ThePedalsSourcesTakeFreeOnesWhenSwitchedOn)
{
    // A is the pedal, and B is the voltage footswitch whose output is put on index 0.
    FootswitchFixture fixture (pedalType, voltageType);
    // The key makes CC 1 and CC 2 used on channel 1.
    fixture.insertKey ({ 0, 0, 2, 2 }, { 1, 2 });

    // footswitch B drives output 1 (index 0)
    auto otherOutput = findRecord (fixture.footswitch (1), v4::ids::CVOutput);
    otherOutput.setProperty ("disabled", 0, nullptr);
    otherOutput.setProperty ("index", 0, nullptr);

    auto controller = findRecord (fixture.footswitch (0), v3::ids::CCPressure).getChildWithName (v3::ids::Controller);
    auto output = findRecord (fixture.footswitch (0), v4::ids::CVOutput);
    // The pedal's controller holds 1 and its output holds index 0, and both are in use elsewhere.
    controller.setProperty ("value", 1, nullptr);
    output.setProperty ("index", 0, nullptr);
    fixture.settle();

    auto& panel = fixture.select<FootswitchExpressivityMidiPanel> (0);

    // the number in use it held is not its own to keep: 3, the least used on channel 1
    toggle (panel.ccPressure.controller.enabledItem);
    EXPECT_EQ (stored (controller, "disabled"), 0);
    EXPECT_EQ (stored (controller, "value"), 3);
    EXPECT_EQ (panel.ccPressure.controller.controllerItem.getValueText(), "3");

    // One undo brings back both the off flag and the number 1.
    fixture.undo().undo();
    EXPECT_EQ (stored (controller, "disabled"), 1);
    EXPECT_EQ (stored (controller, "value"), 1);

    // Switching on again takes 3, and switching off keeps 3.
    toggle (panel.ccPressure.controller.enabledItem);
    toggle (panel.ccPressure.controller.enabledItem);
    EXPECT_EQ (stored (controller, "disabled"), 1);
    EXPECT_EQ (stored (controller, "value"), 3) << "switched off, it keeps its number";

    // output 1 is B's: switched on, the pedal moves to output 2, and undo takes both back
    toggle (panel.cvPressure.continuous.output.enabledItem);
    EXPECT_EQ (stored (output, "disabled"), 0);
    EXPECT_EQ (stored (output, "index"), 1);
    EXPECT_FALSE (panel.cvWarning.isShown());

    // One undo brings back both the off flag and index 0.
    fixture.undo().undo();
    EXPECT_EQ (stored (output, "disabled"), 1);
    EXPECT_EQ (stored (output, "index"), 0);
}

TEST (FootswitchPanels, FootswitchesCountInTheOutputTotals)
{
    // { type of A, type of B } both on output 1; each panel warns of 2 uses
    const struct { int a, b; } cases[] {
        { voltageType, voltageType }, { noteType, voltageType }, { pedalType, voltageType },
    };

    for (const auto& c : cases)
    {
        FootswitchFixture fixture (c.a, c.b);

        // Both footswitches' outputs are forced on at index 0, shown as CV1.
        for (int index : { 0, 1 })
        {
            auto output = findRecord (fixture.footswitch (index), v4::ids::CVOutput);
            output.setProperty ("disabled", 0, nullptr);
            output.setProperty ("index", 0, nullptr);
        }

        for (int index : { 0, 1 })
        {
            // Each footswitch's own panel counts the other footswitch's output too.
            auto& panel = fixture.select (index);
            EXPECT_TRUE (panel.cvWarning.isShown()) << panel.getTitle();
            EXPECT_EQ (panel.cvWarning.getText(), "Warning! Some CV are used simultaneously:\n\t\tCV1 is used 2 times\n")
                << panel.getTitle();
        }

        // moved away on B's panel, neither warns any more
        auto& b = fixture.select<FootswitchControlVoltageMidiPanel> (1);
        // B moves to value 5, which leaves A's output alone on index 0.
        choose (b.cvOnOff.output.outputItem, 5);
        EXPECT_FALSE (b.cvWarning.isShown());
        // Selecting A again rebinds its panel, which counts again and finds that output used once.
        EXPECT_FALSE (fixture.select (0).cvWarning.isShown());
    }
}

TEST (FootswitchPanels, ANoteOrVoltageOutputSwitchedOnTakesTheLeastUsed)
{
    // B drives outputs 1 and 2 as a note block (gate and 1 V per octave from index 0); A's output starts at 1.
    // { type of A } -> the output A gets
    const struct { int type; int index; } cases[] { { voltageType, 2 }, { noteType, 2 } };

    for (const auto& c : cases)
    {
        // A has the case's type, and B is a note footswitch.
        FootswitchFixture fixture (c.type, noteType);
        auto noteBlock = findRecord (fixture.footswitch (1), v4::ids::CVNoteInterface);
        // With gate and 1 V per octave on and the output at index 0, B uses indices 0 and 1.
        noteBlock.setProperty ("gateEnable", 1, nullptr);
        noteBlock.setProperty ("note1vPerOctEnable", 1, nullptr);
        auto other = noteBlock.getChildWithName (v4::ids::CVOutput);
        other.setProperty ("disabled", 0, nullptr);
        other.setProperty ("index", 0, nullptr);

        auto output = findRecord (fixture.footswitch (0), v4::ids::CVOutput);
        // A holds index 0, which is already B's.
        output.setProperty ("index", 0, nullptr);
        fixture.settle();

        auto& panel = fixture.select (0);
        // Each type keeps the box in a different section, reached by casting to that type's panel
        // class.
        auto& enabled = c.type == noteType ? dynamic_cast<FootswitchNoteMidiPanel&> (panel).cvNote.output.enabledItem
                                           : dynamic_cast<FootswitchControlVoltageMidiPanel&> (panel).cvOnOff.output.enabledItem;
        toggle (enabled);
        EXPECT_EQ (stored (output, "disabled"), 0) << panel.getTitle();
        // Indices 0 and 1 are B's, so A takes index 2, which is output 3.
        EXPECT_EQ (stored (output, "index"), c.index) << panel.getTitle();
        EXPECT_FALSE (panel.cvWarning.isShown()) << panel.getTitle();

        fixture.undo().undo();
        // One undo puts back index 0.
        EXPECT_EQ (stored (output, "index"), 0) << panel.getTitle();
    }
}

//==============================================================================
TEST (FootswitchPanels, HoveringEachRowShowsItsHelp)
{
    using midi_panel_test::Hover;

    for (int type : { noteType, controlChangeType, programChangeType, voltageType, pedalType, disabledType })
    {
        SCOPED_TRACE ("footswitch type " + std::to_string (type));
        FootswitchFixture fixture (type);
        midi_panel_test::switchEverythingOn (fixture.footswitch (0));

        // Only the control change record has these keys. Setting them false puts both of its
        // sides' rows in view.
        for (auto* key : { "controller_A_disabled", "controller_B_disabled" })
            if (fixture.attributes (0).hasProperty (key))
                fixture.attributes (0).setProperty (key, false, nullptr);

        // The inspector goes on the desktop before selecting, so the panel it shows can be
        // hovered.
        fixture.inspector.addToDesktop (0);
        fixture.inspector.setVisible (true);
        auto& panel = fixture.select (0);

        std::vector<Hover> table { { "Type", &panel.typeItem, texts::buttonTypeHelp } };

        // The voltage and disabled types have no destinations or channel row.
        if (type != voltageType && type != disabledType)
        {
            table.push_back ({ "USB device", &panel.destinations.usbDeviceItem, {} });
            table.push_back ({ "Channel", &panel.channelItem, texts::midiChannelHelp });
        }

        // In enum order this means note, control change, program change and voltage. The pedal and
        // disabled types have no latch row.
        if (type <= voltageType)
            table.push_back ({ "Latched", &panel.latchedItem, texts::latchHelp });

        if (auto* note = dynamic_cast<FootswitchNoteMidiPanel*> (&panel))
        {
            table.push_back ({ "Root Note", &note->note.rootItem, texts::rootNoteHelp });
            table.push_back ({ "Octave", &note->note.octaveItem, texts::octaveHelp });
            table.push_back ({ "CV Enabled", &note->cvNote.output.enabledItem, {} });
        }

        if (auto* cc = dynamic_cast<FootswitchControlChangeMidiPanel*> (&panel))
            addOnOffControlChangeHovers (table, cc->controlChange);

        if (auto* pc = dynamic_cast<FootswitchProgramChangeMidiPanel*> (&panel))
        {
            table.push_back ({ "Preset", &pc->preset.presetItem, texts::programChangePrefillHelp });
            // The first row of side A's program change section carries no help.
            table.push_back ({ "Bank A", pc->programChangeA.items.front(), {} });
        }

        if (auto* cv = dynamic_cast<FootswitchControlVoltageMidiPanel*> (&panel))
            table.push_back ({ "CV Enabled", &cv->cvOnOff.output.enabledItem, {} });

        // The pedal's pressure rows carry no help.
        if (auto* pedal = dynamic_cast<FootswitchExpressivityMidiPanel*> (&panel))
        {
            table.push_back ({ "CC Enabled", &pedal->ccPressure.controller.enabledItem, {} });
            table.push_back ({ "CC Min/Max", &pedal->ccPressure.attributes.minMaxItem, {} });
            table.push_back ({ "CV Min/Max (V)", &pedal->cvPressure.continuous.minMaxItem, {} });
        }

        midi_panel_test::expectHoverHelp (panel, fixture.side, table);
        // The inspector is taken off the desktop before the next pass builds a new fixture.
        fixture.inspector.removeFromDesktop();
    }
}
