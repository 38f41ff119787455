/*
 * Tests the document_files layer, which turns raw UTF-8 bytes into a ValueTree with parseTree and
 * reads files with readTree and readAndUpgrade. It writes with checkWritable, printTree, writeXml
 * and writeTree, and releases trees with letGoOf. The cases check that parsing agrees with JUCE's
 * own XML reader and writer. Markup that is not XML, or that exceeds the limits, must be refused
 * with its line and column and must leave the target tree untouched. Writes must replace a file
 * whole or leave the old content, with no temporary file behind. A seeded TreeGenerator builds
 * random trees for the round-trip and printing checks, so every run sees the same trees.
 */
#include "FileFixtures.h"

#include "model/XmlCharacters.h"

#include <filesystem>
#include <future>

using namespace file_fixtures;

namespace
{
    // Passes the byte count of the UTF-8 form, not the character count, so multi-byte characters
    // reach the parser whole.
    juce::Result parse (const juce::String& text, juce::ValueTree& tree)
    {
        return document_files::parseTree (text.toRawUTF8(), text.getNumBytesAsUTF8(), tree);
    }
}

// Builds a default project whose name mixes markup characters with non-ASCII text, and gives one
// layout a name holding a tab and a newline. It adds a full layout to slot 5, writes the tree with
// JUCE's createXml, and expects parseTree to give a tree equivalent to what JUCE's own reader
// makes of the same text.
TEST (DocumentFiles, ReadsWhatTheFrameworkWritesAsTheFrameworkReadsIt)
{
    const juce::String name (juce::CharPointer_UTF8 ("Band <\"&'> \xc3\x9cn\xc3\xaf" "code \xe6\x97\xa5\xe6\x9c\xac"));
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree (name.toStdString());
    // A tab and a newline must survive the trip through attribute text, so this checks that the
    // writer's escaping and the reader's decoding match.
    project.getChildWithName ("ProjectLayouts").getChild (2).setProperty ("name", "tab\there & new\nline", nullptr);
    v5::ProjectLayoutsInterface::setLayout (project.getChildWithName ("ProjectLayouts"), fullLayoutFile ("full"), 5);

    const auto text = project.createXml()->toString();
    juce::ValueTree read;
    const auto result = parse (text, read);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    // The reference comes from JUCE's parser, so any place the two readers disagree fails the
    // test, including whitespace inside values.
    const auto expected = juce::ValueTree::fromXml (*juce::parseXML (text));
    EXPECT_TRUE (read.isEquivalentTo (expected));
    EXPECT_EQ (read["name"].toString(), name);
    // The read root must have no parent; an invalid ValueTree compares equal to a
    // default-constructed one.
    EXPECT_TRUE (read.getParent() == juce::ValueTree()) << "the root stands alone";
}

