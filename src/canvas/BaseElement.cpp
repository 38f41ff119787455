/*
 * Turns layout elements into canvas components that edit a grid geometry stored in a ValueTree. A
 * BaseElement reads its area and orientation from the element's geometry tree and places itself in
 * pixels through the owning PadLayout. Nested elements are placed inside their parent's turned
 * frame with the element_frame maths. Mouse drags go through the owner's selection drag, and
 * resize-border drags go through BasePositioner; both end in trySetGeometry, which clamps, checks
 * and writes through the undo manager. Changes reported for the geometry tree move the component,
 * and each paint first builds a CellFrame that paintCell uses to map local cells to canvas pixels.
 */
#include "BaseElement.h"
#include "ElementDefaults.h"
#include "PadLayout.h"

#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"

#include <cstring>

namespace
{
    using GeometryRecord = data_structure::v2::GeometryInterface;

    // Property of the geometry tree that holds the orientation in quarter turns; getOrientation
    // reads it and writeGeometry stores it.
    const juce::Identifier orientationKey { "orientation" };

    // Shrinks r by half the stroke on every side so a stroke centred on the new outline stays
    // inside r. For example, (0, 0, 100, 40) with thickness 2 gives (1, 1, 98, 38), and the sizes
    // never go below zero.
    juce::Rectangle<float> insideStroke (juce::Rectangle<float> r, float thickness)
    {
        return { r.getX() + thickness / 2.0f, r.getY() + thickness / 2.0f,
                 juce::jmax (r.getWidth() - thickness, 0.0f), juce::jmax (r.getHeight() - thickness, 0.0f) };
    }
}

//==============================================================================
namespace element_frame
{
    juce::Point<int> localSize (juce::Rectangle<int> area, int orientation)
    {
        // Turned orientations (0 and 2) swap the sides, so a 5 x 3 area in orientation 0 has local
        // size (3, 5).
        return isTurned (orientation) ? juce::Point<int> (area.getHeight(), area.getWidth())
                                      : juce::Point<int> (area.getWidth(), area.getHeight());
    }

    juce::Point<int> localCellToFrame (juce::Point<int> local, juce::Rectangle<int> area, int orientation)
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

        // Only the low two bits count, so orientation 7 behaves as 3, the identity case. For area
        // (10, 2, 4, 3) in orientation 0, local cell (1, 0) lands on (10 + 0, 2 + 3 - 1 - 1) =
        // (10, 3); orientation 1 sends (0, 0) to the far corner (13, 4).
        switch (orientation & 3)
        {
            case 0:  return { x + local.y,         y + h - 1 - local.x };
            case 1:  return { x + w - 1 - local.x, y + h - 1 - local.y };
            case 2:  return { x + w - 1 - local.y, y + local.x };
            default: return { x + local.x,         y + local.y };
        }
    }

    juce::Rectangle<int> nestedAreaInParent (juce::Rectangle<int> a, juce::Rectangle<int> parentArea, int parentOrientation)
    {
        const auto w = parentArea.getWidth(), h = parentArea.getHeight();

        // Applies the same turns as localCellToFrame to a whole rectangle, measured from the
        // parent's own origin, so only parentArea's size matters. In a 6 x 4 parent at orientation
        // 0, local area (1, 0, 2, 1) becomes (0, 4 - 1 - 2, 1, 2) = (0, 1, 1, 2): the same cells
        // localCellToFrame gives for (1, 0) and (2, 0).
        switch (parentOrientation & 3)
        {
            case 0:  return { a.getY(),                     h - a.getX() - a.getWidth(),  a.getHeight(), a.getWidth() };
            case 1:  return { w - a.getX() - a.getWidth(),  h - a.getY() - a.getHeight(), a.getWidth(),  a.getHeight() };
            case 2:  return { w - a.getY() - a.getHeight(), a.getX(),                     a.getHeight(), a.getWidth() };
            default: return a;
        }
    }
}

