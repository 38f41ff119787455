/*
 * Drives the layout canvas through a test window with its keyboard shortcuts, clipboard, lasso,
 * rotation, Alt-drag, undo grouping, button and footswitch type changes, the device's data version
 * check and loading a project slot. Each test builds its own CanvasWindow, so no state carries
 * between tests. Elements are added through the window's insert helpers, which leave the newest
 * element selected, or appended straight to the layout tree to stand for what a file may hold.
 * Checks read the canvas's selection and elements, the inspector's activity log, and packed
 * records compared byte by byte.
 */
#include "EditingFixture.h"

#include "ui/UiTexts.h"

#include <cstring>

using namespace editing_test;
using namespace gui_test;

namespace
{
    const auto ctrl = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const auto alt = juce::ModifierKeys::altModifier;

    // A text character of 0 makes the canvas decide on the key code and modifiers alone.
    juce::KeyPress key (int code, int modifiers = 0)   { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }

    v5::GridElement packed (const juce::ValueTree& element)
    {
        v5::GridElement record;
        // Filling the record with 0xFF first means any byte the interface leaves unwritten has a
        // known value, so two packed records can be compared byte for byte.
        std::memset (&record, 0xff, sizeof (record));
        v5::GridElementInterface::createDataStruct (element, record);
        return record;
    }

    // Widening to ints makes a failing comparison print numbers rather than raw characters.
    std::vector<int> bytes (const std::uint8_t* data, int count)   { return std::vector<int> (data, data + count); }

    /** The pixel in the middle of a grid cell of the 20 x 20 px canvas. */
    juce::Point<float> pixelOfCell (int x, int y)   { return { x * 20.0f + 10.0f, (24 - y) * 20.0f - 10.0f }; }
}

