/*
 * Checks the usage counts that choose free MIDI controllers, API zone indexes and CV outputs, both
 * on project value trees and on packed record images. Tree tests build a default project and
 * append elements under a slot's first revision layout. Byte tests build grid element, keyboard
 * and footswitch records with every controller and output byte disabled, then enable only what a
 * case needs, so each expected table holds just those cells. Tables are compared as strings of
 * their non-zero cells, so a failing case shows which cells differ.
 */
#include "project/UsageAnalysis.h"
#include "project/MidiCCInfo.h"
#include "canvas/ElementDefaults.h"
#include "model/RecordInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
    using namespace data_structure;
    namespace defaults = element_defaults;

    // Walks from ProjectLayouts to the slot's child, its Revisions, the first revision and its
    // Layout; a juce::ValueTree shares its data, so children appended to the result land in the
    // project.
    juce::ValueTree layoutOfSlot (const juce::ValueTree& project, int slot)
    {
        return project.getChildWithName ("ProjectLayouts").getChild (slot)
                      .getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout");
    }

    /** A 2D fader on a channel sending X on one controller (enabled) and nothing else. */
    juce::ValueTree faderSending (int channel, int controller)
    {
        auto record = defaults::fader2D ({ 0, 0, 2, 2 });
        // Byte 1 holds the channel; byte 7 holds the controller shifted left by one, with bit 0
        // clear meaning enabled.
        record.attributes[1] = (std::uint8_t) channel;
        record.attributes[7] = (std::uint8_t) (controller << 1);
        // Sets bit 0 of byte 13, which the two-dimensional fader also counts as a controller, so
        // only byte 7 is counted.
        record.attributes[13] |= 1;
        return v5::GridElementInterface::createValueTree (record);
    }

    juce::ValueTree apiZoneWithIndex (int index)
    {
        auto record = defaults::apiZone ({ 0, 0, 2, 2 });
        // Byte 0 holds the zone's index.
        record.attributes[0] = (std::uint8_t) index;
        return v5::GridElementInterface::createValueTree (record);
    }

    juce::ValueTree newProject()  { return v5::VuroLabProjectInterface::createDefaultValueTree ("Test"); }
}

TEST (UsageAnalysis, FreeControllersAreTheLeastUsedOnTheChannel)
{
    auto project = newProject();
    // Controller 0 is never offered, so an empty project gives 1 to 5.
    EXPECT_EQ (findLeastUsedControllers (project, 0, 5, {}), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5 }));

    // One use of 1 on channel 0 makes 2 the first choice there, while channel 1 is untouched and
    // still offers 1.
    layoutOfSlot (project, 6).appendChild (faderSending (0, 1), nullptr);
    EXPECT_EQ (findLeastUsedControllers (project, 0, 1, {}), (std::vector<std::uint8_t> { 2 }));
    EXPECT_EQ (findLeastUsedControllers (project, 1, 1, {}), (std::vector<std::uint8_t> { 1 }));

    // its own use does not count against an element
    EXPECT_EQ (findLeastUsedControllers (project, 0, 1, { 1 }), (std::vector<std::uint8_t> { 1 }));

    // a second use of 1 and one of 2: 3 comes first, then 2, 1 last among those
    layoutOfSlot (project, 0).appendChild (faderSending (0, 1), nullptr);
    layoutOfSlot (project, 0).appendChild (faderSending (0, 2), nullptr);
    // Channel 0 now counts 1 twice and 2 once, so the two least used are 3 and 4 with no uses, in
    // ascending order.
    EXPECT_EQ (findLeastUsedControllers (project, 0, 2, {}), (std::vector<std::uint8_t> { 3, 4 }));

    // Channels run from 0 to 15, so 16 throws.
    EXPECT_THROW (findLeastUsedControllers (project, 16, 1, {}), std::out_of_range);
}

TEST (UsageAnalysis, ReservedControllersAreNeverOffered)
{
    auto project = newProject();
    // Gives one use on channel 3 to every controller from 1 to 119 except 6, 96, 97, 100 and 101,
    // spread over the slots by controller % 8. Those five stay at no uses, and the result shows
    // they are still not offered.
    for (int controller = 1; controller < 120; ++controller)
        if (controller != 6 && controller != 96 && controller != 97 && controller != 100 && controller != 101)
            layoutOfSlot (project, controller % 8).appendChild (faderSending (3, controller), nullptr);

    // every candidate is used once; the reserved ones are never offered however free
    EXPECT_EQ (findLeastUsedControllers (project, 3, 3, {}), (std::vector<std::uint8_t> { 1, 2, 3 }));
}

