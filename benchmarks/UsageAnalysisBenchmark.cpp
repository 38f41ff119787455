// What a MIDI panel asks of the usage analysis on an edit, on a project of
// eight full layouts: the project's control-change total, a layout's
// control-voltage total, a free controller number, the used and free API-zone
// indexes and the least used output (each built from the trees as the panels
// do), against a plain copy of the project's device image.

#include "FullLayout.h"
#include "RatioReporter.h"

#include "project/UsageAnalysis.h"

#include <memory>

namespace
{
    using namespace data_structure;

    /** The project tree, and its image written once. */
    struct FullProject
    {
        FullProject()
        {
            v5::VuroLabProjectInterface::createBlankDataStruct (bytesOf (*image));
            v5::VuroLabProjectInterface::createDataStruct (tree, bytesOf (*image));
        }

        juce::ValueTree tree = full_layout::fullProject();
        std::unique_ptr<v5::Project> image = std::make_unique<v5::Project>();
    };

    juce::ValueTree firstLayout (const juce::ValueTree& project)
    {
        return project.getChildWithName ("ProjectLayouts").getChild (0)
                      .getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout");
    }

    void BM_CopyProjectImage (benchmark::State& state)
    {
        FullProject project;
        auto copy = std::make_unique<v5::Project>();

        for (auto _ : state)
        {
            std::memcpy (copy.get(), project.image.get(), sizeof (v5::Project));
            benchmark::DoNotOptimize (copy.get());
            benchmark::ClobberMemory();
        }
    }

    void BM_ProjectCCTotal (benchmark::State& state)
    {
        FullProject project;

        for (auto _ : state)
            benchmark::DoNotOptimize (countProjectCCUsage (*project.image));
    }

    void BM_LayoutCVTotal (benchmark::State& state)
    {
        FullProject project;

        for (auto _ : state)
            benchmark::DoNotOptimize (countLayoutCvOutputUsage (project.image->layouts[0]));
    }

    void BM_FreeControllerNumber (benchmark::State& state)
    {
        FullProject project;

        for (auto _ : state)
            benchmark::DoNotOptimize (findLeastUsedControllers (project.tree, 0, 1, { 7 }));
    }

    void BM_UsedAPIZoneIndexes (benchmark::State& state)
    {
        FullProject project;

        for (auto _ : state)
            benchmark::DoNotOptimize (getUsedAPIZoneIndexes (project.tree));
    }

    void BM_FreeAPIZoneIndex (benchmark::State& state)
    {
        FullProject project;

        for (auto _ : state)
            benchmark::DoNotOptimize (findFreeAPIZoneIndex (project.tree));
    }

    void BM_LeastUsedCvOutput (benchmark::State& state)
    {
        FullProject project;
        const auto layout = firstLayout (project.tree);
        v5::Layout image;

        for (auto _ : state)
        {
            const auto written = writeLayoutImage (layout, image);
            benchmark::DoNotOptimize (written ? findLeastUsedCvOutput (image, {}) : -1);
        }
    }
}

BENCHMARK (BM_CopyProjectImage)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProjectCCTotal)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LayoutCVTotal)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FreeControllerNumber)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_UsedAPIZoneIndexes)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FreeAPIZoneIndex)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LeastUsedCvOutput)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // A panel runs these on every edit: each within half a millisecond.
    const char* measured[] { "BM_ProjectCCTotal", "BM_LayoutCVTotal", "BM_FreeControllerNumber",
                             "BM_UsedAPIZoneIndexes", "BM_FreeAPIZoneIndex", "BM_LeastUsedCvOutput" };
    std::vector<std::pair<std::string, std::string>> ratios;
    std::vector<std::pair<std::string, double>> budgets;

    for (auto* name : measured)
    {
        ratios.push_back ({ name, "BM_CopyProjectImage" });
        budgets.push_back ({ name, 0.0005 });
    }

    return runBenchmarksWithRatios (argc, argv, ratios, budgets);
}