// Table-driven test: each document is paired with whether parseTree should accept it. The limits
// come from document_files, so the boundary cases sit exactly at each limit and one past it.
TEST (DocumentFiles, MarkupThatCouldRunTheReaderAwayOrIsNotXmlIsRefusedWithItsLine)
{
    // Builds depth opening tags and then depth closing tags; depth 2 gives <a><a></a></a>, so the
    // nesting depth equals the argument.
    const auto nested = [] (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    };

    // Builds one element with count distinct attributes p0 to p(count-1); count 2 gives <a p0="0"
    // p1="1"/>. Because every name differs, only the attribute limit can refuse it.
    const auto withAttributes = [] (int count)
    {
        juce::String text ("<a");
        for (int i = 0; i < count; ++i)
            text << " p" << i << "=\"" << i << "\"";
        return (text + "/>").toStdString();
    };

    // Builds a value of exactly the given number of ASCII bytes, so its byte length and character
    // length are the same and the case tests the limit itself.
    const auto valueOfLength = [] (int bytes) { return "<a x=\"" + std::string ((std::size_t) bytes, 'y') + "\"/>"; };
    // The attribute limit is read through a function, while the depth and length limits are
    // constants; each serves as the exact boundary in the table below.
    const auto maxAttributes = document_files::maxAttributesPerElement();

    using namespace std::string_literals;

    // Each document, and whether it is read.
    const std::vector<std::pair<std::string, bool>> cases {
        { "<a x=\"1\"><b/><c y='2'>text</c></a>",                                     true },
        { "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- <a><a><a> --><a/>\r\n", true },
        { "<a><![CDATA[<b><b><b>]]></a>",                                             true },
        { "<a x=\">>>\" y=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;\"/>",                 true },
        { nested (document_files::maxNestingDepth).toStdString(),                     true },
        { nested (document_files::maxNestingDepth + 1).toStdString(),                 false },
        { withAttributes (maxAttributes),                                             true },
        { withAttributes (maxAttributes + 1),                                         false },
        { valueOfLength (document_files::maxAttributeLength),                         true },
        { valueOfLength (document_files::maxAttributeLength + 1),                     false },
        { "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>",                                     false },
        { "<!DOCTYPE a><a/>",                                                          false },
        { "<a x=\"&e;\"/>",                                                            false },   // no entities of its own
        { "<a x=\"&#0;\"/>",                                                           false },
        { "<a x=\"&#1;\"/>",                                                           false },
        { "<a x=\"&#xFFFE;\"/>",                                                       false },
        { "<a x=\"&#xD800;\"/>",                                                       false },
        { "<a x=\"&#99999999999;\"/>",                                                 false },
        { "<a x=\"&#x00000041;&#000000000065;\"/>",                                     true },
        { "<a x=\"&#x000000041;\"/>",                                                   false },   // more digits than the framework reads
        { "<a x=\"&#0000000000065;\"/>",                                                false },
        { "<a name=\"ab\0cd\"/>"s,                                                     false },
        { "<a x=\"1\" x=\"2\"/>",                                                      false },
        { "<a \xff=\"1\"/>",                                                           false },
        { "<a \xc3\xa9=\"1\"/>",                                                       false },   // a name the editor never writes
        { "<\xc3\xa9/>",                                                               false },
        { "<a base64:x=\"AAAA\"/>",                                                   false },
        { "<1a/>",                                                                     false },
        { "<a 1x=\"1\"/>",                                                             false },
        { "text<a/>",                                                                  false },
        { "<a/>text",                                                                  false },
        { "<a>\xff</a>",                                                               false },
        { "<a><!-- \xff --></a>",                                                      false },
        { "<a x=\"caf\xe9\"/>",                                                        false },
        { "\xff\xfe<\0a\0/\0>\0"s,                                                      false },   // UTF-16
        { "<\0a\0/\0>\0"s,                                                              false },
        { "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",                          false },
        { "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",                      false },
        { "<a x=\"never closed",                                                        false },
        { "<a x=1/>",                                                                    false },
        { "<a x=\"<\"/>",                                                               false },
        { "<a><b></a>",                                                                  false },
        { "<a></b>",                                                                     false },
        { "<a>",                                                                         false },
        { "<a/><b/>",                                                                    false },
        { "<!-- never closed",                                                           false },
        { "",                                                                            false },
        { "just some text",                                                              false },
        { "</a>",                                                                        false },
    };

    // The s-suffixed literals in the table keep their embedded NUL bytes, which a plain const
    // char* would cut short; text.size() then passes their full length.
    for (auto& [text, accepted] : cases)
    {
        // Starting from a tree of a known type lets each refused case check that the caller's tree
        // was not replaced.
        juce::ValueTree tree ("Untouched");
        // The explicit size is what lets the NUL-bearing and UTF-16 inputs be parsed whole instead
        // of stopping at the first zero byte.
        const auto result = document_files::parseTree (text.data(), text.size(), tree);
        // Only the first 80 bytes go into a failure message, since the nesting and length cases
        // produce very long documents.
        const auto shown = juce::String (text.substr (0, 80)).quoted();

        EXPECT_EQ (result.wasOk(), accepted) << shown << ": " << result.getErrorMessage();

        if (! accepted)
        {
            // Every refusal must report a position in the form "(line ...", whatever the fault,
            // including empty input and truncated documents.
            EXPECT_TRUE (result.getErrorMessage().contains ("(line ")) << shown << ": " << result.getErrorMessage();
            EXPECT_TRUE (tree.hasType ("Untouched")) << shown;
        }
    }

    // The line and column are where the fault is.
    const std::string faultOnLine3 = "<a>\n  <b/>\n  <c x=\"&#1;\"/>\n</a>";
    // The &#1; reference sits after two newlines, so the reported line must be 3; the column is
    // only required to follow.
    juce::ValueTree tree;
    EXPECT_TRUE (document_files::parseTree (faultOnLine3.data(), faultOnLine3.size(), tree).getErrorMessage().contains ("(line 3, column "));

    // Numbers are kept as numbers only where they read back as the same text.
    juce::ValueTree values;
    // Only 42 and -7 print back as the same text once read as integers. The leading zero of 0123
    // and the sign of -0 would be lost, the 20-digit value does not fit a signed 64-bit integer,
    // and 12ab is not a number, so those four must stay strings.
    const juce::String numbers ("<a n=\"0123\" z=\"-0\" k=\"42\" m=\"-7\" big=\"18446744073709551615\" t=\"12ab\"/>");
    ASSERT_TRUE (parse (numbers, values).wasOk());
    EXPECT_TRUE (values["k"].isInt());
    EXPECT_EQ ((int) values["m"], -7);
    EXPECT_EQ (values["n"].toString(), "0123");
    EXPECT_EQ (values["z"].toString(), "-0");
    EXPECT_EQ (values["big"].toString(), "18446744073709551615");
    EXPECT_EQ (values["t"].toString(), "12ab");
    // Writing the tree back as one line with no header must reproduce the input byte for byte,
    // which holds only if each value kept its original text.
    EXPECT_EQ (values.createXml()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), numbers);

    juce::ValueTree entities;
    // Named references, and decimal and hex numeric references, each decode to a single character;
    // the last is a hex reference beyond ASCII, expected as its UTF-8 form.
    ASSERT_TRUE (parse ("<a y=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x65e5;\"/>", entities).wasOk());
    EXPECT_EQ (entities["y"].toString(), juce::String (juce::CharPointer_UTF8 ("<>&\"'AB\xe6\x97\xa5")));
}

