/*
 * Checks that withoutUnwritableCharacters puts an underscore in place of each character XML cannot
 * carry, and that holdsUnwritableCharacter is true exactly when that changes the text.
 */
#include "model/XmlCharacters.h"

#include <gtest/gtest.h>

using namespace data_structure;

TEST (XmlCharacters, TextFromOutsideLosesOnlyTheCharactersXmlCannotCarry)
{
    const auto c = [] (juce::juce_wchar character) { return juce::String::charToString (character); };

    // Control characters 0x01, 0x1f and 0x0b and the code points 0xfffe and 0xffff are replaced.
    // Tab, CR, LF, markup characters, 0xfffd and a code point beyond 0xffff stay.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "Set List",                              "Set List" },
        { "a" + c (1) + "b",                       "a_b" },
        { c (0x1f) + "\t\r\n" + c (0x0b),          "_\t\r\n_" },
        { c (0xfffe) + c (0xffff) + c (0xe9) + c (0xfffd) + c (0x1f3b9),
          "__" + c (0xe9) + c (0xfffd) + c (0x1f3b9) },
        { "&<>\"'",                                "&<>\"'" },
    };

    for (auto& [text, cleaned] : cases)
    {
        EXPECT_EQ (withoutUnwritableCharacters (text), cleaned) << text.quoted();
        EXPECT_EQ (holdsUnwritableCharacter (text), text != cleaned) << text.quoted();
    }
}
