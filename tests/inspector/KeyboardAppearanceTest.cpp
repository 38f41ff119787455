// The appearance panels of keyboards on real keyboards of a canvas: their
// sections and rows, the pickers following the scale, which style records a
// picked key edits (and which it leaves alone), one undo step per edit, and
// binding a keyboard writing nothing at all.

#include "InspectorFixtures.h"
#include "KeyClicks.h"

#include "inspector/KeyboardAppearancePanels.h"
#include "inspector/midi/TabSettingsPanel.h"
#include "model/records_v4_v5/RecordOperationsV4V5.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using namespace gui_test;

namespace
{
    using Kind = defaults::KeyboardType;
    using KeyStyles = v4::KeyStylesInterface;

    // Maps each of the four keyboard kinds to its own appearance panel, each given the same
    // palette, side panel and canvas; a kind outside the switch falls through to an empty pointer.
    std::unique_ptr<KeyboardAppearancePanel> makePanel (Kind kind, SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    {
        switch (kind)
        {
            case defaults::chromaticKeyboard:   return std::make_unique<ChromaKeyboardAppearancePanel> (palette, side, canvas);
            case defaults::isomorphicKeyboard:  return std::make_unique<IsoKeyboardAppearancePanel> (palette, side, canvas);
            case defaults::sequencerKeyboard:   return std::make_unique<SequencerKeyboardAppearancePanel> (palette, side, canvas);
            case defaults::drumPadKeyboard:     return std::make_unique<DrumpadKeyboardAppearancePanel> (palette, side, canvas);
        }

        return {};
    }

    /** A canvas with one palette keyboard of a kind, and the panel of that kind. */
    struct Fixture
    {
        // The keyboard is inserted before the panel is made, and the layout's modified flag is
        // cleared last, so later checks of isModified see only what happens after construction.
        explicit Fixture (Kind kind)
        {
            keyboard = insertKeyboard (kind);
            panel = makePanel (kind, &palette, canvas.side, canvas.canvas);
            panel->setSize (230, 740);
            canvas.projects.currentLayout.clearModified();
        }

        ~Fixture()
        {
            // Only panels put there by putOnDesktop are removed from the desktop here.
            if (panel->isOnDesktop())
                panel->removeFromDesktop();
        }

        /** A sequencer always covers the whole surface; other keyboards go where they are asked. */
        juce::ValueTree insertKeyboard (Kind kind, juce::Rectangle<int> area = { 8, 2, 12, 8 })
        {
            // The new keyboard is read back as the layout's last child; a failed insert is
            // reported, yet the last child is still returned.
            EXPECT_TRUE (canvas.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (defaults::keyboard (kind, area)), -1));
            return canvas.layout().getChild (canvas.layout().getNumChildren() - 1);
        }

        // Binds the fixture's first keyboard with the canvas's undo manager, so edits made through
        // the panel land in that manager.
        void bind()                                 { panel->setElement (keyboard, &canvas.undo()); }

        void putOnDesktop()
        {
            // clickKey asserts that the top-level component has a peer, so every click test calls
            // this first; pumping messages lets the window come up before any click.
            panel->addToDesktop (0);
            panel->setVisible (true);
            pumpMessages (50);
        }

        // Each call walks again from the keyboard to its union record and then its attributes, so
        // it sees every write made since the last call.
        juce::ValueTree attributes() const          { return v5::KeyboardUnionInterface::getAttributes (keyboard.getChildWithName (v5::ids::KeyboardUnionInterface)); }
        juce::ValueTree styles() const              { return attributes().getChildWithName (v4::ids::KeyStyles); }
        // The scale mask lives in the "name" property of the Scale record and is read as an int,
        // for example 2741 for MAJOR.
        int mask() const                            { return (int) attributes().getChildWithName (v4::ids::Scale)["name"]; }

        /** What a file or another panel writes: not through this panel. */
        void setScale (int mask, bool offScaleShown)
        {
            // Both writes pass no undo manager, so they add no undo step, while a bound panel
            // still sees them through the tree.
            attributes().getChildWithName (v4::ids::Scale).setProperty ("name", mask, nullptr);
            attributes().setProperty ("chromaNotesShown", offScaleShown, nullptr);
        }

        /** Scrolls the panel until the picker shows, then returns its key. */
        KeySelector& key (juce::Component& picker, const juce::String& name)
        {
            // Places the picker 40 px below the top of the first viewport, so the key lies in view
            // when clicks are sent through the window.
            if (auto* viewport = findAll<juce::Viewport> (*panel).front())
                viewport->setViewPosition (0, picker.getY() - 40);

            auto* found = dynamic_cast<KeySelector*> (findNamed (picker, name));
            EXPECT_NE (found, nullptr) << name;
            return *found;
        }

        KeySelector& degree (const juce::String& name)  { return key (panel->getDegreeSelector(), name); }
        KeySelector& piano (const juce::String& name)   { return key (panel->getKeyboardSelector(), name); }

        /** The names of the degree keys, or only the enabled ones. */
        juce::StringArray degreeKeys (bool enabledOnly) const
        {
            juce::StringArray names;

            // Keys are listed in child order; with `enabledOnly` a key counts only if isActive is
            // true.
            for (auto* k : findAll<KeySelector> (panel->getDegreeSelector()))
                if (k->isActive() || ! enabledOnly)
                    names.add (k->getName());

            return names;
        }

        /** The colour row of the page the style editor shows. */
        ColorSelectorItem* styleColourRow() const
        {
            // The first colour row bound to a valid tree is taken; rows with an invalid tree are
            // skipped, and null comes back when none is bound.
            for (auto* row : panel->getStylePanel().getColourRows())
                if (row->getValueTree().isValid())
                    return row;

            return nullptr;
        }

        /** Edits the first colour of the shown style as the user does: its swatch, then the picker. */
        void editColour (juce::Colour colour)
        {
            auto* row = styleColourRow();
            ASSERT_NE (row, nullptr);
            // The transaction starts after the swatch click and its messages, so the colour change
            // that follows forms one undo step of its own, which the undo and redo checks of the
            // style test rely on.
            row->button.triggerClick();
            pumpMessages (50);
            canvas.undo().beginNewTransaction();
            panel->getColourPicker().setCurrentColour (colour, true);
            pumpMessages (50);
        }

        Canvas canvas;
        // Declared before `panel`, so the panel is destroyed first, while the canvas and palette
        // it was given still exist.
        SwatchPalette palette {};
        juce::ValueTree keyboard;
        std::unique_ptr<KeyboardAppearancePanel> panel;
    };

