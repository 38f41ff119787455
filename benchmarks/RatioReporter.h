#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

/**
    Prints the usual console table, then for each (measured, reference) pair the
    ratio of their times in this same run: machine speed cancels out. A budget
    (measured, seconds) prints the share of a time allowance that one run of
    the measured work takes.
*/
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter (std::vector<std::pair<std::string, std::string>> measuredAgainstReference,
                            std::vector<std::pair<std::string, double>> budgetsInSeconds = {})
        : pairs (std::move (measuredAgainstReference)), budgets (std::move (budgetsInSeconds)) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
            {
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
                seconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
            }

        ConsoleReporter::ReportRuns (runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();

        for (auto& [measured, reference] : pairs)
            if (times.count (measured) != 0 && times.count (reference) != 0 && times[reference] > 0.0)
                std::printf ("ratio %s / %s = %.2f\n", measured.c_str(), reference.c_str(),
                             times[measured] / times[reference]);

        for (auto& [measured, budget] : budgets)
            if (seconds.count (measured) != 0 && budget > 0.0)
                std::printf ("budget %s / %g ms = %.6f (%.3f ms)\n", measured.c_str(), budget * 1000.0,
                             seconds[measured] / budget, seconds[measured] * 1000.0);
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::pair<std::string, double>> budgets;
    std::map<std::string, double> times, seconds;
};

/** A main() that runs every registered benchmark and prints the ratios. */
inline int runBenchmarksWithRatios (int argc, char** argv,
                                    std::vector<std::pair<std::string, std::string>> pairs,
                                    std::vector<std::pair<std::string, double>> budgetsInSeconds = {})
{
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter (std::move (pairs), std::move (budgetsInSeconds));
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