// readTree must refuse a file over maxFileSize, a folder and a missing file, each without touching
// the tree, and must still read a small regular file.
TEST (DocumentFiles, OnlyReadableRegularFilesOfAPlausibleSizeAreRead)
{
    ScratchFolder scratch;
    juce::ValueTree tree ("Untouched");

    const auto large = scratch.file ("large.vkt");
    large.create();
    // resize_file sets the length one byte past maxFileSize without writing any content, so the
    // refusal has to come from the size check, whose message names the file as larger.
    std::filesystem::resize_file (large.getFullPathName().toStdString(), (std::uintmax_t) document_files::maxFileSize + 1);

    const auto result = document_files::readTree (large, tree);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("larger")) << result.getErrorMessage();

    EXPECT_TRUE (document_files::readTree (scratch.folder, tree).failed());
    EXPECT_TRUE (document_files::readTree (scratch.file ("missing.vkt"), tree).failed());
    EXPECT_TRUE (tree.hasType ("Untouched")) << "a failed read leaves the tree alone";

    const auto good = scratch.file ("good.vkt");
    // A minimal layout: uniqueID 7 must come back as a number and Footswitch as the only child.
    ASSERT_TRUE (good.replaceWithText ("<Layout uniqueID=\"7\"><Footswitch/></Layout>"));
    ASSERT_TRUE (document_files::readTree (good, tree).wasOk());
    EXPECT_TRUE (tree.hasType ("Layout"));
    EXPECT_EQ ((int) tree["uniqueID"], 7);
    EXPECT_EQ (tree.getNumChildren(), 1);
}

