#include "CanvasFixture.h"

#include "app/ComposePanel.h"
#include "canvas/GridElements.h"
#include "canvas/StyleRecords.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

using namespace canvas_test;

namespace
{
    /** The middle pixel of a cell on the 840 x 535 canvas (20 px cells). */
    juce::Point<int> cellCentre (int x, int y)     { return { x * 20 + 10, (23 - y) * 20 + 10 }; }

    /** A key at (10, 10, 4, 4) with another at (20, 10, 4, 4), on the desktop for the mouse. */
    BaseElement* keyBesideAnother (Canvas& canvas)
    {
        EXPECT_TRUE (canvas.insertKey ({ 20, 10, 4, 4 }));
        EXPECT_TRUE (canvas.insertKey ({ 10, 10, 4, 4 }));
        canvas.putOnDesktop();
        return canvas.elementOn ({ 10, 10, 4, 4 });
    }

    juce::Colour colourOf (std::uint32_t rgb)       { return juce::Colour ((juce::uint32) (0xff000000u | rgb)); }

    /** The device's blend of two 0xRRGGBB colours at t, written out. */
    juce::Colour mixOf (std::uint32_t a, std::uint32_t b, int t)
    {
        auto channel = [t] (std::uint32_t x, std::uint32_t y) { return (juce::uint8) (((int) x * (255 - t) + (int) y * (t + 1)) >> 8); };
        return juce::Colour (channel ((a >> 16) & 0xff, (b >> 16) & 0xff), channel ((a >> 8) & 0xff, (b >> 8) & 0xff),
                             channel (a & 0xff, b & 0xff));
    }
}

TEST (Elements, MovesAndResizesAreRefusedOnOverlapAndOutsideTheGrid)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> asked;
        int orientation;
        bool accepted;
        juce::Rectangle<int> result;
    };

    // the element at (10, 10, 4, 4), another one at (20, 10, 4, 4)
    const Case cases[] = {
        { "move", { 12, 14, 4, 4 }, 3, true, { 12, 14, 4, 4 } },
        { "move until touching", { 16, 10, 4, 4 }, 3, true, { 16, 10, 4, 4 } },
        { "move onto the other", { 17, 10, 4, 4 }, 3, false, { 10, 10, 4, 4 } },
        { "move past the right edge stops at it", { 40, 10, 4, 4 }, 3, true, { 38, 10, 4, 4 } },
        { "move below the bottom stops at it", { 10, -3, 4, 4 }, 3, true, { 10, 0, 4, 4 } },
        { "resize onto the other", { 10, 10, 11, 4 }, 3, false, { 10, 10, 4, 4 } },
        { "resize until touching", { 10, 10, 10, 4 }, 3, true, { 10, 10, 10, 4 } },
        { "resize past the top is clipped", { 10, 10, 4, 20 }, 3, true, { 10, 10, 4, 14 } },
        { "resize wholly outside", { 45, 10, 3, 4 }, 3, false, { 10, 10, 4, 4 } },
        { "resize to nothing", { 10, 10, 0, 4 }, 3, false, { 10, 10, 4, 4 } },
        { "turn in place", { 10, 10, 4, 4 }, 0, true, { 10, 10, 4, 4 } },
        { "turn onto the other", { 17, 10, 4, 4 }, 1, false, { 10, 10, 4, 4 } },
    };

    for (const auto& c : cases)
    {
        Canvas canvas;
        ASSERT_TRUE (canvas.insertKey ({ 20, 10, 4, 4 }));
        ASSERT_TRUE (canvas.insertKey ({ 10, 10, 4, 4 }));
        auto* element = canvas.elementOn ({ 10, 10, 4, 4 });

        EXPECT_EQ (element->trySetGeometry (c.asked, c.orientation), c.accepted) << c.name;
        EXPECT_EQ (element->getGridArea(), c.result) << c.name;
        EXPECT_EQ (element->getOrientation(), c.accepted ? c.orientation : 3) << c.name;
        EXPECT_EQ (element->getBounds(), canvas.canvas.gridAreaToPixels (c.result, 24)) << c.name;

        if (c.accepted)
        {
            canvas.undo().undo();
            EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (10, 10, 4, 4)) << c.name << " undone";
        }
    }
}

