/*
 * Declares the packed forms of the records that data versions 4 and 5 use as tables of
 * RecordCodecSpec entries. Each entry gives a record's name and byte size, its fields by byte
 * offset and bit position, and its child records, each with the data version whose table supplies
 * it and the byte offset where it starts. Small builders return groups of related specs, and each
 * version's codecSpecs concatenates them with the document codecs. Version 5's list adds only its
 * pressure tune and its element frames to the groups from version 4.
 * CVRelativeInterface::fillValueTree reads a relative control-voltage record by hand, using
 * version 4's codecs.
 */
#include "LayoutDocuments.h"
#include "RecordOperationsV4V5.h"

#include "model/RecordCodecTables.h"
#include "model/RecordNames.h"

/*
    Packed forms of the records that data versions 4 and 5 declare: the
    control-voltage records, output destinations, the element attribute records
    with their button union, the keyboard attributes, the footswitches, and the
    grid element and keyboard records of the 7880-byte layout image.

    Version 5 changed only the pressure tune; every record on the way down to it
    is declared again and so has a table of its own, with the same bytes.
*/
namespace data_structure
{
    using namespace field;

    namespace
    {
        namespace id = v5::ids;

        /** Bits 0-3 of byte 1: the MIDI channel; bits 4-7: the group. */
        std::vector<FieldSpec> channelAndGroup (std::vector<FieldSpec> more = {})
        {
            // Channel and group share byte 1, so a byte of 0x35 reads as channel 5, group 3. Any
            // extra fields the caller passes follow these two.
            std::vector<FieldSpec> fields { bits ("midiChannel", 1, 0, 4), bits ("midiGroup", 1, 4, 4) };
            fields.insert (fields.end(), more.begin(), more.end());
            return fields;
        }

        //==============================================================================
        std::vector<RecordCodecSpec> controlVoltage()
        {
            // A continuous record is its five bytes read entirely as a CVContinous record from
            // version 4's table. That in turn is a CVOutput byte at 0, then min at 1-2 and max at
            // 3-4.
            auto continuous = [] (const juce::Identifier& name) -> RecordCodecSpec
            {
                return { name, 5, {}, { { id::CVContinous, 4, 0 } } };
            };

            // A relative record is a continuous record in bytes 0-4 followed by a 16-bit initial
            // value in bytes 5-6, seven bytes in all.
            auto relative = [] (const juce::Identifier& name) -> RecordCodecSpec
            {
                return { name, 7, { word16 ("initialValue", 5) }, { { id::CVContinous, 4, 0 } } };
            };

            // CVKey's 36 bytes hold its parts back to back. The note interface is at 0 (2 bytes),
            // velocity at 2, pressure at 7, X absolute at 12 and Y absolute at 17 (5 bytes each).
            // X relative is at 22 and Y relative at 29 (7 bytes each), which ends at 36.
            return {
                { id::CVOutput, 1, { bits ("index", 0, 1, 7), flag ("disabled", 0, 0) } },
                { id::CVContinous, 5, { word16 ("min", 1), word16 ("max", 3) }, { { id::CVOutput, 4, 0 } } },
                { id::CVOnOff, 5, { word16 ("valueOn", 1), word16 ("valueOff", 3) }, { { id::CVOutput, 4, 0 } } },
                { id::CVNoteInterface, 2, { flag ("gateEnable", 1, 0), flag ("note1vPerOctEnable", 1, 1) },
                  { { id::CVOutput, 4, 0 } } },
                continuous (id::CVVelocity),
                continuous (id::CVPressure),
                continuous (id::CVXAbsolute),
                continuous (id::CVYAbsolute),
                relative (id::CVXRelative),
                relative (id::CVYRelative),
                { id::CVKey, 36, {}, { { id::CVNoteInterface, 4, 0 }, { id::CVVelocity, 4, 2 }, { id::CVPressure, 4, 7 },
                                       { id::CVXAbsolute, 4, 12 }, { id::CVYAbsolute, 4, 17 },
                                       { id::CVXRelative, 4, 22 }, { id::CVYRelative, 4, 29 } } },
            };
        }

        //==============================================================================
        const std::vector<UnionAlternative>& buttonKinds()
        {
            // A button's code picks its message record. Every kind is read with version 4's table
            // and is stored at offset 4 within the button union's data.
            static const std::vector<UnionAlternative> kinds {
                { 0, id::ButtonNoteAttributes, 4 },
                { 1, id::ButtonControlChangeAttributes, 4 },
                { 2, id::ButtonProgramChangeAttributes, 4 },
                { 3, id::ButtonControlVoltageAttributes, 4 },
            };
            return kinds;
        }

