#pragma once

#include "PackedImages.h"

#include "model/RecordCodec.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <string>
#include <vector>

/*
    The documents around the 7880-byte layout image of data versions 4 and 5:
    layout files (VruoLabLayout, Revisions, LayoutTag), projects of eight
    layouts (VuroLabProject, ProjectLayouts) and the 71280-byte project image.
    Layout tags, revisions and layout files are built as for the older
    versions (records_v2_v3); what differs is the frame of the images.
*/
namespace data_structure
{
    namespace v4 { using Image = std::vector<std::uint8_t>; }
    namespace v5 { using v4::Image; }

    namespace records_v4_v5
    {
        constexpr std::size_t layoutImageSize = sizeof (v5::Layout);
        constexpr std::size_t projectImageSize = sizeof (v5::Project);

        /** The image of a new, empty layout, as bytes. */
        v5::Image createDefaultLayoutImage();

        /** Appends the image of every revision's layout to the list, each written into a blank frame. */
        int writeRevisions (int dataVersion, const juce::ValueTree& revisions, std::vector<v5::Image>& images);

        juce::ValueTree createDefaultProjectLayouts (int dataVersion);
        juce::ValueTree createProjectLayouts (int dataVersion, ConstPackedBytes projectImage);
        juce::ValueTree createDefaultProject (int dataVersion, const std::string& name);
        juce::ValueTree createProject (int dataVersion, const std::string& name, ConstPackedBytes projectImage);

        /**
            Converts a layout of a later revision into a current layout image;
            false when it cannot.
        */
        using LayoutToImage = std::function<bool (const juce::ValueTree& layout, v5::Layout& image)>;

        /**
            A layout file rebuilt from the image of its first revision that keeps
            what the image cannot carry: the file's name and every revision's
            number, tag name and date. The first revision takes its layout from
            the image; each later one is converted by `convert` (by default: a
            layout that the current validator accepts) and is left out when it
            cannot be. A source that is no layout file gives a file named
            `fallbackName` with one revision.
        */
        juce::ValueTree rebuildLayoutFile (const juce::ValueTree& source, ConstPackedBytes image,
                                           const std::string& fallbackName, const LayoutToImage& convert = {});

        /**
            A current project rebuilt from its image that keeps, from the project
            tree the image was written from, the selected layouts and each slot's
            layout name and revisions (see rebuildLayoutFile).
        */
        juce::ValueTree rebuildProject (const std::string& name, ConstPackedBytes projectImage, const juce::ValueTree& source,
                                        const LayoutToImage& convert = {});

        /** The packed forms of Layout, ProjectLayouts and VuroLabProject of a data version. */
        std::vector<RecordCodecSpec> documentCodecs (int dataVersion);
    }
}