TEST (Elements, DraggingOntoAnotherShowsTheRefusedAreaAndLeavesTheElement)
{
    Canvas canvas;
    auto* element = keyBesideAnother (canvas);
    ASSERT_NE (element, nullptr);
    auto& outline = canvas.canvas.getOutline();

    // three cells right: free
    const auto from = cellCentre (11, 11).toFloat();
    gui_test::dragMouse (canvas.canvas, from, from + juce::Point<float> (60.0f, 0.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (13, 10, 4, 4));
    EXPECT_FALSE (outline.isVisible());

    // on towards the other: it follows until it would overlap, then the grey outline shows the refused place
    gui_test::moveMouse (canvas.canvas, from + juce::Point<float> (60.0f, 0.0f));
    const auto moved = cellCentre (14, 11).toFloat();
    gui_test::dragMouse (canvas.canvas, moved, moved + juce::Point<float> (100.0f, 20.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (16, 10, 4, 4));
    EXPECT_TRUE (outline.isVisible());
    EXPECT_EQ (outline.getGridArea(), juce::Rectangle<int> (18, 9, 4, 4));

    // releasing there leaves it where it last fitted and hides the outline
    gui_test::moveMouse (canvas.canvas, moved + juce::Point<float> (100.0f, 20.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (16, 10, 4, 4));
    EXPECT_FALSE (outline.isVisible());
    EXPECT_TRUE (element->isSelected());
    EXPECT_EQ (canvas.canvas.getNumSelected(), 1);
}

TEST (Elements, ResizingByTheBorderSnapsToWholeCells)
{
    Canvas canvas;
    auto* element = keyBesideAnother (canvas);
    ASSERT_NE (element, nullptr);

    // the right edge of the element is at x = 280; drag it 47 px right (2.35 cells)
    const juce::Point<float> edge (279.0f, (float) element->getBounds().getCentreY());
    gui_test::dragMouse (canvas.canvas, edge, edge + juce::Point<float> (47.0f, 0.0f));
    gui_test::moveMouse (canvas.canvas, edge + juce::Point<float> (47.0f, 0.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (10, 10, 6, 4));
    EXPECT_EQ (element->getBounds(), juce::Rectangle<int> (200, 200, 120, 80));

    // on towards the other element: the edge follows up to it, then the refused size shows in grey
    const juce::Point<float> newEdge (319.0f, edge.y);
    gui_test::dragMouse (canvas.canvas, newEdge, newEdge + juce::Point<float> (100.0f, 0.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (10, 10, 10, 4));
    EXPECT_TRUE (canvas.canvas.getOutline().isVisible());
    EXPECT_EQ (canvas.canvas.getOutline().getGridArea(), juce::Rectangle<int> (10, 10, 11, 4));

    // releasing over the refused size keeps the last accepted one and hides the outline
    gui_test::moveMouse (canvas.canvas, newEdge + juce::Point<float> (100.0f, 0.0f));
    EXPECT_EQ (element->getGridArea(), juce::Rectangle<int> (10, 10, 10, 4));
    EXPECT_FALSE (canvas.canvas.getOutline().isVisible());
}

TEST (Elements, LivePadsFollowTheirAreaAndRefuseToTurn)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, livePadTool));
    auto* pads = canvas.lastElement();
    auto attributes = pads->getElementTree().getChildWithName ("GridElementAttribute").getChild (0);
    canvas.undo().beginNewTransaction();

    EXPECT_TRUE (pads->trySetGeometry ({ 0, 0, 21, 24 }, 3));
    EXPECT_EQ ((int) attributes["position"], 1);
    EXPECT_TRUE (pads->trySetGeometry ({ 21, 0, 21, 24 }, 3));
    EXPECT_EQ ((int) attributes["position"], 2);

    EXPECT_FALSE (pads->trySetGeometry ({ 21, 0, 21, 24 }, 1));
    EXPECT_FALSE (pads->trySetGeometry ({ 5, 0, 21, 24 }, 3));
    EXPECT_FALSE (pads->trySetGeometry ({ 0, 0, 20, 24 }, 3));

    // the position changed with the geometry, in the same undo step
    canvas.undo().undo();
    EXPECT_EQ (pads->getGridArea(), juce::Rectangle<int> (0, 0, 42, 24));
    EXPECT_EQ ((int) attributes["position"], 0);
}

TEST (Elements, CellsAreLitInTheElementsStyle)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, fader1DTool));   // (9, 5, 2, 11)
    ASSERT_TRUE (canvas.canvas.addElement ({ 30, 12 }, apiZoneTool));    // (25, 7, 11, 11)
    const auto image = canvas.snapshot();

    // the new fader at its initial level 127 / 255 on 11 rows: L0 = 4.98, L = 5, t = 245;
    // bar 0x8100FF, edge 0xFFFFFF, background 0x000000
    struct Case { juce::Point<int> cell; juce::Colour colour; };

    const Case cases[] = {
        { { 9, 5 }, colourOf (0x8100ff) },
        { { 10, 8 }, colourOf (0x8100ff) },
        { { 9, 9 }, mixOf (0xffffff, 0x8100ff, 245) },
        { { 10, 10 }, mixOf (0x000000, 0xffffff, 245) },
        { { 9, 11 }, colourOf (0x000000) },
        { { 10, 15 }, colourOf (0x000000) },
        // the API zone's checkerboard: black where lx + ly is even
        { { 25, 7 }, juce::Colours::black },
        { { 26, 7 }, juce::Colours::white },
        { { 26, 8 }, juce::Colours::black },
    };

    for (const auto& c : cases)
        EXPECT_EQ (image.getPixelAt (cellCentre (c.cell.x, c.cell.y).x, cellCentre (c.cell.x, c.cell.y).y), c.colour)
            << "cell " << c.cell.toString();

    // the dot is 0.6 of the cell, centred: 12 x 12 px with 4 px margins, so the cell's corner is background
    EXPECT_EQ (image.getPixelAt (9 * 20 + 2, (23 - 5) * 20 + 2), juce::Colour (0xff242428));
    EXPECT_EQ (image.getPixelAt (9 * 20 + 5, (23 - 5) * 20 + 10), colourOf (0x8100ff));

    // the selected element (the zone) wears the white border, the other the dark grey one
    EXPECT_GT (image.getPixelAt (25 * 20 + 100, (24 - 18) * 20 + 1).getBrightness(), 0.8f);
    EXPECT_LT (image.getPixelAt (9 * 20 + 20, (24 - 16) * 20 + 1).getBrightness(), 0.4f);
}

