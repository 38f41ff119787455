/*
 * Implements the grid element kinds on a shared base that keeps the element tree, a view of its
 * children and the attribute record. Painting goes cell by cell in local coordinates, so
 * getLocalSize decides how many cells are drawn. Each elementTreeChanged passes on only the edits
 * that alter its kind's picture before calling repaint. The drop finders build candidate
 * rectangles and hand them to the canvas, which keeps the last free one.
 */
#include "GridElements.h"
#include "ElementDefaults.h"
#include "PadLayout.h"

#include "model/RecordInterfaces.h"

#include "BinaryData.h"

namespace
{
    const juce::Identifier orientationKey { "orientation" };
    const juce::Identifier initialXKey { "initialXvalue" };
    const juce::Identifier initialYKey { "initialYValue" };
    const juce::Identifier zoomLevelKey { "zoomLevel" };
    const juce::Identifier positionKey { "position" };
}

//==============================================================================
GridElementBase::GridElementBase (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo)
    : BaseElement (canvas, element, undo),
      view (element),
      attributes (data_structure::v5::GridElementAttributeInterface::getAttributes (view.attribute))
{
}

// The base rebinds first, and then the view and attribute record are rebuilt from the new tree, so
// neither still refers to the old element's children.
void GridElementBase::rebindElementTree (juce::ValueTree element, juce::UndoManager* undo)
{
    BaseElement::rebindElementTree (element, undo);
    view = GridElementTreeView (element);
    attributes = data_structure::v5::GridElementAttributeInterface::getAttributes (view.attribute);
}

juce::Point<int> GridElementBase::getLocalSize() const
{
    return element_frame::localSize (getGridArea(), getOrientation());
}

void GridElementBase::paintStyledCells (juce::Graphics& g, const CellParams& params)
{
    const auto style = readStyleRecord (view.style);
    const auto size = getLocalSize();

    // A zero-sized element paints nothing, which also keeps the byte-sized width and height below
    // from being zero.
    if (size.x <= 0 || size.y <= 0)
        return;

    const auto width = (std::uint8_t) size.x, height = (std::uint8_t) size.y;

    for (int ly = 0; ly < size.y; ++ly)
    {
        for (int lx = 0; lx < size.x; ++lx)
        {
            const auto c = getCellColour (style, (std::uint8_t) lx, (std::uint8_t) ly, width, height, params);
            paintCell (lx, ly, juce::Colour (c.red, c.green, c.blue), g);
        }
    }
}

bool GridElementBase::isStyleChange (const juce::ValueTree& tree) const
{
    return tree.isAChildOf (view.style);
}

float GridElementBase::levelOf (const juce::Identifier& property) const
{
    // The value is cast through int before scaling, so 128 gives 128 / 255, about 0.502.
    return (float) (int) attributes[property] / 255.0f;
}

void GridElementBase::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A change anywhere under the style, to the Style node itself, or to the orientation changes
    // cell colours or layout; any other attribute edit leaves a key's picture as it was.
    if (isStyleChange (tree) || tree.hasType (data_structure::v5::ids::Style) || property == orientationKey)
        repaint();
}

//==============================================================================
bool KeyElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    return canvas.findLastFreeArea (PadLayout::centredCandidates (cell, 0, 11, 11), area);
}

//==============================================================================
bool ButtonElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    std::vector<juce::Rectangle<int>> candidates;

    // Heights 0 to 3 are each tried at widths 0 to 3, and widths 2 and 3 start one column to the
    // left. y = cell.y - height / 2 centres the area, so cell (5, 8) at height 3 gives rows 7 to
    // 9. Later free candidates replace earlier ones, so the tallest free area wins, and among
    // those the widest.
    for (int height = 0; height <= 3; ++height)
    {
        const auto y = cell.y - height / 2;
        candidates.push_back ({ cell.x, y, 0, height });
        candidates.push_back ({ cell.x, y, 1, height });
        candidates.push_back ({ cell.x - 1, y, 2, height });
        candidates.push_back ({ cell.x - 1, y, 3, height });
    }

    return canvas.findLastFreeArea (candidates, area);
}

//==============================================================================
void Fader1dElement::paintCells (juce::Graphics& g)
{
    // Only the initial Y value sets the preview level.
    paintStyledCells (g, CellParams::levels (levelOf (initialYKey), CellParams::allBitsSet()));
}

void Fader1dElement::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Unlike the base, an edit to the Style node itself does not repaint. The initial Y value
    // does, since it sets the preview level.
    if (property == initialYKey || isStyleChange (tree) || property == orientationKey)
        repaint();
}

bool Fader1dElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    std::vector<juce::Rectangle<int>> candidates;

    // Heights 0 to 11 are tried at widths 0, 1 and 2, with the width-2 area reaching one column to
    // the left. Because the last free candidate wins, the tallest, then widest, free fader is
    // placed.
    for (int height = 0; height <= 11; ++height)
    {
        const auto y = cell.y - height / 2;
        candidates.push_back ({ cell.x, y, 0, height });
        candidates.push_back ({ cell.x, y, 1, height });
        candidates.push_back ({ cell.x - 1, y, 2, height });
    }

    return canvas.findLastFreeArea (candidates, area);
}

