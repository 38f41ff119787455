// The STYLE tab: the style rows and the style editor, the element appearance
// panels, and the inspector that chooses and binds them, on real elements of
// a real layout with its undo manager.

#include "InspectorFixtures.h"

#include "canvas/StyleRecords.h"
#include "inspector/InspectorStateDump.h"
#include "inspector/midi/TabSettingsPanel.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    // Collects each row's label text in row order, so a test can compare a whole page of rows as
    // one comma-joined string.
    juce::StringArray labelsOf (const std::vector<ItemComponent*>& rows)
    {
        juce::StringArray labels;
        for (auto* row : rows)
            labels.add (row->getLabelText());
        return labels;
    }

    // Converts the colour rows to their ItemComponent base pointers and reuses the overload above;
    // this compiles only because ColorSelectorItem derives from ItemComponent.
    juce::StringArray labelsOf (const std::vector<ColorSelectorItem*>& rows)
    {
        return labelsOf (std::vector<ItemComponent*> (rows.begin(), rows.end()));
    }

    /** The inspector beside a canvas, as on the editor page, sized as there. */
    struct Inspector : Canvas
    {
        // Registers the inspector for the canvas's activation notices, gives it the editor page's
        // size and opens tab index 1, so each test starts on the same tab.
        Inspector()
        {
            canvas.addElementActivateListener (&inspector);
            inspector.setSize (230, 740);
            inspector.setVisible (true);
            inspector.setCurrentTabIndex (1);
        }

        // Runs in the destructor body, before the inspector member is destroyed, so the canvas (a
        // base, destroyed last) never keeps a pointer to a destroyed listener.
        ~Inspector()    { canvas.removeElementActivateListener (&inspector); }

        /** Lets the canvas's undo grouping and every posted message run, then forgets the history and the unsaved mark. */
        void settle()
        {
            // The long pump lets the canvas close its undo grouping for the inserts; clearing
            // history and the modified mark afterwards means any later canUndo() or isModified()
            // result comes from the step under test alone.
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
            projects.currentLayout.clearModified();
        }

        // Inserts through the fixture, flags a failed insert as a test failure, and returns the
        // tree of the element the canvas now holds last, the one just inserted.
        juce::ValueTree insertGrid (v5::GridElement record)
        {
            EXPECT_TRUE (insert (record));
            return lastElement()->getElementTree();
        }

        // The dynamic_cast gives nullptr when the inspector shows a panel of another type, which
        // is why callers assert the result before use.
        template <typename PanelType>
        PanelType* shown()      { return dynamic_cast<PanelType*> (inspector.getShownAppearancePanel()); }

        // Binds with the layout's own undo manager, so any write the panel makes lands in the
        // history that settle() cleared.
        void select (const juce::ValueTree& element)    { inspector.elementActivated (element, &undo()); }

        TabSettingsPanel inspector { canvas, side };
    };

    // The first child of StyleAttributes is the style's kind record, for example
    // CircularGradientProperties; with any level missing, the JUCE calls chain into an invalid
    // tree.
    juce::ValueTree propertiesOf (const juce::ValueTree& element)
    {
        return element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0);
    }
}

TEST (StyleRows, EachKindHasItsRowsInDisplayOrder)
{
    // One row per style kind: the record type the rows bind to, the labels of all rows, and the
    // labels of the colour rows alone, which leave out rows such as "Grad angle" and "Intensity".
    const struct { std::unique_ptr<StyleItemStruct> rows; const char* record; const char* labels; const char* colours; } cases[] {
        { std::make_unique<SolidColorStyleItemStruct>(), "SolidColorProperties", "Color", "Color" },
        { std::make_unique<LinearGradientStyleItemStruct>(), "LinearGradientProperties", "Start,End,Grad angle", "Start,End" },
        { std::make_unique<SequencerGradientStyleItemStruct>(), "SequencerGradientProperties", "Start,End,Grad angle", "Start,End" },
        { std::make_unique<CircularGradientStyleItemStruct>(), "CircularGradientProperties", "Center,Edge", "Center,Edge" },
        { std::make_unique<RectangularGradientStyleItemStruct>(), "RectangularGradientProperties", "Center,Edge", "Center,Edge" },
        { std::make_unique<EdgeColorStyleItemStruct>(), "EdgeColorProperties", "Background,Edge", "Background,Edge" },
        { std::make_unique<ButtonDualIntensityStyleItemStruct>(), "ButtonDualIntensityProperties", "Color,Intensity", "Color" },
        { std::make_unique<ButtonDualColorStyleItemStruct>(), "ButtonDualColorProperties", "Enabled,Disabled", "Enabled,Disabled" },
        { std::make_unique<ButtonCenterFillStyleItemStruct>(), "ButtonCenterFillProperties", "Center,Edge", "Center,Edge" },
    };

    // The record type and both label lists are checked for every kind; streaming the record name
    // tags a failure with the kind that caused it.
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.rows->getRecordType().toString(), c.record);
        EXPECT_EQ (labelsOf (c.rows->items).joinIntoString (","), c.labels) << c.record;
        EXPECT_EQ (labelsOf (c.rows->colourItems).joinIntoString (","), c.colours) << c.record;
    }

    // The colour rows write where their labels say.
    EdgeColorStyleItemStruct edge;
    // A bare record with no properties, so afterwards the test can tell which property the first
    // row created.
    juce::ValueTree record ("EdgeColorProperties");
    juce::UndoManager undo;
    edge.bindTree (record, &undo);
    // Row 0 of the edge page is "Background"; the colour is given with full alpha, 0xff112233, and
    // the record holds 0x112233, so the alpha byte is not stored.
    dynamic_cast<ColorSelectorItem*> (edge.items[0])->setColour (juce::Colour (0xff112233));
    EXPECT_EQ (record["backgroundColor"], juce::var (0x112233));
    // The Edge row was not touched, so the property it would write must still be absent.
    EXPECT_FALSE (record.hasProperty ("edgeColor"));
}

