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

TEST (ReleaseReply, CountsEveryMemberTheParserWouldBuild)
{
    struct Case { juce::String json; int members; };
    const std::vector<Case> cases {
        { "[]",                                     0 },
        { "{ }",                                    0 },
        { "[1, 2, 3]",                              3 },
        { "[1, 2, ]",                               2 },      // the parser takes a comma before the closing bracket
        { "{\"a\": [1, 2], \"b\": {}}",             4 },      // members of nested containers count too
        { "[\"a, b, [c]\", 'd, \"e\"']",            2 },      // commas and brackets in strings do not
        { "[\"\\\", [\", 2]",                       2 },      // nor after an escaped quote
        { "[\n\t1\r\n,\n2]",                        2 },
        { "[[[[]]]]",                               3 },
    };

    for (auto& c : cases)
    {
        EXPECT_FALSE (jsonHasMoreMembersThan (c.json, c.members)) << c.json;
        EXPECT_EQ (jsonHasMoreMembersThan (c.json, c.members - 1), c.members > 0) << c.json;
    }
}

TEST (ReleaseReply, AReplyTooWideForAReleaseIsRefusedUnread)
{
    using releaseReplyLimits::maxMembers;

    // A release with its tag, its assets and the links array holding the rest of the members.
    const auto release = [] (int links, const juce::String& extra = {})
    {
        return "{\"tag_name\": \"V.1.6.0-abcdefgh\"" + extra + ", \"assets\": {\"links\": ["
             + juce::String::repeatedString ("0,", links) + "0]}}";
    };

    // Three members besides the links: the tag, "assets" and "links".
    EXPECT_NE (parseReleaseReply (release (maxMembers - 4)), nullptr);
    EXPECT_EQ (parseReleaseReply (release (maxMembers - 3)), nullptr);

    // About 131,000 distinct short keys in one object, within the size limit: the
    // parser would look each new key up among all before it.
    const std::string digits ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
    std::string keyText;

    for (int i = 0; i < 131000; ++i)
        keyText += std::string (",\"") + digits[(size_t) i / 4096] + digits[(size_t) i / 64 % 64] + digits[(size_t) i % 64] + "\":0";

    const juce::String keys (keyText);

    ASSERT_LE (release (0, keys).getNumBytesAsUTF8(), (size_t) releaseReplyLimits::maxReplyBytes);
    EXPECT_EQ (parseReleaseReply (release (0, keys)), nullptr);

    // As many array items as fit.
    const auto items = release (releaseReplyLimits::maxReplyBytes / 2 - 100);
    ASSERT_LE (items.getNumBytesAsUTF8(), (size_t) releaseReplyLimits::maxReplyBytes);
    EXPECT_EQ (parseReleaseReply (items), nullptr);
}

TEST (ReleaseReply, ATagThatIsNotWellFormedTextOnceReadIsNoRelease)
{
    const auto tagged = [] (const juce::String& tag, const juce::String& description = "notes")
    {
        return parseReleaseReply ("{\"tag_name\": \"" + tag + "\", \"description\": \"" + description + "\", \"assets\": {\"links\": []}}");
    };

    const struct { const char* tag; bool release; } cases[] = {
        { "V.1.6.0-abcdefgh",           true },
        { "\\u0056.1.6.0-abcdefgh",     true },     // an escape of a character is that character
        { "V.1.6.0-abcdefg\\u00e9",     true },
        { "V.1.6.0-abcdefg\\ud800",     false },    // a lone high surrogate
        { "\\udc00",                    false },    // a lone low surrogate
        { "V.1.6.0-\\ud83c\\udfb9",     false },    // the parser writes a pair as two surrogates, too
    };

    for (auto& c : cases)
        EXPECT_EQ (tagged (c.tag) != nullptr, c.release) << c.tag;

    // Only the tag is held to it.
    EXPECT_NE (tagged ("V.1.6.0-abcdefgh", "a lone \\ud800"), nullptr);
}
