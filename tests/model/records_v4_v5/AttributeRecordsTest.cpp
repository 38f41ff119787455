/*
 * Pins the packed form of data versions 4 and 5 for control-voltage blocks, notes and vibrato,
 * faders, buttons, keyboard attributes, footswitches and the version 5 pressure tune. It then
 * sweeps every non-custom record in both versions' codec tables with random bytes. checkReads and
 * checkWrites run tables of cases through the image_fixtures helpers. Reads decode hand-made byte
 * patterns one key at a time. Writes start from a prepared buffer, so kept or cleared spare bits
 * show. Round trips of random bytes show which values are clamped and which bits are dropped.
 */
#include "ImageFixtures.h"

#include "model/RecordCodecTables.h"

#include <gtest/gtest.h>

using namespace image_fixtures;

namespace
{
    // CVOutput packs the index in bits 1-7 and disabled in bit 0: index 5 with disabled 1 gives (5
    // << 1) | 1 = 0x0B.
    juce::ValueTree output (int index, int disabled) { return tree ("CVOutput", { { "index", index }, { "disabled", disabled } }); }

    juce::ValueTree continuous (int min, int max, juce::ValueTree out)
    {
        // The output record is the range's only child.
        return tree ("CVContinous", { { "min", min }, { "max", max } }, { out });
    }

    /** What a packed byte reads as, a key at a time. */
    struct ReadCase
    {
        const char* what;
        int version;
        const char* record;
        Bytes bytes;
        // Key and expected integer pairs, checked one at a time so each failing key is reported
        // with the case name.
        std::vector<std::pair<const char*, juce::int64>> expected;
    };

    void checkReads (std::initializer_list<ReadCase> cases)
    {
        for (auto& c : cases)
        {
            const auto t = read (c.version, c.record, c.bytes);
            for (auto& [key, value] : c.expected)
                EXPECT_EQ (number (t, key), value) << c.what << ": " << key;
        }
    }

    /** What a tree packs into, over bytes prepared by the case. */
    struct WriteCase
    {
        const char* what;
        int version;
        juce::ValueTree tree;
        // before is the buffer the write starts from, so a case can show which of its bits
        // survive.
        Bytes before;
        Bytes expected;
    };

    void checkWrites (std::initializer_list<WriteCase> cases)
    {
        for (auto& c : cases)
            EXPECT_EQ (write (c.version, c.tree, c.before), c.expected) << c.what;
    }
}

