/*
 * Builds the codec tables for data versions 2 and 3 as lists of RecordCodecSpec values. Each spec
 * gives a record's packed size, its own fields, and the child records it embeds, named with a
 * version and byte offset. Some specs instead carry a union that picks one alternative by a code
 * byte. Each group function takes the version and returns specs for one family of records, and the
 * codecSpecs functions concatenate the groups. A child can name a version whose list declares that
 * record, which is how version 3 reuses version 2 records it does not declare itself.
 */
#include "SharedCodecTables.h"

#include "model/RecordCodecTables.h"
#include "model/RecordNames.h"

/*
    Packed forms of the records that data versions 2 and 3 declare: geometry,
    animations, styles, the expression records (notes, scales, tunes and
    control changes), grid elements and keyboards. Both versions share every
    byte layout; version 3 moved the controller number into a Controller
    record of its own and put a keyboard's attributes into a union. Data
    version 1 builds its tables from the same functions.
*/
namespace data_structure
{
    using namespace field;


    namespace codec_tables
    {
        namespace id = v3::ids;

        /** The version whose codecs the records that version 2 took over from 1 use: 1 for itself, else 2. */
        static int baseOf (int version) { return version == 1 ? 1 : 2; }

        //==============================================================================
        // Records only version 2 declares, which every later version reuses.

        std::vector<RecordCodecSpec> geometryAndAnimations (int version)
        {
            // Click, slide and release have no fields of their own: each is a four-byte wrapper
            // around one AnimationEvent of the same version at offset 0, so all three share the
            // event layout.
            auto animationStep = [version] (const juce::Identifier& name) -> RecordCodecSpec
            {
                return { name, 4, {}, { { id::AnimationEvent, version, 0 } } };
            };

            // An AnimationEvent packs shape into bits 0-2, coloring into bits 3-4 and speed into
            // bits 5-6 of byte 0, with the colour from byte 1. Animations places the three steps
            // at 0, 4 and 8, filling its 12 bytes.
            return {
                { id::Geometry, 6, { byte ("xPos", 0), byte ("yPos", 1), byte ("width", 2), byte ("height", 3),
                                     byte ("priority", 4), bits ("orientation", 5, 0, 2) } },
                { id::AnimationEvent, 4, { bits ("shape", 0, 0, 3), bits ("coloring", 0, 3, 2), colour ("color", 1),
                                           bits ("speed", 0, 5, 2) } },
                animationStep (id::AnimationClick),
                animationStep (id::AnimationSlide),
                animationStep (id::AnimationRelease),
                { id::Animations, 12, {}, { { id::AnimationClick, version, 0 }, { id::AnimationSlide, version, 4 },
                                            { id::AnimationRelease, version, 8 } } },
            };
        }

        /** The style kinds: their parameters in bytes 0-12 of a style record, and their codes. */
        struct StyleKind
        {
            // The value stored in a style's type byte to select this kind. The codes are not
            // contiguous (0-5, 10, 20, 30-32).
            int code;
            // The kind's spec, used both as a standalone record by styleProperties and as a union
            // alternative by style.
            RecordCodecSpec record;
        };

