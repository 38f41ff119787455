/*
 * Sizes the canvas to the surface's grid proportions plus the fixed footswitch strip, and paints
 * the space around it in the window background colour.
 */
#include "CenterPanel.h"

CenterPanel::CenterPanel (SideInfoPanel& sidePanel, ProjectManager& projectManager)
    : padLayout (sidePanel, projectManager)
{
    addAndMakeVisible (padLayout);
}

juce::Rectangle<int> CenterPanel::fitCanvas (int width, int height)
{
    const float rowsPerColumn = 0.5714286f;   // 24 rows over 42 columns
    // Heights of 55 or less give a grid height of 0 rather than a negative one.
    auto gridHeight = height >= footswitchStripHeight + 1 ? height - footswitchStripHeight : 0;
    auto canvasWidth = width;
    auto x = 0;

    // When the width would need a taller grid than fits, the width shrinks and the canvas is
    // centred. For example, width 1000 and height 455 give a grid height of 400, a canvas width of
    // 700, x = 150 and the result {150, 0, 700, 455}.
    if ((float) width * rowsPerColumn > (float) gridHeight)
    {
        canvasWidth = (int) ((float) gridHeight / rowsPerColumn);
        x = (width - canvasWidth) / 2;
    }
    else
    {
        // The grid is otherwise limited by the width, and the canvas keeps the full width with x =
        // 0.
        gridHeight = (int) ((float) width * rowsPerColumn);
    }

    return { x, 0, canvasWidth, gridHeight + footswitchStripHeight };
}

void CenterPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CenterPanel::resized()
{
    padLayout.setBounds (fitCanvas (getWidth(), getHeight()));
}
