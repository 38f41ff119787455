/*
 * Turns one keyboard tree into key components on the canvas. toRecord packs the tree into a
 * keyboard record, the key layout counts its keys, and makeKeyRecord builds one grid element
 * record per key. rebuildKeysFrom then reuses, rebinds, adds or removes KeyElement children to
 * match those records, and keeps the key records it built so that unchanged keys are left alone.
 * Pianos and grids debounce edits that change their keys with two timers, while the sequencer
 * rebuilds on each matching edit. Resizes are snapped or scaled to whole keys and placed by
 * fitted, and the new key size is written back to the keyboard's attributes.
 */
#include "KeyboardElement.h"
#include "ElementDefaults.h"
#include "model/KeyLayout.h"
#include "PadLayout.h"
#include "StyleRecords.h"

#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"

#include "BinaryData.h"

#include <cstring>

namespace
{
    using data_structure::v5::Keyboard;

    // Rows 0 to numRows and columns 0 to numColumns: the sequencer's fixed frame, and the only
    // area its acceptGeometry and findDropArea allow.
    const juce::Rectangle<int> wholeSurface { 0, 0, PadLayout::numColumns, PadLayout::numRows };

    /** A surface has no more cells than this, so no keyboard can show more distinct keys. */
    constexpr int maxKeys = PadLayout::numColumns * PadLayout::numRows;

    // Property names in the keyboard's attributes tree that getKeyWidth, getKeyHeight and
    // acceptGeometry read and write.
    const juce::Identifier keyWidthKey { "keyWidth" }, keyHeightKey { "keyHeight" };

    //==============================================================================
    /*
        Which edits of a keyboard tree change its keys. A row matches a change of
        the property (any property when none is named) in a tree of the type (any
        tree when none is named). Pianos and grids then mark their keys dirty; the
        sequencer rebuilds at once.
    */
    enum KeyboardKind { piano, grid, sequencer };

    // One row of keyTriggers; a null property or tree type acts as a wildcard.
    struct KeyTrigger
    {
        const char* property;
        const char* treeType;
        // Indexed by KeyboardKind, so this order must stay piano, grid, sequencer.
        bool rebuilds[3];   // piano, grid, sequencer
    };

    // Order matters, because changesKeys stops at the first matching row. The property rows come
    // first, so an "orientation" edit on a piano returns false even inside a "Note" tree, and the
    // later "Note" row is never reached.
    const KeyTrigger keyTriggers[] = {
        { "keyWidth",            nullptr,                            { true,  true,  true  } },
        { "keyHeight",           nullptr,                            { true,  true,  true  } },
        { "chromaNotesShown",    nullptr,                            { true,  true,  true  } },
        { "startNote",           nullptr,                            { false, true,  false } },
        { "degreesLineOffset",   nullptr,                            { false, true,  false } },
        { "semitonesLineOffset", nullptr,                            { false, true,  false } },
        { "orientation",         nullptr,                            { false, true,  false } },
        { nullptr,               "Scale",                            { true,  true,  true  } },
        { nullptr,               "Note",                             { true,  true,  true  } },
        { nullptr,               "SolidColorProperties",             { true,  true,  true  } },
        { nullptr,               "LinearGradientProperties",         { true,  true,  true  } },
        { nullptr,               "CircularGradientProperties",       { true,  true,  true  } },
        { nullptr,               "EdgeColorProperties",              { true,  true,  true  } },
        { nullptr,               "RectangularGradientProperties",    { true,  true,  false } },
        { nullptr,               "SequencerGradientProperties",      { false, false, true  } },
        { "type",                "StyleAttributes",                  { true,  true,  true  } },
    };

    // Scans keyTriggers in order. For example, a "type" change in a "Scale" tree matches no
    // property row, then matches the "Scale" row and returns true for every kind.
    bool changesKeys (KeyboardKind kind, const juce::ValueTree& tree, const juce::Identifier& property)
    {
        for (const auto& t : keyTriggers)
            if ((t.property == nullptr || property.toString() == t.property)
                 && (t.treeType == nullptr || tree.getType().toString() == t.treeType))
                return t.rebuilds[kind];

        // No row matched, so the edit leaves the keys as they are.
        return false;
    }

