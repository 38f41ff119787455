#include "DocumentFiles.h"

#include <string_view>

namespace document_files
{
    juce::Result checkMarkup (const juce::String& text)
    {
        const std::string_view xml (text.toRawUTF8(), text.getNumBytesAsUTF8());
        const auto n = xml.size();
        int depth = 0;

        // Skips to just past the terminator; false when there is none.
        auto skipPast = [&xml] (std::size_t& position, std::string_view terminator)
        {
            const auto end = xml.find (terminator, position);

            if (end == std::string_view::npos)
                return false;

            position = end + terminator.size();
            return true;
        };

        for (std::size_t i = 0; i < n;)
        {
            if (xml[i] != '<')
            {
                ++i;
                continue;
            }

            const auto rest = xml.substr (i);

            if (rest.rfind ("<!--", 0) == 0)
            {
                i += 4;
                if (! skipPast (i, "-->"))
                    return juce::Result::fail ("a comment is not closed");
            }
            else if (rest.rfind ("<![CDATA[", 0) == 0)
            {
                i += 9;
                if (! skipPast (i, "]]>"))
                    return juce::Result::fail ("a CDATA section is not closed");
            }
            else if (rest.rfind ("<?", 0) == 0)
            {
                i += 2;
                if (! skipPast (i, "?>"))
                    return juce::Result::fail ("a processing instruction is not closed");
            }
            else if (rest.rfind ("<!", 0) == 0)
            {
                return juce::Result::fail ("document type declarations are not accepted");
            }
            else if (rest.rfind ("</", 0) == 0)
            {
                depth = juce::jmax (0, depth - 1);
                i += 2;
                if (! skipPast (i, ">"))
                    return juce::Result::fail ("a closing tag is not closed");
            }
            else
            {
                // A start tag: find its end outside quoted values, measuring each value.
                std::size_t j = i + 1, valueStart = 0;
                char quote = 0;

                for (; j < n; ++j)
                {
                    const char c = xml[j];

                    if (quote != 0)
                    {
                        if (c == quote)
                        {
                            if (j - valueStart > (std::size_t) maxAttributeLength)
                                return juce::Result::fail ("an attribute value is longer than "
                                                           + juce::String (maxAttributeLength) + " characters");
                            quote = 0;
                        }
                    }
                    else if (c == '"' || c == '\'')
                    {
                        quote = c;
                        valueStart = j + 1;
                    }
                    else if (c == '>')
                    {
                        break;
                    }
                }

                if (j >= n)
                    return juce::Result::fail ("a tag is not closed");

                if (xml[j - 1] != '/' && ++depth > maxNestingDepth)
                    return juce::Result::fail ("elements are nested more than " + juce::String (maxNestingDepth) + " deep");

                i = j + 1;
            }
        }

        return juce::Result::ok();
    }

    juce::Result readTree (const juce::File& file, juce::ValueTree& tree)
    {
        if (file.isDirectory())
            return juce::Result::fail (file.getFullPathName() + " is a folder");

        if (! file.existsAsFile())
            return juce::Result::fail (file.getFullPathName() + " does not exist");

        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return juce::Result::fail (file.getFullPathName() + " cannot be read: " + in.getStatus().getErrorMessage());

        if (in.getTotalLength() > maxFileSize)
            return juce::Result::fail (file.getFullPathName() + " is larger than any document of the editor");

        const auto text = in.readEntireStreamAsString();

        if (in.getStatus().failed())
            return juce::Result::fail (file.getFullPathName() + " cannot be read: " + in.getStatus().getErrorMessage());

        if (const auto markup = checkMarkup (text); markup.failed())
            return markup;

        juce::XmlDocument document (text);
        const auto xml = document.getDocumentElement();

        if (xml == nullptr)
            return juce::Result::fail ("not an XML document: " + document.getLastParseError());

        auto result = juce::ValueTree::fromXml (*xml);

        if (! result.isValid())
            return juce::Result::fail ("the XML holds no document");

        tree = result;
        return juce::Result::ok();
    }

    juce::Result writeXml (const juce::XmlElement& xml, const juce::File& file)
    {
        if (file.isDirectory())
            return juce::Result::fail (file.getFullPathName() + " is a folder");

        if (! file.getParentDirectory().isDirectory())
            return juce::Result::fail ("the folder " + file.getParentDirectory().getFullPathName() + " does not exist");

        juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

        {
            juce::FileOutputStream out (temporary.getFile());

            if (out.failedToOpen())
                return juce::Result::fail (out.getStatus().getErrorMessage());

            xml.writeTo (out, {});
            out.flush();   // also syncs the file to the disk

            if (out.getStatus().failed())
                return juce::Result::fail (out.getStatus().getErrorMessage());
        }

        if (! temporary.overwriteTargetFileWithTemporary())
            return juce::Result::fail ("the new file could not take the place of " + file.getFullPathName());

        return juce::Result::ok();
    }
}