        // Builds a fresh list on every call, so styleProperties and style both see the same kinds
        // and codes.
        std::vector<StyleKind> styleKinds()
        {
            // Two three-byte colours at offsets 0 and 3, then the extra fields starting at byte 6.
            // The size is passed in because the extras vary: the linear gradient has colours in
            // 0-5, its angle at 6 and its curve at 7, so its size is 8.
            auto twoColours = [] (const juce::Identifier& name, const char* first, const char* second,
                                  std::vector<FieldSpec> more, std::size_t size) -> RecordCodecSpec
            {
                std::vector<FieldSpec> fields { colour (first, 0), colour (second, 3) };
                fields.insert (fields.end(), more.begin(), more.end());
                return { name, size, fields };
            };

            // The largest kind is Fader2D. Its colours fill bytes 0-5, the background colour 6-8
            // and the off-zone intensity byte 9, so it is 10 bytes and fits the 13-byte parameter
            // area.
            return {
                { 0,  { id::SolidColorProperties, 3, { colour ("color", 0) } } },
                { 1,  twoColours (id::LinearGradientProperties, "startColor", "endColor",
                                  { signedByte ("gradientAngle", 6), byte ("gradientCurve", 7) }, 8) },
                { 2,  twoColours (id::RectangularGradientProperties, "centerColor", "edgeColor", { byte ("gradientCurve", 6) }, 7) },
                { 3,  twoColours (id::CircularGradientProperties, "centerColor", "edgeColor", { byte ("gradientCurve", 6) }, 7) },
                { 4,  twoColours (id::EdgeColorProperties, "edgeColor", "backgroundColor", { byte ("edgeWidth", 6) }, 7) },
                { 5,  twoColours (id::SequencerGradientProperties, "startColor", "endColor",
                                  { signedByte ("gradientAngle", 6), byte ("gradientCurve", 7) }, 8) },
                { 10, twoColours (id::Fader1DProperties, "barColor", "edgeColor", { colour ("backgroundColor", 6) }, 9) },
                { 20, twoColours (id::Fader2DProperties, "barColor", "edgeColor",
                                  { colour ("backgroundColor", 6), byte ("offZoneIntensity", 9) }, 10) },
                { 30, { id::ButtonDualIntensityProperties, 4, { colour ("baseColor", 0), byte ("disabledIntensity", 3) } } },
                { 31, twoColours (id::ButtonDualColorProperties, "disabledColor", "enabledColor", {}, 6) },
                { 32, twoColours (id::ButtonCenterFillProperties, "edgeColor", "centerColor", { byte ("edgeWidth", 6) }, 7) },
            };
        }

        // Only the records are kept here. The codes matter only to the union that style builds.
        std::vector<RecordCodecSpec> styleProperties()
        {
            std::vector<RecordCodecSpec> specs;
            for (auto& kind : styleKinds())
                specs.push_back (kind.record);

            // A zero-byte record with no fields, named as the style union's fallback alternative.
            specs.push_back ({ id::DisabledProperties, 0, {} });
            // Two bytes, placed at offset 13 of a Style record.
            specs.push_back ({ id::IntensityChange, 2, { signedByte ("value", 0), byte ("time", 1) } });
            return specs;
        }

        //==============================================================================
        // Layouts both versions share, each version with its own codecs.

        /**
            A style record: the kind's parameters in bytes 0-12, the intensity
            change in 13-14 and the kind's code in byte 15. The code follows the
            properties child; any other child writes the disabled record.
        */
        std::vector<RecordCodecSpec> style (int version)
        {
            // Each alternative resolves in baseOf(version), so a version 3 style union points at
            // the version 2 kind records. This is why v3::codecSpecs does not call
            // styleProperties.
            std::vector<UnionAlternative> kinds;
            for (auto& kind : styleKinds())
                kinds.push_back ({ kind.code, kind.record.name, baseOf (version) });

            // The first child decides the alternative, the code lives at byte 15 and is exposed as
            // the "type" property, and DisabledProperties is the fallback.
            UnionSpec styleUnion { UnionSpec::Decider::firstChild, 15, 0, kinds, "type", id::DisabledProperties, 255, 13 };

            // StyleAttributes spans all 16 bytes, including the code byte. Style overlays the
            // intensity change at byte 13, taken from the base version, on top of the version's
            // own attributes at 0.
            return {
                { id::StyleAttributes, 16, {}, {}, styleUnion },
                { id::Style, 16, {}, { { id::IntensityChange, baseOf (version), 13 }, { id::StyleAttributes, version, 0 } } },
            };
        }

