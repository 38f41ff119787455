#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Reading and writing the editor's XML documents (layout and project files)
    without trusting the disk or the file.

    Reading refuses, before the XML parser sees it, anything that could make
    it run away: a file that is not a readable regular file or is larger than
    any document the editor writes, a document type declaration (entities),
    elements nested deeper or attribute values longer than any document of
    the editor has. Writing goes to a temporary file beside the target that
    is then renamed over it, so the old file stays whole until the new one is
    complete.
*/
namespace document_files
{
    constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;
    constexpr int maxNestingDepth = 64;
    constexpr int maxAttributeLength = 64 * 1024;

    /** Checks the text's markup for what the parser must not be given; ok, or why not. */
    juce::Result checkMarkup (const juce::String& text);

    /** Reads the file into a tree; on failure the tree is left alone and the result says why. */
    juce::Result readTree (const juce::File& file, juce::ValueTree& tree);

    /** Writes the XML with the framework's default text format, through a temporary file. */
    juce::Result writeXml (const juce::XmlElement& xml, const juce::File& file);
}
