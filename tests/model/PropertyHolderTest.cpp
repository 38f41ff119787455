/*
 * Tests PropertyHolder descriptors, each of which reads and writes one integer property of a
 * ValueTree for a given C++ type and inclusive range. The cases show that set narrows the 64-bit
 * value to the type and then clamps it into the range before storing it as int64, while get only
 * narrows and isValid reports whether the property is present and in range. They also cover text
 * read from XML files, absent properties and null trees, range reporting widened to int64, copies,
 * a string holder that only checks presence, and how clamped writes meet undo and change
 * listeners.
 */
#include "model/PropertyHolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    const juce::Identifier testRecord { "TestRecord" };

    enum class ScaleName : unsigned short {};
    enum class Orientation : unsigned char {};

    // Behaves as bool: its underlying type is bool.
    enum class MasterChannel : bool {};

    // Each holder takes its property identifier, an inclusive minimum and maximum of its own type,
    // and a display name that may differ from the identifier, as priority shows.
    const PropertyHolder<unsigned char>      minValue       { "minValue", 0, 127, "minValue" };
    const PropertyHolder<unsigned char>      pitchBendRange { "pitchBendRange", 1, 48, "pitchBendRange" };
    const PropertyHolder<unsigned char>      priority       { "priority", 0, 255, "Priority" };
    const PropertyHolder<signed char>        gradientAngle  { "gradientAngle", -90, 90, "gradientAngle" };
    const PropertyHolder<unsigned short>     tempo          { "tempo", 20, 300, "tempo" };
    const PropertyHolder<short>              cvMin          { "min", -32768, 32767, "min" };
    const PropertyHolder<unsigned int>       color          { "color", 0, 4294967295u, "color" };
    const PropertyHolder<unsigned long long> uniqueID       { "uniqueID", 0, 4294967295ull, "uniqueID" };
    // A range over all of unsigned long long makes every written value valid.
    const PropertyHolder<unsigned long long> revision       { "revision", 0, std::numeric_limits<unsigned long long>::max(), "revision" };
    const PropertyHolder<bool>               disabled       { "disabled", false, true, "disabled" };
    // The enum is narrowed and compared through its underlying unsigned short, with range 419 to
    // 4095.
    const PropertyHolder<ScaleName>          scaleName      { "name", ScaleName (419), ScaleName (4095), "name" };
    const PropertyHolder<Orientation>        orientation    { "orientation", Orientation (0), Orientation (3), "orientation" };
    const PropertyHolder<MasterChannel>      mpeMaster      { "mpeMasterChannel", MasterChannel (false), MasterChannel (true), "mpeMasterChannel" };
    const PropertyHolderString               layoutName     { "name", "Layout name" };

    juce::ValueTree freshTree() { return juce::ValueTree (testRecord); }

    struct SetCase
    {
        const char* what;
        const PropertyHolderBase& descriptor;
        juce::int64 written;
        juce::int64 stored;
    };

    // Narrowing comes first: -1 becomes 255 as unsigned char and is then clamped to 127, while 256
    // keeps only its low byte, 0, which is in range. 65556 as unsigned short is 20. Bool holders
    // test the whole 64-bit value for non-zero, so 1 << 40 stores 1.
    const SetCase setCases[] = {
        { "u8 [0..127] above the top",          minValue,       200,          127 },
        { "u8 [0..127] at the top",             minValue,       127,          127 },
        { "u8 [0..127] -1 narrows to 255",      minValue,       -1,           127 },
        { "u8 [0..127] low bits of 256 are 0",  minValue,       256,          0 },
        { "u8 [1..48] below the bottom",        pitchBendRange, 0,            1 },
        { "u8 [1..48] beyond the top",          pitchBendRange, 49,           48 },
        { "i8 [-90..90] below the bottom",      gradientAngle,  -100,         -90 },
        { "i8 [-90..90] 200 narrows to -56",    gradientAngle,  200,          -56 },
        { "i8 [-90..90] beyond the top",        gradientAngle,  91,           90 },
        { "u16 [20..300] below",                tempo,          19,           20 },
        { "u16 [20..300] above",                tempo,          301,          300 },
        { "u16 [20..300] 65556 narrows to 20",  tempo,          65556,        20 },
        { "i16 full range, bottom",             cvMin,          -32768,       -32768 },
        { "i16 32768 narrows to -32768",        cvMin,          32768,        -32768 },
        { "u32 colour keeps its top bit",       color,          4294967295ll, 4294967295ll },
        { "u32 colour -1 narrows to the top",   color,          -1,           4294967295ll },
        { "u64 [0..2^32-1] above the top",      uniqueID,       4294967296ll, 4294967295ll },
        { "u64 full range takes anything",      revision,       -5,           -5 },
        { "bool 5 is true",                     disabled,       5,            1 },
        { "bool 0 is false",                    disabled,       0,            0 },
        { "bool tests all 64 bits",             disabled,       1ll << 40,    1 },
        { "enum u16 [419..4095] below",         scaleName,      0,            419 },
        { "enum u16 [419..4095] above",         scaleName,      65535,        4095 },
        { "enum u8 [0..3] above",               orientation,    4,            3 },
        { "enum over bool 2 is true",           mpeMaster,      2,            1 },
    };
}

