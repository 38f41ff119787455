// Validating and clamping a full set of properties through their descriptors,
// against reading and writing the same values straight into the tree.

#include "RatioReporter.h"

#include "model/PropertyHolder.h"

#include <memory>
#include <vector>

namespace
{
    // An empty scoped enum on unsigned char, so the set also covers a holder whose type is an
    // enumeration; its range runs from Tracking (0) to Tracking (2).
    enum class Tracking : unsigned char {};

    /** About the properties of a large element: numbers of every width, flags and colours. */
    struct PropertySet
    {
        // Builds 49 descriptors in a fixed order: 16 unsigned bytes (0 to 127), 4 signed bytes
        // (-90 to 90), 4 shorts, 8 colours over the full unsigned 32-bit range, 12 flags, 4 enums
        // and one 64-bit identifier capped at 4294967295.
        PropertySet()
        {
            for (int i = 0; i < 16; ++i)
                add (std::make_unique<PropertyHolder<unsigned char>> ("u8_" + std::to_string (i), 0, 127, "u8"));
            for (int i = 0; i < 4; ++i)
                add (std::make_unique<PropertyHolder<signed char>> ("i8_" + std::to_string (i), -90, 90, "i8"));
            for (int i = 0; i < 4; ++i)
                add (std::make_unique<PropertyHolder<short>> ("i16_" + std::to_string (i), -32768, 32767, "i16"));
            for (int i = 0; i < 8; ++i)
                add (std::make_unique<PropertyHolder<unsigned int>> ("color_" + std::to_string (i), 0, 4294967295u, "u32"));
            for (int i = 0; i < 12; ++i)
                add (std::make_unique<PropertyHolder<bool>> ("flag_" + std::to_string (i), false, true, "bool"));
            for (int i = 0; i < 4; ++i)
                add (std::make_unique<PropertyHolder<Tracking>> ("enum_" + std::to_string (i), Tracking (0), Tracking (2), "enum"));
            add (std::make_unique<PropertyHolder<unsigned long long>> ("uniqueID", 0, 4294967295ull, "u64"));
        }

        // Takes the identifier before the move, because the moved-from pointer is null afterwards;
        // both vectors grow together, so index i names the same property in each.
        void add (std::unique_ptr<PropertyHolderBase> descriptor)
        {
            ids.push_back (descriptor->getIdentifier());
            descriptors.push_back (std::move (descriptor));
        }

        std::vector<std::unique_ptr<PropertyHolderBase>> descriptors;
        std::vector<juce::Identifier> ids;
    };

    // Built once, on the first call, which every benchmark makes before its timed loop, so
    // building the descriptors is never timed.
    const PropertySet& propertySet()
    {
        static const PropertySet set;
        return set;
    }

    // Values that are partly out of range, so that clamping has work to do.
    juce::int64 valueFor (size_t index, juce::int64 round) { return (juce::int64 (index) * 37 + round) % 400 - 100; }

    // Each iteration writes all 49 properties. In round 0, index 0 gets (0 + 0) % 400 - 100 =
    // -100, below the 0 to 127 of its unsigned byte; index 3 gets 111 - 100 = 11.
    void BM_SetThroughDescriptors (benchmark::State& state)
    {
        auto& set = propertySet();
        juce::ValueTree tree ("Element");
        juce::int64 round = 0;

        for (auto _ : state)
        {
            for (size_t i = 0; i < set.descriptors.size(); ++i)
                set.descriptors[i]->set (tree, valueFor (i, round), nullptr);
            // Moving to the next round shifts every value by one, so consecutive iterations never
            // write the same value as before.
            ++round;
        }
    }

    // The reference writes the same values under the same identifiers as plain 64-bit vars, with
    // no range or type applied.
    void BM_SetStraightIntoTree (benchmark::State& state)
    {
        auto& set = propertySet();
        juce::ValueTree tree ("Element");
        juce::int64 round = 0;

        for (auto _ : state)
        {
            for (size_t i = 0; i < set.ids.size(); ++i)
                tree.setProperty (set.ids[i], juce::var (valueFor (i, round)), nullptr);
            ++round;
        }
    }

    // Holds whatever the descriptors stored for the round-0 values, so the reads below see stored
    // values rather than the raw ones.
    juce::ValueTree filledTree()
    {
        auto& set = propertySet();
        juce::ValueTree tree ("Element");
        for (size_t i = 0; i < set.descriptors.size(); ++i)
            set.descriptors[i]->set (tree, valueFor (i, 0), nullptr);
        return tree;
    }

    void BM_ValidateThroughDescriptors (benchmark::State& state)
    {
        auto& set = propertySet();
        const auto tree = filledTree();

        for (auto _ : state)
        {
            bool allValid = true;
            // isValid comes first, so every descriptor is still asked after one has failed;
            // written the other way round, the && would skip the rest.
            for (auto& descriptor : set.descriptors)
                allValid = descriptor->isValid (tree) && allValid;
            benchmark::DoNotOptimize (allValid);
        }
    }

    void BM_ReadStraightFromTree (benchmark::State& state)
    {
        auto& set = propertySet();
        const auto tree = filledTree();

        for (auto _ : state)
        {
            juce::int64 sum = 0;
            // A property that is absent adds nothing; the sum exists only so the reads cannot be
            // optimised away.
            for (auto& id : set.ids)
                if (tree.hasProperty (id))
                    sum += static_cast<juce::int64> (tree.getProperty (id));
            benchmark::DoNotOptimize (sum);
        }
    }
}

// No unit is given, so these report in the library's default, nanoseconds.
BENCHMARK (BM_SetThroughDescriptors);
BENCHMARK (BM_SetStraightIntoTree);
BENCHMARK (BM_ValidateThroughDescriptors);
BENCHMARK (BM_ReadStraightFromTree);

int main (int argc, char** argv)
{
    // Each pair prints the descriptor path's time divided by the plain tree access measured in the
    // same run.
    return runBenchmarksWithRatios (argc, argv, {
        { "BM_SetThroughDescriptors", "BM_SetStraightIntoTree" },
        { "BM_ValidateThroughDescriptors", "BM_ReadStraightFromTree" },
    });
}
