// The release reply is read at every start-up, twice: the guards in front of
// the JSON parser (size, nesting) and the comparison must cost little next to
// the parse itself.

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

int main (int argc, char** argv)
{
    return runBenchmarksWithRatios (argc, argv, {
        { "BM_ReadReleaseAndCompare", "BM_JuceJsonParse" },
    });
}
