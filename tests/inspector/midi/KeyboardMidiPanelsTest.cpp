// The TUNE panels of the four keyboards on real keyboards of a real canvas,
// with the layout's undo manager: the rows each kind shows, its scales, MPE
// and what switching it writes as one undo step, the channel a controller
// switched on is looked for on, the line-spacing modes, CC 74 following its
// gesture, the control-voltage block, the guards and the warnings.

#include "MidiPanelTestFixtures.h"

#include "inspector/midi/KeyboardMidiPanels.h"
#include "inspector/midi/TabSettingsPanel.h"
#include "model/KeyboardTreeView.h"
#include "model/records_v4_v5/RecordOperationsV4V5.h"
#include "ui/UiTexts.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    using Kind = defaults::KeyboardType;

    // Builds the panel class matching a keyboard kind, bound to the shared side panel and canvas.
    // A value outside the four cases falls through to an empty pointer.
    std::unique_ptr<KeyboardMidiPanel> makePanel (Kind kind, SideInfoPanel& side, PadLayout& canvas)
    {
        switch (kind)
        {
            case defaults::chromaticKeyboard:   return std::make_unique<ChromaKeyboardMidiPanel> (side, canvas);
            case defaults::isomorphicKeyboard:  return std::make_unique<IsoKeyboardMidiPanel> (side, canvas);
            case defaults::sequencerKeyboard:   return std::make_unique<SequencerKeyboardMidiPanel> (side, canvas);
            case defaults::drumPadKeyboard:     return std::make_unique<DrumpadKeyboardMidiPanel> (side, canvas);
        }

        return {};
    }

    /** A canvas with a keyboard of one kind, its controllers off, and that kind's panel bound to it. */
    struct Fixture : Canvas
    {
        // Defaults to a 6 by 6 area at the origin. The panel is sized to 230 by 740 so that its
        // rows get a layout whose heights and positions the tests can compare.
        explicit Fixture (Kind kindToUse, juce::Rectangle<int> area = { 0, 0, 6, 6 })
            : kind (kindToUse)
        {
            // The keyboard is inserted before the panel exists, so the panel stays unbound until
            // bind() is called.
            keyboard = insertKeyboard (area);
            panel = makePanel (kind, side, canvas);
            panel->setSize (230, 740);
        }

        // Inserts a default keyboard of the fixture's kind at index -1 and returns its tree, which
        // it reads back as the layout's last child.
        juce::ValueTree insertKeyboard (juce::Rectangle<int> area)
        {
            EXPECT_TRUE (canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (defaults::keyboard (kind, area)), -1));
            auto tree = layout().getChild (layout().getNumChildren() - 1);

            // Each of the five gesture controllers starts off with the number 100. A test can then
            // tell a freshly written number from the starting one, and can check that undo brings
            // 100 back.
            for (auto* gesture : { "CCPressure", "CCXAbsolute", "CCYAbsolute", "CCXRelative", "CCYRelative" })
            {
                auto controller = findRecord (tree, gesture).getChildWithName (v3::ids::Controller);
                // These edits are set without an undo manager, so they are not recorded and no
                // undo in a test can revert them.
                controller.setProperty ("disabled", 1, nullptr);
                controller.setProperty ("value", 100, nullptr);
            }

            return tree;
        }

        // Call this after the test has arranged the trees and before it drives the panel.
        void bind()
        {
            // Pending messages from insertion are delivered first, then the history is cleared.
            // The first undo a test performs therefore reverts a panel action and not the setup,
            // and binding itself must leave the history empty.
            gui_test::pumpMessages (100);
            undo().clearUndoHistory();
            panel->setElement (keyboard, &undo());
        }

        // The attributes of the keyboard union, reached through the tree view. MPE, scale,
        // line-spacing and CC 74 settings are read and written here.
        juce::ValueTree attributes() const      { return v5::KeyboardUnionInterface::getAttributes (KeyboardTreeView (keyboard).keyboardUnion); }
        // The key-attributes record, which holds midiChannel and the gesture records the panel
        // edits.
        juce::ValueTree keys() const            { return keyboard.getChildWithName (v4::ids::KeyAttributes); }
        // The Controller child of the named gesture's record under the key attributes. The gesture
        // names are the same strings insertKeyboard switches off.
        juce::ValueTree controllerOf (const char* gesture) const
        {
            return findRecord (keys(), gesture).getChildWithName (v3::ids::Controller);
        }

        Kind kind;
        juce::ValueTree keyboard;
        std::unique_ptr<KeyboardMidiPanel> panel;
    };

    // Flips the toggle with a synchronous notification, so the panel's listeners have written to
    // the tree by the time this returns.
    void click (CheckboxItem& box)
    {
        box.getToggle().setToggleState (! box.getToggle().getToggleState(), juce::sendNotificationSync);
    }

    // Selects by stored value, not by index. A failed selection fails the assertion and returns
    // only from this helper, while the calling test goes on.
    void choose (ListSelectorItem& list, int value)     { ASSERT_TRUE (list.selectValue (value, juce::sendNotificationSync)); }

    // Reads a property as an integer. A missing property converts to 0.
    int stored (const juce::ValueTree& record, const char* key)     { return (int) record.getProperty (key); }

    // Option texts in combo-box order, used to check list sizes and the first and last entries.
    std::vector<std::string> optionNames (ListSelectorItem& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.getComboBox().getNumItems(); ++i)
            names.push_back (list.getComboBox().getItemText (i).toStdString());
        return names;
    }

    // A row counts as dimmed when its combo box has an explicit text colour. The default colour
    // counts as active.
    bool dimmed (ListSelectorItem& list)    { return list.getComboBox().isColourSpecified (juce::ComboBox::textColourId); }

    // Indexed directly by a kind value, so the order must follow the kind values 0 to 3. The
    // inspector test below ties the same titles to types 0 to 3.
    const char* const kindNames[] = { "Keyboard", "KeyGrid", "Sequencer", "Drumpad" };
}