    /** Every style record of a keyboard, by a short name: "Chroma 0" … "Chroma 11", "Scale 0" … "Scale 10", "Off". */
    std::vector<std::pair<std::string, juce::ValueTree>> namedStyles (const juce::ValueTree& styles)
    {
        // changedStyles pairs entries by index, so every call must build the same 24 names, twelve
        // chroma, eleven scale and Off, in the same order.
        std::vector<std::pair<std::string, juce::ValueTree>> named;

        for (int i = 0; i < 12; ++i)
            named.push_back ({ "Chroma " + std::to_string (i), KeyStyles::getChromaNoteStyle (styles, i) });

        for (int i = 0; i < 11; ++i)
            named.push_back ({ "Scale " + std::to_string (i), KeyStyles::getScaleNoteStyle (styles, i) });

        named.push_back ({ "Off", KeyStyles::getOffScaleNoteStyle (styles) });
        return named;
    }

    /** The style record a tree lies in, by name; empty for none. */
    std::string styleHolding (const juce::ValueTree& styles, const juce::ValueTree& tree)
    {
        // A tree matches a style when it is that record or lies anywhere below it; an invalid tree
        // matches none and yields the empty name.
        for (auto& [name, style] : namedStyles (styles))
            if (tree.isValid() && (tree == style || tree.isAChildOf (style)))
                return name;

        return {};
    }

    /** The style records that differ between two copies of `KeyStyles`. */
    std::vector<std::string> changedStyles (const juce::ValueTree& before, const juce::ValueTree& after)
    {
        std::vector<std::string> changed;
        // Both lists come from separate copies, and isEquivalentTo compares contents rather than
        // identity, so an untouched record counts as unchanged.
        const auto old = namedStyles (before), now = namedStyles (after);

        for (size_t i = 0; i < old.size(); ++i)
            if (! old[i].second.isEquivalentTo (now[i].second))
                changed.push_back (old[i].first);

        return changed;
    }

