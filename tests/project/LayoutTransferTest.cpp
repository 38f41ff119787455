/*
 * Tests how layout_transfer reads layout files received from the device, compresses layouts for
 * pushing, and builds the device's file names and MIDI messages. Helpers build full images of each
 * data version through old_layouts, upgrade them to the current form and compress them with uzip.
 * expectRead passes each case to readReceivedLayout and compares both the problem reported and the
 * raw bytes left in the v5::Layout. Input that cannot be used is expected to give one fixed empty
 * image, never partial data. The last tests check that elements the editor cannot represent are
 * counted in leftOut and dropped, and that any commit bytes become text a file can hold.
 */
#include "../model/records_v1/OldLayouts.h"
#include "ProjectFixtures.h"

#include "project/DocumentFiles.h"

using namespace project_fixtures;
using layout_transfer::ReadProblem;

namespace
{
    // Sizes the buffer for the worst case uzip allows for this input, then shrinks it to the count
    // compress returns, so the result holds only the compressed stream.
    Bytes compressed (const Bytes& image)
    {
        Bytes out (uzip::maxCompressedSize (image.size()));
        out.resize (uzip::compress (image.data(), image.size(), out.data(), out.size()));
        return out;
    }

    Bytes bytesOfImage (const v5::Layout& image)
    {
        // Copies the object's raw representation, so comparisons are byte for byte over the whole
        // struct.
        const auto* b = reinterpret_cast<const std::uint8_t*> (&image);
        return Bytes (b, b + sizeof (image));
    }

    /** What an image of a data version turns into once it is current. */
    Bytes upgraded (int version, const Bytes& image)
    {
        // The notes are discarded because only the upgraded bytes matter here; version 5 is
        // current, so its image is returned unchanged.
        UpgradeNotes notes;
        return version == 5 ? image : old_layouts::upgradeToCurrent (version, image, notes);
    }

    Bytes oldImage (int version)
    {
        return old_layouts::imageOf (version, old_layouts::fullLayout (version));
    }

    Bytes currentImage()
    {
        // The current image is a full version 4 image upgraded, so it carries the same content as
        // oldImage (4).
        return upgraded (4, oldImage (4));
    }