TEST (StylePanels, DefaultRecordsOfEveryKind)
{
    // Kind codes are not contiguous: 0 to 5 are the plain kinds (2 rectangular, 3 circular, 5
    // sequencer) and 30 to 32 the button kinds.
    const struct { int code; const char* xml; } cases[] {
        { 0, "<SolidColorProperties color=\"11993187\"/>" },
        { 1, "<LinearGradientProperties startColor=\"16711680\" endColor=\"4718847\" gradientAngle=\"-54\" gradientCurve=\"127\"/>" },
        { 2, "<RectangularGradientProperties centerColor=\"1966999\" edgeColor=\"0\" gradientCurve=\"127\"/>" },
        { 3, "<CircularGradientProperties centerColor=\"1966999\" edgeColor=\"0\" gradientCurve=\"127\"/>" },
        { 4, "<EdgeColorProperties edgeColor=\"16722602\" backgroundColor=\"0\" edgeWidth=\"1\"/>" },
        { 5, "<SequencerGradientProperties startColor=\"16711680\" endColor=\"4718847\" gradientAngle=\"-54\" gradientCurve=\"127\"/>" },
        { 30, "<ButtonDualIntensityProperties baseColor=\"1966999\" disabledIntensity=\"63\"/>" },
        { 31, "<ButtonDualColorProperties disabledColor=\"1966999\" enabledColor=\"4718847\"/>" },
        { 32, "<ButtonCenterFillProperties edgeColor=\"1966999\" centerColor=\"4718847\" edgeWidth=\"128\"/>" },
    };

    // Only the properties named in the expected XML are compared; any extra property in the made
    // record is not checked.
    for (const auto& c : cases)
    {
        const auto expected = juce::ValueTree::fromXml (c.xml);
        const auto made = StylePanel::createDefaultProperties (c.code);
        ASSERT_TRUE (made.isValid()) << c.code;
        EXPECT_EQ (made.getType(), expected.getType()) << c.code;

        for (int i = 0; i < expected.getNumProperties(); ++i)
        {
            const auto key = expected.getPropertyName (i);
            // Values parsed from XML are strings while made ones are numbers; casting both to
            // int64 compares them by value, so "127" equals 127.
            EXPECT_EQ ((juce::int64) made[key], (juce::int64) expected[key]) << c.code << " " << key.toString();
        }
    }

    // Code 10 is in neither range above, and the factory answers it with an invalid tree.
    EXPECT_FALSE (StylePanel::createDefaultProperties (10).isValid());
}

TEST (StylePanels, AKindChangeIsOneUndoStepAndKeepsTheIntensity)
{
    Inspector i;
    auto key = i.insertGrid (element_defaults::key ({ 10, 10, 4, 4 }));
    i.settle();
    i.select (key);
    auto* panel = i.shown<KeyAppearancePanel>();
    ASSERT_NE (panel, nullptr);
    auto& style = panel->getStylePanel();
    // Both snapshots are taken after settle(), so the undo checks below compare against the
    // element as inserted.
    const auto intensity = key.getChildWithName ("Style").getChildWithName ("IntensityChange").toXmlString();
    const auto before = propertiesOf (key).toXmlString();

    // The list shows the kinds in the panel's order: Circular third, Rectangular fourth.
    auto& list = style.getStyleList().getComboBox();
    // The key's default style is the circular gradient; Circular comes before Rectangular here
    // although its code, 3, is the higher one.
    EXPECT_EQ (list.getItemText (2), "Circular Gradient");
    EXPECT_EQ (list.getItemText (3), "Rectangular Gradient");
    EXPECT_EQ (list.getText(), "Circular Gradient");
    // Three fixed rows plus the circular page's two colour rows, Center and Edge, at 30 each.
    EXPECT_EQ (style.getPreferredHeight(), 3 * 30 + 2 * 30);

    // Item ids are not list positions: id 2 picks "Linear Gradient" while position 2 shows
    // "Circular Gradient".
    list.setSelectedId (2, juce::sendNotificationSync);     // "Linear Gradient"
    EXPECT_TRUE (propertiesOf (key).hasType ("LinearGradientProperties"));
    // The new kind record replaces the old one rather than being added beside it.
    EXPECT_EQ (key.getChildWithName ("Style").getChildWithName ("StyleAttributes").getNumChildren(), 1);
    // The linear page has three rows, Start, End and Grad angle, so the height grows by one row of
    // 30.
    EXPECT_EQ (style.getPreferredHeight(), 3 * 30 + 3 * 30);
    EXPECT_EQ (key.getChildWithName ("Style").getChildWithName ("IntensityChange").toXmlString(), intensity);
    EXPECT_TRUE (i.projects.currentLayout.isModified());

    // A single undo restores the old record, the list text and the height, and leaves nothing more
    // to undo, so the whole kind change went in as one transaction.
    i.undo().undo();
    EXPECT_EQ (propertiesOf (key).toXmlString(), before);
    EXPECT_EQ (list.getText(), "Circular Gradient");
    EXPECT_EQ (style.getPreferredHeight(), 3 * 30 + 2 * 30);
    EXPECT_FALSE (i.undo().canUndo());
}

