/*
 * Draws the pad surface, a numColumns x numRows grid of cells above a strip with two footswitch
 * components, and converts between pixel and grid coordinates. Grid rows count upwards from the
 * bottom while pixels count downwards, so every conversion flips y against a row count. The canvas
 * listens to the document's root tree and to layout loads, and hosts the element components, a
 * preview outline and a lasso. resized re-sets every element's grid bounds so its pixel bounds
 * follow the new cell size.
 */
#include "PadLayout.h"

#include "ui/CustomAlertWindow.h"
#include "ui/LearnInterface.h"
#include "ui/UiTexts.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"
#include "model/VersionText.h"

#include <cmath>

namespace
{
    const juce::Colour cellMarkColour { 0xff555555 };

    /** value / divisor rounded to the nearest integer, halves away from zero; 0 when there is no divisor. */
    int roundedRatio (double value, double divisor)
    {
        // For example, with a 10-pixel cell, 14 gives 1 and 15 gives 2. A zero-sized canvas gives
        // 0 instead of a division by zero.
        return divisor > 0.0 ? (int) std::round (value / divisor) : 0;
    }

    /** The rectangle between two corners, whichever way round they lie. */
    juce::Rectangle<int> spanOf (juce::Point<int> a, juce::Point<int> b)
    {
        return { juce::jmin (a.x, b.x), juce::jmin (a.y, b.y), std::abs (b.x - a.x), std::abs (b.y - a.y) };
    }

    bool isReleaseBuild (const data_structure::v1::Version& version)
    {
        // Any other prefix counts as a development build, which makes the constructor show an
        // alert.
        return version.prefix == 'V' || version.prefix == 'v';
    }
}

//==============================================================================
SelectionRectangle::SelectionRectangle (juce::Colour fill, juce::Colour second, float alpha, float borderThickness)
    : fillColour (fill), secondColour (second), fillAlpha (alpha), thickness (borderThickness)
{
    // The lasso passes every click through to the canvas and elements beneath.
    setInterceptsMouseClicks (false, false);
}

void SelectionRectangle::paint (juce::Graphics& g)
{
    g.setColour (fillColour.withAlpha (fillAlpha));
    g.fillRect (getLocalBounds());
    g.drawRect (getLocalBounds().toFloat(), thickness);
}

//==============================================================================
PadLayout::PadLayout (SideInfoPanel& side, ProjectManager& projects)
    : projectManager (projects),
      sidePanel (&side),
      lasso (juce::Colours::grey, juce::Colours::lightgrey, 0.2f, 1.0f),
      outline (this),
      footswitchA (this, "A"),
      footswitchB (this, "B")
{
    // The outline starts hidden; showOutline makes it visible when a preview is needed.
    outline.setPreviewLook (true);
    addChildComponent (outline);
    footswitchA.setName ("A");
    footswitchB.setName ("B");
    addAndMakeVisible (footswitchA);
    addAndMakeVisible (footswitchB);
    footswitches = { &footswitchA, &footswitchB };

    getDocument().getRootTree().addListener (this);
    getDocument().addLayoutLoadListener (this);

    backgroundColour = juce::Colour (0xff242428);
    // Called directly so the current layout is shown at once instead of only on the next load.
    layoutLoaded (getDocument().getLayoutTree());

    helpAttachments.add (new LearnInterface (this, texts::canvasHelp, sidePanel));
    addChildComponent (lasso);

    const auto editorVersion = data_structure::v2::editorSoftwareVersion();

    if (! isReleaseBuild (editorVersion))
        showAlert (juce::MessageBoxIconType::InfoIcon,
                   texts::labDevelopmentVersion + "\n"
                       + "Vuro Lab:" + versionToString (editorVersion, true) + "\n"
                       + "Vuro Data:" + versionToString (data_structure::v2::editorDataVersion(), true) + "\n",
                   this);

    setWantsKeyboardFocus (true);
}

PadLayout::~PadLayout()
{
    getDocument().getRootTree().removeListener (this);
    getDocument().removeLayoutLoadListener (this);
    stopTimer (transactionTimer);

    // The element components tell the canvas when they go: let them find nothing to report.
    helpAttachments.clear();
    // The elements are deleted last, after the lists that point at them have been emptied.
    selection.clear();
    activateListeners.clear();
    elements.clear (true);
}

LayoutDocument& PadLayout::getDocument() const
{
    return projectManager.currentLayout;
}

juce::UndoManager* PadLayout::getUndoManager() const
{
    return getDocument().getUndoManager();
}

juce::ValueTree PadLayout::getLayoutTree() const
{
    return getDocument().getLayoutTree();
}

//==============================================================================
double PadLayout::getCellWidth() const
{
    // Uses the full width, while getCellHeight leaves out the footswitch strip.
    return getWidth() / (double) numColumns;
}

double PadLayout::getCellHeight() const
{
    return getGridPixelArea().getHeight() / (double) numRows;
}

juce::Rectangle<int> PadLayout::getGridPixelArea() const
{
    // jmin keeps the trim within the height, so a short canvas gives an empty area rather than a
    // negative one.
    return getLocalBounds().withTrimmedBottom (juce::jmin (getHeight(), footswitchStripHeight));
}

juce::Point<int> PadLayout::pixelPointToGrid (juce::Point<int> p) const
{
    // Pixel row 0 maps to grid row numRows, the top edge.
    return { roundedRatio (p.x, getCellWidth()), numRows - roundedRatio (p.y, getCellHeight()) };
}

