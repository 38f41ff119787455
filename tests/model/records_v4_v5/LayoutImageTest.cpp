/*
 * Tests how data version 5 and 4 layouts are packed into and read from a fixed 7880-byte image.
 * The image holds an 8-byte id, a 12-byte version stamp, element counts at bytes 20 to 22, four
 * 512-byte keyboard slots from byte 24, 48 grid slots of 120 bytes from 2072 and two 24-byte
 * footswitch slots from 7832. Layouts are built as trees from pseudo-random records, written over
 * blankFrame, compared slot by slot with each record written alone, and read back for equivalence.
 * Further tests cover count caps, clamped ids, header counts the reader must not trust and that a
 * failing write leaves its target untouched.
 */
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace image_fixtures;

namespace
{
    constexpr std::size_t imageSize = 7880;
    // Offsets of the first slot of each kind; they tile the image exactly: 24 + 4 × 512 = 2072,
    // 2072 + 48 × 120 = 7832, 7832 + 2 × 24 = 7880.
    constexpr std::size_t keyboardSlots = 24, gridSlots = 2072, footswitchSlots = 7832;

    // Slot i + 1 starts where slot i ends, so gridSlot (48) = 7832 closes the last grid slot at
    // the footswitch area and can serve as a loop bound.
    std::size_t gridSlot (int i)     { return gridSlots + 120 * (std::size_t) i; }
    std::size_t keyboardSlot (int i) { return keyboardSlots + 512 * (std::size_t) i; }
    std::size_t footswitchSlot (int i) { return footswitchSlots + 24 * (std::size_t) i; }

    // The bytes an unused footswitch slot holds: 0xFF with the first three bytes set. Footswitches
    // are written over this, through the version 4 codec, to predict a filled slot.
    Bytes emptyFootswitch()
    {
        Bytes slot (24, 0xff);
        slot[0] = 0x01;
        slot[1] = 0x00;
        slot[2] = 0x0a;
        return slot;
    }

    /** What every caller hands the writer: 0xFF with two empty footswitch slots. */
    Bytes blankFrame()
    {
        v5::Layout frame;
        v5::LayoutInterface::createBlankDataStruct (frame);
        const auto bytes = bytesOf (frame);
        return Bytes (bytes.data(), bytes.data() + bytes.size());
    }

    // The writer fills the image in place; taking the frame by value lets a test pass a modified
    // frame, as DataVersion4Layouts does with byte 23, while the default is the blank frame.
    Bytes writeLayout (int version, const juce::ValueTree& layout, Bytes image = blankFrame())
    {
        codecOf (version, "Layout").write (layout, { image.data(), image.size() });
        return image;
    }

    juce::ValueTree readLayout (int version, const Bytes& image) { return read (version, "Layout", image); }

    // The version record is built through version 2's interface; layouts here append it last, the
    // position the reader returns it in.
    juce::ValueTree versionTree (const v1::Version& version) { return v2::VersionVuroDataInterface::createValueTree (version); }

    juce::ValueTree layoutOf (std::initializer_list<juce::ValueTree> children, juce::int64 uniqueID = 4660)
    {
        juce::ValueTree layout ("Layout");
        layout.setProperty ("uniqueID", uniqueID, nullptr);
        for (auto& c : children)
            layout.appendChild (c, nullptr);
        return layout;
    }

    // The record written by its own codec onto size bytes of 0xFF: what its slot in a layout image
    // must equal.
    Bytes writtenAlone (int version, const juce::ValueTree& record, std::size_t size)
    {
        return write (version, record, size);
    }

    // Checks the half-open range [from, to).
    bool allFF (const Bytes& bytes, std::size_t from, std::size_t to)
    {
        return std::all_of (bytes.begin() + (std::ptrdiff_t) from, bytes.begin() + (std::ptrdiff_t) to, [] (auto b) { return b == 0xff; });
    }

    /** One element of every kind and type, in the order the reader gives them back. */
    struct FullLayout
    {
        // Kept apart from the layout tree so each record can still be written alone and compared
        // with its slot.
        std::vector<juce::ValueTree> gridElements, keyboards, footswitches;