        std::vector<RecordCodecSpec> tunesAndShaping (int version)
        {
            // A single byte: the disabled flag in bit 0 and the intensity in bits 1-7.
            auto onOffTune = [] (const juce::Identifier& name) -> RecordCodecSpec
            {
                return { name, 1, { flag ("disabled", 0, 0), bits ("intensity", 0, 1, 7) } };
            };

            // CC74Tune is the five-byte shaping block at 0, plus the initial value in byte 5 and
            // the gesture in bits 0-2 of byte 6. PressureTune repeats the shaping fields without
            // the child. It shifts tracking to bits 1-4 and narrows filter to three bits (5-7) to
            // make room for the disabled flag in bit 0.
            return {
                { id::CCAttributesBase, 5, { bits ("tracking", 0, 0, 4), bits ("filter", 0, 4, 4), byte ("minValue", 1),
                                             byte ("maxValue", 2), byte ("intensity", 3), byte ("smoothing", 4) } },
                { id::CC74Tune, 7, { byte ("initialValue", 5), bits ("gesture", 6, 0, 3) },
                  { { id::CCAttributesBase, version, 0 } } },
                onOffTune (id::VelocityTune),
                onOffTune (id::LiftTune),
                { id::PressureTune, 5, { flag ("disabled", 0, 0), bits ("tracking", 0, 1, 4), bits ("filter", 0, 5, 3),
                                         byte ("minValue", 1), byte ("maxValue", 2), byte ("intensity", 3),
                                         byte ("smoothing", 4) } },
                { id::VibratoTune, 3, { flag ("disabled", 0, 0), bits ("style", 0, 1, 7), byte ("intensity", 1),
                                        byte ("smoothing", 2) } },
                { id::GlissandoTune, 3, { flag ("disabled", 0, 0), flag ("yDisabled", 0, 1), bits ("filter", 0, 2, 3),
                                          bits ("style", 0, 5, 3), byte ("pitchBendRange", 1), byte ("smoothing", 2) } },
            };
        }

        // A function-local static, built once. Its order fixes the order in which controlChanges
        // emits the records.
        const std::vector<juce::Identifier>& controlChangeRecords()
        {
            static const std::vector<juce::Identifier> records { id::CCPressure, id::CCXAbsolute, id::CCYAbsolute,
                                                                 id::CCXRelative, id::CCYRelative };
            return records;
        }

        // Only the two relative records carry an extra initial-value byte.
        bool isRelative (const juce::Identifier& name) { return name == id::CCXRelative || name == id::CCYRelative; }

        /** Control changes: shaping in bytes 0-4, the switch and controller number in byte 5. */
        std::vector<RecordCodecSpec> controlChanges (int version)
        {
            std::vector<RecordCodecSpec> specs;

            for (auto& name : controlChangeRecords())
            {
                // Relative records are 7 bytes and the rest 6. Each starts with the version's
                // five-byte shaping block at offset 0.
                RecordCodecSpec record { name, isRelative (name) ? 7u : 6u, {}, { { id::CCAttributesBase, version, 0 } } };

                // Version 2 keeps the disabled flag and the controller number directly in byte 5.
                // Version 3 hands byte 5 to a version 3 Controller child, which v3::codecSpecs
                // defines with the same bit layout. The assignment replaces the record's empty
                // field list.
                if (version <= 2)
                    record.fields = { flag ("disabled", 5, 0), bits ("controller", 5, 1, 7) };
                else
                    record.children.push_back ({ id::Controller, 3, 5 });

                // Appended after either branch, so a version 3 relative record has only this field
                // of its own.
                if (isRelative (name))
                    record.fields.push_back (byte ("initialValue", 6));

                specs.push_back (record);
            }

            return specs;
        }

        //==============================================================================
        // Grid elements: an attribute record chosen by the type code in byte 53,
        // then geometry, animations and style.

        std::vector<FieldSpec> channelAndGroup()
        {
            // Byte 0 of the element attributes that use it: MIDI channel in the low nibble and
            // group in the high nibble.
            return { bits ("midiChannel", 0, 0, 4), bits ("midiGroup", 0, 4, 4) };
        }

        // Takes the first list by value, so the caller's vectors are untouched. It returns that
        // copy with the second list appended.
        std::vector<FieldSpec> plus (std::vector<FieldSpec> a, const std::vector<FieldSpec>& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }

        /** A flag in bit 0 and a seven-bit value in bits 1-7 of one byte. */
        std::vector<FieldSpec> flagAndValue (const char* flagKey, const char* valueKey, std::size_t offset)
        {
            // For example, flagAndValue("a", "b", 3) reads the flag from bit 0 of byte 3 and the
            // value from its bits 1-7.
            return { flag (flagKey, offset, 0), bits (valueKey, offset, 1, 7) };
        }