TEST (AttributeRecords, ControlVoltageRecords)
{
    checkReads ({
        { "blank continuous range", 4, "CVContinous", filled (5), { { "min", -1 }, { "max", -1 } } },
        { "output 0x2E",            4, "CVOutput", { 0x2e }, { { "index", 23 }, { "disabled", 0 } } },
        { "output 0x0B",            4, "CVOutput", { 0x0b }, { { "index", 5 }, { "disabled", 1 } } },
        { "on/off values",          4, "CVOnOff", { 0x00, 0x00, 0x80, 0xff, 0x7f }, { { "valueOn", -32768 }, { "valueOff", 32767 } } },
        { "note flags",             4, "CVNoteInterface", { 0x00, 0x02 }, { { "gateEnable", 0 }, { "note1vPerOctEnable", 1 } } },
        { "relative start",         4, "CVYRelative", { 0, 0, 0, 0, 0, 0x00, 0x80 }, { { "initialValue", -32768 } } },
    });

    const auto blank = read (4, "CVContinous", filled (5));
    // A 0xFF output byte holds index 127, which reads as 23 with disabled set.
    EXPECT_TRUE (sameTree (blank, continuous (-1, -1, output (23, 1))));

    // Without an output child the range's byte 0 is 0x00, then min 256 writes 00 01 and max -2
    // writes FE FF. For on/off, 1000 = 0x03E8 writes E8 03, -1000 = 0xFC18 writes 18 FC, and
    // output 23 enabled is 0x2E.
    checkWrites ({
        { "output 5, disabled",        4, output (5, 1), filled (1), { 0x0b } },
        { "note flags off",            4, tree ("CVNoteInterface", { { "gateEnable", 0 }, { "note1vPerOctEnable", 0 } }, { output (0, 0) }),
          filled (2), { 0x00, 0xfc } },
        { "a range without its output is written to output 0, enabled",
          4, tree ("CVContinous", { { "min", 256 }, { "max", -2 } }), filled (5), { 0x00, 0x00, 0x01, 0xfe, 0xff } },
        { "on/off",                    4, tree ("CVOnOff", { { "valueOn", 1000 }, { "valueOff", -1000 } }, { output (23, 0) }),
          filled (5), { 0x2e, 0xe8, 0x03, 0x18, 0xfc } },
    });

    // A key's CV block: a wrapper without its range writes zeros there; relative starts follow the ranges.
    auto key = read (4, "CVKey", filled (36));
    // Emptying CVPressure drops its range record, so bytes 7-11 come out zero.
    key.getChildWithName ("CVPressure").removeAllChildren (nullptr);
    key.getChildWithName ("CVYRelative").setProperty ("initialValue", -1, nullptr);
    key.getChildWithName ("CVXRelative").setProperty ("initialValue", 0x1234, nullptr);
    // CVXRelative's initial value lands little-endian at bytes 27-28, and CVYRelative's at bytes
    // 34-35.
    const auto keyBytes = write (4, key, 36);
    EXPECT_EQ (slice (keyBytes, 7, 5), Bytes (5, 0));
    EXPECT_EQ (slice (keyBytes, 27, 2), (Bytes { 0x34, 0x12 }));
    EXPECT_EQ (slice (keyBytes, 34, 2), (Bytes { 0xff, 0xff }));
    EXPECT_EQ (keyBytes[1], 0xff) << "bits 2-7 of the note flags keep the fill";

    // Any 36 bytes read and written again give themselves back, but for outputs beyond 23 and spare bits.
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        const auto original = randomBytes (36, seed);
        auto expected = original;

        // These are the block's output bytes. An index above 23 comes back as 23 with its disabled
        // bit kept, so 0x64 (index 50, enabled) becomes 0x2E.
        for (std::size_t outputByte : { 0, 2, 7, 12, 17, 22, 29 })
            expected[outputByte] = static_cast<std::uint8_t> ((std::min (original[outputByte] >> 1, 23) << 1) | (original[outputByte] & 1));

        expected[1] |= 0xfc;    // the note flags' spare bits come back as filled

        EXPECT_EQ (write (4, read (4, "CVKey", original), 36), expected) << "seed " << seed;
    }

    // The readers' shared step for relative records.
    juce::ValueTree relative ("CVXRelative");
    const Bytes relativeBytes { 0x2e, 0x10, 0x00, 0x20, 0x00, 0x00, 0x80 };
    // fillValueTree fills a tree the caller supplies, and the same bytes read through the
    // CVXRelative codec must give an identical tree.
    v4::CVRelativeInterface::fillValueTree ({ relativeBytes.data(), relativeBytes.size() }, relative);
    EXPECT_EQ (number (relative, "initialValue"), -32768);
    EXPECT_TRUE (sameTree (relative.getChild (0), continuous (16, 32, output (23, 0))));
    EXPECT_TRUE (sameTree (relative, read (4, "CVXRelative", relativeBytes)));
}

