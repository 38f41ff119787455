#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <string>

/**
    Reading and writing the editor's XML documents (layout and project files)
    without trusting the disk or the file.

    The documents are plain XML: one element per tree, its properties as
    attributes, its children as child elements. The reader (expat) takes
    exactly that, in UTF-8, straight into a tree, and refuses anything that
    could make it run away or that the editor never writes: a path that is not
    a readable regular file or is larger than any document of the editor, a
    document type declaration (and with it any entity but the five of XML and
    character references), elements nested deeper, with more attributes or
    with attribute values longer than any document of the editor has, and
    markup that is not well-formed. Text between elements is passed over, as
    the framework's own reading of trees does. Every refusal names the line
    and column where the reader stopped.

    The writer writes only what the reader reads: a tree holding a character
    that XML cannot carry is refused before any file is touched. Writing goes
    to a temporary file beside the target that is then renamed over it, so the
    old file stays whole until the new one is complete.

    Nothing here shows a window; see DocumentSaving.h for saving with the
    user told of a failure.
*/
namespace document_files
{
    constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;
    constexpr int maxNestingDepth = 64;
    constexpr int maxAttributeLength = 64 * 1024;   // bytes of a value, as read

    /** The most attributes an element may have: as many as the largest record has properties. */
    int maxAttributesPerElement();

    /** Reads a document from UTF-8 text; on failure the tree is left alone and the result says why. */
    juce::Result parseTree (const char* text, std::size_t size, juce::ValueTree& tree);

    /** Reads the file into a tree; on failure the tree is left alone and the result says why. */
    juce::Result readTree (const juce::File& file, juce::ValueTree& tree);

    /** The file's tree as `upgrade` makes it current; an invalid tree when the file cannot be read. */
    juce::ValueTree readAndUpgrade (const juce::File& file, const std::function<juce::ValueTree (const juce::ValueTree&)>& upgrade);

    /**
        Lets go of a tree, taking the nodes nobody else holds apart from the
        leaves up. The framework tells every node under a node that goes of its
        new parent, which on a document's deep tree costs about half as much as
        reading it; taken apart from the bottom, each node is told once. A node
        held elsewhere (as any node with a listener is) is let go of whole, so
        listeners hear what they would have heard anyway.
    */
    void letGoOf (juce::ValueTree&& tree);

    /** The name a document saved as (or opened from) the file takes: its file name, without the characters XML cannot carry. */
    juce::String documentNameOf (const juce::File& file);

    /** Ok when every name, value and text of the XML can be written and read back; otherwise says where it cannot. */
    juce::Result checkWritable (const juce::XmlElement& xml);

    /**
        Writes the XML with the framework's default text format, through a
        temporary file. XML that cannot be read back (see checkWritable) is
        refused before the file is touched.
    */
    juce::Result writeXml (const juce::XmlElement& xml, const juce::File& file);

    /**
        The document of the tree with its root's "name" attribute set to
        `rootName`, byte for byte what writeXml writes of the tree's
        createXml() with that attribute set, but written straight from the
        tree. Fails as checkWritable fails on that XML, leaving `text` empty.
    */
    juce::Result printTree (const juce::ValueTree& root, const juce::String& rootName, std::string& text);

    /** Writes the tree as printTree prints it, through a temporary file; refused before the file is touched, as writeXml refuses. */
    juce::Result writeTree (const juce::ValueTree& root, const juce::String& rootName, const juce::File& file);
}