TEST (UsageAnalysis, FreeApiZoneIndexIsTheLowestUnused)
{
    auto project = newProject();
    EXPECT_EQ (findFreeAPIZoneIndex (project), 0);

    layoutOfSlot (project, 1).appendChild (apiZoneWithIndex (0), nullptr);
    layoutOfSlot (project, 4).appendChild (apiZoneWithIndex (2), nullptr);
    // 0 and 2 are taken in different slots and 1 is the lowest unused, so the search covers every
    // layout.
    EXPECT_EQ (findFreeAPIZoneIndex (project), 1);
}

TEST (UsageAnalysis, LeastUsedCvOutputSkipsOutputsInUse)
{
    auto layout = v5::LayoutInterface::createDefaultValueTree();

    auto record = defaults::fader1D ({ 0, 0, 2, 2 });
    // Output bytes pack like controller bytes: the output index shifted left by one, with bit 0
    // set to disable.
    record.attributes[15] = 0 << 1;          // Y absolute on output 0, enabled
    record.attributes[20] = (1 << 1) | 1;    // pressure on output 1, disabled
    layout.appendChild (v5::GridElementInterface::createValueTree (record), nullptr);

    v5::Layout image;
    v5::LayoutInterface::createBlankDataStruct (image);
    // The image is blanked first and then filled from the tree.
    v5::LayoutInterface::createDataStruct (layout, image);

    // Only output 0 counts, since output 1 is disabled, so output 1 is the least used.
    EXPECT_EQ (findLeastUsedCvOutput (image, {}), 1);

    CvOutputUsage own;
    own.counts[0] = 1;
    // Discounting the element's own use brings output 0 back to no uses, and a tie goes to the
    // lower output.
    EXPECT_EQ (findLeastUsedCvOutput (image, own), 0);
}

TEST (UsageAnalysis, NoteBlocksUseOneOutputPerSignal)
{
    // a key with gate, 1 V per octave and velocity from output 22: 22, 23, and the third is cut
    auto key = defaults::key ({ 0, 0, 1, 1 });
    // Byte 47 sets the first output, 22; each enabled signal takes the next output up from there.
    key.attributes[47] = 22 << 1;
    key.attributes[48] = 0x03;
    key.attributes[49] = 0x00;
    // Outputs run from 0 to 23, so the third signal, which would take 24, is not counted.
    const auto usage = countGridElementCvOutputUsage (key);

    for (int output = 0; output < 24; ++output)
        EXPECT_EQ (usage.counts[(size_t) output], output >= 22 ? 1 : 0) << "output " << output;
}

TEST (UsageAnalysis, CountsOfAnImageNeverReachBeyondItsSlots)
{
    v5::Layout image;
    // With every count field at 255, counting has to stop at the end of each record array instead
    // of following the counts.
    std::memset (&image, 0xff, sizeof (image));   // counts of 255
    const auto usage = countLayoutCvOutputUsage (image);

    for (auto count : usage.counts)
        EXPECT_LT (count, 60);
}

//==============================================================================
// Counting on packed records, byte by byte.

namespace
{
    constexpr std::uint8_t off = 1;   // the disabled bit of a packed controller or output byte

    // Puts the controller in the upper seven bits with bit 0 clear, so sends (20) is 40 and reads
    // as controller 20, enabled; or-ing in off disables it.
    std::uint8_t sends (int controller)     { return (std::uint8_t) (controller << 1); }

    /** A record of the type with every controller and output byte disabled and the channel given. */
    v5::GridElement silentElement (std::uint8_t type, int channel)
    {
        v5::GridElement record;
        std::memset (&record, 0, sizeof (record));
        // Every attribute byte is set to off, so all controller and output bytes read as disabled;
        // bytes of other kinds become 1 as well, which is why some cases zero them again.
        std::memset (record.attributes, off, sizeof (record.attributes));
        record.type = type;
        record.attributes[1] = (std::uint8_t) channel;
        return record;
    }

    v5::Keyboard silentKeyboard (int channelByte, std::uint8_t mpeFlags, int cc74Gesture)
    {
        v5::Keyboard record;
        std::memset (&record, 0, sizeof (record));
        std::memset (record.keyAttributes, off, sizeof (record.keyAttributes));
        record.keyAttributes[1] = (std::uint8_t) channelByte;
        // Indices into keyboardAttributes are written as the byte number minus 104, so 120 - 104
        // is the MPE flag byte and 119 - 104 the CC74 gesture byte.
        record.keyboardAttributes[120 - 104] = mpeFlags;
        record.keyboardAttributes[119 - 104] = (std::uint8_t) cc74Gesture;
        return record;
    }