        // A GridElement is 88 bytes. The attribute union sits at 0 and reads its code from byte
        // 53. Geometry (6 bytes) fills 54-59, animations (12) fill 60-71 and the style (16) fills
        // 72-87. Geometry, animations and notes use baseOf(version) because version 3 does not
        // declare them.
        std::vector<RecordCodecSpec> gridElements (int version)
        {
            // Channel and group in byte 0 and the latch in byte 1, then each group in the order
            // given. The callers lay their groups out from byte 2 onward.
            auto withLatch = [] (std::vector<std::vector<FieldSpec>> groups)
            {
                auto fields = plus (channelAndGroup(), { byte ("latched", 1) });
                for (auto& group : groups)
                    fields = plus (fields, group);
                return fields;
            };

            // Controller A at byte 2, value A at 3, controller B at 4 and value B at 5, ending
            // exactly at the record's 6 bytes.
            const auto controlChangeButton = withLatch ({ flagAndValue ("controller_A_disabled", "controller_A", 2),
                                                          { byte ("value_A", 3) },
                                                          flagAndValue ("controller_B_disabled", "controller_B", 4),
                                                          { byte ("value_B", 5) } });

            // Six flag-and-value bytes at 2-7, so the record is 8 bytes.
            const auto programChangeButton = withLatch ({ flagAndValue ("bankMSB_A_disabled", "bankMSB_A", 2),
                                                          flagAndValue ("bankLSB_A_disabled", "bankLSB_A", 3),
                                                          flagAndValue ("program_A_disabled", "program_A", 4),
                                                          flagAndValue ("bankMSB_B_disabled", "bankMSB_B", 5),
                                                          flagAndValue ("bankLSB_B_disabled", "bankLSB_B", 6),
                                                          flagAndValue ("program_B_disabled", "program_B", 7) });

            // KeyAttributes children fill its 44 bytes. The note is at 1, velocity at 2, lift at 3
            // and the 5-byte pressure tune at 4-8. Vibrato takes 9-11 and the 6-byte CCPressure
            // 12-17, the absolutes sit at 18 and 24, and the 7-byte relatives at 30 and 37 end at
            // byte 43.
            return {
                { id::KeyAttributes, 44, channelAndGroup(),
                  { { id::Note, baseOf (version), 1 }, { id::VelocityTune, version, 2 }, { id::LiftTune, version, 3 },
                    { id::PressureTune, version, 4 }, { id::VibratoTune, version, 9 }, { id::CCPressure, version, 12 },
                    { id::CCXAbsolute, version, 18 }, { id::CCYAbsolute, version, 24 }, { id::CCXRelative, version, 30 },
                    { id::CCYRelative, version, 37 } } },
                { id::ButtonNoteAttributes, 3, plus (channelAndGroup(), { byte ("latched", 1) }), { { id::Note, baseOf (version), 2 } } },
                { id::ButtonControlChangeAttributes, 6, controlChangeButton },
                { id::ButtonProgramChangeAttributes, 8, programChangeButton },
                { id::Fader1DAttributes, 14, plus (channelAndGroup(), { byte ("initialYValue", 7) }),
                  { { id::CCYAbsolute, version, 1 }, { id::CCPressure, version, 8 } } },
                { id::Fader2DAttributes, 21, plus (channelAndGroup(), { byte ("initialXvalue", 13), byte ("initialYValue", 14) }),
                  { { id::CCXAbsolute, version, 1 }, { id::CCYAbsolute, version, 7 }, { id::CCPressure, version, 15 } } },
                { id::AbletonLivepadAttributes, 2, { byte ("position", 0), byte ("zoomLevel", 1) } },
                { id::APIZoneAttributes, 3, { byte ("zoneIndex", 0), byte ("maxNumFingers", 1), byte ("fingerDataRate", 2) } },
                { id::GridElementAttribute, 88, {}, {},
                  UnionSpec { UnionSpec::Decider::codeProperty, 53, 0,
                              { { 0, id::KeyAttributes, version }, { 10, id::ButtonNoteAttributes, version },
                                { 11, id::ButtonControlChangeAttributes, version }, { 12, id::ButtonProgramChangeAttributes, version },
                                { 20, id::Fader1DAttributes, version }, { 21, id::Fader2DAttributes, version },
                                { 100, id::AbletonLivepadAttributes, version }, { 200, id::APIZoneAttributes, version } },
                              "type" } },
                { id::GridElement, 88, {}, { { id::Style, version, 72 }, { id::Animations, baseOf (version), 60 },
                                             { id::Geometry, baseOf (version), 54 },
                                             { id::GridElementAttribute, version, 0 } } },
            };
        }

