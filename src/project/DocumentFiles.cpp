/*
 * Reads and writes the editor's XML documents. Reading opens only regular files, without blocking,
 * and caps their size. expat then turns the bytes straight into a ValueTree and refuses what the
 * editor never writes: UTF-16, document types, non-ASCII names, overlong character references,
 * deep nesting, and too many or too long attributes. Writing goes the other way: TreePrinter
 * prints a tree as the framework's XML writer would, handing off to the framework when it meets
 * binary data, and replaceFile puts the text in place through a temporary file. readAndUpgrade and
 * letGoOf let a caller read a tree, upgrade it and then take the old tree apart.
 */
#include "DocumentFiles.h"
#include "model/DataVersions.h"
#include "model/XmlCharacters.h"

#include <expat.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace document_files
{
    namespace
    {
        /**
            Builds a tree straight from expat's callbacks, from the root down
            (each element joins its parent once its properties are set and
            before it gets its children, so nothing is told of new parents
            twice). The first fault stops the parser and is kept with the line
            and column where it stopped.
        */
        class TreeBuilder
        {
        public:
            // The parser is created for UTF-8 whatever the document declares. A parser that could
            // not be created is kept as null and reported by read, not thrown.
            TreeBuilder() : parser (XML_ParserCreate ("UTF-8"))
            {
                if (parser == nullptr)
                    return;

                // The builder itself is the user data, so the static callbacks below reach its
                // state through it; copies are deleted so that pointer stays the only owner of the
                // parser.
                XML_SetUserData (parser, this);
                XML_SetElementHandler (parser, startElement, endElement);
                XML_SetStartDoctypeDeclHandler (parser, startDoctype);
                XML_SetXmlDeclHandler (parser, xmlDeclaration);
            }

            ~TreeBuilder()
            {
                if (parser != nullptr)
                    XML_ParserFree (parser);
            }

            TreeBuilder (const TreeBuilder&) = delete;
            TreeBuilder& operator= (const TreeBuilder&) = delete;

            // Checks run before expat sees a byte: encoding, total size, then character
            // references. The whole text is then parsed in one final call, and `result` is
            // assigned only on success.
            juce::Result read (const char* text, std::size_t size, juce::ValueTree& result)
            {
                if (parser == nullptr)
                    return juce::Result::fail ("the XML reader could not be started");

                if (startsAsUtf16 (text, size))
                    return juce::Result::fail ("the document is not UTF-8 text (line 1, column 1)");

                if (size > (std::size_t) maxFileSize)
                    return juce::Result::fail ("the document is larger than any document of the editor");

                // For example "&#x000000041;" has nine hexadecimal digits, so it fails with the
                // line and column of its '&'.
                if (const auto at = findOverlongCharacterReference (text, size); at < size)
                    return juce::Result::fail ("a character reference is longer than any the editor writes " + positionOf (text, at));

                // A stop from a callback makes expat report XML_ERROR_ABORTED; then the reason
                // kept by stop is shown in place of expat's own text.
                if (XML_Parse (parser, text, (int) size, XML_TRUE) != XML_STATUS_OK)
                {
                    const auto code = XML_GetErrorCode (parser);
                    const auto what = code == XML_ERROR_ABORTED && problem.isNotEmpty() ? problem
                                                                                         : juce::String (XML_ErrorString (code));
                    // expat counts columns from 0, hence the +1, which matches positionOf's
                    // counting from 1.
                    return juce::Result::fail (what + " (line " + juce::String ((juce::int64) XML_GetCurrentLineNumber (parser))
                                               + ", column " + juce::String ((juce::int64) XML_GetCurrentColumnNumber (parser) + 1) + ")");
                }

                // A document with no element fails inside expat, so root holds the first element
                // here.
                result = root;
                return juce::Result::ok();
            }

        private:
            /**
                Where a character reference with more digits than the framework
                reads (8 hexadecimal, 12 decimal: padded with zeros, say) starts;
                `size` when there is none. The editor never writes one.
            */
            static std::size_t findOverlongCharacterReference (const char* text, std::size_t size)
            {
                const std::string_view all (text, size);

                // Every "&#" is examined; one followed by no digits counts zero and passes,
                // leaving the error to expat.
                for (auto at = all.find ("&#"); at != std::string_view::npos; at = all.find ("&#", at + 2))
                {
                    auto p = at + 2;
                    const bool hex = p < size && (text[p] == 'x' || text[p] == 'X');
                    p += hex ? 1 : 0;

                    std::size_t digits = 0;
                    while (p + digits < size && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[p + digits]) >= 0
                                                     : (text[p + digits] >= '0' && text[p + digits] <= '9')))
                        ++digits;

                    // Thirteen decimal digits or nine hexadecimal ones are too many, even when
                    // leading zeros keep the value small.
                    if (digits > (hex ? 8u : 12u))
                        return at;
                }

                return size;
            }

            /** "(line 3, column 7)" of a byte, counted as expat counts them. */
            static juce::String positionOf (const char* text, std::size_t at)
            {
                std::size_t line = 1, lineStart = 0;

                for (std::size_t i = 0; i < at; ++i)
                {
                    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= at || text[i + 1] != '\n')))
                    {
                        ++line;
                        lineStart = i + 1;
                    }
                }

                return "(line " + juce::String ((juce::int64) line) + ", column " + juce::String ((juce::int64) (at - lineStart + 1)) + ")";
            }

            /** A byte-order mark or a first character of UTF-16; expat would take it, the editor never writes it. */
            static bool startsAsUtf16 (const char* text, std::size_t size)
            {
                // Fewer than two bytes cannot be judged here and are left to expat.
                if (size < 2)
                    return false;

                const auto first = (unsigned char) text[0], second = (unsigned char) text[1];
                // FE FF and FF FE are the two UTF-16 byte-order marks; a zero in either of the
                // first two bytes is what UTF-16 makes of an ASCII character such as '<'.
                return (first == 0xfe && second == 0xff) || (first == 0xff && second == 0xfe) || first == 0 || second == 0;
            }

            // Only the first reason is kept, so one given by a later callback never replaces it.
            // XML_FALSE makes the stop final rather than a pause that could be resumed.
            void stop (const juce::String& why)
            {
                if (problem.isEmpty())
                    problem = why;

                XML_StopParser (parser, XML_FALSE);
            }

            /** A name's identifier, made once for all its uses in the document. */
            struct Name
            {
                // Made once per distinct name; every later element or attribute of that name
                // reuses it through the names table.
                juce::Identifier identifier;
                bool namesBinaryData;   // the framework's "base64:" attributes, never the editor's
            };

            /** The name, or nullptr when it is not as the editor writes names: XML's ASCII names only. */
            const Name* nameOf (const char* name)
            {
                // One pass finds the length and any byte beyond ASCII.
                std::size_t length = 0;
                // The OR of every byte has its top bit set exactly when some byte is 0x80 or
                // above, as is every byte of a multi-byte UTF-8 character.
                unsigned char bits = 0;

                for (; name[length] != 0; ++length)
                    bits |= (unsigned char) name[length];

                if (bits >= 0x80)
                    return nullptr;

                const std::string_view key (name, length);
                auto found = names.find (key);

                if (found == names.end())
                {
                    // Expat's names live only as long as the callback: the key is kept here.
                    const auto& kept = keptNames.emplace_back (key);
                    // The map key views the deque's own copy, which never moves as the deque
                    // grows. A name starting "base64:" is marked so that onStartElement can refuse
                    // it as an attribute.
                    found = names.emplace (std::string_view (kept), Name { juce::Identifier (name), key.rfind ("base64:", 0) == 0 }).first;
                }

                return &found->second;
            }

            /**
                A value as the tree keeps it: a number where the text is one
                exactly as the writer writes numbers (so it reads back the same
                text), otherwise the text.
            */
            static juce::var valueOf (const char* text, std::size_t length)
            {
                // At most 18 characters keeps every digit string within int64, so the loop below
                // cannot overflow; longer numbers stay text.
                if (length > 0 && length <= 18)
                {
                    const bool negative = text[0] == '-';
                    const auto digits = std::string_view (text + (negative ? 1 : 0), length - (negative ? 1 : 0));
                    // Canonical means digits only, no leading zero and no "-0": "007", "-0", "+5"
                    // and "1e3" all stay text, so they are written back exactly as read.
                    const bool canonical = ! digits.empty() && (digits[0] != '0' || digits.size() == 1) && ! (negative && digits == "0")
                                           && std::all_of (digits.begin(), digits.end(), [] (char c) { return c >= '0' && c <= '9'; });

                    if (canonical)
                    {
                        juce::int64 number = 0;
                        for (auto c : digits)
                            number = number * 10 + (c - '0');

                        number = negative ? -number : number;

                        // Values that fit in int become int and the rest int64: "42" gives int 42,
                        // "3000000000" gives int64 3000000000.
                        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                            return (int) number;

                        return number;
                    }
                }

                return juce::String::fromUTF8 (text, (int) length);
            }

            void onStartElement (const XML_Char* name, const XML_Char** attributes)
            {
                // open holds the chain of elements still open, so its size is the depth at which
                // the new element would sit.
                if ((int) open.size() >= maxNestingDepth)
                    return stop ("elements are nested deeper than any document of the editor");

                const auto* elementName = nameOf (name);

                if (elementName == nullptr)
                    return stop ("an element name holds characters the editor never writes");

                // Attributes are counted before any is set, so an element with too many is refused
                // before it is built.
                int count = 0;
                for (auto** a = attributes; *a != nullptr; a += 2)
                    ++count;

                if (count > maxAttributesPerElement())
                    return stop ("an element has more attributes than any record of the editor");

                juce::ValueTree element (elementName->identifier);

                for (auto** a = attributes; *a != nullptr; a += 2)
                {
                    const auto length = std::strlen (a[1]);

                    if (length > (std::size_t) maxAttributeLength)
                        return stop ("an attribute value is longer than any of the editor's");

                    const auto* attributeName = nameOf (a[0]);

                    // A name with non-ASCII bytes, or one of the framework's "base64:" binary
                    // attributes, stops the parse.
                    if (attributeName == nullptr || attributeName->namesBinaryData)
                        return stop ("an attribute name holds characters the editor never writes");

                    element.setProperty (attributeName->identifier, valueOf (a[1], length), nullptr);
                }

                // The first element becomes the root; every later one joins the innermost open
                // element.
                if (open.empty())
                    root = element;
                else
                    open.back().appendChild (element, nullptr);

                // Pushed last, so the children expat reports next attach to this element.
                open.push_back (std::move (element));
            }

            void onEndElement()
            {
                // Pops the element whose end tag this is; the guard leaves an end with nothing
                // open harmless.
                if (! open.empty())
                    open.pop_back();
            }

            static void XMLCALL startElement (void* self, const XML_Char* name, const XML_Char** attributes)
            {
                static_cast<TreeBuilder*> (self)->onStartElement (name, attributes);
            }

            static void XMLCALL endElement (void* self, const XML_Char*)
            {
                static_cast<TreeBuilder*> (self)->onEndElement();
            }

            // Stopped at once: no entity of the document's own is ever declared, let alone expanded.
            static void XMLCALL startDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
            {
                static_cast<TreeBuilder*> (self)->stop ("document type declarations are not accepted");
            }

            static void XMLCALL xmlDeclaration (void* self, const XML_Char*, const XML_Char* encoding, int)
            {
                // A declaration without an encoding is accepted; any named encoding other than
                // UTF-8, in any letter case, stops the parse.
                if (encoding != nullptr && juce::String (encoding).compareIgnoreCase ("UTF-8") != 0)
                    static_cast<TreeBuilder*> (self)->stop ("the document is not UTF-8 text");
            }

            XML_Parser parser;
            juce::ValueTree root;
            // The elements whose end tag has not come yet, outermost first.
            std::vector<juce::ValueTree> open;
            // Why a callback stopped the parser; empty when expat failed on its own.
            juce::String problem;
            std::deque<std::string> keptNames;   // stays where it is as it grows
            std::unordered_map<std::string_view, Name> names;   // keys view into keptNames
        };

        /** The whole of a regular file, read without ever blocking on a pipe or device; fails with why. */
        juce::Result readRegularFile (const juce::File& file, std::string& bytes)
        {
            const auto path = file.getFullPathName();

            // Opened without blocking, then checked: a FIFO or device never holds the editor up.
            const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

            // A missing file gets a message of its own; every other failure to open carries the
            // system's text.
            if (fd < 0)
                return juce::Result::fail (path + (errno == ENOENT ? juce::String (" does not exist")
                                                                    : " cannot be read: " + juce::String (std::strerror (errno))));

            // Closes the descriptor on every return below, success or failure.
            struct Closer { int fd; ~Closer() { ::close (fd); } } closer { fd };
            struct stat status {};

            // fstat on the open descriptor checks the very file that will be read, not whatever
            // the path names afterwards.
            if (::fstat (fd, &status) != 0)
                return juce::Result::fail (path + " cannot be read: " + juce::String (std::strerror (errno)));

            if (S_ISDIR (status.st_mode))
                return juce::Result::fail (path + " is a folder");

            if (! S_ISREG (status.st_mode))
                return juce::Result::fail (path + " is not a regular file");

            // A file already over the limit is refused before any buffer is allocated.
            if (status.st_size > maxFileSize)
                return juce::Result::fail (path + " is larger than any document of the editor");

            // The file may grow while it is read: never more than the limit and one byte.
            bytes.resize ((std::size_t) status.st_size + 1);
            std::size_t filled = 0;

            for (;;)
            {
                // A full buffer means the file has grown past its fstat size. At the limit plus
                // one byte this fails; otherwise the buffer doubles, capped there. Example: a
                // 100-byte file gets 101 bytes of room, reads 100 and then 0, and is trimmed to
                // 100.
                if (filled == bytes.size())
                {
                    if ((juce::int64) bytes.size() > maxFileSize)
                        return juce::Result::fail (path + " is larger than any document of the editor");

                    bytes.resize (std::min<std::size_t> (bytes.size() * 2, (std::size_t) maxFileSize + 1));
                }

                // A read may return fewer bytes than asked, so the loop goes on until read returns
                // 0 at the end of the file.
                const auto got = ::read (fd, bytes.data() + filled, bytes.size() - filled);

                // A read interrupted by a signal is simply tried again.
                if (got < 0 && errno == EINTR)
                    continue;

                if (got < 0)
                    return juce::Result::fail (path + " cannot be read: " + juce::String (std::strerror (errno)));

                if (got == 0)
                    break;

                filled += (std::size_t) got;
            }

            bytes.resize (filled);
            return juce::Result::ok();
        }
    }

    // The most properties that any record of the data structure has; an element read from a
    // document may carry no more attributes than that.
    int maxAttributesPerElement()
    {
        return data_structure::largestRecordPropertyCount();
    }

    // Each call builds its own parser and name table, so calls share no state.
    juce::Result parseTree (const char* text, std::size_t size, juce::ValueTree& tree)
    {
        return TreeBuilder().read (text, size, tree);
    }

    // Read failures already name the full path; parse failures get the file name put in front.
    juce::Result readTree (const juce::File& file, juce::ValueTree& tree)
    {
        std::string bytes;
        const auto read = readRegularFile (file, bytes);

        if (read.failed())
            return read;

        const auto parsed = parseTree (bytes.data(), bytes.size(), tree);
        return parsed.wasOk() ? parsed : juce::Result::fail (file.getFileName() + ": " + parsed.getErrorMessage());
    }

    // Any read or parse failure gives an invalid tree without calling upgrade. After upgrade the
    // tree that was read is taken apart, except for any part the upgraded tree still holds.
    juce::ValueTree readAndUpgrade (const juce::File& file, const std::function<juce::ValueTree (const juce::ValueTree&)>& upgrade)
    {
        juce::ValueTree tree;

        if (readTree (file, tree).failed())
            return {};

        auto upgraded = upgrade (tree);
        letGoOf (std::move (tree));
        return upgraded;
    }

    // Takes a tree apart from the leaves up, last child first. It stops at any node that something
    // else still holds, and leaves that node and everything under it whole.
    void letGoOf (juce::ValueTree&& tree)
    {
        auto node = std::move (tree);

        // Held here, and by its parent when it has one: any other holder keeps it whole.
        if (node.getReferenceCount() > (node.getParent().isValid() ? 2 : 1))
            return;

        // Each child arrives in the recursive call held by that call and by this node, so a count
        // of 2 lets it be taken apart too.
        for (int i = node.getNumChildren(); --i >= 0;)
            letGoOf (node.getChild (i));

        node.removeAllChildren (nullptr);
    }

    //==============================================================================
    juce::String documentNameOf (const juce::File& file)
    {
        // The file name without its extension, stripped of the characters the writer cannot write.
        return data_structure::withoutUnwritableCharacters (file.getFileNameWithoutExtension());
    }

    // Walks the element and its children depth first and fails at the first character XML cannot
    // carry, naming the attribute and element where it sits.
    juce::Result checkWritable (const juce::XmlElement& xml)
    {
        using data_structure::holdsUnwritableCharacter;
        const auto cannotCarry = [] (const juce::String& what) { return juce::Result::fail (what + " holds a character that XML cannot carry"); };

        if (xml.isTextElement())
            return holdsUnwritableCharacter (xml.getText()) ? cannotCarry ("a text") : juce::Result::ok();

        if (holdsUnwritableCharacter (xml.getTagName()))
            return cannotCarry ("an element name");

        for (int i = 0; i < xml.getNumAttributes(); ++i)
            if (holdsUnwritableCharacter (xml.getAttributeName (i)) || holdsUnwritableCharacter (xml.getAttributeValue (i)))
                return cannotCarry ("the " + xml.getAttributeName (i).quoted() + " of a " + xml.getTagName().quoted());

        for (auto* child : xml.getChildIterator())
        {
            const auto checked = checkWritable (*child);

            if (checked.failed())
                return checked;
        }

        return juce::Result::ok();
    }

    namespace
    {
        // Checked before any temporary file is made: a folder in the file's place, or no folder to
        // hold it.
        juce::Result checkTarget (const juce::File& file)
        {
            if (file.isDirectory())
                return juce::Result::fail (file.getFullPathName() + " is a folder");

            if (! file.getParentDirectory().isDirectory())
                return juce::Result::fail ("the folder " + file.getParentDirectory().getFullPathName() + " does not exist");

            return juce::Result::ok();
        }

        /** Writes the file through a temporary file beside it that takes its place only once complete. */
        juce::Result replaceFile (const juce::File& file, const std::function<void (juce::OutputStream&)>& write)
        {
            // The hidden temporary file sits in the target's folder; the target is untouched until
            // the write below has completed.
            juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

            {
                // Scoped so the stream is closed before the temporary file takes the target's
                // place.
                juce::FileOutputStream out (temporary.getFile());

                if (out.failedToOpen())
                    return juce::Result::fail (out.getStatus().getErrorMessage());

                write (out);
                out.flush();   // also syncs the file to the disk

                if (out.getStatus().failed())
                    return juce::Result::fail (out.getStatus().getErrorMessage());
            }

            // Reached only after a complete, flushed write; every earlier failure returns before
            // the target is touched.
            if (! temporary.overwriteTargetFileWithTemporary())
                return juce::Result::fail ("the new file could not take the place of " + file.getFullPathName());

            return juce::Result::ok();
        }

        /**
            Prints a tree as the framework's createXml() and writeTo() with the
            default text format do: a header, each element on a line of its own
            indented two spaces a level, an element's attributes wrapped once
            more than 60 bytes of them are on a line, and every character but
            plain ASCII escaped in values. Without the XmlElement in between, a
            save takes half the time. A character checkWritable refuses stops
            it with checkWritable's message; binary data (written by the
            framework under a "base64:" name) stops it for the framework to
            print instead.
        */
        class TreePrinter
        {
        public:
            // Both members are references, so the caller's string and name must outlive the
            // printer.
            TreePrinter (std::string& textToFill, const juce::String& nameOfRoot) : text (textToFill), rootName (nameOfRoot) {}

            juce::Result print (const juce::ValueTree& root)
            {
                // A header, a blank line and CRLF line endings throughout, as the framework writes
                // them.
                text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

                if (! printElement (root, 0))
                {
                    // On failure the text is emptied, so the caller never gets a partial document.
                    text.clear();
                    return juce::Result::fail (problem);
                }

                text += newLine;
                return juce::Result::ok();
            }

            bool metBinaryData() const noexcept  { return binaryData; }

        private:
            static constexpr const char* newLine = "\r\n";
            static constexpr std::size_t lineWrapLength = 60;

            bool printElement (const juce::ValueTree& tree, std::size_t indentation)
            {
                // The identifier is held in a local so that `type`, a reference to its text, stays
                // valid for the whole call.
                const auto typeIdentifier = tree.getType();
                const auto& type = typeIdentifier.toString();

                if (data_structure::holdsUnwritableCharacter (type))
                    return cannotCarry ("an element name");

                text.append (indentation, ' ');
                text += '<';
                appendRaw (type);

                static const juce::Identifier nameProperty ("name");
                const bool isRoot = indentation == 0;
                // Continuation lines line up with the first attribute: an element "Layout"
                // indented 2 gets 2 + 6 + 1 = 9 spaces, and each attribute then starts with its
                // own space.
                const auto attributeIndentation = indentation + (std::size_t) type.length() + 1;
                std::size_t lineLength = 0;
                bool named = false;

                for (int i = 0; i < tree.getNumProperties(); ++i)
                {
                    const auto name = tree.getPropertyName (i);
                    // The root's own "name" property is printed with rootName's value, so the
                    // saved name always follows rootName.
                    const bool renamed = isRoot && name == nameProperty;
                    named = named || renamed;

                    if (! printAttribute (type, name, renamed ? juce::var (rootName) : tree[name], attributeIndentation, lineLength))
                        return false;
                }

                // The framework's setAttribute adds a name the root does not have after its other attributes.
                if (isRoot && ! named && ! printAttribute (type, nameProperty, rootName, attributeIndentation, lineLength))
                    return false;

                // A childless element closes itself as "/>".
                if (tree.getNumChildren() == 0)
                {
                    text += "/>";
                    return true;
                }

                text += '>';

                // Each child goes on a line of its own, indented two spaces more than its parent.
                for (const auto& child : tree)
                {
                    text += newLine;

                    if (! printElement (child, indentation + 2))
                        return false;
                }

                text += newLine;
                text.append (indentation, ' ');
                text += "</";
                appendRaw (type);
                text += '>';
                return true;
            }

            bool printAttribute (const juce::String& type, const juce::Identifier& name, const juce::var& value,
                                 std::size_t attributeIndentation, std::size_t& lineLength)
            {
                // Binary data stops printing at once and is flagged, so that printTree can hand
                // the whole tree to the framework.
                if (value.getBinaryData() != nullptr)
                {
                    binaryData = true;
                    problem = "binary data";
                    return false;
                }

                if (data_structure::holdsUnwritableCharacter (name.toString()))
                    return cannotCarry ("the " + name.toString().quoted() + " of a " + type.quoted());

                // A wrap happens only before an attribute: with attributes of 25 bytes each, the
                // third still joins the line at 50 bytes, making 75, and the fourth starts a new
                // line.
                if (lineLength > lineWrapLength)
                {
                    text += newLine;
                    text.append (attributeIndentation, ' ');
                    lineLength = 0;
                }

                const auto start = text.size();
                text += ' ';
                appendRaw (name.toString());
                text += "=\"";

                // Numbers, most of a document, need no escaping.
                if (value.isInt() || value.isInt64())
                    appendNumber ((juce::int64) value);
                else if (! appendEscaped (value.toString()))
                    return cannotCarry ("the " + name.toString().quoted() + " of a " + type.quoted());

                text += '"';
                // lineLength counts only the attribute bytes on this line, from the space before
                // the name to the closing quote.
                lineLength += text.size() - start;
                return true;
            }

            /** The characters the framework writes as they are; it escapes every other one. */
            static bool isPlain (juce::juce_wchar c) noexcept
            {
                // The table is built once, on first use.
                static const auto plain = []
                {
                    std::array<bool, 128> table {};

                    for (unsigned char p : std::string_view ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                             " .,;:-()_+=?!$#@[]/|*%~{}'\\"))
                        table[p] = true;

                    return table;
                }();

                // Anything outside ASCII is never plain, so 'é' (233) is written as "&#233;".
                return c >= 0 && c < 128 && plain[(std::size_t) c];
            }

            bool appendEscaped (const juce::String& value)
            {
                for (auto p = value.getCharPointer();;)
                {
                    const auto c = p.getAndAdvance();

                    if (c == 0)
                        return true;

                    // One unwritable character anywhere fails the whole value.
                    if (data_structure::isUnwritableCharacter (c))
                        return false;

                    if (isPlain (c))
                    {
                        text += (char) c;
                        continue;
                    }

                    switch (c)
                    {
                        case '&':  text += "&amp;"; break;
                        case '"':  text += "&quot;"; break;
                        case '>':  text += "&gt;"; break;
                        case '<':  text += "&lt;"; break;
                        // Any other character gets a decimal reference: a tab (9) becomes "&#9;".
                        default:   text += "&#"; appendNumber (c); text += ';'; break;
                    }
                }
            }

            void appendNumber (juce::int64 number)
            {
                // 24 bytes hold any int64 with its sign, so to_chars never runs out of room.
                char digits[24];
                const auto end = std::to_chars (std::begin (digits), std::end (digits), number).ptr;
                text.append (digits, end);
            }

            // Names are appended as raw UTF-8 with no escaping; each caller checks them for
            // unwritable characters first.
            void appendRaw (const juce::String& s)  { text.append (s.toRawUTF8(), s.getNumBytesAsUTF8()); }

            bool cannotCarry (const juce::String& what)
            {
                problem = what + " holds a character that XML cannot carry";
                return false;
            }

            std::string& text;
            const juce::String& rootName;
            juce::String problem;
            bool binaryData = false;
        };
    }

    // The target and every character are checked before a temporary file is made; the framework's
    // own writer then prints the element.
    juce::Result writeXml (const juce::XmlElement& xml, const juce::File& file)
    {
        const auto target = checkTarget (file);

        if (target.failed())
            return target;

        const auto writable = checkWritable (xml);

        if (writable.failed())
            return writable;

        return replaceFile (file, [&xml] (juce::OutputStream& out) { xml.writeTo (out, {}); });
    }

    juce::Result printTree (const juce::ValueTree& root, const juce::String& rootName, std::string& text)
    {
        TreePrinter printer (text, rootName);
        const auto printed = printer.print (root);

        // Without binary data the printer's own result stands, whether it succeeded or failed.
        if (! printer.metBinaryData())
            return printed;

        // With binary data the framework prints the whole tree, with the root's name set to
        // rootName as the printer would have set it.
        auto xml = root.createXml();
        xml->setAttribute ("name", rootName);
        const auto writable = checkWritable (*xml);

        if (writable.failed())
            return writable;

        juce::MemoryOutputStream out;
        xml->writeTo (out, {});
        // The framework's text replaces whatever the printer left behind.
        text.assign (static_cast<const char*> (out.getData()), out.getDataSize());
        return juce::Result::ok();
    }

    // The whole text is printed into memory first, so a failed print never touches the file.
    juce::Result writeTree (const juce::ValueTree& root, const juce::String& rootName, const juce::File& file)
    {
        const auto target = checkTarget (file);

        if (target.failed())
            return target;

        std::string text;
        const auto printed = printTree (root, rootName, text);

        if (printed.failed())
            return printed;

        return replaceFile (file, [&text] (juce::OutputStream& out) { out.write (text.data(), text.size()); });
    }
}
