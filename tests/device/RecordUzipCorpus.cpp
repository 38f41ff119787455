// Writes the layout codec's corpus: for each input, the input itself
// ("name.input") and the stream the compressor makes of it ("name.uzip"), and
// an index of the names. The compressor's output is a wire format, so the
// streams recorded once are what every later compressor must reproduce byte
// for byte (UzipCorpusTest). Run it again only to add inputs:
//
//     record_uzip_corpus tests/device/uzip_corpus

#include "FullLayout.h"
#include "LayoutImages.h"
#include "TestBytes.h"

#include "device/Uzip.h"
#include "model/RecordInterfaces.h"

#include <fstream>
#include <iostream>
#include <string>
#include <utility>

namespace
{
    using namespace data_structure;
    using Corpus = std::vector<std::pair<std::string, Bytes>>;

    // Copies the object's bytes as they lie in memory, padding included, so Image must be a plain
    // record whose memory layout is its image.
    template <typename Image>
    Bytes bytesOfImage (const Image& image)
    {
        const auto* first = reinterpret_cast<const std::uint8_t*> (&image);
        return Bytes (first, first + sizeof (image));
    }

    Bytes layoutImage (const juce::ValueTree& layout)
    {
        v5::Layout image;
        // The blank structure comes first and the layout is written over it; the recorded bytes
        // are whatever that sequence leaves.
        v5::LayoutInterface::createBlankDataStruct (image);
        v5::LayoutInterface::createDataStruct (layout, image);
        return bytesOfImage (image);
    }

    Bytes projectImage (int version)
    {
        // The buffer is zeroed, then blanked, then the given version's codec writes its default
        // project into it through a view of the same bytes.
        Bytes image (sizeof (v5::Project), 0);
        v5::VuroLabProjectInterface::createBlankDataStruct ({ image.data(), image.size() });
        codecOf (version, "VuroLabProject").write (records_v4_v5::createDefaultProject (version, "New Project"),
                                                   { image.data(), image.size() });
        return image;
    }

    void addEditorImages (Corpus& corpus)
    {
        v5::Layout blank;
        v5::LayoutInterface::createBlankDataStruct (blank);
        corpus.emplace_back ("blank-layout", bytesOfImage (blank));
        corpus.emplace_back ("default-layout-v5", records_v4_v5::createDefaultLayoutImage());
        corpus.emplace_back ("default-layout-v2", records_v2_v3::createDefaultLayoutImage());
        corpus.emplace_back ("new-layout", layoutImage (v5::LayoutInterface::createDefaultValueTree()));
        corpus.emplace_back ("full-layout", layoutImage (full_layout::fullLayout()));

        Bytes blankProject (sizeof (v5::Project), 0);
        v5::VuroLabProjectInterface::createBlankDataStruct ({ blankProject.data(), blankProject.size() });
        corpus.emplace_back ("blank-project", blankProject);
        corpus.emplace_back ("default-project-v4", projectImage (4));
        corpus.emplace_back ("default-project-v5", projectImage (5));

        // Seeds 0 to 11 vary the counts: seed 7 gives 28 elements and 2 keyboards, seed 11 gives
        // 44 elements and 1 keyboard, within the 48 element and 4 keyboard slots.
        for (unsigned seed = 0; seed < 12; ++seed)
            corpus.emplace_back ("layout-image-" + std::to_string (seed),
                                 layout_images::make (seed, int (seed * 4 % 49), int (seed % 5)));
    }

    // Runs of random lengths (1 to maxRun) of bytes from a small alphabet.
    Bytes runs (std::size_t size, unsigned seed, int maxRun, int alphabet)
    {
        // A fixed seed gives the same bytes on every run, which the recorded corpus depends on.
        std::mt19937 random (seed);
        Bytes bytes;

        while (bytes.size() < size)
            bytes.insert (bytes.end(), random() % unsigned (maxRun) + 1, std::uint8_t (random() % unsigned (alphabet)));

        // The last run can overshoot, so the result is cut to exactly size bytes; size 0 gives an
        // empty result.
        bytes.resize (size);
        return bytes;
    }