// Each target below makes writeXml fail in a different way. Afterwards the old file's content and
// the read-only folder's listing must be exactly as before.
TEST (DocumentFiles, AFailedWriteLeavesTheOldFileWhole)
{
    ScratchFolder scratch;
    juce::XmlElement xml ("VruoLabLayout");
    xml.setAttribute ("name", "new");

    // A folder the user may not write to, with a file already in it.
    const auto readOnly = scratch.file ("read-only");
    readOnly.createDirectory();
    const auto old = readOnly.getChildFile ("old.vkt");
    ASSERT_TRUE (old.replaceWithText ("the old layout"));
    // Mode 0555 takes write permission off the folder, so no entry can be created or renamed
    // inside it, while the existing file stays readable. Accounts that override permissions are
    // not bound by this, which is why the writes below run inside ScopedOrdinaryUser.
    chmod (readOnly.getFullPathName().toRawUTF8(), 0555);

    // A path whose folder is a file, and one in a file system that takes no files.
    const auto plainFile = scratch.file ("plain");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

    // The targets are a file in the read-only folder, a path whose parent is a plain file, a path
    // on a file system that takes no new files, and an existing folder.
    const std::vector<std::pair<const char*, juce::File>> targets {
        { "read-only folder",     old },
        { "folder is a file",     plainFile.getChildFile ("new.vkt") },
        { "unwritable file system", juce::File ("/proc/vurolab-test.vkt") },
        { "a folder",             scratch.folder },
    };

    {
        ScopedOrdinaryUser ordinaryUser;

        for (auto& [what, target] : targets)
        {
            // Each failure must come back as a failed Result with a message, never as success or
            // an empty error.
            const auto result = document_files::writeXml (xml, target);
            EXPECT_TRUE (result.failed()) << what;
            EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << what;
        }
    }

    EXPECT_EQ (contentOf (old), "the old layout");
    // Counting entries other than hidden ones must give exactly one, the old file.
    EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // The .* pattern counts hidden entries on their own; none may remain after the failed writes.
    EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"), 0) << "no temporary file is left behind";
}

// A long old file is replaced by a much shorter document. The exact content check shows that no
// old bytes remain past the new end.
TEST (DocumentFiles, AWriteReplacesTheOldFileWhole)
{
    ScratchFolder scratch;
    const auto target = scratch.file ("song.vuproj");
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("old ", 10000)));

    juce::XmlElement xml ("VuroLabProject");
    xml.setAttribute ("name", "song");
    ASSERT_TRUE (document_files::writeXml (xml, target).wasOk());

    // The whole file is pinned: the UTF-8 declaration, CRLF line ends, a blank line, then the root
    // element.
    EXPECT_EQ (contentOf (target), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VuroLabProject name=\"song\"/>\r\n");
    // Only the target may be in the folder after a successful write.
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left behind";
}

// A FIFO and a directory that carry the layout extension must both be refused promptly. Opening a
// FIFO for reading blocks until a writer opens it, so the read runs on another thread under a
// deadline.
TEST (DocumentFiles, APipeOrAFolderNamedLikeALayoutIsRefusedWithoutWaitingForIt)
{
    ScratchFolder scratch;
    const auto pipe = scratch.file ("pipe.vkt");
    // mkfifo returns 0 on success; mode 0666 lets the test itself open the pipe for writing to
    // release a stuck reader.
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0666), 0);
    const auto folder = scratch.file ("folder.vkt");
    ASSERT_TRUE (folder.createDirectory());

    for (const auto& path : { pipe, folder })
    {
        // Nothing ever writes to the pipe: a reader that waits for it waits for good.
        auto reading = std::async (std::launch::async, [path]
        {
            // The task reports true only when the read failed and the tree kept its type, so
            // reading.get() checks both at once.
            juce::ValueTree tree ("Untouched");
            const auto result = document_files::readTree (path, tree);
            return result.failed() && tree.hasType ("Untouched");
        });

        // The deadline is far beyond the moment the refusal takes, so a busy machine cannot fail it.
        const bool answered = reading.wait_for (std::chrono::seconds (10)) == std::future_status::ready;

        // Opening the FIFO for writing completes the reader's blocked open. Without it, the
        // std::async future's destructor would wait for the task forever and hang the test run.
        if (! answered)
            juce::FileOutputStream (path).flush();   // lets the stuck reader go before the test ends

        // The assertion comes after the release above, so even a failing case leaves no blocked
        // thread behind.
        ASSERT_TRUE (answered) << path.getFileName() << " blocks the reader";
        EXPECT_TRUE (reading.get()) << path.getFileName();
    }
}

namespace
{
    /** Trees of records as documents hold them, with values that test the writer's escaping. */
    struct TreeGenerator
    {
        // A seeded juce::Random makes each run produce the same trees, so a failing round number
        // can be reproduced.
        explicit TreeGenerator (juce::int64 seed) : random (seed) {}

