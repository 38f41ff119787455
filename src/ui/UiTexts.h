#pragma once

#include <juce_core/juce_core.h>

/**
    The texts that the editor's panels share: hover help, questions, errors and
    limit notices, exactly as the user reads them (spelling included). They are
    built during static initialisation, so any component may read them from its
    constructor on.

    Texts that only one place needs (button captions, titles, status lines) are
    written where they are used.
*/
namespace texts
{
    // Element palette
    extern const juce::String keyHelp;
    extern const juce::String keygridHelp;
    extern const juce::String keyboardHelp;
    extern const juce::String drumpadHelp;
    extern const juce::String buttonHelp;
    extern const juce::String fader1DHelp;
    extern const juce::String fader2DHelp;
    extern const juce::String livePadHelp;
    extern const juce::String apiZoneHelp;

    // Canvas, layout selector, tool bar and top bar
    extern const juce::String canvasHelp;
    extern const juce::String layoutSelectorHelp;
    extern const juce::String duplicateHelp;
    extern const juce::String deleteHelp;
    extern const juce::String undoHelp;
    extern const juce::String redoHelp;
    extern const juce::String rotateClockwiseHelp;
    extern const juce::String rotateCounterClockwiseHelp;
    extern const juce::String exportLayoutHelp;
    extern const juce::String importLayoutHelp;
    extern const juce::String pushProjectHelp;
    extern const juce::String pullProjectHelp;
    extern const juce::String liveModeHelp;
    extern const juce::String deviceVersionHelp;
    extern const juce::String connectionHelp;
    extern const juce::String openProjectHelp;
    extern const juce::String newProjectHelp;
    extern const juce::String saveProjectHelp;
    extern const juce::String saveProjectAsHelp;

    // MIDI panels of the inspector
    extern const juce::String mpeHelp;
    extern const juce::String midiChannelHelp;
    extern const juce::String mpeMasterChannelHelp;
    extern const juce::String mpeChannelCountHelp;
    extern const juce::String rowOffsetDegreesHelp;
    extern const juce::String rowOffsetSemitonesHelp;
    extern const juce::String drumpadRowOffsetHelp;
    extern const juce::String showOffscaleHelp;
    extern const juce::String defaultScaleHelp;
    extern const juce::String rootNoteHelp;
    extern const juce::String octaveHelp;
    extern const juce::String cc74AxisHelp;
    extern const juce::String cc74InitialValueHelp;
    extern const juce::String valueRangeHelp;
    extern const juce::String verticalPitchbendHelp;
    extern const juce::String pitchbendRangeHelp;
    extern const juce::String pitchbendSmoothnessHelp;
    extern const juce::String ccPressureHelp;
    extern const juce::String ccXAbsoluteHelp;
    extern const juce::String ccYAbsoluteHelp;
    extern const juce::String ccXRelativeHelp;
    extern const juce::String ccYRelativeHelp;
    extern const juce::String aftertouchHelp;
    extern const juce::String glissandoHelp;
    extern const juce::String vibratoHelp;
    extern const juce::String keyCvOutputsHelp;
    extern const juce::String keyboardCvOutputsHelp;
    extern const juce::String cvVelocityHelp;     // the six control-voltage output rows have empty help
    extern const juce::String cvPressureHelp;
    extern const juce::String cvXAbsoluteHelp;
    extern const juce::String cvYAbsoluteHelp;
    extern const juce::String cvXRelativeHelp;
    extern const juce::String cvYRelativeHelp;
    extern const juce::String faderInitialPositionHelp;
    extern const juce::String buttonTypeHelp;
    extern const juce::String latchHelp;
    extern const juce::String ccOnActivationHelp;
    extern const juce::String ccOnDeactivationHelp;
    extern const juce::String ccNumberHelp;
    extern const juce::String ccValueHelp;
    extern const juce::String programChangePrefillHelp;
    extern const juce::String switchLayoutHelp;
    extern const juce::String switchProjectHelp;

    // Appearance panels of the inspector
    extern const juce::String swatchesHelp;
    extern const juce::String releaseTimeHelp;
    extern const juce::String pressedBrightnessHelp;
    extern const juce::String clickAnimationHelp;
    extern const juce::String slideAnimationHelp;
    extern const juce::String releaseAnimationHelp;
    extern const juce::String animationTypeHelp;
    extern const juce::String animationColouringHelp;
    extern const juce::String animationColourHelp;
    extern const juce::String animationSpeedHelp;
    extern const juce::String showOutOfScaleHelp;
    extern const juce::String selectChromaNotesHelp;
    extern const juce::String selectScaleNotesHelp;
    extern const juce::String chromaScaleHelp;
    extern const juce::String offZoneColourHelp;

    // Questions
    extern const juce::String layoutDiscardQuestion;
    extern const juce::String projectDiscardQuestion;
    extern const juce::String pullDiscardQuestion;
    extern const juce::String exitDiscardQuestion;
    extern const juce::String closeDawQuestion;
    extern const juce::String backupQuestion;

    // Loading errors
    extern const juce::String layoutLoadingError;
    extern const juce::String projectLoadingError;

    // Limits of the canvas
    extern const juce::String singleElementLimit;
    extern const juce::String gridElementLimit;
    extern const juce::String keyboardSingleElementLimit;
    extern const juce::String keyboardLimit;
    extern const juce::String noFreeAPIZoneIndex;
    extern const juce::String sequencerLimit;

    // Version notices of the canvas
    extern const juce::String labDevelopmentVersion;
    extern const juce::String labUpdateRequired;      // ends with the download page in parentheses
    extern const juce::String deviceUpdateRequired;   // likewise

    // The device
    extern const juce::String deviceModelName;

    // Addresses and credits
    extern const juce::String downloadPage;            // bottom panel, credits, alert links, layout loader
    extern const juce::String firmwareDownloadPage;    // firmware page
    extern const juce::String editorReleaseServer;     // base address of editor releases; empty: no server configured
    extern const juce::String firmwareReleaseServer;   // base address of firmware releases; empty likewise
    extern const juce::String copyrightNotice;
}
