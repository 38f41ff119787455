/*
 * Checks how the canvas places new elements: the area each tool proposes around a drop cell and
 * how it shrinks into free space, the controller and zone numbers new faders, zones and MPE
 * keyboards receive, the drag preview outline, undo of an addition, the layout limits with their
 * dialog text, and the area checks on direct insertion. Each test builds a fresh Canvas fixture,
 * adds elements through addElement, insertKey or tryInsertElementTree, and reads results back from
 * the layout tree and the element components.
 */
#include "CanvasFixture.h"

#include "app/ComposePanel.h"
#include "canvas/GridElements.h"
#include "canvas/KeyboardElement.h"

#include <gtest/gtest.h>

// Expected areas are worked out by hand from each kind's candidates: tried
// in order, clipped to the grid, the last free one wins.

using namespace canvas_test;

namespace
{
    using SourceDetails = juce::DragAndDropTarget::SourceDetails;

    /** The pixel of a grid point on the 840 x 535 canvas (20 px cells). */
    juce::Point<int> pixelOf (juce::Point<int> grid)   { return { grid.x * 20, (24 - grid.y) * 20 }; }

    /** Fills the grid except the one cell, with four keys. */
    void fillAllBut (Canvas& c, juce::Point<int> cell)
    {
        // Four keys cover every cell of the 42 x 24 grid but one: all rows below it, all rows
        // above, then the cells left and right of it in its row. For cell (10, 10) they are { 0,
        // 0, 42, 10 }, { 0, 11, 42, 13 }, { 0, 10, 10, 1 } and { 11, 10, 31, 1 }.
        ASSERT_TRUE (c.insertKey ({ 0, 0, 42, cell.y }));
        ASSERT_TRUE (c.insertKey ({ 0, cell.y + 1, 42, 23 - cell.y }));
        ASSERT_TRUE (c.insertKey ({ 0, cell.y, cell.x, 1 }));
        ASSERT_TRUE (c.insertKey ({ cell.x + 1, cell.y, 41 - cell.x, 1 }));
    }

    juce::String refusalOf (Canvas& c, const std::function<bool()>& attempt, bool& result)
    {
        juce::String text;
        // The attempt runs while a dialog is expected; its message text is captured and the dialog
        // closed with its cross button, and the attempt's return value reaches the caller through
        // result.
        gui_test::answerDialog ([&] { result = attempt(); return 0; },
                                [&] (CustomAlertWindow& w) { text = gui_test::messageText (w); gui_test::click (*gui_test::crossButton (w)); });
        juce::ignoreUnused (c);
        return text;
    }
}