    // Both ends are included: names ("Scale ", 0, 2) gives "Scale 0", "Scale 1" and "Scale 2".
    std::vector<std::string> names (const char* prefix, int from, int to)
    {
        std::vector<std::string> result;

        for (int i = from; i <= to; ++i)
            result.push_back (prefix + std::to_string (i));

        return result;
    }

    // Reads one colour property of a style's attributes as a 64-bit int, so it can be compared
    // with plain RGB numbers such as 0x008040.
    juce::int64 colourOf (const juce::ValueTree& style, const juce::Identifier& key)
    {
        const auto properties = v3::StyleAttributesInterface::getProperties (v3::StyleInterface::getStyleAttributes (style));
        return (juce::int64) properties[key];
    }

    const juce::StringArray degreeNames { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII" };

    // firstDegrees (3, { "Off" }) gives I, II, III, Off: the first `count` degree names, then the
    // extras in order.
    juce::StringArray firstDegrees (int count, juce::StringArray more = {})
    {
        juce::StringArray result;

        for (int i = 0; i < count; ++i)
            result.add (degreeNames[i]);

        result.addArray (more);
        return result;
    }
}

//==============================================================================
TEST (KeyboardAppearancePanels, TitlesSectionsAndRows)
{
    struct Case
    {
        Kind kind;
        const char* title;
        const char* keySelection;
        int pianoHeight;
        juce::StringArray degreeKeys;
        bool offScaleRow, scaleRow, styleList;
    };

    // the palette's keyboards: the piano and the drum pads chromatic, the grid and the sequencer in major
    const Case cases[] = {
        { defaults::chromaticKeyboard,  "Keyboard ", "Chromatic key selection", 90, { "All", "Off" }, false, true, true },
        { defaults::isomorphicKeyboard, "Keygrid", "Degree key selection", 0, firstDegrees (11, { "Off" }), true, false, true },
        { defaults::sequencerKeyboard,  "Sequencer", "Degree key selection", 0, firstDegrees (7), false, false, false },
        { defaults::drumPadKeyboard,    "Drumpad", "Degree key selection", 0, firstDegrees (12), false, false, true },
    };

    // Each case builds and binds a fresh fixture of its kind with the palette's default scale.
    for (const auto& c : cases)
    {
        Fixture f (c.kind);
        f.bind();
        auto& panel = *f.panel;

        EXPECT_EQ (panel.getTitle(), c.title);
        EXPECT_EQ (panel.getName(), c.title);

        // Both lists are sorted, so only the set of section titles is compared, not their order;
        // the chromatic title "Keyboard " must match with its trailing space.
        juce::StringArray sections;
        for (auto* section : findAll<TitleSection> (panel))
            sections.add (section->getTitle());
        sections.sort (false);
        juce::StringArray expected { c.title, "Color selection", "Orientation", "Style", c.keySelection, "Finger Animation" };
        expected.sort (false);
        EXPECT_EQ (sections, expected) << c.title;

        EXPECT_EQ (panel.getKeySelectionTitle(), c.keySelection) << c.title;
        // Only the chromatic panel shows the piano picker at 90 px; the others size it to 0 and
        // show the degree picker at its preferred height.
        EXPECT_EQ (panel.getKeyboardSelector().getPreferredHeight(), c.pianoHeight) << c.title;
        EXPECT_EQ (panel.getKeyboardSelector().getHeight(), c.pianoHeight) << c.title;
        EXPECT_EQ (panel.getDegreeSelector().getHeight(), panel.getDegreeSelector().getPreferredHeight()) << c.title;
        EXPECT_EQ (panel.getDegreeSelector().isShown(), c.pianoHeight == 0) << c.title;
        EXPECT_EQ (f.degreeKeys (false), c.degreeKeys) << c.title;

        // The row is found by component name; a panel without it passes when the case expects no
        // shown row.
        auto* offScale = dynamic_cast<ItemComponent*> (findNamed (panel, "Show OffScale"));
        EXPECT_EQ (offScale != nullptr && offScale->isShown(), c.offScaleRow) << c.title;

        if (offScale != nullptr)
        {
            // A row that exists but is not shown is laid out 0 px high.
            EXPECT_EQ (offScale->getHeight(), c.offScaleRow ? 30 : 0) << c.title;
        }

        auto* styleList = dynamic_cast<ItemComponent*> (findNamed (panel.getStylePanel(), "Style"));
        ASSERT_NE (styleList, nullptr);
        EXPECT_EQ (styleList->isShown(), c.styleList) << c.title;
        EXPECT_NE (panel.getStylePanel().getCurrentPage(), nullptr) << c.title << ": the page of the bound style shows";

        // Only the chromatic panel has a scale row; with the default chromatic mask it reads
        // CUSTOM and the root and octave rows stay hidden.
        if (auto* chroma = dynamic_cast<ChromaKeyboardAppearancePanel*> (&panel))
        {
            EXPECT_EQ (chroma->getScaleRow().getValueText(), "CUSTOM");
            EXPECT_FALSE (chroma->getNoteRows().rootItem.isShown()) << "no root while the keys are pitch classes";
            EXPECT_FALSE (chroma->getNoteRows().octaveItem.isShown());
        }
    }
}

// Root 1 is expected to show as C# and baseOctave 5 as 3; the property count afterwards shows that
// binding added no defaults to the record.
TEST (KeyboardAppearancePanels, NoteRowsShowTheRecord)
{
    NoteItemStruct rows;
    juce::ValueTree note (v4::ids::Note);
    note.setProperty ("root", 1, nullptr);
    note.setProperty ("baseOctave", 5, nullptr);
    rows.bindTree (note, nullptr);

    EXPECT_EQ (rows.rootItem.getLabelText(), "Root Note");
    EXPECT_EQ (rows.octaveItem.getLabelText(), "Octave");
    EXPECT_EQ (rows.rootItem.getValueText(), "C#");
    EXPECT_EQ (rows.octaveItem.getValueText(), "3");
    EXPECT_EQ (note.getNumProperties(), 2) << "showing wrote nothing";
}

//==============================================================================
TEST (KeyboardAppearanceScale, ListOffersTheScalesAndEachPickIsOneUndoStep)
{
    struct Entry { const char* text; int mask; int notes; };

    // The order here is the combo box order, and picks use ids of index + 1, so entry 1 (MAJOR) is
    // id 2.
    const Entry entries[] = {
        { "CUSTOM", 4095, 12 }, { "MAJOR", 2741, 7 }, { "MINOR", 1453, 7 }, { "MELMINOR", 2733, 7 },
        { "HARMINOR", 2477, 7 }, { "ARABIC", 2483, 7 }, { "DORIAN", 1709, 7 }, { "PHRYGIAN", 1451, 7 },
        { "GYPSY", 1485, 7 }, { "MIXOLIDIA", 1717, 7 }, { "ROMANIAN", 1741, 7 }, { "GYPSMINOR", 2509, 7 },
        { "JAPANESE", 419, 5 }, { "SPANISH", 1467, 8 }, { "BLUES", 1257, 6 },
    };

    Fixture f (defaults::chromaticKeyboard);
    f.bind();
    auto& panel = dynamic_cast<ChromaKeyboardAppearancePanel&> (*f.panel);
    auto& list = panel.getScaleRow().getComboBox();
    ASSERT_EQ (list.getNumItems(), (int) std::size (entries));

    // from the last entry back to the first, so that every pick changes the mask
    for (int i = (int) std::size (entries); --i >= 0;)
    {
        const auto& e = entries[i];
        EXPECT_EQ (list.getItemText (i), e.text);
        EXPECT_EQ (KeyboardAppearancePanel::countScaleNotes (e.mask), e.notes) << e.text;

        const auto before = f.mask();
        // A synchronous notification makes the write happen before the next line reads the mask
        // back.
        list.setSelectedId (i + 1, juce::sendNotificationSync);
        EXPECT_EQ (f.mask(), e.mask) << e.text;

        // 4095, the CUSTOM entry with 12 notes, is the only mask that shows the piano picker;
        // every other entry hides it, shows the root row and gives the degree picker 60 px.
        const bool chromatic = e.mask == 4095;
        EXPECT_EQ (panel.getKeySelectionTitle(), chromatic ? "Chromatic key selection" : "Degree key selection") << e.text;
        EXPECT_EQ (panel.getKeyboardSelector().isShown(), chromatic) << e.text;
        EXPECT_EQ (panel.getNoteRows().rootItem.isShown(), ! chromatic) << e.text;
        EXPECT_EQ (panel.getDegreeSelector().getHeight(), chromatic ? 0 : 60) << e.text;

        // one undo takes the pick back, and the pickers follow the undo too
        f.canvas.undo().undo();
        EXPECT_EQ (f.mask(), before) << e.text;
        // The piano picker follows the undone mask as well, so it is shown again only when the
        // earlier mask was 4095.
        EXPECT_EQ (panel.getKeyboardSelector().isShown(), before == 4095) << e.text;
        f.canvas.undo().redo();
        EXPECT_EQ (f.mask(), e.mask) << e.text;
    }
}

TEST (KeyboardAppearanceScale, AMaskOfNoListedScaleShowsNoChoiceAndCanBeSetAgain)
{
    Fixture f (defaults::chromaticKeyboard);
    f.bind();
    auto& panel = dynamic_cast<ChromaKeyboardAppearancePanel&> (*f.panel);
    auto& list = panel.getScaleRow().getComboBox();

    // After MAJOR is picked, 3000 is written straight into the tree; it matches no entry, so the
    // list shows id 0, its value text is empty and the key selection is by degree.
    list.setSelectedId (2, juce::sendNotificationSync);     // MAJOR
    f.setScale (3000, false);                                // written elsewhere: no scale of the list
    EXPECT_EQ (list.getSelectedId(), 0);
    EXPECT_EQ (panel.getScaleRow().getValueText(), "");
    EXPECT_EQ (panel.getKeySelectionTitle(), "Degree key selection");

    // With no choice shown, picking MAJOR again is a change for the combo box and writes 2741 once
    // more.
    list.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (f.mask(), 2741) << "the entry shown before can be picked again";
    EXPECT_EQ (panel.getScaleRow().getValueText(), "MAJOR");
}

//==============================================================================
TEST (KeyboardAppearancePickers, EnabledKeysFollowTheScale)
{
    struct Case
    {
        const char* name;
        Kind kind;
        int mask;                   // -1: the keyboard has no scale record
        bool offScaleShown;
        bool piano;
        juce::StringArray enabled;
        int degreeHeight;
    };

    // A grid without a Scale record enables only Off, and drum pads without one only I; a
    // chromatic grid shows the piano picker and leaves the degree picker 0 px high, so its
    // `enabled` list goes unchecked.
    const Case cases[] = {
        { "grid major",               defaults::isomorphicKeyboard, 2741, false, false, firstDegrees (7), 60 },
        { "grid major, off shown",    defaults::isomorphicKeyboard, 2741, true,  false, firstDegrees (7, { "Off" }), 90 },
        { "grid chromatic",           defaults::isomorphicKeyboard, 4095, true,  true,  firstDegrees (11, { "Off" }), 0 },
        { "grid without a scale",     defaults::isomorphicKeyboard, -1,   true,  false, { "Off" }, 90 },
        { "drum pads major",          defaults::drumPadKeyboard,    2741, true,  false, firstDegrees (8), 60 },
        { "drum pads chromatic",      defaults::drumPadKeyboard,    4095, false, false, firstDegrees (12), 60 },
        { "drum pads without a scale", defaults::drumPadKeyboard,   -1,   false, false, firstDegrees (1), 60 },
        { "sequencer pentatonic",     defaults::sequencerKeyboard,  419,  false, false, firstDegrees (6), 60 },
        { "sequencer major",          defaults::sequencerKeyboard,  2741, false, false, firstDegrees (7), 60 },
        { "piano major",              defaults::chromaticKeyboard,  2741, false, false, { "All", "Off" }, 60 },
    };

    for (const auto& c : cases)
    {
        Fixture f (c.kind);

        if (c.mask < 0)
        {
            // The Scale record is removed instead of being given a mask, while the off-scale flag
            // is still set because it lives on the attributes.
            f.attributes().removeChild (f.attributes().getChildWithName (v4::ids::Scale), nullptr);
            f.attributes().setProperty ("chromaNotesShown", c.offScaleShown, nullptr);
        }
        else
        {
            f.setScale (c.mask, c.offScaleShown);
        }

        // Binding comes after the writes, so the panel reads the final state while binding.
        f.bind();
        auto& panel = *f.panel;

        EXPECT_EQ (panel.getKeyboardSelector().isShown(), c.piano) << c.name;
        EXPECT_EQ (panel.getKeySelectionTitle(), c.piano ? "Chromatic key selection" : "Degree key selection") << c.name;

        if (! c.piano)
        {
            EXPECT_EQ (f.degreeKeys (true), c.enabled) << c.name;
        }

        EXPECT_EQ (panel.getDegreeSelector().getHeight(), c.degreeHeight) << c.name;

        // Every selected number must be an enabled key; an empty selection passes.
        for (auto number : panel.getDegreeSelector().getSelection())
            EXPECT_TRUE (panel.getDegreeSelector().hasKey (number, true)) << c.name << ": a disabled key stays selected";
    }
}

TEST (KeyboardAppearancePickers, ShowOffScaleEnablesAndDisablesOff)
{
    Fixture f (defaults::isomorphicKeyboard);
    // The panel goes on the desktop before binding because the Off key is clicked through the
    // window below.
    f.putOnDesktop();
    f.bind();
    auto& panel = dynamic_cast<IsoKeyboardAppearancePanel&> (*f.panel);
    auto& toggle = panel.getShowOffScaleRow().getToggle();

    // The toggle writes chromaNotesShown through the panel; with it set, Off becomes enabled and
    // the picker grows from 60 to 90 px.
    toggle.triggerClick();
    pumpMessages (50);
    EXPECT_TRUE ((bool) f.attributes()["chromaNotesShown"]);
    EXPECT_TRUE (panel.getDegreeSelector().hasKey (DegreeNoteSelector::offScale, true));
    EXPECT_EQ (panel.getDegreeSelector().getHeight(), 90);

    // Picking Off moves the style editor to the Off style record.
    clickKey (f.degree ("Off"));
    EXPECT_EQ (panel.getDegreeSelector().getSelection(), std::vector<uint8_t> { DegreeNoteSelector::offScale });
    EXPECT_EQ (styleHolding (f.styles(), f.styleColourRow()->getValueTree()), "Off");

    // Turning the flag off disables Off again, so the selection falls back to degree 0, the editor
    // to Scale 0 and the picker to 60 px.
    toggle.triggerClick();
    pumpMessages (50);
    EXPECT_FALSE (panel.getDegreeSelector().hasKey (DegreeNoteSelector::offScale, true));
    EXPECT_EQ (panel.getDegreeSelector().getSelection(), std::vector<uint8_t> { 0 }) << "the first degree takes over";
    EXPECT_EQ (styleHolding (f.styles(), f.styleColourRow()->getValueTree()), "Scale 0");
    EXPECT_EQ (panel.getDegreeSelector().getHeight(), 60);
}

//==============================================================================
TEST (KeyboardAppearanceStyles, PickedKeysChooseTheEditedAndLinkedStyles)
{
    struct Case
    {
        const char* name;
        Kind kind;
        int mask;
        std::function<void (Fixture&)> pick;
        std::string shown;
        std::vector<std::string> edited;    // every record an edit reaches, the shown one included
        std::vector<std::string> lightened;
    };

    // Joins and sorts, so each expectation can be compared with the sorted list of changed styles.
    auto plus = [] (std::vector<std::string> a, std::vector<std::string> b) { a.insert (a.end(), b.begin(), b.end()); std::sort (a.begin(), a.end()); return a; };

    // Each case starts from the selection made by binding and then picks; on a major piano the
    // shown page is Scale 1, an edit reaches all eleven scale styles, plus Off when it is
    // Ctrl-clicked, and Scale 0 alone gets the lightened colour.
    const Case cases[] = {
        { "piano chromatic, C and Ctrl E", defaults::chromaticKeyboard, 4095,
          [] (Fixture& f) { ctrlClick (f.piano ("E")); },
          "Chroma 0", plus ({ "Chroma 0" }, { "Chroma 4" }), {} },
        { "piano major, All", defaults::chromaticKeyboard, 2741, [] (Fixture&) {},
          "Scale 1", plus (names ("Scale ", 0, 10), {}), { "Scale 0" } },
        { "piano major, All and Ctrl Off", defaults::chromaticKeyboard, 2741,
          [] (Fixture& f) { ctrlClick (f.degree ("Off")); },
          "Scale 1", plus (names ("Scale ", 0, 10), { "Off" }), { "Scale 0" } },
        { "grid major, double-click III", defaults::isomorphicKeyboard, 2741,
          [] (Fixture& f) { doubleClick (f.degree ("III")); },
          "Scale 0", plus (names ("Scale ", 0, 6), {}), {} },
        { "grid chromatic, double-click D", defaults::isomorphicKeyboard, 4095,
          [] (Fixture& f) { doubleClick (f.piano ("D")); },
          "Chroma 0", plus (names ("Chroma ", 0, 11), {}), {} },
        { "drum pads, III", defaults::drumPadKeyboard, 4095,
          [] (Fixture& f) { clickKey (f.degree ("III")); },
          "Chroma 2", { "Chroma 2" }, {} },
        { "sequencer, III", defaults::sequencerKeyboard, 2741,
          [] (Fixture& f) { clickKey (f.degree ("III")); },
          "Scale 2", { "Scale 2" }, {} },
    };

    const auto colour = juce::Colour (0xff008040);

    for (const auto& c : cases)
    {
        Fixture f (c.kind);
        // The scale is written before the panel goes on the desktop and is bound, so binding reads
        // this mask.
        f.setScale (c.mask, false);
        f.putOnDesktop();
        f.bind();
        c.pick (f);

        EXPECT_EQ (styleHolding (f.styles(), f.styleColourRow()->getValueTree()), c.shown) << c.name;

        // A deep copy, so the edit below leaves `before` as it was.
        const auto before = f.styles().createCopy();
        // The property is taken from the row's holder before the edit, so the same colour property
        // is read on every edited record.
        const auto key = f.styleColourRow()->getPropertyHolder()->getIdentifier();
        f.editColour (colour);
        auto changed = changedStyles (before, f.styles());
        std::sort (changed.begin(), changed.end());
        EXPECT_EQ (changed, c.edited) << c.name;

        for (auto& [name, style] : namedStyles (f.styles()))
        {
            if (std::find (c.edited.begin(), c.edited.end(), name) == c.edited.end())
                continue;

            // halfway to white: (0 + 255) / 2, (128 + 255) / 2, (64 + 255) / 2
            const bool lightened = std::find (c.lightened.begin(), c.lightened.end(), name) != c.lightened.end();
            EXPECT_EQ (colourOf (style, key), lightened ? 0x7fbf9f : 0x008040) << c.name << ", " << name;
        }

        // one undo takes the edit and every copy back, one redo brings them again
        const auto after = f.styles().createCopy();
        // The styles are compared as whole trees, so one undo must revert every edited record, not
        // only the shown one.
        f.canvas.undo().undo();
        EXPECT_TRUE (f.styles().isEquivalentTo (before)) << c.name;
        f.canvas.undo().redo();
        EXPECT_TRUE (f.styles().isEquivalentTo (after)) << c.name;
    }
}

//==============================================================================
TEST (KeyboardAppearanceBinding, ShowingAKeyboardWritesNothing)
{
    struct Case { Kind kind; int mask; bool offScaleShown; };

    const Case cases[] = {
        { defaults::chromaticKeyboard, 4095, true },  { defaults::chromaticKeyboard, 2741, false },
        { defaults::isomorphicKeyboard, 2741, true }, { defaults::isomorphicKeyboard, 4095, false },
        { defaults::sequencerKeyboard, 419, false },  { defaults::drumPadKeyboard, 2741, true },
    };

    for (const auto& c : cases)
    {
        Fixture f (c.kind);
        f.setScale (c.mask, c.offScaleShown);

        // a second keyboard of the kind, where there is room for one
        const auto other = c.kind == defaults::sequencerKeyboard ? f.keyboard
                                                                 : f.insertKeyboard (c.kind, { 8, 12, 12, 8 });
        // For a sequencer, which already covers the surface, `other` is the first keyboard, so
        // both setElement calls rebind that same tree.
        auto& undo = f.canvas.undo();
        // The baseline is taken after the transaction is closed, messages are pumped and the
        // modified flag is cleared, so the setup's own writes count as prior state.
        undo.beginNewTransaction();
        pumpMessages (50);
        f.canvas.projects.currentLayout.clearModified();

        // Binding to each keyboard twice must leave this XML and the number of undo steps as they
        // are, open no action in the current transaction and leave the layout unmodified.
        const auto xml = f.canvas.layout().toXmlString();
        const auto steps = undo.getUndoDescriptions().size();

        f.putOnDesktop();
        f.bind();
        f.panel->setElement (other, &undo);
        f.bind();
        f.panel->setElement (other, &undo);
        // A longer pump gives deferred updates from the four bindings time to run before the
        // checks.
        pumpMessages (200);

        const auto name = f.panel->getTitle() + " " + juce::String (c.mask);
        EXPECT_EQ (f.canvas.layout().toXmlString(), xml) << name;
        EXPECT_EQ (undo.getUndoDescriptions().size(), steps) << name;
        EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0) << name;
        EXPECT_FALSE (f.canvas.projects.currentLayout.isModified()) << name;
    }
}