    /** The non-zero cells of a table as "channel:controller=count", in table order. */
    std::string cellsOf (const CCUsageTable& table)
    {
        // Channels print from 0, unlike the one-based warning text, and every cell ends with a
        // space, for example "2:10=1 ".
        std::string cells;
        for (size_t channel = 0; channel < 16; ++channel)
            for (size_t controller = 0; controller < 128; ++controller)
                if (auto n = table.counts[channel][controller])
                    cells += std::to_string (channel) + ":" + std::to_string (controller) + "=" + std::to_string (n) + " ";
        return cells;
    }

    std::string outputsOf (const CvOutputUsage& usage)
    {
        std::string cells;
        // Same form for the 24 outputs, for example "22=1 23=1 ".
        for (size_t output = 0; output < 24; ++output)
            if (auto n = usage.counts[output])
                cells += std::to_string (output) + "=" + std::to_string (n) + " ";
        return cells;
    }

    /** A blank project image with one layout header in the slot given, counts set. */
    std::unique_ptr<v5::Project> projectImage()
    {
        auto image = std::make_unique<v5::Project>();
        v5::VuroLabProjectInterface::createBlankDataStruct (bytesOf (*image));
        // The id and version are filled with 1 so the project header does not read as unset; a
        // later case sets the id to 0xff to make the whole project count nothing.
        std::memset (image->uniqueID, 1, sizeof (image->uniqueID));
        std::memset (&image->version, 1, sizeof (image->version));
        return image;
    }

    v5::Layout& usedSlot (v5::Project& image, int slot)
    {
        // Returns a reference into the image, so the caller's changes to counts and records are
        // what the counting reads.
        auto& layout = image.layouts[slot];
        std::memset (layout.uniqueID, 2, sizeof (layout.uniqueID));
        std::memset (&layout.version, 2, sizeof (layout.version));
        layout.gridElementCount = layout.keyboardCount = layout.footswitchCount = 0;
        return layout;
    }
}

TEST (CCUsage, EachElementKindCountsItsOwnControllerBytes)
{
    struct Case { const char* name; v5::GridElement record; const char* cells; };
    std::vector<Case> cases;

    auto key = silentElement (0, 2);
    // A key on channel 2 whose five controller bytes, 19, 25, 31, 37 and 44, send controllers 10
    // to 14.
    for (auto [byte, controller] : { std::pair { 19, 10 }, { 25, 11 }, { 31, 12 }, { 37, 13 }, { 44, 14 } })
        key.attributes[byte] = sends (controller);
    cases.push_back ({ "key, all five on", key, "2:10=1 2:11=1 2:12=1 2:13=1 2:14=1 " });
    cases.push_back ({ "key, all five off", silentElement (0, 2), "" });

    auto ccButton = silentElement (10, 2);
    // Byte 3 is the button's mode; mode 1 counts its controllers, and the loop below shows that
    // modes 0, 2 and 3 count none.
    ccButton.attributes[3] = 1;
    ccButton.attributes[4] = ccButton.attributes[6] = sends (20);
    // Bytes 4 and 6 both send 20, and the element counts it once, not twice.
    cases.push_back ({ "button sending one controller twice", ccButton, "2:20=1 " });
    ccButton.attributes[4] |= off;
    // With byte 4 disabled, byte 6 still sends 20.
    cases.push_back ({ "button with A off", ccButton, "2:20=1 " });
    ccButton.attributes[4] = sends (21);
    cases.push_back ({ "button with two controllers", ccButton, "2:20=1 2:21=1 " });

    for (std::uint8_t mode : { 0, 2, 3 })
    {
        auto other = silentElement (10, 0);
        other.attributes[3] = mode;
        // Zeroed bytes 4 to 7 read as controller 0 enabled, so these cases show that the mode
        // alone keeps them from counting.
        std::memset (other.attributes + 4, 0, 4);
        cases.push_back ({ "button in note, program-change or voltage mode", other, "" });
    }

    auto fader1D = silentElement (20, 4);
    // The one-dimensional fader, type 20, counts bytes 7 and 14; the two-dimensional one, type 21,
    // counts bytes 7, 13 and 21.
    fader1D.attributes[7] = sends (30);
    fader1D.attributes[14] = sends (31);
    cases.push_back ({ "one-dimensional fader", fader1D, "4:30=1 4:31=1 " });

    auto fader2D = silentElement (21, 0);
    fader2D.attributes[7] = sends (16);
    fader2D.attributes[13] = sends (17);
    fader2D.attributes[21] = sends (18);
    cases.push_back ({ "two-dimensional fader", fader2D, "0:16=1 0:17=1 0:18=1 " });

    for (std::uint8_t type : { 100, 200 })
    {
        auto other = silentElement (type, 0);
        // With every attribute zeroed, each byte would read as controller 0 enabled; types 100 and
        // 200 still count nothing.
        std::memset (other.attributes, 0, sizeof (other.attributes));
        cases.push_back ({ "live pad or API zone", other, "" });
    }

    // Only the low four bits of the channel byte give the channel, so 0x35 counts on channel 5,
    // the sixth.
    auto grouped = silentElement (20, 0x35);   // group 3, channel 6
    grouped.attributes[7] = sends (1);
    cases.push_back ({ "the group bits play no part", grouped, "5:1=1 " });

    for (const auto& c : cases)
        EXPECT_EQ (cellsOf (countGridElementCCUsage (c.record)), c.cells) << c.name;
}