    /** A child added to a "Style" (a key style whose kind was replaced) changes the keys of every kind. */
    bool childChangesKeys (const juce::ValueTree& parent)
    {
        // The parent's type is all that counts; the added child is not inspected.
        return parent.hasType (data_structure::v5::ids::Style);
    }

    //==============================================================================
    Keyboard toRecord (const juce::ValueTree& keyboard)
    {
        // Bytes that createDataStruct leaves unwritten, padding included, hold the same value on
        // every build. The memcmp in rebuildKeysFrom depends on this to treat identical keys as
        // equal.
        Keyboard record;
        std::memset (&record, 0xff, sizeof (record));
        data_structure::v5::KeyboardInterface::createDataStruct (keyboard, record);
        return record;
    }

    /** The grid element record of one key: the keyboard's channel, the key's note, place and style. */
    data_structure::v5::GridElement makeKeyRecord (const Keyboard& k, int index)
    {
        // The start note, scale mask, note field and chromatic flag are read once here and passed
        // to each layout helper, so every helper sees the same values.
        const auto start = keyboard_record::getStartNote (k);
        const auto mask = keyboard_record::getScaleMask (k);
        const auto noteField = keyboard_record::getNoteField (k);
        const auto chromatic = keyboard_record::getChromaticFlag (k);

        // The key's note offset from the start note; it picks the key's note byte, and style then
        // uses the same inputs.
        const auto offset = getKeyNoteOffset (k, index, start, mask, chromatic);
        auto attributes = element_defaults::keyAttributes (getKeyNoteByte (k, offset, noteField, mask, chromatic));
        attributes[0] = 0x01;                 // USB device only
        attributes[1] = k.keyAttributes[1];   // the keyboard's channel and group

        // Filled with 0xff for the same reason as in toRecord: two keys built from equal input
        // compare equal byte for byte.
        data_structure::v5::GridElement key;
        std::memset (&key, 0xff, sizeof (key));
        std::copy (attributes.begin(), attributes.end(), key.attributes);
        key.type = element_defaults::keyType;
        key.geometry = getKeyArea (k, index, start);
        const auto style = getKeyStyle (k, index, noteField, start, mask, chromatic);
        std::memcpy (key.style, &style, sizeof (key.style));
        return key;
    }

    //==============================================================================
    /** An area of this local size in the orientation: local width and height swap for orientations 0 and 2. */
    juce::Point<int> areaSizeOf (juce::Point<int> localSize, int orientation)
    {
        // Turning only swaps the two extents; the area's position is chosen later by placeFitted.
        return element_frame::isTurned (orientation) ? juce::Point<int> (localSize.y, localSize.x) : localSize;
    }

    /**
        Where a fitted size goes: the edges the user did not drag stay where they
        were. Rows count upwards, so the top is y + height.
    */
    juce::Rectangle<int> placeFitted (juce::Rectangle<int> current, juce::Rectangle<int> asked, juce::Point<int> size)
    {
        // Each flag tells whether one edge of the asked area lies where it was. An edge that
        // stayed is taken as one the user did not drag.
        const auto sameRight = asked.getRight() == current.getRight();
        const auto sameTop = asked.getBottom() == current.getBottom();   // y + height
        const auto sameBottom = asked.getY() == current.getY();
        const auto sameLeft = asked.getX() == current.getX();

        auto x = asked.getX(), y = asked.getY();

        // For example, if current is (2, 0, 8, 6), the asked area is (0, 0, 10, 6) and size is (8,
        // 6), then the left edge moved and the right stayed. x becomes 10 - 8 = 2, which keeps the
        // right edge at 10. When no case matches, the asked position is kept.
        if (sameLeft && sameBottom)
            ;   // the right or top edge was dragged
        else if (sameRight && sameBottom)
            x = current.getRight() - size.x;
        else if (sameRight && sameTop)
            x = current.getRight() - size.x, y = current.getBottom() - size.y;
        else if (sameLeft && sameTop)
            y = current.getBottom() - size.y;

        return { x, y, size.x, size.y };
    }

    /** The common end of every fit: the local size back into an area placed by the dragged edges. */
    bool fitted (juce::Rectangle<int> current, const juce::Rectangle<int>& asked, int orientation, juce::Point<int> localSize,
                 juce::Rectangle<int>& result)
    {
        // Always succeeds; the resize functions return false themselves before reaching here when
        // a size cannot fit.
        result = placeFitted (current, asked, areaSizeOf (localSize, orientation));
        return true;
    }
}

