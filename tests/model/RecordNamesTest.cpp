/*
 * Checks the record name lists that v1 through v5 recordNames() return: their sizes, their first
 * and last entries, and that no name repeats within a version. It also checks that version 2
 * begins with version 1's list in the same order. Further tests show that names from different
 * versions compare equal when their text matches, that matching is case-sensitive, and that a tree
 * parsed from layout XML matches every version's root name.
 */
#include "model/RecordNames.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <set>

using namespace data_structure;

TEST (RecordNames, EachVersionDeclaresItsOwnSet)
{
    // Each case pairs one version's list with its expected length and the text of its first and
    // last names.
    struct Case { int version; std::vector<juce::Identifier> names; size_t count; const char* first; const char* last; };

    const Case cases[] = {
        { 1, v1::ids::recordNames(), 57, "SolidColorProperties", "VersionVuroLab" },
        { 2, v2::ids::recordNames(), 59, "SolidColorProperties", "ProjectLayouts" },
        { 3, v3::ids::recordNames(), 40, "StyleAttributes",      "ProjectLayouts" },
        { 4, v4::ids::recordNames(), 41, "CVOutput",             "ProjectLayouts" },
        { 5, v5::ids::recordNames(), 11, "PressureTune",         "ProjectLayouts" },
    };

    for (auto& c : cases)
    {
        // ASSERT ends the whole test on a wrong length, which also skips the remaining cases.
        ASSERT_EQ (c.names.size(), c.count) << "data version " << c.version;
        EXPECT_EQ (c.names.front().toString(), c.first) << "data version " << c.version;
        EXPECT_EQ (c.names.back().toString(), c.last) << "data version " << c.version;

        std::set<juce::String> unique;
        for (auto& name : c.names)
            unique.insert (name.toString());
        // A set drops repeats, so one name listed twice among 57 would leave 56 entries.
        EXPECT_EQ (unique.size(), c.count) << "no name twice in data version " << c.version;
    }

    // Version 2 repeats version 1's names in the same order.
    const auto v1Names = v1::ids::recordNames();
    const auto v2Names = v2::ids::recordNames();
    // std::equal reads only v1Names.size() elements of v2Names, 57 of 59, so this checks a prefix
    // and depends on v2 being at least as long.
    EXPECT_TRUE (std::equal (v1Names.begin(), v1Names.end(), v2Names.begin()));
}

TEST (RecordNames, NamesOfEveryVersionAreEqualByText)
{
    EXPECT_EQ (v1::ids::Geometry, v2::ids::Geometry);
    // juce::Identifier compares by text, so a tree built from the v1 name reports a type equal to
    // the v2 name.
    EXPECT_EQ (juce::ValueTree (v1::ids::Geometry).getType(), v2::ids::Geometry);
    EXPECT_TRUE (juce::ValueTree (v2::ids::Geometry).hasType (v1::ids::Geometry));
    EXPECT_EQ (v3::ids::GridElement, v5::ids::GridElement);
    EXPECT_EQ (v4::ids::Keyboard, v5::ids::Keyboard);

    EXPECT_NE (juce::ValueTree ("geometry").getType(), v1::ids::Geometry) << "names are case-sensitive";
}

TEST (RecordNames, FileFormatSpellingsAreKept)
{
    EXPECT_EQ (v4::ids::CVContinous.toString(), "CVContinous");
    EXPECT_EQ (v1::ids::AbletonLivepadAttributes.toString(), "AbletonLivepadAttributes");
    EXPECT_EQ (v4::ids::ProjectSettings.toString(), "ProjectSettings");
    EXPECT_EQ (v5::ids::VuroLabProject.toString(), "VuroLabProject");
}

TEST (RecordNames, LayoutFileRootMatchesEveryVersion)
{
    // Parsing real XML shows that a tree read from text, not only one built in code, matches each
    // root name.
    auto xml = juce::parseXML ("<VruoLabLayout name=\"x\"/>");
    ASSERT_NE (xml, nullptr);
    const auto tree = juce::ValueTree::fromXml (*xml);

    for (auto& root : { v1::ids::VruoLabLayout, v2::ids::VruoLabLayout, v3::ids::VruoLabLayout,
                        v4::ids::VruoLabLayout, v5::ids::VruoLabLayout })
        EXPECT_TRUE (tree.hasType (root));
}
