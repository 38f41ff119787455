#include "FileFixtures.h"

#include <filesystem>

using namespace file_fixtures;

TEST (DocumentFiles, MarkupThatCouldRunTheParserAwayIsRefused)
{
    const auto nested = [] (int depth)
    {
        juce::String text;
        for (int i = 0; i < depth; ++i) text << "<a>";
        for (int i = 0; i < depth; ++i) text << "</a>";
        return text;
    };

    const std::vector<std::pair<juce::String, bool>> cases {
        { "<a x=\"1\"><b/><c y='2'>text</c></a>",                                  true },
        { "<?xml version=\"1.0\"?><!-- <a><a><a> --><a/>",                         true },
        { "<a><![CDATA[<b><b><b>]]></a>",                                          true },
        { "<a x=\">>>\"/>",                                                         true },
        { nested (document_files::maxNestingDepth),                                 true },
        { nested (document_files::maxNestingDepth + 1),                             false },
        { "</a></a></a>" + nested (document_files::maxNestingDepth + 1),           false },   // closing tags first do not buy depth
        { "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>",                                  false },
        { "<a x=\"" + juce::String::repeatedString ("y", document_files::maxAttributeLength) + "\"/>",     true },
        { "<a x=\"" + juce::String::repeatedString ("y", document_files::maxAttributeLength + 1) + "\"/>", false },
        { "<a x=\"never closed",                                                    false },
        { "<!-- never closed",                                                      false },
    };

    for (auto& [text, accepted] : cases)
        EXPECT_EQ (document_files::checkMarkup (text).wasOk(), accepted) << text.substring (0, 100);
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