TEST (Placement, EachToolProposesItsDefaultAreaOnAnEmptyGrid)
{
    struct Case
    {
        int tool;
        juce::Point<int> cell;
        juce::Rectangle<int> area;     // the element's geometry
        juce::Identifier type;
        int typeCode;
        std::function<bool (BaseElement*)> isItsComponent;
    };

    // Builds a type check from a null pointer of the wanted class: decltype of the argument gives
    // the pointer type for dynamic_cast.
    auto is = [] (auto* kind) { return [] (BaseElement* e) { return dynamic_cast<decltype (kind)> (e) != nullptr; }; };

    // Each case drops a tool on one cell of an empty grid. The key at (10, 10) gets 11 x 11
    // centred on the cell, { 5, 5, 11, 11 }; at (0, 0) the same square spans -5 to 5 and is
    // clipped to { 0, 0, 6, 6 }. The zone at (41, 23) is clipped the same way to columns 36 to 41
    // and rows 18 to 23.
    const Case cases[] = {
        { fader1DTool, { 10, 10 }, { 9, 5, 2, 11 }, "GridElement", 20, is ((Fader1dElement*) nullptr) },
        { fader2DTool, { 10, 10 }, { 5, 5, 11, 11 }, "GridElement", 21, is ((Fader2dElement*) nullptr) },
        { keyTool, { 10, 10 }, { 5, 5, 11, 11 }, "GridElement", 0, is ((KeyElement*) nullptr) },
        { keyTool, { 0, 0 }, { 0, 0, 6, 6 }, "GridElement", 0, is ((KeyElement*) nullptr) },                 // clipped, not moved
        { apiZoneTool, { 41, 23 }, { 36, 18, 6, 6 }, "GridElement", 200, is ((APIZoneElement*) nullptr) },
        { buttonTool, { 10, 10 }, { 9, 9, 3, 3 }, "GridElement", 10, is ((ButtonElement*) nullptr) },
        { buttonCCTool, { 10, 10 }, { 9, 9, 3, 3 }, "GridElement", 10, is ((ButtonElement*) nullptr) },
        { buttonPCTool, { 0, 24 }, { 0, 23, 2, 1 }, "GridElement", 10, is ((ButtonElement*) nullptr) },
        { livePadTool, { 30, 10 }, { 0, 0, 42, 24 }, "GridElement", 100, is ((AbletonLaunchPadElement*) nullptr) },
        { keygridTool, { 20, 12 }, { 12, 4, 16, 16 }, "Keyboard", 1, is ((IsoKeyboardElement*) nullptr) },
        { keyboardTool, { 20, 12 }, { 14, 7, 12, 10 }, "Keyboard", 0, is ((ChromaKeyboardElement*) nullptr) },
        { drumpadTool, { 3, 3 }, { 0, 0, 8, 8 }, "Keyboard", 3, is ((DrumpadKeyboardElement*) nullptr) },               // whole 4-cell keys once clipped
        { sequencerTool, { 5, 5 }, { 0, 0, 6, 21 }, "Keyboard", 2, is ((SequencerElement*) nullptr) },            // always there, whatever the drop
    };

    for (const auto& c : cases)
    {
        Canvas canvas;
        ASSERT_TRUE (canvas.canvas.addElement (c.cell, c.tool)) << "tool " << c.tool;
        ASSERT_EQ (canvas.canvas.getNumElements(), 1);

        const auto element = canvas.layout().getChild (canvas.layout().getNumChildren() - 1);
        EXPECT_TRUE (element.hasType (c.type)) << "tool " << c.tool;
        EXPECT_EQ (areaOf (element), c.area) << "tool " << c.tool;

        // Keyboards carry their kind in their own type property, grid elements in their
        // GridElementAttribute child.
        const auto typeCode = c.type == juce::Identifier ("Keyboard")
                                  ? (int) element["type"]
                                  : (int) element.getChildWithName ("GridElementAttribute")["type"];
        EXPECT_EQ (typeCode, c.typeCode) << "tool " << c.tool;
        EXPECT_TRUE (c.isItsComponent (canvas.lastElement())) << "tool " << c.tool;

        // the new element is the only one selected, and the inspector was told
        EXPECT_EQ (canvas.canvas.getSelection(), juce::Array<BaseElement*> (canvas.lastElement()));
        EXPECT_EQ (canvas.log.active, element);
    }
}

// An element that does not fit shrinks to the free space round the drop cell, and a tool with no
// free space at its cell adds nothing.
TEST (Placement, NewElementsShrinkIntoTheSpaceThereIs)
{
    {
        Canvas canvas;
        fillAllBut (canvas, { 10, 10 });
        // With only (10, 10) free, the button's 3 x 3 default shrinks to that one cell.
        ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, buttonTool));
        EXPECT_EQ (areaOf (canvas.layout().getChild (canvas.layout().getNumChildren() - 1)), juce::Rectangle<int> (10, 10, 1, 1));
    }
    {
        Canvas canvas;
        fillAllBut (canvas, { 10, 10 });
        // Cell (30, 3) lies under the first filling key, so the key tool is refused and the four
        // filling keys stay alone.
        EXPECT_FALSE (canvas.canvas.addElement ({ 30, 3 }, keyTool));   // nothing free there
        EXPECT_EQ (canvas.canvas.getNumElements(), 4);
    }
    {
        // the pads take a free half when the other holds something
        Canvas canvas;
        ASSERT_TRUE (canvas.insertKey ({ 3, 3, 2, 2 }));
        ASSERT_TRUE (canvas.canvas.addElement ({ 30, 10 }, livePadTool));
        // The key at { 3, 3 } lies in the left half, so the pad takes the right half, columns 21
        // to 41.
        EXPECT_EQ (canvas.lastElement()->getGridArea(), juce::Rectangle<int> (21, 0, 21, 24));
        EXPECT_EQ ((int) canvas.lastElement()->getElementTree().getChildWithName ("GridElementAttribute").getChild (0)["position"], 2);
        // With one half holding the key and the other the pad, a second pad finds no room.
        EXPECT_FALSE (canvas.canvas.addElement ({ 10, 10 }, livePadTool));
    }
}