TEST (KeyboardAppearanceBinding, EachBindingStartsFromTheFirstKey)
{
    Fixture f (defaults::isomorphicKeyboard);
    f.putOnDesktop();
    f.bind();
    clickKey (f.degree ("IV"));
    ASSERT_EQ (f.panel->getDegreeSelector().getSelection(), std::vector<uint8_t> { 3 });

    // the next keyboard has fewer notes: nothing of the former choice carries over
    const auto other = f.insertKeyboard (defaults::isomorphicKeyboard, { 8, 12, 12, 8 });
    // The mask is written with no undo manager before binding; the expected selection of 0 shows
    // that binding resets the picker instead of keeping degree IV.
    v5::KeyboardUnionInterface::getAttributes (other.getChildWithName (v5::ids::KeyboardUnionInterface))
        .getChildWithName (v4::ids::Scale).setProperty ("name", 419, nullptr);
    f.panel->setElement (other, &f.canvas.undo());

    EXPECT_EQ (f.panel->getDegreeSelector().getSelection(), std::vector<uint8_t> { 0 });
    const auto otherStyles = v5::KeyboardUnionInterface::getAttributes (other.getChildWithName (v5::ids::KeyboardUnionInterface))
                                 .getChildWithName (v4::ids::KeyStyles);
    // The editor must point into the new keyboard's own styles, at its Scale 0 record.
    EXPECT_EQ (styleHolding (otherStyles, f.styleColourRow()->getValueTree()), "Scale 0");
}