        //==============================================================================
        // Keyboards: key behaviour, the keyboard's attributes and three tables of
        // key styles (12 pitch classes, 11 scale degrees, 1 off-scale style).

        std::vector<RecordCodecSpec> keyStyleTables (int version)
        {
            // These children add a count and a stride. Twelve 16-byte styles fill 192 bytes,
            // eleven fill 176 and one fills 16.
            return {
                { id::ChromaNoteStyles, 192, {}, { { id::Style, version, 0, 12, 16 } } },
                { id::ScaleNoteStyles, 176, {}, { { id::Style, version, 0, 11, 16 } } },
                { id::OffScaleNoteStyle, 16, {}, { { id::Style, version, 0, 1, 16 } } },
            };
        }

        /** The first 17 bytes of the keyboard attributes; version 3 adds its key styles from byte 24. */
        RecordCodecSpec keyboardAttributes (int version)
        {
            // Version 1 keeps the start note and line offset in its scale record.
            if (version == 1)
                return { id::KeyboardAttributes, 17,
                         { byte ("keyWidth", 4), byte ("keyHeight", 5), flag ("octaveFixed", 16, 0),
                           flag ("chromaNotesShown", 16, 1), flag ("mpeEnabled", 16, 2), flag ("mpeMasterChannel", 16, 3) },
                         { { id::Scale, 1, 0 }, { id::GlissandoTune, 1, 6 }, { id::CC74Tune, 1, 9 } } };

            // Version 3 grows the record to 408 bytes: the first 24 plus the 384-byte KeyStyles.
            // The Scale child is pinned to version 2 and covers bytes 0-1. The line offsets use
            // bits 2-7 of bytes 2 and 3. Glissando fills 6-8, CC74 9-15, and byte 16 holds four
            // flags plus the start note in bits 4-7.
            RecordCodecSpec record { id::KeyboardAttributes, version == 2 ? 17u : 408u,
                                   { byte ("keyWidth", 4), byte ("keyHeight", 5), bits ("degreesLineOffset", 3, 2, 6),
                                     bits ("semitonesLineOffset", 2, 2, 6), bits ("startNote", 16, 4, 4),
                                     flag ("octaveFixed", 16, 0), flag ("chromaNotesShown", 16, 1), flag ("mpeEnabled", 16, 2),
                                     flag ("mpeMasterChannel", 16, 3) },
                                   { { id::Scale, 2, 0 }, { id::GlissandoTune, version, 6 }, { id::CC74Tune, version, 9 } } };

            // KeyStyles (384 bytes) at offset 24 ends exactly at byte 408.
            if (version == 3)
                record.children.push_back ({ id::KeyStyles, 3, 24 });

            return record;
        }