//==============================================================================
TEST (KeyboardMidiPanels, EachKindShowsItsRowsAndScales)
{
    struct Case
    {
        Kind kind;
        size_t scales;
        const char* firstScale;
        const char* lastScale;
        // lineOffsets is checked against both the line-offset header and the semitones row.
        bool lineOffsets, mpeRow, scaleRow, offscaleRow, degreesRow, voltageTitle;
    };

    // Only the key grid shows every spacing, offscale and scale row. The sequencer shows no MPE
    // row, no line offsets and no voltage title. The drum pad has line offsets but no scale row.
    const Case cases[] = {
        { defaults::chromaticKeyboard,  15, "CHROMATIC", "BLUES",     false, true,  true,  false, false, true },
        { defaults::isomorphicKeyboard, 14, "MAJOR",     "BLUES",     true,  true,  true,  true,  true,  true },
        { defaults::sequencerKeyboard,  11, "MAJOR",     "GYPSMINOR", false, false, true,  false, false, false },
        { defaults::drumPadKeyboard,    14, "MAJOR",     "BLUES",     true,  true,  false, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (kindNames[c.kind]);
        // The sequencer keyboard is built on a 6 by 21 area, the other kinds on the default 6 by
        // 6.
        Fixture fixture (c.kind, c.kind == defaults::sequencerKeyboard ? juce::Rectangle<int> { 0, 0, 6, 21 }
                                                                        : juce::Rectangle<int> { 0, 0, 6, 6 });
        fixture.bind();
        auto& panel = *fixture.panel;

        EXPECT_EQ (panel.getTitle(), kindNames[c.kind]);
        const auto scales = optionNames (panel.scaleItem);
        ASSERT_EQ (scales.size(), c.scales);
        EXPECT_EQ (scales.front(), c.firstScale);
        EXPECT_EQ (scales.back(), c.lastScale);

        // A row is shown when it has a parent and a nonzero height. A row a kind lacks has no
        // parent (see the piano test below), while a collapsed row has height 0.
        const auto shownOnCanvas = [&panel] (juce::Component& row) { return row.getParentComponent() != nullptr && row.getHeight() > 0; };
        // The header pointer is null-checked before its height is read, so a kind without the
        // header counts as not showing line offsets.
        EXPECT_EQ (panel.lineOffsetHeader != nullptr && panel.lineOffsetHeader->getPreferredHeight() > 0, c.lineOffsets);
        EXPECT_EQ (shownOnCanvas (panel.mpeItem), c.mpeRow);
        EXPECT_EQ (shownOnCanvas (panel.scaleItem), c.scaleRow);
        EXPECT_EQ (shownOnCanvas (panel.showOffscaleItem), c.offscaleRow);
        EXPECT_EQ (shownOnCanvas (panel.degreesItem), c.degreesRow);
        EXPECT_EQ (shownOnCanvas (panel.semitonesItem), c.lineOffsets);
        EXPECT_EQ (panel.cvHeader->getPreferredHeight() > 0, c.voltageTitle);

        // the voltage rows stay, under the control-change section when the title is gone
        EXPECT_TRUE (shownOnCanvas (panel.cvNote.output.enabledItem));
        // The voltage block sits below the second control-change bar whether or not its title
        // takes space.
        EXPECT_GT (panel.cvNote.output.enabledItem.getY(), panel.ccBars[1]->getY());

        // the bars' pages as chosen at construction
        EXPECT_EQ (panel.expressivityBar->getTabName (panel.expressivityBar->getCurrentIndex()), "Glissando");
        EXPECT_EQ (panel.ccBars[0]->getTabName (panel.ccBars[0]->getCurrentIndex()), "X abs");
        EXPECT_EQ (panel.cvBars[2]->getTabName (panel.cvBars[2]->getCurrentIndex()), "CV Y rel");

        // binding wrote nothing
        EXPECT_FALSE (fixture.undo().canUndo());
    }
}

TEST (KeyboardMidiPanels, AScaleIsStoredAsItsMaskAndAnUnlistedMaskShowsNoChoice)
{
    // storedMask is written straight into the scale's "name" property before binding. chosen is
    // then selected through the list and must be stored as that same integer.
    struct Case { Kind kind; int storedMask; bool listed; int chosen; };

    const Case cases[] = {
        { defaults::isomorphicKeyboard, 4095, false, 419 },     // the grid has no chromatic scale
        { defaults::sequencerKeyboard,  1257, false, 2741 },    // nor has the sequencer the blues
        { defaults::chromaticKeyboard,  2741, true,  4095 },
        { defaults::isomorphicKeyboard, 1000, false, 1453 },    // no scale at all
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (kindNames[c.kind]) + " " + juce::String (c.storedMask));
        Fixture fixture (c.kind, c.kind == defaults::sequencerKeyboard ? juce::Rectangle<int> { 0, 0, 6, 21 }
                                                                        : juce::Rectangle<int> { 0, 0, 6, 6 });
        auto scale = fixture.attributes().getChildWithName (v4::ids::Scale);
        // Written without an undo manager before binding, so the panel finds the mask already in
        // place.
        scale.setProperty ("name", c.storedMask, nullptr);
        fixture.bind();

        // A mask not in the kind's list leaves the row with empty text. Binding does not replace
        // the mask, so the next check still reads the value written above.
        EXPECT_EQ (fixture.panel->scaleItem.getValueText().isNotEmpty(), c.listed);
        EXPECT_EQ (stored (scale, "name"), c.storedMask);

        // Selecting a listed mask overwrites whatever was stored, listed or not.
        choose (fixture.panel->scaleItem, c.chosen);
        EXPECT_EQ (stored (scale, "name"), c.chosen);
    }
}