TEST (StylePanels, LinkedStylesFollowEveryEditInTheSameUndoStep)
{
    juce::UndoManager undo;
    // Unpacks 0xRRGGBB into three bytes, for example 0x102030 into 0x10, 0x20, 0x30; value and
    // time fill the style's IntensityChange record.
    auto makeStyle = [] (std::uint32_t rgb, std::int8_t value, std::uint8_t time)
    {
        auto record = makeSolidColorStyle ({ (std::uint8_t) (rgb >> 16), (std::uint8_t) (rgb >> 8), (std::uint8_t) rgb }, value, time);
        return data_structure::v3::StyleInterface::createValueTree (data_structure::bytesOf (record));
    };
    // Only the bound style starts with intensity value 10 and time 20, so any of those numbers in
    // a linked style must have been written by the panel.
    auto bound = makeStyle (0x000000, 10, 20), linked = makeStyle (0x102030, 0, 0), lightened = makeStyle (0xffffff, 0, 0);
    auto other = data_structure::v3::StyleInterface::createValueTree (
        data_structure::bytesOf (makeEdgeColorStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 0, 0, 1)));

    StylePanel panel;
    panel.setStyleOptions ({ { "Solid Color", 0 }, { "Edge Color", 4 } });
    panel.setValueTree (bound, &undo);
    // The second argument marks which linked style gets its colours lightened; lightened is the
    // one marked true, and other is of the edge kind, not in the bound style's kind.
    panel.addLinkedStyle (linked, false);
    panel.addLinkedStyle (lightened, true);
    panel.addLinkedStyle (other, false);
    // Linking alone must not make the linked style equal to the bound one.
    EXPECT_EQ (linked.getChildWithName ("IntensityChange")["value"], juce::var (0)) << "binding copies nothing";

    // Brightness: both intensity values go to every linked style; one undo takes all back.
    undo.beginNewTransaction();
    // The slider sets value 11 on the bound style; each linked style then also holds time 20,
    // taken from the bound style, since theirs was 0.
    panel.getBrightnessRow().getSlider().setValue (11.0, juce::sendNotificationSync);
    for (auto* style : { &linked, &lightened, &other })
    {
        EXPECT_EQ (style->getChildWithName ("IntensityChange")["value"], juce::var (11));
        EXPECT_EQ (style->getChildWithName ("IntensityChange")["time"], juce::var (20));
    }
    // One undo takes back the bound edit and all three linked copies, which shows they were
    // written in the same transaction.
    undo.undo();
    EXPECT_EQ (linked.getChildWithName ("IntensityChange")["value"], juce::var (0));
    EXPECT_EQ (bound.getChildWithName ("IntensityChange")["value"], juce::var (10));

    // A colour: the whole record is copied, lightened where asked; another kind becomes a full copy.
    undo.beginNewTransaction();
    // Row 0 of the solid page is "Color"; black is written to the bound record and from there to
    // each linked style.
    panel.getColourRows()[0]->setColour (juce::Colours::black);
    EXPECT_EQ (linked.getChildWithName ("StyleAttributes").getChild (0)["color"], juce::var (0));
    // The marked style gets a lightened value, 0x7f7f7f for black, instead of the plain copy.
    EXPECT_EQ (lightened.getChildWithName ("StyleAttributes").getChild (0)["color"], juce::var (0x7f7f7f));
    // A linked style of another kind cannot take one field, so it becomes a whole copy of the
    // bound tree, kind and intensity included.
    EXPECT_TRUE (other.isEquivalentTo (bound));
    undo.undo();
    EXPECT_EQ (linked.getChildWithName ("StyleAttributes").getChild (0)["color"], juce::var (0x102030));
    EXPECT_EQ (lightened.getChildWithName ("StyleAttributes").getChild (0)["color"], juce::var (0xffffff));
    // After the undo the edge style has its own kind record back, not the solid one it was given.
    EXPECT_TRUE (other.getChildWithName ("StyleAttributes").getChild (0).hasType ("EdgeColorProperties"));
}

TEST (StylePanels, ARecordOfAnotherKindBindsNoPage)
{
    juce::UndoManager undo;
    // A solid style the panel has a page for, and a fader style it has no page for.
    auto solid = data_structure::v3::StyleInterface::createValueTree (data_structure::bytesOf (makeSolidColorStyle ({ 1, 2, 3 }, 0, 0)));
    auto fader = data_structure::v3::StyleInterface::createValueTree (data_structure::bytesOf (makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 })));
    StylePanel panel;
    panel.setValueTree (solid, &undo);
    ASSERT_NE (panel.getCurrentPage(), nullptr);
    // The row is kept from the solid page so the test can use it after the panel is bound
    // elsewhere.
    auto* colourRow = panel.getColourRows()[0];

    panel.setValueTree (fader, &undo);
    EXPECT_EQ (panel.getCurrentPage(), nullptr);
    // With no page bound only the three fixed rows count: 3 * 30.
    EXPECT_EQ (panel.getPreferredHeight(), 3 * 30);

    // The solid page's row no longer reaches the solid record.
    const auto before = solid.toXmlString();
    // Writing through the old row must neither change the solid record nor add an undo step.
    colourRow->setColour (juce::Colours::white);
    EXPECT_EQ (solid.toXmlString(), before);
    EXPECT_FALSE (undo.canUndo());
}

