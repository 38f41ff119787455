#pragma once

#include "BaseElement.h"
#include "StyleRecords.h"

/*
    The kinds of "GridElement", chosen by the type code of its
    "GridElementAttribute": key (0), button (10), one- and two-dimensional
    fader (20, 21), Ableton Live pads (100) and API zone (200).

    Each kind says how its cells look, which geometries it takes and which
    edits repaint it, and has a placement finder that proposes an area around
    the cell where its palette tool is dropped. A finder tries candidate areas
    in order, each clipped to the grid, and keeps the last one that is free.
*/

/**
    What every kind keeps (its tree with the children it reads, and its
    attribute record) and what most of them do: the key's behaviour. A key
    paints each cell in its style's colour, takes every area the canvas
    allows, and repaints when its style or orientation changes.
*/
class GridElementBase : public BaseElement
{
public:
    GridElementBase (PadLayout* owner, juce::ValueTree element, juce::UndoManager* undoManager);

    /** Takes another element tree (keyboards reuse their key components this way). */
    void rebindElementTree (juce::ValueTree element, juce::UndoManager* undoManager);

    void paintCells (juce::Graphics& g) override                        { paintStyledCells (g, CellParams::unlevelled()); }
    bool acceptGeometry (juce::Rectangle<int>&, int) override           { return true; }
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

protected:
    /** Paints every local cell in the colour its style gives it. */
    void paintStyledCells (juce::Graphics& g, const CellParams& params);

    /** True for a change inside the "Style" child. */
    bool isStyleChange (const juce::ValueTree& tree) const;

    /** A property of the attribute record as a level 0..1 (value / 255). */
    float levelOf (const juce::Identifier& property) const;

    /** The area and orientation's local size; (0, 0) for an element of no size. */
    juce::Point<int> getLocalSize() const;

    GridElementTreeView view;
    juce::ValueTree attributes;
};

//==============================================================================
/** A single key: a note with X, Y and pressure control. */
class KeyElement : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    /** The tallest, then widest, free area of up to 11 x 11 cells centred on the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);
};

/** A two-state button sending a note, control changes, program changes or a voltage. */
class ButtonElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    /** Up to 3 x 3 cells around the cell. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);
};

/** A one-dimensional fader, previewed at its initial level. */
class Fader1dElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    void paintCells (juce::Graphics& g) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Up to two cells wide (the cell's column and the one to its left) and 11 high. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);
};

/** A two-dimensional fader, previewed at its initial levels. */
class Fader2dElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    void paintCells (juce::Graphics& g) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
    {
        return KeyElement::findDropArea (canvas, cell, area);
    }
};

/** The zone whose fingers the device streams to a host program: a black and white checkerboard. */
class APIZoneElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    void paintCells (juce::Graphics& g) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
    {
        return KeyElement::findDropArea (canvas, cell, area);
    }
};

/**
    The Ableton Live clip-launching pads: the whole surface or one half of it,
    shown as the picture of their zoom level. The area decides the position.
*/
class AbletonLaunchPadElement final : public GridElementBase
{
public:
    AbletonLaunchPadElement (PadLayout* owner, juce::ValueTree element, juce::UndoManager* undoManager);

    void paintCells (juce::Graphics& g) override;

    /** Orientation 3 and one of the three pad areas; writes the matching position. */
    bool acceptGeometry (juce::Rectangle<int>& area, int orientation) override;
    void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Refreshes the zoom and half flags from the pads' record and repaints. */
    void readPadAttributes();

    /** Paints a picture of one pixel per local cell; a picture of another size paints nothing. */
    void paintPicture (juce::Image& picture, juce::Graphics& g);

    /** The whole surface if free, else the free half the cell lies in. */
    static bool findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area);

private:
    bool large = false;
    bool half = false;
};