    // A random block repeated, with every 97th byte changed: matches at one gap, broken now and then.
    Bytes repeated (std::size_t size, std::size_t period, unsigned seed)
    {
        const auto block = randomBytes (period, seed);
        Bytes bytes (size);

        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = std::uint8_t (block[i % period] + (i % 97 == 96 ? 1 : 0));

        return bytes;
    }

    void addMadeInputs (Corpus& corpus)
    {
        // Each random input is seeded with its size plus 7, so each size has its own fixed
        // content.
        for (std::size_t size : { 0, 1, 2, 3, 4, 33, 34, 35, 64, 65, 66, 100, 1023, 1024, 1060, 4096, 7880, 20000 })
            corpus.emplace_back ("random-" + std::to_string (size), randomBytes (size, unsigned (size) + 7));

        for (std::size_t size : { 2, 3, 34, 35, 66, 67, 130, 1057, 7880 })
            corpus.emplace_back ("zeros-" + std::to_string (size), Bytes (size, 0));

        corpus.emplace_back ("ff-7880", Bytes (7880, 0xff));

        for (std::size_t size : { 50, 700, 7880, 30000 })
        {
            // Short runs are 1 to 6 bytes of 3 values, long runs up to 90 bytes of 2 values; a
            // maxRun of 1 makes each byte a separate pick of 2 values.
            corpus.emplace_back ("short-runs-" + std::to_string (size), runs (size, unsigned (size), 6, 3));
            corpus.emplace_back ("long-runs-" + std::to_string (size), runs (size, unsigned (size) + 1, 90, 2));
            corpus.emplace_back ("two-values-" + std::to_string (size), runs (size, unsigned (size) + 2, 1, 2));
        }

        // Each periodic input is 7880 bytes long and seeded with its period.
        for (std::size_t period : { 1, 2, 3, 5, 17, 33, 34, 35, 36, 500, 1020, 1021, 1022, 1023, 1024, 1030, 1060 })
            corpus.emplace_back ("period-" + std::to_string (period), repeated (7880, period, unsigned (period)));

        // Small hand-written texts, each named after the shape it has.
        auto text = [] (const std::string& s) { return Bytes (s.begin(), s.end()); };
        corpus.emplace_back ("abc-six-times", text ("ABCABCABCABCABCABC"));
        corpus.emplace_back ("digits-three-times", text ("012345678901234567890123456789"));
        corpus.emplace_back ("match-run-tail", text ("abcdefabcdefXXXXXXXXZ"));
        corpus.emplace_back ("run-beats-reference", text ("AAAAzAAAA"));
        corpus.emplace_back ("nearer-reference", text ("abcXabcYabc"));
        corpus.emplace_back ("sixty-six-x", Bytes (66, 'X'));
    }

    bool write (const std::string& path, const Bytes& bytes)
    {
        // Binary and truncating, so a rerun replaces an older file; the result is the stream's
        // state after the write, false if opening or writing failed.
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (bytes.data()), std::streamsize (bytes.size()));
        return bool (out);
    }
}

int main (int argc, char** argv)
{
    // Exactly one argument, the target folder, which must already exist; otherwise the usage is
    // printed and the exit status is 2.
    if (argc != 2)
    {
        std::cerr << "usage: record_uzip_corpus <folder>\n";
        return 2;
    }

    const std::string folder = argv[1];
    Corpus corpus;
    addEditorImages (corpus);
    addMadeInputs (corpus);

    std::string index;

    for (auto& [name, input] : corpus)
    {
        // The buffer starts at the largest size compress may need and is cut to the length it
        // returns.
        Bytes stream (uzip::maxCompressedSize (input.size()));
        stream.resize (uzip::compress (input.data(), input.size(), stream.data(), stream.size()));

        // The first failed write stops with exit status 1; files already written remain, but no
        // index is written.
        if (! write (folder + "/" + name + ".input", input) || ! write (folder + "/" + name + ".uzip", stream))
        {
            std::cerr << "cannot write " << name << " into " << folder << "\n";
            return 1;
        }

        // The index lists the names in corpus order, one per line, with no file suffixes.
        index += name + "\n";
    }

    // The index is written last, only after every pair of files was written.
    if (! write (folder + "/index.txt", Bytes (index.begin(), index.end())))
        return 1;

    std::cout << corpus.size() << " inputs recorded in " << folder << "\n";
    return 0;
}
