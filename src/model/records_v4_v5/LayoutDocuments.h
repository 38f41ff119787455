#pragma once

#include "PackedImages.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <string>
#include <vector>

/*
    The documents around a layout image: layout files (VruoLabLayout with its
    Revisions and LayoutTags), projects of eight layouts (VuroLabProject with
    its ProjectLayouts) and the 71280-byte project image. Data versions 4 and 5
    build them the same way, each with its own records, so every function takes
    the data version.
*/
namespace data_structure::layout_documents
{
    /** The current local time as the documents date their revisions: ISO 8601 with milliseconds and UTC offset. */
    juce::String currentDate();

    //==============================================================================
    juce::ValueTree createLayoutTag (int dataVersion, const v5::Layout& image, const std::string& tagName,
                                     const std::string& date, std::uint64_t revision);
    juce::ValueTree createDefaultLayoutTag (int dataVersion, const std::string& tagName, std::uint64_t revision);
    void writeLayoutTag (int dataVersion, const juce::ValueTree& tag, v5::Layout& image);

    juce::ValueTree createRevisions (int dataVersion, const std::vector<v5::Layout>& images);

    /** Appends a revision numbered one past the tags the tree holds. */
    void addRevision (int dataVersion, juce::ValueTree& revisions, const v5::Layout& image,
                      const std::string& tagName, const std::string& date);

    /** Appends the image of every revision's layout to the list, each written into a blank frame. */
    void writeRevisions (int dataVersion, const juce::ValueTree& revisions, std::vector<v5::Layout>& images);

    juce::ValueTree createLayoutFile (int dataVersion, const std::string& name, const v1::Version& editor,
                                      const std::vector<v5::Layout>& images);

    /** A new layout file: one revision of an empty layout, built by this editor. */
    juce::ValueTree createDefaultLayoutFile (int dataVersion, const std::string& name);

    /**
        Converts a layout of an older revision into a current layout image;
        false when it cannot. By default only layouts that the current
        validator accepts are converted.
    */
    using LayoutToImage = std::function<bool (const juce::ValueTree& layout, v5::Layout& image)>;

    /**
        A layout file rebuilt from the image of its first revision that keeps
        what the image cannot carry: the file's name and every revision's
        number, tag name and date. The first revision takes its layout from the
        image; each later one is converted by `convert` and left out when it
        cannot be. A source that is no layout file gives the file that
        createLayoutFile builds under `fallbackName`.
    */
    juce::ValueTree rebuildLayoutFile (const juce::ValueTree& source, const v5::Layout& image,
                                       const std::string& fallbackName, const LayoutToImage& convert = {});

    //==============================================================================
    /** The project image before any writer runs: no layouts, the device's block empty, default settings. */
    void fillBlankProjectFrame (v5::Project& image);

    juce::ValueTree createDefaultProjectLayouts (int dataVersion);
    juce::ValueTree createProjectLayouts (int dataVersion, const v5::Project& image);
    void writeProjectLayouts (int dataVersion, const juce::ValueTree& projectLayouts, v5::Project& image);

    /** Replaces slot `index` by a copy of the layout file when the version's validator accepts it. */
    bool setLayout (int dataVersion, juce::ValueTree& projectLayouts, const juce::ValueTree& layoutFile, int index);

    juce::ValueTree createDefaultProject (int dataVersion, const std::string& name);
    juce::ValueTree createProject (int dataVersion, const std::string& name, const v5::Project& image);

    /** Writes the project into a prepared frame (fillBlankProjectFrame), whole or not at all. */
    void writeProject (int dataVersion, const juce::ValueTree& project, v5::Project& image);

    /**
        A current project rebuilt from its image that keeps, from the project
        tree the image was written from, the selected layouts and each slot's
        layout name and revisions (see rebuildLayoutFile).
    */
    juce::ValueTree rebuildProject (const std::string& name, const v5::Project& image, const juce::ValueTree& source,
                                    const LayoutToImage& convert = {});
}