//==============================================================================
KeyElement* KeyHostElement::getKey (int index) const noexcept
{
    // The cast assumes every child element is a KeyElement, which holds as long as children are
    // only added through addKey.
    return static_cast<KeyElement*> (getChildElements()[index]);
}

// A keyboard count of -1 (no keyboard) clamps to 0, so every key is removed. Keys beyond maxKeys
// are never shown.
void KeyHostElement::rebuildKeysFrom (const juce::ValueTree& keyboard)
{
    const auto record = toRecord (keyboard);
    const auto count = juce::jlimit (0, maxKeys, countKeyboardKeys (record, keyboard_record::getStartNote (record)));

    // Surplus keys go first, so indices below count address existing components and keyRecords can
    // be cut to the same length.
    removeChildElementsFrom (count);
    keyRecords.resize ((size_t) getNumKeys());
    int topPriority = 0;

    for (int i = 0; i < count; ++i)
    {
        // Records are built for all keys before the layering pass, so topPriority is known by the
        // time keys are ordered.
        const auto key = makeKeyRecord (record, i);
        topPriority = juce::jmax (topPriority, (int) key.geometry.priority);

        // Most rebuilds (moves, turns, settle ticks) leave most keys as they were: those keep
        // their trees and only follow the keyboard's frame.
        if (i < getNumKeys() && std::memcmp (&keyRecords[(size_t) i], &key, sizeof (key)) == 0)
        {
            getKey (i)->updateBoundsFromGeometry();
            continue;
        }

        // A changed key gets a fresh tree. These trees belong to no layout, so edits to them are
        // never saved.
        auto tree = data_structure::v5::GridElementInterface::createValueTree (key);

        if (i < getNumKeys())
            getKey (i)->rebindElementTree (tree, nullptr);
        else
            addKey (tree);

        // Grows keyRecords after addKey so its length always equals the number of children.
        keyRecords.resize ((size_t) getNumKeys());
        keyRecords[(size_t) i] = key;
    }

    // Black keys (priority 1) over white ones, in key order, then the borders over all of them.
    for (int priority = 0; priority <= topPriority; ++priority)
        for (int i = 0; i < getNumKeys(); ++i)
            if ((int) getKey (i)->getGeometry().priority == priority)
                getKey (i)->toFront (false);

    // Called after the key loop, because each toFront above would otherwise lift keys over the
    // borders.
    bringBordersToFront();
    repaint();
}

// Mouse events go to the keyboard, so selecting or dragging a key acts on the whole keyboard.
void KeyHostElement::addKey (juce::ValueTree tree)
{
    auto* key = new KeyElement (getOwner(), tree, nullptr);
    key->setResizable (false);
    key->setDraggable (false);
    key->setSelectable (true);
    key->setForwardsMouseToParent (true);

    // Borders are raised after each add so a new key never covers them. Bounds are set last, once
    // the key is a child whose geometry can be resolved against the canvas.
    addChildElement (key);
    bringBordersToFront();
    key->updateBoundsFromGeometry();
}

//==============================================================================
KeyboardElement::KeyboardElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : KeyHostElement (canvas, keyboard, undo),
      keyboardView (keyboard),
      attributes (data_structure::v5::KeyboardUnionInterface::getAttributes (keyboardView.keyboardUnion))
{
    // The rebuild timer ticks for the element's whole life; each tick rebuilds only while dirty is
    // set.
    startTimer (rebuildTimer, rebuildInterval);
    rebuildKeys();
}

KeyboardElement::~KeyboardElement()
{
    // Both timers stop here, so no tick reaches rebuildKeys once destruction has begun.
    stopTimer (rebuildTimer);
    stopTimer (settleTimer);
}

// The ValueTree var converts to int; a missing property gives 0, which the resize functions
// reject.
int KeyboardElement::getKeyWidth() const    { return (int) attributes[keyWidthKey]; }
int KeyboardElement::getKeyHeight() const   { return (int) attributes[keyHeightKey]; }

void KeyboardElement::markDirty()
{
    // startTimer restarts a running settle timer. With edits at 0 ms and 120 ms, the keys are
    // rebuilt on every 50 ms tick until about 320 ms.
    dirty = true;
    startTimer (settleTimer, settleTime);
}