TEST (CCUsage, FootswitchesCountTheirOwnControllers)
{
    // { type, channel byte, byte 3 (ON), byte 5 (OFF), byte 8 (pedal) } -> cells
    const struct { const char* name; int type, channelByte; std::uint8_t on, offController, pedal; const char* cells; } cases[] {
        { "control change, two numbers",        1, 0x02, sends (20), sends (21), off,        "2:20=1 2:21=1 " },
        { "control change, one number twice",   1, 0x02, sends (20), sends (20), off,        "2:20=1 " },
        { "control change, ON off",             1, 0x02, (std::uint8_t) (sends (20) | off), sends (20), off, "2:20=1 " },
        { "control change, both off",           1, 0x02, off,        off,        sends (7),  "" },
        { "expression pedal",                   4, 0x30, off,        off,        sends (7),  "0:7=1 " },
        { "expression pedal, controller off",   4, 0x00, sends (9),  sends (9),  (std::uint8_t) (sends (7) | off), "" },
        { "note footswitch",                    0, 0x00, sends (9),  sends (9),  sends (7),  "" },
        { "disabled pedal",                     5, 0x00, sends (9),  sends (9),  sends (7),  "" },
    };

    // Control-change footswitches (type 1) count the ON and OFF bytes, counting a shared number
    // once, and ignore the pedal byte. Expression pedals (type 4) count only the pedal byte, on
    // channel 0 from the low bits of 0x30. Types 0 and 5 count nothing.
    for (const auto& c : cases)
    {
        std::uint8_t footswitch[24];
        std::memset (footswitch, 0, sizeof (footswitch));
        footswitch[1] = (std::uint8_t) c.channelByte;
        // The type sits above bit 0 of byte 2, and bit 0 is the latched flag, set in every case.
        footswitch[2] = (std::uint8_t) (c.type << 1 | 1);     // latched: the flag plays no part
        footswitch[3] = c.on;
        footswitch[5] = c.offController;
        footswitch[8] = c.pedal;
        EXPECT_EQ (cellsOf (countFootswitchCCUsage (footswitch)), c.cells) << c.name;
    }
}

TEST (CCUsage, KeyboardsCountOnTheirChannelOrMasterChannel)
{
    // Bits of the MPE flag byte: mpe turns MPE on, and masterOnLast moves the master channel from
    // the first channel to the last.
    constexpr std::uint8_t mpe = 4, masterOnLast = 8;
    const struct { const char* name; int channelByte; std::uint8_t flags; int gesture; const char* cells; } cases[] {
        { "no MPE: its channel",                       5, 0,                  1, "5:1=1 " },
        { "MPE, master 1, three members, gesture X",   3, mpe,                1, "0:1=1 1:74=1 2:74=1 3:74=1 " },
        { "MPE, master 1, gesture None",               3, mpe,                7, "0:1=1 " },
        { "MPE, master 1, no member channels",         0, mpe,                1, "0:1=1 " },
        { "MPE, master 16",                            9, mpe | masterOnLast, 1, "15:1=1 " },
    };

    // Under MPE the key's controller counts on the master channel, 0 or 15. With the master on
    // channel 0, gesture 1 adds CC74 on channels 1 up to the channel byte, so 1 to 3 in the second
    // case, and gesture 7 adds nothing.
    for (const auto& c : cases)
    {
        auto keyboard = silentKeyboard (c.channelByte, c.flags, c.gesture);
        keyboard.keyAttributes[19] = sends (1);
        EXPECT_EQ (cellsOf (countKeyboardCCUsage (keyboard)), c.cells) << c.name;
        // The expected channel comes from the first cell: std::stoi stops at the colon, so "15:1=1
        // " gives 15.
        EXPECT_EQ (keyboardControllerChannel (keyboard), c.cells[0] == '0' ? 0 : std::stoi (c.cells)) << c.name;
    }
}

