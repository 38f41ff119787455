/*
 * Finds and replaces the characters an XML document cannot hold, one code point at a time through
 * each string's character pointer.
 */
#include "XmlCharacters.h"

namespace data_structure
{
    bool isUnwritableCharacter (juce::juce_wchar c) noexcept
    {
        // Tab (9), line feed (10) and carriage return (13) are the only characters below U+0020
        // that pass.
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xfffe || c == 0xffff
               || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff;
    }

    bool holdsUnwritableCharacter (const juce::String& text) noexcept
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (isUnwritableCharacter (*p))
                return true;

        return false;
    }

    juce::String withoutUnwritableCharacters (const juce::String& text)
    {
        // Text with nothing to replace is returned as it is, without building a new string.
        if (! holdsUnwritableCharacter (text))
            return text;

        juce::String cleaned;
        // Each refused character becomes exactly one '_', so the result has as many characters as
        // the input.
        cleaned.preallocateBytes (text.getNumBytesAsUTF8());

        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            cleaned += isUnwritableCharacter (*p) ? (juce::juce_wchar) '_' : *p;

        return cleaned;
    }
}
