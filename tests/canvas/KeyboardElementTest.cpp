/*
 * Checks keyboard elements on the editing canvas: how keys are laid out, stacked and styled from
 * the keyboard record, which defaults each palette kind carries, how resizing, moving and rotating
 * change keys and key sizes, when attribute edits mark a keyboard dirty and rebuild it on a later
 * tick, and how a sequencer, zero-size keys or an oversized keyboard behave. Each test builds a
 * CanvasWindow, inserts a keyboard through it and compares keys, grid area and attribute tree with
 * values worked out by hand or computed from the record by the shared layout functions.
 */
#include "EditingFixture.h"

#include "model/KeyLayout.h"

#include <cstring>

using namespace editing_test;
using namespace gui_test;

namespace
{
    // Turns a keyboard tree back into its packed record, so the tests can feed the layout
    // functions the same input the element uses. The record is first filled with 0xff bytes, so a
    // field that createDataStruct leaves unwritten does not read as zero and match by chance.
    v5::Keyboard recordOf (const juce::ValueTree& keyboard)
    {
        v5::Keyboard record;
        std::memset (&record, 0xff, sizeof (record));
        v5::KeyboardInterface::createDataStruct (keyboard, record);
        return record;
    }

    // Same round trip for one key's tree; its attributes array holds the note and channel bytes
    // the tests compare.
    v5::GridElement recordOfKey (const juce::ValueTree& key)
    {
        v5::GridElement record;
        std::memset (&record, 0xff, sizeof (record));
        v5::GridElementInterface::createDataStruct (key, record);
        return record;
    }

    // Key sizes are read back from the keyboard's attribute tree rather than the element, so they
    // show what a resize or rotation actually stored.
    int keyWidthOf (KeyboardElement& k)     { return (int) CanvasWindow::keyboardAttributesOf (k.getElementTree())["keyWidth"]; }
    int keyHeightOf (KeyboardElement& k)    { return (int) CanvasWindow::keyboardAttributesOf (k.getElementTree())["keyHeight"]; }

    /** The note byte each key plays, in key order. */
    std::vector<int> notesOf (KeyHostElement& k)
    {
        // Comparing two such lists shows whether any key's note changed after an edit.
        std::vector<int> notes;
        for (int i = 0; i < k.getNumKeys(); ++i)
            notes.push_back (recordOfKey (k.getKey (i)->getElementTree()).attributes[2]);
        return notes;
    }
}

// Every key must match what getKeyArea, getKeyNoteOffset, getKeyNoteByte and getKeyStyle compute
// from the keyboard's own record, and in child order all keys of priority 0 come before all other
// keys, which come before the first selection or resize border.
TEST (KeyboardElement, KeysAreLaidOutFromTheRecordWithBlackKeysOnTop)
{
    CanvasWindow window;
    // Keys 2 cells wide and 6 high on a 14 x 6 area; apart from the count of 12, every expected
    // value below comes from the record read back from the element.
    auto* piano = window.insertKeyboard (defaults::chromaticKeyboard, { 2, 2, 14, 6 }, 2, 6);
    ASSERT_NE (piano, nullptr);

    const auto record = recordOf (piano->getElementTree());
    const auto start = keyboard_record::getStartNote (record);
    ASSERT_EQ (piano->getNumKeys(), 12);

    // The starting values lie outside any child index, so the first key or border of each kind
    // replaces them through jmax or jmin.
    int lastWhite = -1, firstBlack = 1000, firstBorder = 1000;
    const auto& children = piano->getChildren();

    for (int i = 0; i < piano->getNumKeys(); ++i)
    {
        auto* key = piano->getKey (i);
        const auto expected = getKeyArea (record, i, start);
        EXPECT_EQ (key->getGridArea(), juce::Rectangle<int> (expected.xPos, expected.yPos, expected.width, expected.height)) << i;

        // The key's note and style come from the keyboard's record, its channel from the keyboard.
        const auto keyRecord = recordOfKey (key->getElementTree());
        // The note byte is derived in two steps, offset then byte, both with the record's scale
        // mask and chromatic flag and with keyAttributes[2] from the record; the key's own byte
        // must equal the result.
        const auto offset = getKeyNoteOffset (record, i, start, keyboard_record::getScaleMask (record), keyboard_record::getChromaticFlag (record));
        EXPECT_EQ (keyRecord.attributes[2], getKeyNoteByte (record, offset, record.keyAttributes[2],
                                                             keyboard_record::getScaleMask (record), keyboard_record::getChromaticFlag (record)));
        EXPECT_EQ (keyRecord.attributes[1], record.keyAttributes[1]);
        const auto style = getKeyStyle (record, i, record.keyAttributes[2], start, keyboard_record::getScaleMask (record),
                                        keyboard_record::getChromaticFlag (record));
        // The style is a raw struct, so it is compared byte for byte; the key index is printed on
        // failure.
        EXPECT_EQ (std::memcmp (keyRecord.style, &style, sizeof (style)), 0) << i;

        // A child's index is its stacking order: JUCE paints later children over earlier ones, so
        // black keys must follow every white key to sit on top.
        const auto z = children.indexOf (key);
        if (expected.priority == 0) lastWhite = juce::jmax (lastWhite, z);
        else                        firstBlack = juce::jmin (firstBlack, z);
    }

    // Borders are found by type, either SelectBorderElement or JUCE's ResizableBorderComponent;
    // the first one found is the limit every key index must stay under.
    for (int i = 0; i < children.size(); ++i)
        if (dynamic_cast<SelectBorderElement*> (children[i]) != nullptr || dynamic_cast<juce::ResizableBorderComponent*> (children[i]) != nullptr)
            firstBorder = juce::jmin (firstBorder, i);

    EXPECT_LT (lastWhite, firstBlack);
    EXPECT_LT (firstBlack, firstBorder);
    EXPECT_LT (lastWhite, firstBorder);

    // On screen each key covers its cells: the C sharp's top-left lies 1 cell right of the keyboard and 3 rows down.
    EXPECT_EQ (piano->getKey (1)->getBounds(), juce::Rectangle<int> (20, 0, 40, 60));
}

