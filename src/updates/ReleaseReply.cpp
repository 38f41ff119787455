#include "ReleaseReply.h"

namespace
{
    juce::String textOf (const juce::var& value)
    {
        if (value.isString() || value.isInt() || value.isInt64() || value.isDouble())
            return value.toString();

        return {};
    }

    /**
        Walks the JSON text as JUCE's parser reads it, calling visit with each
        byte outside strings (double- or single-quoted, the parser takes both)
        until visit returns false. Returns false when it was stopped.
    */
    template <typename Visit>
    bool forEachByteOutsideStrings (const juce::String& json, Visit&& visit)
    {
        char quote = 0;   // the quote that opened the string we are in, if any
        bool escaped = false;

        for (auto* c = json.toRawUTF8(); *c != 0; ++c)
        {
            if (quote != 0)
            {
                if (escaped)             escaped = false;
                else if (*c == '\\')     escaped = true;
                else if (*c == quote)    quote = 0;
            }
            else
            {
                if (! visit (c))
                    return false;

                if (*c == '"' || *c == '\'')
                    quote = *c;
            }
        }

        return true;
    }
}

bool jsonNestsDeeperThan (const juce::String& json, int maxDepth)
{
    int depth = 0;

    return ! forEachByteOutsideStrings (json, [&] (const char* c)
    {
        if (*c == '-')
        {
            // The parser takes whatever follows a minus as a digit, a quote or a
            // bracket included, so past one not followed by a digit the count
            // would be wrong.
            return c[1] >= '0' && c[1] <= '9';
        }

        if (*c == '[' || *c == '{')
            return ++depth <= maxDepth;

        if ((*c == ']' || *c == '}') && depth > 0)
            --depth;

        return true;
    });
}

bool jsonHasMoreMembersThan (const juce::String& json, int maxMembers)
{
    // The parser reads a member after each opening bracket or comma that is not
    // followed by a closing bracket; whitespace aside, anything else after one
    // counts, so the count never falls short of what the parser builds.
    int members = 0;
    bool memberMayStart = false;

    return ! forEachByteOutsideStrings (json, [&] (const char* c)
    {
        if (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r')
            return true;

        if (memberMayStart && *c != ']' && *c != '}' && ++members > maxMembers)
            return false;

        memberMayStart = *c == '[' || *c == '{' || *c == ',';
        return true;
    });
}

bool isWellFormedUtf8 (const juce::String& text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (text.toRawUTF8());

    for (std::size_t i = 0; bytes[i] != 0;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // Unicode's table of well-formed byte sequences: the lead byte gives the
        // length and the range of the second byte, which rules out overlong
        // forms, surrogates and code points above U+10FFFF.
        std::size_t length = 0;
        std::uint8_t low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)       length = 2;
        else if (lead == 0xe0)                  { length = 3; low = 0xa0; }
        else if (lead == 0xed)                  { length = 3; high = 0x9f; }
        else if (lead >= 0xe1 && lead <= 0xef)  length = 3;
        else if (lead == 0xf0)                  { length = 4; low = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3)  length = 4;
        else if (lead == 0xf4)                  { length = 4; high = 0x8f; }
        else                                    return false;

        // A zero byte ends the text, and fails these tests before anything past it is read.
        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;

        for (std::size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

std::unique_ptr<VersionInfo> parseReleaseReply (const juce::String& body)
{
    using namespace releaseReplyLimits;

    if (body.getNumBytesAsUTF8() > (size_t) maxReplyBytes || ! isWellFormedUtf8 (body)
         || jsonNestsDeeperThan (body, maxNestingDepth) || jsonHasMoreMembersThan (body, maxMembers))
        return {};

    juce::var root;
    if (juce::JSON::parse (body, root).failed())
        return {};

    auto* release = root.getDynamicObject();
    if (release == nullptr)
        return {};

    auto info = std::make_unique<VersionInfo>();
    info->tag_name = textOf (release->getProperty ("tag_name"));

    // The parser writes a surrogate escape as the bytes of the surrogate itself.
    if (info->tag_name.isEmpty() || ! isWellFormedUtf8 (info->tag_name))
        return {};

    if (auto* commit = release->getProperty ("commit").getDynamicObject())
        info->commitShortId = textOf (commit->getProperty ("short_id"));

    info->description = textOf (release->getProperty ("description"));

    auto* assets = release->getProperty ("assets").getDynamicObject();
    if (assets == nullptr)
        return {};

    const auto* links = assets->getProperty ("links").getArray();
    if (links == nullptr)
        return {};

    for (auto& link : *links)
        if (auto* object = link.getDynamicObject())
            info->links.emplace_back (textOf (object->getProperty ("name")), textOf (object->getProperty ("url")));

    return info;
}