TEST (KeyboardMidiPanels, SwitchingMpeWritesItsDefaultsAsOneUndoStep)
{
    // Only the piano keyboard switches the Y-relative controller off when MPE is toggled, in
    // either direction. The grid and the drum pad leave it on.
    struct Case { Kind kind; bool yRelativeOffAfterEachSwitch; };

    const Case cases[] = {
        { defaults::isomorphicKeyboard, false },
        { defaults::drumPadKeyboard,    false },
        { defaults::chromaticKeyboard,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (kindNames[c.kind]);
        Fixture fixture (c.kind);
        auto vibrato = fixture.keys().getChildWithName (v4::ids::VibratoTune);
        auto yRelative = fixture.controllerOf ("CCYRelative");
        // Setup outside the undo history: MPE off, channel stored as 3 (shown as "4"), pitch-bend
        // range 2 and Y relative on.
        fixture.attributes().setProperty ("mpeEnabled", false, nullptr);
        fixture.keys().setProperty ("midiChannel", 3, nullptr);
        vibrato.setProperty ("pitchBendRange", 2, nullptr);
        yRelative.setProperty ("disabled", 0, nullptr);
        fixture.bind();
        auto& panel = *fixture.panel;

        // With MPE off, the channel row is a plain channel row, and the MPE master and CC 74 rows
        // stay hidden.
        EXPECT_EQ (panel.channelItem.getLabelText(), "Channel");
        EXPECT_FALSE (panel.mpeMasterItem.isShown());
        EXPECT_EQ (panel.cc74Header->getPreferredHeight(), 0);
        EXPECT_FALSE (panel.cc74Tune.gestureItem.isShown());

        // Switching on writes the MPE defaults. The channel property becomes a member count of 7,
        // shown as "7" in a 15-entry list, the bend range becomes 48, and the CC 74 header opens
        // to 30.
        click (panel.mpeItem);
        EXPECT_TRUE ((bool) fixture.attributes()["mpeEnabled"]);
        EXPECT_EQ (stored (fixture.keys(), "midiChannel"), 7);
        EXPECT_EQ (stored (vibrato, "pitchBendRange"), 48);
        EXPECT_EQ (stored (yRelative, "disabled"), c.yRelativeOffAfterEachSwitch ? 1 : 0);
        EXPECT_EQ (panel.channelItem.getLabelText(), "Nb channel");
        EXPECT_EQ (optionNames (panel.channelItem).size(), 15u);
        EXPECT_EQ (panel.channelItem.getValueText(), "7");
        EXPECT_EQ (panel.pitchBendRangeItem.getValueText(), "48");
        EXPECT_TRUE (panel.mpeMasterItem.isShown());
        EXPECT_EQ (panel.cc74Header->getPreferredHeight(), 30);
        EXPECT_TRUE (panel.cc74Tune.gestureItem.isShown());

        // one step takes the switch and everything it wrote
        fixture.undo().undo();
        // After one undo, every value the switch wrote is back: channel 3 shown as "4", bend range
        // 2, and Y relative on.
        EXPECT_FALSE ((bool) fixture.attributes()["mpeEnabled"]);
        EXPECT_EQ (stored (fixture.keys(), "midiChannel"), 3);
        EXPECT_EQ (stored (vibrato, "pitchBendRange"), 2);
        EXPECT_EQ (stored (yRelative, "disabled"), 0);
        EXPECT_EQ (panel.channelItem.getLabelText(), "Channel");
        EXPECT_EQ (panel.channelItem.getValueText(), "4");

        // Redo turns MPE back on, so the next click switches it off.
        fixture.undo().redo();
        // This edit is made outside the history, so the switch below starts from Y relative being
        // on.
        yRelative.setProperty ("disabled", 0, nullptr);     // switched on again in between

        // Switching off writes channel 0, shown as "1" in a 16-entry list, and bend range 12. It
        // also hides the master row.
        click (panel.mpeItem);
        EXPECT_FALSE ((bool) fixture.attributes()["mpeEnabled"]);
        EXPECT_EQ (stored (fixture.keys(), "midiChannel"), 0);
        EXPECT_EQ (stored (vibrato, "pitchBendRange"), 12);
        EXPECT_EQ (stored (yRelative, "disabled"), c.yRelativeOffAfterEachSwitch ? 1 : 0);
        EXPECT_EQ (panel.channelItem.getLabelText(), "Channel");
        EXPECT_EQ (optionNames (panel.channelItem).size(), 16u);
        EXPECT_EQ (panel.channelItem.getValueText(), "1");
        EXPECT_EQ (panel.pitchBendRangeItem.getValueText(), "12");
        EXPECT_FALSE (panel.mpeMasterItem.isShown());
    }
}

TEST (KeyboardMidiPanels, MpeWithNoMemberChannelShowsNoChoice)
{
    Fixture fixture (defaults::isomorphicKeyboard);
    // Under MPE, a stored 0 matches no entry in the member-count list, so the row shows empty
    // text. Binding leaves the 0 as it is.
    fixture.attributes().setProperty ("mpeEnabled", true, nullptr);
    fixture.keys().setProperty ("midiChannel", 0, nullptr);
    fixture.bind();

    EXPECT_EQ (fixture.panel->channelItem.getLabelText(), "Nb channel");
    EXPECT_TRUE (fixture.panel->channelItem.getValueText().isEmpty());
    EXPECT_EQ (stored (fixture.keys(), "midiChannel"), 0);
}

TEST (KeyboardMidiPanels, AControllerSwitchedOnTakesTheNumberFreeOnTheChannelItIsSentOn)
{
    // A key on channel 16 sends controller 1 on X: there 2 is the least used number, elsewhere 1.
    struct Case { bool mpe; int master; int midiChannel; int expected; };

    // With MPE on, the controller is looked for on the master channel; with it off, on the stored
    // midiChannel, which is 0-based. The 16th channel is reached both by stored channel 15 and by
    // master 1. The last case shows that the member count plays no part.
    const Case cases[] = {
        { false, 0, 15, 2 },
        { false, 0, 6,  1 },
        { true,  1, 7,  2 },    // master channel 16
        { true,  0, 15, 1 },    // master channel 1, even with 15 member channels
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mpe ? "MPE, master " : "channel ") + juce::String (c.mpe ? c.master : c.midiChannel));
        Fixture fixture (defaults::isomorphicKeyboard);

        // A second key at x 20 is inserted with its attribute array edited first. The opening
        // comment of this test gives what that key sends.
        auto key = defaults::key ({ 20, 0, 2, 2 });
        key.attributes[1] = 15;
        for (int b : { 19, 31, 37, 44 })
            key.attributes[b] |= 1;
        key.attributes[25] = 1 << 1;
        EXPECT_TRUE (fixture.insert (key));

        fixture.attributes().setProperty ("mpeEnabled", c.mpe, nullptr);
        fixture.attributes().setProperty ("mpeMasterChannel", c.master, nullptr);
        fixture.keys().setProperty ("midiChannel", c.midiChannel, nullptr);
        fixture.bind();

        // The same check runs for an absolute and a relative source, each cast to the shared
        // source struct.
        for (auto* source : { (CCSourceItemStruct*) &fixture.panel->ccXAbsolute, (CCSourceItemStruct*) &fixture.panel->ccYRelative })
        {
            click (source->controller.enabledItem);
            // Switching on writes both the chosen number and disabled 0 into the controller record
            // that backs the toggle.
            EXPECT_EQ (stored (source->controller.enabledItem.getValueTree(), "value"), c.expected);
            EXPECT_EQ (stored (source->controller.enabledItem.getValueTree(), "disabled"), 0);
            click (source->controller.enabledItem);     // off again, so both count the same table
        }

        // switching off kept the number; one step took the switch and the number
        auto controller = fixture.controllerOf ("CCYRelative");
        // Two undos are needed. The last step switched Y relative off, and the step before it
        // switched it on and wrote the number, so only after both does the starting 100 return.
        EXPECT_EQ (stored (controller, "value"), c.expected);
        fixture.undo().undo();
        fixture.undo().undo();
        EXPECT_EQ (stored (controller, "value"), 100);
    }
}