        std::vector<RecordCodecSpec> elementAttributes()
        {
            // A button's message record follows its four leading bytes, chosen by
            // the record it holds; a button that holds none cannot be written.
            UnionSpec buttonUnion { UnionSpec::Decider::firstChild, 3, 4, buttonKinds() };
            buttonUnion.errorWhenEmpty = "ButtonAttributesUnionInterface::createDataStruct type not recognized: ";

            // Each fader ends with its control-voltage records, five bytes each: Fader1D's Y and
            // pressure at 15 and 20 end at 25, and Fader2D's X, Y and pressure at 22, 27 and 32
            // end at 37. ButtonAttributes keeps its kind code at byte 3, which it also exposes as
            // "type". Its union spans the whole record, reading the code from byte 3 and the
            // message record from byte 4. For example, a six-byte program change fills bytes 4 to
            // 9 of the 10.
            return {
                { id::MidiOutputDest, 1, { flag ("usbDevice", 0, 0), flag ("usbHost", 0, 1), flag ("midiA", 0, 2),
                                           flag ("midiB", 0, 3) } },
                { id::Note, 1, { bits ("root", 0, 0, 4), bits ("baseOctave", 0, 4, 4) } },
                { id::VibratoTune, 4, { flag ("disabled", 0, 0), bits ("style", 0, 1, 7), byte ("intensity", 1),
                                        byte ("smoothing", 2), byte ("pitchBendRange", 3) } },

                { id::Fader1DAttributes, 25, channelAndGroup ({ byte ("initialYValue", 8) }),
                  { { id::MidiOutputDest, 4, 0 }, { id::CCYAbsolute, 3, 2 }, { id::CCPressure, 3, 9 },
                    { id::CVYAbsolute, 4, 15 }, { id::CVPressure, 4, 20 } } },
                { id::Fader2DAttributes, 37, channelAndGroup ({ byte ("initialXvalue", 14), byte ("initialYValue", 15) }),
                  { { id::MidiOutputDest, 4, 0 }, { id::CCXAbsolute, 3, 2 }, { id::CCYAbsolute, 3, 8 },
                    { id::CCPressure, 3, 16 }, { id::CVPressure, 4, 32 }, { id::CVYAbsolute, 4, 27 },
                    { id::CVXAbsolute, 4, 22 } } },

                { id::ButtonNoteAttributes, 3, {}, { { id::Note, 4, 0 }, { id::CVNoteInterface, 4, 1 } } },
                { id::ButtonControlChangeAttributes, 4,
                  { flag ("controller_A_disabled", 0, 0), bits ("controller_A", 0, 1, 7), byte ("value_A", 1),
                    flag ("controller_B_disabled", 2, 0), bits ("controller_B", 2, 1, 7), byte ("value_B", 3) } },
                { id::ButtonProgramChangeAttributes, 6,
                  { flag ("bankInvalid_A", 0, 0), bits ("bankMSB_A", 0, 1, 7), bits ("bankLSB_A", 1, 0, 7),
                    flag ("program_A_disabled", 1, 7), bits ("program_A", 2, 0, 7), flag ("bankInvalid_B", 2, 7),
                    bits ("bankMSB_B", 3, 0, 7), bits ("bankLSB_B", 4, 0, 7), flag ("program_B_disabled", 4, 7),
                    bits ("program_B", 5, 0, 7) } },
                { id::ButtonControlVoltageAttributes, 5, {}, { { id::CVOnOff, 4, 0 } } },
                { id::ButtonAttributesUnion, 10, {}, {}, buttonUnion },
                { id::ButtonAttributes, 10, channelAndGroup ({ byte ("latched", 2), byte ("type", 3) }),
                  { { id::MidiOutputDest, 4, 0 }, { id::ButtonAttributesUnion, 4, 0 } } },
            };
        }