//==============================================================================
GridElementTreeView::GridElementTreeView (const juce::ValueTree& element)
    : tree (element),
      attribute (element.getChildWithName (data_structure::v5::ids::GridElementAttribute)),
      geometry (element.getChildWithName (data_structure::v5::ids::Geometry)),
      style (element.getChildWithName (data_structure::v5::ids::Style))
{
}

void drawRoundedRectangleInside (juce::Graphics& g, juce::Rectangle<float> r, float cornerSize, float thickness)
{
    g.drawRoundedRectangle (insideStroke (r, thickness), cornerSize, thickness);
}

//==============================================================================
SelectBorderElement::SelectBorderElement (int lineThickness, float alphaWhenSelected, int corner)
    : thickness (lineThickness), selectedAlpha (alphaWhenSelected), cornerSize (corner)
{
    // The outline covers the whole element, so it lets every click fall through to the element
    // beneath it.
    setInterceptsMouseClicks (false, false);
}

void SelectBorderElement::setSelected (bool isSelected)
{
    setColour (isSelected ? juce::Colours::white.withAlpha (selectedAlpha) : juce::Colours::darkgrey);
}

void SelectBorderElement::setColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void SelectBorderElement::paint (juce::Graphics& g)
{
    g.setColour (colour);
    drawRoundedRectangleInside (g, getLocalBounds().toFloat(), (float) cornerSize, (float) thickness);
}

//==============================================================================
BaseElement::BaseElement (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo)
    : elementTree (element),
      undoManager (undo),
      geometry (data_structure::v2::getGeometry (element)),
      owner (canvas)
{
    // Every later method reaches the canvas through owner with no further check, so an element
    // always needs one.
    jassert (owner != nullptr);

    constrainer = std::make_unique<ElementBoundsConstrainer> (*this);
    // The border keeps a non-owning pointer to the constrainer, so the constrainer is created
    // first.
    resizeBorder = std::make_unique<juce::ResizableBorderComponent> (this, constrainer.get());
    // The border is made transparent rather than hidden: the edges stay mouse targets for
    // resizing, and setResizable() hides them to switch resizing off.
    resizeBorder->setAlpha (0.0f);
    addAndMakeVisible (*resizeBorder);

    // Added after the resize border, so it sits above it; because it ignores clicks, the border
    // still gets its drags.
    addAndMakeVisible (selectBorder);

    // The component takes ownership of the positioner, and resize drags applied through it become
    // grid edits instead of direct bounds changes.
    setPositioner (new BasePositioner (*this));
    // Reports property changes in the element's tree, which valueTreePropertyChanged turns into
    // new bounds when they concern the geometry tree.
    elementTree.addListener (this);
    // No parent component is set yet, so this places the element on the top-level grid of
    // PadLayout::numRows rows; a nested element is placed again when its parent's resized() runs.
    BaseElement::setGridBounds (getGridArea());
}

BaseElement::~BaseElement()
{
    // Removes this element from the canvas selection and stops tree callbacks before the members
    // are torn down.
    owner->deselectElement (this);
    stopListening();
    constrainer.reset();

    // Nested elements handed over through addChildElement are deleted here, last first.
    for (int i = childElements.size(); --i >= 0;)
        delete childElements.removeAndReturn (i);

    resizeBorder.reset();
}

//==============================================================================
juce::Rectangle<int> BaseElement::getGridArea() const
{
    return GeometryRecord::getBounds (geometry);
}

data_structure::v2::Geometry BaseElement::getGeometry() const
{
    data_structure::v2::Geometry record;
    // Prefilled with 0xFF so an invalid geometry tree yields an all-0xFF record.
    std::memset (&record, 0xff, sizeof (record));

    if (geometry.isValid())
        GeometryRecord::createDataStruct (geometry, data_structure::bytesOf (record));

    return record;
}

int BaseElement::getOrientation() const
{
    // Masked to 0..3, so a stored 5 reads as 1.
    return (int) GeometryRecord::property (orientationKey).get (geometry) & 3;
}

