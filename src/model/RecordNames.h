#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*
    Record-type names of every data version.

    Each list names the records a version declares, in declaration order. The
    lists take two macros: X for most names and XI for the few names that
    already end in "Interface", whose record classes bear the name unchanged.

    A record's name is the type of its ValueTree and the tag of its XML element.
    Each data version has its own constants for the records it declares, in
    data_structure::vN::ids. Identifiers compare by their text, so v1's Geometry
    equals v5's: which version's constant a caller uses never changes a result.

    Each version's namespace also sees the older names it takes over, so
    v5::ids::Geometry is reachable although version 5 does not declare Geometry.

    The names live in a nested namespace because the record structs and their
    enums (data_structure::v2::Geometry, data_structure::v1::Scale::Name, ...)
    share the same words.

    The spellings are the file format's own: CVContinous, AbletonLivepadAttributes,
    VruoLabLayout and VuroLabProject must stay exactly as they are.

    The constants are inline so that they are built before any static object of
    a translation unit that includes this header (the schema tables copy them).
*/

#define VURO_V1_RECORD_NAMES(X, XI) \
    X (SolidColorProperties) X (LinearGradientProperties) X (CircularGradientProperties) \
    X (RectangularGradientProperties) X (EdgeColorProperties) X (Fader1DProperties) \
    X (Fader2DProperties) X (ButtonDualColorProperties) X (ButtonDualIntensityProperties) \
    X (ButtonCenterFillProperties) X (SequencerGradientProperties) X (DisabledProperties) \
    X (StyleAttributes) X (IntensityChange) X (AnimationEvent) X (AnimationClick) \
    X (AnimationSlide) X (AnimationRelease) X (CCAttributesBase) X (CCYAbsolute) \
    X (CCPressure) X (CCXAbsolute) X (Note) X (VelocityTune) X (LiftTune) X (PressureTune) \
    X (VibratoTune) X (CCXRelative) X (CCYRelative) X (Fader1DAttributes) X (Fader2DAttributes) \
    X (KeyAttributes) X (ButtonNoteAttributes) X (ButtonControlChangeAttributes) \
    X (ButtonProgramChangeAttributes) X (AbletonLivepadAttributes) X (APIZoneAttributes) \
    X (GridElementAttribute) X (Geometry) X (Style) X (Animations) X (Scale) X (GlissandoTune) \
    X (CC74Tune) X (KeyboardAttributes) X (ChromaNoteStyles) X (ScaleNoteStyles) \
    X (OffScaleNoteStyle) X (GridElement) X (Keyboard) X (MainLayout) X (AltLayout) \
    X (VersionVuroData) X (Layout) X (LayoutTag) X (Revisions) X (VersionVuroLab)

#define VURO_V2_RECORD_NAMES(X, XI) \
    VURO_V1_RECORD_NAMES (X, XI) X (VruoLabLayout) X (ProjectLayouts)

#define VURO_V3_RECORD_NAMES(X, XI) \
    X (StyleAttributes) X (CCAttributesBase) X (Controller) X (CCYAbsolute) X (CCPressure) \
    X (CCXAbsolute) X (VelocityTune) X (LiftTune) X (PressureTune) X (VibratoTune) \
    X (CCXRelative) X (CCYRelative) X (Fader1DAttributes) X (Fader2DAttributes) \
    X (KeyAttributes) X (ButtonNoteAttributes) X (ButtonControlChangeAttributes) \
    X (ButtonProgramChangeAttributes) X (AbletonLivepadAttributes) X (APIZoneAttributes) \
    X (GridElementAttribute) X (Style) X (ChromaNoteStyles) X (ScaleNoteStyles) \
    X (OffScaleNoteStyle) X (GlissandoTune) X (CC74Tune) X (KeyStyles) X (KeyboardAttributes) \
    X (PixelCanvasAttributes) XI (KeyboardUnionInterface) X (GridElement) X (Keyboard) \
    X (MainLayout) X (AltLayout) X (Layout) X (LayoutTag) X (Revisions) X (VruoLabLayout) \
    X (ProjectLayouts)