        //==============================================================================
        std::vector<RecordCodecSpec> keyboardAttributes()
        {
            // KeyStyles packs the chroma styles at 0, the scale styles at 192 and the off-scale
            // style at 368 into 384 bytes. KeyboardAttributes places them at byte 24, so 24 + 384
            // gives its 408 bytes. That matches the keyboard record's keyboardAttributes array,
            // which starts at byte 104 and ends at 512. Byte 16 holds four flags in bits 0-3 and
            // the start note in bits 4-7.
            return {
                { id::Scale, 2, { word16 ("name", 0) } },
                { id::GlissandoTune, 3, { flag ("disabled", 0, 0), flag ("yDisabled", 0, 1), flag ("retrigger", 0, 2),
                                          bits ("tuneLocation", 0, 3, 1), byte ("smoothing", 1), byte ("inTuneWidth", 2) } },
                { id::ArpeggiatorInterface, 3, { flag ("disabled", 0, 0), bits ("octaves", 0, 1, 7), bits ("rate", 1, 0, 4),
                                                 bits ("style", 1, 4, 4), byte ("pressureToVelocity", 2) } },
                { id::KeyStyles, 384, {}, { { id::ChromaNoteStyles, 3, 0 }, { id::ScaleNoteStyles, 3, 192 },
                                            { id::OffScaleNoteStyle, 3, 368 } } },
                { id::KeyboardAttributes, 408,
                  { byte ("keyWidth", 4), byte ("keyHeight", 5), bits ("degreesLineOffset", 3, 2, 6),
                    bits ("semitonesLineOffset", 2, 2, 6), bits ("startNote", 16, 4, 4), flag ("octaveFixed", 16, 0),
                    flag ("chromaNotesShown", 16, 1), flag ("mpeEnabled", 16, 2), flag ("mpeMasterChannel", 16, 3),
                    bits ("cvNumVoice", 17, 0, 4) },
                  { { id::Scale, 4, 0 }, { id::GlissandoTune, 4, 6 }, { id::CC74Tune, 3, 9 }, { id::KeyStyles, 4, 24 },
                    { id::ArpeggiatorInterface, 4, 18 } } },
            };
        }

        //==============================================================================
        std::vector<RecordCodecSpec> footswitches()
        {
            // The type field in bits 1-4 of byte 2 chooses the record from byte 3.
            // A field of 6 to 15 reads as a disabled pedal, as the type reads 5.
            UnionSpec pedalUnion { UnionSpec::Decider::codeInRecord, 2, 3,
                                   { { 0, id::ButtonNoteAttributes, 4 }, { 1, id::ButtonControlChangeAttributes, 4 },
                                     { 2, id::ButtonProgramChangeAttributes, 4 }, { 3, id::ButtonControlVoltageAttributes, 4 },
                                     { 4, id::FootswitchExpressionPedalAttributes, 4 },
                                     { 5, id::FootswitchDisabledPedalAttributes, 4 } } };
            // codeShift and codeWidth take the code from bits 1-4 of byte 2, the same bits as the
            // Footswitch type field, leaving bit 0 for latched. For the byte 0x0a the code reads 5
            // and latched reads 0.
            pedalUnion.readFallbackType = id::FootswitchDisabledPedalAttributes;
            pedalUnion.codeShift = 1;
            pedalUnion.codeWidth = 4;

            // The disabled pedal's record is zero bytes long, so a type-5 footswitch holds nothing
            // past byte 2. The expression pedal's CV pressure starts at 6 and runs five bytes,
            // ending at 11. Like the button, the footswitch union spans all 24 bytes: the code is
            // in byte 2 and the chosen record starts at byte 3.
            return {
                { id::FootswitchDisabledPedalAttributes, 0, {} },
                { id::FootswitchExpressionPedalAttributes, 11, {}, { { id::CCPressure, 3, 0 }, { id::CVPressure, 4, 6 } } },
                { id::FootswitchAttributesUnion, 24, {}, {}, pedalUnion },
                { id::Footswitch, 24, channelAndGroup ({ flag ("latched", 2, 0), bits ("type", 2, 1, 4) }),
                  { { id::MidiOutputDest, 4, 0 }, { id::FootswitchAttributesUnion, 4, 0 } } },
            };
        }

