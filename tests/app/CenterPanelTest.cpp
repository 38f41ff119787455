#include "app/CenterPanel.h"

#include <gtest/gtest.h>

// The canvas keeps the surface's 42 : 24 proportions with the 55 px footswitch
// strip below the grid, centred across and anchored to the top.
TEST (CenterPanel, FitsTheCanvasToThePanel)
{
    const struct { int width, height; juce::Rectangle<int> canvas; } cases[] = {
        { 700, 637, { 0, 0, 700, 455 } },      // the start size: too high, spare height stays below
        { 500, 337, { 3, 0, 493, 337 } },      // the minimum window: too wide, centred
        { 1000, 400, { 198, 0, 603, 400 } },
        { 420, 10000, { 0, 0, 420, 240 + 55 } },
        { 300, 56, { 149, 0, 1, 56 } },        // a one-pixel grid
        { 300, 55, { 150, 0, 0, 55 } },        // no room for the grid
        { 300, 10, { 150, 0, 0, 55 } },
        { 0, 300, { 0, 0, 0, 55 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CenterPanel::fitCanvas (c.width, c.height), c.canvas) << c.width << " x " << c.height;
}