        // Returns one of three special values with chance 3 in 12; otherwise it builds a string of
        // 0 to 11 characters from pieces. When mayHoldUnwritable is set, each character is swapped
        // for an unwritable one with chance 1 in 20.
        juce::String value (bool mayHoldUnwritable)
        {
            // The pieces cover the characters XML must escape, the whitespace an attribute value
            // must keep, and non-ASCII characters of several UTF-8 lengths.
            static const juce::juce_wchar pieces[] = { '&', '<', '>', '"', '\'', '\t', '\n', '\r', ' ', 'a', 'Z', '0', '-',
                                                       0xe9, 0x65e5, 0x1f3b9, 0xfffd, 0xa0 };
            // These are control characters and the two noncharacters U+FFFE and U+FFFF, none of
            // which XML 1.0 allows; tab, newline and carriage return are left out because XML
            // permits them.
            static const juce::juce_wchar unwritable[] = { 0x01, 0x08, 0x0b, 0x0c, 0x1b, 0x1f, 0xfffe, 0xffff };

            switch (random.nextInt (12))
            {
                // The text of a random 64-bit integer exercises the reader's choice between
                // keeping a number and keeping a string.
                case 0:  return juce::String (random.nextInt64());
                case 1:  return juce::String (random.nextInt (1000) - 500);
                // maxAttributeLength / 3 three-byte characters plus the remainder as one-byte &
                // characters add up to exactly maxAttributeLength bytes. A limit of 100, for
                // example, gives 33 × 3 + 1 = 100.
                case 2:  return juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x97\xa5"), document_files::maxAttributeLength / 3)
                                + juce::String::repeatedString ("&", document_files::maxAttributeLength % 3);   // the longest value
                default: break;
            }

            juce::String text;
            // Lengths run from 0 to 11, so empty values occur too.
            const int length = random.nextInt (12);

            for (int i = 0; i < length; ++i)
                text += (mayHoldUnwritable && random.nextInt (20) == 0) ? unwritable[random.nextInt ((int) std::size (unwritable))]
                                                                       : pieces[random.nextInt ((int) std::size (pieces))];
            return text;
        }

        // Recursive: each node gets 0 to 5 properties p0 upwards, and while depth is above 0, up
        // to 3 children built with depth - 1. Depth 4 therefore gives at most five levels.
        juce::ValueTree tree (int depth, bool mayHoldUnwritable)
        {
            // The type names include a dot, a hyphen, an underscore and a colon, so these name
            // characters must pass both writer and reader.
            static const char* const types[] = { "VruoLabLayout", "Layout", "GridElement", "KeyAttributes", "a.b-c_d", "x:y" };
            juce::ValueTree node (types[random.nextInt ((int) std::size (types))]);

            const int properties = random.nextInt (6);
            for (int i = 0; i < properties; ++i)
                node.setProperty ("p" + juce::String (i), value (mayHoldUnwritable), nullptr);

            const int children = depth > 0 ? random.nextInt (4) : 0;
            for (int i = 0; i < children; ++i)
                node.appendChild (tree (depth - 1, mayHoldUnwritable), nullptr);

            return node;
        }

        juce::Random random;
    };

    // Compares each property's text with data_structure::withoutUnwritableCharacters of it and
    // recurses into every child. Any difference means the tree holds a character the writer must
    // refuse. Type names are not checked.
    bool holdsUnwritable (const juce::ValueTree& tree)
    {
        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (tree[tree.getPropertyName (i)].toString() != data_structure::withoutUnwritableCharacters (tree[tree.getPropertyName (i)].toString()))
                return true;

        for (const auto& child : tree)
            if (holdsUnwritable (child))
                return true;

        return false;
    }
}

// Odd rounds allow unwritable characters, and holdsUnwritable decides the expected outcome. A
// refusal must mention "cannot carry" and leave the old file, while an accepted tree must read
// back equivalent. The minimum counts show that seed 24 exercised both branches.
TEST (DocumentFiles, WhatTheEditorWritesReadsBackTheSameAndWhatItCannotWriteItRefusesUntouched)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("round trip.vuproj");
    TreeGenerator generator (24);
    int written = 0, refused = 0;

    for (int round = 0; round < 120; ++round)
    {
        const auto tree = generator.tree (4, round % 2 == 1);
        // Resetting the target each round gives a refusal known old content to be checked against.
        ASSERT_TRUE (file.replaceWithText ("the old file"));

        // The XML comes straight from createXml with no name attribute added, so the file holds
        // exactly the generated tree.
        const auto result = document_files::writeXml (*tree.createXml(), file);

        if (holdsUnwritable (tree))
        {
            ++refused;
            EXPECT_TRUE (result.failed()) << round;
            EXPECT_TRUE (result.getErrorMessage().contains ("cannot carry")) << round << ": " << result.getErrorMessage();
            EXPECT_EQ (contentOf (file), "the old file") << round;
            continue;
        }

        ++written;
        ASSERT_TRUE (result.wasOk()) << round << ": " << result.getErrorMessage();

        juce::ValueTree read;
        const auto reading = document_files::readTree (file, read);
        ASSERT_TRUE (reading.wasOk()) << round << ": " << reading.getErrorMessage();
        EXPECT_TRUE (read.isEquivalentTo (tree)) << round;
    }

    EXPECT_GT (written, 50);
    EXPECT_GT (refused, 15);
    // After 120 writes, refused ones included, only the target may be in the folder.
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left behind";
}

