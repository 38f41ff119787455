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
        { "['\"', " + nested (65) + ", '\"']",    true },                                // the parser reads single-quoted strings too
        { "['" + juce::String::repeatedString ("[", 100) + "']", false },
        { "['\\'\"', " + nested (65) + "]",      true },                                // an escaped quote does not end one
        { "[\"'\", " + nested (65) + "]",         true },                                // an apostrophe in a double-quoted string opens nothing
        { "[-\", " + nested (65) + "]",          true },                                // the parser takes the character after a minus as a digit
        { "[" + juce::String::repeatedString ("[-],", 65) + "0" + juce::String::repeatedString ("]", 66), true },
        { "[- 1]",                              true },                                  // so a minus must be followed by a digit
        { "[-1, -0.5e-3, \"-[\"]",              false },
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

    // A double quote inside a single-quoted string hides nothing from the count.
    const auto deepLinks = juce::String::repeatedString ("[", 65) + juce::String::repeatedString ("]", 65);
    EXPECT_EQ (parseReleaseReply ("{\"tag_name\": \"V.1.6.0-abcdefgh\", \"description\": 'the 12\" pad', "
                                  "\"assets\": {\"links\": " + deepLinks + "}}"), nullptr);

    // Nor does a closing bracket the parser takes as a number's first digit.
    const auto minusLinks = "[" + juce::String::repeatedString ("[-],", 65) + "0" + juce::String::repeatedString ("]", 66);
    EXPECT_EQ (parseReleaseReply ("{\"tag_name\": \"V.1.6.0-abcdefgh\", \"assets\": {\"links\": " + minusLinks + "}}"), nullptr);
}

TEST (ReleaseReply, TakesOnlyWellFormedUtf8)
{
    struct Case { const char* name; std::string bytes; bool wellFormed; };
    const std::vector<Case> cases {
        { "ASCII",                   "{\"a\": 1}",             true },
        { "two, three, four bytes",  "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", true },
        { "a lone continuation",     "\xa2",                   false },
        { "an overlong quote",       "\xc0\xa2",               false },
        { "an overlong bracket",     "\xc1\x9b",               false },
        { "a cut sequence",          "\xe0\xa0\"",             false },
        { "a surrogate",             "\xed\xa0\x80",           false },
        { "above U+10FFFF",          "\xf4\x90\x80\x80",       false },
        { "a lead byte F5",          "\xf5\x80\x80\x80",       false },
    };

    for (auto& c : cases)
        EXPECT_EQ (isWellFormedUtf8 (juce::String::fromUTF8 (c.bytes.data(), (int) c.bytes.size())), c.wellFormed) << c.name;

    // The parser reads a lone continuation byte A2 as a double quote: the
    // count, taking it as the byte it is, would not see these links' nesting.
    const auto deepLinks = std::string (65, '[') + std::string (65, ']');
    const auto body = "{\"tag_name\": \"V.1.6.0-abcdefgh\", \"description\": \"x\xa2, \"assets\": {\"links\": "
                    + deepLinks + "}, \"y\": \"z\"}";
    EXPECT_EQ (parseReleaseReply (juce::MemoryBlock (body.data(), body.size()).toString()), nullptr);
}