TEST (Inspector, ChoosesTheAppearancePanelByElementKind)
{
    Inspector i;
    auto button = i.insertGrid (element_defaults::programChangeButton ({ 0, 0, 2, 2 }));
    auto buttonType = button.getChildWithName ("GridElementAttribute").getChildWithName ("ButtonAttributes");
    ASSERT_TRUE (buttonType.isValid());
    // The copy gets kind code 100 and keeps the button's other children, so only the code can
    // decide the panel.
    auto livePads = button.createCopy();        // only the element's kind code matters here
    livePads.getChildWithName ("GridElementAttribute").setProperty ("type", 100, nullptr);

    // Each case gives the element, the button type to set first (-1 for none) and the panel title
    // expected; an empty title marks the panel shown for kinds with no own panel.
    const struct { juce::ValueTree element; int buttonType; const char* title; } cases[] {
        { i.insertGrid (element_defaults::key ({ 4, 0, 2, 2 })), -1, "Key" },
        { button, 0, "Button" }, { button, 3, "Button" }, { button, 7, "" },
        { i.insertGrid (element_defaults::fader1D ({ 8, 0, 2, 8 })), -1, "Fader1D" },
        { i.insertGrid (element_defaults::fader2D ({ 12, 0, 6, 6 })), -1, "Fader2D" },
        { i.insertGrid (element_defaults::apiZone ({ 20, 0, 4, 4 })), -1, "API Zone" },
        { livePads, -1, "" },
        { juce::ValueTree ("Footswitch").setProperty ("type", 1, nullptr), -1, "" },
        { juce::ValueTree ("Keyboard").setProperty ("type", 4, nullptr), -1, "" },
    };

    for (const auto& c : cases)
    {
        // The button cases share one tree; the type is set on it just before its select, so each
        // case sees its own type, and type 7 leaves no titled panel.
        if (c.buttonType >= 0)
            buttonType.setProperty ("type", c.buttonType, nullptr);

        i.select (c.element);
        auto* shown = i.inspector.getShownAppearancePanel();
        // A panel is shown for every case, unknown kinds included; the checks below tell them
        // apart by title and bound element.
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->getTitle(), c.title) << c.element.getType().toString() << " " << c.buttonType;
        EXPECT_EQ (shown->getElement(), c.element) << c.title;
    }

    // Deactivation leaves the untitled panel shown rather than none.
    i.inspector.elementsDeactivated();
    EXPECT_EQ (i.inspector.getShownAppearancePanel()->getTitle(), "");
}

TEST (Inspector, SelectingAnElementWritesNothing)
{
    Inspector i;
    // Putting the inspector on the desktop makes its components count as showing, so code that
    // acts only for shown panels runs as well.
    i.inspector.addToDesktop (0);
    const juce::ValueTree elements[] {
        i.insertGrid (element_defaults::key ({ 4, 0, 2, 2 })),
        i.insertGrid (element_defaults::programChangeButton ({ 0, 0, 2, 2 })),
        i.insertGrid (element_defaults::fader1D ({ 8, 0, 2, 8 })),
        i.insertGrid (element_defaults::fader2D ({ 12, 0, 6, 6 })),
        i.insertGrid (element_defaults::apiZone ({ 20, 0, 4, 4 })),
    };

    // The first binding comes before the message loop ran once, as at start-up.
    const auto layout = i.layout().toXmlString();
    // Selecting before settle() matches start-up, when the selection is bound before the message
    // loop has run once.
    i.select (elements[0]);
    i.settle();
    EXPECT_EQ (i.layout().toXmlString(), layout);

    // Two rounds over every kind, each bind followed by a short pump, so a switch back to a panel
    // used before is tested as well as the first show.
    for (int round = 0; round < 2; ++round)
        for (const auto& element : elements)
        {
            i.select (element);
            gui_test::pumpMessages (50);
        }

    EXPECT_EQ (i.layout().toXmlString(), layout);
    // Neither the layout text nor the undo history nor the modified mark may show any trace of the
    // selections.
    EXPECT_FALSE (i.undo().canUndo());
    EXPECT_FALSE (i.projects.currentLayout.isModified());
    i.inspector.removeFromDesktop();
}

