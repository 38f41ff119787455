// Painting a full canvas (48 grid elements of every kind with cells, 4
// keyboards, the cell marks and the footswitch panels) at the editor's
// starting size of 1200 x 900 with the software renderer, against filling
// the same image with one colour.

#include "RatioReporter.h"

#include "ui/SideInfoPanel.h"
#include "canvas/ElementDefaults.h"
#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

namespace
{
    using namespace data_structure;
    namespace defaults = element_defaults;

    /** A grid element of each painted kind in turn, on the area. */
    v5::GridElement gridElement (int index, juce::Rectangle<int> area)
    {
        switch (index % 5)
        {
            case 0:  return defaults::key (area);
            case 1:  return defaults::programChangeButton (area);
            case 2:  return defaults::fader1D (area);
            case 3:  return defaults::fader2D (area);
            default: return defaults::apiZone (area);
        }
    }

    struct FullCanvas
    {
        FullCanvas()
        {
            auto layout = projects.currentLayout.getLayoutTree();

            // four key grids along the top left, 8 x 6 cells each
            for (int i = 0; i < 4; ++i)
                layout.appendChild (v5::KeyboardInterface::createValueTree (
                                        defaults::keyboard (defaults::isomorphicKeyboard, { 8 * i, 18, 8, 6 })), nullptr);

            // 42 grid elements of 3 x 6 cells below them, 6 of 3 x 3 beside them
            int index = 0;

            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 14; ++column, ++index)
                    layout.appendChild (v5::GridElementInterface::createValueTree (gridElement (index, { 3 * column, 6 * row, 3, 6 })), nullptr);

            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 3; ++column, ++index)
                    layout.appendChild (v5::GridElementInterface::createValueTree (gridElement (index, { 33 + 3 * column, 18 + 3 * row, 3, 3 })), nullptr);

            canvas.setSize (width, height);
            jassert (canvas.getNumElements() == 52);
        }

        static constexpr int width = 1200, height = 900;

        ProjectManager projects { nullptr, nullptr };
        SideInfoPanel side;
        PadLayout canvas { side, projects };
        juce::Image image { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
    };

    FullCanvas* current = nullptr;

    FullCanvas& fullCanvas()    { return *current; }

    void BM_PaintFullCanvas (benchmark::State& state)
    {
        auto& c = fullCanvas();

        for (auto _ : state)
        {
            juce::Graphics g (c.image);
            c.canvas.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (c.image.getPixelAt (600, 450));
        }
    }

    void BM_FillSameImage (benchmark::State& state)
    {
        auto& c = fullCanvas();

        for (auto _ : state)
        {
            juce::Graphics g (c.image);
            g.fillAll (juce::Colour (0xff242428));
            benchmark::DoNotOptimize (c.image.getPixelAt (600, 450));
        }
    }
}

BENCHMARK (BM_PaintFullCanvas)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FillSameImage)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // JUCE runs for the whole program; the canvas lives inside it.
    juce::ScopedJuceInitialiser_GUI juce;
    FullCanvas canvas;
    current = &canvas;
    return runBenchmarksWithRatios (argc, argv, { { "BM_PaintFullCanvas", "BM_FillSameImage" } });
}
