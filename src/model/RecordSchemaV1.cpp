/*
 * Declares the version-1 record schema as data: schemaDefinition returns one row per record,
 * giving its name, validator form, property descriptors and the child types it may hold. The row
 * fields follow the argument order of RecordDeclaration's constructor, and the properties are
 * listed in the order they are tested. Helpers in the anonymous namespace build rows that several
 * records share, such as the five control-change records and the three animation steps, so these
 * cannot differ by accident. Editing a row changes what counts as a valid version-1 tree.
 */
#include "RecordSchemas.h"
#include "RecordEnums.h"
#include "RecordNames.h"

namespace data_structure::v1
{
    namespace id = ids;
    using namespace schema_rows;

    namespace
    {
        // The five fields of a version record; VersionVuroLab and VersionVuroData share them.
        std::vector<PropertySpec> versionFields()
        {
            // The four version numbers are u8 and the commit is text; VersionVuroLab and
            // VersionVuroData both call this, so they keep the same five fields in the same order.
            return { u8 ("prefix"), u8 ("major"), u8 ("minor"), u8 ("patch"), text ("commit") };
        }

        // Every control-change record holds its base attributes and starts with these two.
        RecordSpec controlChange (const juce::Identifier& name, bool relative)
        {
            // disabled and controller always come first, so absolute and relative control changes
            // share the start of their property order.
            std::vector<PropertySpec> properties { flag ("disabled"), u8 ("controller", 0, 127) };

            // Only relative variants gain initialValue: CCXRelative tests disabled, controller and
            // initialValue, while CCXAbsolute tests only the first two.
            if (relative)
                properties.push_back (u8 ("initialValue", 0, 127));

            // Every control-change row requires one CCAttributesBase child and declares no others,
            // so any other child type fails validation.
            return { name, required, properties, { id::CCAttributesBase } };
        }

        // Click, slide and release rows have no properties and each requires an AnimationEvent
        // child, which holds the shape, colouring, colour and speed.
        RecordSpec animationStep (const juce::Identifier& name) { return { name, required, {}, { id::AnimationEvent } }; }
        // VelocityTune and LiftTune share a disabled flag and an intensity, with no children.
        RecordSpec tuneOnOff (const juce::Identifier& name)     { return { name, required, { flag ("disabled"), u8 ("intensity") }, {} }; }
        // The caller picks the form: ChromaNoteStyles and ScaleNoteStyles pass allowed, so they
        // may hold any number of Style children, none included, while OffScaleNoteStyle passes
        // required and so needs at least one.
        RecordSpec styleList (const juce::Identifier& name, ValidatorForm form) { return { name, form, {}, { id::Style } }; }
        // The allowed form lets a layout hold any mix and any number of GridElement and Keyboard
        // children, an empty layout included.
        RecordSpec elementList (const juce::Identifier& name)   { return { name, allowed, {}, { id::GridElement, id::Keyboard } }; }

        // Both values are limited to 0 to 15 and lead every attribute row that uses them.
        std::vector<PropertySpec> channelAndGroup() { return { u8 ("midiChannel", 0, 15), u8 ("midiGroup", 0, 15) }; }

        // a is taken by value and extended, so the caller's list is untouched. The order is a then
        // b, which sets the test order: Fader1DAttributes gets midiChannel, midiGroup,
        // initialYValue.
        std::vector<PropertySpec> plus (std::vector<PropertySpec> a, const std::vector<PropertySpec>& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        }
    }