        juce::ValueTree tree() const
        {
            // Id 0x89abcdef shows the byte order: it is stored little-endian as ef cd ab 89
            // followed by four zero bytes.
            auto layout = layoutOf ({}, 0x89abcdef);
            // Children are appended as copies so the stored records never gain a parent and the
            // same FullLayout can build a tree more than once.
            for (auto* list : { &gridElements, &keyboards, &footswitches })
                for (auto& child : *list)
                    layout.appendChild (child.createCopy(), nullptr);

            layout.appendChild (versionTree (v2::editorDataVersion()), nullptr);
            return layout;
        }
    };

    // Grid elements cover type codes 0, 20, 21, 100 and 200 plus a button (code 10) of each type 0
    // to 3, nine in all. The seed is bumped before each use, so records get distinct bytes from
    // seed 101 on.
    FullLayout fullLayout (std::initializer_list<int> keyboardTypes, std::initializer_list<int> footswitchTypes)
    {
        FullLayout full;
        std::uint32_t seed = 100;

        for (int code : { 0, 20, 21, 100, 200 })
            full.gridElements.push_back (gridElement (5, code, ++seed));

        for (int buttonType : { 0, 1, 2, 3 })
            full.gridElements.push_back (gridElement (5, 10, ++seed, buttonType));

        for (int type : keyboardTypes)
            full.keyboards.push_back (keyboard (5, type, ++seed));

        for (int type : footswitchTypes)
            full.footswitches.push_back (footswitch (type, ++seed));

        return full;
    }
}

