#pragma once

#include "model/records_v2_v3/Geometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PadLayout;

//==============================================================================
/*
    Element-local cells. Every element paints in its own frame of lw x lh cells,
    lx from its local left and ly from its local bottom. Orientation counts
    quarter turns; 3 is the unrotated frame. For orientations 0 and 2 the local
    width is the geometry's height and the local height its width.
*/
namespace element_frame
{
    /** True for the orientations that swap width and height. */
    constexpr bool isTurned (int orientation) noexcept     { return (orientation & 1) == 0; }

    /** The local size (lw, lh) of an area in an orientation. */
    juce::Point<int> localSize (juce::Rectangle<int> area, int orientation);

    /** The cell of the enclosing frame that local cell (lx, ly) lies on. */
    juce::Point<int> localCellToFrame (juce::Point<int> localCell, juce::Rectangle<int> area, int orientation);

    /**
        A local area of a nested element, as an area of its parent's unrotated
        frame: the parent's W x H cells (its geometry at (0, 0)) turned by the
        parent's orientation.
    */
    juce::Rectangle<int> nestedAreaInParent (juce::Rectangle<int> localArea, juce::Rectangle<int> parentArea,
                                             int parentOrientation);
}

//==============================================================================
/** The grid element tree and the children its kinds read: attribute, geometry and style. */
struct GridElementTreeView
{
    GridElementTreeView() = default;
    explicit GridElementTreeView (const juce::ValueTree& element);

    juce::ValueTree tree;
    juce::ValueTree attribute;
    juce::ValueTree geometry;
    juce::ValueTree style;
};

/** Draws the rounded outline of r with the stroke kept inside r. */
void drawRoundedRectangleInside (juce::Graphics& g, juce::Rectangle<float> r, float cornerSize, float thickness);

//==============================================================================
/** The outline that shows an element as selected: white when selected, dark grey otherwise. */
class SelectBorderElement final : public juce::Component
{
public:
    SelectBorderElement (int thickness = 2, float selectedAlpha = 0.8f, int cornerSize = 10);

    void setSelected (bool isSelected);
    void setColour (juce::Colour newColour);

    void paint (juce::Graphics& g) override;

private:
    int thickness;
    float selectedAlpha;
    int cornerSize;
    juce::Colour colour { juce::Colours::darkgrey };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectBorderElement)
};

//==============================================================================
/**
    One element of the edited layout on the canvas: bound to its element tree,
    it paints the element cell by cell where the device lights it, lets the
    user select, drag and resize it on whole cells, and writes every accepted
    change into the tree's "Geometry" child through the layout's undo manager.
    It never owns data.

    The kinds say how their cells look (paintCells), which areas and
    orientations they accept (acceptGeometry) and how they react to edits of
    their tree (elementTreeChanged). Elements can be nested: the keys of a
    keyboard are elements whose geometry lies in the keyboard's local frame.
*/
class BaseElement : public juce::Component,
                    public juce::ValueTree::Listener
{
public:
    BaseElement (PadLayout* owner, juce::ValueTree element, juce::UndoManager* undoManager);
    ~BaseElement() override;

    //==============================================================================
    /** Paints every local cell, with paintCell(). */
    virtual void paintCells (juce::Graphics& g) = 0;

    /** Whether the kind takes this area and orientation; it may replace the area. */
    virtual bool acceptGeometry (juce::Rectangle<int>& area, int orientation) = 0;

    virtual juce::ValueTree& getElementTree()                   { return elementTree; }

    /** Places the component over a grid area (for nested elements, an area of the parent's frame). */
    virtual void setGridBounds (juce::Rectangle<int> area);

    /** Called for every property change in the element's tree, after geometry changes moved it. */
    virtual void elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property) = 0;

    //==============================================================================
    /** The geometry's (x, y, width, height) in cells. */
    juce::Rectangle<int> getGridArea() const;

    /** The 6-byte geometry record of the tree (0xFF where the tree says nothing). */
    data_structure::v2::Geometry getGeometry() const;
    juce::ValueTree& getGeometryTree() noexcept                 { return geometry; }

    /** The orientation in quarter turns, 0 to 3. */
    int getOrientation() const;

    void updateBoundsFromGeometry()                             { setGridBounds (getGridArea()); }

    /**
        Moves, resizes or turns the element: the area is clamped to the grid and
        written when it is free and the kind accepts it. False changes nothing.
    */
    bool trySetGeometry (juce::Rectangle<int> area, int orientation);

    /** Writes area and orientation into the geometry tree through the undo manager. */
    void writeGeometry (juce::Rectangle<int> area, int orientation);

    void markSelected();
    void markDeselected();
    bool isSelected() const noexcept                            { return selected; }

    /** Notes the current area as where a drag of the selection starts. */
    void rememberDragStart()                                    { dragStartArea = getGridArea(); }

    /** Moves to the drag start area shifted by whole cells; shows the refused area in grey. */
    void dragBy (juce::Point<int> offset);

    void setHighlightColour (juce::Colour colour);
    void setPreviewLook (bool shouldLookLikePreview);
    bool isPreviewLook() const noexcept                         { return previewLook; }

    void setDraggable (bool shouldBeDraggable) noexcept         { draggable = shouldBeDraggable; }
    void setResizable (bool shouldBeResizable);
    void setSelectable (bool shouldBeSelectable) noexcept       { selectable = shouldBeSelectable; }
    void setForwardsMouseToParent (bool shouldForward) noexcept { forwardsMouseToParent = shouldForward; }

    PadLayout* getOwner() const noexcept                        { return owner; }
    const juce::Array<BaseElement*>& getChildElements() const noexcept  { return childElements; }

    /** Binds the component to another tree (keyboards reuse key components this way). */
    void rebindElementTree (juce::ValueTree element, juce::UndoManager* undoManager);

    void startListening()                                       { elementTree.addListener (this); }
    void stopListening()                                        { elementTree.removeListener (this); }

    /** Converts pixel bounds in the parent to a grid area and tries it with the current orientation. */
    bool setAreaFromPixels (juce::Rectangle<int> pixels);

    /** Fills the dot of one local cell; for use in paintCells(). */
    void paintCell (int& lx, int& ly, const juce::Colour& colour, juce::Graphics& g);

    void hideOwnerOutline();
    void showRejectedOutline (juce::Rectangle<int> area);

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