// Each palette kind, turned into a tree without any window or element, must carry its own key
// size, scale value, line offsets, start note and chromatic flag.
TEST (KeyboardElement, NewKeyboardsOfThePaletteCarryTheirKeySizesAndScales)
{
    struct Case { defaults::KeyboardType type; int keyWidth, keyHeight, scale, semitones, degrees, startNote; bool chromatic; };
    const Case cases[] = {
        { defaults::isomorphicKeyboard, 4, 4, 0x0ab5, 5, 3, 0, false },
        { defaults::chromaticKeyboard,  4, 6, 0x0fff, 1, 1, 0, true },    // line offsets of 0 read as 1
        { defaults::drumPadKeyboard,    4, 4, 0x0fff, 4, 3, 0, true },
        { defaults::sequencerKeyboard,  6, 3, 0x0ab5, 1, 1, 0, false },
    };

    for (const auto& c : cases)
    {
        const auto tree = v5::KeyboardInterface::createValueTree (defaults::keyboard (c.type, { 0, 0, 16, 16 }));
        const auto a = CanvasWindow::keyboardAttributesOf (tree);
        EXPECT_EQ ((int) a["keyWidth"], c.keyWidth) << (int) c.type;
        EXPECT_EQ ((int) a["keyHeight"], c.keyHeight) << (int) c.type;
        // The scale is stored as the name property of a Scale child and compared as an integer.
        EXPECT_EQ ((int) a.getChildWithName ("Scale")["name"], c.scale) << (int) c.type;
        EXPECT_EQ ((int) a["semitonesLineOffset"], c.semitones) << (int) c.type;
        EXPECT_EQ ((int) a["degreesLineOffset"], c.degrees) << (int) c.type;
        EXPECT_EQ ((int) a["startNote"], c.startNote) << (int) c.type;
        EXPECT_EQ ((bool) a["chromaNotesShown"], c.chromatic) << (int) c.type;
    }
}