#define VURO_V4_RECORD_NAMES(X, XI) \
    X (CVOutput) X (CVContinous) XI (CVNoteInterface) X (CVVelocity) X (CVPressure) \
    X (CVXAbsolute) X (CVYAbsolute) X (CVXRelative) X (CVYRelative) X (MidiOutputDest) \
    X (Note) X (VibratoTune) X (CVKey) X (CVOnOff) X (ButtonNoteAttributes) \
    X (ButtonControlChangeAttributes) X (ButtonProgramChangeAttributes) \
    X (ButtonControlVoltageAttributes) X (ButtonAttributesUnion) X (Fader1DAttributes) \
    X (Fader2DAttributes) X (KeyAttributes) X (ButtonAttributes) X (GridElementAttribute) \
    X (Scale) X (GlissandoTune) X (KeyStyles) XI (ArpeggiatorInterface) X (KeyboardAttributes) \
    XI (KeyboardUnionInterface) X (FootswitchExpressionPedalAttributes) \
    X (FootswitchDisabledPedalAttributes) X (FootswitchAttributesUnion) X (GridElement) \
    X (Keyboard) X (Footswitch) X (Layout) X (LayoutTag) X (Revisions) X (VruoLabLayout) \
    X (ProjectLayouts)

#define VURO_V5_RECORD_NAMES(X, XI) \
    X (PressureTune) X (KeyAttributes) X (GridElementAttribute) XI (KeyboardUnionInterface) \
    X (GridElement) X (Keyboard) X (Layout) X (LayoutTag) X (Revisions) X (VruoLabLayout) \
    X (ProjectLayouts)

#define VURO_DECLARE_RECORD_NAME(name) inline const juce::Identifier name { #name };
#define VURO_LIST_RECORD_NAME(name) name,

namespace data_structure
{
    namespace v1::ids
    {
        VURO_V1_RECORD_NAMES (VURO_DECLARE_RECORD_NAME, VURO_DECLARE_RECORD_NAME)

        /** The root of a layout file, declared beside the roots' validators. */
        inline const juce::Identifier VruoLabLayout { "VruoLabLayout" };

        /** The record names of this version, in declaration order (the root not included). */
        inline std::vector<juce::Identifier> recordNames() { return { VURO_V1_RECORD_NAMES (VURO_LIST_RECORD_NAME, VURO_LIST_RECORD_NAME) }; }
    }

    namespace v2::ids
    {
        using namespace v1::ids;   // the names this version takes over
        VURO_V2_RECORD_NAMES (VURO_DECLARE_RECORD_NAME, VURO_DECLARE_RECORD_NAME)
        inline const juce::Identifier VuroLabProject { "VuroLabProject" };
        inline std::vector<juce::Identifier> recordNames() { return { VURO_V2_RECORD_NAMES (VURO_LIST_RECORD_NAME, VURO_LIST_RECORD_NAME) }; }
    }

    namespace v3::ids
    {
        using namespace v2::ids;   // the names this version takes over
        VURO_V3_RECORD_NAMES (VURO_DECLARE_RECORD_NAME, VURO_DECLARE_RECORD_NAME)
        inline const juce::Identifier VuroLabProject { "VuroLabProject" };
        inline std::vector<juce::Identifier> recordNames() { return { VURO_V3_RECORD_NAMES (VURO_LIST_RECORD_NAME, VURO_LIST_RECORD_NAME) }; }
    }

    namespace v4::ids
    {
        using namespace v3::ids;   // the names this version takes over
        VURO_V4_RECORD_NAMES (VURO_DECLARE_RECORD_NAME, VURO_DECLARE_RECORD_NAME)
        inline const juce::Identifier VuroLabProject { "VuroLabProject" };

        /** Declared together with the project settings record, not one of the layout records. */
        inline const juce::Identifier ProjectSettings { "ProjectSettings" };

        inline std::vector<juce::Identifier> recordNames() { return { VURO_V4_RECORD_NAMES (VURO_LIST_RECORD_NAME, VURO_LIST_RECORD_NAME) }; }
    }

    namespace v5::ids
    {
        using namespace v4::ids;   // the names this version takes over
        VURO_V5_RECORD_NAMES (VURO_DECLARE_RECORD_NAME, VURO_DECLARE_RECORD_NAME)
        inline const juce::Identifier VuroLabProject { "VuroLabProject" };
        inline std::vector<juce::Identifier> recordNames() { return { VURO_V5_RECORD_NAMES (VURO_LIST_RECORD_NAME, VURO_LIST_RECORD_NAME) }; }
    }
}

#undef VURO_DECLARE_RECORD_NAME
#undef VURO_LIST_RECORD_NAME
