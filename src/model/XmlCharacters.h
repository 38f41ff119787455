#pragma once

#include <juce_core/juce_core.h>

/*
    The characters an XML document cannot hold, not even as a character
    reference. Text that comes in from outside (a file name, a record the
    device sent) has them replaced before it enters a tree, so that every tree
    can be saved and read back.
*/
namespace data_structure
{
    /** U+0000 to U+001F but tab, line feed and carriage return; U+FFFE, U+FFFF; surrogates; beyond U+10FFFF. */
    bool isUnwritableCharacter (juce::juce_wchar c) noexcept;

    /** True when the text holds a character an XML document cannot hold. */
    bool holdsUnwritableCharacter (const juce::String& text) noexcept;

    /** The text with every such character replaced by '_'. */
    juce::String withoutUnwritableCharacters (const juce::String& text);
}
