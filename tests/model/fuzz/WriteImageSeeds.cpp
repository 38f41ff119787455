// Writes the seed inputs of the image fuzz targets: for each data version a
// full layout (an element of every kind it knows, keyboards of types 0 to 3)
// and its default layout, and a project of each version with a full layout
// in its first slot. Trailing bytes the fuzz targets fill in themselves are
// left off. Run it again only when the images change:
//
//     write_image_seeds tests/model/fuzz/corpus

#include "../records_v1/OldLayouts.h"

#include "model/records_v1/ProjectUpgrades.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"
#include "model/records_v4_v5/LayoutDocuments.h"

#include <fstream>
#include <iostream>

namespace
{
    using namespace data_structure;
    using Bytes = std::vector<std::uint8_t>;

    /** The input: a leading byte, then the image without the run of `fill` bytes at its end. */
    Bytes input (std::uint8_t first, Bytes image, std::uint8_t fill = 0xff)
    {
        while (! image.empty() && image.back() == fill)
            image.pop_back();

        image.insert (image.begin(), first);
        return image;
    }

    Bytes layoutImage (int version, const juce::ValueTree& layout)
    {
        Bytes image (version <= 3 ? 12320 : 7880, 0xff);
        if (version >= 4)
            writeBlankLayoutV5 ({ image.data(), image.size() });
        codecOf (version, "Layout").write (layout, { image.data(), image.size() });
        return image;
    }

    /** The project's header and its first slot; the slot byte (0) goes first. */
    Bytes projectInput (int version)
    {
        Bytes image (version <= 3 ? oldProjectImageSize : projectImageSize, 0xff);
        if (version >= 4)
            makeBlankProjectImage ({ image.data(), image.size() });

        const auto project = version <= 3 ? records_v2_v3::createDefaultProject (version, "seed")
                                          : records_v4_v5::createDefaultProject (version, "seed");
        codecOf (version, "VuroLabProject").write (project, { image.data(), image.size() });

        const auto layout = layoutImage (version, old_layouts::fullLayout (version));
        image.resize (24);
        image.insert (image.end(), layout.begin(), layout.end());
        image.insert (image.begin(), 0);
        return input (static_cast<std::uint8_t> (version - 2), image);
    }

    void save (const std::string& path, const Bytes& bytes)
    {
        std::ofstream out (path, std::ios::binary);
        out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
        std::cout << path << ": " << bytes.size() << " bytes\n";
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write_image_seeds <corpus folder>\n";
        return 2;
    }

    const std::string folder = argv[1];

    for (int version = 1; version <= 5; ++version)
    {
        const auto first = static_cast<std::uint8_t> (version - 1);
        save (folder + "/layout-image/v" + std::to_string (version) + "-full",
              input (first, layoutImage (version, old_layouts::fullLayout (version))));
    }

    const auto oldDefault = records_v2_v3::createDefaultLayoutImage();
    save (folder + "/layout-image/v3-default", input (2, oldDefault));
    save (folder + "/layout-image/v5-default", input (4, records_v4_v5::createDefaultLayoutImage()));
    save (folder + "/layout-image/v5-blank", input (4, Bytes (7880, 0xff)));

    for (int version = 2; version <= 5; ++version)
        save (folder + "/project-image/v" + std::to_string (version) + "-full-slot", projectInput (version));

    return 0;
}