    /** The layout that received data that cannot be used becomes, byte for byte. */
    Bytes expectedEmptyLayout()
    {
        // Every byte is 0xff except a header copied in at offset 8 and the first three bytes of
        // two footswitch records.
        Bytes image (7880, 0xff);
        const std::uint8_t header[] = { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd', 0, 0, 2 };
        std::copy (std::begin (header), std::end (header), image.begin() + 8);

        // The two footswitch records start 24 bytes apart, at 7832 and 7856, and each gets the
        // same three bytes.
        for (std::size_t footswitch : { 7832, 7856 })
        {
            image[footswitch] = 0x01;
            image[footswitch + 1] = 0x00;
            image[footswitch + 2] = 0x0a;
        }

        return image;
    }

    Bytes withByte (Bytes image, std::size_t index, std::uint8_t value)
    {
        // The image is taken by value, so the caller's copy is untouched and each case gets its
        // own altered copy.
        image[index] = value;
        return image;
    }

    Bytes firstBytes (const Bytes& bytes, std::size_t count)
    {
        // Precondition: count is no more than bytes.size(); it is used to cut a longer older image
        // down to 7880 bytes.
        return Bytes (bytes.begin(), bytes.begin() + (std::ptrdiff_t) count);
    }

    // One case: the bytes given to readReceivedLayout, whether they are flagged as compressed, the
    // problem expected, and the image expected afterwards. expected defaults to empty so a list of
    // cases can be built first and filled in later, as the second test does.
    struct Received
    {
        const char* what;
        Bytes data;
        bool compressed;
        ReadProblem problem;
        Bytes expected = {};
    };

    /** Each received file gives the expected image, as a valid layout of the current version. */
    void expectRead (const std::vector<Received>& cases)
    {
        for (const auto& c : cases)
        {
            // A fresh layout per case, so what is compared is only what readReceivedLayout leaves
            // in it.
            v5::Layout image;
            EXPECT_EQ (layout_transfer::readReceivedLayout (c.data, c.compressed, image), c.problem) << c.what;
            EXPECT_EQ (bytesOfImage (image), c.expected) << c.what;
            // Every case, failing ones included, must leave a layout that builds a valid tree.
            EXPECT_TRUE (v5::LayoutInterface::isValid (v5::LayoutInterface::createValueTree (image))) << c.what;
        }
    }

    Bytes bytesOf (const juce::MidiMessage& m)
    {
        // The raw bytes of a MIDI message, so messages can be compared with byte lists.
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }
}

TEST (LayoutTransfer, ReceivedLayoutsOfEveryDataVersionBecomeCurrentImages)
{
    const auto current = currentImage();
    const auto version4 = oldImage (4);
    const auto none = ReadProblem::none;

    // Older versions expect exactly the bytes upgraded() gives, so the reader and the upgrade path
    // must agree; versions 3, 2 and 1 are only tried compressed.
    expectRead ({
        { "version 5 as it is",           current,                          false, none, current },
        { "version 5 compressed",         compressed (current),             true,  none, current },
        { "version 4 as it is",           version4,                         false, none, upgraded (4, version4) },
        { "version 4 compressed",         compressed (version4),            true,  none, upgraded (4, version4) },
        { "version 3 compressed",         compressed (oldImage (3)),        true,  none, upgraded (3, oldImage (3)) },
        { "version 2 compressed",         compressed (oldImage (2)),        true,  none, upgraded (2, oldImage (2)) },
        { "version 1 compressed",         compressed (oldImage (1)),        true,  none, upgraded (1, oldImage (1)) },
    });
}

TEST (LayoutTransfer, ReceivedDataThatCannotBeUsedGivesTheEmptyLayoutWithoutReadingPastIt)
{
    const auto current = currentImage();
    auto compressedCurrent = compressed (current);
    auto truncated = compressedCurrent;
    // Halving the compressed stream leaves a stream that ends before its data does.
    truncated.resize (truncated.size() / 2);

    // A stream that claims 7880 bytes in five: what a short "LYTC" file can be.
    const Bytes claimsMore { 0xcf, 0x00, 0xc8, 0x3d, 0x00 };

    // The altered offsets follow the labels: byte 9 holds the data major version, byte 10 set to
    // 0x80 makes a blank image, and bytes 20, 21 and 22 hold the grid element, keyboard and
    // footswitch counts. A size mismatch is made by giving a version 3 image the major byte of
    // version 5, or the current image that of version 2. "not compressed at all" passes a plain
    // image flagged as compressed.
    std::vector<Received> cases = {
        { "nothing",                                 {},                                        false, ReadProblem::unreadable },
        { "nothing compressed",                      {},                                        true,  ReadProblem::unreadable },
        { "five bytes",                              Bytes (5, 0x05),                           false, ReadProblem::unreadable },
        { "a stream claiming more than it holds",    claimsMore,                                true,  ReadProblem::unreadable },
        { "half a compressed image",                 truncated,                                 true,  ReadProblem::unreadable },
        { "not compressed at all",                   current,                                   true,  ReadProblem::unreadable },
        { "version 3 in 7880 bytes",                 firstBytes (oldImage (3), 7880),           false, ReadProblem::unreadable },
        { "version 1 in 7880 bytes",                 firstBytes (oldImage (1), 7880),           false, ReadProblem::unreadable },
        { "version 5 decompressing to 12320 bytes",  compressed (withByte (oldImage (3), 9, 5)), true, ReadProblem::unreadable },
        { "version 2 decompressing to 7880 bytes",   compressed (withByte (current, 9, 2)),     true,  ReadProblem::unreadable },
        { "data major 0",                            withByte (current, 9, 0),                  false, ReadProblem::unknownVersion },
        { "data major 6",                            withByte (current, 9, 6),                  false, ReadProblem::unknownVersion },
        { "a slot never written (all 0xFF)",         Bytes (7880, 0xff),                        false, ReadProblem::unknownVersion },
        { "a blank version 4 image",                 withByte (oldImage (4), 10, 0x80),         false, ReadProblem::blank },
        { "a blank version 2 image",                 compressed (withByte (oldImage (2), 10, 0x80)), true, ReadProblem::blank },
        { "a blank version 1 image",                 compressed (withByte (oldImage (1), 10, 0x80)), true, ReadProblem::blank },
        { "49 grid elements",                        withByte (current, 20, 49),                false, ReadProblem::blank },
        { "5 keyboards",                             withByte (current, 21, 5),                 false, ReadProblem::blank },
        { "3 footswitches",                          withByte (current, 22, 3),                 false, ReadProblem::blank },
    };

    // Each becomes a valid, empty layout in the project.
    for (auto& c : cases)
        c.expected = expectedEmptyLayout();

    expectRead (cases);
}

TEST (LayoutTransfer, APushedLayoutDecompressesToTheImageOfItsTree)
{
    // Builds a tree from the first 7880 bytes of the current image.
    auto layout = v5::LayoutInterface::createValueTree ({ currentImage().data(), 7880 });
    ASSERT_TRUE (v5::LayoutInterface::isValid (layout));

    const auto sent = layout_transfer::compressLayout (layout);
    ASSERT_FALSE (sent.empty());
    // The stream may be at most 5 bytes longer than the 7880-byte image.
    EXPECT_LE (sent.size(), 7885u);

    Bytes back (7880);
    // Decompressing must fill exactly 7880 bytes equal to imageOf the tree, so compressLayout
    // encodes the tree's own content.
    ASSERT_EQ (uzip::decompress (sent.data(), sent.size(), back.data(), back.size()), 7880u);
    EXPECT_EQ (back, imageOf (layout));

    // A layout that does not validate is not sent at all.
    layout.appendChild (juce::ValueTree ("NoSuchRecord"), nullptr);
    EXPECT_TRUE (layout_transfer::compressLayout (layout).empty());
    EXPECT_TRUE (layout_transfer::compressLayout ({}).empty());
}

TEST (LayoutTransfer, TheFileNamesAndMessagesAreTheDevicesOwn)
{
    // The slot number is padded to two digits.
    EXPECT_EQ (layout_transfer::pushFileName (0), "LYTC00");
    EXPECT_EQ (layout_transfer::pushFileName (7), "LYTC07");

    // The request for slot 7 is compared byte for byte; for slot 0 only its length is checked, the
    // same 17 bytes.
    EXPECT_EQ (bytesOf (layout_transfer::layoutRequest (7)),
               (Bytes { 0xf0, 0x7e, 0x01, 0x07, 0x03, 0x40, 0x42, 0x49, 0x4e, 0x20, 0x4c, 0x59, 0x54, 0x5f, 0x30, 0x37, 0xf7 }));
    EXPECT_EQ (bytesOf (layout_transfer::layoutRequest (0)).size(), 17u);

    // Three messages: two MIDI control changes on the first channel, then a program change whose
    // program number is the slot given, here 2.
    const auto select = layout_transfer::programSelect (2);
    ASSERT_EQ (select.size(), 3u);
    EXPECT_EQ (bytesOf (select[0]), (Bytes { 0xb0, 0x00, 0x7f }));
    EXPECT_EQ (bytesOf (select[1]), (Bytes { 0xb0, 0x20, 0x01 }));
    EXPECT_EQ (bytesOf (select[2]), (Bytes { 0xc0, 0x02 }));

    EXPECT_EQ (bytesOf (layout_transfer::projectPushedCommand()),
               (Bytes { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x04, 0xf7 }));
}

TEST (LayoutTransfer, ElementsTheEditorCannotRepresentAreLeftOutAndTheRestOfTheLayoutKept)
{
    // Offsets in the current image: counts at 20, keyboard records of 512 bytes from 24, grid
    // records of 120 bytes from 2072, a type byte at 85 in each. For example, with two keyboards
    // the last keyboard's type is at 24 + 512 + 85 = 621.
    constexpr std::size_t countsAt = 20, keyboardsAt = 24, keyboardRecord = 512, gridAt = 2072, gridRecord = 120, typeAt = 85;

    for (int version : { 4, 5 })
    {
        // The same offsets are used for the version 4 image, which is passed as it is and upgraded
        // by the reader.
        const auto full = version == 5 ? currentImage() : oldImage (4);
        const int grid = full[countsAt], keyboards = full[countsAt + 1];
        ASSERT_GT (keyboards, 0);

        // Finds the first grid element whose type byte is 10, which the assertion below calls a
        // button.
        int button = -1;
        for (int i = 0; i < grid && button < 0; ++i)
            if (full[gridAt + gridRecord * (std::size_t) i + typeAt] == 10)
                button = i;

        ASSERT_GE (button, 0) << "the full layout holds a button";

        // The upgrade from version 4 takes out grid elements, buttons and keyboards of unknown kinds itself;
        // they are counted all the same.
        struct Case { const char* what; std::size_t at; std::uint8_t value; int gridLeft, keyboardsLeft; };

        // Each case changes one byte: the first grid element's type to 50, byte 3 of the button's
        // record to 9, or the last keyboard's type to 9. One element is expected left out and only
        // its group's count drops by one.
        const Case cases[] = {
            { "a grid element of no known type", gridAt + typeAt,                                 50, grid - 1, keyboards },
            { "a button of no known kind",       gridAt + gridRecord * (std::size_t) button + 3,    9, grid - 1, keyboards },
            { "a keyboard of no known type",     keyboardsAt + keyboardRecord * (std::size_t) (keyboards - 1) + typeAt, 9,
                                                 grid, keyboards - 1 },
        };

        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + ", data version " + juce::String (version));

            v5::Layout image;
            // leftOut starts at -1, so the test can see that readReceivedLayout writes it.
            int leftOut = -1;
            ASSERT_EQ (layout_transfer::readReceivedLayout (withByte (full, c.at, c.value), false, image, &leftOut), ReadProblem::none);
            EXPECT_EQ (leftOut, 1);
            EXPECT_EQ (image.gridElementCount, c.gridLeft);
            EXPECT_EQ (image.keyboardCount, c.keyboardsLeft);
            EXPECT_TRUE (v5::LayoutInterface::isValid (v5::LayoutInterface::createValueTree (image)));
        }

