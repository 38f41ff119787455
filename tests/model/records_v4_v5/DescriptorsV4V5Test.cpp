/*
 * Checks the property descriptors that data versions 4 and 5 declare against two hand-written
 * tables of record, key, inclusive range and displayed name, then checks the clamping setters and
 * validators. declarationOf resolves a record name in a version's schema, and checkTable compares
 * each row's descriptor with the row. checkTable also counts rows per record and requires that
 * count to equal the declaration's listed plus unlisted properties, so a table must name every key
 * of each record it touches. The second test writes out-of-range values straight into a tree, then
 * through the descriptor, and compares what is stored and what the validator says.
 */
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace image_fixtures;

namespace
{
    constexpr juce::int64 u64Max = -1;   // the whole unsigned 64-bit range, as 64-bit integers carry it

    // One expected descriptor: the record's type name, the property key, its inclusive min and
    // max, and the display name where it differs from the key.
    struct Row
    {
        const char* record;
        const char* key;
        juce::int64 min, max;
        // Null means the descriptor's name must equal the key itself; set only where they differ,
        // e.g. yDisabled is shown as "Y disabled".
        const char* shownAs = nullptr;
    };

    // Data version 4, in construction order. Text keys have no range (0..0).
    const Row version4[] = {
        { "Scale", "name", 419, 4095 },
        { "Note", "root", 0, 11 }, { "Note", "baseOctave", 0, 10 },
        { "VibratoTune", "disabled", 0, 1 }, { "VibratoTune", "style", 0, 2 }, { "VibratoTune", "intensity", 0, 255 },
        { "VibratoTune", "smoothing", 0, 255 }, { "VibratoTune", "pitchBendRange", 1, 48 },
        { "GlissandoTune", "disabled", 0, 1 }, { "GlissandoTune", "yDisabled", 0, 1, "Y disabled" },
        { "GlissandoTune", "retrigger", 0, 1 }, { "GlissandoTune", "tuneLocation", 0, 1, "Tune Location" },
        { "GlissandoTune", "smoothing", 0, 255 }, { "GlissandoTune", "inTuneWidth", 0, 100 },
        { "CVOutput", "index", 0, 23 }, { "CVOutput", "disabled", 0, 1 },
        { "CVContinous", "min", -32768, 32767 }, { "CVContinous", "max", -32768, 32767 },
        { "CVOnOff", "valueOn", -32768, 32767 }, { "CVOnOff", "valueOff", -32768, 32767 },
        { "CVXRelative", "initialValue", -32768, 32767 }, { "CVYRelative", "initialValue", -32768, 32767 },
        { "CVNoteInterface", "gateEnable", 0, 1 }, { "CVNoteInterface", "note1vPerOctEnable", 0, 1 },
        { "MidiOutputDest", "usbDevice", 0, 1 }, { "MidiOutputDest", "usbHost", 0, 1 }, { "MidiOutputDest", "midiA", 0, 1 },
        { "MidiOutputDest", "midiB", 0, 1 },
        { "Fader1DAttributes", "midiChannel", 0, 15 }, { "Fader1DAttributes", "midiGroup", 0, 15 },
        { "Fader1DAttributes", "initialYValue", 0, 255 },
        { "Fader2DAttributes", "midiChannel", 0, 15 }, { "Fader2DAttributes", "midiGroup", 0, 15 },
        { "Fader2DAttributes", "initialXvalue", 0, 255, "initialXValue" }, { "Fader2DAttributes", "initialYValue", 0, 255 },
        { "KeyAttributes", "midiChannel", 0, 15 }, { "KeyAttributes", "midiGroup", 0, 15 },
        { "ButtonAttributes", "midiChannel", 0, 15 }, { "ButtonAttributes", "midiGroup", 0, 15 },
        { "ButtonAttributes", "latched", 0, 1 }, { "ButtonAttributes", "type", 0, 3 },
        { "ButtonControlChangeAttributes", "controller_A_disabled", 0, 1 }, { "ButtonControlChangeAttributes", "controller_A", 0, 127 },
        { "ButtonControlChangeAttributes", "value_A", 0, 127 }, { "ButtonControlChangeAttributes", "controller_B_disabled", 0, 1 },
        { "ButtonControlChangeAttributes", "controller_B", 0, 127 }, { "ButtonControlChangeAttributes", "value_B", 0, 127 },
        { "ButtonProgramChangeAttributes", "bankInvalid_A", 0, 1 }, { "ButtonProgramChangeAttributes", "bankMSB_A", 0, 127 },
        { "ButtonProgramChangeAttributes", "bankLSB_A", 0, 127 }, { "ButtonProgramChangeAttributes", "program_A_disabled", 0, 1 },
        { "ButtonProgramChangeAttributes", "program_A", 0, 127 }, { "ButtonProgramChangeAttributes", "bankInvalid_B", 0, 1 },
        { "ButtonProgramChangeAttributes", "bankMSB_B", 0, 127 }, { "ButtonProgramChangeAttributes", "bankLSB_B", 0, 127 },
        { "ButtonProgramChangeAttributes", "program_B_disabled", 0, 1 }, { "ButtonProgramChangeAttributes", "program_B", 0, 127 },
        { "GridElementAttribute", "type", 0, 200 },
        { "ArpeggiatorInterface", "disabled", 0, 1 }, { "ArpeggiatorInterface", "octaves", 0, 8 },
        { "ArpeggiatorInterface", "rate", 0, 6 }, { "ArpeggiatorInterface", "style", 0, 4 },
        { "ArpeggiatorInterface", "pressureToVelocity", 0, 100 },
        { "KeyboardAttributes", "keyWidth", 0, 255 }, { "KeyboardAttributes", "keyHeight", 0, 255 },
        { "KeyboardAttributes", "degreesLineOffset", 1, 48 }, { "KeyboardAttributes", "semitonesLineOffset", 1, 48 },
        { "KeyboardAttributes", "startNote", 0, 127 }, { "KeyboardAttributes", "octaveFixed", 0, 1 },
        { "KeyboardAttributes", "chromaNotesShown", 0, 1 }, { "KeyboardAttributes", "mpeEnabled", 0, 1 },
        { "KeyboardAttributes", "mpeMasterChannel", 0, 1 }, { "KeyboardAttributes", "cvNumVoice", 1, 15 },
        { "Keyboard", "type", 0, 5 },
        { "Layout", "uniqueID", 0, 4294967295ll },
        { "LayoutTag", "revision", 0, u64Max }, { "LayoutTag", "tagName", 0, 0 }, { "LayoutTag", "date", 0, 0 },
        { "VruoLabLayout", "name", 0, 0 },
        { "Footswitch", "midiChannel", 0, 15 }, { "Footswitch", "midiGroup", 0, 15 }, { "Footswitch", "latched", 0, 1 },
        { "Footswitch", "type", 0, 5 },
        { "VuroLabProject", "name", 0, 0 }, { "VuroLabProject", "selectedLayouts", 0, 65535 },
        { "VuroLabProject", "uniqueID", 0, 4294967295ll },
        { "ProjectSettings", "tempoSource", 0, 3 }, { "ProjectSettings", "tempo", 20, 300 },
        { "ProjectSettings", "metronomeEnabled", 0, 1 }, { "ProjectSettings", "footswitchAEnabled", 0, 1 },
        { "ProjectSettings", "footswitchBEnabled", 0, 1 }, { "ProjectSettings", "usbCompositeMPE", 0, 1 },
        { "ProjectSettings", "numSplitterCV", 0, 12 },
    };