TEST (EditingCommands, ShortcutsDoWhatTheySayAndPassOtherKeysOn)
{
    // Both faders are inserted through the window, and the last inserted one, b, is left as the
    // only selection.
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* a = window.insertGridElement (defaults::fader1D ({ 2, 2, 2, 8 }));
    auto* b = window.insertGridElement (defaults::fader1D ({ 10, 2, 2, 8 }));
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    ASSERT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ b }));

    EXPECT_TRUE (canvas.keyPressed (key ('c', ctrl)));
    EXPECT_EQ (canvas.getClipboardSize(), 1);

    // With nothing selected, Ctrl+C reports false and keeps the clipboard; Ctrl+D empties it.
    pressAndRelease (window, pixelOfCell (30, 20));
    ASSERT_EQ (canvas.getNumSelected(), 0);
    // Uppercase letter codes are used here on purpose; this returns false because the click just
    // cleared the selection.
    EXPECT_FALSE (canvas.keyPressed (key ('C', ctrl)));
    EXPECT_EQ (canvas.getClipboardSize(), 1);
    EXPECT_TRUE (canvas.keyPressed (key ('d', ctrl)));
    EXPECT_EQ (canvas.getClipboardSize(), 0);
    EXPECT_EQ (canvas.getNumElements(), 2);

    // Letters without Ctrl and unknown Ctrl keys travel on.
    EXPECT_FALSE (canvas.keyPressed (key ('a')));
    // Returning false lets the key reach the parent components.
    EXPECT_FALSE (canvas.keyPressed (key ('x', ctrl)));
    EXPECT_FALSE (canvas.keyPressed (key (juce::KeyPress::F1Key)));

    // Ctrl+A, whatever else is held.
    EXPECT_TRUE (canvas.keyPressed (key ('a', ctrl | shift | alt)));
    EXPECT_EQ (canvas.getNumSelected(), 2);

    // Delete and Backspace only on their own.
    window.closeTransaction();
    // The earlier shortcut steps are closed off so the delete becomes its own undo step; with
    // Shift or Ctrl held the keys are not taken and nothing is removed.
    EXPECT_FALSE (canvas.keyPressed (key (juce::KeyPress::deleteKey, shift)));
    EXPECT_FALSE (canvas.keyPressed (key (juce::KeyPress::backspaceKey, ctrl)));
    EXPECT_EQ (canvas.getNumElements(), 2);
    EXPECT_TRUE (canvas.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_EQ (canvas.getNumElements(), 0);

    // Ctrl+Z undoes (with Alt too), Ctrl+Shift+Z redoes.
    window.closeTransaction();
    // Undo brings both faders back, redo removes them again, and a plain Ctrl+Z restores them once
    // more.
    EXPECT_TRUE (canvas.keyPressed (key ('z', ctrl | alt)));
    EXPECT_EQ (canvas.getNumElements(), 2);
    EXPECT_TRUE (canvas.keyPressed (key ('Z', ctrl | shift)));
    EXPECT_EQ (canvas.getNumElements(), 0);
    EXPECT_TRUE (canvas.keyPressed (key ('z', ctrl)));
    EXPECT_EQ (canvas.getNumElements(), 2);

    // Backspace deletes too.
    ASSERT_EQ (canvas.getNumElements(), 2);
    // After the undo the selection is set again so Backspace has exactly one element to remove.
    canvas.selectElement (canvas.getElement (0), false);
    EXPECT_TRUE (canvas.keyPressed (key (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (canvas.getNumElements(), 1);
}

TEST (EditingCommands, PasteTriesItsOwnPlaceThenAlongTheRowThenRowsHigher)
{
    struct Case { const char* what; juce::Rectangle<int> copied; std::vector<juce::Rectangle<int>> pastes; };
    // Each paste first tries the copied area, then steps one width to the right, wrapping to x 0
    // one height higher once the next step would pass column 42. First case: 36 + 4 = 40 is
    // occupied by the original and 40 + 4 = 44 passes 42, so the paste lands at (0, 2); the next
    // paste finds (0, 2) taken and moves on to (4, 2). Third case: 22 + 2 = 24 already fills the
    // top row, so there is no row above.
    const Case cases[] = {
        { "4 wide at x 36 wraps to the left edge one row-height up",
          { 36, 0, 4, 2 }, { { 0, 2, 4, 2 }, { 4, 2, 4, 2 }, { 8, 2, 4, 2 } } },
        { "steps one width to the right along the row",
          { 10, 5, 3, 3 }, { { 13, 5, 3, 3 }, { 16, 5, 3, 3 } } },
        { "from the top row there is nowhere to go",
          { 36, 22, 4, 2 }, { {} } },
    };

    for (const auto& c : cases)
    {
        CanvasWindow window;
        auto& canvas = window.canvas;
        ASSERT_NE (window.insertGridElement (defaults::key (c.copied)), nullptr) << c.what;
        ASSERT_TRUE (canvas.keyPressed (key ('c', ctrl))) << c.what;

        for (const auto& expected : c.pastes)
        {
            const auto before = canvas.getNumElements();
            const auto pasted = canvas.keyPressed (key ('v', ctrl));
            // A paste reports true only when it placed something.
            EXPECT_EQ (pasted, ! expected.isEmpty()) << c.what;

            if (expected.isEmpty())
            {
                EXPECT_EQ (canvas.getNumElements(), before) << c.what;
            }
            else
            {
                ASSERT_EQ (canvas.getNumElements(), before + 1) << c.what;
                EXPECT_EQ (canvas.getElement (before)->getGridArea(), expected) << c.what;
                // Each successful paste leaves only the new element selected.
                EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ canvas.getElement (before) })) << c.what;
            }
        }

        // Pasting leaves the clipboard as it was.
        EXPECT_EQ (canvas.getClipboardSize(), 1) << c.what;   // the same contents can be pasted again
    }
}

TEST (EditingCommands, AnElementOfNoSizeFromAFileIsNotPastedAnywhere)
{
    // Stepping by a width of 0 would never reach the edge: the paste gives up at once.
    CanvasWindow window;
    auto& canvas = window.canvas;
    // Added to the tree directly, the element skips the insert checks yet still gets a component
    // on the canvas.
    window.layout().addChild (v5::GridElementInterface::createValueTree (defaults::key ({ 5, 5, 0, 3 })), -1, nullptr);
    ASSERT_EQ (canvas.getNumElements(), 1);
    canvas.selectElement (canvas.getElement (0), false);

    ASSERT_TRUE (canvas.keyPressed (key ('c', ctrl)));
    EXPECT_FALSE (canvas.keyPressed (key ('v', ctrl)));
    // A bare GridElement tree with no children and an invalid tree are both refused as paste
    // sources.
    EXPECT_FALSE (canvas.pasteElementTrees (juce::ValueTree ("GridElement")));
    EXPECT_FALSE (canvas.pasteElementTrees ({}));
    EXPECT_EQ (canvas.getNumElements(), 1);
}

