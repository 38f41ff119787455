// Repainting the colour picker's ring and triangle at their real size of
// 212 x 158 with the software renderer: once with both images rebuilt (as
// after a resize) and once during a hue drag (the triangle rebuilt each
// frame), each against filling an image of the same size with one colour.

#include "RatioReporter.h"

#include "inspector/ColourSelectorTriangle.h"

namespace
{
    struct Picker
    {
        Picker()
        {
            // the lab's layout gives the view 212 x 158
            picker.setSize (220, 200);
            jassert (view().getWidth() == width && view().getHeight() == height);
        }

        ColourSpaceView& view()     { return picker.getColourSpace(); }

        void paintView()
        {
            juce::Graphics g (image);
            view().paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (106, 79));
        }

        static constexpr int width = 212, height = 158;

        ColourSelectorTriangle picker { ColourSelectorTriangle::showPreview | ColourSelectorTriangle::editablePreview, 4 };
        juce::Image image { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
    };

    Picker* current = nullptr;

    void BM_RepaintAfterResize (benchmark::State& state)
    {
        auto& p = *current;

        for (auto _ : state)
        {
            p.view().resized();   // drops both images, as a resize does
            p.paintView();
        }
    }

    void BM_RepaintDuringHueDrag (benchmark::State& state)
    {
        auto& p = *current;
        p.paintView();
        int frame = 0;

        for (auto _ : state)
        {
            p.picker.setHue ((float) (++frame % 100) / 100.0f);
            p.paintView();
        }
    }

    void BM_FillSameImage (benchmark::State& state)
    {
        auto& p = *current;

        for (auto _ : state)
        {
            juce::Graphics g (p.image);
            g.fillAll (juce::Colour (0xff242428));
            benchmark::DoNotOptimize (p.image.getPixelAt (106, 79));
        }
    }
}

BENCHMARK (BM_RepaintAfterResize)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RepaintDuringHueDrag)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FillSameImage)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Picker picker;
    current = &picker;

    // a repaint should take under 4 ms
    return runBenchmarksWithRatios (argc, argv,
                                    { { "BM_RepaintAfterResize", "BM_FillSameImage" },
                                      { "BM_RepaintDuringHueDrag", "BM_FillSameImage" } },
                                    { { "BM_RepaintAfterResize", 0.004 }, { "BM_RepaintDuringHueDrag", 0.004 } });
}