TEST (KeyboardMidiPanels, PickingALineSpacingSwitchesTheOffscaleBoxAndDimsTheOtherSpacing)
{
    Fixture fixture (defaults::isomorphicKeyboard);
    auto attributes = fixture.attributes();
    // Offscale starts ticked, yet binding dims neither spacing row.
    attributes.setProperty ("chromaNotesShown", true, nullptr);
    fixture.bind();
    auto& panel = *fixture.panel;

    // binding leaves both looking active
    EXPECT_FALSE (dimmed (panel.degreesItem));
    EXPECT_FALSE (dimmed (panel.semitonesItem));

    // Picking degrees clears chromaNotesShown and dims the semitones row. Picking semitones sets
    // it and dims the degrees row. The dimmed row is always the one not in effect.
    struct Step { ListSelectorItem& row; const char* key; int value; bool offscaleAfter; };
    const Step steps[] = {
        { panel.degreesItem,   "degreesLineOffset",   5,  false },
        { panel.degreesItem,   "degreesLineOffset",   6,  false },
        { panel.semitonesItem, "semitonesLineOffset", 11, true },
        { panel.semitonesItem, "semitonesLineOffset", 12, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.key) + " " + juce::String (step.value));
        choose (step.row, step.value);
        EXPECT_EQ (stored (attributes, step.key), step.value);
        EXPECT_EQ ((bool) attributes["chromaNotesShown"], step.offscaleAfter);
        EXPECT_EQ (dimmed (panel.degreesItem), step.offscaleAfter);
        EXPECT_EQ (dimmed (panel.semitonesItem), ! step.offscaleAfter);
    }

    // another key grid bound keeps the look
    auto other = fixture.insertKeyboard ({ 10, 0, 6, 6 });
    v5::KeyboardUnionInterface::getAttributes (KeyboardTreeView (other).keyboardUnion).setProperty ("chromaNotesShown", false, nullptr);
    // Rebinding to a grid whose flag is off still shows degrees dimmed and semitones active. That
    // is the look left by the last semitones pick, not one computed from the new tree's flag.
    fixture.panel->setElement (other, &fixture.undo());
    EXPECT_TRUE (dimmed (panel.degreesItem));
    EXPECT_FALSE (dimmed (panel.semitonesItem));
}