TEST (CCUsage, TablesAddWithoutChangingTheirOperands)
{
    CCUsageTable a, b;
    a.counts[0][1] = 2;
    b.counts[0][1] = 3;
    b.counts[15][127] = 0xffff;
    a.counts[15][127] = 2;

    const auto sum = addCCUsage (a, b);
    EXPECT_EQ (sum.counts[0][1], 5);
    // Counts are 16-bit, so 0xffff + 2 wraps to 1.
    EXPECT_EQ (sum.counts[15][127], 1);   // wraps at 16 bits
    EXPECT_EQ (a.counts[0][1], 2);
    EXPECT_EQ (b.counts[0][1], 3);
}

TEST (CCUsage, ProjectsSkipBlankSlotsAndBoundTheirCounts)
{
    auto image = projectImage();
    auto& first = usedSlot (*image, 0);
    first.gridElementCount = 1;
    first.gridElements[0] = silentElement (20, 0);
    first.gridElements[0].attributes[7] = sends (1);

    auto& second = usedSlot (*image, 7);
    second.gridElementCount = 1;
    second.gridElements[0] = first.gridElements[0];
    // Slots 0 and 7 each hold one fader sending 1 on channel 0, which gives 2; slots 1 to 6 stay
    // blank.
    EXPECT_EQ (cellsOf (countProjectCCUsage (*image)), "0:1=2 ");

    // a slot whose keyboard count is unset is skipped whole, its grid elements too
    second.keyboardCount = 0xff;
    EXPECT_EQ (cellsOf (countProjectCCUsage (*image)), "0:1=1 ");

    // a count past what the slot holds reads no further than its last record
    second.keyboardCount = 0;
    // 200 is more than the array holds; the layout yields 48, its whole grid element array, and
    // the project adds slot 0's single use for 49.
    second.gridElementCount = 200;
    for (auto& element : second.gridElements)
        element = first.gridElements[0];
    EXPECT_EQ (cellsOf (countProjectCCUsage (*image)), "0:1=49 ");
    EXPECT_EQ (cellsOf (countLayoutCCUsage (second)), "0:1=48 ");

    // a project header whose id is unset holds nothing, whatever its slots say
    std::memset (image->uniqueID, 0xff, sizeof (image->uniqueID));
    EXPECT_EQ (cellsOf (countProjectCCUsage (*image)), "");
}