TEST (AttributeRecords, NotesVibratoAndFaders)
{
    checkReads ({
        { "note 0xFF",        4, "Note", { 0xff }, { { "root", 11 }, { "baseOctave", 10 } } },
        { "vibrato 0x07",     4, "VibratoTune", { 0x07, 1, 2, 0 }, { { "disabled", 1 }, { "style", 2 }, { "pitchBendRange", 1 } } },
        { "bend range 60",    4, "VibratoTune", { 0x00, 1, 2, 60 }, { { "pitchBendRange", 48 }, { "intensity", 1 }, { "smoothing", 2 } } },
        { "destinations",     4, "MidiOutputDest", { 0xf5 }, { { "usbDevice", 1 }, { "usbHost", 0 }, { "midiA", 1 }, { "midiB", 0 } } },
    });

    auto fader = read (4, "Fader1DAttributes", randomBytes (25, 7));
    // With no destinations child, the fader's byte 0 is written with its low four bits cleared.
    fader.removeChild (fader.getChildWithName ("MidiOutputDest"), nullptr);

    checkWrites ({
        { "note 3, octave 5", 4, tree ("Note", { { "root", 3 }, { "baseOctave", 5 } }), filled (1), { 0x53 } },
        { "vibrato",          4, tree ("VibratoTune", { { "disabled", 0 }, { "style", 2 }, { "intensity", 9 }, { "smoothing", 8 },
                                                        { "pitchBendRange", 48 } }), filled (4), { 0x04, 9, 8, 48 } },
    });

    EXPECT_EQ (write (4, fader, 25)[0], 0xf0) << "no destinations: bits 0-3 clear, bits 4-7 as filled";

    // Every byte of the fader records lands where it was read from.
    for (auto [record, size] : { std::pair ("Fader1DAttributes", 25), std::pair ("Fader2DAttributes", 37) })
    {
        auto bytes = randomBytes ((std::size_t) size, 99);
        bytes[0] |= 0xf0;
        const auto back = write (4, read (4, record, bytes), (std::size_t) size);
        // A first write may clamp values read from random bytes, so the check is that a second
        // round trip changes nothing and that byte 1 survives exactly.
        const auto again = write (4, read (4, record, back), (std::size_t) size);
        EXPECT_EQ (back, again) << record;
        EXPECT_EQ (back[1], bytes[1]) << record << ": channel and group";
    }
}

TEST (AttributeRecords, Buttons)
{
    // A blank button: every key at its largest, and no message record, as byte 3 is 0xFF.
    const auto blank = read (4, "ButtonAttributes", filled (10));
    EXPECT_EQ (number (blank, "midiChannel"), 15);
    EXPECT_EQ (number (blank, "midiGroup"), 15);
    EXPECT_EQ (number (blank, "latched"), 1);
    EXPECT_EQ (number (blank, "type"), 3);
    EXPECT_TRUE (sameTree (blank.getChildWithName ("MidiOutputDest"),
                           tree ("MidiOutputDest", { { "usbDevice", 1 }, { "usbHost", 1 }, { "midiA", 1 }, { "midiB", 1 } })));
    EXPECT_EQ (blank.getChildWithName ("ButtonAttributesUnion").getNumChildren(), 0);

    auto voltage = filled (10);
    // Code 3 in byte 3 selects the control-voltage message, which reads with every 0xFF field at
    // its blank value.
    voltage[3] = 3;
    const auto onOff = v4::ButtonAttributesUnionInterface::getAttributes (read (4, "ButtonAttributes", voltage)
                                                                              .getChildWithName ("ButtonAttributesUnion"));
    EXPECT_TRUE (sameTree (onOff, tree ("ButtonControlVoltageAttributes", {},
                                        { tree ("CVOnOff", { { "valueOn", -1 }, { "valueOff", -1 } }, { output (23, 1) }) })));

    // Controller A 64, enabled: (64 << 1) | 0 = 0x80. Controller B 1, disabled: (1 << 1) | 1 =
    // 0x03. The values take whole bytes.
    checkWrites ({
        { "controller A 64", 4, tree ("ButtonControlChangeAttributes", { { "controller_A_disabled", 0 }, { "controller_A", 64 },
                                                                          { "value_A", 127 }, { "controller_B_disabled", 1 },
                                                                          { "controller_B", 1 }, { "value_B", 0 } }),
          filled (4), { 0x80, 0x7f, 0x03, 0x00 } },
        { "program change of zeros", 4, read (4, "ButtonProgramChangeAttributes", Bytes (6, 0)), filled (6),
          { 0x00, 0x00, 0x00, 0x80, 0x00, 0x80 } },
    });

    checkReads ({
        { "program change flags", 4, "ButtonProgramChangeAttributes", { 0x03, 0x85, 0x86, 0xff, 0x87, 0x08 },
          { { "bankInvalid_A", 1 }, { "bankMSB_A", 1 }, { "bankLSB_A", 5 }, { "program_A_disabled", 1 }, { "program_A", 6 },
            { "bankInvalid_B", 1 }, { "bankMSB_B", 127 }, { "bankLSB_B", 7 }, { "program_B_disabled", 1 }, { "program_B", 8 } } },
    });

    // A button whose type says control change but which holds a note: the note is
    // written under its own code, so it reads back as the note it is.
    auto mismatched = read (4, "ButtonAttributes", filled (10));
    mismatched.setProperty ("type", 1, nullptr);
    auto unionTree = mismatched.getChildWithName ("ButtonAttributesUnion");
    unionTree.appendChild (tree ("ButtonNoteAttributes", {}, { tree ("Note", { { "root", 4 }, { "baseOctave", 2 } }),
                                                              tree ("CVNoteInterface", { { "gateEnable", 1 }, { "note1vPerOctEnable", 0 } },
                                                                    { output (2, 0) }) }), nullptr);
    const auto bytes = write (4, mismatched, 10);
    // Byte 3 holds code 0 for the note child, despite type 1. Bytes 4-6 are root 4 and octave 2 as
    // 0x24, output 2 enabled as 0x04, and the gate flag over the fill, 0xFC | 1 = 0xFD.
    EXPECT_EQ (bytes[3], 0);
    EXPECT_EQ (slice (bytes, 4, 3), (Bytes { 0x24, 0x04, 0xfd }));
    EXPECT_TRUE (read (4, "ButtonAttributes", bytes).getChildWithName ("ButtonAttributesUnion").getChild (0).hasType ("ButtonNoteAttributes"));
}