TEST (KeyboardMidiPanels, TheDrumPadsSemitonesTickTheHiddenOffscaleBox)
{
    // The drum pad has no offscale row, yet choosing 9 semitones still sets chromaNotesShown, as a
    // semitones pick does on the grid.
    Fixture fixture (defaults::drumPadKeyboard);
    fixture.attributes().setProperty ("chromaNotesShown", false, nullptr);
    fixture.bind();

    choose (fixture.panel->semitonesItem, 9);
    EXPECT_EQ (stored (fixture.attributes(), "semitonesLineOffset"), 9);
    EXPECT_TRUE ((bool) fixture.attributes()["chromaNotesShown"]);
    EXPECT_FALSE (fixture.panel->showOffscaleItem.isShown());
}

TEST (KeyboardMidiPanels, TheCC74RowsFollowTheirGestureInMpeModeOnly)
{
    // initialValue and range give which CC 74 rows show for a gesture number. The labels in the
    // case comments name those gestures.
    struct Case { bool mpe; int gesture; bool initialValue; bool range; };

    const Case cases[] = {
        { true,  7, false, false },     // "None"
        { true,  0, false, true },      // "Pressure"
        { true,  2, false, true },      // "Y Absolute"
        { true,  3, true,  true },      // "X Relative"
        { true,  4, true,  true },      // "Y Relative"
        { false, 3, false, false },
    };

    // One panel is bound once. Each case then edits the tree directly, and the checks run without
    // rebinding, refreshing or pumping messages.
    Fixture fixture (defaults::isomorphicKeyboard);
    fixture.bind();
    auto& panel = *fixture.panel;
    auto cc74 = fixture.attributes().getChildWithName (v3::ids::CC74Tune);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mpe ? "MPE, gesture " : "no MPE, gesture ") + juce::String (c.gesture));
        fixture.attributes().setProperty ("mpeEnabled", c.mpe, nullptr);
        cc74.setProperty ("gesture", c.gesture, nullptr);

        // Outside MPE no CC 74 row shows whatever the gesture, and the separator collapses to
        // height 0.
        EXPECT_EQ (panel.cc74Tune.gestureItem.isShown(), c.mpe);
        EXPECT_EQ (panel.cc74Tune.initialValueItem.isShown(), c.initialValue);
        EXPECT_EQ (panel.cc74Tune.attributes.minMaxItem.isShown(), c.range);
        EXPECT_EQ (panel.cc74Separator->getPreferredHeight() > 0, c.mpe);
    }
}

TEST (KeyboardMidiPanels, TheNoteOutputOffLeavesOnlyItsBoxAndOnGetsTheLeastUsedOutput)
{
    Fixture fixture (defaults::isomorphicKeyboard);
    // The keyboard's own note output starts off, at index 0.
    auto output = findRecord (findRecord (fixture.keyboard, v4::ids::CVNoteInterface), v4::ids::CVOutput);
    output.setProperty ("disabled", 1, nullptr);
    output.setProperty ("index", 0, nullptr);

    // a key drives output 1 with its note block
    auto key = defaults::key ({ 20, 0, 2, 2 });
    // The key's note output is switched on at index 0 after insertion, read back as the layout's
    // last child. Index 0 is then in use when the panel picks an output.
    EXPECT_TRUE (fixture.insert (key));
    auto keyOutput = findRecord (findRecord (fixture.layout().getChild (fixture.layout().getNumChildren() - 1), v4::ids::CVNoteInterface),
                                 v4::ids::CVOutput);
    keyOutput.setProperty ("disabled", 0, nullptr);
    keyOutput.setProperty ("index", 0, nullptr);
    fixture.bind();
    auto& panel = *fixture.panel;

    // With the output off, only its enable row shows. The output, voice and gate rows and every
    // voltage bar are hidden.
    EXPECT_TRUE (panel.cvNote.output.enabledItem.isShown());
    for (auto* row : { (ItemComponent*) &panel.cvNote.output.outputItem, (ItemComponent*) &panel.numVoiceItem,
                       (ItemComponent*) &panel.cvNote.gateItem })
        EXPECT_FALSE (row->isShown());
    for (auto* bar : panel.cvBars)
        EXPECT_FALSE (bar->isShown());

    // Switching on writes disabled 0, moves off the used index 0, and brings back the voice row
    // and the bars.
    click (panel.cvNote.output.enabledItem);
    EXPECT_EQ (stored (output, "disabled"), 0);
    EXPECT_NE (stored (output, "index"), 0);
    EXPECT_TRUE (panel.numVoiceItem.isShown());
    for (auto* bar : panel.cvBars)
        EXPECT_TRUE (bar->isShown());

    // "Num voice" stands between the output and the gate
    EXPECT_GT (panel.numVoiceItem.getY(), panel.cvNote.output.outputItem.getY());
    EXPECT_LT (panel.numVoiceItem.getY(), panel.cvNote.gateItem.getY());
}

