// The reader of the release server's reply against a hostile server.
//
// The body is made text as the request makes it. Of well-formed UTF-8, what
// the nesting check lets through must nest no deeper than the limit once
// parsed, and the check must count every level the parser builds (the parser
// recurses once per level, so a body that fools the check can overflow the
// stack); a body the checks refuse is never read. Likewise the member count
// must never fall short of the values the parser builds, as each new key costs
// a look-up among those the object has. An accepted reply has the fields its
// reader promises: a tag of well-formed UTF-8, strings and numbers as text and
// any other value as missing, one link for each object in the links array, in
// order. Whether the
// release is newer than an installed version follows from its tag alone.

#include "model/VersionText.h"
#include "updates/ReleaseReply.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    /** How deep arrays and objects nest in the value, counted up to limit + 1. */
    int nestingOf (const juce::var& value, int limit)
    {
        if (limit < 0)
            return 0;

        int deepest = 0;

        if (auto* array = value.getArray())
            for (auto& element : *array)
                deepest = std::max (deepest, nestingOf (element, limit - 1));
        else if (auto* object = value.getDynamicObject())
            for (auto& property : object->getProperties())
                deepest = std::max (deepest, nestingOf (property.value, limit - 1));
        else
            return 0;

        return deepest + 1;
    }

    /** How many values the arrays and objects in the value hold, all together. */
    int membersOf (const juce::var& value)
    {
        int members = 0;

        if (auto* array = value.getArray())
            for (auto& element : *array)
                members += 1 + membersOf (element);
        else if (auto* object = value.getDynamicObject())
            for (auto& property : object->getProperties())
                members += 1 + membersOf (property.value);

        return members;
    }

    /** The reply's promise for a value read as text. */
    juce::String expectedText (const juce::var& value)
    {
        return (value.isString() || value.isInt() || value.isInt64() || value.isDouble()) ? value.toString() : juce::String();
    }

    void checkAccepted (const VersionInfo& info, const juce::var& root)
    {
        auto* release = root.getDynamicObject();
        check (release != nullptr);

        check (info.tag_name.isNotEmpty() && info.tag_name == expectedText (release->getProperty ("tag_name")));
        check (isWellFormedUtf8 (info.tag_name));
        check (info.description == expectedText (release->getProperty ("description")));

        const auto* commit = release->getProperty ("commit").getDynamicObject();
        check (info.commitShortId == (commit != nullptr ? expectedText (commit->getProperty ("short_id")) : juce::String()));

        const auto* assets = release->getProperty ("assets").getDynamicObject();
        check (assets != nullptr);
        const auto* links = assets->getProperty ("links").getArray();
        check (links != nullptr);

        std::size_t next = 0;

        for (auto& link : *links)
        {
            if (auto* object = link.getDynamicObject())
            {
                check (next < info.links.size());
                check (info.links[next].first == expectedText (object->getProperty ("name")));
                check (info.links[next].second == expectedText (object->getProperty ("url")));
                ++next;
            }
        }

        check (next == info.links.size());
    }

    void checkNewerFollowsTheTag (const VersionInfo& info)
    {
        const auto installed = parseVersion ("V.1.6.1-0f0ba163");
        const auto release = parseVersion (info.tag_name.toStdString());
        const bool newer = isNewerRelease (installed, &info);

        check (newer == (release.isValid()
                          && compareVersions (release, installed, true, true, false) == VersionComparison::versionIsNewer));
        check (! isNewerRelease (installed, nullptr));
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace releaseReplyLimits;

    const auto body = juce::MemoryBlock (data, size).toString();
    const auto info = parseReleaseReply (body);

    // The nesting is counted only in text the parser reads as its bytes show.
    if (! isWellFormedUtf8 (body) || jsonNestsDeeperThan (body, maxNestingDepth) || jsonHasMoreMembersThan (body, maxMembers))
    {
        check (info == nullptr);
        return 0;
    }

    juce::var root;
    const bool parsed = body.getNumBytesAsUTF8() <= (size_t) maxReplyBytes && juce::JSON::parse (body, root).wasOk();

    // The check must see at least the nesting the parser builds, at any depth:
    // a shallow miss found here is a deep one a hostile server can send.
    if (parsed)
    {
        const auto depth = nestingOf (root, maxNestingDepth);
        check (depth <= maxNestingDepth);
        check (depth == 0 || jsonNestsDeeperThan (body, depth - 1));

        const auto members = membersOf (root);
        check (members <= maxMembers);
        check (members == 0 || jsonHasMoreMembersThan (body, members - 1));
    }

    if (info == nullptr)
        return 0;

    check (parsed);
    checkAccepted (*info, root);
    checkNewerFollowsTheTag (*info);
    return 0;
}