TEST (AttributeRecords, AButtonWithoutAMessageRecordIsNotWrittenAtAll)
{
    auto button = read (4, "ButtonAttributes", filled (10));
    button.setProperty ("type", 2, nullptr);
    button.setProperty ("midiChannel", 4, nullptr);
    // Type 2 with a Fader1DAttributes child, which is not a button message record.
    button.getChildWithName ("ButtonAttributesUnion").appendChild (juce::ValueTree ("Fader1DAttributes"), nullptr);

    Bytes bytes (10, 0xab);

    try
    {
        v4::ButtonAttributesInterface::createDataStruct (button, { bytes.data(), bytes.size() });
        FAIL() << "a button without a message record cannot be written";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "ButtonAttributesUnionInterface::createDataStruct type not recognized: 2");
    }

    // The exception comes before any byte is written, including the button's own fields ahead of
    // the union.
    EXPECT_EQ (bytes, Bytes (10, 0xab)) << "nothing of the button was written";

    // An empty union fails in the same way and also leaves the buffer untouched.
    button.getChildWithName ("ButtonAttributesUnion").removeAllChildren (nullptr);
    EXPECT_THROW (v4::ButtonAttributesInterface::createDataStruct (button, { bytes.data(), bytes.size() }), std::runtime_error);
    EXPECT_EQ (bytes, Bytes (10, 0xab));
}