protected:
    /** Takes ownership of a nested element; it is deleted with this one. */
    void addChildElement (BaseElement* child);

    /** Deletes the nested elements from index `first` on. */
    void removeChildElementsFrom (int first);

    /** Keeps the selection outline and the resize edges above nested elements. */
    void bringBordersToFront();

    juce::UndoManager* getUndoManager() const noexcept          { return undoManager; }

private:
    /** Where cells land on the canvas for the paint in progress, worked out once per paint. */
    struct CellFrame
    {
        juce::Rectangle<int> area, parentArea;
        int orientation = 3, parentOrientation = 3;
        bool nested = false;
        double cellWidth = 0, cellHeight = 0;
        juce::Point<int> offset;   // the component's position on the canvas
    };

    BaseElement* getParentElement() const;
    juce::Point<int> getDragOffset (const juce::MouseEvent& event) const;

    /** For keys that pass the mouse to their keyboard: hands the event on, and says so. */
    bool forwardedToParent (const juce::MouseEvent& event, void (BaseElement::*handler) (const juce::MouseEvent&));
    CellFrame makeCellFrame() const;

    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;
    juce::ValueTree elementTree;
    juce::UndoManager* undoManager;
    juce::ValueTree geometry;
    juce::Array<BaseElement*> childElements;
    juce::Colour highlightColour { juce::Colours::purple };
    SelectBorderElement selectBorder;
    bool selected = false;
    bool pressedToSelect = false;
    juce::Point<int> mouseDownPoint;
    juce::Rectangle<int> dragStartArea;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    bool draggable = true;
    bool resizable = true;
    bool selectable = true;
    bool forwardsMouseToParent = false;
    bool previewLook = false;
    PadLayout* owner;
    CellFrame cellFrame;

    friend class ElementBoundsConstrainer;
    friend class BasePositioner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseElement)
};

//==============================================================================
/** Hands the resize border's drags to the element and hides the canvas outline when they end. */
class ElementBoundsConstrainer final : public juce::ComponentBoundsConstrainer
{
public:
    explicit ElementBoundsConstrainer (BaseElement& element) : element (element) {}

    void resizeStart() override {}
    void resizeEnd() override;

private:
    BaseElement& element;
};

/** Turns the pixel bounds a resize asks for into a grid area the element tries. */
class BasePositioner final : public juce::Component::Positioner
{
public:
    explicit BasePositioner (BaseElement& element) : juce::Component::Positioner (element), element (element) {}

    void applyNewBounds (const juce::Rectangle<int>& pixels) override;

private:
    BaseElement& element;
};

//==============================================================================
/**
    The canvas's translucent preview rectangle for drops and duplicates: an
    element of its own fixed tree that belongs to no layout. It only shows an
    area; it accepts every geometry and paints no cells.
*/
class OutlineElement final : public BaseElement
{
public:
    explicit OutlineElement (PadLayout* owner);

    void paintCells (juce::Graphics&) override {}
    bool acceptGeometry (juce::Rectangle<int>&, int) override   { return true; }
    void elementTreeChanged (juce::ValueTree&, const juce::Identifier&) override {}
};
