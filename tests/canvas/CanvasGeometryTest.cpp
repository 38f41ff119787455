#include "CanvasFixture.h"

#include <gtest/gtest.h>

// The expected values are worked out by hand: cell width = width / 42, cell
// height = (height - 55) / 24, rounding to the nearest with halves away from
// zero, pixel positions truncated.

using namespace canvas_test;

namespace
{
    /** A cell mark's middle pixel: the mark's grey, give or take its anti-aliased edge. */
    bool isMark (juce::Colour c)
    {
        return std::abs (c.getRed() - 0x55) <= 8 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
    }
}

TEST (CanvasGeometry, PixelsMapToTheNearestGridLineAtEverySize)
{
    struct Case { int width, height; juce::Point<int> pixel, grid; };

    const Case cases[] = {
        // 20 x 20 px cells
        { 840, 535, { 30, 470 }, { 2, 0 } },    // 1.5 -> 2, 23.5 -> 24
        { 840, 535, { 0, 0 }, { 0, 24 } },      // the top left corner is line 24
        { 840, 535, { 840, 480 }, { 42, 0 } },
        { 840, 535, { 10, 10 }, { 1, 23 } },    // half-way goes away from zero
        { 840, 535, { 30, 495 }, { 2, -1 } },   // below the grid picture
        // the editor page at 1200 x 900: 700 x 455, cells of 16.67 px
        { 700, 455, { 100, 100 }, { 6, 18 } },
        { 700, 455, { 158, 133 }, { 9, 16 } },
        // 25 x 25 px cells
        { 1050, 655, { 37, 612 }, { 1, 0 } },
        // the editor page at 1000 x 600: 493 x 337, cells of 11.738 x 11.75 px
        { 493, 337, { 300, 100 }, { 26, 15 } },
    };

    for (const auto& c : cases)
    {
        Canvas canvas (c.width, c.height);
        EXPECT_EQ (canvas.canvas.pixelPointToGrid (c.pixel), c.grid) << c.width << "x" << c.height << " at " << c.pixel.toString();
    }
}

TEST (CanvasGeometry, GridAreasMapToPixelsAndBack)
{
    struct Case { int width, height; juce::Rectangle<int> area, pixels; };

    const Case cases[] = {
        { 840, 535, { 2, 0, 3, 1 }, { 40, 460, 60, 20 } },
        { 840, 535, { 0, 0, 42, 24 }, { 0, 0, 840, 480 } },
        // x: 9 * 16.67 = 150, 11 * 16.67 = 183.3; y: 19 * 16.67 = 316.7, 8 * 16.67 = 133.3
        { 700, 455, { 9, 5, 2, 11 }, { 150, 133, 33, 183 } },
        { 1050, 655, { 10, 10, 4, 2 }, { 250, 300, 100, 50 } },
        // x: 11.738 -> 11, 23.476 -> 23; y: 23 * 11.75 = 270.25, 22 * 11.75 = 258.5
        { 493, 337, { 1, 1, 1, 1 }, { 11, 258, 12, 12 } },
    };

    for (const auto& c : cases)
    {
        Canvas canvas (c.width, c.height);
        EXPECT_EQ (canvas.canvas.gridAreaToPixels (c.area, PadLayout::numRows), c.pixels) << c.width << "x" << c.height;
        EXPECT_EQ (canvas.canvas.pixelAreaToGrid (c.pixels), c.area) << c.width << "x" << c.height;
    }

    Canvas canvas;
    EXPECT_EQ (canvas.canvas.gridPointToPixels ({ 2, 1 }, 24), juce::Point<int> (40, 460));
    EXPECT_EQ (canvas.canvas.gridAreaToPixels ({ 0, 0, 2, 2 }, 4), juce::Rectangle<int> (0, 40, 40, 40));   // a keyboard 4 rows high
}

TEST (CanvasGeometry, AreasAreClampedIntoTheGrid)
{
    struct Case { juce::Rectangle<int> area; bool keepSize; juce::Rectangle<int> clamped; };

    const Case cases[] = {
        { { 40, 20, 5, 6 }, true, { 37, 18, 5, 6 } },
        { { 40, 20, 5, 6 }, false, { 40, 20, 2, 4 } },
        { { -3, -2, 5, 5 }, true, { 0, 0, 5, 5 } },
        { { -3, -2, 5, 5 }, false, { 0, 0, 2, 3 } },
        { { 0, 0, 50, 30 }, true, { 0, 0, 42, 24 } },
        { { 45, 30, 3, 3 }, false, { 42, 24, 0, 0 } },
    };

    Canvas canvas;

    for (const auto& c : cases)
    {
        auto area = c.area;
        canvas.canvas.clampAreaToGrid (area, c.keepSize);
        EXPECT_EQ (area, c.clamped) << c.area.toString() << (c.keepSize ? " keeping its size" : " clipped");
    }

    juce::Point<int> point (-4, 30);
    canvas.canvas.clampPointToGrid (point);
    EXPECT_EQ (point, juce::Point<int> (0, 24));
}