TEST (AttributeRecords, KeyboardAttributes)
{
    const auto blank = read (4, "KeyboardAttributes", filled (408));
    const std::pair<const char*, int> blankValues[] = {
        { "keyWidth", 255 }, { "keyHeight", 255 }, { "degreesLineOffset", 48 }, { "semitonesLineOffset", 48 },
        { "startNote", 15 }, { "octaveFixed", 1 }, { "chromaNotesShown", 1 }, { "mpeEnabled", 1 },
        { "mpeMasterChannel", 1 }, { "cvNumVoice", 15 },
    };
    for (auto [key, value] : blankValues)
        EXPECT_EQ (number (blank, key), value) << key;

    EXPECT_EQ (number (blank.getChildWithName ("Scale"), "name"), 4095);
    EXPECT_EQ (number (blank.getChildWithName ("GlissandoTune"), "inTuneWidth"), 100);
    const auto arpeggiator = blank.getChildWithName ("ArpeggiatorInterface");
    EXPECT_EQ (number (arpeggiator, "octaves"), 8);
    EXPECT_EQ (number (arpeggiator, "rate"), 6);
    EXPECT_EQ (number (arpeggiator, "style"), 4);
    EXPECT_EQ (number (arpeggiator, "pressureToVelocity"), 100);

    struct Case { const char* key; int value; std::size_t byte; std::uint8_t packed; int readBack; };
    const Case cases[] = {
        { "startNote", 5, 16, 0x5f, 5 },
        { "startNote", 15, 16, 0xff, 15 },
        { "semitonesLineOffset", 1, 2, 0x07, 1 },
        { "degreesLineOffset", 48, 3, 0xc3, 48 },
        { "cvNumVoice", 0, 17, 0xf0, 1 },
        { "cvNumVoice", 12, 17, 0xfc, 12 },
    };

    for (auto& c : cases)
    {
        auto attributes = blank.createCopy();
        attributes.setProperty (c.key, c.value, nullptr);
        const auto bytes = write (4, attributes, 408);
        EXPECT_EQ (bytes[c.byte], c.packed) << c.key << " " << c.value;
        EXPECT_EQ (number (read (4, "KeyboardAttributes", bytes), c.key), c.readBack) << c.key << " " << c.value;
    }

    auto major = blank.createCopy();
    major.getChildWithName ("Scale").setProperty ("name", 2741, nullptr);
    // The scale name is little-endian over bytes 0-1: 2741 = 0x0AB5 writes B5 0A.
    EXPECT_EQ (slice (write (4, major, 408), 0, 2), (Bytes { 0xb5, 0x0a }));

    // Without its chromatic styles, those twelve slots are written from nothing; the others stay.
    auto keyStyles = read (4, "KeyStyles", randomBytes (384, 5));
    // 384 bytes make 24 style slots of 16 bytes, and the first 12 hold the chromatic styles.
    const auto before = write (4, keyStyles, 384);
    keyStyles.removeChild (keyStyles.getChildWithName ("ChromaNoteStyles"), nullptr);
    const auto after = write (4, keyStyles, 384);

    Bytes emptyStyle (13, 0xff);
    // A style written with nothing to go on: 13 bytes of 0xFF, zeros at bytes 13-14 and 0xFF at
    // byte 15.
    emptyStyle.insert (emptyStyle.end(), { 0, 0, 0xff });
    for (std::size_t slot = 0; slot < 12; ++slot)
        EXPECT_EQ (slice (after, 16 * slot, 16), emptyStyle) << "slot " << slot;
    EXPECT_EQ (slice (after, 192, 192), slice (before, 192, 192));

    EXPECT_TRUE (v4::KeyStylesInterface::getChromaNoteStyle (read (4, "KeyStyles", before), 11).hasType ("Style"));
    // The scale table gives no style at index 11, while the chroma table has one there.
    EXPECT_FALSE (v4::KeyStylesInterface::getScaleNoteStyle (read (4, "KeyStyles", before), 11).isValid());
    EXPECT_TRUE (v4::KeyStylesInterface::getOffScaleNoteStyle (read (4, "KeyStyles", before)).hasType ("Style"));
}