// Controllers and zone indices are handed out from what the project already uses: the faders take
// 1, 2, then 3 and the zones 0 then 1, while pressure controllers and the new key's controllers
// keep their defaults.
TEST (Placement, NewFadersAndZonesGetWhatTheProjectLeavesFree)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, fader2DTool));
    ASSERT_TRUE (canvas.canvas.addElement ({ 30, 10 }, fader1DTool));
    ASSERT_TRUE (canvas.canvas.addElement ({ 35, 20 }, apiZoneTool));
    ASSERT_TRUE (canvas.canvas.addElement ({ 38, 3 }, apiZoneTool));

    // Walks from a layout child to the Controller of the named record inside its first attribute
    // child.
    auto controller = [&] (int child, const char* record)
    {
        return canvas.layout().getChild (child).getChildWithName ("GridElementAttribute").getChild (0)
                     .getChildWithName (record).getChildWithName ("Controller");
    };

    // The four new elements were appended last, so they are the final four children whatever the
    // layout held before.
    const auto firstChild = canvas.layout().getNumChildren() - 4;

    // the first two of 1..5 on the 2D fader's X and Y; its pressure stays 59 and off
    EXPECT_EQ ((int) controller (firstChild, "CCXAbsolute")["value"], 1);
    EXPECT_EQ ((int) controller (firstChild, "CCYAbsolute")["value"], 2);
    EXPECT_EQ ((int) controller (firstChild, "CCPressure")["value"], 59);
    EXPECT_TRUE ((bool) controller (firstChild, "CCPressure")["disabled"]);

    // then the least used after those
    EXPECT_EQ ((int) controller (firstChild + 1, "CCYAbsolute")["value"], 3);

    auto zoneIndex = [&] (int child)
    {
        return (int) canvas.layout().getChild (child).getChildWithName ("GridElementAttribute").getChild (0)["zoneIndex"];
    };

    EXPECT_EQ (zoneIndex (firstChild + 2), 0);
    EXPECT_EQ (zoneIndex (firstChild + 3), 1);

    // a new key keeps its controllers 59 to 63, all off
    ASSERT_TRUE (canvas.canvas.addElement ({ 20, 20 }, keyTool));
    const auto key = canvas.layout().getChild (canvas.layout().getNumChildren() - 1)
                         .getChildWithName ("GridElementAttribute").getChild (0);
    EXPECT_EQ ((int) key.getChildWithName ("CCPressure").getChildWithName ("Controller")["value"], 59);
    EXPECT_EQ ((int) key.getChildWithName ("CCYRelative").getChildWithName ("Controller")["value"], 63);
}

// The outline follows a drag of a known tool, hides for descriptions that name no tool and on drag
// exit, and a drop creates the element and hides it.
TEST (Placement, TheDropPreviewShowsWhereTheToolWouldLand)
{
    Canvas canvas;
    auto& outline = canvas.canvas.getOutline();

    canvas.canvas.itemDragMove (SourceDetails (juce::var ((int) fader1DTool), nullptr, pixelOf ({ 10, 10 })));
    EXPECT_TRUE (outline.isVisible());
    EXPECT_EQ (outline.getGridArea(), juce::Rectangle<int> (9, 5, 2, 11));
    // { 9, 5, 2, 11 } in pixels: x 9 * 20 = 180, width 40, height 11 * 20 = 220, and the top row
    // 16 maps to (24 - 16) * 20 = 160.
    EXPECT_EQ (outline.getBounds(), juce::Rectangle<int> (180, 160, 40, 220));

    // beyond the grid the pointer is clamped to it
    canvas.canvas.itemDragMove (SourceDetails (juce::var ((int) keyTool), nullptr, { -50, 900 }));
    // The clamped pointer lands on cell (0, 0), so the key's square is clipped as on an empty
    // grid.
    EXPECT_EQ (outline.getGridArea(), juce::Rectangle<int> (0, 0, 6, 6));

    for (const auto& description : { juce::var (12), juce::var (-1), juce::var ("Key") })
    {
        // The outline is shown again before each unknown description, so each hide is observed on
        // its own.
        canvas.canvas.itemDragMove (SourceDetails (juce::var ((int) keyTool), nullptr, pixelOf ({ 10, 10 })));
        canvas.canvas.itemDragMove (SourceDetails (description, nullptr, pixelOf ({ 10, 10 })));
        EXPECT_FALSE (outline.isVisible()) << description.toString();
    }

    canvas.canvas.itemDragMove (SourceDetails (juce::var ((int) keyTool), nullptr, pixelOf ({ 10, 10 })));
    canvas.canvas.itemDragExit (SourceDetails (juce::var ((int) keyTool), nullptr, pixelOf ({ 10, 10 })));
    EXPECT_FALSE (outline.isVisible());

    // a drop creates the element and hides the preview; an unknown tool creates nothing
    canvas.canvas.itemDropped (SourceDetails (juce::var (12), nullptr, pixelOf ({ 10, 10 })));
    EXPECT_EQ (canvas.canvas.getNumElements(), 0);
    canvas.canvas.itemDragMove (SourceDetails (juce::var ((int) keyTool), nullptr, pixelOf ({ 10, 10 })));
    canvas.canvas.itemDropped (SourceDetails (juce::var ((int) keyTool), nullptr, pixelOf ({ 10, 10 })));
    EXPECT_EQ (canvas.canvas.getNumElements(), 1);
    EXPECT_FALSE (outline.isVisible());
}

