#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

/**
    Prints the usual console table, then for each (measured, reference) pair the
    ratio of their times in this same run: machine speed cancels out.
*/
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter (std::vector<std::pair<std::string, std::string>> measuredAgainstReference)
        : pairs (std::move (measuredAgainstReference)) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();

        ConsoleReporter::ReportRuns (runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();

        for (auto& [measured, reference] : pairs)
            if (times.count (measured) != 0 && times.count (reference) != 0 && times[reference] > 0.0)
                std::printf ("ratio %s / %s = %.2f\n", measured.c_str(), reference.c_str(),
                             times[measured] / times[reference]);
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs;
    std::map<std::string, double> times;
};

/** A main() that runs every registered benchmark and prints the ratios. */
inline int runBenchmarksWithRatios (int argc, char** argv,
                                    std::vector<std::pair<std::string, std::string>> pairs)
{
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter (std::move (pairs));
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