juce::Point<int> PadLayout::gridPointToPixels (juce::Point<int> cell, int rows) const
{
    // Pixels are truncated toward zero. With a 10-pixel cell, rows 8 and cell.y 2, y is 60.
    return { (int) (cell.x * getCellWidth()), (int) ((rows - cell.y) * getCellHeight()) };
}

juce::Rectangle<int> PadLayout::gridAreaToPixels (juce::Rectangle<int> area, int rows) const
{
    const auto cw = getCellWidth(), ch = getCellHeight();
    // a is the area's bottom-left in pixels and b its top-right. With cells of 10, area (1, 2, 3,
    // 4) and rows 8, a is (10, 60) and b is (40, 20), which gives (10, 20, 30, 40).
    const juce::Point<int> a ((int) (area.getX() * cw), (int) ((rows - area.getY()) * ch));
    const juce::Point<int> b ((int) (area.getRight() * cw), (int) ((rows - area.getY() - area.getHeight()) * ch));
    return spanOf (a, b);
}

juce::Rectangle<int> PadLayout::pixelAreaToGrid (juce::Rectangle<int> pixels) const
{
    return spanOf (pixelPointToGrid (pixels.getPosition()), pixelPointToGrid (pixels.getBottomRight()));
}

void PadLayout::clampAreaToGrid (juce::Rectangle<int>& area, bool keepSize) const
{
    // keepSize shrinks the area to at most the grid's size, then slides it inside. For example,
    // width 5 at x numColumns - 2 moves to x numColumns - 5.
    if (keepSize)
    {
        const auto width = juce::jmin (area.getWidth(), numColumns);
        const auto height = juce::jmin (area.getHeight(), numRows);
        area = { juce::jmin (juce::jmax (area.getX(), 0), numColumns - width),
                 juce::jmin (juce::jmax (area.getY(), 0), numRows - height),
                 width, height };
        return;
    }

    // Without keepSize, each edge is clipped separately, so an area partly off the grid loses the
    // part outside.
    const auto left = juce::jlimit (0, numColumns, area.getX());
    const auto right = juce::jlimit (0, numColumns, area.getRight());
    const auto bottom = juce::jlimit (0, numRows, area.getY());
    const auto top = juce::jlimit (0, numRows, area.getBottom());
    area = spanOf ({ left, bottom }, { right, top });
}

void PadLayout::clampPointToGrid (juce::Point<int>& point) const
{
    point = { juce::jlimit (0, numColumns, point.x), juce::jlimit (0, numRows, point.y) };
}

//==============================================================================
void PadLayout::showOutline (juce::Rectangle<int> area, juce::Colour colour)
{
    outline.setHighlightColour (colour);
    // Draws the outline in orientation 3 for the given area.
    outline.writeGeometry (area, 3);
    outline.toFront (false);
    outline.setVisible (true);
}

void PadLayout::hideOutline()
{
    outline.setVisible (false);
}

//==============================================================================
void PadLayout::paint (juce::Graphics& g)
{
    const auto grid = getGridPixelArea().toFloat();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (grid, 10.0f);

    g.setColour (cellMarkColour);
    g.drawRoundedRectangle (grid.getX() + 1.0f, grid.getY() + 1.0f, juce::jmax (grid.getWidth() - 2.0f, 0.0f),
                            juce::jmax (grid.getHeight() - 2.0f, 0.0f), 10.0f, 2.0f);

    // One small dot per cell, cut row by row from the top of the grid picture.
    const auto cellWidth = (float) getCellWidth(), cellHeight = (float) getCellHeight();

    // Stops before the dot loop when the component has no size.
    if (cellWidth <= 0.0f || cellHeight <= 0.0f)
        return;

    auto rows = grid;

    for (int row = 0; row < numRows; ++row)
    {
        // jmin keeps the row from asking for more height than is left after rounding.
        auto cells = rows.removeFromTop (juce::jmin (rows.getHeight(), cellHeight));

        for (int column = 0; column < numColumns; ++column)
        {
            const auto cell = cells.removeFromLeft (juce::jmin (cells.getWidth(), cellWidth));
            // Each dot is one eighth of its cell's width and height, centred in the cell.
            const auto w = cell.getWidth() * 0.125f, h = cell.getHeight() * 0.125f;
            g.fillEllipse (cell.getX() + (cell.getWidth() - w) * 0.5f, cell.getY() + (cell.getHeight() - h) * 0.5f, w, h);
        }
    }
}

void PadLayout::resized()
{
    // Grid areas do not change; setting them again recomputes each element's pixel bounds from the
    // new cell size.
    for (auto* element : elements)
        element->setGridBounds (element->getGridArea());

    const auto w = getWidth(), h = getHeight();
    const auto m = juce::jmin (h, footswitchHeight);
    // Each footswitch takes just under half the width, never less than 0. With w 200, both are 95
    // wide with a 10-pixel gap, and B is aligned to the right edge.
    const auto widthA = juce::jmax (0, juce::jmin (w, w / 2 - 5));
    const auto widthB = juce::jmax (0, juce::jmin (w - widthA, w / 2 - 5));

    footswitchA.setBounds (0, h - m, widthA, m);
    footswitchB.setBounds (w - widthB, h - m, widthB, m);
}