        std::vector<RecordCodecSpec> keyboards (int version)
        {
            auto specs = keyStyleTables (version);
            specs.push_back (keyboardAttributes (version));

            // The version 2 keyboard's 480 bytes are laid out as follows. Key attributes take 0-43
            // and the type code byte 53. Geometry is at 54, animations at 60 and keyboard
            // attributes at 72-88. The chroma styles fill 96-287, the scale styles 288-463 and the
            // off-scale style 464-479.
            if (version <= 2)
            {
                specs.push_back ({ id::Keyboard, 480, { byte ("type", 53) },
                                   { { id::Animations, version, 60 }, { id::Geometry, version, 54 }, { id::KeyAttributes, version, 0 },
                                     { id::KeyboardAttributes, version, 72 }, { id::ChromaNoteStyles, version, 96 },
                                     { id::ScaleNoteStyles, version, 288 }, { id::OffScaleNoteStyle, version, 464 } } });
                return specs;
            }

            // Chroma styles at 0 (192 bytes), scale styles at 192 (176) and the off-scale style at
            // 368 (16) add up to 384.
            specs.push_back ({ id::KeyStyles, 384, {}, { { id::ChromaNoteStyles, 3, 0 }, { id::ScaleNoteStyles, 3, 192 },
                                                         { id::OffScaleNoteStyle, 3, 368 } } });
            // Four bytes: a glissando tune in 0-2 and three flags in byte 3.
            specs.push_back ({ id::PixelCanvasAttributes, 4, { flag ("octaveFixed", 3, 0), flag ("mpeEnabled", 3, 1),
                                                               flag ("mpeMasterChannel", 3, 2) },
                               { { id::GlissandoTune, 3, 0 } } });

            // The union's child decides: attributes for codes 0 to 3, a pixel canvas for 4.
            specs.push_back ({ id::KeyboardUnionInterface, 480, {}, {},
                               UnionSpec { UnionSpec::Decider::firstChild, 53, 72,
                                           { { 0, id::KeyboardAttributes, 3 }, { 1, id::KeyboardAttributes, 3 },
                                             { 2, id::KeyboardAttributes, 3 }, { 3, id::KeyboardAttributes, 3 },
                                             { 4, id::PixelCanvasAttributes, 3 } },
                                           nullptr, {}, 255, 0 } });
            // Its union spans the whole record, takes its code from byte 53 and places the
            // alternative at 72. The 408-byte KeyboardAttributes therefore ends at byte 480.
            // Animations and geometry name version 2 because the version 3 list does not declare
            // them.
            specs.push_back ({ id::Keyboard, 480, { byte ("type", 53) },
                               { { id::Animations, 2, 60 }, { id::Geometry, 2, 54 }, { id::KeyAttributes, 3, 0 },
                                 { id::KeyboardUnionInterface, 3, 0 } } });
            return specs;
        }

        // Keeps each list's order and the order of the lists. Duplicate names are not removed.
        std::vector<RecordCodecSpec> concatenate (std::initializer_list<std::vector<RecordCodecSpec>> lists)
        {
            std::vector<RecordCodecSpec> all;
            for (auto& list : lists)
                all.insert (all.end(), list.begin(), list.end());
            return all;
        }
    }

    using namespace codec_tables;

    std::vector<RecordCodecSpec> v2::codecSpecs()
    {
        // Note packs the root into the low nibble and the base octave into the high nibble of one
        // byte. Scale is a single 16-bit name.
        const std::vector<RecordCodecSpec> noteAndScale {
            { id::Note, 1, { bits ("root", 0, 0, 4), bits ("baseOctave", 0, 4, 4) } },
            { id::Scale, 2, { word16 ("name", 0) } },
        };

        // Version 2 declares every group, so its list is complete on its own.
        return concatenate ({ geometryAndAnimations (2), styleProperties(), style (2), noteAndScale,
                              tunesAndShaping (2), controlChanges (2), gridElements (2), keyboards (2),
                              records_v2_v3::documentCodecs (2) });
    }

    std::vector<RecordCodecSpec> v3::codecSpecs()
    {
        // Disabled flag in bit 0 and value in bits 1-7: the same layout version 2 keeps in byte 5
        // of a control change.
        const std::vector<RecordCodecSpec> controller {
            { id::Controller, 1, { flag ("disabled", 0, 0), bits ("value", 0, 1, 7) } },
        };

        // Geometry, animations, style kinds, notes and scales are absent. The version 3 records
        // reach them through children that name version 2.
        return concatenate ({ style (3), controller, tunesAndShaping (3), controlChanges (3), gridElements (3), keyboards (3),
                              records_v2_v3::documentCodecs (3) });
    }

    // Any version outside 1-5, including 0 or a negative number, yields an empty list.
    std::vector<RecordCodecSpec> codecSpecsOfVersion (int version)
    {
        switch (version)
        {
            case 1: return v1::codecSpecs();
            case 2: return v2::codecSpecs();
            case 3: return v3::codecSpecs();
            case 4: return v4::codecSpecs();
            case 5: return v5::codecSpecs();
            default: return {};
        }
    }
}