TEST (AppearancePanels, AFaderSelectsItsBarAndThePickerWritesIt)
{
    Inspector i;
    i.inspector.addToDesktop (0);
    auto fader = i.insertGrid (element_defaults::fader1D ({ 8, 0, 2, 8 }));
    i.settle();
    i.select (fader);
    gui_test::pumpMessages (50);

    auto* panel = i.shown<Fader1DAppearancePanel>();
    ASSERT_NE (panel, nullptr);
    // On a fader's first show the Bar row is chosen without a click, and the picker starts with
    // that row's colour.
    ASSERT_NE (panel->getSelectedColourRow(), nullptr);
    EXPECT_EQ (panel->getSelectedColourRow()->getLabelText(), "Bar");
    EXPECT_EQ (panel->getColourPicker().getCurrentColour(), panel->getSelectedColourRow()->getColour());

    // Passing true makes the picker notify, so it writes through the selected row; the stored
    // value drops the alpha, 0x00ff00.
    panel->getColourPicker().setCurrentColour (juce::Colour (0xff00ff00), true);
    gui_test::pumpMessages (50);
    EXPECT_EQ (propertiesOf (fader)["barColor"], juce::var (0x00ff00));

    // A fader whose style is of another kind shows no style rows and the picker writes nothing there.
    auto other = i.insertGrid (element_defaults::fader1D ({ 30, 0, 2, 8 }));
    auto attributes = other.getChildWithName ("Style").getChildWithName ("StyleAttributes");
    attributes.removeAllChildren (nullptr);
    // Gives the second fader a solid style record, a kind other than its usual one.
    attributes.appendChild (StylePanel::createDefaultProperties (0), nullptr);
    i.settle();
    i.select (other);
    gui_test::pumpMessages (50);
    const auto before = other.toXmlString();
    // The test reads the inspector's text dump to see which panel and rows are shown.
    const auto shown = InspectorStateDump::describe (i.inspector);
    EXPECT_TRUE (shown.contains ("panel Fader1D")) << shown;
    EXPECT_FALSE (shown.contains ("row Bar"));
    // The same panel object serves the second fader; with no Bar row shown, the picker edit must
    // leave the Style subtree unchanged.
    panel->getColourPicker().setCurrentColour (juce::Colour (0xff0000ff), true);
    gui_test::pumpMessages (50);
    EXPECT_TRUE (other.getChildWithName ("Style").isEquivalentTo (juce::ValueTree::fromXml (before).getChildWithName ("Style")));
    i.inspector.removeFromDesktop();
}

TEST (AppearancePanels, OrientationTurnsTheElementOrGoesBack)
{
    Inspector i;
    auto tall = i.insertGrid (element_defaults::fader1D ({ 25, 5, 2, 11 }));
    auto blocked = i.insertGrid (element_defaults::fader1D ({ 10, 0, 2, 11 }));
    i.insertGrid (element_defaults::key ({ 6, 4, 3, 3 }));      // in the way of turning the second fader
    i.settle();

    // The first fader has room to turn; the key stands where the second fader would need to turn
    // into.
    const struct { juce::ValueTree element; bool turns; } cases[] { { tall, true }, { blocked, false } };

    for (const auto& c : cases)
    {
        i.select (c.element);
        auto* panel = dynamic_cast<AppearancePanel*> (i.inspector.getShownAppearancePanel());
        auto& list = panel->getOrientationRow().getComboBox();
        const auto before = list.getText();
        // The orientation before the change, so the blocked case can be checked for being left as
        // it was.
        const auto orientation = data_structure::v2::getGeometry (c.element)["orientation"];

        // When turning is refused, both the geometry and the list text must go back to what they
        // were.
        list.setSelectedId (2, juce::sendNotificationSync);    // "90 deg"
        if (c.turns)
        {
            EXPECT_EQ (data_structure::v2::getGeometry (c.element)["orientation"], juce::var (2));
            EXPECT_EQ (list.getText(), "90 deg");
        }
        else
        {
            EXPECT_EQ (data_structure::v2::getGeometry (c.element)["orientation"], orientation);
            EXPECT_EQ (list.getText(), before);
        }
    }
}

TEST (AppearancePanels, AnimationRowsFollowShapeAndColouring)
{
    Inspector i;
    auto key = i.insertGrid (element_defaults::key ({ 10, 10, 4, 4 }));
    i.select (key);
    auto* panel = i.shown<KeyAppearancePanel>();
    auto& tabs = panel->getAnimationTabs();
    auto event = key.getChildWithName ("Animations").getChildWithName ("AnimationSlide").getChildWithName ("AnimationEvent");

    // Each case sets the slide event's shape and coloring and gives the number of rows tab 1 then
    // shows.
    const struct { int shape, coloring; int rows; } cases[] {
        { 0, 0, 3 },    // Shape, Coloring, Speed
        { 2, 1, 3 },    // Halo: Shape, Coloring, Color
        { 2, 0, 2 },
        { 7, 1, 1 },    // Disabled: Shape alone
    };

    // Tab 1 is the tab these AnimationSlide edits change.
    tabs.selectTab (1);
    for (const auto& c : cases)
    {
        // The edits go through the undo manager, and the height is read at once with no pump, so
        // the tab relayouts as the tree changes.
        event.setProperty ("shape", c.shape, &i.undo());
        event.setProperty ("coloring", c.coloring, &i.undo());
        // A fixed 30 plus 30 per shown row; shape 7 with coloring 1 gives 30 + 30 = 60.
        EXPECT_EQ (tabs.getPreferredHeight(), 30 + 30 * c.rows) << c.shape << " " << c.coloring;
    }
}