TEST (Elements, EditsOfTheStyleOrLevelRepaintAndTheMidiDoesNot)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, fader1DTool));
    auto* fader = canvas.lastElement();
    auto attributes = fader->getElementTree().getChildWithName ("GridElementAttribute").getChild (0);

    // the level moves the lit rows: at 255 every row is bar-coloured
    attributes.setProperty ("initialYValue", 255, &canvas.undo());
    auto image = canvas.snapshot();
    EXPECT_EQ (image.getPixelAt (cellCentre (9, 14).x, cellCentre (9, 14).y), colourOf (0x8100ff));

    auto bar = fader->getElementTree().getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0);
    bar.setProperty ("barColor", 0x00ff00, &canvas.undo());
    image = canvas.snapshot();
    EXPECT_EQ (image.getPixelAt (cellCentre (9, 5).x, cellCentre (9, 5).y), colourOf (0x00ff00));
}

TEST (Elements, LoadingALayoutShowsEveryElementAndSelectsTheLast)
{
    Canvas canvas;
    auto file = v5::VruoLabLayoutInterface::createDefaultValueTree ("Three");
    auto layout = v5::RevisionsInterface::getLayoutTagOf (file.getChildWithName ("Revisions")).getChildWithName ("Layout");
    layout.appendChild (v5::GridElementInterface::createValueTree (defaults::key ({ 0, 0, 2, 2 })), nullptr);
    layout.appendChild (v5::GridElementInterface::createValueTree (defaults::fader1D ({ 5, 0, 2, 8 })), nullptr);
    layout.appendChild (v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::isomorphicKeyboard, { 20, 0, 8, 8 })), nullptr);

    ASSERT_TRUE (canvas.projects.currentLayout.loadLayout (file));
    ASSERT_EQ (canvas.canvas.getNumElements(), 3);
    EXPECT_EQ (canvas.canvas.getSelection(), juce::Array<BaseElement*> (canvas.canvas.getElement (2)));
    EXPECT_EQ (canvas.log.active, canvas.canvas.getElement (2)->getElementTree());
    EXPECT_TRUE (canvas.canvas.getFootswitch (0).hasFootswitchTree());

    // an element leaving the tree takes its component with it, and the selection
    canvas.layout().removeChild (canvas.layout().getChildWithName ("Keyboard"), &canvas.undo());
    EXPECT_EQ (canvas.canvas.getNumElements(), 2);
    EXPECT_EQ (canvas.canvas.getNumSelected(), 0);
    EXPECT_FALSE (canvas.log.active.isValid());
}