// Adding an element marks the project modified and goes through the undo manager: undo removes
// both component and GridElement tree, redo brings the element back selected.
TEST (Placement, AddingGoesThroughTheLayoutsUndoManager)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, keyTool));
    EXPECT_TRUE (canvas.projects.isProjectModified());

    canvas.undo().undo();
    EXPECT_EQ (canvas.canvas.getNumElements(), 0);
    EXPECT_EQ (canvas.count ("GridElement"), 0);

    canvas.undo().redo();
    ASSERT_EQ (canvas.canvas.getNumElements(), 1);
    EXPECT_TRUE (canvas.lastElement()->isSelected());
}

TEST (Placement, TheLayoutLimitsRefuseWithTheirText)
{
    // the 49th grid element
    {
        Canvas canvas;
        for (int i = 0; i < 48; ++i)
            ASSERT_TRUE (canvas.insertKey ({ (i % 14) * 3, (i / 14) * 3, 2, 2 })) << "key " << i;

        bool added = true;
        EXPECT_EQ (refusalOf (canvas, [&] { return canvas.canvas.addElement ({ 40, 20 }, buttonTool); }, added),
                   "Maximum number of grid elements reached (48)");
        EXPECT_FALSE (added);
        EXPECT_EQ (canvas.count ("GridElement"), 48);
        EXPECT_EQ (canvas.canvas.getNumElements(), 48);

        // keyboards are not grid elements
        EXPECT_TRUE (canvas.canvas.addElement ({ 30, 20 }, keygridTool));
    }

    // 252 single elements: a key grid of 252 one-cell keys leaves no room for a key
    {
        Canvas canvas;
        auto grid = defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 42, 6 });
        // Both writes go into keyboardAttributes; with them the keys are one cell each, and the 42
        // x 6 area gives 42 * 6 = 252 keys, each counted as a single element.
        grid.keyboardAttributes[108 - 104] = 1;
        grid.keyboardAttributes[109 - 104] = 1;
        ASSERT_TRUE (canvas.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (grid), -1));
        EXPECT_EQ (canvas.projects.currentLayout.getSingleElementCount(), 252);

        bool added = true;
        EXPECT_EQ (refusalOf (canvas, [&] { return canvas.canvas.addElement ({ 20, 20 }, keyTool); }, added),
                   "Maximum number (252) of single elements reached");
        EXPECT_FALSE (added);
    }

    // a keyboard whose keys would pass 252
    {
        Canvas canvas;
        // This one key plus the keyboard's 252 keys would make 253.
        ASSERT_TRUE (canvas.insertKey ({ 0, 23, 1, 1 }));
        auto grid = defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 42, 6 });
        grid.keyboardAttributes[108 - 104] = 1;
        grid.keyboardAttributes[109 - 104] = 1;

        bool added = true;
        EXPECT_EQ (refusalOf (canvas, [&] { return canvas.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (grid), -1); }, added),
                   "Maximum number (252) of single elements would be reached by adding this keyboard/keygrid. "
                   "Consider reducing size or removing elements.");
        EXPECT_FALSE (added);
        EXPECT_EQ (canvas.count ("Keyboard"), 0);
    }

    // four keyboards, and a sequencer besides
    {
        Canvas canvas;
        // Key grids and drum pads alternate at x 2, 12, 22 and 32; both kinds count toward the
        // four.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE (canvas.canvas.addElement ({ 2 + 10 * i, 2 }, i % 2 == 0 ? keygridTool : drumpadTool));

        bool added = true;
        EXPECT_EQ (refusalOf (canvas, [&] { return canvas.canvas.addElement ({ 20, 20 }, keygridTool); }, added),
                   "Layouts are limited to four keyboards/keygrids");
        EXPECT_FALSE (added);
        EXPECT_EQ (canvas.count ("Keyboard"), 4);
    }
    {
        Canvas canvas;
        ASSERT_TRUE (canvas.canvas.addElement ({ 5, 5 }, sequencerTool));

        auto second = defaults::keyboard (defaults::sequencerKeyboard, {});
        bool added = true;
        EXPECT_EQ (refusalOf (canvas, [&] { return canvas.canvas.tryInsertElementTree (v5::KeyboardInterface::createValueTree (second), -1); }, added),
                   "Layouts are limited to one sequencer for both alt and main");
        EXPECT_FALSE (added);
    }
}

