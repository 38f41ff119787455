/*
 * Builds data version 4's schema. It takes two rows from version 2 and eight from version 3, then
 * appends changed or new rows for CV outputs, output destinations, footswitches, typed buttons and
 * the arpeggiator. Unlike versions 2 and 3, the dispatch order is spelled out in full rather than
 * derived. Small helpers compose the shared MIDI channel and group properties, the continuous CV
 * rows and the list of button record types. Every declared record must appear in that order, and
 * any listed type not declared here must be resolvable through the previous version.
 */
#include "RecordSchemas.h"
#include "RecordEnums.h"
#include "RecordNames.h"

// Data version 4 added control-voltage outputs, output destinations,
// footswitches, typed buttons and the arpeggiator, and dropped the main and
// alternate halves of a layout.
namespace data_structure::v4
{
    namespace id = ids;
    using namespace schema_rows;

    namespace
    {
        // The MIDI channel and group pair shared by faders, keys, footswitches and buttons. Each
        // call returns a fresh copy, so rows never share vectors.
        std::vector<PropertySpec> channelAndGroup() { return { u8 ("midiChannel", 0, 15), u8 ("midiGroup", 0, 15) }; }

        // Takes a by value and appends b, so the base properties come first. For example,
        // channelAndGroup() plus initialYValue gives midiChannel, midiGroup, initialYValue.
        std::vector<PropertySpec> plus (std::vector<PropertySpec> a, const std::vector<PropertySpec>& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }

        // Builds a required-form row whose only child type is CVContinous, which carries the min
        // and max. The properties are moved in and default to none.
        RecordSpec continuousOutput (const juce::Identifier& name, std::vector<PropertySpec> properties = {})
        {
            return { name, required, std::move (properties), { id::CVContinous } };
        }

        // Built once, on the first call, as a function-local static and returned by reference. The
        // footswitch union and the button union both draw their child lists from it.
        const std::vector<juce::Identifier>& buttonRecords()
        {
            static const std::vector<juce::Identifier> records { id::ButtonNoteAttributes, id::ButtonControlChangeAttributes,
                                                                 id::ButtonProgramChangeAttributes,
                                                                 id::ButtonControlVoltageAttributes };
            return records;
        }

        // Works like the property overload: it copies a and appends b's identifiers, so the static
        // list above is left untouched.
        std::vector<juce::Identifier> plus (std::vector<juce::Identifier> a, const std::vector<juce::Identifier>& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }
    }