// The rebuild timer applies pending changes; the settle timer ends the dirty period and stops
// itself until the next markDirty.
void KeyboardElement::timerCallback (int timerId)
{
    if (timerId == rebuildTimer)
    {
        if (dirty)
            rebuildKeys();
    }
    else if (timerId == settleTimer)
    {
        dirty = false;
        stopTimer (settleTimer);
    }
}

void KeyboardElement::setGridBounds (juce::Rectangle<int> area)
{
    // The base sets the bounds first, so the rebuilt keys follow the new frame at once instead of
    // waiting for a tick.
    KeyHostElement::setGridBounds (area);
    rebuildKeys();
}

void KeyboardElement::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Every non-piano keyboard, drum pads included, uses the grid column of keyTriggers.
    if (changesKeys (isPiano() ? piano : grid, tree, property))
        markDirty();
}

void KeyboardElement::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (childChangesKeys (parent))
        markDirty();
}

// Shrinks or grows the asked area to whole keys and writes the key size that results. When it
// returns true, area holds the fitted area.
bool KeyboardElement::acceptGeometry (juce::Rectangle<int>& area, int orientation)
{
    const auto current = getGridArea();
    const auto currentOrientation = getOrientation();

    // A plain move keeps the keys as they are.
    if (area.getWidth() == current.getWidth() && area.getHeight() == current.getHeight() && orientation == currentOrientation)
        return true;

    // The resize functions fill result and the key size only when they return true.
    juce::Rectangle<int> result;
    int keyWidth = 0, keyHeight = 0;
    const auto fits = juce::ModifierKeys::currentModifiers.isShiftDown()
                          ? scaleResize (area, orientation, result, keyWidth, keyHeight)
                          : snapResize (area, orientation, result, keyWidth, keyHeight);

    // A fit that lands on the current area and orientation changes nothing, so it is refused and
    // no undoable write is made.
    if (! fits || (result == current && orientation == currentOrientation))
        return false;

    // Both writes go through the undo manager. Each one reaches elementTreeChanged and marks the
    // keys dirty.
    const auto& keyboardAttributes = data_structure::v4::KeyboardAttributesInterface::property;
    keyboardAttributes (keyHeightKey).set (attributes, keyHeight, getUndoManager());
    keyboardAttributes (keyWidthKey).set (attributes, keyWidth, getUndoManager());

    area = result;
    return true;
}

//==============================================================================
bool ChromaKeyboardElement::snapResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                                        int& keyWidth, int& keyHeight)
{
    // Only the key width is checked here; the key height is recomputed from the area.
    const auto kw = getKeyWidth();
    auto size = element_frame::localSize (area, orientation);

    // A piano needs one whole white key and four rows for its black keys.
    if (area.isEmpty() || kw <= 0 || size.x < kw || size.y < 4)
        return false;

    // Cuts the width down to whole white keys: with kw 4 and a local width of 14, size.x becomes
    // 12, three white keys.
    size.x -= size.x % kw;
    keyWidth = kw;
    keyHeight = size.y;   // the keys are as tall as the keyboard
    return fitted (getGridArea(), area, orientation, size, result);
}

bool ChromaKeyboardElement::scaleResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                                         int& keyWidth, int& keyHeight)
{
    // The white-key count comes from the current frame, not the asked one, so it stays fixed.
    const auto kw = getKeyWidth();
    const auto current = element_frame::localSize (getGridArea(), getOrientation());

    if (area.isEmpty() || kw <= 0 || current.x < kw)
        return false;

    // For example, a current local width of 12 with kw 4 gives 3 white keys. An asked width of 20
    // then gives keyWidth 6 and size.x 18.
    const auto whiteKeys = current.x / kw;
    auto size = element_frame::localSize (area, orientation);
    keyWidth = size.x / whiteKeys;

    // A key one cell wide or less is refused.
    if (keyWidth <= 1)
        return false;

    size.x = keyWidth * whiteKeys;
    keyHeight = size.y;
    return fitted (getGridArea(), area, orientation, size, result);
}