BaseElement* BaseElement::getParentElement() const
{
    // Returns null for top-level elements, whose parent component is not a BaseElement.
    return dynamic_cast<BaseElement*> (getParentComponent());
}

void BaseElement::setGridBounds (juce::Rectangle<int> area)
{
    // A nested element's area is in its parent's local frame. It is turned into the parent's
    // unrotated frame and converted with the parent's height as the row count, which gives pixels
    // inside the parent component.
    if (auto* parent = getParentElement())
    {
        const auto parentArea = parent->getGridArea();
        const auto inParent = element_frame::nestedAreaInParent (area, parentArea, parent->getOrientation());
        setBounds (owner->gridAreaToPixels (inParent, parentArea.getHeight()));
        return;
    }

    setBounds (owner->gridAreaToPixels (area, PadLayout::numRows));
}

bool BaseElement::trySetGeometry (juce::Rectangle<int> area, int orientation)
{
    const auto current = getGridArea();
    // A same-sized area is a move rather than a resize, and clampAreaToGrid is told so through
    // keepSize.
    const auto keepSize = area.getWidth() == current.getWidth() && area.getHeight() == current.getHeight();
    owner->clampAreaToGrid (area, keepSize);

    // After clamping, an unchanged area and orientation count as success without writing anything.
    if (area == current && orientation == getOrientation())
        return true;

    // The free-space check runs first on the clamped area; acceptGeometry may then replace the
    // area, and the replaced area is the one written.
    if (owner->isAreaFree (this, area) && acceptGeometry (area, orientation))
    {
        writeGeometry (area, orientation);
        return true;
    }

    return false;
}

void BaseElement::writeGeometry (juce::Rectangle<int> area, int orientation)
{
    GeometryRecord::setBounds (geometry, area, undoManager);
    GeometryRecord::property (orientationKey).set (geometry, orientation, undoManager);
}

bool BaseElement::setAreaFromPixels (juce::Rectangle<int> pixels)
{
    return trySetGeometry (owner->pixelAreaToGrid (pixels), getOrientation());
}

//==============================================================================
void BaseElement::markSelected()
{
    selectBorder.setSelected (true);
    selected = true;
    repaint();
}

void BaseElement::markDeselected()
{
    selectBorder.setSelected (false);
    selected = false;
    repaint();
}

void BaseElement::dragBy (juce::Point<int> offset)
{
    // dragStartArea comes from rememberDragStart(), so the offset is the total since the drag
    // began: offset (2, -1) from (4, 4, 3, 3) tries (6, 3, 3, 3).
    const auto area = dragStartArea + offset;

    // On refusal nothing changes, and the canvas shows the refused area in grey instead.
    if (trySetGeometry (area, getOrientation()))
        hideOwnerOutline();
    else
        showRejectedOutline (area);
}

void BaseElement::setHighlightColour (juce::Colour colour)
{
    highlightColour = colour;
    repaint();
}

void BaseElement::setPreviewLook (bool shouldLookLikePreview)
{
    previewLook = shouldLookLikePreview;
    repaint();
}

void BaseElement::setResizable (bool shouldBeResizable)
{
    resizable = shouldBeResizable;
    // Hiding the border removes the resize edges as mouse targets, which an alpha of zero alone
    // does not do.
    resizeBorder->setVisible (shouldBeResizable);
}

void BaseElement::rebindElementTree (juce::ValueTree element, juce::UndoManager* undo)
{
    // The listener must come off the old tree before elementTree is replaced, or it would stay
    // registered there; the bounds are then recomputed from the new geometry.
    stopListening();
    undoManager = undo;
    geometry = data_structure::v2::getGeometry (element);
    elementTree = element;
    startListening();
    setGridBounds (getGridArea());
}

void BaseElement::addChildElement (BaseElement* child)
{
    // Ownership passes to this element; the child is deleted in the destructor or by
    // removeChildElementsFrom.
    childElements.add (child);
    addAndMakeVisible (child);
}