// Without Shift a resize snaps to whole keys of the current size; with Shift the key size scales
// to fit the asked area while the key count stays. A refused resize returns false and leaves area,
// key size and keys as they were.
TEST (KeyboardElement, ResizingSnapsToWholeKeysOrScalesThemWithShift)
{
    struct Case
    {
        const char* what;
        defaults::KeyboardType type;
        juce::Rectangle<int> start;
        int keyWidth, keyHeight;
        bool shift;
        juce::Rectangle<int> asked;
        bool accepted;
        juce::Rectangle<int> result;
        int resultKeyWidth, resultKeyHeight;
    };

    const auto piano = defaults::chromaticKeyboard;
    const auto grid = defaults::isomorphicKeyboard;

    // Worked through: a piano of 14 cells with keys of 2 asked for 17 snaps to 16; with Shift, 17
    // over 7 keys still gives width 2, so nothing changes, while 21 over 7 gives 3. A grid asked
    // for 19 snaps back to 16, but 20 fits five keys of 4. Dragging { 10, 6, 16, 16 } to { 7, 1,
    // 19, 21 } snaps to 16 x 20 and keeps right edge 26 and top edge 22, giving { 10, 2, 16, 20 }.
    const Case cases[] = {
        { "piano: right edge 14 -> 17 gives one more white key",  piano, { 2, 2, 14, 6 }, 2, 6, false, { 2, 2, 17, 6 },  true,  { 2, 2, 16, 6 }, 2, 6 },
        { "piano, Shift: 17 keeps 7 keys of 2: nothing changes",  piano, { 2, 2, 14, 6 }, 2, 6, true,  { 2, 2, 17, 6 },  false, { 2, 2, 14, 6 }, 2, 6 },
        { "piano, Shift: 21 makes keys 3 wide",                   piano, { 2, 2, 14, 6 }, 2, 6, true,  { 2, 2, 21, 6 },  true,  { 2, 2, 21, 6 }, 3, 6 },
        { "piano: taller keys follow the height",                 piano, { 2, 2, 14, 6 }, 2, 6, false, { 2, 2, 14, 9 },  true,  { 2, 2, 14, 9 }, 2, 9 },
        { "piano: below 4 rows is refused",                       piano, { 2, 2, 14, 6 }, 2, 6, false, { 2, 2, 14, 3 },  false, { 2, 2, 14, 6 }, 2, 6 },
        { "piano: narrower than a key is refused",                piano, { 2, 2, 14, 6 }, 2, 6, false, { 2, 2, 1, 6 },   false, { 2, 2, 14, 6 }, 2, 6 },
        { "grid: left edge 3 cells out snaps back",               grid,  { 10, 2, 16, 16 }, 4, 4, false, { 7, 2, 19, 16 }, false, { 10, 2, 16, 16 }, 4, 4 },
        { "grid: left edge 4 cells out, right edge stays",        grid,  { 10, 2, 16, 16 }, 4, 4, false, { 6, 2, 20, 16 }, true,  { 6, 2, 20, 16 }, 4, 4 },
        { "grid: bottom-left corner keeps the top-right",         grid,  { 10, 6, 16, 16 }, 4, 4, false, { 7, 1, 19, 21 }, true,  { 10, 2, 16, 20 }, 4, 4 },
        { "grid, Shift: 4 x 4 keys of 2 x 2 to 12 x 8",           grid,  { 2, 2, 8, 8 },   2, 2, true,  { 2, 2, 12, 8 },  true,  { 2, 2, 12, 8 }, 3, 2 },
        { "grid, Shift: keys of 1 cell are refused",              grid,  { 2, 2, 8, 8 },   2, 2, true,  { 2, 2, 7, 8 },   false, { 2, 2, 8, 8 },  2, 2 },
    };

    // Each case gets a fresh window so no earlier resize leaks in; with Shift, a grid of 8 asked
    // for 7 over 4 keys would give keys 1 cell wide, which the last case expects refused.
    for (const auto& c : cases)
    {
        CanvasWindow window;
        auto* keyboard = window.insertKeyboard (c.type, c.start, c.keyWidth, c.keyHeight);
        ASSERT_NE (keyboard, nullptr) << c.what;
        const auto keysBefore = keyboard->getNumKeys();

        {
            // Shift is held only for this object's lifetime, which ends at the closing brace, so
            // the checks below run without it.
            HeldModifiers held (c.shift ? juce::ModifierKeys::shiftModifier : 0);
            EXPECT_EQ (keyboard->trySetGeometry (c.asked, 3), c.accepted) << c.what;
        }

        EXPECT_EQ (keyboard->getGridArea(), c.result) << c.what;
        EXPECT_EQ (keyWidthOf (*keyboard), c.resultKeyWidth) << c.what;
        EXPECT_EQ (keyHeightOf (*keyboard), c.resultKeyHeight) << c.what;

        // The keys follow at once, and a refused resize leaves them as they were.
        const auto expectedKeys = countKeyboardKeys (recordOf (keyboard->getElementTree()), 0);
        EXPECT_EQ (keyboard->getNumKeys(), expectedKeys) << c.what;
        if (! c.accepted)
        {
            EXPECT_EQ (keyboard->getNumKeys(), keysBefore) << c.what;
        }
    }
}