// The name is the file name without its extension. A character with code 2, which XML cannot hold,
// becomes an underscore.
TEST (DocumentFiles, ADocumentIsNamedAfterItsFileWithoutWhatXmlCannotCarry)
{
    EXPECT_EQ (document_files::documentNameOf (juce::File ("/tmp/Set List.vkt")), "Set List");
    EXPECT_EQ (document_files::documentNameOf (juce::File ("/tmp/x" + juce::String::charToString (2) + ".vkt")), "x_");
}

// printTree must produce exactly the bytes that JUCE's writeTo gives for the tree's XML with the
// root name set. When checkWritable refuses that XML, printTree must refuse with the identical
// message and leave its output string empty.
TEST (DocumentFiles, ATreeIsPrintedAsTheFrameworkWritesItsXmlOrRefusedWithTheSameMessage)
{
    TreeGenerator generator (7);
    // The root names are cycled by round % 3: a plain one, one holding markup characters and
    // non-ASCII text, and an empty one.
    const juce::String rootNames[] = { "song", juce::String (juce::CharPointer_UTF8 ("Set <List> & \"\xc3\xa9\xe6\x97\xa5\"")), "" };

    for (int round = 0; round < 200; ++round)
    {
        // Rounds 1, 4, 7 and so on may hold unwritable characters.
        auto tree = generator.tree (4, round % 3 == 1);

        // Values of every kind a tree may hold, and a root that has a name of its own or not.
        if (round % 2 == 0)
            tree.setProperty ("name", "old name", nullptr);

        // Every fifth round adds a double, a bool, the minimum int and int64 values, and a void
        // var. The printed form of each must match JUCE's.
        if (round % 5 == 0)
        {
            tree.setProperty ("double", 1.0 / 3.0, nullptr);
            tree.setProperty ("bool", true, nullptr);
            tree.setProperty ("smallest", std::numeric_limits<int>::min(), nullptr);
            tree.setProperty ("int64", std::numeric_limits<juce::int64>::min(), nullptr);
            tree.setProperty ("void", juce::var(), nullptr);
        }

        // Every seventh round appends a child with a non-ASCII type name and a 96-character value
        // followed by two more attributes. The long line makes any wrapping the framework does
        // visible in the byte comparison.
        if (round % 7 == 0)
            tree.appendChild (juce::ValueTree (juce::Identifier (juce::String (juce::CharPointer_UTF8 ("\xc3\x9cn\xc3\xaf"))))
                                  .setProperty ("long", juce::String::repeatedString ("wrapped ", 12), nullptr)
                                  .setProperty ("next", 1, nullptr)
                                  .setProperty ("last", 2, nullptr),
                              nullptr);

        // Round 11 alone adds a MemoryBlock value, so binary data takes part once.
        if (round == 11)
            tree.setProperty ("binary", juce::MemoryBlock ("\x01\x02\x03", 3), nullptr);

        const auto& rootName = rootNames[round % 3];
        auto xml = tree.createXml();
        // The reference XML always carries the round's root name, even when an earlier step set
        // "old name"; printTree receives the name as an argument instead and must end up with the
        // same attribute.
        xml->setAttribute ("name", rootName);
        // checkWritable on the reference XML sets the expected success and message.
        const auto expected = document_files::checkWritable (*xml);

        // The string is filled beforehand, so a refusal that left it alone would fail the empty
        // check.
        std::string text ("left over");
        const auto printed = document_files::printTree (tree, rootName, text);
        ASSERT_EQ (printed.wasOk(), expected.wasOk()) << round << ": " << printed.getErrorMessage();
        EXPECT_EQ (printed.getErrorMessage(), expected.getErrorMessage()) << round;

        if (expected.failed())
        {
            EXPECT_TRUE (text.empty()) << round;
            continue;
        }

        juce::MemoryOutputStream written;
        // writeTo with default options gives the reference bytes, header and line ends included.
        xml->writeTo (written, {});
        EXPECT_EQ (text, std::string (static_cast<const char*> (written.getData()), written.getDataSize())) << round;
    }
}