    // Each call rebuilds versions 2 and 3, and through them version 1; nothing is cached.
    SchemaDefinition schemaDefinition()
    {
        // Only version 2's rows are kept. The v3::schemaDefinition call below builds version 2's
        // definition again internally.
        const auto v2Records = v2::schemaDefinition().records;
        // Its records supply eight of the rows below; its dispatch order is not used.
        const auto v3Definition = v3::schemaDefinition();

        // Declared again without change.
        auto records = selectRecords (v2Records, { id::Scale, id::Note });
        // These rows are taken over from version 3 unchanged, and selectRecords throws
        // std::logic_error if any name is absent there. VuroLabProject and ProjectLayouts reached
        // version 3 from version 2.
        auto fromV3 = selectRecords (v3Definition.records, {
            id::GridElement, id::KeyStyles, id::KeyboardUnionInterface, id::LayoutTag, id::Revisions,
            id::VruoLabLayout, id::VuroLabProject, id::ProjectLayouts
        });
        // Scale and Note stay first, followed by version 3's rows in the listed order.
        records.insert (records.end(), fromV3.begin(), fromV3.end());

        // Rows that are new or differ from every earlier version. buildHolder casts each given
        // range into the property's type. An i16 therefore spans -32768 to 32767, and a u8 with no
        // bounds spans 0 to 255. Fader2DAttributes passes 0 and 255 explicitly only so it can give
        // a display name.
        const std::vector<RecordSpec> changedOrNew {
            { id::VibratoTune, required, { flag ("disabled"), choice<v1::VibratoTune::Style> ("style", 0, 2),
                                           u8 ("intensity"), u8 ("smoothing"), u8 ("pitchBendRange", 1, 48) }, {} },

            { id::GlissandoTune, required, { flag ("disabled"), flag ("yDisabled", "Y disabled"), flag ("retrigger"),
                                             choice<GlissandoTune::eTuneLocation> ("tuneLocation", 0, 1, "Tune Location"),
                                             u8 ("smoothing"), u8 ("inTuneWidth", 0, 100) }, {} },

            { id::CVOutput, required, { u8 ("index", 0, 23), flag ("disabled") }, {} },
            { id::CVContinous, required, { i16 ("min"), i16 ("max") }, { id::CVOutput } },
            { id::CVOnOff, required, { i16 ("valueOn"), i16 ("valueOff") }, { id::CVOutput } },
            continuousOutput (id::CVVelocity),
            continuousOutput (id::CVPressure),
            continuousOutput (id::CVXAbsolute),
            continuousOutput (id::CVYAbsolute),
            continuousOutput (id::CVXRelative, { i16 ("initialValue") }),
            continuousOutput (id::CVYRelative, { i16 ("initialValue") }),
            { id::CVNoteInterface, required, { flag ("gateEnable"), flag ("note1vPerOctEnable") }, { id::CVOutput } },
            { id::CVKey, required, {}, { id::CVNoteInterface, id::CVVelocity, id::CVPressure, id::CVXAbsolute,
                                         id::CVYAbsolute, id::CVXRelative, id::CVYRelative } },

            { id::Fader1DAttributes, required, plus (channelAndGroup(), { u8 ("initialYValue") }),
              { id::MidiOutputDest, id::CCYAbsolute, id::CCPressure, id::CVYAbsolute, id::CVPressure } },
            { id::Fader2DAttributes, required, plus (channelAndGroup(), { u8 ("initialXvalue", 0, 255, "initialXValue"),
                                                                          u8 ("initialYValue") }),
              { id::MidiOutputDest, id::CCXAbsolute, id::CCYAbsolute, id::CCPressure, id::CVPressure, id::CVYAbsolute,
                id::CVXAbsolute } },
            { id::KeyAttributes, required, channelAndGroup(),
              { id::MidiOutputDest, id::Note, id::VelocityTune, id::LiftTune, id::PressureTune, id::VibratoTune,
                id::CCPressure, id::CCXAbsolute, id::CCYAbsolute, id::CCXRelative, id::CCYRelative, id::CVKey } },
            { id::MidiOutputDest, required, { flag ("usbDevice"), flag ("usbHost"), flag ("midiA"), flag ("midiB") }, {} },

            { id::Footswitch, required,
              plus (channelAndGroup(), { flag ("latched"), choice<Footswitch::eType> ("type", 0, 5) }),
              { id::MidiOutputDest, id::FootswitchAttributesUnion } },
            { id::FootswitchAttributesUnion, single, {},
              plus (buttonRecords(), { id::FootswitchExpressionPedalAttributes, id::FootswitchDisabledPedalAttributes }) },
            { id::FootswitchDisabledPedalAttributes, required, {}, {} },
            { id::FootswitchExpressionPedalAttributes, required, {}, { id::CVPressure, id::CCPressure } },

            { id::ButtonAttributes, required,
              plus (channelAndGroup(), { flag ("latched"), choice<GridElement::ButtonAttributes::eType> ("type", 0, 3) }),
              { id::MidiOutputDest, id::ButtonAttributesUnion } },
            { id::ButtonAttributesUnion, single, {}, buttonRecords() },
            { id::ButtonNoteAttributes, required, {}, { id::Note, id::CVNoteInterface } },
            { id::ButtonControlChangeAttributes, required,
              { flag ("controller_A_disabled"), u8 ("controller_A", 0, 127), u8 ("value_A", 0, 127),
                flag ("controller_B_disabled"), u8 ("controller_B", 0, 127), u8 ("value_B", 0, 127) }, {} },
            { id::ButtonProgramChangeAttributes, required,
              { flag ("bankInvalid_A"), u8 ("bankMSB_A", 0, 127), u8 ("bankLSB_A", 0, 127),
                flag ("program_A_disabled"), u8 ("program_A", 0, 127),
                flag ("bankInvalid_B"), u8 ("bankMSB_B", 0, 127), u8 ("bankLSB_B", 0, 127),
                flag ("program_B_disabled"), u8 ("program_B", 0, 127) }, {} },
            { id::ButtonControlVoltageAttributes, required, {}, { id::CVOnOff } },

            { id::GridElementAttribute, single, { choice<GridElement::Type> ("type", 0, 200) },
              { id::Fader1DAttributes, id::Fader2DAttributes, id::KeyAttributes, id::ButtonAttributes,
                id::AbletonLivepadAttributes, id::APIZoneAttributes } },

            { id::ArpeggiatorInterface, required, { flag ("disabled"), u8 ("octaves", 0, 8),
                                                    choice<Arpeggiator::eRate> ("rate", 0, 6),
                                                    choice<Arpeggiator::eStyle> ("style", 0, 4),
                                                    u8 ("pressureToVelocity", 0, 100) }, {} },
            { id::KeyboardAttributes, required, { u8 ("keyWidth"), u8 ("keyHeight"), u8 ("degreesLineOffset", 1, 48),
                                                  u8 ("semitonesLineOffset", 1, 48), u8 ("startNote", 0, 127),
                                                  flag ("octaveFixed"), flag ("chromaNotesShown"), flag ("mpeEnabled"),
                                                  choice<v1::Keyboard::MPEMasterChannel> ("mpeMasterChannel", 0, 1),
                                                  u8 ("cvNumVoice", 1, 15) },
              { id::Scale, id::GlissandoTune, id::CC74Tune, id::KeyStyles, id::ArpeggiatorInterface } },
            { id::Keyboard, required, { choice<Keyboard::Type> ("type", 0, 5) },
              { id::Animations, id::Geometry, id::KeyAttributes, id::KeyboardUnionInterface } },

            { id::Layout, allowed, { id32 ("uniqueID") },
              { id::GridElement, id::Keyboard, id::Footswitch, id::VersionVuroData } },
        };

        // The taken-over rows come first; the dispatch order below does not depend on this row
        // order.
        records.insert (records.end(), changedOrNew.begin(), changedOrNew.end());

        // Each type must be named only once, since a repeat throws "listed twice". Types not
        // declared in this version, such as Geometry or Style, are found in the previous version's
        // table, which may itself hold declarations borrowed from earlier versions. MainLayout and
        // AltLayout are not listed, so this version's table has no entry for them and
        // validateByType returns false for trees of those types.
        const std::vector<juce::Identifier> order {
            id::Geometry, id::Style, id::IntensityChange, id::StyleAttributes, id::SolidColorProperties,
            id::LinearGradientProperties, id::CircularGradientProperties, id::RectangularGradientProperties,
            id::SequencerGradientProperties, id::Fader1DProperties, id::Fader2DProperties,
            id::ButtonDualIntensityProperties, id::ButtonDualColorProperties, id::ButtonCenterFillProperties,
            id::EdgeColorProperties, id::DisabledProperties, id::AnimationEvent, id::AnimationClick, id::AnimationSlide,
            id::AnimationRelease, id::Animations, id::CCAttributesBase, id::Controller, id::CC74Tune, id::CCPressure,
            id::CCXAbsolute, id::CCYAbsolute, id::CCXRelative, id::CCYRelative, id::Scale, id::Note, id::VelocityTune,
            id::LiftTune, id::PressureTune, id::VibratoTune, id::GlissandoTune, id::CVOutput, id::CVContinous,
            id::CVOnOff, id::CVVelocity, id::CVPressure, id::CVXAbsolute, id::CVYAbsolute, id::CVXRelative,
            id::CVYRelative, id::CVNoteInterface, id::CVKey, id::Fader1DAttributes, id::Fader2DAttributes,
            id::KeyAttributes, id::MidiOutputDest, id::Footswitch, id::FootswitchAttributesUnion,
            id::FootswitchDisabledPedalAttributes, id::FootswitchExpressionPedalAttributes, id::ButtonAttributes,
            id::ButtonAttributesUnion, id::ButtonNoteAttributes, id::ButtonControlChangeAttributes,
            id::ButtonProgramChangeAttributes, id::ButtonControlVoltageAttributes, id::AbletonLivepadAttributes,
            id::APIZoneAttributes, id::GridElementAttribute, id::GridElement, id::KeyStyles, id::PixelCanvasAttributes,
            id::ArpeggiatorInterface, id::KeyboardAttributes, id::ChromaNoteStyles, id::ScaleNoteStyles,
            id::OffScaleNoteStyle, id::Keyboard, id::KeyboardUnionInterface, id::VersionVuroLab, id::VersionVuroData,
            id::Layout, id::LayoutTag, id::Revisions, id::VruoLabLayout, id::VuroLabProject, id::ProjectLayouts
        };

        // The records and the explicit order are returned unchanged. Whether they agree is checked
        // when a SchemaVersion is built from this definition.
        return { 4, records, order };
    }
}