void BaseElement::removeChildElementsFrom (int first)
{
    // Walks from the end down to max(0, first). With 5 children and first 3, children 4 and 3 are
    // deleted; a negative first deletes all of them, and a first at or past the size deletes none.
    for (int i = childElements.size(); --i >= juce::jmax (0, first);)
        delete childElements.removeAndReturn (i);
}

void BaseElement::bringBordersToFront()
{
    // Neither takes the keyboard focus: a keyboard rebuilds its keys while the user may be typing elsewhere.
    selectBorder.toFront (false);
    resizeBorder->toFront (false);
}

void BaseElement::hideOwnerOutline()
{
    owner->hideOutline();
}

void BaseElement::showRejectedOutline (juce::Rectangle<int> area)
{
    owner->showOutline (area, juce::Colours::grey);
}

//==============================================================================
BaseElement::CellFrame BaseElement::makeCellFrame() const
{
    CellFrame frame;
    frame.area = getGridArea();
    frame.orientation = getOrientation();
    frame.cellWidth = owner->getCellWidth();
    frame.cellHeight = owner->getCellHeight();
    // The element's top-left in canvas coordinates, subtracted later to turn canvas pixels into
    // this component's own.
    frame.offset = owner->getLocalPoint (this, juce::Point<int>());

    if (auto* parent = getParentElement())
    {
        // Nested cells need a second turn through the parent's frame, so the parent's area and
        // orientation are kept as well.
        frame.nested = true;
        frame.parentArea = parent->getGridArea();
        frame.parentOrientation = parent->getOrientation();
    }

    return frame;
}

void BaseElement::paintCell (int& lx, int& ly, const juce::Colour& colour, juce::Graphics& g)
{
    // A local cell is first turned into the element's frame. For a nested element that result is
    // still in the parent's local frame, so it is turned again through the parent's geometry to
    // end as a grid cell of the whole canvas.
    auto cell = element_frame::localCellToFrame ({ lx, ly }, cellFrame.area, cellFrame.orientation);

    if (cellFrame.nested)
        cell = element_frame::localCellToFrame (cell, cellFrame.parentArea, cellFrame.parentOrientation);

    // The grid corner (x, y + 1) is converted on the full grid and shifted back by the component's
    // canvas offset. The dot is an ellipse at 60 % of the cell size, centred in the cell, so a 20
    // x 30 pixel cell gets a 12 x 18 dot centred 10 and 15 pixels from that corner.
    const auto topLeft = owner->gridPointToPixels ({ cell.x, cell.y + 1 }, PadLayout::numRows) - cellFrame.offset;
    const auto centreX = (float) ((double) topLeft.x + cellFrame.cellWidth / 2.0);
    const auto centreY = (float) ((double) topLeft.y + cellFrame.cellHeight / 2.0);
    const auto width = (float) (cellFrame.cellWidth * 0.6);
    const auto height = (float) (cellFrame.cellHeight * 0.6);

    g.setColour (colour);
    g.fillEllipse (centreX - width / 2.0f, centreY - height / 2.0f, width, height);
}

void BaseElement::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    // A preview only shows its area, as a translucent fill in the highlight colour with no cells.
    if (previewLook)
    {
        g.setColour (highlightColour.withAlpha (0.2f));
        g.fillRoundedRectangle (bounds, 10.0f);
    }
    else
    {
        g.setColour (owner->getBackgroundColour());
        g.fillRoundedRectangle (bounds, 10.0f);

        // paintCell reads cellFrame, so it is rebuilt on every paint before the kind paints its
        // cells.
        cellFrame = makeCellFrame();
        paintCells (g);
        g.setColour (juce::Colours::darkgrey);
    }

    // In preview mode the current colour is still the translucent highlight, so the outline is
    // drawn in it; otherwise it is dark grey.
    g.drawRoundedRectangle (insideStroke (bounds, 2.0f), 10.0f, 2.0f);
}