TEST (CanvasGeometry, EveryCellHasItsMark)
{
    Canvas canvas;
    const auto image = canvas.snapshot();
    const auto background = juce::Colour (0xff242428);

    int marks = 0;

    for (int row = 0; row < 24; ++row)
    {
        for (int column = 0; column < 42; ++column)
        {
            // a dot of 2.5 px in the middle of each 20 px cell; the cell's corner stays background
            marks += isMark (image.getPixelAt (column * 20 + 10, row * 20 + 10)) ? 1 : 0;

            if (column > 0 && row > 0)
            {
                EXPECT_EQ (image.getPixelAt (column * 20, row * 20), background) << "cell " << column << ", " << row;
            }
        }
    }

    EXPECT_EQ (marks, 42 * 24);
}

TEST (CanvasGeometry, FootswitchesShareTheStripBelowTheGrid)
{
    struct Case { int width, height; juce::Rectangle<int> a, b; };

    const Case cases[] = {
        { 840, 535, { 0, 485, 415, 50 }, { 425, 485, 415, 50 } },
        { 701, 455, { 0, 405, 345, 50 }, { 356, 405, 345, 50 } },
        { 700, 40, { 0, 0, 345, 40 }, { 355, 0, 345, 40 } },   // no grid picture at all
        { 6, 20, { 0, 0, 0, 20 }, { 6, 0, 0, 20 } },           // too narrow for either
    };

    for (const auto& c : cases)
    {
        Canvas canvas (c.width, c.height);
        EXPECT_EQ (canvas.canvas.getFootswitch (0).getBounds(), c.a) << c.width << "x" << c.height;
        EXPECT_EQ (canvas.canvas.getFootswitch (1).getBounds(), c.b) << c.width << "x" << c.height;
    }

    // a panel of 100 x 50 keeps its title at (0, 5, 95, 30)
    Canvas canvas;
    auto& footswitch = canvas.canvas.getFootswitch (0);
    footswitch.setSize (100, 50);
    ASSERT_EQ (footswitch.getNumChildComponents(), 1);
    EXPECT_EQ (footswitch.getChildComponent (0)->getBounds(), juce::Rectangle<int> (0, 5, 95, 30));
}

TEST (CanvasGeometry, ACanvasWithoutGridPictureDividesByNothingAndDrawsNothingThere)
{
    for (auto size : { juce::Point<int> (700, 55), juce::Point<int> (700, 30), juce::Point<int> (0, 0), juce::Point<int> (0, 455) })
    {
        Canvas canvas (size.x, size.y);
        EXPECT_TRUE (canvas.canvas.getCellWidth() == 0.0 || canvas.canvas.getCellHeight() == 0.0);

        // every grid point maps to a line the grid has
        const auto point = canvas.canvas.pixelPointToGrid ({ 20, 20 });
        EXPECT_TRUE (point.x >= 0 && point.x <= 42 && point.y >= 0 && point.y <= 24) << point.toString();
        EXPECT_TRUE (canvas.canvas.pixelAreaToGrid ({ 5, 5, 40, 20 }).isEmpty());

        // elements may still be placed (they keep their cells) and are drawn with no size
        EXPECT_TRUE (canvas.canvas.addElement ({ 10, 10 }, 0));
        EXPECT_TRUE (canvas.lastElement()->getBounds().isEmpty());

        if (size.x > 0 && size.y > 0)
        {
            const auto image = canvas.snapshot();

            // only the footswitch panels are drawn: the 5 px above them stay empty
            if (size.y > 50)
            {
                for (int x = 0; x < size.x; ++x)
                    EXPECT_TRUE (image.getPixelAt (x, 2).isTransparent()) << "at x " << x;
            }
        }
    }
}

TEST (CanvasGeometry, ElementsOfNoSizeFromAFileDrawNothing)
{
    Canvas canvas;

    // what a file may hold: an element of no width and a keyboard whose keys have no width
    auto fader = defaults::fader1D ({ 5, 5, 0, 4 });
    auto keyboard = defaults::keyboard (defaults::isomorphicKeyboard, { 20, 4, 8, 8 });
    keyboard.keyboardAttributes[108 - 104] = 0;

    canvas.layout().appendChild (v5::GridElementInterface::createValueTree (fader), nullptr);
    canvas.layout().appendChild (v5::KeyboardInterface::createValueTree (keyboard), nullptr);
    ASSERT_EQ (canvas.canvas.getNumElements(), 2);

    EXPECT_TRUE (canvas.canvas.getElement (0)->getBounds().isEmpty());
    EXPECT_EQ (canvas.projects.currentLayout.getSingleElementCount(), 1);   // the fader; the keyboard shows no keys

    const auto image = canvas.snapshot();
    EXPECT_TRUE (isMark (image.getPixelAt (5 * 20 + 10, (24 - 5 - 1) * 20 + 10)));   // just the cell mark
}