// A plain move keeps the area's size and key size; a quarter turn must keep key size and key count
// and place keys round the turned area in pixels.
TEST (KeyboardElement, MovingOrRotatingKeepsTheKeys)
{
    CanvasWindow window;
    auto* grid = window.insertKeyboard (defaults::isomorphicKeyboard, { 2, 2, 8, 4 }, 2, 2);
    ASSERT_NE (grid, nullptr);
    ASSERT_EQ (grid->getNumKeys(), 8);

    EXPECT_TRUE (grid->trySetGeometry ({ 5, 3, 8, 4 }, 3));
    EXPECT_EQ (grid->getGridArea(), juce::Rectangle<int> (5, 3, 8, 4));
    EXPECT_EQ (keyWidthOf (*grid), 2);
    EXPECT_EQ (keyHeightOf (*grid), 2);

    // A quarter turn swaps the geometry's width and height; its local size, key size and keys stay.
    EXPECT_TRUE (window.canvas.rotateElement (grid, 0));
    // The turn keeps the centre: { 5, 3, 8, 4 } and { 7, 1, 4, 8 } both have their centre at (9,
    // 5).
    EXPECT_EQ (grid->getGridArea(), juce::Rectangle<int> (7, 1, 4, 8));
    EXPECT_EQ (grid->getOrientation(), 0);
    EXPECT_EQ (keyWidthOf (*grid), 2);
    EXPECT_EQ (keyHeightOf (*grid), 2);
    EXPECT_EQ (grid->getNumKeys(), 8);

    // Key 1 (local column 1, row 0) now lies along the left edge, one cell below the top: rows 6 and 5 of the element.
    EXPECT_EQ (grid->getKey (1)->getBounds(), juce::Rectangle<int> (0, 40, 40, 40));

    // A square grid turned in place keeps its area, but its keys move round it.
    auto* square = window.insertKeyboard (defaults::isomorphicKeyboard, { 20, 2, 8, 8 }, 4, 4);
    ASSERT_NE (square, nullptr);
    // The square is 8 cells, 160 pixels, with keys of 4 cells, 80 pixels; pixel y grows downward,
    // so y 80 is the lower half.
    EXPECT_EQ (square->getKey (0)->getBounds(), juce::Rectangle<int> (0, 80, 80, 80));   // bottom left
    EXPECT_TRUE (window.canvas.rotateElement (square, 1));
    EXPECT_EQ (square->getGridArea(), juce::Rectangle<int> (20, 2, 8, 8));
    EXPECT_EQ (square->getKey (0)->getBounds(), juce::Rectangle<int> (80, 0, 80, 80));   // top right
}

// Editing the scale marks the keyboard dirty at once but changes notes only after later
// message-loop ticks; an edit that no key shows marks nothing.
TEST (KeyboardElement, KeyEditsRebuildOnTheTickUntilTheySettle)
{
    CanvasWindow window;
    auto* grid = window.insertKeyboard (defaults::isomorphicKeyboard, { 2, 2, 8, 8 }, 2, 2);
    ASSERT_NE (grid, nullptr);
    const auto majorNotes = notesOf (*grid);

    auto scale = CanvasWindow::keyboardAttributesOf (grid->getElementTree()).getChildWithName ("Scale");
    scale.setProperty ("name", 0x0fff, &window.undoManager());

    // Marked at once, rebuilt by a later tick, settled after that. The ticks
    // are waited for rather than timed, so a busy machine cannot fail this.
    EXPECT_TRUE (grid->isDirty());
    EXPECT_EQ (notesOf (*grid), majorNotes);

    auto waitFor = [] (const std::function<bool()>& condition)
    {
        // Up to 200 rounds of pumpMessages (10), stopping once the condition holds; the final call
        // reports whether it ever did.
        for (int i = 0; i < 200 && ! condition(); ++i)
            pumpMessages (10);

        return condition();
    };

    // The rebuild shows first as a change of notes, after which the dirty flag must clear.
    EXPECT_TRUE (waitFor ([&] { return notesOf (*grid) != majorNotes; }));
    EXPECT_TRUE (waitFor ([&] { return ! grid->isDirty(); }));

    // A change that no key shows (the channel) leaves the keys alone.
    auto keyAttributes = grid->getElementTree().getChildWithName (v5::ids::KeyAttributes);
    ASSERT_TRUE (keyAttributes.isValid());
    // No undo manager here; the write alone must leave the keyboard clean.
    keyAttributes.setProperty ("midiChannel", 3, nullptr);
    EXPECT_FALSE (grid->isDirty());
}