TEST (AppearancePanels, SwatchesAreOnePaletteForEveryPanel)
{
    Inspector i;
    auto key = i.insertGrid (element_defaults::key ({ 10, 10, 4, 4 }));
    auto fader = i.insertGrid (element_defaults::fader1D ({ 0, 0, 2, 8 }));
    i.select (key);
    auto* keyPanel = i.shown<KeyAppearancePanel>();
    // Passing false sets the picker's colour without writing it to any row.
    keyPanel->getColourPicker().setCurrentColour (juce::Colour (0xff123456), false);
    // Clicking swatch "3" stores the picker's current colour there; the dump on the fader's panel
    // shows it as the fourth of eight slots, so the swatches are not per panel.
    keyPanel->getSwatches().swatchClicked (dynamic_cast<SwatchButtonBase*> (gui_test::findNamed (keyPanel->getSwatches(), "3")));

    i.select (fader);
    EXPECT_TRUE (InspectorStateDump::describe (i.inspector).contains ("swatches - - - 123456 - - - -"));
}

TEST (Inspector, ElementsMissingTheirRecordsShowWithoutWriting)
{
    // Trees as a damaged file could hold them: each lacks records the panels bind to.
    Inspector i;
    i.inspector.addToDesktop (0);

    // These trees are built apart from the canvas, so the layout is never touched and only the
    // tree itself can change.
    auto key = v5::GridElementInterface::createValueTree (element_defaults::key ({ 4, 0, 2, 2 }));
    auto fader = v5::GridElementInterface::createValueTree (element_defaults::fader1D ({ 8, 0, 2, 8 }));
    auto keyboard = v5::KeyboardInterface::createValueTree (element_defaults::keyboard (element_defaults::chromaticKeyboard, { 0, 10, 12, 10 }));
    auto grid = v5::KeyboardInterface::createValueTree (element_defaults::keyboard (element_defaults::isomorphicKeyboard, { 20, 10, 8, 8 }));

    std::vector<juce::ValueTree> damaged;

    // Each element gets one copy per child, each missing a different child, so every record the
    // panels bind to goes missing once.
    for (const auto& tree : { key, fader, keyboard, grid })
        for (int child = 0; child < tree.getNumChildren(); ++child)
        {
            auto copy = tree.createCopy();
            copy.removeChild (child, nullptr);
            damaged.push_back (copy);
        }

    // A separate undo manager, so the layout's own history stays out of this test.
    juce::UndoManager undo;

    for (auto& tree : damaged)
    {
        const auto before = tree.toXmlString();
        i.inspector.elementActivated (tree, &undo);
        gui_test::pumpMessages (20);

        // Whatever the user then does in the panel lands in the tree or nowhere, never elsewhere.
        if (auto* panel = dynamic_cast<AppearancePanel*> (i.inspector.getShownAppearancePanel()))
        {
            panel->getColourPicker().setCurrentColour (juce::Colour (0xff123456), true);
            gui_test::pumpMessages (20);
        }

        // 1193046 is 0x123456 in decimal, the colour just picked, so a changed tree is accepted
        // only if that colour is what changed it.
        EXPECT_TRUE (tree.toXmlString() == before || tree.toXmlString().contains ("1193046")) << tree.toXmlString();
    }

    i.inspector.removeFromDesktop();
}

TEST (AppearancePanels, APickThatStandsForNoStyleLeavesTheEditorEmpty)
{
    Inspector i;
    // The -1 matches how the fixture's own insert is called; the element is a key grid, the
    // isomorphic keyboard kind.
    EXPECT_TRUE (i.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (
        element_defaults::keyboard (element_defaults::isomorphicKeyboard, { 20, 10, 8, 8 })), -1));
    auto keyboard = i.lastElement()->getElementTree();
    i.settle();
    i.select (keyboard);
    auto* panel = i.shown<IsoKeyboardAppearancePanel>();
    ASSERT_NE (panel, nullptr);

    // An empty pick (every key disabled): the editor lets go of the style picked before.
    panel->degreeSelectionChanged ({});
    const auto before = keyboard.toXmlString();

    // Setting every colour row must change nothing and add no undo step.
    for (auto* row : panel->getStylePanel().getColourRows())
        row->setColour (juce::Colour (0xff123456));

    EXPECT_EQ (keyboard.toXmlString(), before);
    EXPECT_FALSE (i.undo().canUndo());
}

//==============================================================================
namespace
{
    // Goes from an element down to the AnimationEvent of the named animation; with any link
    // missing the result is an invalid tree.
    juce::ValueTree animationEvent (const juce::ValueTree& element, const char* animation)
    {
        return element.getChildWithName ("Animations").getChildWithName (animation).getChildWithName ("AnimationEvent");
    }

    /** What the picker writes into now, as the inspector's dump shows it: "<label> = <RRGGBB>", or empty for none. */
    juce::String selectedColourRowShown (TabSettingsPanel& inspector)
    {
        juce::StringArray selected;

        // Keeps each dump line that starts with "row " and whose part before " @ " ends in "
        // selected"; a line like row Edge = 000000 selected gives Edge = 000000.
        for (const auto& line : juce::StringArray::fromLines (InspectorStateDump::describe (inspector)))
            if (line.startsWith ("row ") && line.upToFirstOccurrenceOf (" @ ", false, false).endsWith (" selected"))
                selected.add (line.fromFirstOccurrenceOf ("row ", false, false).upToFirstOccurrenceOf (" selected", false, false));

        // Joining with "|" makes two selected rows show as two names instead of hiding one; with
        // none the result is empty.
        return selected.joinIntoString ("|");
    }
}