//==============================================================================
TEST (KeyboardAppearanceDispatch, TheInspectorShowsThePanelOfTheKeyboardsType)
{
    struct Case { int type; const char* title; };

    // Types 0 to 3 each get a keyboard appearance panel with its own title; 4 and 255 still get a
    // shown panel, with an empty title and not of that class.
    const Case cases[] = {
        { 0, "Keyboard " }, { 1, "Keygrid" }, { 2, "Sequencer" }, { 3, "Drumpad" }, { 4, "" }, { 255, "" },
    };

    Canvas canvas;
    TabSettingsPanel inspector (canvas.canvas, canvas.side);
    inspector.setSize (230, 740);
    ASSERT_TRUE (canvas.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (
        defaults::keyboard (defaults::isomorphicKeyboard, { 8, 2, 12, 8 })), -1));
    const auto keyboard = canvas.layout().getChild (canvas.layout().getNumChildren() - 1);

    for (const auto& c : cases)
    {
        // Each case activates a copy with only the type changed, so the keyboard in the layout
        // stays as inserted.
        auto shown = keyboard.createCopy();
        shown.setProperty ("type", c.type, nullptr);
        inspector.elementActivated (shown, &canvas.undo());

        auto* panel = inspector.getShownAppearancePanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getTitle(), c.title) << c.type;
        EXPECT_EQ (dynamic_cast<KeyboardAppearancePanel*> (panel) != nullptr, c.type <= 3) << c.type;
    }
}