TEST (Elements, FootswitchPanelsSelectTheirFootswitch)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.canvas.addElement ({ 10, 10 }, keyTool));
    canvas.putOnDesktop();

    auto& footswitchB = canvas.canvas.getFootswitch (1);
    gui_test::pressAndRelease (canvas.canvas, footswitchB.getBounds().getCentre().toFloat());

    EXPECT_TRUE (footswitchB.isSelected());
    EXPECT_FALSE (canvas.canvas.getFootswitch (0).isSelected());
    EXPECT_EQ (canvas.canvas.getNumSelected(), 0);
    EXPECT_EQ (canvas.log.active, footswitchB.getFootswitchTree());

    // an unbound panel ignores the press and leaves the selection alone
    footswitchB.clearFootswitchTree();
    auto& footswitchA = canvas.canvas.getFootswitch (0);
    footswitchA.clearFootswitchTree();
    gui_test::pressAndRelease (canvas.canvas, footswitchA.getBounds().getCentre().toFloat());
    EXPECT_FALSE (footswitchA.isSelected());
    EXPECT_TRUE (footswitchB.isSelected());
}

TEST (Elements, LivePadsShowThePictureOfTheirZoomAndHalf)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.insertKey ({ 0, 0, 2, 2 }));
    ASSERT_TRUE (canvas.canvas.addElement ({ 30, 10 }, livePadTool));   // the right half, large pads
    canvas.canvas.getOutline().setVisible (false);

    const auto picture = juce::ImageCache::getFromMemory (BinaryData::livepad_half_large_png, BinaryData::livepad_half_large_pngSize);
    ASSERT_EQ (picture.getWidth(), 21);
    ASSERT_EQ (picture.getHeight(), 24);

    const auto image = canvas.snapshot();
    const auto background = juce::Colour (0xff242428);

    // picture row r lands on the element's row 23 - r: the top row on top
    for (auto [column, row] : { std::pair<int, int> { 0, 0 }, { 5, 0 }, { 20, 3 }, { 7, 12 }, { 3, 23 } })
    {
        const auto cell = cellCentre (21 + column, 23 - row);
        EXPECT_EQ (image.getPixelAt (cell.x, cell.y), background.overlaidWith (picture.getPixelAt (column, row)))
            << "picture pixel " << column << ", " << row;
    }
}