// Writes one attribute on a piano and a key grid: key size and off-scale display dirty both, start
// note and line offsets only the grid, MPE neither.
TEST (KeyboardElement, WhichEditsChangeWhichKeyboards)
{
    struct Case { const char* what; const char* property; bool piano, grid; };
    const Case cases[] = {
        { "key width",          "keyWidth",            true,  true },
        { "key height",         "keyHeight",           true,  true },
        { "off-scale shown",    "chromaNotesShown",    true,  true },
        { "start note",         "startNote",           false, true },
        { "degrees per row",    "degreesLineOffset",   false, true },
        { "semitones per row",  "semitonesLineOffset", false, true },
        { "MPE",                "mpeEnabled",          false, false },
    };

    for (const auto& c : cases)
    {
        CanvasWindow window;
        auto* piano = window.insertKeyboard (defaults::chromaticKeyboard, { 1, 1, 12, 6 });
        auto* grid = window.insertKeyboard (defaults::isomorphicKeyboard, { 20, 1, 8, 8 });
        ASSERT_NE (piano, nullptr);
        ASSERT_NE (grid, nullptr);

        for (auto* k : { piano, grid })
        {
            auto attributes = CanvasWindow::keyboardAttributesOf (k->getElementTree());
            const auto old = (int) attributes[c.property];
            // Writing 3 when the value is 2 and 2 otherwise always changes it; JUCE's setProperty
            // sends no change notice for an equal value, so rewriting the old value would test
            // nothing.
            attributes.setProperty (c.property, old == 2 ? 3 : 2, nullptr);
        }

        EXPECT_EQ (piano->isDirty(), c.piano) << c.what;
        EXPECT_EQ (grid->isDirty(), c.grid) << c.what;
    }
}

// Pressing on a key must select the keyboard, not the key, and a drag moves the whole keyboard by
// whole cells with key size and keys kept.
TEST (KeyboardElement, PressingAKeySelectsAndDragsTheWholeKeyboard)
{
    CanvasWindow window;
    auto* piano = window.insertKeyboard (defaults::chromaticKeyboard, { 2, 2, 14, 6 }, 2, 6);
    // The fader, inserted last, starts as the selection, so the press is seen to move the
    // selection to the piano.
    auto* fader = window.insertGridElement (defaults::fader1D ({ 30, 2, 2, 8 }));
    ASSERT_NE (piano, nullptr);
    ASSERT_NE (fader, nullptr);
    ASSERT_EQ (window.canvas.getSelection().getFirst(), fader);

    // Cell (3, 3) lies on the first white key: pixel (70, 410).
    const juce::Point<float> onKey (70.0f, 410.0f);
    ASSERT_EQ (window.getComponentAt (onKey.toInt())->getParentComponent(), piano);

    // 60 pixels right and 20 up is 3 cells right and 1 row up, since pixel y grows downward: { 2,
    // 2 } becomes { 5, 3 }.
    dragMouse (window, onKey, onKey + juce::Point<float> (60.0f, -20.0f));
    pressAndRelease (window, onKey + juce::Point<float> (60.0f, -20.0f));   // ends the drag where it is

    EXPECT_EQ (window.canvas.getSelection(), juce::Array<BaseElement*> ({ piano }));
    EXPECT_EQ (piano->getGridArea(), juce::Rectangle<int> (5, 3, 14, 6));
    EXPECT_EQ (keyWidthOf (*piano), 2);
    EXPECT_EQ (piano->getNumKeys(), 12);
}

