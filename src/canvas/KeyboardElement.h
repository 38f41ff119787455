#pragma once

#include "GridElements.h"
#include "model/KeyboardTreeView.h"
#include "model/records_v4_v5/PackedImages.h"

#include <vector>

/*
    The keyboards of a layout: piano keyboards, isomorphic key grids, drum-pad
    grids and the step sequencer.

    A keyboard is one "Keyboard" tree, but the canvas shows it key by key: its
    component holds one nested KeyElement per key, derived from the keyboard's
    record by the key layout (KeyLayout.h) and rebuilt whenever the keyboard's
    size, scale, key size, notes or key styles change. The key trees belong to
    no layout; editing one is never saved.
*/

/** What keyboards and the sequencer share: key components made from a keyboard tree. */
class KeyHostElement : public BaseElement
{
public:
    using BaseElement::BaseElement;

    /** How many key components the element shows. */
    int getNumKeys() const noexcept                         { return getChildElements().size(); }
    KeyElement* getKey (int index) const noexcept;

protected:
    /**
        Makes the key components match the keyboard tree: existing keys are bound
        to fresh key trees, missing ones created and surplus ones deleted. Black
        keys lie above white ones, and the borders above all keys.
    */
    void rebuildKeysFrom (const juce::ValueTree& keyboard);

    /** Creates one key component: selecting or dragging it acts on the whole keyboard. */
    virtual void addKey (juce::ValueTree key);

private:
    /** The record each key component was last built from: a key whose record is unchanged keeps its tree. */
    std::vector<data_structure::v5::GridElement> keyRecords;
};

//==============================================================================
/**
    A piano keyboard, isomorphic key grid or drum-pad grid.

    Resizing snaps to whole keys of the current key size; with Shift held it
    keeps the number of keys and changes the key size instead. Edits that
    change the keys are rebuilt on a 50 ms tick until they have settled for
    200 ms; moves and resizes rebuild at once.
*/
class KeyboardElement : public KeyHostElement,
                        public juce::MultiTimer
{
public:
    KeyboardElement (PadLayout* owner, juce::ValueTree keyboard, juce::UndoManager* undoManager);
    ~KeyboardElement() override;

    void paintCells (juce::Graphics&) override {}
    bool acceptGeometry (juce::Rectangle<int>& area, int orientation) override;
    void setGridBounds (juce::Rectangle<int> area) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    /** Fits the area to whole keys of the current key size. */
    virtual bool snapResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                             int& keyWidth, int& keyHeight) = 0;

    /** Keeps the number of keys and derives the key size from the area. */
    virtual bool scaleResize (const juce::Rectangle<int>& area, int orientation, juce::Rectangle<int>& result,
                              int& keyWidth, int& keyHeight) = 0;

    void rebuildKeys()                                      { rebuildKeysFrom (keyboardView.tree); }

    /** A change waits for the keys: rebuild on every tick until 200 ms have passed without another. */
    void markDirty();
    bool isDirty() const noexcept                           { return dirty; }

    void timerCallback (int timerId) override;

    static constexpr int rebuildTimer = 0, settleTimer = 1;
    static constexpr int rebuildInterval = 50, settleTime = 200;

protected:
    int getKeyWidth() const;
    int getKeyHeight() const;

    /** Which of the keyboard kinds this is, for the edits that rebuild its keys. */
    virtual bool isPiano() const noexcept = 0;

    KeyboardTreeView keyboardView;
    juce::ValueTree attributes;
    bool dirty = false;
};

class ChromaKeyboardElement final : public KeyboardElement
{
public:
    using KeyboardElement::KeyboardElement;

    bool snapResize (const juce::Rectangle<int>&, int, juce::Rectangle<int>&, int&, int&) override;
    bool scaleResize (const juce::Rectangle<int>&, int, juce::Rectangle<int>&, int&, int&) override;

    /** A width of whole 4-cell keys and at least 5 rows, up to 12 x 10, centred on the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);

private:
    bool isPiano() const noexcept override                  { return true; }
};

class IsoKeyboardElement : public KeyboardElement
{
public:
    using KeyboardElement::KeyboardElement;

    bool snapResize (const juce::Rectangle<int>&, int, juce::Rectangle<int>&, int&, int&) override;
    bool scaleResize (const juce::Rectangle<int>&, int, juce::Rectangle<int>&, int&, int&) override;

    /** Whole 4 x 4 keys, up to 16 x 16 cells, centred on the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);

private:
    bool isPiano() const noexcept override                  { return false; }
};

/** A drum-pad grid behaves exactly as a key grid. */
class DrumpadKeyboardElement final : public IsoKeyboardElement
{
public:
    using IsoKeyboardElement::IsoKeyboardElement;
};

//==============================================================================
/**
    The step sequencer: it always covers the whole surface with its picture,
    and shows its keys over it. Its component stands on a frame tree of its own
    (the whole surface); getElementTree() gives the keyboard, so selecting,
    copying and deleting act on the keyboard. It rebuilds its keys at once.
*/
class SequencerElement final : public KeyHostElement
{
public:
    SequencerElement (PadLayout* owner, juce::ValueTree keyboard, juce::UndoManager* undoManager);
    ~SequencerElement() override;

    juce::ValueTree& getElementTree() override              { return keyboardTree; }

    void paintCells (juce::Graphics& g) override;
    bool acceptGeometry (juce::Rectangle<int>& area, int orientation) override;
    void setGridBounds (juce::Rectangle<int> area) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    void rebuildKeys()                                      { rebuildKeysFrom (keyboardTree); }

    /** The whole surface when it is free. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);

private:
    juce::ValueTree keyboardTree;
};