    // Each record named here must be found in version 5's schema, or declarationOf throws and the
    // test fails.
    const Row version5[] = {
        { "PressureTune", "disabled", 0, 1 }, { "PressureTune", "pressureType", 0, 1 }, { "PressureTune", "tracking", 0, 7 },
        { "PressureTune", "filter", 0, 1 }, { "PressureTune", "minValue", 0, 127 }, { "PressureTune", "maxValue", 0, 127 },
        { "PressureTune", "intensity", 0, 255 }, { "PressureTune", "smoothing", 0, 255 },
        { "KeyAttributes", "midiChannel", 0, 15 }, { "KeyAttributes", "midiGroup", 0, 15 },
        { "GridElementAttribute", "type", 0, 200 },
        { "Keyboard", "type", 0, 5 },
        { "Layout", "uniqueID", 0, 4294967295ll },
        { "LayoutTag", "revision", 0, u64Max }, { "LayoutTag", "tagName", 0, 0 }, { "LayoutTag", "date", 0, 0 },
        { "VruoLabLayout", "name", 0, 0 },
        { "VuroLabProject", "name", 0, 0 }, { "VuroLabProject", "selectedLayouts", 0, 65535 },
        { "VuroLabProject", "uniqueID", 0, 4294967295ll },
    };

    // ProjectSettings is answered from version 4's interface whatever version is asked for; any
    // other name the version's schema does not find throws std::logic_error naming the version and
    // record, so a table typo fails loudly instead of dereferencing null.
    const RecordDeclaration& declarationOf (int version, const char* record)
    {
        if (juce::String (record) == "ProjectSettings")
            return v4::ProjectSettingsInterface::declaration();

        auto* d = schemaOfVersion (version).findOwnDeclaration (record);
        if (d == nullptr)
            throw std::logic_error (std::string ("data version ") + std::to_string (version) + " does not declare " + record);
        return *d;
    }