        //==============================================================================
        /**
            The records that frame an element in the layout image, which both
            versions declare: the key attribute block, the grid element record
            (attributes chosen by the type code in byte 85) and the keyboard
            record (key attributes, then the keyboard's own attributes from 104).
        */
        std::vector<RecordCodecSpec> elementFrames (int version, std::size_t keyAttributesSize, int pressureTuneVersion)
        {
            // The grid element's kind is its "type" property at byte 85, and the chosen attributes
            // start at byte 0. Type 0 uses this version's own key attributes, types 10, 20 and 21
            // use version 4's tables, and types 100 and 200 use version 3's.
            UnionSpec attributeUnion { UnionSpec::Decider::codeProperty, 85, 0,
                                       { { 0, id::KeyAttributes, version }, { 10, id::ButtonAttributes, 4 },
                                         { 20, id::Fader1DAttributes, 4 }, { 21, id::Fader2DAttributes, 4 },
                                         { 100, id::AbletonLivepadAttributes, 3 }, { 200, id::APIZoneAttributes, 3 } },
                                       "type" };

            // Types 0 to 3 play keys from the keyboard attributes; type 4 is a pixel
            // canvas. A union holding neither is written with type 255.
            UnionSpec keyboardUnion { UnionSpec::Decider::firstChild, 85, 104,
                                      { { 0, id::KeyboardAttributes, 4 }, { 1, id::KeyboardAttributes, 4 },
                                        { 2, id::KeyboardAttributes, 4 }, { 3, id::KeyboardAttributes, 4 },
                                        { 4, id::PixelCanvasAttributes, 3 } } };
            keyboardUnion.codeWhenEmpty = 255;

            // In the key attributes, CVKey starts at 47 and runs 36 bytes, ending at 83, where
            // version 4's block ends; version 5's 85-byte block leaves two bytes past it. The grid
            // element record is laid out as attributes plus type code in 0-85, geometry in 86-91,
            // animations in 92-103 and style in 104-119, matching the packed struct. The keyboard
            // record reads its type at byte 85 both as a property and as its union's code.
            return {
                { id::KeyAttributes, keyAttributesSize, channelAndGroup(),
                  { { id::MidiOutputDest, 4, 0 }, { id::Note, 4, 2 }, { id::VelocityTune, 3, 3 }, { id::LiftTune, 3, 4 },
                    { id::PressureTune, pressureTuneVersion, 5 }, { id::VibratoTune, 4, 10 }, { id::CCPressure, 3, 14 },
                    { id::CCXAbsolute, 3, 20 }, { id::CCYAbsolute, 3, 26 }, { id::CCXRelative, 3, 32 },
                    { id::CCYRelative, 3, 39 }, { id::CVKey, 4, 47 } } },
                { id::GridElementAttribute, 86, {}, {}, attributeUnion },
                { id::GridElement, 120, {}, { { id::Style, 3, 104 }, { id::Animations, 2, 92 }, { id::Geometry, 2, 86 },
                                              { id::GridElementAttribute, version, 0 } } },
                { id::KeyboardUnionInterface, 512, {}, {}, keyboardUnion },
                { id::Keyboard, 512, { byte ("type", 85) },
                  { { id::Animations, 2, 92 }, { id::Geometry, 2, 86 }, { id::KeyAttributes, version, 0 },
                    { id::KeyboardUnionInterface, version, 0 } } },
            };
        }

        std::vector<RecordCodecSpec> concatenate (std::initializer_list<std::vector<RecordCodecSpec>> lists)
        {
            std::vector<RecordCodecSpec> all;
            for (auto& list : lists)
                all.insert (all.end(), list.begin(), list.end());
            return all;
        }
    }

    // Only version 4's list carries the control-voltage, attribute, keyboard and footswitch
    // groups. The element frames of both versions name version 4 for most of their children, so
    // they are looked up in this table.
    std::vector<RecordCodecSpec> v4::codecSpecs()
    {
        // Version 4's key attributes end at byte 83 and hold version 3's pressure tune.
        return concatenate ({ controlVoltage(), elementAttributes(), keyboardAttributes(), footswitches(),
                              elementFrames (4, 83, 3), records_v4_v5::documentCodecs (4) });
    }

    std::vector<RecordCodecSpec> v5::codecSpecs()
    {
        // Version 5's pressure tune has five bytes: flags and bit fields in byte 0, then min, max,
        // intensity and smoothing at one byte each. The key attributes place it at byte 5, just
        // ahead of vibrato at byte 10.
        const std::vector<RecordCodecSpec> pressureTune {
            { id::PressureTune, 5, { flag ("disabled", 0, 0), bits ("pressureType", 0, 1, 1), bits ("tracking", 0, 2, 3),
                                     bits ("filter", 0, 5, 3), byte ("minValue", 1), byte ("maxValue", 2),
                                     byte ("intensity", 3), byte ("smoothing", 4) } },
        };

        // Version 5's frames get 85 bytes of key attributes and this version's pressure tune.
        // Every other child takes the version named beside it in the tables.
        return concatenate ({ pressureTune, elementFrames (5, 85, 5), records_v4_v5::documentCodecs (5) });
    }

    void v4::CVRelativeInterface::fillValueTree (ConstPackedBytes record, juce::ValueTree& relative)
    {
        const auto bytes = record.sub (0, 7);
        // Bytes 5 and 6 form a little-endian signed 16-bit value; for example, 0x18 and 0xfc read
        // as 0xfc18, which is -1000.
        const auto initialValue = static_cast<std::int16_t> (bytes[5] | (bytes[6] << 8));

        // Both relative records share one range.
        codecOf (4, ids::CVXRelative).descriptor ("initialValue").set (relative, initialValue, nullptr);
        // Bytes 0 to 4 are the continuous record, read with version 4's CVContinous codec and
        // appended as the relative record's child.
        relative.appendChild (codecOf (4, ids::CVContinous).read (bytes.sub (0, 5)), nullptr);
    }
}