TEST (CCUsage, WarningsNameEveryControllerTheElementShares)
{
    CCUsageTable total, element;
    total.counts[0][1] = 2;
    element.counts[0][1] = 1;

    std::string text;
    // The header comes once, followed by a tab-indented line for each shared controller, with the
    // channel counted from 1 and the controller number as stored.
    EXPECT_TRUE (appendCCConflictWarning (total, element, text));
    EXPECT_EQ (text, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC1 used 2 times\n");

    total.counts[15][127] = 5;
    element.counts[15][127] = 1;
    total.counts[3][3] = 9;                   // not the element's: not its conflict
    text = "kept\n";
    // Text already present is kept and the warning appended to it, listing cells in table order,
    // channel 0 before channel 15.
    EXPECT_TRUE (appendCCConflictWarning (total, element, text));
    EXPECT_EQ (text, "kept\nWarning! Some CC are used simultaneously:\n\t\tChannel1: CC1 used 2 times\n"
                     "\t\tChannel16: CC127 used 5 times\n");

    CCUsageTable alone;
    alone.counts[0][1] = 1;
    text = "as it was";
    // When every controller the element uses has a total of 1, the result is false and the text is
    // left unchanged.
    EXPECT_FALSE (appendCCConflictWarning (alone, element, text));
    EXPECT_EQ (text, "as it was");
}

TEST (CCUsage, TwoKeysOnOneControllerWarnFromTheLayoutImage)
{
    auto layout = v5::LayoutInterface::createDefaultValueTree();
    juce::ValueTree keys[2];

    for (auto& key : keys)
    {
        auto record = defaults::key ({ 0, 0, 1, 1 });
        record.attributes[1] = 0;
        std::memset (record.attributes + 14, off, 35);    // every controller off
        record.attributes[19] = sends (1);                // pressure on controller 1
        key = v5::GridElementInterface::createValueTree (record);
        layout.appendChild (key, nullptr);
    }

    v5::Layout image;
    // writeLayoutImage turns the tree into the packed image that the counting reads.
    ASSERT_TRUE (writeLayoutImage (layout, image));
    std::string text;
    // The whole layout's count against the second key's own: CC1 on channel 0 totals 2.
    EXPECT_TRUE (appendCCConflictWarning (countLayoutCCUsage (image), countGridElementCCUsage (image.gridElements[1]), text));
    EXPECT_EQ (text, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC1 used 2 times\n");
}

//==============================================================================
TEST (ControllerChoice, RankingSkipsReservedNumbersAndDiscountsOwnUses)
{
    auto image = projectImage();
    auto& slot = usedSlot (*image, 2);
    slot.gridElementCount = 3;
    for (int i = 0; i < 3; ++i)
    {
        slot.gridElements[i] = silentElement (21, 4);
        slot.gridElements[i].attributes[7] = sends (1);   // 1 used three times on channel 5
    }
    slot.gridElements[0].attributes[13] = sends (7);      // 7 once

    // 0xee marks cells that the ranking must overwrite.
    std::uint8_t numbers[3] { 0xee, 0xee, 0xee };
    rankControllersByUse (*image, 4, numbers, 3, {});
    // 0 is reserved, and 1 and 7 are used, so the three least used are 2, 3 and 4.
    EXPECT_EQ (std::vector<std::uint8_t> (numbers, numbers + 3), (std::vector<std::uint8_t> { 2, 3, 4 }));

    // its own present number makes 7 count 0; a number listed twice is discounted twice
    rankControllersByUse (*image, 4, numbers, 1, { 7 });
    EXPECT_EQ (numbers[0], 2);
    std::vector<std::uint8_t> all (114);
    // A full ranking of the 114 numbers that may be offered; discounted twice, 1 drops from three
    // uses to one and ties with 7, and ties go lowest first, so 7 ends the list.
    rankControllersByUse (*image, 4, all.data(), all.size(), { 1, 1 });
    EXPECT_EQ (all.back(), 7);   // 1 counts once now, as 7 does; the higher number comes last

    std::uint8_t untouched[1] { 0xee };
    EXPECT_THROW ({
        try { rankControllersByUse (*image, 16, untouched, 1, {}); }
        catch (const std::out_of_range& e) { EXPECT_STREQ (e.what(), "invalid channel"); throw; }
    }, std::out_of_range);
    // The throw comes before anything is written, so the output keeps 0xee.
    EXPECT_EQ (untouched[0], 0xee);
}

TEST (ControllerChoice, FootswitchesNeverKeepANumberFromBeingOffered)
{
    // both footswitches of a layout send controller 1 on channel 1 in every byte they have
    auto image = projectImage();
    auto& slot = usedSlot (*image, 0);
    slot.footswitchCount = 2;
    // Every byte of both footswitch records sends 1, and byte 2 then sets the control-change type.
    std::memset (slot.footswitches, sends (1), sizeof (slot.footswitches));
    for (auto* footswitch : slot.footswitches)
        footswitch[2] = 1 << 1;   // control change

    // Project counting leaves footswitches out, so nothing is counted and 1 is still offered first
    // below.
    EXPECT_EQ (cellsOf (countProjectCCUsage (*image)), "");

    std::uint8_t number = 0;
    rankControllersByUse (*image, 0, &number, 1, {});
    EXPECT_EQ (number, 1);
}

TEST (ControllerChoice, TheControllerTableMarksFourteenReservedNumbers)
{
    int perCategory[3] {};
    for (const auto& info : midiCCInfoTable)
    {
        // Each entry's position in the table equals its controller number.
        EXPECT_EQ (&info - midiCCInfoTable.data(), info.number);
        ++perCategory[info.category];
    }

    // 48 + 66 + 14 = 128, one entry for every controller number.
    EXPECT_EQ (perCategory[MidiCCInfo::undefined], 48);
    EXPECT_EQ (perCategory[MidiCCInfo::defined], 66);
    EXPECT_EQ (perCategory[MidiCCInfo::reserved], 14);

    for (int number : { 0, 6, 96, 97, 100, 101, 120, 127 })
        EXPECT_EQ (midiCCInfoTable[(size_t) number].category, MidiCCInfo::reserved) << number;
    for (int number : { 3, 16, 88, 102 })
        EXPECT_EQ (midiCCInfoTable[(size_t) number].category, MidiCCInfo::undefined) << number;
}

TEST (APIZones, UsedIndexesAcrossLayoutsAndNoneFreeWhenAllAreTaken)
{
    auto project = newProject();
    EXPECT_TRUE (getUsedAPIZoneIndexes (project).empty());

    layoutOfSlot (project, 1).appendChild (apiZoneWithIndex (2), nullptr);
    layoutOfSlot (project, 4).appendChild (apiZoneWithIndex (0), nullptr);
    layoutOfSlot (project, 5).appendChild (apiZoneWithIndex (0), nullptr);
    // The result is sorted, and index 0, used in two slots, appears once.
    EXPECT_EQ (getUsedAPIZoneIndexes (project), (std::vector<std::uint8_t> { 0, 2 }));

    // with every index a zone can store in use, the first free one is past what a zone holds
    for (int index = 0; index < 128; ++index)
        layoutOfSlot (project, 1 + index / 45).appendChild (apiZoneWithIndex (index), nullptr);
    EXPECT_EQ (findFreeAPIZoneIndex (project), 128);
    // With 0 to 127 all taken, the result is 128, past maxAPIZoneIndex, so no index a zone can
    // store is free.
    EXPECT_GT (findFreeAPIZoneIndex (project), maxAPIZoneIndex);

    auto image = projectImage();
    auto& slot = usedSlot (*image, 0);
    slot.gridElementCount = 48;
    for (int i = 0; i < 48; ++i)
    {
        slot.gridElements[i] = silentElement (200, 0);
        slot.gridElements[i].attributes[0] = 7;
    }
    // On a packed image, 48 zones that share index 7 count 48 at that index.
    EXPECT_EQ (countAPIZoneIndexUse (*image)[7], 48);
}

//==============================================================================
TEST (CvUsage, SignalsAndBlocksOfEachElementKind)
{
    struct Case { const char* name; CvOutputUsage usage; const char* outputs; };
    std::vector<Case> cases;

    auto key = silentElement (0, 0);
    key.attributes[47] = sends (22);
    key.attributes[48] = 3;                      // gate and 1 V per octave
    // Zeroing bytes 49 and 54 turns velocity and pressure on, so the four signals would take 22 to
    // 25, and only 22 and 23 exist.
    key.attributes[49] = key.attributes[54] = 0; // velocity and pressure on
    cases.push_back ({ "key from 22, four signals, cut at the last output", countGridElementCvOutputUsage (key), "22=1 23=1 " });
    // Disabling byte 47 drops the whole block.
    key.attributes[47] |= off;
    cases.push_back ({ "key whose first output is off", countGridElementCvOutputUsage (key), "" });

    auto keyboard = silentKeyboard (0, 0, 7);
    keyboard.keyAttributes[47] = sends (0);
    keyboard.keyAttributes[48] = 3;
    // Three voices, each taking two signals, give six outputs counting up from 0.
    keyboard.keyboardAttributes[121 - 104] = 3;
    cases.push_back ({ "keyboard, gate and 1 V, three voices", countKeyboardCvOutputUsage (keyboard), "0=1 1=1 2=1 3=1 4=1 5=1 " });
    keyboard.keyboardAttributes[121 - 104] = 0;
    cases.push_back ({ "keyboard without voices", countKeyboardCvOutputUsage (keyboard), "" });

    auto noteButton = silentElement (10, 0);
    noteButton.attributes[3] = 0;
    noteButton.attributes[5] = sends (4);
    // Note mode reads its output from byte 5; byte 6 = 1 leaves only the gate.
    noteButton.attributes[6] = 1;
    cases.push_back ({ "note button, gate only", countGridElementCvOutputUsage (noteButton), "4=1 " });

    auto cvButton = silentElement (10, 0);
    cvButton.attributes[3] = 3;
    cvButton.attributes[4] = sends (9);
    cases.push_back ({ "voltage button", countGridElementCvOutputUsage (cvButton), "9=1 " });

    for (std::uint8_t mode : { 1, 2 })
    {
        auto other = silentElement (10, 0);
        other.attributes[3] = mode;
        // Bytes 4 to 8 zeroed would read as output 0 enabled, yet modes 1 and 2 count no outputs.
        std::memset (other.attributes + 4, 0, 5);
        cases.push_back ({ "control- or program-change button", countGridElementCvOutputUsage (other), "" });
    }

    auto fader2D = silentElement (21, 0);
    // Unlike a button's controllers, one output used by both X and Y counts twice.
    fader2D.attributes[22] = fader2D.attributes[27] = sends (3);
    cases.push_back ({ "two-dimensional fader, X and Y on one output", countGridElementCvOutputUsage (fader2D), "3=2 " });

    auto fader1D = silentElement (20, 0);
    fader1D.attributes[15] = sends (1);
    fader1D.attributes[20] = sends (2);
    cases.push_back ({ "one-dimensional fader", countGridElementCvOutputUsage (fader1D), "1=1 2=1 " });

    auto strayIndex = silentElement (20, 0);
    // Output 60 lies past the last output, 23, and is dropped.
    strayIndex.attributes[15] = sends (60);
    cases.push_back ({ "an output past the last counts nothing", countGridElementCvOutputUsage (strayIndex), "" });

    std::uint8_t footswitch[24];
    std::memset (footswitch, off, sizeof (footswitch));
    footswitch[2] = 0 << 1;
    footswitch[4] = sends (10);
    footswitch[5] = 1;
    // Type 0 in byte 2 reads its output from byte 4, and byte 5 = 1 leaves only the gate.
    cases.push_back ({ "note footswitch, gate only", countFootswitchCvOutputUsage (footswitch), "10=1 " });
    // The array carries over from case to case: the voltage type still has byte 4 set yet counts
    // only byte 3, the expression pedal counts only byte 9, and the control-change type counts
    // none.
    footswitch[2] = 3 << 1;
    footswitch[3] = sends (11);
    cases.push_back ({ "voltage footswitch", countFootswitchCvOutputUsage (footswitch), "11=1 " });
    footswitch[2] = 4 << 1;
    footswitch[9] = sends (12);
    cases.push_back ({ "expression pedal", countFootswitchCvOutputUsage (footswitch), "12=1 " });
    footswitch[2] = 1 << 1;
    cases.push_back ({ "control-change footswitch", countFootswitchCvOutputUsage (footswitch), "" });

    for (const auto& c : cases)
        EXPECT_EQ (outputsOf (c.usage), c.outputs) << c.name;
}

TEST (CvUsage, LeastUsedOutputAndWarnings)
{
    v5::Layout image;
    ASSERT_TRUE (writeLayoutImage (v5::LayoutInterface::createDefaultValueTree(), image));
    EXPECT_EQ (outputsOf (countLayoutCvOutputUsage (image)), "");
    // An empty layout uses no output, and the tie goes to output 0.
    EXPECT_EQ (findLeastUsedCvOutput (image, {}), 0);

    // output 0 used twice, every other once: 1 is the least used
    image.gridElementCount = 24;
    for (int i = 0; i < 24; ++i)
    {
        image.gridElements[i] = silentElement (20, 0);
        image.gridElements[i].attributes[15] = sends (i);
    }
    // Element i sends output i from byte 15, and element 23 also sends output 0 from byte 20,
    // which is why output 0 counts twice.
    image.gridElements[23].attributes[20] = sends (0);
    EXPECT_EQ (findLeastUsedCvOutput (image, {}), 1);

    // an own count above the layout's leaves 0 there, not a wrapped value
    CvOutputUsage own;
    own.counts[5] = 9;
    // Own counts are subtracted without wrapping: output 5 goes from 1 to 0 and becomes the only
    // unused output.
    EXPECT_EQ (findLeastUsedCvOutput (image, own), 5);

    const auto total = countLayoutCvOutputUsage (image);
    std::string text;
    EXPECT_TRUE (appendCVConflictWarning (countGridElementCvOutputUsage (image.gridElements[23]), total, text));
    // Output 0 is reported as CV1, counting from 1; element 23's other output, 23, is used once
    // and not listed.
    EXPECT_EQ (text, "Warning! Some CV are used simultaneously:\n\t\tCV1 is used 2 times\n");

    // another element's doubly used output is not this one's conflict
    text.clear();
    // Element 3 uses only output 3, used once in all, so the result is false and the text is
    // untouched.
    EXPECT_FALSE (appendCVConflictWarning (countGridElementCvOutputUsage (image.gridElements[3]), total, text));
    EXPECT_EQ (text, "");
}
