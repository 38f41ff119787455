#include "FileFixtures.h"

#include <filesystem>

using namespace file_fixtures;

namespace
{
    juce::Result parse (const juce::String& text, juce::ValueTree& tree)
    {
        return document_files::parseTree (text.toRawUTF8(), text.getNumBytesAsUTF8(), tree);
    }

    bool parses (const juce::String& text)
    {
        juce::ValueTree tree;
        return parse (text, tree).wasOk();
    }
}

TEST (DocumentFiles, ReadsWhatTheFrameworkWritesAsTheFrameworkReadsIt)
{
    const juce::String name (juce::CharPointer_UTF8 ("Band <\"&'> \xc3\x9cn\xc3\xafcode \xe6\x97\xa5\xe6\x9c\xac"));
    auto project = v5::VuroLabProjectInterface::createDefaultValueTree (name.toStdString());
    project.getChildWithName ("ProjectLayouts").getChild (2).setProperty ("name", "tab\there & new\nline", nullptr);
    v5::ProjectLayoutsInterface::setLayout (project.getChildWithName ("ProjectLayouts"), fullLayoutFile ("full"), 5);

    const auto text = project.createXml()->toString();
    juce::ValueTree read;
    ASSERT_TRUE (parse (text, read).wasOk());

    const auto expected = juce::ValueTree::fromXml (*juce::parseXML (text));
    EXPECT_TRUE (read.isEquivalentTo (expected));
    EXPECT_EQ (read["name"].toString(), name);
    EXPECT_TRUE (read.getParent() == juce::ValueTree()) << "the root stands alone";
}

TEST (DocumentFiles, MarkupThatCouldRunTheReaderAwayOrIsBrokenIsRefused)
{
    const auto nested = [] (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    };

    const std::vector<std::pair<juce::String, bool>> cases {
        { "<a x=\"1\"><b/><c y='2'>text</c></a>",                                     true },
        { juce::String (juce::CharPointer_UTF8 ("\xef\xbb\xbf<?xml version=\"1.0\"?>\r\n<!-- <a><a><a> --><a/>\r\n")), true },
        { "<a><![CDATA[<b><b><b>]]></a>",                                             true },
        { "<a x=\">>>\" y=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;\"/>",                 true },
        { nested (document_files::maxNestingDepth),                                    true },
        { nested (document_files::maxNestingDepth + 1),                                false },
        { "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>",                                     false },
        { "<a x=\"&e;\"/>",                                                             false },   // no entities of its own
        { "<a x=\"&#0;\"/>",                                                            false },
        { "<a x=\"&#xD800;\"/>",                                                        false },
        { "<a x=\"&#99999999999;\"/>",                                                  false },
        { "<a x=\"" + juce::String::repeatedString ("y", document_files::maxAttributeLength) + "\"/>",     true },
        { "<a x=\"" + juce::String::repeatedString ("y", document_files::maxAttributeLength + 2) + "\"/>", false },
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

    for (auto& [text, accepted] : cases)
        EXPECT_EQ (parses (text), accepted) << text.substring (0, 100);

    // Bytes that are not UTF-8.
    const char latin1[] = "<a x=\"caf\xe9\"/>";
    juce::ValueTree tree;
    EXPECT_TRUE (document_files::parseTree (latin1, sizeof (latin1) - 1, tree).failed());

    // Numbers are kept as numbers only where they read back as the same text.
    juce::ValueTree values;
    const juce::String numbers ("<a n=\"0123\" z=\"-0\" k=\"42\" m=\"-7\" big=\"18446744073709551615\" t=\"12ab\"/>");
    ASSERT_TRUE (parse (numbers, values).wasOk());
    EXPECT_TRUE (values["k"].isInt());
    EXPECT_EQ ((int) values["m"], -7);
    EXPECT_EQ (values["n"].toString(), "0123");
    EXPECT_EQ (values["z"].toString(), "-0");
    EXPECT_EQ (values["big"].toString(), "18446744073709551615");
    EXPECT_EQ (values["t"].toString(), "12ab");
    EXPECT_EQ (values.createXml()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), numbers);

    juce::ValueTree entities;
    ASSERT_TRUE (parse ("<a y=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x65e5;\"/>", entities).wasOk());
    EXPECT_EQ (entities["y"].toString(), juce::String (juce::CharPointer_UTF8 ("<>&\"'AB\xe6\x97\xa5")));
}

TEST (DocumentFiles, OnlyReadableRegularFilesOfAPlausibleSizeAreRead)
{
    ScratchFolder scratch;
    juce::ValueTree tree ("Untouched");

    const auto large = scratch.file ("large.vkt");
    large.create();
    std::filesystem::resize_file (large.getFullPathName().toStdString(), (std::uintmax_t) document_files::maxFileSize + 1);

    const auto result = document_files::readTree (large, tree);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("larger")) << result.getErrorMessage();

    EXPECT_TRUE (document_files::readTree (scratch.folder, tree).failed());
    EXPECT_TRUE (document_files::readTree (scratch.file ("missing.vkt"), tree).failed());
    EXPECT_TRUE (tree.hasType ("Untouched")) << "a failed read leaves the tree alone";

    const auto good = scratch.file ("good.vkt");
    ASSERT_TRUE (good.replaceWithText ("<Layout uniqueID=\"7\"><Footswitch/></Layout>"));
    ASSERT_TRUE (document_files::readTree (good, tree).wasOk());
    EXPECT_TRUE (tree.hasType ("Layout"));
    EXPECT_EQ ((int) tree["uniqueID"], 7);
    EXPECT_EQ (tree.getNumChildren(), 1);
}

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
    chmod (readOnly.getFullPathName().toRawUTF8(), 0555);

    // A path whose folder is a file, and one in a file system that takes no files.
    const auto plainFile = scratch.file ("plain");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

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
            const auto result = document_files::writeXml (xml, target);
            EXPECT_TRUE (result.failed()) << what;
            EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << what;
        }
    }

    EXPECT_EQ (contentOf (old), "the old layout");
    EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"), 0) << "no temporary file is left behind";
}

TEST (DocumentFiles, AWriteReplacesTheOldFileWhole)
{
    ScratchFolder scratch;
    const auto target = scratch.file ("song.vuproj");
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("old ", 10000)));

    juce::XmlElement xml ("VuroLabProject");
    xml.setAttribute ("name", "song");
    ASSERT_TRUE (document_files::writeXml (xml, target).wasOk());

    EXPECT_EQ (contentOf (target), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VuroLabProject name=\"song\"/>\r\n");
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left behind";
}