    // Builds new vectors on every call, so callers each get their own rows.
    SchemaDefinition schemaDefinition()
    {
        // The twelve property records a style may carry. StyleAttributes uses the single form, so
        // a tree holds exactly one of them.
        const std::vector<juce::Identifier> stylePropertyRecords {
            id::SolidColorProperties, id::LinearGradientProperties, id::CircularGradientProperties,
            id::RectangularGradientProperties, id::EdgeColorProperties, id::Fader1DProperties, id::Fader2DProperties,
            id::ButtonDualColorProperties, id::ButtonDualIntensityProperties, id::ButtonCenterFillProperties,
            id::SequencerGradientProperties, id::DisabledProperties
        };

        // KeyAttributes lists these ten types under the required form, so a key tree must hold at
        // least one of each: a note, four tunes and five control changes.
        const std::vector<juce::Identifier> keyTunesAndControlChanges {
            id::Note, id::VelocityTune, id::LiftTune, id::PressureTune, id::VibratoTune,
            id::CCPressure, id::CCXAbsolute, id::CCYAbsolute, id::CCXRelative, id::CCYRelative
        };

        // Under the required form, each listed child type must appear at least once: a GridElement
        // needs Style, Animations, Geometry and GridElementAttribute, and a Style needs both
        // StyleAttributes and IntensityChange. CCAttributesBase alone has a fifth list, holding
        // intensity apart from its other five properties.
        std::vector<RecordSpec> records {
            { id::Geometry, required, { u8 ("xPos", 0, 255, "Position X"), u8 ("yPos", 0, 255, "Position Y"),
                                        u8 ("width", 0, 255, "Width"), u8 ("height", 0, 255, "Height"),
                                        u8 ("priority", 0, 255, "Priority"),
                                        choice<Geometry::Orientation> ("orientation", 0, 3) }, {} },
            { id::Style, required, {}, { id::StyleAttributes, id::IntensityChange } },
            { id::IntensityChange, required, { i8 ("value", -128, 127), u8 ("time", 0, 255, "coloring") }, {} },
            { id::StyleAttributes, single, { choice<Style::Type> ("type", 0, 255, "style type") }, stylePropertyRecords },
            { id::SolidColorProperties, required, { colour ("color") }, {} },
            { id::LinearGradientProperties, required, { colour ("startColor"), colour ("endColor"),
                                                        i8 ("gradientAngle", -90, 90), u8 ("gradientCurve") }, {} },
            { id::CircularGradientProperties, required, { colour ("centerColor"), colour ("edgeColor"), u8 ("gradientCurve") }, {} },
            { id::RectangularGradientProperties, required, { colour ("centerColor"), colour ("edgeColor"), u8 ("gradientCurve") }, {} },
            { id::SequencerGradientProperties, required, { colour ("startColor"), colour ("endColor"),
                                                           i8 ("gradientAngle", -90, 90), u8 ("gradientCurve") }, {} },
            { id::Fader1DProperties, required, { colour ("barColor"), colour ("edgeColor"), colour ("backgroundColor") }, {} },
            { id::Fader2DProperties, required, { colour ("barColor"), colour ("edgeColor"), colour ("backgroundColor"),
                                                 u8 ("offZoneIntensity") }, {} },
            { id::ButtonDualIntensityProperties, required, { colour ("baseColor"), u8 ("disabledIntensity") }, {} },
            { id::ButtonDualColorProperties, required, { colour ("disabledColor"), colour ("enabledColor") }, {} },
            { id::ButtonCenterFillProperties, required, { colour ("edgeColor"), colour ("centerColor"), u8 ("edgeWidth") }, {} },
            { id::EdgeColorProperties, required, { colour ("edgeColor"), colour ("backgroundColor"), u8 ("edgeWidth") }, {} },
            { id::DisabledProperties, required, {}, {} },
            { id::AnimationEvent, required, { choice<AnimationEvent::Shape> ("shape", 0, 7),
                                              choice<AnimationEvent::Coloring> ("coloring", 0, 1),
                                              colour ("color"), u8 ("speed", 0, 3) }, {} },
            animationStep (id::AnimationClick),
            animationStep (id::AnimationSlide),
            animationStep (id::AnimationRelease),
            { id::Animations, required, {}, { id::AnimationClick, id::AnimationSlide, id::AnimationRelease } },
            { id::CCAttributesBase, required, { choice<CCAttributesBase::Tracking> ("tracking", 0, 2),
                                                choice<CCAttributesBase::Filter> ("filter", 0, 1),
                                                u8 ("minValue", 0, 127), u8 ("maxValue", 0, 127), u8 ("smoothing") },
              {}, { u8 ("intensity") } },
            { id::CC74Tune, required, { u8 ("initialValue", 0, 127), choice<CC74Tune::Gesture> ("gesture", 0, 7) },
              { id::CCAttributesBase } },
            controlChange (id::CCPressure, false),
            controlChange (id::CCXAbsolute, false),
            controlChange (id::CCYAbsolute, false),
            controlChange (id::CCXRelative, true),
            controlChange (id::CCYRelative, true),
            { id::Scale, required, { choice<Scale::Name> ("name", 419, 4095), u8 ("startNote", 0, 127),
                                     u8 ("lineOffset", 0, 24) }, {} },
            { id::Note, required, { choice<Note::Root> ("root", 0, 11), u8 ("baseOctave", 0, 10) }, {} },
            tuneOnOff (id::VelocityTune),
            tuneOnOff (id::LiftTune),
            { id::PressureTune, required, { flag ("disabled"), choice<PressureTune::Tracking> ("tracking", 0, 15),
                                            choice<PressureTune::Filter> ("filter", 0, 1), u8 ("minValue", 0, 127),
                                            u8 ("maxValue", 0, 127), u8 ("intensity"), u8 ("smoothing") }, {} },
            { id::VibratoTune, required, { flag ("disabled"), choice<VibratoTune::Style> ("style", 0, 2),
                                           u8 ("intensity"), u8 ("smoothing") }, {} },
            { id::GlissandoTune, required, { flag ("disabled"), flag ("yDisabled", "disabled"),
                                             choice<GlissandoTune::Filter> ("filter", 0, 1),
                                             choice<GlissandoTune::Style> ("style", 0, 2),
                                             u8 ("smoothing", 0, 254), u8 ("pitchBendRange", 1, 48) }, {} },
            { id::Fader1DAttributes, required, plus (channelAndGroup(), { u8 ("initialYValue") }),
              { id::CCYAbsolute, id::CCPressure } },
            { id::Fader2DAttributes, required, plus (channelAndGroup(), { u8 ("initialXvalue", 0, 255, "initialXValue"),
                                                                          u8 ("initialYValue") }),
              { id::CCXAbsolute, id::CCYAbsolute, id::CCPressure } },
            { id::KeyAttributes, required, channelAndGroup(), keyTunesAndControlChanges },
            { id::ButtonNoteAttributes, required, plus (channelAndGroup(), { flag ("latched") }), { id::Note } },
            { id::ButtonControlChangeAttributes, required,
              plus (channelAndGroup(), { flag ("latched"),
                                         flag ("controller_A_disabled"), u8 ("controller_A", 0, 127), u8 ("value_A", 0, 127),
                                         flag ("controller_B_disabled"), u8 ("controller_B", 0, 127), u8 ("value_B", 0, 127) }),
              {} },
            { id::ButtonProgramChangeAttributes, required,
              plus (channelAndGroup(), { flag ("latched"),
                                         flag ("bankMSB_A_disabled"), u8 ("bankMSB_A", 0, 127),
                                         flag ("bankLSB_A_disabled"), u8 ("bankLSB_A", 0, 127),
                                         flag ("program_A_disabled"), u8 ("program_A", 0, 127),
                                         flag ("bankMSB_B_disabled"), u8 ("bankMSB_B", 0, 127),
                                         flag ("bankLSB_B_disabled"), u8 ("bankLSB_B", 0, 127),
                                         flag ("program_B_disabled"), u8 ("program_B", 0, 127) }),
              {} },
            { id::AbletonLivepadAttributes, required,
              { choice<GridElement::AbletonLaunchPadAttributes::Position> ("position", 0, 2),
                choice<GridElement::AbletonLaunchPadAttributes::ZoomLevel> ("zoomLevel", 0, 1) }, {} },
            { id::APIZoneAttributes, required, { u8 ("zoneIndex", 0, 127), u8 ("maxNumFingers", 0, 10),
                                                 u8 ("fingerDataRate") }, {} },
            { id::GridElementAttribute, single, { choice<GridElement::Type> ("type", 0, 200) },
              { id::Fader1DAttributes, id::Fader2DAttributes, id::KeyAttributes, id::ButtonNoteAttributes,
                id::ButtonControlChangeAttributes, id::ButtonProgramChangeAttributes, id::AbletonLivepadAttributes,
                id::APIZoneAttributes } },
            { id::GridElement, required, {}, { id::Style, id::Animations, id::Geometry, id::GridElementAttribute } },
            { id::KeyboardAttributes, required, { u8 ("keyWidth"), u8 ("keyHeight"), flag ("octaveFixed"),
                                                  flag ("chromaNotesShown"), flag ("mpeEnabled"),
                                                  choice<Keyboard::MPEMasterChannel> ("mpeMasterChannel", 0, 1) },
              { id::Scale, id::GlissandoTune, id::CC74Tune } },
            styleList (id::ChromaNoteStyles, allowed),
            styleList (id::ScaleNoteStyles, allowed),
            styleList (id::OffScaleNoteStyle, required),
            { id::Keyboard, required, { choice<Keyboard::Type> ("type", 0, 4) },
              { id::Animations, id::Geometry, id::KeyAttributes, id::KeyboardAttributes, id::ChromaNoteStyles,
                id::ScaleNoteStyles, id::OffScaleNoteStyle } },
            elementList (id::AltLayout),
            elementList (id::MainLayout),
            { id::VersionVuroLab, required, versionFields(), {} },
            { id::VersionVuroData, required, versionFields(), {} },
            { id::Layout, required, { id32 ("uniqueID"), flag ("mainMidiFX"), flag ("altMidiFX") },
              { id::MainLayout, id::AltLayout, id::VersionVuroData } },
            { id::LayoutTag, required, { u64 ("revision"), text ("tagName"), text ("date") }, { id::Layout } },
            { id::Revisions, required, {}, { id::LayoutTag } },
            { id::VruoLabLayout, required, { text ("name") }, { id::VersionVuroLab, id::Revisions } },
        };

        // The version number, the rows, and the names that namesOf takes from those same rows
        // rather than from a separate list.
        return { 1, records, namesOf (records) };
    }
}