TEST (EditingCommands, PastedCopiesAreDeepAndGetFreshControllers)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    ASSERT_TRUE (canvas.addElement ({ 10, 12 }, 1));   // a "Fader 2D": its X and Y controllers are enabled
    auto* original = canvas.getElement (0);
    // The copy keeps the original's area after the original is deleted, so it can be compared with
    // where the first paste lands.
    const auto originalTree = original->getElementTree().createCopy();
    ASSERT_TRUE (canvas.keyPressed (key ('c', ctrl)));

    // Later edits of the original do not reach the clipboard; deleting it frees its place.
    canvas.keyPressed (key (juce::KeyPress::deleteKey));
    ASSERT_EQ (canvas.getNumElements(), 0);

    // The first paste takes the freed place; the second, finding it occupied, goes elsewhere along
    // the row.
    ASSERT_TRUE (canvas.keyPressed (key ('v', ctrl)));
    ASSERT_TRUE (canvas.keyPressed (key ('v', ctrl)));
    ASSERT_EQ (canvas.getNumElements(), 2);
    EXPECT_EQ (canvas.getElement (0)->getGridArea(), areaOf (originalTree));   // exactly where the original was

    // Bytes 7 and 13 hold the X and Y controllers (number << 1, bit 0 = disabled); byte 21, pressure, stays off.
    const auto first = packed (canvas.getElement (0)->getElementTree());
    const auto second = packed (canvas.getElement (1)->getElementTree());
    // Both pasted copies have their X and Y controllers enabled.
    for (auto* r : { &first, &second })
    {
        EXPECT_EQ (r->attributes[7] & 1, 0);
        EXPECT_EQ (r->attributes[13] & 1, 0);
        EXPECT_EQ (r->attributes[21], (59 << 1) | 1);
    }
    // Different controller bytes show that each paste was given its own controllers rather than
    // the copied ones.
    EXPECT_NE (first.attributes[7], second.attributes[7]);
    EXPECT_NE (first.attributes[13], second.attributes[13]);
}

TEST (EditingCommands, DeletingAndUndoingTellTheInspector)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* fader = window.insertGridElement (defaults::fader1D ({ 4, 4, 2, 8 }));
    ASSERT_NE (fader, nullptr);
    const auto tree = fader->getElementTree();
    // Closing the insert's transaction and clearing the log leaves only the deletion's events to
    // check.
    window.closeTransaction();
    window.activity.events.clear();

    canvas.deleteSelection();
    EXPECT_EQ (canvas.getNumElements(), 0);
    // The inspector is told once that nothing is active.
    EXPECT_EQ (window.activity.events, juce::StringArray ({ "off" }));
    EXPECT_FALSE (window.activity.active.isValid());

    window.closeTransaction();
    window.activity.events.clear();
    canvas.undo();
    ASSERT_EQ (canvas.getNumElements(), 1);
    EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ canvas.getElement (0) }));
    EXPECT_EQ (window.activity.events.strings.getLast(), "on GridElement");
    // ValueTree equality compares the shared object, so the undo restored the very tree that was
    // deleted, not a copy of it.
    EXPECT_EQ (window.activity.active, tree);
    EXPECT_EQ (canvas.getElement (0)->getGridArea(), juce::Rectangle<int> (4, 4, 2, 8));

    canvas.redo();
    EXPECT_EQ (canvas.getNumElements(), 0);
}