// A property holding character 1 must make writeTree refuse and leave the file alone. Once the
// property is removed, the write succeeds with name "song" in the file while the tree itself gains
// no name property. A folder as target must fail.
TEST (DocumentFiles, ATreeWriteReplacesTheOldFileWholeOrLeavesItAlone)
{
    ScratchFolder scratch;
    const auto target = scratch.file ("song.vuproj");
    ASSERT_TRUE (target.replaceWithText ("the old file"));

    juce::ValueTree tree ("VuroLabProject");
    tree.setProperty ("bad", juce::String::charToString (1), nullptr);
    const auto refused = document_files::writeTree (tree, "song", target);
    EXPECT_TRUE (refused.failed());
    EXPECT_TRUE (refused.getErrorMessage().contains ("cannot carry")) << refused.getErrorMessage();
    EXPECT_EQ (contentOf (target), "the old file");

    tree.removeProperty ("bad", nullptr);
    ASSERT_TRUE (document_files::writeTree (tree, "song", target).wasOk());
    EXPECT_EQ (contentOf (target), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VuroLabProject name=\"song\"/>\r\n");
    EXPECT_FALSE (tree.hasProperty ("name")) << "the tree itself is not changed";
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left behind";

    EXPECT_TRUE (document_files::writeTree (tree, "song", scratch.folder).failed());
}

// letGoOf must release a tree so that a subtree still referenced elsewhere stays whole, is
// detached from its parent, and tells its listeners, just as when the last reference is simply
// dropped.
TEST (DocumentFiles, LettingGoOfATreeLeavesWholeWhatIsHeldElsewhere)
{
    struct ParentWatcher final : juce::ValueTree::Listener
    {
        void valueTreeParentChanged (juce::ValueTree&) override  { ++changes; }
        int changes = 0;
    };

    // root holds loose, and loose holds held (with its child Kept) and Gone; after loose is
    // cleared, only held is referenced from outside the tree.
    juce::ValueTree root ("Root"), held ("Held"), loose ("Loose");
    held.appendChild (juce::ValueTree ("Kept"), nullptr);
    loose.appendChild (held, nullptr);
    loose.appendChild (juce::ValueTree ("Gone"), nullptr);
    root.appendChild (loose, nullptr);

    ParentWatcher watcher;
    held.addListener (&watcher);
    // Clearing this handle leaves root as the only path to loose and Gone.
    loose = {};

    // Moving root in hands over the test's last reference to it.
    document_files::letGoOf (std::move (root));
    EXPECT_FALSE (held.getParent().isValid());
    // held keeps its own child Kept while losing its parent.
    EXPECT_EQ (held.getNumChildren(), 1);
    EXPECT_GT (watcher.changes, 0) << "told of its parent going, as when the tree is simply released";
    held.removeListener (&watcher);

    // An upgrade may hand back the tree it was given, or a part of it.
    ScratchFolder scratch;
    const auto file = scratch.file ("song.vkt");
    ASSERT_TRUE (file.replaceWithText ("<a><b><c/><c/></b></a>"));

    // The identity callback must give back the whole file tree: a with child b, which has two c
    // children.
    const auto whole = document_files::readAndUpgrade (file, [] (const juce::ValueTree& tree) { return tree; });
    ASSERT_EQ (whole.getNumChildren(), 1);
    EXPECT_EQ (whole.getChild (0).getNumChildren(), 2);

    // Returning only child b must still give its two c children, so the part survives the release
    // of the rest.
    const auto part = document_files::readAndUpgrade (file, [] (const juce::ValueTree& tree) { return tree.getChild (0); });
    EXPECT_EQ (part.getNumChildren(), 2);
}