void BaseElement::resized()
{
    resizeBorder->setBounds (getLocalBounds());
    selectBorder.setBounds (getLocalBounds());

    // Children's pixel bounds depend on this component's size, so each child is placed again from
    // its own geometry.
    for (auto* child : childElements)
        child->setGridBounds (child->getGridArea());
}

//==============================================================================
juce::Point<int> BaseElement::getDragOffset (const juce::MouseEvent& event) const
{
    const auto now = event.getEventRelativeTo (owner).getPosition();
    // Both positions are taken in canvas coordinates and converted to cells before subtracting, so
    // the offset is in whole cells.
    return owner->pixelPointToGrid (now) - owner->pixelPointToGrid (mouseDownPoint);
}

bool BaseElement::forwardedToParent (const juce::MouseEvent& event, void (BaseElement::*handler) (const juce::MouseEvent&))
{
    if (! forwardsMouseToParent)
        return false;

    // The event is consumed even when there is no parent element to take it.
    if (auto* parent = getParentElement())
        (parent->*handler) (event);

    return true;
}

void BaseElement::mouseDown (const juce::MouseEvent& event)
{
    if (forwardedToParent (event, &BaseElement::mouseDown))
        return;

    if (! event.mods.isLeftButtonDown() || ! selectable)
        return;

    mouseDownPoint = event.getEventRelativeTo (owner).getPosition();

    if (! selected)
    {
        // Remembers that this press did the selecting, so the matching mouseUp does not deselect
        // the element with a command-click.
        pressedToSelect = true;
        owner->selectElement (this, juce::ModifierKeys::currentModifiers.isCommandDown());
    }

    owner->beginSelectionDrag();
}

void BaseElement::mouseDrag (const juce::MouseEvent& event)
{
    if (forwardedToParent (event, &BaseElement::mouseDrag))
        return;

    if (! event.mods.isLeftButtonDown() || ! draggable)
        return;

    const auto offset = getDragOffset (event);
    // The owner moves the whole selection; this element passes its own target area and the cell
    // offset.
    owner->dragSelection (dragStartArea + offset, offset);
}

void BaseElement::mouseUp (const juce::MouseEvent& event)
{
    if (forwardedToParent (event, &BaseElement::mouseUp))
        return;

    // The selection drag is ended on the canvas for every release, whether or not anything moved.
    const auto offset = getDragOffset (event);
    owner->endSelectionDrag (dragStartArea + offset);

    // A release with a zero offset is a click. Without command it calls selectElement with false.
    // With command it deselects an element that was already selected before the press, and only
    // while at least two elements are selected.
    if (offset.isOrigin())
    {
        if (! juce::ModifierKeys::currentModifiers.isCommandDown())
            owner->selectElement (this, false);
        else if (selected && owner->getNumSelected() >= 2 && ! pressedToSelect)
            owner->deselectElement (this);
    }

    pressedToSelect = false;
    hideOwnerOutline();
}

void BaseElement::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Geometry edits reposition the component first; every change, geometry or not, then reaches
    // the kind's hook.
    if (tree == geometry)
        setGridBounds (getGridArea());

    elementTreeChanged (tree, property);
}

//==============================================================================
void ElementBoundsConstrainer::resizeEnd()
{
    // Clears any grey outline that a refused resize step left on the canvas.
    element.hideOwnerOutline();
}

void BasePositioner::applyNewBounds (const juce::Rectangle<int>& pixels)
{
    // Follows the same accept-or-show-refused steps as dragBy, with the area taken from pixels and
    // the orientation unchanged.
    const auto area = element.getOwner()->pixelAreaToGrid (pixels);

    if (element.trySetGeometry (area, element.getOrientation()))
        element.hideOwnerOutline();
    else
        element.showRejectedOutline (area);
}

//==============================================================================
OutlineElement::OutlineElement (PadLayout* canvas)
    : BaseElement (canvas, data_structure::v5::GridElementInterface::createValueTree (element_defaults::frameKey ({})), nullptr)
{
}
