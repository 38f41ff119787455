#include "DocumentFiles.h"
#include "ui/CustomAlertWindow.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace document_files
{
    namespace
    {
        /**
            Reads one document straight into a tree, building it from the root
            down (each element joins its parent before it gets its children,
            so nothing is told of new parents twice). It stops at the first
            fault and says where.
        */
        class TreeReader
        {
        public:
            TreeReader (const char* text, std::size_t size) : start (text), p (text), end (text + size) {}

            juce::Result read (juce::ValueTree& result)
            {
                if (end - p >= 3 && (unsigned char) p[0] == 0xef && (unsigned char) p[1] == 0xbb && (unsigned char) p[2] == 0xbf)
                    p += 3;   // the UTF-8 byte order mark

                if (! skipMarkupBetweenElements())
                    return fault (problem);

                if (p == end)
                    return fault ("no document element");

                juce::ValueTree root;

                if (! readElement (nullptr, 1, root) || ! skipMarkupBetweenElements())
                    return fault (problem);

                if (p != end)
                    return fault ("there is more after the document element");

                result = root;
                return juce::Result::ok();
            }

        private:
            bool fail (const char* what)    { if (problem.isEmpty()) problem = what; return false; }

            juce::Result fault (const juce::String& what) const
            {
                return juce::Result::fail (what + " (at byte " + juce::String ((juce::int64) (p - start)) + ")");
            }

            bool startsWith (std::string_view text) const
            {
                return (std::size_t) (end - p) >= text.size() && std::string_view (p, text.size()) == text;
            }

            /** Moves past the terminator; false when the text ends first. */
            bool skipPast (std::string_view terminator)
            {
                const auto found = std::string_view (p, (std::size_t) (end - p)).find (terminator);

                if (found == std::string_view::npos)
                    return false;

                p += found + terminator.size();
                return true;
            }

            static bool isSpace (char c)    { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

            static bool isNameChar (char c)
            {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                    || c == '_' || c == '-' || c == '.' || c == ':' || (unsigned char) c >= 0x80;
            }

            void skipSpace()                { while (p < end && isSpace (*p)) ++p; }

            std::string_view readName()
            {
                const auto* nameStart = p;
                while (p < end && isNameChar (*p))
                    ++p;
                return { nameStart, (std::size_t) (p - nameStart) };
            }

            /** Text, comments, processing instructions and CDATA: none of it belongs to a tree. */
            bool skipMarkupBetweenElements()
            {
                for (;;)
                {
                    while (p < end && *p != '<')
                        ++p;

                    if (p == end || (! startsWith ("<?") && ! startsWith ("<!")))
                        return true;

                    if (startsWith ("<!--"))
                    {
                        p += 4;
                        if (! skipPast ("-->"))
                            return fail ("a comment is not closed");
                    }
                    else if (startsWith ("<![CDATA["))
                    {
                        p += 9;
                        if (! skipPast ("]]>"))
                            return fail ("a CDATA section is not closed");
                    }
                    else if (startsWith ("<?"))
                    {
                        p += 2;
                        if (! skipPast ("?>"))
                            return fail ("a processing instruction is not closed");
                    }
                    else
                    {
                        return fail ("document type declarations are not accepted");
                    }
                }
            }

            static void appendUtf8 (std::string& out, juce::juce_wchar c)
            {
                char bytes[4];
                const auto length = juce::CharPointer_UTF8::getBytesRequiredFor (c);
                juce::CharPointer_UTF8 (bytes).write (c);
                out.append (bytes, length);
            }

            /** An entity after its '&', written into out; only XML's own five and character references. */
            bool readEntity (std::string& out)
            {
                const auto semicolon = std::string_view (p, (std::size_t) juce::jmin<std::ptrdiff_t> (end - p, 12)).find (';');

                if (semicolon == std::string_view::npos)
                    return fail ("an entity is not closed");

                const std::string_view entity (p, semicolon);
                p += semicolon + 1;

                static const std::pair<std::string_view, char> named[] = {
                    { "lt", '<' }, { "gt", '>' }, { "amp", '&' }, { "quot", '"' }, { "apos", '\'' }
                };

                for (auto& [name, c] : named)
                {
                    if (entity == name)
                    {
                        out += c;
                        return true;
                    }
                }

                if (entity.size() < 2 || entity[0] != '#')
                    return fail ("an unknown entity");

                const bool hex = entity[1] == 'x';
                const auto digits = entity.substr (hex ? 2 : 1);
                juce::uint32 code = 0;

                for (auto c : digits)
                {
                    const int digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c);

                    if (digit < 0 || (! hex && digit > 9) || code > 0x10ffff)
                        return fail ("a broken character reference");

                    code = code * (hex ? 16u : 10u) + (juce::uint32) digit;
                }

                if (digits.empty() || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                    return fail ("a broken character reference");

                appendUtf8 (out, (juce::juce_wchar) code);
                return true;
            }

            /**
                A value as the tree keeps it: a number where the text is one
                exactly as the writer writes numbers (so it reads back the same
                text), otherwise the text.
            */
            static juce::var valueOf (const char* text, std::size_t length)
            {
                if (length > 0 && length <= 18)
                {
                    const bool negative = text[0] == '-';
                    const auto digits = std::string_view (text + (negative ? 1 : 0), length - (negative ? 1 : 0));
                    const bool canonical = ! digits.empty() && (digits[0] != '0' || digits.size() == 1) && ! (negative && digits == "0")
                                           && std::all_of (digits.begin(), digits.end(), [] (char c) { return c >= '0' && c <= '9'; });

                    if (canonical)
                    {
                        juce::int64 number = 0;
                        for (auto c : digits)
                            number = number * 10 + (c - '0');

                        number = negative ? -number : number;

                        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                            return (int) number;

                        return number;
                    }
                }

                return juce::String::fromUTF8 (text, (int) length);
            }

            bool readAttributeValue (juce::var& value)
            {
                const char quote = *p++;
                const auto* valueStart = p;
                std::string decoded;
                bool hasEntities = false;

                while (p < end && *p != quote)
                {
                    if (p - valueStart > maxAttributeLength)
                        return fail ("an attribute value is longer than any of the editor's");

                    if (*p == '<')
                        return fail ("an attribute value holds a '<'");

                    if (*p == '&')
                    {
                        if (! hasEntities)
                            decoded.assign (valueStart, p);

                        hasEntities = true;
                        ++p;

                        if (! readEntity (decoded))
                            return false;
                    }
                    else
                    {
                        if (hasEntities)
                            decoded += *p;
                        ++p;
                    }
                }

                if (p == end)
                    return fail ("an attribute value is not closed");

                const auto* text = hasEntities ? decoded.data() : valueStart;
                const auto length = hasEntities ? decoded.size() : (std::size_t) (p - valueStart);
                ++p;

                if (! juce::CharPointer_UTF8::isValidString (text, (int) length))
                    return fail ("an attribute value is not UTF-8 text");

                value = valueOf (text, length);
                return true;
            }

            /** Names repeat throughout a document: each is made an identifier once. */
            const juce::Identifier& identifierOf (std::string_view name)
            {
                auto found = identifiers.find (name);

                if (found == identifiers.end())
                {
                    const juce::String text (juce::CharPointer_UTF8 (name.data()), juce::CharPointer_UTF8 (name.data() + name.size()));
                    found = identifiers.emplace (name, juce::Identifier (text)).first;
                }

                return found->second;
            }

            /** An element at '<', read and appended to the parent (if any); false on any fault. */
            bool readElement (juce::ValueTree* parent, int depth, juce::ValueTree& element)
            {
                if (depth > maxNestingDepth)
                    return fail ("elements are nested deeper than any document of the editor");

                ++p;
                const auto name = readName();

                if (name.empty() || ! juce::CharPointer_UTF8::isValidString (name.data(), (int) name.size()))
                    return fail ("an element has no name");

                element = juce::ValueTree (identifierOf (name));

                // Joins its parent once its properties are set, before any child: each
                // element is announced to its parents once, and alone.
                auto joinParent = [&]
                {
                    if (parent != nullptr)
                        parent->appendChild (element, nullptr);
                };

                // Attributes, up to the end of the start tag.
                for (;;)
                {
                    skipSpace();

                    if (p == end)
                        return fail ("the document ends inside a tag");

                    if (*p == '/')
                    {
                        ++p;
                        if (p == end || *p != '>')
                            return fail ("a broken empty element");
                        ++p;
                        joinParent();
                        return true;
                    }

                    if (*p == '>')
                    {
                        ++p;
                        joinParent();
                        break;
                    }

                    const auto attribute = readName();
                    skipSpace();

                    if (attribute.empty() || p == end || *p != '=')
                        return fail ("a broken attribute");

                    ++p;
                    skipSpace();

                    if (p == end || (*p != '"' && *p != '\''))
                        return fail ("an attribute value is not quoted");

                    juce::var value;

                    if (! readAttributeValue (value))
                        return false;

                    element.setProperty (identifierOf (attribute), value, nullptr);
                }

                // Children, up to the end tag.
                for (;;)
                {
                    if (! skipMarkupBetweenElements())
                        return false;

                    if (p == end)
                        return fail ("the document ends before its elements are closed");

                    if (startsWith ("</"))
                    {
                        p += 2;
                        const auto closing = readName();
                        skipSpace();

                        if (closing != name || p == end || *p != '>')
                            return fail ("an end tag does not match its element");

                        ++p;
                        return true;
                    }

                    juce::ValueTree child;

                    if (! readElement (&element, depth + 1, child))
                        return false;
                }
            }

            const char* start;
            const char* p;
            const char* end;
            juce::String problem;
            std::unordered_map<std::string_view, juce::Identifier> identifiers;   // views into the text, which outlives the reader
        };
    }

    juce::Result parseTree (const char* text, std::size_t size, juce::ValueTree& tree)
    {
        return TreeReader (text, size).read (tree);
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

        juce::MemoryBlock bytes;
        in.readIntoMemoryBlock (bytes, maxFileSize + 1);

        if ((juce::int64) bytes.getSize() > maxFileSize)
            return juce::Result::fail (file.getFullPathName() + " is larger than any document of the editor");

        if (in.getStatus().failed())
            return juce::Result::fail (file.getFullPathName() + " cannot be read: " + in.getStatus().getErrorMessage());

        return parseTree (static_cast<const char*> (bytes.getData()), bytes.getSize(), tree);
    }

    juce::ValueTree readAndUpgrade (const juce::File& file, const std::function<juce::ValueTree (const juce::ValueTree&)>& upgrade)
    {
        juce::ValueTree tree;
        return readTree (file, tree).wasOk() ? upgrade (tree) : juce::ValueTree();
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

    bool saveUnderFileName (const juce::ValueTree& root, const juce::File& file, const juce::String& kind)
    {
        auto xml = root.createXml();

        if (xml == nullptr)
            return false;

        xml->setAttribute ("name", file.getFileNameWithoutExtension());
        const auto written = writeXml (*xml, file);

        if (written.failed())
            showAlert (juce::MessageBoxIconType::WarningIcon,
                       kind + " saving error \n The " + kind.toLowerCase() + " could not be written to "
                           + file.getFullPathName() + "\n" + written.getErrorMessage());

        return written.wasOk();
    }
}