// The cases check that insertKey refuses an area that overlaps, passes an edge or has no width,
// and accepts one that only touches.
TEST (Placement, InsertionNeedsAFreePlaceableArea)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.insertKey ({ 10, 10, 4, 4 }));

    struct Case { juce::Rectangle<int> area; bool added; };

    // The key spans cells 10 to 13 both ways: x 14 starts right after it, { 13, 13 } shares cell
    // (13, 13), 40 + 3 passes 42 and 22 + 3 passes 24.
    const Case cases[] = {
        { { 14, 10, 4, 4 }, true },     // touching edges do not overlap
        { { 13, 13, 4, 4 }, false },
        { { 40, 0, 3, 1 }, false },     // beyond the right edge
        { { 0, 22, 1, 3 }, false },     // beyond the top
        { { 0, 0, 0, 1 }, false },      // no width
    };

    for (const auto& c : cases)
        EXPECT_EQ (canvas.insertKey (c.area), c.added) << c.area.toString();

    // footswitches and other records have no area to test
    EXPECT_EQ (canvas.count ("Footswitch"), 2);
}

// An MPE keyboard's pressure controller must skip controllers already used on its master channel:
// with controller 1 taken there, pressure gets 2.
TEST (Placement, MpeKeyboardsTakeFreeControllersOnTheirMasterChannel)
{
    Canvas canvas;

    // controller 1 is taken on channel 16, nothing else
    auto fader = defaults::fader2D ({ 0, 0, 2, 2 });
    fader.attributes[1] = 15;
    fader.attributes[7] = 1 << 1;
    fader.attributes[13] |= 1;
    fader.attributes[21] |= 1;
    ASSERT_TRUE (canvas.insert (fader));

    auto record = defaults::keyboard (defaults::isomorphicKeyboard, { 10, 5, 8, 8 });
    record.keyAttributes[1] = 3;                       // three member channels, not channel 4
    record.keyboardAttributes[120 - 104] |= 4 | 8;     // MPE on, master channel 16
    record.keyAttributes[19] = 0;                      // its pressure sends

    const auto keyboard = canvas.canvas.assignKeyboardControllers (canvas.projects.project,
                                                                   v5::KeyboardInterface::createValueTree (record));
    juce::ValueTree pressure;
    // Held in a std::function so the lambda can call itself; it walks depth first and keeps the
    // Controller of the first CCPressure found.
    std::function<void (const juce::ValueTree&)> search = [&] (const juce::ValueTree& tree)
    {
        for (const auto& child : tree)
        {
            if (child.hasType ("CCPressure") && ! pressure.isValid())
                pressure = child.getChildWithName ("Controller");
            search (child);
        }
    };
    search (keyboard);
    ASSERT_TRUE (pressure.isValid());
    EXPECT_EQ ((int) pressure["value"], 2);
}

// With all 128 zone indices taken across the project's layouts, adding a zone shows a dialog and
// keeps the index it was placed with.
TEST (Placement, AZoneWithNoIndexLeftKeepsItsOwnAndSaysSo)
{
    Canvas canvas;
    auto layouts = canvas.projects.project.getChildWithName ("ProjectLayouts");

    // Zones 0 to 44 go into layout child 1, 45 to 89 into child 2 and 90 to 127 into child 3, so
    // the indices spread over three layouts.
    for (int index = 0; index < 128; ++index)
    {
        auto zone = defaults::apiZone ({ 0, 0, 2, 2 });
        zone.attributes[0] = (std::uint8_t) index;
        layouts.getChild (1 + index / 45).getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout")
               .appendChild (v5::GridElementInterface::createValueTree (zone), nullptr);
    }

    EXPECT_TRUE (gui_test::showsDialog ([&] { EXPECT_TRUE (canvas.canvas.addElement ({ 20, 10 }, apiZoneTool)); }));
    const auto zoneIndex = (int) canvas.lastElement()->getElementTree().getChildWithName ("GridElementAttribute")
                                       .getChild (0)["zoneIndex"];
    EXPECT_EQ (zoneIndex, 0);   // as it was placed; never 128, which would read back as 127
}
