#pragma once

#include "BaseElement.h"
#include "model/KeyboardTreeView.h"

/*
    The keyboards of a layout: piano keyboards, isomorphic key grids, drum-pad
    grids and the step sequencer. So far they take their place on the canvas
    as a whole (placed, selected, moved and counted against the limits) and
    are drawn as their frame; their keys come with the keyboards themselves.
*/

/** A piano keyboard, key grid or drum-pad grid. */
class KeyboardElement : public BaseElement
{
public:
    KeyboardElement (PadLayout* owner, juce::ValueTree keyboard, juce::UndoManager* undoManager);

    void paintCells (juce::Graphics&) override {}
    bool acceptGeometry (juce::Rectangle<int>&, int) override           { return true; }
    void elementTreeChanged (juce::ValueTree&, const juce::Identifier&) override {}

protected:
    KeyboardTreeView keyboardView;
};

class ChromaKeyboardElement final : public KeyboardElement
{
public:
    using KeyboardElement::KeyboardElement;

    /** A width of whole 4-cell keys and at least 5 rows, up to 12 x 10, centred on the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);
};

class IsoKeyboardElement : public KeyboardElement
{
public:
    using KeyboardElement::KeyboardElement;

    /** Whole 4 x 4 keys, up to 16 x 16 cells, centred on the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);
};

/** A drum-pad grid behaves as a key grid. */
class DrumpadKeyboardElement final : public IsoKeyboardElement
{
public:
    using IsoKeyboardElement::IsoKeyboardElement;
};

/**
    The step sequencer: it always covers the whole surface. Its component
    stands on a frame tree of its own; getElementTree() gives the keyboard.
*/
class SequencerElement final : public BaseElement
{
public:
    SequencerElement (PadLayout* owner, juce::ValueTree keyboard, juce::UndoManager* undoManager);
    ~SequencerElement() override;

    juce::ValueTree& getElementTree() override                          { return keyboardTree; }

    void paintCells (juce::Graphics&) override {}
    bool acceptGeometry (juce::Rectangle<int>& area, int orientation) override;
    void elementTreeChanged (juce::ValueTree&, const juce::Identifier&) override {}

    /** The whole surface when it is free. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);

private:
    juce::ValueTree keyboardTree;
};
