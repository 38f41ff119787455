// The release reply is read at every start-up, twice: the guards in front of
// the JSON parser (size, nesting, members) and the comparison must cost little
// next to the parse itself. Any reply, the widest one accepted or a hostile
// one refused, must be done with well within the time a stopping check is
// given.

#include "RatioReporter.h"

#include "model/VersionText.h"
#include "updates/ReleaseReply.h"

namespace
{
    /** A release object as the server sends it: a long description and a dozen links. */
    juce::String releaseBody()
    {
        juce::String links;

        for (int i = 0; i < 12; ++i)
            links << (i > 0 ? ", " : "") << "{\"name\": \"vuro2-" << i << ".syx\", \"url\": \"https://releases.example/vuro/v1.6.0/vuro2-" << i << ".syx\", \"id\": " << i << "}";

        return "{\"tag_name\": \"V.1.6.0-abcdefgh\", \"name\": \"Vuro 2 1.6.0\", "
               "\"description\": \"" + juce::String::repeatedString ("Faster pads, steadier pressure. [x] {y} \\\"z\\\" ", 40) + "\", "
               "\"commit\": {\"id\": \"abcdefgh0123456789\", \"short_id\": \"abcdefgh\", \"title\": \"Release 1.6.0\"}, "
               "\"assets\": {\"count\": 12, \"links\": [" + links + "]}}";
    }

    /** Nearly 1 MiB in one object of distinct keys: members keys of keyLength bytes beside the tag. */
    juce::String wideBody (int members, int keyLength)
    {
        const std::string digits ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
        std::string text ("{\"tag_name\": \"V.1.6.0-abcdefgh\", \"assets\": {\"links\": []}");

        for (int i = 0; i < members; ++i)
            text += ",\"" + std::string ((size_t) keyLength - 3, 'k') + digits[(size_t) i / 4096 % 64]
                  + digits[(size_t) i / 64 % 64] + digits[(size_t) i % 64] + "\":0";

        return juce::String (text + "}");
    }

    void readWide (benchmark::State& state, int members, int keyLength, bool accepted)
    {
        const auto body = wideBody (members, keyLength);

        if ((parseReleaseReply (body) != nullptr) != accepted)
            state.SkipWithError (accepted ? "the widest reply is refused" : "the reply is read");

        for (auto _ : state)
            benchmark::DoNotOptimize (parseReleaseReply (body));
    }

    // The most members a release may have, with keys as long as 1 MiB allows.
    void BM_ReadWidestAcceptedReply (benchmark::State& state)    { readWide (state, releaseReplyLimits::maxMembers - 3, 1017, true); }

    // 131,000 short keys: refused before the parser would look each up among the others.
    void BM_RefuseManyKeysReply (benchmark::State& state)        { readWide (state, 131000, 3, false); }

    void BM_ReadReleaseAndCompare (benchmark::State& state)
    {
        const auto body = releaseBody();
        const data_structure::v1::Version device { 'V', 1, 5, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };

        for (auto _ : state)
        {
            const auto release = parseReleaseReply (body);
            benchmark::DoNotOptimize (isNewerRelease (device, release.get()));
        }
    }

    void BM_JuceJsonParse (benchmark::State& state)
    {
        const auto body = releaseBody();

        for (auto _ : state)
        {
            juce::var parsed;
            benchmark::DoNotOptimize (juce::JSON::parse (body, parsed).wasOk());
        }
    }
}

BENCHMARK (BM_ReadReleaseAndCompare);
BENCHMARK (BM_JuceJsonParse);
BENCHMARK (BM_ReadWidestAcceptedReply)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RefuseManyKeysReply)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runBenchmarksWithRatios (argc, argv, {
        { "BM_ReadReleaseAndCompare", "BM_JuceJsonParse" },
    }, {
        // A quarter of the 2 s a stopping check is given.
        { "BM_ReadWidestAcceptedReply", 0.5 },
        { "BM_RefuseManyKeysReply", 0.5 },
    });
}