TEST (LayoutImage, OneElementOfEveryKindRoundTrips)
{
    struct Case { std::initializer_list<int> keyboards; std::initializer_list<int> footswitches; };
    // Each case has exactly two footswitches, so both footswitch slots are filled and compared
    // below.
    const Case cases[] = { { { 0, 1, 2, 3 }, { 4, 2 } }, { { 4, 3 }, { 0, 1 } }, { { 2 }, { 3, 5 } } };

    for (auto& c : cases)
    {
        const auto full = fullLayout (c.keyboards, c.footswitches);
        const auto layout = full.tree();
        ASSERT_TRUE (v5::LayoutInterface::isValid (layout)) << layout.toXmlString();

        const auto image = writeLayout (5, layout);
        ASSERT_EQ (image.size(), imageSize);

        EXPECT_EQ (slice (image, 0, 8), (Bytes { 0xef, 0xcd, 0xab, 0x89, 0, 0, 0, 0 }));
        // Bytes 8 to 19 are the stamp: 'V', the major version, two further version bytes, then
        // eight commit characters.
        EXPECT_EQ (slice (image, 8, 12), (Bytes { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' }));
        // Counts of grid elements, keyboards and footswitches; byte 23 keeps the 0xFF of the blank
        // frame.
        EXPECT_EQ (slice (image, 20, 4), (Bytes { (std::uint8_t) full.gridElements.size(), (std::uint8_t) full.keyboards.size(), 2, 0xff }));

        // A used slot must match its record written alone; an unused slot must keep the frame's
        // 0xFF.
        for (int i = 0; i < 48; ++i)
        {
            if (i < (int) full.gridElements.size())
                EXPECT_EQ (slice (image, gridSlot (i), 120), writtenAlone (5, full.gridElements[(size_t) i], 120)) << "grid slot " << i;
            else
                EXPECT_TRUE (allFF (image, gridSlot (i), gridSlot (i + 1))) << "grid slot " << i;
        }

        for (int i = 0; i < 4; ++i)
        {
            if (i < (int) full.keyboards.size())
                EXPECT_EQ (slice (image, keyboardSlot (i), 512), writtenAlone (5, full.keyboards[(size_t) i], 512)) << "keyboard slot " << i;
            else
                EXPECT_TRUE (allFF (image, keyboardSlot (i), keyboardSlot (i + 1))) << "keyboard slot " << i;
        }

        // Footswitches go through version 4's codec in both versions and are written over an empty
        // footswitch slot, not over 0xFF.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (slice (image, footswitchSlot (i), 24), write (4, full.footswitches[(size_t) i], emptyFootswitch())) << "footswitch " << i;

        EXPECT_TRUE (sameTree (readLayout (5, image), layout));

        // The packed structs give the same image.
        v5::Layout packed;
        v5::LayoutInterface::createBlankDataStruct (packed);
        v5::LayoutInterface::createDataStruct (layout, packed);
        EXPECT_EQ (std::memcmp (&packed, image.data(), imageSize), 0);
        EXPECT_TRUE (sameTree (v5::LayoutInterface::createValueTree (packed), layout));
    }
}

TEST (LayoutImage, ElementsTakeTheirSlotsInTreeOrder)
{
    // Only the version: no elements, two empty footswitch slots.
    const auto bare = writeLayout (5, layoutOf ({ versionTree (v2::editorDataVersion()) }));
    // No grid elements or keyboards, but the footswitch count is 2: the two empty slots still
    // count.
    EXPECT_EQ (slice (bare, 20, 4), (Bytes { 0, 0, 2, 0xff }));
    EXPECT_TRUE (allFF (bare, 24, footswitchSlots));
    EXPECT_EQ (slice (bare, footswitchSlot (0), 24), emptyFootswitch());
    EXPECT_EQ (slice (bare, footswitchSlot (1), 24), emptyFootswitch());

    // Fifty grid elements: the first 48 in tree order, the rest dropped.
    auto crowded = layoutOf ({});
    for (int i = 0; i < 50; ++i)
        crowded.appendChild (gridElement (5, 20, 1000 + (std::uint32_t) i), nullptr);
    const auto crowdedImage = writeLayout (5, crowded);
    EXPECT_EQ (crowdedImage[20], 48);
    EXPECT_EQ (slice (crowdedImage, gridSlot (47), 120), writtenAlone (5, crowded.getChild (47), 120));
    // 51 children: 48 grid elements, the two footswitch slots read back as footswitches, and the
    // version record.
    EXPECT_EQ (readLayout (5, crowdedImage).getNumChildren(), 48 + 2 + 1);

    // Keyboards and grid elements interleaved keep their order within each kind; six keyboards make four.
    auto mixed = layoutOf ({});
    std::vector<juce::ValueTree> keyboards, elements;
    for (int i = 0; i < 6; ++i)
    {
        // Types cycle 0, 1, 2, 3, 0, 1; the last two keyboards exceed the four slots and are
        // dropped, while all six grid elements fit.
        keyboards.push_back (keyboard (5, i % 4, 2000 + (std::uint32_t) i));
        elements.push_back (gridElement (5, 0, 3000 + (std::uint32_t) i));
        mixed.appendChild (keyboards.back(), nullptr);
        mixed.appendChild (elements.back(), nullptr);
    }
    const auto mixedImage = writeLayout (5, mixed);
    EXPECT_EQ (mixedImage[20], 6);
    EXPECT_EQ (mixedImage[21], 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (slice (mixedImage, keyboardSlot (i), 512), writtenAlone (5, keyboards[(size_t) i], 512)) << i;
    // The sixth element lands in grid slot 5 though eleven children precede it in the tree,
    // because each kind is counted separately.
    EXPECT_EQ (slice (mixedImage, gridSlot (5), 120), writtenAlone (5, elements[5], 120));

    // Three footswitches: the first two. One footswitch: the second slot stays empty.
    const auto a = footswitch (1, 1), b = footswitch (2, 2), c = footswitch (3, 3);
    // The third footswitch is dropped: the count stays 2 and the slots take a and b in tree order.
    const auto three = writeLayout (5, layoutOf ({ a, b, c }));
    EXPECT_EQ (three[22], 2);
    EXPECT_EQ (slice (three, footswitchSlot (0), 24), write (4, a, emptyFootswitch()));
    EXPECT_EQ (slice (three, footswitchSlot (1), 24), write (4, b, emptyFootswitch()));
    const auto one = writeLayout (5, layoutOf ({ c }));
    EXPECT_EQ (slice (one, footswitchSlot (1), 24), emptyFootswitch());
}

TEST (LayoutImage, RecordsTheDeviceCannotPlay)
{
    // A keyboard whose union holds nothing is written as type 255.
    auto noUnion = keyboard (5, 2, 7);
    noUnion.getChildWithName ("KeyboardUnionInterface").removeAllChildren (nullptr);
    const auto noUnionBytes = write (5, noUnion, 512);
    EXPECT_EQ (noUnionBytes[85], 255);
    EXPECT_EQ (slice (noUnionBytes, 0, 85), slice (write (5, keyboard (5, 2, 7), 512), 0, 85)) << "the rest follows the children";

    // An unknown element type: only the type byte.
    auto unknown = gridElement (5, 0, 8);
    auto attribute = v5::GridElementInterface::getGridElementAttribute (unknown);
    // With the attribute children removed, only the type byte is written and bytes 0 to 84 keep
    // their 0xFF.
    attribute.setProperty ("type", 30, nullptr);
    attribute.removeAllChildren (nullptr);
    const auto unknownBytes = write (5, unknown, 120);
    EXPECT_EQ (unknownBytes[85], 30);
    EXPECT_TRUE (allFF (unknownBytes, 0, 85));

    // A type byte of 0xFF reads as type 200 without attributes.
    auto blankType = randomBytes (120, 9);
    // 0xFF is what byte 85 of an unused grid slot holds.
    blankType[85] = 0xff;
    const auto fromBlankType = v5::GridElementInterface::getGridElementAttribute (read (5, "GridElement", blankType));
    EXPECT_EQ (number (fromBlankType, "type"), 200);
    EXPECT_EQ (fromBlankType.getNumChildren(), 0);

    // A keyboard type of 5 or more reads with an empty union.
    auto bigType = randomBytes (512, 10);
    // 9 lies past the version 5 keyboard type range of 0..5, so it reads back as the maximum, 5.
    bigType[85] = 9;
    const auto fromBigType = read (5, "Keyboard", bigType);
    EXPECT_EQ (number (fromBigType, "type"), 5);
    EXPECT_EQ (fromBigType.getChildWithName ("KeyboardUnionInterface").getNumChildren(), 0);
}

TEST (LayoutImage, VersionStampAndId)
{
    // A current layout that does not name its version is still one: it is stamped, not left blank.
    const auto unstamped = writeLayout (5, layoutOf ({ gridElement (5, 0, 1) }));
    EXPECT_EQ (slice (unstamped, 8, 12), (Bytes { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' }));
    // isBlank is asked of the image reinterpreted as the packed struct.
    EXPECT_FALSE (v5::LayoutInterface::isBlank (*reinterpret_cast<const v5::Layout*> (unstamped.data())));

    // No layout at all (a missing project slot) gives a blank image.
    const auto blank = writeLayout (5, juce::ValueTree());
    // With no layout, the four version bytes are zero (no 'V' marker) and the eight commit bytes
    // are 0xFF.
    EXPECT_EQ (slice (blank, 8, 12), (Bytes { 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }));

    // A version 4 layout without a version record gets the stamp the upgrades give version 4,
    // so its elements are not taken for a blank image on their way to version 5.
    const auto version4 = writeLayout (4, layoutOf ({ gridElement (4, 0, 1) }));
    // 'V', major 4, and zeros in every other stamp byte, commit included.
    EXPECT_EQ (slice (version4, 8, 12), (Bytes { 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // A commit longer than eight characters keeps eight; a shorter one leaves the rest 0xFF.
    auto longCommit = versionTree (v2::editorDataVersion());
    longCommit.setProperty ("commit", "0123456789abcdef", nullptr);
    const auto longCommitImage = writeLayout (5, layoutOf ({ longCommit }));
    EXPECT_EQ (slice (longCommitImage, 12, 8), (Bytes { '0', '1', '2', '3', '4', '5', '6', '7' }));
    EXPECT_EQ (longCommitImage[20], 0) << "nothing written past the commit";
    longCommit.setProperty ("commit", "abc", nullptr);
    EXPECT_EQ (slice (writeLayout (5, layoutOf ({ longCommit })), 12, 8), (Bytes { 'a', 'b', 'c', 0xff, 0xff, 0xff, 0xff, 0xff }));

    // An id beyond what the tree allows is written as the largest it allows, which is what reads back.
    const auto bigId = writeLayout (5, layoutOf ({}, juce::int64 (1) << 40));
    // 2^40 exceeds the tree's 0..4294967295 range, so the low four bytes become 0xFF and the high
    // four stay zero.
    EXPECT_EQ (slice (bigId, 0, 8), (Bytes { 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0 }));
    EXPECT_EQ (number (readLayout (5, bigId), "uniqueID"), 4294967295ll);
}

TEST (LayoutImage, ReadersDoNotTrustTheHeader)
{
    // A blank image (an empty project slot) is an empty layout, not 255 elements.
    const auto fromBlank = readLayout (5, blankFrame());
    EXPECT_TRUE (v5::LayoutInterface::isValid (fromBlank));
    // Three children: two footswitches read from the empty slots, both of type 5, and the version
    // record.
    EXPECT_EQ (fromBlank.getNumChildren(), 3);
    EXPECT_EQ (number (fromBlank.getChild (0), "type"), 5);
    EXPECT_EQ (number (fromBlank.getChild (1), "type"), 5);
    EXPECT_EQ (number (fromBlank.getChildWithName ("VersionVuroData"), "major"), 5);
    EXPECT_LT (number (fromBlank, "uniqueID"), 65536);

    // Counts beyond what the image holds read as none of that kind.
    auto image = writeLayout (5, fullLayout ({ 0, 1 }, { 4, 4 }).tree());
    // Each count is one past its bound of 48, 4 and 2, so each kind is read as empty, leaving only
    // the version record.
    image[20] = 49;
    image[21] = 5;
    image[22] = 3;
    const auto fromBadCounts = readLayout (5, image);
    EXPECT_EQ (fromBadCounts.getNumChildren(), 1);
    EXPECT_TRUE (fromBadCounts.getChild (0).hasType ("VersionVuroData"));

    // Counts at the bounds are read, each slot within the image.
    image[20] = 48;
    image[21] = 4;
    image[22] = 2;
    EXPECT_EQ (readLayout (5, image).getNumChildren(), 48 + 4 + 2 + 1);

    // Fewer bytes than an image: an error, nothing read past them.
    const Bytes shortImage (imageSize - 1, 0);
    // One byte short of 7880: the reader throws std::out_of_range instead of reading past the
    // buffer.
    EXPECT_THROW (v5::LayoutInterface::createValueTree ({ shortImage.data(), shortImage.size() }), std::out_of_range);
}

TEST (LayoutImage, ALayoutIsWrittenWholeOrNotAtAll)
{
    // The broken button sits at child index 3, after three valid grid elements, so a writer that
    // filled slots as it went would already have changed bytes before the throw.
    auto layout = fullLayout ({ 0 }, { 4 }).tree();
    auto broken = gridElement (5, 10, 77, 2);
    findFirst (broken, "ButtonAttributesUnion").removeAllChildren (nullptr);
    layout.addChild (broken, 3, nullptr);

    // Random bytes rather than a blank frame make any partial write visible in the comparison.
    auto image = randomBytes (imageSize, 4);
    const auto before = image;

    try
    {
        v5::LayoutInterface::createDataStruct (layout, { image.data(), image.size() });
        FAIL() << "the broken button cannot be written";
    }
    catch (const std::runtime_error& e)
    {
        // The message names the union interface and the button type its empty union was asked to
        // write.
        EXPECT_STREQ (e.what(), "ButtonAttributesUnionInterface::createDataStruct type not recognized: 2");
    }

    EXPECT_EQ (image, before);

    // The same holds for the packed-struct overload and for a single grid element, whose type byte
    // must keep the 0x5a fill.
    v5::Layout packed;
    std::memcpy (&packed, before.data(), imageSize);
    EXPECT_THROW (v5::LayoutInterface::createDataStruct (layout, packed), std::runtime_error);
    EXPECT_EQ (std::memcmp (&packed, before.data(), imageSize), 0);

    v5::GridElement record;
    std::memset (&record, 0x5a, sizeof (record));
    EXPECT_THROW (v5::GridElementInterface::createDataStruct (broken, record), std::runtime_error);
    EXPECT_EQ (record.type, 0x5a);
}

TEST (LayoutImage, ElementLookups)
{
    // A button (code 10) of type 1; its channel is read from its ButtonAttributes.
    auto button = gridElement (5, 10, 5, 1);
    findFirst (button, "ButtonAttributes").setProperty ("midiChannel", 9, nullptr);
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (button), 9);

    auto fader = gridElement (5, 21, 6);
    findFirst (fader, "Fader2DAttributes").setProperty ("midiChannel", 14, nullptr);
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (fader), 14);

    // Codes 100 and 200 report channel 0.
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (gridElement (5, 100, 7)), 0);
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (gridElement (5, 200, 7)), 0);

    // Types without an attribute block have no channel, whatever the empty block would say.
    auto oldType = gridElement (5, 0, 8);
    auto attribute = v5::GridElementInterface::getGridElementAttribute (oldType);
    attribute.setProperty ("type", 31, nullptr);
    attribute.removeAllChildren (nullptr);
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (oldType), 0);

    // A button whose union is empty also reports 0 instead of throwing.
    auto broken = gridElement (5, 10, 9, 0);
    findFirst (broken, "ButtonAttributesUnion").removeAllChildren (nullptr);
    EXPECT_EQ (v5::GridElementInterface::getMidiChannel (broken), 0);

    const auto key = gridElement (5, 0, 10);
    const auto keyAttribute = v5::GridElementInterface::getGridElementAttribute (key);
    EXPECT_TRUE (v5::GridElementAttributeInterface::getAttributes (keyAttribute).hasType ("KeyAttributes"));
    // getAttributes and getAttributesOf agree on a key; getAttributesOf of an attribute with no
    // children gives an invalid tree.
    EXPECT_TRUE (v5::GridElementAttributeInterface::getAttributesOf (keyAttribute).hasType ("KeyAttributes"));
    EXPECT_FALSE (v5::GridElementAttributeInterface::getAttributesOf (juce::ValueTree ("GridElementAttribute")).isValid());

    // Keyboard type 4 holds PixelCanvasAttributes, and its channel comes from the KeyAttributes
    // found inside.
    auto canvas = keyboard (5, 4, 11);
    findFirst (canvas, "KeyAttributes").setProperty ("midiChannel", 6, nullptr);
    EXPECT_EQ (v5::KeyboardInterface::getMidiChannel (canvas), 6);
    EXPECT_TRUE (v5::KeyboardUnionInterface::getAttributes (canvas.getChildWithName ("KeyboardUnionInterface"))
                     .hasType ("PixelCanvasAttributes"));

    // The element records as packed structs.
    v5::GridElement record;
    // Filled with 0xFF first so the type byte must really be written, here 0 for a key.
    std::memset (&record, 0xff, sizeof (record));
    v5::GridElementInterface::createDataStruct (key, record);
    EXPECT_EQ (record.type, 0);
    EXPECT_TRUE (sameTree (v5::GridElementInterface::createValueTree (record), key));
    EXPECT_TRUE (sameTree (v5::GridElementAttributeInterface::createValueTree (record), keyAttribute));

    v5::Keyboard keyboardRecord;
    std::memset (&keyboardRecord, 0xff, sizeof (keyboardRecord));
    v5::KeyboardInterface::createDataStruct (canvas, keyboardRecord);
    EXPECT_EQ (keyboardRecord.type, 4);
    EXPECT_TRUE (sameTree (v5::KeyboardInterface::createValueTree (keyboardRecord), canvas));
}

TEST (LayoutImage, EmptyLayouts)
{
    v5::Layout empty;
    // Zeroed first; after the default fill, bytes 2 to 7 are still zero, so the default id fills
    // at most the low two bytes.
    std::memset (&empty, 0, sizeof (empty));
    v5::LayoutInterface::createDefaultDataStruct (empty);
    const auto bytes = bytesOf (empty);
    const Bytes image (bytes.data(), bytes.data() + bytes.size());

    EXPECT_EQ (slice (image, 2, 6), Bytes (6, 0)) << "a 16-bit id";
    // The current version's stamp, then counts 0, 0, 2 and 0xFF at byte 23.
    EXPECT_EQ (slice (image, 8, 16), (Bytes { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd', 0, 0, 2, 0xff }));
    EXPECT_TRUE (allFF (image, 24, footswitchSlots));
    EXPECT_EQ (slice (image, footswitchSlot (0), 24), emptyFootswitch());
    EXPECT_EQ (slice (image, footswitchSlot (1), 24), emptyFootswitch());

    const auto layout = v5::LayoutInterface::createDefaultValueTree();
    EXPECT_TRUE (v5::LayoutInterface::isValid (layout));
    ASSERT_EQ (layout.getNumChildren(), 3);
    EXPECT_EQ (number (layout.getChild (0), "type"), 5);
    EXPECT_EQ (number (layout.getChild (1), "type"), 5);
    // The default version record carries the same commit characters the default image is stamped
    // with.
    EXPECT_EQ (layout.getChild (2)["commit"].toString(), "d34d952d");

    std::set<juce::int64> ids;
    // Eight draws must give at least two different ids; a fixed id would leave the set at size 1.
    for (int i = 0; i < 8; ++i)
        ids.insert (number (v5::LayoutInterface::createDefaultValueTree(), "uniqueID"));
    EXPECT_GT (ids.size(), 1u) << "each new layout draws its own id";
}

TEST (LayoutImage, DataVersion4Layouts)
{
    // Two footswitches and nothing else; byte 23 keeps what the caller put there.
    auto frame = blankFrame();
    frame[23] = 0x55;
    const auto a = footswitch (2, 31), b = footswitch (4, 32);
    const auto image = writeLayout (4, layoutOf ({ a, b, versionTree (v2::editorDataVersion()) }), frame);
    EXPECT_EQ (slice (image, 20, 4), (Bytes { 0, 0, 2, 0x55 }));
    EXPECT_TRUE (allFF (image, 24, footswitchSlots));
    EXPECT_EQ (slice (image, footswitchSlot (0), 24), write (4, a, emptyFootswitch()));
    EXPECT_EQ (slice (image, footswitchSlot (1), 24), write (4, b, emptyFootswitch()));

    // Keyboard, grid element, keyboard: keyboard slots 0 and 1, grid slot 0.
    const auto k1 = keyboard (4, 0, 33), g = gridElement (4, 0, 34), k2 = keyboard (4, 1, 35);
    const auto mixed = writeLayout (4, layoutOf ({ k1, g, k2, versionTree (v2::editorDataVersion()) }));
    // One grid element and two keyboards; k2 lands in keyboard slot 1 although it is the third
    // child.
    EXPECT_EQ (slice (mixed, 20, 2), (Bytes { 1, 2 }));
    EXPECT_EQ (slice (mixed, keyboardSlot (1), 512), write (4, k2, 512));
    EXPECT_EQ (slice (mixed, gridSlot (0), 120), write (4, g, 120));

    // The version 4 key keeps version 3's pressure tune, read back as it was.
    EXPECT_FALSE (findFirst (g, "PressureTune").hasProperty ("pressureType"));
    // The first child read back is the grid element, because the reader returns grid elements
    // before keyboards.
    EXPECT_TRUE (sameTree (readLayout (4, mixed).getChild (0), g));
    EXPECT_TRUE (v4::LayoutInterface::isValid (readLayout (4, mixed)));
}