TEST (PropertyHolder, SetNarrowsThenClampsIntoTheRange)
{
    for (auto& c : setCases)
    {
        auto tree = freshTree();
        c.descriptor.set (tree, c.written, nullptr);

        const auto& stored = tree.getProperty (c.descriptor.getIdentifier());
        // The stored var is an int64 whatever the holder's type, and get returns that same value.
        EXPECT_TRUE (stored.isInt64()) << c.what;
        EXPECT_EQ (static_cast<juce::int64> (stored), c.stored) << c.what;
        EXPECT_EQ (c.descriptor.get (tree), c.stored) << c.what;
        EXPECT_TRUE (c.descriptor.isValid (tree)) << c.what;
    }
}

TEST (PropertyHolder, ReadsTextAsWrittenInXmlFiles)
{
    struct Case { const char* what; const PropertyHolderBase& descriptor; const char* text; juce::int64 read; bool valid; };

    // Text is parsed from its leading number, so 12abc reads 12 and letters alone read 0. get
    // narrows but does not clamp: 300 becomes 44 as unsigned char, while 4096 fits unsigned short
    // and comes back unchanged, failing only isValid.
    const Case cases[] = {
        { "u8 text 300 narrows to 44",       priority,       "300",    44,  true },
        { "leading blanks and a sign",       gradientAngle,  "  -45",  -45, true },
        { "digits up to the first letter",   priority,       "12abc",  12,  true },
        { "letters only read 0, in range",   priority,       "abc",    0,   true },
        { "letters only read 0, out of range", pitchBendRange, "abc",  0,   false },
        { "bool text 0 is false",            disabled,       "0",      0,   true },
        { "bool text 7 is true",             disabled,       "7",      1,   true },
        { "enum over bool text 3 is 1",      mpeMaster,      "3",      1,   true },
        { "u16 enum 4096 is out of range",   scaleName,      "4096",   4096, false },
        { "u64 2^32 is out of range",        uniqueID,       "4294967296", 4294967296ll, false },
        { "u32 colour stays positive",       color,          "4294967295", 4294967295ll, true },
    };

    for (auto& c : cases)
    {
        auto tree = freshTree();
        tree.setProperty (c.descriptor.getIdentifier(), juce::String (c.text), nullptr);
        EXPECT_EQ (c.descriptor.get (tree), c.read) << c.what;
        EXPECT_EQ (c.descriptor.isValid (tree), c.valid) << c.what;
    }
}

TEST (PropertyHolder, MissingPropertyAndNullTree)
{
    auto tree = freshTree();
    // isValid needs the property to exist; get on an absent property returns 0.
    EXPECT_FALSE (priority.isValid (tree)) << "absent is invalid even though 0 is in range";
    EXPECT_EQ (priority.get (tree), 0);

    juce::ValueTree nullTree;
    EXPECT_FALSE (priority.isValid (nullTree));
    EXPECT_EQ (priority.get (nullTree), 0);
    // set on a null tree writes nothing, and the tree stays null.
    priority.set (nullTree, 5, nullptr);
    EXPECT_FALSE (nullTree.isValid());
}