TEST (KeyboardMidiPanels, ARangeEditBringsBothRelativeInitialValuesIntoTheirRanges)
{
    Fixture fixture (defaults::chromaticKeyboard);
    auto x = findRecord (fixture.keys(), "CCXRelative");
    auto y = findRecord (fixture.keys(), "CCYRelative");
    auto xRange = x.getChildWithName (v3::ids::CCAttributesBase);
    auto yRange = y.getChildWithName (v3::ids::CCAttributesBase);
    // Only X relative's controller is switched on. Y relative stays off from insertion, yet its
    // initial value is still brought into its range below.
    fixture.controllerOf ("CCXRelative").setProperty ("disabled", 0, nullptr);
    // Starting values: X's initial value 10 lies under its range of 19 to 60, and Y's initial
    // value 90 lies over its range of 0 to 80.
    x.setProperty ("initialValue", 10, nullptr);
    xRange.setProperty ("minValue", 19, nullptr);
    xRange.setProperty ("maxValue", 60, nullptr);
    y.setProperty ("initialValue", 90, nullptr);
    yRange.setProperty ("minValue", 0, nullptr);
    yRange.setProperty ("maxValue", 80, nullptr);
    fixture.bind();

    // One right-arrow press raises X's minimum from 19 to 20, and the values are read after
    // pumping messages. X's initial value 10 comes up to 20, and Y's 90 comes down to 80 though
    // Y's range was never edited.
    fixture.panel->ccXRelative.attributes.minMaxItem.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    gui_test::pumpMessages (50);
    EXPECT_EQ (stored (xRange, "minValue"), 20);
    EXPECT_EQ (stored (x, "initialValue"), 20);
    EXPECT_EQ (stored (y, "initialValue"), 80);

    // an initial value past the maximum widens the range to it
    fixture.panel->ccXRelative.initialValueItem.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    gui_test::pumpMessages (50);
    EXPECT_EQ (stored (x, "initialValue"), 19);
    EXPECT_EQ (stored (xRange, "minValue"), 19);
}

TEST (KeyboardMidiPanels, TwoKeyGridsSendingOneControllerBothWarn)
{
    Fixture fixture (defaults::isomorphicKeyboard);
    auto other = fixture.insertKeyboard ({ 10, 0, 6, 6 });

    for (auto tree : { fixture.keyboard, other })
    {
        // Both grids use stored channel 0 with MPE off and send 21 from X absolute. The count
        // finds CC21 twice on the channel shown as Channel1.
        tree.getChildWithName (v4::ids::KeyAttributes).setProperty ("midiChannel", 0, nullptr);
        v5::KeyboardUnionInterface::getAttributes (KeyboardTreeView (tree).keyboardUnion).setProperty ("mpeEnabled", false, nullptr);
        auto controller = findRecord (tree, "CCXAbsolute").getChildWithName (v3::ids::Controller);
        controller.setProperty ("disabled", 0, nullptr);
        controller.setProperty ("value", 21, nullptr);
    }

    fixture.bind();
    EXPECT_TRUE (fixture.panel->ccWarning.isShown());
    EXPECT_EQ (fixture.panel->ccWarning.getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC21 used 2 times\n");

    // the other one's controller moved: quiet at the next refresh
    findRecord (other, "CCXAbsolute").getChildWithName (v3::ids::Controller).setProperty ("value", 22, nullptr);
    fixture.panel->refresh();
    EXPECT_FALSE (fixture.panel->ccWarning.isShown());
}

TEST (KeyboardMidiPanels, ThePianoKeyboardKeepsTheValuesItShowsNoRowFor)
{
    Fixture fixture (defaults::chromaticKeyboard);
    auto attributes = fixture.attributes();
    // The piano panel has no semitones, start-note or fixed-octave row, yet these stored values
    // must survive an MPE switch and a scale pick.
    attributes.setProperty ("semitonesLineOffset", 9, nullptr);
    attributes.setProperty ("startNote", 40, nullptr);
    attributes.setProperty ("octaveFixed", true, nullptr);
    fixture.bind();

    click (fixture.panel->mpeItem);
    choose (fixture.panel->scaleItem, 4095);
    EXPECT_EQ (stored (attributes, "semitonesLineOffset"), 9);
    EXPECT_EQ (stored (attributes, "startNote"), 40);
    EXPECT_TRUE ((bool) attributes["octaveFixed"]);
    EXPECT_EQ (fixture.panel->semitonesItem.getParentComponent(), nullptr);
}

TEST (KeyboardMidiPanels, TheInspectorShowsThePanelOfTheKeyboardsType)
{
    struct Case { int type; const char* title; };
    // Types 4 and 5 fall outside the four kinds. The inspector still shows a panel, with an empty
    // title, bound to the element.
    const Case cases[] = { { 0, "Keyboard" }, { 1, "KeyGrid" }, { 2, "Sequencer" }, { 3, "Drumpad" }, { 4, "" }, { 5, "" } };

    Canvas canvas;
    // One inspector is reused. Each case activates a fresh tree built from grid defaults with only
    // its "type" overwritten, so the panel shown follows that property and not the tree's content.
    TabSettingsPanel inspector (canvas.canvas, canvas.side);
    inspector.setSize (230, 740);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto keyboard = v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 6, 6 }));
        keyboard.setProperty ("type", c.type, nullptr);
        inspector.elementActivated (keyboard, &canvas.undo());

        auto* shown = inspector.getShownMidiPanel();
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->getTitle(), c.title);
        EXPECT_EQ (shown->getElement(), keyboard);
    }
}