TEST (AttributeRecords, Footswitches)
{
    // Byte 0 holds the destinations in its low bits, with only usbDevice set. Byte 1 is channel
    // and group 0. Byte 2 holds the type in bits 1-4 (0x0A >> 1 = 5) and latched in bit 0.
    Bytes emptySlot (24, 0xff);
    emptySlot[0] = 0x01;
    emptySlot[1] = 0x00;
    emptySlot[2] = 0x0a;

    const auto expectedEmpty = tree ("Footswitch", { { "midiChannel", 0 }, { "midiGroup", 0 }, { "latched", 0 }, { "type", 5 } },
                                     { tree ("MidiOutputDest", { { "usbDevice", 1 }, { "usbHost", 0 }, { "midiA", 0 }, { "midiB", 0 } }),
                                       tree ("FootswitchAttributesUnion", {}, { tree ("FootswitchDisabledPedalAttributes", {}) }) });

    const auto empty = read (4, "Footswitch", emptySlot);
    EXPECT_TRUE (sameTree (empty, expectedEmpty));
    EXPECT_EQ (write (4, empty, emptySlot), emptySlot);
    EXPECT_TRUE (v4::FootswitchInterface::isValid (empty));

    auto spareBitsSet = emptySlot;
    // Bits 4-7 of byte 0 and bits 5-7 of byte 2 are ignored on reading, so 0xEA still gives type 5
    // with latched clear.
    spareBitsSet[0] = 0xf1;
    spareBitsSet[2] = 0xea;
    EXPECT_TRUE (sameTree (read (4, "Footswitch", spareBitsSet), expectedEmpty));

    // A type field of 15 reads as type 5, a disabled pedal, so the tree stays one the editor accepts.
    auto typeFifteen = emptySlot;
    typeFifteen[2] = 0x1f;
    const auto fifteen = read (4, "Footswitch", typeFifteen);
    EXPECT_EQ (number (fifteen, "type"), 5);
    // Latched 1 comes from bit 0 of 0x1F.
    EXPECT_EQ (number (fifteen, "latched"), 1);
    EXPECT_TRUE (v4::FootswitchAttributesUnionInterface::getAttributes (fifteen.getChildWithName ("FootswitchAttributesUnion"))
                     .hasType ("FootswitchDisabledPedalAttributes"));
    EXPECT_TRUE (v4::FootswitchInterface::isValid (fifteen));

    // An expression pedal: its controller in bytes 3-8, its voltage range in 9-13, the rest as filled.
    const auto pedal = footswitch (4, 11);
    const auto pedalBytes = write (4, pedal, emptySlot);
    EXPECT_EQ ((pedalBytes[2] >> 1) & 15, 4);
    EXPECT_EQ (slice (pedalBytes, 14, 10), Bytes (10, 0xff));
    // The pedal's controller bytes, read with the version 3 CCPressure codec, give the pedal's own
    // CCPressure record, so the two layouts agree.
    EXPECT_TRUE (sameTree (read (3, "CCPressure", slice (pedalBytes, 3, 6)), findFirst (pedal, "CCPressure")));

    // A disabled pedal writes nothing after byte 2.
    auto disabled = footswitch (5, 12);
    auto mostlyZero = Bytes (24, 0);
    EXPECT_EQ (slice (write (4, disabled, mostlyZero), 3, 21), Bytes (21, 0));

    // Type 1 without its record: the control change is written from nothing.
    auto withoutRecord = footswitch (1, 13);
    withoutRecord.getChildWithName ("FootswitchAttributesUnion").removeAllChildren (nullptr);
    EXPECT_EQ (slice (write (4, withoutRecord, emptySlot), 3, 4), Bytes (4, 0));

    // Type 2 holding a note: the note is written under its own code.
    auto mismatched = footswitch (0, 14);
    mismatched.setProperty ("type", 2, nullptr);
    const auto mismatchedBytes = write (4, mismatched, emptySlot);
    // Code 0 lands in bits 1-4 for the note child, and the result reads back as the footswitch
    // built as type 0.
    EXPECT_EQ ((mismatchedBytes[2] >> 1) & 15, 0);
    EXPECT_TRUE (sameTree (read (4, "Footswitch", mismatchedBytes), footswitch (0, 14)));

    // Every type reads back as itself.
    for (int type = 0; type <= 5; ++type)
    {
        const auto original = footswitch (type, 20 + (std::uint32_t) type);
        EXPECT_TRUE (v4::FootswitchInterface::isValid (original)) << "type " << type;
        EXPECT_TRUE (sameTree (read (4, "Footswitch", write (4, original, emptySlot)), original)) << "type " << type;
    }
}

TEST (AttributeRecords, PressureTuneOfDataVersion5)
{
    auto tune = tree ("PressureTune", { { "disabled", 1 }, { "pressureType", 1 }, { "tracking", 7 }, { "filter", 1 },
                                        { "minValue", 3 }, { "maxValue", 120 }, { "intensity", 200 }, { "smoothing", 9 } });
    // Byte 0 holds disabled in bit 0, pressureType in bit 1, tracking in bits 2-4 and filter in
    // bit 5: 1 | 2 | 7 << 2 | 1 << 5 = 0x3F. The other fields take whole bytes.
    EXPECT_EQ (write (5, tune, 5), (Bytes { 0x3f, 3, 120, 200, 9 }));

    tune.setProperty ("disabled", 0, nullptr);
    tune.setProperty ("pressureType", 0, nullptr);
    // With both flags cleared, the remaining tracking and filter bits give 0x3C.
    EXPECT_EQ (write (5, tune, 5)[0], 0x3c);

    checkReads ({
        { "filter bits all set", 5, "PressureTune", { 0xe0, 200, 127, 0, 0 },
          { { "filter", 1 }, { "tracking", 0 }, { "disabled", 0 }, { "pressureType", 0 }, { "minValue", 127 }, { "maxValue", 127 } } },
        { "tracking and type",   5, "PressureTune", { 0x1e, 0, 0, 0, 0 }, { { "tracking", 7 }, { "pressureType", 1 }, { "filter", 0 } } },
        { "version 3 form",      3, "PressureTune", { 0x1e, 0, 0, 0, 0 }, { { "tracking", 15 }, { "disabled", 0 } } },
    });

    // The key attributes of both versions keep the same bytes but for the tune.
    const auto bytes = randomBytes (85, 3);
    const auto v4Key = read (4, "KeyAttributes", bytes);
    const auto v5Key = read (5, "KeyAttributes", bytes);
    EXPECT_TRUE (v4Key.getChildWithName ("PressureTune").hasProperty ("pressureType") == false);
    EXPECT_TRUE (v5Key.getChildWithName ("PressureTune").hasProperty ("pressureType"));
    // Outside the tune, bytes 10-82 come out identical from the two versions.
    EXPECT_EQ (slice (write (4, v4Key, 85), 10, 73), slice (write (5, v5Key, 85), 10, 73));
    EXPECT_EQ (slice (write (5, v5Key, 85), 83, 2), (Bytes { 0xff, 0xff })) << "bytes 83-84 belong to nobody";
}

