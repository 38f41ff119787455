#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/**
    Reading and writing the editor's XML documents (layout and project files)
    without trusting the disk or the file.

    The documents are plain XML: one element per tree, its properties as
    attributes, its children as child elements. The reader takes exactly
    that, in UTF-8, straight into a tree, and refuses anything that could
    make it run away or that the editor never writes: a file that is not a
    readable regular file or is larger than any document of the editor, a
    document type declaration (and with it any entity but the five of XML
    and character references), elements nested deeper or attribute values
    longer than any document of the editor has, and markup that is broken or
    cut short. Text between elements is passed over, as the framework's own
    reading of trees does.

    Writing goes to a temporary file beside the target that is then renamed
    over it, so the old file stays whole until the new one is complete.
*/
namespace document_files
{
    constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;
    constexpr int maxNestingDepth = 64;
    constexpr int maxAttributeLength = 64 * 1024;

    /** Reads a document from UTF-8 text; on failure the tree is left alone and the result says why. */
    juce::Result parseTree (const char* text, std::size_t size, juce::ValueTree& tree);

    /** Reads the file into a tree; on failure the tree is left alone and the result says why. */
    juce::Result readTree (const juce::File& file, juce::ValueTree& tree);

    /** The file's tree as `upgrade` makes it current; an invalid tree when the file cannot be read. */
    juce::ValueTree readAndUpgrade (const juce::File& file, const std::function<juce::ValueTree (const juce::ValueTree&)>& upgrade);

    /** Writes the XML with the framework's default text format, through a temporary file. */
    juce::Result writeXml (const juce::XmlElement& xml, const juce::File& file);

    /**
        Writes a layout or project tree to a file, named in the file after it
        (its root's "name" attribute is the file name without extension); the
        tree itself is not changed. A write that fails is shown to the user
        with `kind` ("Layout", "Project") and gives false.
    */
    bool saveUnderFileName (const juce::ValueTree& root, const juce::File& file, const juce::String& kind);
}