//==============================================================================
namespace
{
    using midi_panel_test::Hover;

    /** What hovering each row and tab of a keyboard's panel shows, with MPE off and every source switched on. */
    std::vector<Hover> hoverTable (Kind kind, KeyboardMidiPanel& p)
    {
        // The expressivity bar's pressure, glissando and vibrato tabs are addressed by index 0 to
        // 2.
        auto& expressivity = *p.expressivityBar;
        // Rows shared by every kind. An entry with empty help expects that hovering the row shows
        // no text.
        std::vector<Hover> table {
            { "USB device", &p.destinations.usbDeviceItem, {} },
            { "Channel", &p.channelItem, texts::midiChannelHelp },
            { "Octave", &p.note.octaveItem, texts::octaveHelp },
            { "PB Range", &p.pitchBendRangeItem, texts::pitchbendRangeHelp },

            { "tab Pressure", expressivity.getTabButton (0), texts::aftertouchHelp },
            { "Pressure Enabled", &p.pressureTune.enabledItem, texts::aftertouchHelp },
            { "Pressure Type", &p.pressureTune.typeItem, texts::aftertouchHelp },
            { "Pressure Min/Max", &p.pressureTune.minMaxItem, texts::aftertouchHelp },
            { "tab Glissando", expressivity.getTabButton (1), texts::glissandoHelp },
            { "Glissando Enabled", &p.glissandoTune.enabledItem, texts::glissandoHelp },
            { "Vertical Gliss.", &p.glissandoTune.verticalItem, texts::verticalPitchbendHelp },
            { "Retrigger", &p.glissandoTune.retriggerItem, {} },
            { "Tune Loc", &p.glissandoTune.tuneLocationItem, {} },
            { "Glissando Smoothing", &p.glissandoTune.smoothingItem, texts::pitchbendSmoothnessHelp },
            { "In Tune Width", &p.glissandoTune.inTuneWidthItem, {} },
            { "tab Vibrato", expressivity.getTabButton (2), texts::vibratoHelp },
            { "Vibrato Enabled", &p.vibratoTune.enabledItem, texts::vibratoHelp },
            { "Strength", &p.vibratoTune.strengthItem, texts::vibratoHelp },
            { "Return Speed", &p.vibratoTune.returnSpeedItem, texts::vibratoHelp },
        };

        // The control-change pages: the tab's text on the tab, "Enabled" and "Controller"; the range and
        // the initial value explain themselves.
        const struct { ToggleButtonsBar* bar; int tab; CCSourceItemStruct& source; const juce::String& help; } sources[] {
            { p.ccBars[0], 0, p.ccPressure, texts::ccPressureHelp },   { p.ccBars[0], 1, p.ccXAbsolute, texts::ccXAbsoluteHelp },
            { p.ccBars[0], 2, p.ccYAbsolute, texts::ccYAbsoluteHelp }, { p.ccBars[1], 0, p.ccXRelative, texts::ccXRelativeHelp },
            { p.ccBars[1], 1, p.ccYRelative, texts::ccYRelativeHelp },
        };

        // Pressure and the two absolute sources sit on tabs 0 to 2 of the first bar, the relative
        // ones on tabs 0 and 1 of the second. Of each source's four rows, only the range uses the
        // shared range help.
        for (const auto& s : sources)
        {
            table.push_back ({ "control change tab", s.bar->getTabButton (s.tab), s.help });
            table.push_back ({ "control change Enabled", &s.source.controller.enabledItem, s.help });
            table.push_back ({ "control change Controller", &s.source.controller.controllerItem, s.help });
            table.push_back ({ "control change Min/Max", &s.source.attributes.minMaxItem, texts::valueRangeHelp });
        }

        // Only the relative sources have an initial-value row, and both expect the CC 74
        // initial-value help.
        for (auto* relative : { (CCRelativeItemStruct*) &p.ccXRelative, (CCRelativeItemStruct*) &p.ccYRelative })
            table.push_back ({ "control change Initial value", &relative->initialValueItem, texts::cc74InitialValueHelp });

        // Control voltage: the note outputs explain the voices; of the gestures only the absolute ranges have help.
        for (auto* row : std::initializer_list<juce::Component*> { &p.cvNote.output.enabledItem, &p.cvNote.output.outputItem,
                                                                   &p.numVoiceItem, &p.cvNote.gateItem, &p.cvNote.oneVoltPerOctaveItem })
            table.push_back ({ "note output", row, texts::keyboardCvOutputsHelp });

        // Velocity's tab and output rows expect no help. Its range row is covered with the other
        // absolute gestures below.
        table.push_back ({ "tab CV Velocity", p.cvBars[0]->getTabButton (0), {} });
        table.push_back ({ "CV Velocity Enabled", &p.cvVelocity.continuous.output.enabledItem, {} });
        table.push_back ({ "CV Velocity Output", &p.cvVelocity.continuous.output.outputItem, {} });

        for (auto* gesture : { (CVGestureAbsoluteItemStruct*) &p.cvVelocity, (CVGestureAbsoluteItemStruct*) &p.cvPressure,
                               (CVGestureAbsoluteItemStruct*) &p.cvXAbsolute, (CVGestureAbsoluteItemStruct*) &p.cvYAbsolute })
            table.push_back ({ "CV Min/Max (V)", &gesture->continuous.minMaxItem, texts::valueRangeHelp });

        // X relative's tab is tab 0 of the third voltage bar, and none of its rows expect help.
        table.push_back ({ "tab CV X rel", p.cvBars[2]->getTabButton (0), {} });
        table.push_back ({ "CV X rel Min/Max (V)", &p.cvXRelative.continuous.minMaxItem, {} });
        table.push_back ({ "CV X rel Initial value (V)", &p.cvXRelative.initialValueItem, {} });

        // Kind-specific rows. The piano's scale and root-note rows expect no help, while the grid
        // and the sequencer give theirs. The drum pad's semitones row uses its own help text.
        switch (kind)
        {
            case defaults::chromaticKeyboard:
                table.push_back ({ "MPE", &p.mpeItem, texts::mpeHelp });
                table.push_back ({ "Scale", &p.scaleItem, {} });
                table.push_back ({ "Root Note", &p.note.rootItem, {} });
                break;

            case defaults::isomorphicKeyboard:
                table.push_back ({ "MPE", &p.mpeItem, texts::mpeHelp });
                table.push_back ({ "Degrees", &p.degreesItem, texts::rowOffsetDegreesHelp });
                table.push_back ({ "Semitones", &p.semitonesItem, texts::rowOffsetSemitonesHelp });
                table.push_back ({ "Show Offscale", &p.showOffscaleItem, texts::showOffscaleHelp });
                table.push_back ({ "Root Note", &p.note.rootItem, texts::rootNoteHelp });
                table.push_back ({ "Scale", &p.scaleItem, texts::defaultScaleHelp });
                break;

            case defaults::sequencerKeyboard:
                table.push_back ({ "Root Note", &p.note.rootItem, texts::rootNoteHelp });
                table.push_back ({ "Scale", &p.scaleItem, texts::defaultScaleHelp });
                break;

            case defaults::drumPadKeyboard:
                table.push_back ({ "MPE", &p.mpeItem, texts::mpeHelp });
                table.push_back ({ "Semitones", &p.semitonesItem, texts::drumpadRowOffsetHelp });
                table.push_back ({ "Root Note", &p.note.rootItem, texts::rootNoteHelp });
                break;
        }

        return table;
    }
}

