#include "canvas/BaseElement.h"

#include <gtest/gtest.h>

// Where an element's local cells lie on the surface for each orientation.

TEST (ElementFrame, LocalCellsTurnWithTheOrientation)
{
    const juce::Rectangle<int> area (3, 5, 4, 2);

    struct Case { int orientation; juce::Point<int> local, surface; };

    const Case cases[] = {
        { 3, { 0, 0 }, { 3, 5 } },     // unrotated
        { 3, { 3, 1 }, { 6, 6 } },
        { 1, { 0, 0 }, { 6, 6 } },     // half a turn
        { 1, { 3, 1 }, { 3, 5 } },
        { 0, { 0, 0 }, { 3, 6 } },     // local size 2 x 4
        { 0, { 1, 0 }, { 3, 5 } },
        { 0, { 0, 3 }, { 6, 6 } },
        { 2, { 0, 0 }, { 6, 5 } },
        { 2, { 1, 3 }, { 3, 6 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (element_frame::localCellToFrame (c.local, area, c.orientation), c.surface)
            << "orientation " << c.orientation << ", local " << c.local.toString();

    EXPECT_EQ (element_frame::localSize (area, 3), juce::Point<int> (4, 2));
    EXPECT_EQ (element_frame::localSize (area, 1), juce::Point<int> (4, 2));
    EXPECT_EQ (element_frame::localSize (area, 0), juce::Point<int> (2, 4));
    EXPECT_EQ (element_frame::localSize (area, 2), juce::Point<int> (2, 4));
}

TEST (ElementFrame, NestedAreasMapThroughTheirParentsOrientation)
{
    // a parent of geometry 6 x 4; its local frame is 6 x 4 (orientations 1, 3) or 4 x 6 (0, 2)
    const juce::Rectangle<int> parent (10, 10, 6, 4);
    const juce::Rectangle<int> key (1, 0, 2, 1);   // local cells (1..2, 0)

    struct Case { int orientation; juce::Rectangle<int> inParent; };

    const Case cases[] = {
        { 3, { 1, 0, 2, 1 } },
        { 1, { 3, 3, 2, 1 } },     // columns 6 - 1 - 2 .. 6 - 1, rows 4 - 0 - 1 .. 4 - 0
        { 0, { 0, 1, 1, 2 } },     // columns 0 .. 1, rows 4 - 1 - 2 .. 4 - 1
        { 2, { 5, 1, 1, 2 } },     // columns 6 - 0 - 1 .. 6, rows 1 .. 3
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (element_frame::nestedAreaInParent (key, parent, c.orientation), c.inParent) << "orientation " << c.orientation;

        // every local cell of the key lies inside the mapped area, once moved onto the parent's place
        for (int lx = 0; lx < key.getWidth(); ++lx)
        {
            const auto inParentFrame = element_frame::localCellToFrame ({ lx, 0 }, key, 3);
            const auto onSurface = element_frame::localCellToFrame (inParentFrame, parent, c.orientation);
            EXPECT_TRUE (c.inParent.translated (parent.getX(), parent.getY()).contains (onSurface))
                << "orientation " << c.orientation << ", cell " << lx;
        }
    }
}