TEST (EditingCommands, TheLassoReplacesTheSelectionOnceItTouchesAnElement)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* a = window.insertGridElement (defaults::fader1D ({ 2, 2, 2, 8 }));
    auto* b = window.insertGridElement (defaults::fader1D ({ 10, 2, 2, 8 }));
    auto* c = window.insertGridElement (defaults::fader1D ({ 20, 2, 2, 8 }));
    ASSERT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ c }));

    // Over empty cells only: the old selection stays while dragging, and a release clears it.
    dragMouse (window, pixelOfCell (30, 20), pixelOfCell (35, 15));
    EXPECT_TRUE (canvas.isSelectionRectangleVisible());
    EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ c }));
    // Moving without a button ends the drag, and a lasso that touched nothing clears the
    // selection.
    moveMouse (window, pixelOfCell (35, 15));
    EXPECT_EQ (canvas.getNumSelected(), 0);
    EXPECT_FALSE (canvas.isSelectionRectangleVisible());

    // Over the first two faders: exactly those, in creation order.
    dragMouse (window, pixelOfCell (1, 20), pixelOfCell (12, 0));
    EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ a, b }));
    moveMouse (window, pixelOfCell (12, 0));
    EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ a, b }));
    EXPECT_TRUE (a->isSelected() && b->isSelected() && ! c->isSelected());

    // Dragging back off an element in the same lasso drops it again.
    dragMouse (window, pixelOfCell (1, 20), pixelOfCell (12, 0));
    // The pointer is moved with the left button held, shrinking the lasso to columns 1 to 7, which
    // no longer reach b.
    for (int step = 1; step <= 3; ++step)
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pixelOfCell (7, 0),
                                            juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ a }));
    moveMouse (window, pixelOfCell (7, 0));

    // Ctrl+A then a click on the empty canvas: nothing.
    canvas.keyPressed (key ('a', ctrl));
    pressAndRelease (window, pixelOfCell (30, 20));
    EXPECT_EQ (canvas.getNumSelected(), 0);
}

TEST (EditingCommands, RotationTurnsTheOneSelectedElementAboutItsCentre)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* key2x6 = window.insertGridElement (defaults::key ({ 10, 10, 2, 6 }));
    ASSERT_NE (key2x6, nullptr);

    // About the centre (11, 13), a 2 x 6 area turned to 6 x 2 starts at 11 - 3 = 8 and 13 - 1 =
    // 12.
    canvas.rotateSelectionClockwise();
    EXPECT_EQ (key2x6->getGridArea(), juce::Rectangle<int> (8, 12, 6, 2));
    EXPECT_EQ (key2x6->getOrientation(), 0);

    canvas.rotateSelectionCounterClockwise();
    EXPECT_EQ (key2x6->getGridArea(), juce::Rectangle<int> (10, 10, 2, 6));
    // Counter-clockwise from orientation 0 wraps to 3 and gives back the original area.
    EXPECT_EQ (key2x6->getOrientation(), 3);

    // A half turn keeps the area; the same orientation again is no rotation.
    canvas.setElementOrientation (key2x6->getElementTree(), 1);
    EXPECT_EQ (key2x6->getGridArea(), juce::Rectangle<int> (10, 10, 2, 6));
    EXPECT_EQ (key2x6->getOrientation(), 1);
    // Asking for the orientation the element already has is refused.
    EXPECT_FALSE (canvas.rotateElement (key2x6, 1));

    // Where the turned area would overlap another element nothing changes.
    window.insertGridElement (defaults::key ({ 6, 12, 3, 2 }));
    // Inserting the second key selected it, so the first key is selected again to make it the one
    // the rotation acts on.
    canvas.selectElement (key2x6, false);
    canvas.rotateSelectionClockwise();
    EXPECT_EQ (key2x6->getOrientation(), 1);
    EXPECT_EQ (key2x6->getGridArea(), juce::Rectangle<int> (10, 10, 2, 6));

    // With two selected, the rotation buttons do nothing.
    canvas.keyPressed (key ('a', ctrl));
    canvas.rotateSelectionClockwise();
    EXPECT_EQ (key2x6->getOrientation(), 1);
}

TEST (EditingCommands, AltDragOfOneElementLeavesItAndInsertsACopy)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* fader = window.insertGridElement (defaults::fader1D ({ 4, 4, 2, 8 }));
    ASSERT_NE (fader, nullptr);

    {
        // Alt is held only within this scope, for the whole drag from its start to its end.
        HeldModifiers held (alt);
        canvas.beginSelectionDrag();
        canvas.dragSelection ({ 8, 4, 2, 8 }, { 4, 0 });
        EXPECT_TRUE (canvas.getOutline().isVisible());
        // While the drag lasts the original keeps its area and only the outline shows where the
        // copy will go.
        EXPECT_EQ (fader->getGridArea(), juce::Rectangle<int> (4, 4, 2, 8));
        canvas.endSelectionDrag ({ 8, 4, 2, 8 });
    }

    ASSERT_EQ (canvas.getNumElements(), 2);
    EXPECT_EQ (fader->getGridArea(), juce::Rectangle<int> (4, 4, 2, 8));
    EXPECT_EQ (canvas.getElement (1)->getGridArea(), juce::Rectangle<int> (8, 4, 2, 8));

    // With two selected an Alt-drag creates nothing.
    canvas.keyPressed (key ('a', ctrl));
    {
        HeldModifiers held (alt);
        canvas.beginSelectionDrag();
        canvas.dragSelection ({ 20, 4, 2, 8 }, { 16, 0 });
        canvas.endSelectionDrag ({ 20, 4, 2, 8 });
    }
    // A copy is made only when exactly one element is dragged.
    EXPECT_EQ (canvas.getNumElements(), 2);
}