bool IsoKeyboardElement::snapResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                                     int& keyWidth, int& keyHeight)
{
    // Both key dimensions must be positive and fit at least once into the asked local size.
    const auto kw = getKeyWidth(), kh = getKeyHeight();
    auto size = element_frame::localSize (area, orientation);

    if (area.isEmpty() || kw <= 0 || kh <= 0 || size.x < kw || size.y < kh)
        return false;

    // Cuts both dimensions to whole keys: a 14 x 9 local size with 4 x 4 keys becomes 12 x 8.
    size.x -= size.x % kw;
    size.y -= size.y % kh;
    keyWidth = kw;
    keyHeight = kh;
    return fitted (getGridArea(), area, orientation, size, result);
}

bool IsoKeyboardElement::scaleResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                                      int& keyWidth, int& keyHeight)
{
    const auto kw = getKeyWidth(), kh = getKeyHeight();
    const auto current = element_frame::localSize (getGridArea(), getOrientation());

    if (area.isEmpty() || kw <= 0 || kh <= 0 || current.x < kw || current.y < kh)
        return false;

    // The key counts from the current frame are kept, and the new key size is whatever the asked
    // area divides into. For example, 3 x 2 keys asked into 20 x 11 give 6 x 5 keys and a 18 x 10
    // size.
    const auto columns = current.x / kw, rows = current.y / kh;
    auto size = element_frame::localSize (area, orientation);
    keyWidth = size.x / columns;
    keyHeight = size.y / rows;

    if (keyWidth <= 1 || keyHeight <= 1)
        return false;

    size = { keyWidth * columns, keyHeight * rows };
    return fitted (getGridArea(), area, orientation, size, result);
}

bool ChromaKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    // The predicate accepts a candidate only when its width is a multiple of 4 and it has at least
    // 5 rows.
    return canvas.findLastFreeArea (PadLayout::centredCandidates (cell, 1, 12, 10), area,
                                    [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() >= 5; });
}

bool IsoKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    // The predicate accepts a candidate only when both sides are multiples of 4.
    return canvas.findLastFreeArea (PadLayout::centredCandidates (cell, 1, 16, 16), area,
                                    [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() % 4 == 0; });
}

//==============================================================================
SequencerElement::SequencerElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : KeyHostElement (canvas, data_structure::v5::GridElementInterface::createValueTree (element_defaults::frameKey (wholeSurface)), undo),
      keyboardTree (keyboard)
{
    // The base is bound to a frame tree, so the keyboard tree gets its own listener to report
    // edits. The destructor removes it.
    keyboardTree.addListener (this);
    rebuildKeys();
}

SequencerElement::~SequencerElement()
{
    keyboardTree.removeListener (this);
}

bool SequencerElement::acceptGeometry (juce::Rectangle<int>& area, int orientation)
{
    // Every move, resize or turn is refused except the fixed whole-surface frame in orientation 3.
    return orientation == 3 && area == wholeSurface;
}

void SequencerElement::setGridBounds (juce::Rectangle<int> area)
{
    KeyHostElement::setGridBounds (area);
    rebuildKeys();
}

void SequencerElement::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Unlike the keyboards, the sequencer has no debounce timer and rebuilds on each matching
    // edit.
    if (changesKeys (sequencer, tree, property))
        rebuildKeys();
}

void SequencerElement::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (childChangesKeys (parent))
        rebuildKeys();
}

void SequencerElement::paintCells (juce::Graphics& g)
{
    // One pixel per cell, the picture's top row on the surface's bottom row.
    auto picture = juce::ImageCache::getFromMemory (BinaryData::sequencer_png, BinaryData::sequencer_pngSize);
    // Nothing is painted unless the picture's size in pixels equals the frame's local size in
    // cells.
    const auto size = element_frame::localSize (getGridArea(), getOrientation());

    if (picture.getWidth() != size.x || picture.getHeight() != size.y)
        return;

    for (int row = 0; row < size.y; ++row)
        for (int column = 0; column < size.x; ++column)
        {
            int lx = column, ly = row;
            paintCell (lx, ly, picture.getPixelAt (column, row), g);
        }
}

bool SequencerElement::findDropArea (PadLayout& canvas, juce::Point<int>, juce::Rectangle<int>& area)
{
    // The sequencer can only be dropped when no element occupies any cell of the surface.
    if (! canvas.isAreaFree (nullptr, wholeSurface))
        return false;

    area = wholeSurface;
    return true;
}