        // Nothing is left out of a layout the editor can represent.
        v5::Layout image;
        int leftOut = -1;
        ASSERT_EQ (layout_transfer::readReceivedLayout (full, false, image, &leftOut), ReadProblem::none);
        EXPECT_EQ (leftOut, 0);
    }

    // An element of a kind the newer versions cannot hold, in the layout of a version 3 image
    // (its grid elements at 1952, 88 bytes each, the type at 53), is counted as left out too.
    const auto version3 = oldImage (3);
    ASSERT_GT (version3[countsAt], 0);

    // The version 3 image as it is must lose nothing; with the first grid element's type at 1952 +
    // 53 = 2005 set to 50, one grid element is expected left out.
    for (auto [what, image3, leftOutExpected] : { std::tuple ("as it is", version3, 0),
                                                  std::tuple ("with an unknown type", withByte (version3, 1952 + 53, 50), 1) })
    {
        v5::Layout image;
        int leftOut = -1;
        ASSERT_EQ (layout_transfer::readReceivedLayout (image3, false, image, &leftOut), ReadProblem::none) << what;
        EXPECT_EQ (leftOut, leftOutExpected) << what;
        EXPECT_EQ (image.gridElementCount, version3[countsAt] - leftOutExpected) << what;
    }
}

TEST (LayoutTransfer, ACommitTextOfAnyBytesBecomesTextAFileCanHold)
{
    // The commit field is 8 bytes starting at offset 12.
    constexpr std::size_t commitAt = 12;

    // As the cases show, a zero ends the text, control bytes and broken or cut-off UTF-8 sequences
    // each become '_', and valid UTF-8 is kept. The last case has no zero, so all 8 bytes are read
    // and its cut-off lead bytes 0xf0 0x9f give two underscores.
    const std::vector<std::pair<std::vector<std::uint8_t>, juce::String>> cases {
        { { 'a', 'b', 0xe6, 0 },                        "ab_" },    // a sequence cut short by the end of the text
        { { 'a', 0x01, 'b', 0x1f, 0 },                  "a_b_" },
        { { 0xc3, 0xa9, 'x', 0 },                       juce::String (juce::CharPointer_UTF8 ("\xc3\xa9x")) },
        { { 'd', '3', '4', 'd', '9', '5', 0xf0, 0x9f }, "d34d95__" },
    };

    for (auto& [commit, text] : cases)
    {
        auto image = currentImage();
        // The field is filled with 0xff first, so shorter commits are followed by 0xff bytes after
        // their zero, as a slot never written would hold.
        std::fill (image.begin() + commitAt, image.begin() + commitAt + 8, 0xff);
        std::copy (commit.begin(), commit.end(), image.begin() + commitAt);

        v5::Layout read;
        ASSERT_EQ (layout_transfer::readReceivedLayout (image, false, read), ReadProblem::none) << text;

        const auto tree = v5::LayoutInterface::createValueTree (read);
        EXPECT_EQ (tree.getChildWithName ("VersionVuroData")["commit"].toString(), text);
        // The tree's XML must pass checkWritable, so the text holds nothing a file cannot carry.
        EXPECT_TRUE (document_files::checkWritable (*tree.createXml()).wasOk()) << text;
    }
}