TEST (EditingCommands, EditsInQuickSuccessionUndoAsOne)
{
    CanvasWindow window;
    auto& canvas = window.canvas;
    auto* fader = window.insertGridElement (defaults::fader1D ({ 4, 4, 2, 8 }));
    ASSERT_NE (fader, nullptr);
    // Waiting 700 ms lets the insert close its own undo step before the moves start.
    pumpMessages (700);

    // Three moves 150 ms apart: one step.
    for (int x : { 5, 6, 7 })
    {
        fader->trySetGeometry ({ x, 4, 2, 8 }, 3);
        pumpMessages (150);
    }

    pumpMessages (700);

    // Two moves 700 ms apart: two steps.
    fader->trySetGeometry ({ 8, 4, 2, 8 }, 3);
    pumpMessages (700);
    fader->trySetGeometry ({ 9, 4, 2, 8 }, 3);
    pumpMessages (700);

    // Undos run newest first: undoing the move to 9 gives 8, the move to 8 gives 7, and the
    // grouped moves to 5, 6 and 7 together give 4.
    const int expectedAfterEachUndo[] = { 8, 7, 4 };
    for (auto x : expectedAfterEachUndo)
    {
        canvas.undo();
        EXPECT_EQ (fader->getGridArea().getX(), x);
    }
}

TEST (EditingCommands, ButtonTypeChangesKeepTheLookAndPlace)
{
    struct Case { std::uint8_t type; std::vector<int> attributes; };
    const Case cases[] = {
        { 0, { 0x01, 0x00, 0x00, 0x00, 0x40, 0x01, 0x03 } },
        { 1, { 0x01, 0x00, 0x00, 0x01, 0x7f, 0x7f, 0x7f, 0x00 } },
        { 2, { 0x01, 0x00, 0x00, 0x02, 0xfe, 0x01, 0x80, 0x00, 0x80, 0x00 } },
        { 3, { 0x01, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00 } },
    };

    for (const auto& c : cases)
    {
        CanvasWindow window;
        auto& canvas = window.canvas;
        // A key is inserted first so the button sits at index 1 and the test can check that the
        // replacement keeps that index.
        window.insertGridElement (defaults::key ({ 30, 2, 2, 2 }));
        auto* button = window.insertGridElement (defaults::controlChangeButton ({ 9, 9, 3, 3 }));
        ASSERT_NE (button, nullptr);
        const auto before = packed (button->getElementTree());
        // Closing the insert's transaction lets the single undo below revert only the type change.
        window.closeTransaction();

        // The button, as the last inserted element, is the current selection that the type change
        // acts on.
        canvas.changeButtonType (c.type);

        ASSERT_EQ (canvas.getNumElements(), 2) << (int) c.type;
        auto* replaced = canvas.getElement (1);
        EXPECT_EQ (canvas.getSelection(), juce::Array<BaseElement*> ({ replaced })) << (int) c.type;

        // The old record with the type's attribute bytes written over it: style, animations and geometry kept.
        auto expected = before;
        // Only as many leading attribute bytes as the case lists are overwritten; every later byte
        // must match the old record.
        std::copy (c.attributes.begin(), c.attributes.end(), expected.attributes);
        expected.type = 10;
        EXPECT_TRUE (replaced->getElementTree().isEquivalentTo (v5::GridElementInterface::createValueTree (expected))) << (int) c.type;
        EXPECT_EQ (replaced->getGridArea(), juce::Rectangle<int> (9, 9, 3, 3));

        // One undo brings the old button back.
        window.closeTransaction();
        canvas.undo();
        ASSERT_EQ (canvas.getNumElements(), 2);
        // All 85 attribute bytes of the restored button must match the old record.
        EXPECT_EQ (bytes (packed (canvas.getElement (1)->getElementTree()).attributes, 85), bytes (before.attributes, 85));
    }
}