// The sequencer spans the whole 42 x 24 surface whatever area it is given, and refuses the resizes
// and the rotation tried here.
TEST (KeyboardElement, TheSequencerOnlyEverCoversTheWholeSurface)
{
    CanvasWindow window;
    // It is given an empty area; the element still spans the surface while its tree holds the area
    // 6 x 21.
    auto* sequencer = window.insert (v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::sequencerKeyboard, {})));
    ASSERT_NE (dynamic_cast<SequencerElement*> (sequencer), nullptr);

    EXPECT_EQ (sequencer->getGridArea(), juce::Rectangle<int> (0, 0, 42, 24));
    EXPECT_TRUE (sequencer->getElementTree().hasType (v5::ids::Keyboard));
    EXPECT_EQ (areaOf (sequencer->getElementTree()), juce::Rectangle<int> (0, 0, 6, 21));

    // Keys of 6 x 3 cells over a keyboard of 6 x 21: seven, one above the other.
    auto& keys = *dynamic_cast<SequencerElement*> (sequencer);
    ASSERT_EQ (keys.getNumKeys(), 7);
    // Six keys of 3 rows lie below key 6, so it starts at row 6 * 3 = 18.
    EXPECT_EQ (keys.getKey (6)->getGridArea(), juce::Rectangle<int> (0, 18, 6, 3));

    EXPECT_FALSE (sequencer->trySetGeometry ({ 1, 0, 41, 24 }, 3));
    EXPECT_FALSE (sequencer->trySetGeometry ({ 0, 0, 42, 23 }, 3));
    EXPECT_FALSE (window.canvas.rotateElement (sequencer, 0));
    EXPECT_EQ (sequencer->getGridArea(), juce::Rectangle<int> (0, 0, 42, 24));

    // Its picture is painted cell by cell: the snapshot is not the bare background.
    const auto snapshot = sequencer->createComponentSnapshot (sequencer->getLocalBounds());
    EXPECT_NE (snapshot.getPixelAt (30, 470), juce::Colour (0xff242428));
}

// With key width 0 a keyboard shows no keys and refuses resizes with or without Shift, yet still
// moves and can be painted.
TEST (KeyboardElement, AKeyboardWithKeysOfNoSizeShowsNoKeysAndRefusesResizes)
{
    CanvasWindow window;
    auto tree = v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::isomorphicKeyboard, { 2, 2, 8, 8 }));
    // The width is cleared in the tree before insertion, so the element is built with it already
    // 0.
    CanvasWindow::keyboardAttributesOf (tree).setProperty ("keyWidth", 0, nullptr);

    auto* grid = dynamic_cast<KeyboardElement*> (window.insert (tree));
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (grid->getNumKeys(), 0);
    EXPECT_FALSE (grid->trySetGeometry ({ 2, 2, 12, 8 }, 3));

    {
        HeldModifiers shift (juce::ModifierKeys::shiftModifier);
        EXPECT_FALSE (grid->trySetGeometry ({ 2, 2, 12, 8 }, 3));
    }

    EXPECT_TRUE (grid->trySetGeometry ({ 4, 2, 8, 8 }, 3));   // a plain move still works
    // The snapshot forces a paint of a keyboard with no keys; its image is not inspected.
    grid->createComponentSnapshot (grid->getLocalBounds());
}

TEST (KeyboardElement, AKeyboardLargerThanTheSurfaceShowsNoMoreKeysThanTheSurfaceHasCells)
{
    // A file may hold a keyboard of 255 x 255 cells with keys of one cell: 65025 keys that no surface could show.
    CanvasWindow window;
    auto tree = v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::isomorphicKeyboard, { 0, 0, 255, 255 }));
    auto attributes = CanvasWindow::keyboardAttributesOf (tree);
    attributes.setProperty ("keyWidth", 1, nullptr);
    attributes.setProperty ("keyHeight", 1, nullptr);
    // The tree is appended to the layout directly, not through the window's insert; the canvas
    // creates the element from the layout, and getElement (0) finds it.
    window.layout().addChild (tree, -1, nullptr);

    auto* grid = dynamic_cast<KeyboardElement*> (window.canvas.getElement (0));
    ASSERT_NE (grid, nullptr);
    // The key count is capped at the surface's 42 x 24 = 1008 cells.
    EXPECT_EQ (grid->getNumKeys(), 42 * 24);
}
