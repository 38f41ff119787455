/*
 * Checks the editor's shared user-facing strings in the texts namespace against literal copies.
 * One table-driven test compares every help text, question and error message character for
 * character. A second test checks that the update notices and the firmware download address are
 * all built from the one download-page address. A third checks that both release-server addresses
 * are empty.
 */
#include "ui/UiTexts.h"

#include <gtest/gtest.h>

// The shared texts are the editor's own words, typos, odd spaces and line
// breaks included: users and the device's documentation quote them.
TEST (UiTexts, EveryTextReadsExactlyAsTheEditorShowsIt)
{
    // Each row pairs the address of a namespace-level juce::String with the literal it must equal,
    // so the objects themselves are read when the loop runs. The escapes belong to the expected
    // text: \n is a line break the editor shows, and \" is a quote inside the help. Rows are
    // independent, so two texts may expect identical words, as the chroma and scale note selectors
    // do. The six CV help texts must stay empty strings. A text that has no row in this table is
    // not checked by this test.
    const struct { const juce::String* text; const char* expected; } table[] = {
        { &texts::keyHelp, "Single MIDI note with X/Y/Z control and absolute or relative position settings" },
        { &texts::keygridHelp, "Isomorphic keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" },
        { &texts::keyboardHelp, "Piano keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" },
        { &texts::drumpadHelp, "3D Grid Pad designed for drum racks\n\nResize keys by holding shift while resizing" },
        { &texts::buttonHelp, "Two state element sending:\n\n - Note\n - Control Changes \n - Program Changes" },
        { &texts::fader1DHelp, "One dimensional fader sending Control Change values, enable pressure to add a second control dimension" },
        { &texts::fader2DHelp, "Two dimensional fader sending Control Change values from X/Y absolute position, enable pressure to add a third control dimension" },
        { &texts::livePadHelp, "Ableton Live session controller. Trigger Clip and control channel volume, mute, solo and send. Choose between half or full layout size" },
        { &texts::apiZoneHelp, "Program your Vuro to stream multi-touch finger positions via MIDI SysEx. Display pixels, rectangles and bitmaps" },
        { &texts::canvasHelp, "Element management:\n \n- Resize element by dragging a corner (hold Shift to resize inner keys)\n- Duplicate element by holding Alt and Drag\n- Copy/Paste: Ctrl / Cmd + C / V\n- Undo: Ctrl / Cmd + Z\n- Redo: Ctrl / Cmd + Shift + Z\n- Delete: Del / Backspace" },
        { &texts::layoutSelectorHelp, "Project management:\nSelect the layout you would like to modify" },
        { &texts::duplicateHelp, "Duplicate the selected element(s)\n \nCmd/Ctrl + D" },
        { &texts::deleteHelp, "Delete the selected element(s)\n \nBackspace or Delete key" },
        { &texts::undoHelp, "Undo previous action\n \nCmd/Ctrl + Z" },
        { &texts::redoHelp, "Redo previous action\n \nCmd/Ctrl + Shift + Z" },
        { &texts::rotateClockwiseHelp, "Rotate element clockwise" },
        { &texts::rotateCounterClockwiseHelp, "Rotate element counter-clockwise" },
        { &texts::exportLayoutHelp, "Export current layout as file" },
        { &texts::importLayoutHelp, "Import a layout file" },
        { &texts::pushProjectHelp, "Send project to the Vuro memory" },
        { &texts::pullProjectHelp, "Retrieve project from the Vuro" },
        { &texts::liveModeHelp, "Enable / Disable Vuro preview mode.\n\nLayouts need to be synced manually in order to be saved in the memory of the Vuro." },
        { &texts::deviceVersionHelp, "Change the pressure Range\n\nChoose to merge or separate MPE and classic MIDI\n\nVersion of the Vuro - click to update" },
        { &texts::connectionHelp, "Indicates whether your Vuro  is connected" },
        { &texts::openProjectHelp, "Open project" },
        { &texts::newProjectHelp, "Create a new Vuro project" },
        { &texts::saveProjectHelp, "Save current Vuro project" },
        { &texts::saveProjectAsHelp, "Save current Vuro project into a new project file" },
        { &texts::mpeHelp, "Enable/disable \nMIDI Polyphonic Expression" },
        { &texts::midiChannelHelp, "Set the MIDI Channel of the element" },
        { &texts::mpeMasterChannelHelp, "Set the master channel, 1 or 16" },
        { &texts::mpeChannelCountHelp, "Set number of MPE MIDI channels\n \nShould correspond to the number of finger with independent control over the element" },
        { &texts::rowOffsetDegreesHelp, "Set the number of degrees between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is unchecked. When it is not the case, this parameter is greyed out. Any change to this parameter will disable the \"Show offscale\" tickbox" },
        { &texts::rowOffsetSemitonesHelp, "Set the number of semitones between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is checked. When it is not the case, this parameter is greyed out. Any change to this parameter will enable the \"Show offscale\" tickbox" },
        { &texts::drumpadRowOffsetHelp, "Set the number of semitones between each line" },
        { &texts::showOffscaleHelp, "Check to display off scale notes by default" },
        { &texts::defaultScaleHelp, "Set default scale" },
        { &texts::rootNoteHelp, "Set default root note" },
        { &texts::octaveHelp, "Set default octave" },
        { &texts::cc74AxisHelp, "Set the axis of the MPE CC74" },
        { &texts::cc74InitialValueHelp, "Set the first value sent" },
        { &texts::valueRangeHelp, "Set the minimum and maximum range of the value\n\nUse LEFT / RIGHT arrow keys for fine adjustements." },
        { &texts::verticalPitchbendHelp, "Enable vertical pitchbend between lines" },
        { &texts::pitchbendRangeHelp, "Set pitchbend range (semitones):\n- Number of semitones the maximum pitchbend will correspond to.\n - For example with PB Range 12: 12 semitones down will send pitchbend=-8192 and 12 semitones up will send pitchbend=8191\n\nNote: To have correct behvior, your synth / VST settings should be set accordingly." },
        { &texts::pitchbendSmoothnessHelp, "Set pitchbend smoothness" },
        { &texts::ccPressureHelp, "Additional CC on pressure\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { &texts::ccXAbsoluteHelp, "Horizontal absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { &texts::ccYAbsoluteHelp, "Vertical absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { &texts::ccXRelativeHelp, "Horizontal relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { &texts::ccYRelativeHelp, "Vertical relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { &texts::aftertouchHelp, "Tune the aftertouch settings\n\nSelect Channel Aftertouch or Poly Aftertouch" },
        { &texts::glissandoHelp, "Tune the glissando settings" },
        { &texts::vibratoHelp, "Tune the vibrato settings" },
        { &texts::keyCvOutputsHelp, "CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nIt starts at the Output index set here." },
        { &texts::keyboardCvOutputsHelp, "For each voice the CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nThe first voice starts at the Output index set here." },
        { &texts::faderInitialPositionHelp, "Set the initial position of the fader" },
        { &texts::buttonTypeHelp, "Choose the type of button:\n - Note\n - Control Changes \n - Program changes" },
        { &texts::latchHelp, "Enable / Disable the latching behavior" },
        { &texts::ccOnActivationHelp, "Enable / Disable CC upon activation of the button" },
        { &texts::ccOnDeactivationHelp, "Enable / Disable CC upon deactivation of the button " },
        { &texts::ccNumberHelp, "Control Change Number to send" },
        { &texts::ccValueHelp, "Control Change Value to send" },
        { &texts::programChangePrefillHelp, "Pre-fill the Program Change for specific behavior" },
        { &texts::switchLayoutHelp, "Switch to desired layout number" },
        { &texts::switchProjectHelp, "Switch to desired project number" },
        { &texts::swatchesHelp, "Hold one color on click. Colors are shared between different elements. Drag and drop a swatch button on the trashcan to delete." },
        { &texts::releaseTimeHelp, "Set how long it takes for the released key to get back to its default brightness" },
        { &texts::pressedBrightnessHelp, "Set pressed key brightness offset" },
        { &texts::clickAnimationHelp, "Set the animation of the impacts on the element" },
        { &texts::slideAnimationHelp, "Set the animation of the continuous pressure\non the element" },
        { &texts::releaseAnimationHelp, "Set the animation of the releases of the element" },
        { &texts::animationTypeHelp, "Set the type of animation" },
        { &texts::animationColouringHelp, "Set how the color of the animation should be chosen" },
        { &texts::animationColourHelp, "Set the animation color" },
        { &texts::animationSpeedHelp, "Set how fast the animation changes" },
        { &texts::showOutOfScaleHelp, "Show out of scale notes" },
        { &texts::selectChromaNotesHelp, "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" },
        { &texts::selectScaleNotesHelp, "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" },
        { &texts::chromaScaleHelp, "Select the scale to show on the keyboard" },
        { &texts::offZoneColourHelp, "Set the Off-zone color with a fade between bar and background colors" },
        { &texts::layoutDiscardQuestion, "Current layout has some unsaved changes which will be lost.\n Are you sure you want to open new layout ?" },
        { &texts::projectDiscardQuestion, "Current project has some unsaved changes which will be lost.\n Are you sure you want to open new project ?" },
        { &texts::pullDiscardQuestion, "Current project has some unsaved changes which will be lost.\n Are you sure you want to pull project from Vuro?" },
        { &texts::exitDiscardQuestion, "Current layout or project has some unsaved changes which will be lost.\n Are you sure you want to exit the Vuro Lab ?" },
        { &texts::closeDawQuestion, "Please make sure any DAW is properly closed before updating the Touch. \n When all DAW are properly closed, click Ok." },
        { &texts::backupQuestion, "This update will reset your Vuro layouts to factory layouts. Would you like to backup the layouts currently saved in your Vuro first?" },
        { &texts::layoutLoadingError, "Layout loading error \n Layout format is not conform, make sure you are using the latest software version\n " },
        { &texts::projectLoadingError, "Project loading error \n Layout format is not conform, make sure you are using the latest software version\n" },
        { &texts::singleElementLimit, "Maximum number (252) of single elements reached" },
        { &texts::gridElementLimit, "Maximum number of grid elements reached (48)" },
        { &texts::keyboardSingleElementLimit, "Maximum number (252) of single elements would be reached by adding this keyboard/keygrid. Consider reducing size or removing elements." },
        { &texts::keyboardLimit, "Layouts are limited to four keyboards/keygrids" },
        { &texts::sequencerLimit, "Layouts are limited to one sequencer for both alt and main" },
        { &texts::labDevelopmentVersion, "Vuro Lab developement version" },
        { &texts::cvVelocityHelp, "" },
        { &texts::cvPressureHelp, "" },
        { &texts::cvXAbsoluteHelp, "" },
        { &texts::cvYAbsoluteHelp, "" },
        { &texts::cvXRelativeHelp, "" },
        { &texts::cvYRelativeHelp, "" },
        { &texts::deviceModelName, "Vuro 2" },
    };

    // EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, so one run reports
    // every text that differs. juce::String equality is exact and case-sensitive, so a changed
    // letter, a dropped trailing space or a line break turned into a space each fails. No row
    // index is streamed into the failure, so a failing row is found by the expected text gtest
    // prints beside the actual one. The figures inside the limit messages are compared only as
    // text; nothing here ties them to a limit the editor enforces.
    for (const auto& entry : table)
        EXPECT_EQ (*entry.text, juce::String (entry.expected));
}

// The two update notices and the firmware download address are derived from texts::downloadPage,
// so changing that one address changes all three. This test pins how they are derived, not the
// address itself.
TEST (UiTexts, UpdateNoticesQuoteTheDownloadPage)
{
    EXPECT_TRUE (texts::downloadPage.startsWith ("https://"));
    // The expected notice is assembled the way the text must be: the heading, one line break, then
    // the address in parentheses. For a page P the notice reads as the heading line followed by a
    // second line "(P)". An extra space or a missing parenthesis fails.
    EXPECT_EQ (texts::labUpdateRequired, "Vuro Lab update required\n(" + texts::downloadPage + ")");
    EXPECT_EQ (texts::deviceUpdateRequired, "Vuro device update required\n(" + texts::downloadPage + ")");
    // Firmware files are fetched from the very same page, compared as whole strings. Giving the
    // firmware its own address would therefore need this expectation changed.
    EXPECT_EQ (texts::firmwareDownloadPage, texts::downloadPage);
}

// Both release-server base addresses are empty. The release client tests show what follows from
// that: with an empty base, fetchLatestRelease, fetchRelease and readRelease each return null, and
// a LatestVersionChecker built on one hands on no release.
TEST (UiTexts, NoReleaseServerIsConfigured)
{
    // isEmpty is true only for a zero-length string, so even a single space here fails.
    EXPECT_TRUE (texts::editorReleaseServer.isEmpty());
    // Checked separately from the editor's server, so setting either address on its own fails this
    // test.
    EXPECT_TRUE (texts::firmwareReleaseServer.isEmpty());
}