TEST (KeyboardMidiPanels, HoveringEachRowAndTabShowsItsHelp)
{
    for (const auto kind : { defaults::chromaticKeyboard, defaults::isomorphicKeyboard, defaults::sequencerKeyboard, defaults::drumPadKeyboard })
    {
        SCOPED_TRACE (kindNames[kind]);
        // Each kind gets a fresh fixture, so no panel or tree carries over between kinds.
        Fixture f (kind);
        // Every source is switched on, so their rows are present to be hovered.
        midi_panel_test::switchEverythingOn (f.keyboard);
        f.attributes().getChildWithName ("CC74Tune").setProperty ("gesture", 3, nullptr);   // X Relative: every CC 74 row shows
        f.bind();
        auto& p = *f.panel;
        // The panel is put on the desktop and made visible for the hover checks, and removed again
        // at the end of each kind.
        p.addToDesktop (0);
        p.setVisible (true);

        midi_panel_test::expectHoverHelp (p, f.side, hoverTable (kind, p));

        // With MPE the channel row counts member channels and says so; the master channel and CC 74 show.
        if (kind != defaults::sequencerKeyboard)
        {
            // The sequencer has no MPE row, so only the other kinds run this part. MPE is switched
            // directly in the tree, outside the undo history.
            f.attributes().setProperty ("mpeEnabled", true, nullptr);
            midi_panel_test::expectHoverHelp (p, f.side, {
                { "Nb channel", &p.channelItem, texts::mpeChannelCountHelp },
                { "MPE Master", &p.mpeMasterItem, texts::mpeMasterChannelHelp },
                { "CC 74 Gesture", &p.cc74Tune.gestureItem, texts::cc74AxisHelp },
                { "CC 74 Initial value", &p.cc74Tune.initialValueItem, texts::cc74InitialValueHelp },
                { "CC 74 Min/Max", &p.cc74Tune.attributes.minMaxItem, texts::valueRangeHelp },
            });

            // Switching MPE back off must restore the plain channel help on the same row.
            f.attributes().setProperty ("mpeEnabled", false, nullptr);
            midi_panel_test::expectHoverHelp (p, f.side, { { "Channel again", &p.channelItem, texts::midiChannelHelp } });
        }

        p.removeFromDesktop();
    }
}