TEST (AttributeRecords, EveryRecordOfBothVersionsKeepsWhatItReads)
{
    // Bytes that choose a record's kind, set to a kind the record has.
    struct KindByte { const char* record; std::size_t byte; int shift; int width; int kinds; };
    // byte, shift and width locate the kind field. kinds is how many kind values to cycle through,
    // and 0 means the grid codes below.
    const KindByte kindBytes[] = {
        { "ButtonAttributes", 3, 0, 8, 4 }, { "ButtonAttributesUnion", 3, 0, 8, 4 },
        { "GridElement", 85, 0, 8, 0 }, { "GridElementAttribute", 85, 0, 8, 0 },
        { "Keyboard", 85, 0, 8, 5 }, { "KeyboardUnionInterface", 85, 0, 8, 5 },
        { "Footswitch", 2, 1, 4, 6 }, { "FootswitchAttributesUnion", 2, 1, 4, 6 },
    };
    // Grid union codes, picked by seed % 6.
    const int gridCodes[] = { 0, 10, 20, 21, 100, 200 };

    for (int version : { 4, 5 })
    {
        // Every codec in both versions' tables is swept with twelve seeds of random bytes.
        for (auto& shape : version == 4 ? v4::codecSpecs() : v5::codecSpecs())
        {
            if (shape.custom != nullptr)
                continue;   // the whole images have tests of their own

            const auto name = shape.name.toString();

            for (std::uint32_t seed = 1; seed <= 12; ++seed)
            {
                auto bytes = randomBytes (shape.size, seed * 31 + (std::uint32_t) version);

                for (auto& k : kindBytes)
                    if (name == k.record)
                    {
                        const int kind = k.kinds == 0 ? gridCodes[seed % 6] : (int) (seed % (std::uint32_t) k.kinds);
                        // A footswitch field of width 4 at shift 1 gives mask 0x1E. The kind
                        // replaces those bits, and the rest of the byte stays random.
                        const int mask = ((1 << k.width) - 1) << k.shift;
                        bytes[k.byte] = static_cast<std::uint8_t> ((bytes[k.byte] & ~mask) | (kind << k.shift));
                    }

                if (name == "GridElement" || name == "GridElementAttribute")
                    bytes[3] = static_cast<std::uint8_t> (seed % 4);    // in case the element is a button

                const auto first = read (version, name.toRawUTF8(), bytes);
                // Each random record must read into a schema-valid tree before the round-trip
                // checks run.
                ASSERT_TRUE (schemaOfVersion (version).validateByType (first)) << name << " seed " << seed;

                // Once written, a record reads back as itself and writes the same bytes again.
                const auto written = write (version, first, shape.size);
                const auto second = read (version, name.toRawUTF8(), written);
                // The first write may clamp values or drop spare bits, so stability is required
                // from the second write on.
                EXPECT_EQ (write (version, second, shape.size), written) << name << " seed " << seed;

                // Only style codes that no style kind has change on the way (to the disabled style).
                if (! findFirst (first, "StyleAttributes").isValid())
                {
                    // Without a style in the record, the first and second trees must match
                    // exactly.
                    EXPECT_TRUE (sameTree (first, second)) << name << " seed " << seed;
                }
            }
        }
    }
}