TEST (EditingCommands, ARefusedTypeChangeKeepsTheOldElement)
{
    CanvasWindow window;
    auto& canvas = window.canvas;

    // A button from a file that lies partly outside the grid: it has a component, but no new one could be placed there.
    auto outside = v5::GridElementInterface::createValueTree (defaults::controlChangeButton ({ 40, 2, 4, 2 }));
    // Columns 40 + 4 = 44 reach past the 42 columns of the grid.
    window.layout().addChild (outside, -1, nullptr);
    ASSERT_EQ (canvas.getNumElements(), 1);
    canvas.selectElement (canvas.getElement (0), false);
    const auto before = window.layout().createCopy();

    // The change is refused because the replacement could not be placed at that area; the layout
    // stays equivalent to the copy taken before.
    canvas.changeButtonType (0);
    EXPECT_TRUE (window.layout().isEquivalentTo (before));
    EXPECT_EQ (canvas.getNumElements(), 1);

    // Type numbers beyond the four, and keyboards, are left alone.
    canvas.changeButtonType (4);
    EXPECT_TRUE (window.layout().isEquivalentTo (before));

    auto* keyboard = window.insertKeyboard (defaults::isomorphicKeyboard, { 2, 2, 8, 8 });
    ASSERT_NE (keyboard, nullptr);
    const auto withKeyboard = window.layout().createCopy();
    // The keyboard is the newest insert and therefore selected, so this shows a keyboard selection
    // is ignored.
    canvas.changeButtonType (1);
    EXPECT_TRUE (window.layout().isEquivalentTo (withKeyboard));
}

TEST (EditingCommands, FootswitchTypeChangesKeepTheirPlaceAndSelectIt)
{
    struct Case { int type; std::vector<int> bytes; };
    const Case cases[] = {
        { 0, { 0x01, 0x00, 0x00, 0x40, 0x01, 0x03 } },
        { 1, { 0x01, 0x00, 0x02, 0x7f, 0x7f, 0x7f, 0x00 } },
        { 2, { 0x01, 0x00, 0x04, 0x01, 0x80, 0x80, 0x00, 0x80, 0x00 } },
        { 3, { 0x01, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00 } },
        { 4, { 0x01, 0x00, 0x08, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77, 0x01, 0x00, 0x80, 0xff, 0x7f } },
        { 5, { 0x01, 0x00, 0x0a } },
    };

    for (int which = 0; which < 2; ++which)
    {
        for (const auto& c : cases)
        {
            CanvasWindow window;
            auto& canvas = window.canvas;
            // Both footswitches are tested for every type, each in a fresh window.
            auto& footswitch = canvas.getFootswitch (which);
            const auto old = footswitch.getFootswitchTree();
            ASSERT_TRUE (old.isValid());
            const auto index = window.layout().indexOf (old);

            // The replacement must take the old footswitch's index in the layout, leave the other
            // footswitch attached and become the inspector's active element.
            canvas.changeFootswitchType (c.type, old);

            const auto replaced = footswitch.getFootswitchTree();
            ASSERT_TRUE (replaced.isValid()) << c.type;
            EXPECT_NE (replaced, old);
            EXPECT_EQ (window.layout().indexOf (replaced), index) << c.type;
            EXPECT_TRUE (canvas.getFootswitch (1 - which).hasFootswitchTree());
            EXPECT_EQ (window.activity.active, replaced) << c.type;

            // Built from the type's bytes, every other byte 0xFF.
            std::uint8_t record[24];
            // The 24-byte record starts with the case's bytes and every later byte is 0xFF,
            // matching how the new footswitch is expected to be built.
            std::memset (record, 0xff, sizeof (record));
            std::copy (c.bytes.begin(), c.bytes.end(), record);
            EXPECT_TRUE (replaced.isEquivalentTo (data_structure::v4::FootswitchInterface::createValueTree ({ record, sizeof (record) }))) << c.type;
        }
    }

    // An unknown type, or a footswitch that is not in the layout, changes nothing.
    CanvasWindow window;
    const auto before = window.layout().createCopy();
    window.canvas.changeFootswitchType (6, window.canvas.getFootswitch (0).getFootswitchTree());
    window.canvas.changeFootswitchType (-1, window.canvas.getFootswitch (0).getFootswitchTree());
    // A copy of the tree is not part of the layout, so there is nothing to replace.
    window.canvas.changeFootswitchType (1, window.canvas.getFootswitch (0).getFootswitchTree().createCopy());
    EXPECT_TRUE (window.layout().isEquivalentTo (before));
}

