#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

/**
    Prints the usual console table, then for each (measured, reference) pair the
    ratio of their times in this same run: machine speed cancels out. A budget
    (measured, seconds) prints the share of a time allowance that one run of
    the measured work takes. With repetitions, each benchmark's time is the
    median of its repetitions, so that one disturbed repetition does not
    decide a ratio.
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
                seconds[run.benchmark_name()].push_back (run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit));

        ConsoleReporter::ReportRuns (runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();

        for (auto& [measured, reference] : pairs)
            if (seconds.count (measured) != 0 && seconds.count (reference) != 0 && median (reference) > 0.0)
                std::printf ("ratio %s / %s = %.2f%s\n", measured.c_str(), reference.c_str(),
                             median (measured) / median (reference), medianNote (measured, reference).c_str());

        for (auto& [measured, budget] : budgets)
            if (seconds.count (measured) != 0 && budget > 0.0)
                std::printf ("budget %s / %g ms = %.6f (%.3f ms)%s\n", measured.c_str(), budget * 1000.0,
                             median (measured) / budget, median (measured) * 1000.0, medianNote (measured, measured).c_str());
    }

    /** The median CPU time of a benchmark's repetitions, in seconds. */
    double median (const std::string& name) const
    {
        auto times = seconds.at (name);
        std::sort (times.begin(), times.end());
        const auto middle = times.size() / 2;
        return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
    }

private:
    std::string medianNote (const std::string& a, const std::string& b) const
    {
        const auto count = std::min (seconds.at (a).size(), seconds.at (b).size());
        return count > 1 ? ", medians of " + std::to_string (count) + " repetitions" : std::string();
    }

    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::pair<std::string, double>> budgets;
    std::map<std::string, std::vector<double>> seconds;
};

/**
    A main() that runs every registered benchmark and prints the ratios. Unless
    the command line says otherwise (--benchmark_repetitions), each benchmark
    runs `repetitions` times.
*/
inline int runBenchmarksWithRatios (int argc, char** argv,
                                    std::vector<std::pair<std::string, std::string>> pairs,
                                    std::vector<std::pair<std::string, double>> budgetsInSeconds = {},
                                    int repetitions = 1)
{
    std::vector<char*> arguments (argv, argv + argc);
    std::string repetitionsFlag = "--benchmark_repetitions=" + std::to_string (repetitions);

    if (repetitions > 1 && std::none_of (arguments.begin(), arguments.end(), [] (const char* a)
                                         { return std::string (a).rfind ("--benchmark_repetitions", 0) == 0; }))
        arguments.push_back (repetitionsFlag.data());

    argc = int (arguments.size());
    arguments.push_back (nullptr);
    argv = arguments.data();

    benchmark::Initialize (&argc, argv);
    RatioReporter reporter (std::move (pairs), std::move (budgetsInSeconds));
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
