// The reader of layout and project documents against a hostile file.
//
// Whatever the reader accepts, the framework's own reader (parseXML and
// ValueTree::fromXml) must accept as well and give the same tree; and the
// editor, writing that tree back, must produce a document that reads back as
// the same tree. The framework does not normalise a literal tab, line feed or
// carriage return in an attribute value to a space, as XML does: its input has
// them made spaces beforehand (everywhere else in markup they are whitespace
// either way, and text between elements is no part of a tree), and it is
// given the text after a UTF-8 byte-order mark, as its file reading does.

#include "project/DocumentFiles.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    /** The text with XML's end-of-line handling and attribute-value normalisation applied to every tab and line end. */
    std::string withWhitespaceAsXmlReadsAttributes (const char* text, std::size_t size)
    {
        std::string out;
        out.reserve (size);

        for (std::size_t i = 0; i < size; ++i)
        {
            const char c = text[i];

            if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
                continue;   // a CR LF pair is one line end

            out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        }

        return out;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);
    juce::ValueTree tree;

    if (document_files::parseTree (text, size, tree).failed())
        return 0;

    check (tree.isValid());

    // The framework reads the same tree from the same document.
    const bool byteOrderMark = size >= 3 && std::memcmp (text, "\xef\xbb\xbf", 3) == 0;
    const auto normalised = byteOrderMark ? withWhitespaceAsXmlReadsAttributes (text + 3, size - 3)
                                          : withWhitespaceAsXmlReadsAttributes (text, size);
    const auto parsed = juce::parseXML (juce::String::fromUTF8 (normalised.data(), (int) normalised.size()));
    check (parsed != nullptr);
    check (juce::ValueTree::fromXml (*parsed).isEquivalentTo (tree));

    // What the editor writes of it reads back the same.
    const auto xml = tree.createXml();
    check (xml != nullptr && document_files::checkWritable (*xml).wasOk());

    juce::MemoryOutputStream written;
    xml->writeTo (written, {});

    juce::ValueTree reread;
    check (document_files::parseTree (static_cast<const char*> (written.getData()), written.getDataSize(), reread).wasOk());
    check (reread.isEquivalentTo (tree));

    // The editor's own printing of the tree, named as a saved file is, is the framework's to the byte.
    auto named = tree.createCopy();
    named.setProperty ("name", "saved", nullptr);

    std::string printed;
    check (document_files::printTree (tree, "saved", printed).wasOk());

    juce::MemoryOutputStream framework;
    named.createXml()->writeTo (framework, {});
    check (printed == std::string (static_cast<const char*> (framework.getData()), framework.getDataSize()));
    return 0;
}