TEST (EditingCommands, TheDevicesDataVersionDecidesWhichUpdateIsAsked)
{
    CanvasWindow window;

    auto version = [] (std::uint8_t major, std::uint8_t minor)
    {
        data_structure::v1::Version v { 'V', major, minor, 0, {} };
        std::memcpy (v.commit, "01234567", 8);
        return v;
    };

    // A record with every byte 0xFF stands for a version that matches none of the known majors.
    data_structure::v1::Version unknown;
    std::memset (&unknown, 0xff, sizeof (unknown));

    struct Case { const char* what; data_structure::v1::Version v; juce::String message; };
    const Case cases[] = {
        { "4.x", version (4, 2), texts::deviceUpdateRequired },
        { "6.x", version (6, 0), texts::labUpdateRequired },
        { "5.9", version (5, 9), {} },
        { "5.0", version (5, 0), {} },
        { "unknown", unknown, {} },
    };

    for (const auto& c : cases)
    {
        juce::String shown;
        const auto appeared = showsDialog ([&]
        {
            // The check is queued before the call, so it reads the text of whatever modal
            // component is up when the message loop next runs.
            juce::MessageManager::callAsync ([&] { if (auto* w = dynamic_cast<CustomAlertWindow*> (juce::Component::getCurrentlyModalComponent())) shown = messageText (*w); });
            window.canvas.dataVersionReceived (c.v);
        });

        // Majors 4 and 6 each ask for their own update, while 5.x and the unknown record show no
        // dialog.
        EXPECT_EQ (appeared, c.message.isNotEmpty()) << c.what;
        EXPECT_EQ (shown, c.message) << c.what;
    }
}

TEST (EditingCommands, ALoadedLayoutShowsItsElementsAndSchedulesAPush)
{
    CanvasWindow window;
    auto& projects = window.projects;

    // Slot 1 of the project gets three elements.
    auto slotLayout = projects.project.getChildWithName (v5::ids::ProjectLayouts).getChild (1)
                          .getChildWithName (v5::ids::Revisions).getChild (0).getChildWithName (v5::ids::Layout);
    ASSERT_TRUE (slotLayout.isValid());
    // Each key is inserted at index 0, so the slot ends up holding them in reverse order of this
    // list.
    for (auto area : { juce::Rectangle<int> (1, 1, 2, 2), juce::Rectangle<int> (5, 1, 2, 2), juce::Rectangle<int> (9, 1, 2, 2) })
        slotLayout.addChild (v5::GridElementInterface::createValueTree (defaults::key (area)), 0, nullptr);

    // Clearing both flags makes the checks below show what loading the slot sets on its own.
    projects.currentLayout.setPendingPush (false);
    projects.currentLayout.clearModified();
    projects.layoutSelected ({}, 1);

    ASSERT_EQ (window.canvas.getNumElements(), 3);
    // After a load, the last element in the layout becomes the selection and the inspector's
    // active element.
    EXPECT_EQ (window.canvas.getSelection(), juce::Array<BaseElement*> ({ window.canvas.getElement (2) }));
    EXPECT_EQ (window.activity.active, window.canvas.getElement (2)->getElementTree());
    EXPECT_TRUE (projects.currentLayout.isPendingPush());
    // Loading schedules a push to the device but does not count as an edit.
    EXPECT_FALSE (projects.currentLayout.isModified());

    // An edit anywhere inside an element marks the project modified and schedules a push.
    projects.currentLayout.setPendingPush (false);
    // The property is set on a child of the element, so changes nested inside an element are
    // noticed as well.
    window.canvas.getElement (0)->getElementTree().getChild (0).setProperty ("something", 1, nullptr);
    EXPECT_TRUE (projects.currentLayout.isPendingPush());
    EXPECT_TRUE (projects.currentLayout.isModified());
    EXPECT_TRUE (projects.isProjectModified());

    // The project name reaches whoever asks at once.
    std::string name;
    // Setting the callback calls it at once with the current project name.
    window.canvas.setProjectNameCallback ([&] (const std::string& n) { name = n; });
    EXPECT_EQ (name, "New Project");
}
