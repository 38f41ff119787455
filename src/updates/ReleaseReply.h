#pragma once

#include "VersionInfo.h"

#include <memory>

/**
    Reads the release server's answer: a JSON object with "tag_name",
    "description", "commit" (an object holding "short_id") and "assets" (an
    object whose "links" array lists objects with "name" and "url").

    The answer comes from the network, so it is checked before the JSON parser
    sees it: a body longer than maxReplyBytes, not well-formed UTF-8, or nested
    deeper than maxNestingDepth (see jsonNestsDeeperThan) is refused, as the
    parser recurses once per level. Only
    strings and numbers read as text; any other value counts as missing.

    Returns nothing for a body that is not such an object, for an empty tag,
    and when "assets" is not an object or its "links" not an array.
*/
std::unique_ptr<VersionInfo> parseReleaseReply (const juce::String& body);

/**
    True when arrays and objects in the JSON text nest deeper than maxDepth as
    JUCE's parser reads it: brackets inside strings, double- or single-quoted,
    do not count. Also true for a minus sign outside strings that is not
    followed by a digit, which plain JSON never holds: the parser would take
    the character after it as a digit, whatever it is.

    The count holds for well-formed UTF-8 only: the parser decodes malformed
    sequences (a lone continuation byte, an overlong or cut sequence) into
    quotes and brackets the bytes do not show.
*/
bool jsonNestsDeeperThan (const juce::String& json, int maxDepth);

/** True when the text's bytes are well-formed UTF-8: no overlong, cut or surrogate sequences, nothing above U+10FFFF. */
bool isWellFormedUtf8 (const juce::String& text);

namespace releaseReplyLimits
{
    constexpr int maxReplyBytes = 1024 * 1024;
    constexpr int maxNestingDepth = 64;
}