TEST (AppearancePanels, AfterASelectionThePickerEditsAColourRowOnShow)
{
    Inspector i;
    i.inspector.addToDesktop (0);
    juce::UndoManager undo;

    const auto grid = [] (v5::GridElement record)                   { return v5::GridElementInterface::createValueTree (record); };
    const auto keyboard = [] (element_defaults::KeyboardType type)  { return v5::KeyboardInterface::createValueTree (element_defaults::keyboard (type, { 0, 0, 12, 8 })); };

    // The click animation's colour set (shown on the first tab) or taken from the element (hidden).
    const auto clickColour = [] (int coloring)
    {
        // Sets the click animation to shape 0 with colour 0x123456; coloring 1 shows the colour
        // row on the first tab, 0 hides it.
        return [coloring] (juce::ValueTree element)
        {
            auto event = animationEvent (element, "AnimationClick");
            event.setProperty ("shape", 0, nullptr);
            event.setProperty ("coloring", coloring, nullptr);
            event.setProperty ("color", 0x123456, nullptr);
        };
    };
    const auto solidStyle = [clickColour] (int coloring)
    {
        return [clickColour, coloring] (juce::ValueTree element)
        {
            auto attributes = element.getChildWithName ("Style").getChildWithName ("StyleAttributes");
            attributes.removeAllChildren (nullptr);
            // Code 0 is the solid style kind, so the fader's own bar page is not used.
            attributes.appendChild (StylePanel::createDefaultProperties (0), nullptr);
            clickColour (coloring) (element);
        };
    };

    // The release animation's colour, bound after the style, is hidden in every case but its own.
    const auto releaseColourHidden = [] (juce::ValueTree element)
    {
        // Hides the release row by default, so only the case that sets it again can have it.
        animationEvent (element, "AnimationRelease").setProperty ("coloring", 0, nullptr);
    };

    const struct
    {
        const char* name;
        juce::ValueTree element;
        std::function<void (juce::ValueTree)> prepare;
        // An empty string means no row is selected and the picker writes nothing.
        const char* selected;   // the row and its colour; empty: no row, the picker writes nothing
    } cases[] {
        { "key: the last colour of its circular gradient", grid (element_defaults::key ({ 4, 0, 2, 2 })), {}, "Edge = 000000" },
        { "button: its dual intensity's colour", grid (element_defaults::programChangeButton ({ 0, 0, 2, 2 })), {}, "Color = A90000" },
        { "fader 1D: its bar", grid (element_defaults::fader1D ({ 8, 0, 2, 8 })), {}, "Bar = 8100FF" },
        { "fader 2D: its bar", grid (element_defaults::fader2D ({ 12, 0, 6, 6 })), {}, "Bar = 9200FF" },
        { "fader of a style not its own, click colour set", grid (element_defaults::fader1D ({ 8, 0, 2, 8 })), solidStyle (1), "Color = 123456" },
        { "fader of a style not its own, click colour from the element", grid (element_defaults::fader1D ({ 8, 0, 2, 8 })), solidStyle (0), "" },
        { "API zone, click colour set", grid (element_defaults::apiZone ({ 20, 0, 4, 4 })), clickColour (1), "Color = 123456" },
        { "API zone, click colour from the element", grid (element_defaults::apiZone ({ 20, 0, 4, 4 })), clickColour (0), "" },
        { "keyboard: degree II of \"All\"", keyboard (element_defaults::chromaticKeyboard), {}, "Edge = FFFFFF" },
        { "key grid: its first key", keyboard (element_defaults::isomorphicKeyboard), {}, "Edge = 8100FF" },
        { "sequencer: step I", keyboard (element_defaults::sequencerKeyboard), {}, "End = 007FFF" },
        { "drum pad: pad I", keyboard (element_defaults::drumPadKeyboard), {}, "End = 8100FF" },
        { "drum pad, release colour set", keyboard (element_defaults::drumPadKeyboard),
          [] (juce::ValueTree e) { animationEvent (e, "AnimationRelease").setProperty ("coloring", 1, nullptr); }, "End = 8100FF" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto element = c.element;
        // A ValueTree copy shares its data, so these edits reach the case's tree; prepare runs
        // second and may undo the hiding.
        releaseColourHidden (element);

        if (c.prepare)
            c.prepare (element);

        i.inspector.elementActivated (element, &undo);
        gui_test::pumpMessages (20);

        auto* panel = dynamic_cast<AppearancePanel*> (i.inspector.getShownAppearancePanel());
        ASSERT_NE (panel, nullptr);
        // Each element is shown first on tab 0; in the drum pad case the visible release row is
        // not the one chosen.
        ASSERT_EQ (panel->getAnimationTabs().getCurrentIndex(), 0);
        EXPECT_EQ (selectedColourRowShown (i.inspector), juce::String (c.selected));

        // Whenever a row is selected, the picker must already show its colour.
        if (auto* row = panel->getSelectedColourRow())
            EXPECT_EQ (panel->getColourPicker().getCurrentColour(), row->getColour());
        else
            EXPECT_EQ (juce::String (c.selected), "");
    }

    i.inspector.removeFromDesktop();
}

TEST (AppearancePanels, ASelectedRowGoneFromShowGivesWayToOneOnShow)
{
    Inspector i;
    i.inspector.addToDesktop (0);
    juce::UndoManager undo;

    auto key = v5::GridElementInterface::createValueTree (element_defaults::key ({ 4, 0, 2, 2 }));
    auto release = animationEvent (key, "AnimationRelease");
    // Shape 0 with coloring 1 shows the release colour row; its colour, 0x00ff00, differs from
    // every style colour.
    release.setProperty ("shape", 0, nullptr);
    release.setProperty ("coloring", 1, nullptr);
    release.setProperty ("color", 0x00ff00, nullptr);
    i.inspector.elementActivated (key, &undo);
    auto* panel = i.shown<KeyAppearancePanel>();
    ASSERT_NE (panel, nullptr);

    // The release colour clicked on its tab is the one the picker writes into...
    panel->getAnimationTabs().selectTab (2);
    auto& releaseColour = *dynamic_cast<ColorSelectorItem*> (gui_test::findNamed (*panel, "Color"));
    panel->buttonClicked (&releaseColour.button);
    EXPECT_EQ (selectedColourRowShown (i.inspector), "Color = 00FF00");

    // ...until another tab hides it: the style's last colour takes over, and so does the picker.
    panel->getAnimationTabs().selectTab (0);
    EXPECT_EQ (selectedColourRowShown (i.inspector), "Edge = 000000");
    EXPECT_EQ (panel->getColourPicker().getCurrentColour(), juce::Colour (0xff000000));

    // The same when the row itself is hidden, by undo too.
    panel->getAnimationTabs().selectTab (2);
    panel->buttonClicked (&releaseColour.button);
    // Hides the row through the undo manager; the undo then shows it again but does not give it
    // back the selection.
    release.setProperty ("coloring", 0, &undo);
    EXPECT_EQ (selectedColourRowShown (i.inspector), "Edge = 000000");
    undo.undo();
    EXPECT_EQ (selectedColourRowShown (i.inspector), "Edge = 000000");

    // A key pick that stands for no style leaves no style row to write into: the picker writes nothing.
    auto grid = v5::KeyboardInterface::createValueTree (element_defaults::keyboard (element_defaults::isomorphicKeyboard, { 0, 0, 8, 8 }));
    // Click and release coloring 0 hide both animation colour rows, so with an empty pick no
    // colour row is left at all.
    for (auto* animation : { "AnimationClick", "AnimationRelease" })
        animationEvent (grid, animation).setProperty ("coloring", 0, nullptr);

    i.inspector.elementActivated (grid, &undo);
    auto* gridPanel = i.shown<IsoKeyboardAppearancePanel>();
    ASSERT_NE (gridPanel, nullptr);
    gridPanel->degreeSelectionChanged ({});
    EXPECT_EQ (selectedColourRowShown (i.inspector), "");
    EXPECT_EQ (gridPanel->getSelectedColourRow(), nullptr);

    i.inspector.removeFromDesktop();
}

TEST (AppearancePanels, KeysAndButtonsSelectTheReleaseColourWhenItsTabShowsIt)
{
    Inspector i;
    i.inspector.addToDesktop (0);
    juce::UndoManager undo;

    const auto grid = [] (v5::GridElement record) { return v5::GridElementInterface::createValueTree (record); };

    const struct
    {
        const char* name;
        juce::ValueTree element;
        int coloring;           // of the release animation: 1 sets its own colour, 0 hides the row
        const char* selected;
    } cases[] {
        { "key, release colour set", grid (element_defaults::key ({ 4, 0, 2, 2 })), 1, "Color = 00FF00" },
        { "key, release colour from the element", grid (element_defaults::key ({ 4, 0, 2, 2 })), 0, "Edge = 000000" },
        { "button, release colour set", grid (element_defaults::programChangeButton ({ 0, 0, 2, 2 })), 1, "Color = 00FF00" },
        { "button, release colour from the element", grid (element_defaults::programChangeButton ({ 0, 0, 2, 2 })), 0, "Color = A90000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto element = c.element;
        // Release shape 0 and colour 0x00ff00; coloring decides whether that row is shown on tab
        // 2.
        auto release = animationEvent (element, "AnimationRelease");
        release.setProperty ("shape", 0, nullptr);
        release.setProperty ("coloring", c.coloring, nullptr);
        release.setProperty ("color", 0x00ff00, nullptr);

        // The release tab is open when the element is selected.
        i.inspector.elementActivated (element, &undo);
        auto* panel = dynamic_cast<AppearancePanel*> (i.inspector.getShownAppearancePanel());
        ASSERT_NE (panel, nullptr);
        // Tab 2 is opened, then the panel is unbound with an empty tree and bound again, so tab 2
        // is already open when the element is selected.
        panel->getAnimationTabs().selectTab (2);
        i.inspector.elementActivated ({}, &undo);
        i.inspector.elementActivated (element, &undo);
        gui_test::pumpMessages (20);

        // The same panel comes back on tab 2; a visible release row is chosen, otherwise the
        // style's row: Edge for the key, Color for the button.
        ASSERT_EQ (panel, i.inspector.getShownAppearancePanel());
        ASSERT_EQ (panel->getAnimationTabs().getCurrentIndex(), 2);
        EXPECT_EQ (selectedColourRowShown (i.inspector), juce::String (c.selected));
        ASSERT_NE (panel->getSelectedColourRow(), nullptr);
        EXPECT_EQ (panel->getColourPicker().getCurrentColour(), panel->getSelectedColourRow()->getColour());
    }

    i.inspector.removeFromDesktop();
}