    // Takes the table by reference so n is its row count. ASSERT_NE returns from this function at
    // the first missing key, skipping the remaining rows and the completeness check.
    template <std::size_t n>
    void checkTable (int version, const Row (&rows)[n])
    {
        std::map<juce::String, int> keysPerRecord;

        for (auto& row : rows)
        {
            const auto& declaration = declarationOf (version, row.record);
            const auto* descriptor = declaration.findProperty (row.key);
            ASSERT_NE (descriptor, nullptr) << row.record << "." << row.key;

            EXPECT_EQ (descriptor->getMin(), row.min) << row.record << "." << row.key;
            EXPECT_EQ (descriptor->getMax(), row.max) << row.record << "." << row.key;
            // With shownAs null the name is compared with the key, so
            // Fader2DAttributes.initialXvalue must be shown as initialXValue while initialYValue
            // is shown as itself.
            EXPECT_EQ (descriptor->getName(), row.shownAs != nullptr ? row.shownAs : row.key) << row.record << "." << row.key;
            // Counted per record so the second loop can demand completeness; a row listed twice
            // would raise the count above the declaration's size.
            ++keysPerRecord[row.record];
        }

        // No record of the table carries a key the table does not list.
        for (auto& [record, count] : keysPerRecord)
        {
            const auto& declaration = declarationOf (version, record.toRawUTF8());
            // Both listed and unlisted properties count, so a record carrying a key absent from
            // the table fails here even when every listed row passed.
            EXPECT_EQ ((int) (declaration.properties.size() + declaration.unlistedProperties.size()), count) << record;
        }
    }
}

TEST (DescriptorsV4V5, EveryDescriptorOfBothVersions)
{
    // Each version is checked only against its own table, resolving its records in its own schema.
    checkTable (4, version4);
    checkTable (5, version5);
    // Pins the table sizes so rows cannot be dropped or added without these numbers being
    // revisited.
    EXPECT_EQ (std::size (version4), 93u) << "92 descriptors; the two relative CV records share one range";
    EXPECT_EQ (std::size (version5), 20u);
}

TEST (DescriptorsV4V5, ClampedSettersAndValidators)
{
    // value is written as given, stored is what the descriptor's setter must leave, validAsGiven
    // is the validator's verdict before clamping.
    struct Case { int version; const char* record; const char* key; juce::int64 value; juce::int64 stored; bool validAsGiven; };

    // Values below min are raised to min and above max lowered to max: pitchBendRange 0 becomes 1,
    // tempo 400 becomes 300, Scale.name 100 becomes 419, uniqueID 2^32 = 4294967296 becomes
    // 4294967295. startNote 127 sits on its max and revision -1 equals the u64Max bound, so both
    // are valid and kept.
    const Case cases[] = {
        { 4, "VibratoTune", "pitchBendRange", 0, 1, false },
        { 4, "ProjectSettings", "tempo", 400, 300, false },
        { 4, "KeyboardAttributes", "cvNumVoice", 0, 1, false },
        { 4, "Scale", "name", 100, 419, false },
        { 5, "PressureTune", "tracking", 9, 7, false },
        { 5, "LayoutTag", "revision", -1, -1, true },
        { 5, "Layout", "uniqueID", juce::int64 (1) << 32, 4294967295ll, false },
        { 4, "KeyboardAttributes", "startNote", 127, 127, true },
    };

    for (auto& c : cases)
    {
        const auto& declaration = declarationOf (c.version, c.record);
        const auto& descriptor = *declaration.findProperty (c.key);

        juce::ValueTree t (c.record);
        // Written with setProperty, not the descriptor, so the raw value reaches the tree for
        // isValid to judge.
        t.setProperty (c.key, c.value, nullptr);
        EXPECT_EQ (descriptor.isValid (t), c.validAsGiven) << c.record << "." << c.key;

        // The descriptor's set clamps into [min, max], after which the same validator must accept
        // the tree.
        descriptor.set (t, c.value, nullptr);
        EXPECT_EQ (number (t, c.key), c.stored) << c.record << "." << c.key;
        EXPECT_TRUE (descriptor.isValid (t)) << c.record << "." << c.key;
    }

    // Version 5's key attributes hold version 5's pressure tune; version 4's hold version 3's.
    EXPECT_TRUE (v5::KeyAttributesInterface::isValid (read (5, "KeyAttributes", randomBytes (85, 1))));
    const auto olderKey = read (4, "KeyAttributes", randomBytes (85, 1));
    EXPECT_TRUE (v4::KeyAttributesInterface::isValid (olderKey));
    // Both key attributes come from identical bytes, so this rejection comes from how version 4
    // reads its pressure tune, not from the input.
    EXPECT_FALSE (v5::PressureTuneInterface::isValid (olderKey.getChildWithName ("PressureTune")));
}