//==============================================================================
void Fader2dElement::paintCells (juce::Graphics& g)
{
    // The initial X and Y values give the two preview levels.
    paintStyledCells (g, CellParams::levels (levelOf (initialXKey), levelOf (initialYKey)));
}

void Fader2dElement::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == initialYKey || property == initialXKey || property == orientationKey || isStyleChange (tree))
        repaint();
}

//==============================================================================
void APIZoneElement::paintCells (juce::Graphics& g)
{
    const auto size = getLocalSize();

    // Cells whose local x + y is even are black and the rest white, so (0, 0) is black and (1, 0)
    // is white.
    for (int ly = 0; ly < size.y; ++ly)
        for (int lx = 0; lx < size.x; ++lx)
            paintCell (lx, ly, ((lx + ly) & 1) == 0 ? juce::Colours::black : juce::Colours::white, g);
}

void APIZoneElement::elementTreeChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Attribute edits never repaint the checkerboard; only style changes do.
    if (isStyleChange (tree) || tree.hasType (data_structure::v5::ids::Style))
        repaint();
}

//==============================================================================
AbletonLaunchPadElement::AbletonLaunchPadElement (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo)
    : GridElementBase (canvas, element, undo)
{
    // The flags are read at construction, so the first paint already picks the right picture.
    readPadAttributes();
}

void AbletonLaunchPadElement::readPadAttributes()
{
    // A zoom level of exactly 1 selects the large picture, and any nonzero position selects a
    // half.
    large = (int) attributes[zoomLevelKey] == 1;
    half = (int) attributes[positionKey] != 0;
    repaint();
}

void AbletonLaunchPadElement::paintCells (juce::Graphics& g)
{
    struct Picture { const char* data; int size; };

    const Picture pictures[2][2] = {
        { { BinaryData::livepad_full_small_width_42_png, BinaryData::livepad_full_small_width_42_pngSize },
          { BinaryData::livepad_half_small_png, BinaryData::livepad_half_small_pngSize } },
        { { BinaryData::livepad_full_large_width_42_png, BinaryData::livepad_full_large_width_42_pngSize },
          { BinaryData::livepad_half_large_png, BinaryData::livepad_half_large_pngSize } }
    };

    // The first index is the zoom and the second is whole or half, so a large half pad uses
    // pictures[1][1].
    const auto& chosen = pictures[large ? 1 : 0][half ? 1 : 0];
    auto picture = juce::ImageCache::getFromMemory (chosen.data, chosen.size);
    paintPicture (picture, g);
}

void AbletonLaunchPadElement::paintPicture (juce::Image& picture, juce::Graphics& g)
{
    const auto size = getLocalSize();

    // The picture must match the local size exactly, one pixel per cell.
    if (size.x <= 0 || size.y <= 0 || picture.getWidth() != size.x || picture.getHeight() != size.y)
        return;

    // The picture's top row is the element's top row.
    for (int row = 0; row < size.y; ++row)
    {
        for (int column = 0; column < size.x; ++column)
        {
            // Picture rows count down from the top while local rows count the other way, so on a
            // 10-row element picture row 0 becomes local row 9.
            auto ly = size.y - 1 - row;
            paintCell (column, ly, picture.getPixelAt (column, row), g);
        }
    }
}

bool AbletonLaunchPadElement::acceptGeometry (juce::Rectangle<int>& area, int orientation)
{
    // The area is never altered here; it is either accepted as one of the three pad areas or
    // refused.
    if (orientation != 3)
        return false;

    const auto position = element_defaults::livePadPosition (area);

    if (position < 0)
        return false;

    // The position is written through the undo manager, so accepting a geometry can be undone.
    data_structure::v3::AbletonLivepadAttributesInterface::property (positionKey).set (attributes, position, getUndoManager());
    return true;
}

void AbletonLaunchPadElement::elementTreeChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Only the zoom level and position affect the picture, so style edits are ignored.
    if (property == zoomLevelKey || property == positionKey)
        readPadAttributes();
}

bool AbletonLaunchPadElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    const auto whole = element_defaults::livePadArea (0);
    const auto left = element_defaults::livePadArea (1);
    const auto right = element_defaults::livePadArea (2);

    // A free whole surface always wins. Otherwise the cell's column picks the half, and the left
    // half also needs rows 0 to 23, so cell (30, 5) tries only the right half.
    if (canvas.isAreaFree (nullptr, whole))
        area = whole;
    else if (cell.x >= 0 && cell.x < 21 && cell.y >= 0 && cell.y < 24 && canvas.isAreaFree (nullptr, left))
        area = left;
    else if (cell.x >= 21 && cell.x < 42 && canvas.isAreaFree (nullptr, right))
        area = right;
    else
        return false;

    return true;
}
