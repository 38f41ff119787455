#pragma once

#include "VersionInfo.h"

#include <memory>

/**
    Reads the release server's answer: a JSON object with "tag_name",
    "description", "commit" (an object holding "short_id") and "assets" (an
    object whose "links" array lists objects with "name" and "url").

    The answer comes from the network, so it is checked before the JSON parser
    sees it: a body longer than maxReplyBytes, not well-formed UTF-8, nested
    deeper than maxNestingDepth (see jsonNestsDeeperThan) or holding more than
    maxMembers values (see jsonHasMoreMembersThan) is refused, as the parser
    recurses once per level and looks up each new key among those it has, so
    that every reply is read or refused in a short, bounded time. Only strings
    and numbers read as text; any other value counts as missing.

    Returns nothing for a body that is not such an object, for an empty tag or
    one that is not well-formed UTF-8 once its escapes are read (the parser
    writes a lone surrogate escape as it stands), and when "assets" is not an
    object or its "links" not an array.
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

/**
    True when the JSON text holds more than maxMembers values in its arrays and
    objects, all of them counted together: an upper bound of what JUCE's parser
    builds, strings skipped as in jsonNestsDeeperThan. A release needs a few
    dozen.
*/
bool jsonHasMoreMembersThan (const juce::String& json, int maxMembers);

/** True when the text's bytes are well-formed UTF-8: no overlong, cut or surrogate sequences, nothing above U+10FFFF. */
bool isWellFormedUtf8 (const juce::String& text);

namespace releaseReplyLimits
{
    constexpr int maxReplyBytes = 1024 * 1024;
    constexpr int maxNestingDepth = 64;
    constexpr int maxMembers = 1024;
}