TEST (PropertyHolder, RangesAndNamesAreListedWidened)
{
    EXPECT_EQ (minValue.getMin(), 0);
    EXPECT_EQ (minValue.getMax(), 127);
    EXPECT_EQ (gradientAngle.getMin(), -90);
    EXPECT_EQ (cvMin.getMin(), -32768);
    EXPECT_EQ (color.getMax(), 4294967295ll);
    // getMin and getMax widen to int64, so the unsigned long long maximum comes back as the bit
    // pattern of -1.
    EXPECT_EQ (revision.getMax(), -1) << "a full u64 maximum comes back as its bit pattern";
    EXPECT_EQ (scaleName.getMin(), 419);
    EXPECT_EQ (disabled.getMax(), 1);
    EXPECT_EQ (priority.getName(), "Priority");
    EXPECT_EQ (priority.getIdentifier(), juce::Identifier ("priority"));

    // An empty identifier string gives a null Identifier.
    const PropertyHolder<unsigned char> unnamed { "", 0, 1, "" };
    EXPECT_TRUE (unnamed.getIdentifier().isNull());
}

TEST (PropertyHolder, CopiesBehaveLikeTheOriginal)
{
    // The copy keeps the identifier, range and name, so its write of 100 is clamped to 48 and read
    // back by the original.
    const PropertyHolder<unsigned char> copy = pitchBendRange;
    auto tree = freshTree();
    copy.set (tree, 100, nullptr);
    EXPECT_EQ (pitchBendRange.get (tree), 48);
    EXPECT_EQ (copy.getName(), pitchBendRange.getName());
    EXPECT_EQ (copy.getMin(), 1);
}

TEST (PropertyHolderString, OnlyPresenceCounts)
{
    auto tree = freshTree();
    EXPECT_FALSE (layoutName.isValid (tree));

    // Any present value counts, even an empty string.
    tree.setProperty (layoutName.getIdentifier(), juce::String(), nullptr);
    EXPECT_TRUE (layoutName.isValid (tree)) << "the empty text is present";

    tree.setProperty (layoutName.getIdentifier(), "Drums", nullptr);
    EXPECT_EQ (layoutName.get (tree), 0);
    // For the string holder, get returns 0, set leaves the text as it was, and the range reports 0
    // to 0.
    layoutName.set (tree, 42, nullptr);
    EXPECT_EQ (tree.getProperty (layoutName.getIdentifier()).toString(), "Drums");
    EXPECT_EQ (layoutName.getMin(), 0);
    EXPECT_EQ (layoutName.getMax(), 0);
    EXPECT_EQ (layoutName.getName(), "Layout name");
}

TEST (PropertyHolder, ClampedWritesUndoAndRedo)
{
    juce::UndoManager undo;
    auto tree = freshTree();

    // Each write in its own transaction makes each undo revert one stored, already clamped value:
    // from 44 to 127, then to 10, then to no property at all.
    undo.beginNewTransaction();
    minValue.set (tree, 10, &undo);
    undo.beginNewTransaction();
    minValue.set (tree, 200, &undo);
    EXPECT_EQ (minValue.get (tree), 127);

    undo.beginNewTransaction();
    minValue.set (tree, 300, &undo);   // narrows to 44
    EXPECT_EQ (minValue.get (tree), 44);

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (minValue.get (tree), 127);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (minValue.get (tree), 10);
    ASSERT_TRUE (undo.undo());
    EXPECT_FALSE (tree.hasProperty (minValue.getIdentifier()));

    // The two redos restore 10 and then 127, the values that were stored after clamping.
    ASSERT_TRUE (undo.redo());
    ASSERT_TRUE (undo.redo());
    EXPECT_EQ (minValue.get (tree), 127);
}

TEST (PropertyHolder, WritingTheStoredValueAgainChangesNothing)
{
    struct Counter : juce::ValueTree::Listener
    {
        int changes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    };

    juce::UndoManager undo;
    auto tree = freshTree();
    Counter counter;
    tree.addListener (&counter);

    // Only this first write changes the stored value; the next two clamp to the 127 already
    // stored, so the listener is not called again and the count stays 1.
    minValue.set (tree, 200, &undo);
    minValue.set (tree, 127, &undo);   // the same value after clamping
    minValue.set (tree, 500, &undo);   // narrows to 244, clamps to 127 again

    EXPECT_EQ (counter.changes, 1);
    tree.removeListener (&counter);
}
