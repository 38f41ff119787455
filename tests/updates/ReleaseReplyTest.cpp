#include "updates/ReleaseReply.h"

#include <gtest/gtest.h>

TEST (ReleaseReply, NestingIsCountedOutsideStringsOnly)
{
    const auto nested = [] (int depth) { return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth); };

    struct Case { juce::String json; bool tooDeep; };
    const std::vector<Case> cases {
        { nested (64),                          false },
        { nested (65),                          true },
        { juce::String::repeatedString ("[", 50000), true },
        { "{\"a\": {\"b\": [1, {\"c\": []}]}}",   false },
        { "[\"" + juce::String::repeatedString ("[", 100) + "\"]", false },            // brackets in a string
        { "[\"\\\"" + juce::String::repeatedString ("{", 100) + "\"]", false },        // after an escaped quote, still in the string
        { "[\"\\\\\"," + nested (64) + "]", true },                                   // an escaped backslash escapes nothing more
        { "]]]]" + nested (65),                 true },                                  // stray closers lower nothing
    };

    for (auto& c : cases)
        EXPECT_EQ (jsonNestsDeeperThan (c.json, 64), c.tooDeep) << c.json.substring (0, 80);
}

TEST (ReleaseReply, RefusesWhatTheParserMustNotSee)
{
    const auto release = [] (const juce::String& description)
    {
        return "{\"tag_name\": \"V.1.6.0-abcdefgh\", \"description\": \"" + description + "\", \"assets\": {\"links\": []}}";
    };

    ASSERT_NE (parseReleaseReply (release ("fits")), nullptr);
    EXPECT_EQ (parseReleaseReply (release (juce::String::repeatedString ("x", releaseReplyLimits::maxReplyBytes))), nullptr);
    EXPECT_EQ (parseReleaseReply (juce::String::repeatedString ("[", 50000)), nullptr);
    EXPECT_EQ (parseReleaseReply (juce::String::repeatedString ("{\"a\":", 50000)), nullptr);
    EXPECT_EQ (parseReleaseReply ({}), nullptr);
}
