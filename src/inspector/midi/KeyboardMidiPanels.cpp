/*
 * Builds the keyboard inspector panels: a base class for grid and chromatic keyboards, with
 * subclasses for the KeyGrid, sequencer, drumpad and chromatic keyboard. The constructor lays rows
 * out in display order, adding line-offset rows only for grid keyboards. It wires handlers that
 * tie the spacing rows to the off-scale box, pick free controllers and outputs, and send writes
 * through handleValueWritten. bindItems attaches rows to two trees, the key-attributes child of
 * the element and the keyboard union's attributes. refresh then switches the channel row and CC 74
 * block with MPE, shows CV rows with the CV block, and checks controller and output usage.
 * Switching MPE also resets channel and pitch-bend range.
 */
#include "KeyboardMidiPanels.h"

#include "model/KeyboardTreeView.h"
#include "model/RecordInterfaces.h"
#include "model/records_v4_v5/RecordOperationsV4V5.h"
#include "ui/UiTexts.h"

#include <cstring>

namespace
{
    using namespace data_structure;
    constexpr auto topLevel = ItemComponent::topLevel;

    // Shorthand for keyboard-attribute descriptors, used for the MPE, line-offset, off-scale and
    // voice-count rows.
    const PropertyHolderBase& keyboardKey (const char* key)     { return v4::KeyboardAttributesInterface::property (key); }

    // What switching MPE sets: member channels and pitch-bend range with it on, channel 1 and 12 semitones off.
    constexpr int mpeMemberChannels = 7, mpePitchBendRange = 48, plainPitchBendRange = 12;

    // Positions in the scale table: the chromatic scale, the last seven-note scale, the last of all.
    constexpr int chromaticScale = 0, lastSevenNoteScale = 11, lastScale = 14;

    // Returns an invalid tree when the parent has no child of that type.
    juce::ValueTree child (const juce::ValueTree& parent, const juce::Identifier& type)
    {
        return parent.getChildWithName (type);
    }
}

// Table positions line up with the scale constants above; each entry becomes an option showing its
// name with its mask as the value.
const std::array<ScaleMask, 15> scaleMasks {{
    { "CHROMATIC", 4095 }, { "MAJOR", 2741 },    { "MINOR", 1453 },     { "MELMINOR", 2733 }, { "HARMINOR", 2477 },
    { "ARABIC", 2483 },    { "DORIAN", 1709 },   { "PHRYGIAN", 1451 },  { "GYPSY", 1485 },    { "MIXOLIDIA", 1717 },
    { "ROMANIAN", 1741 },  { "GYPSMINOR", 2509 }, { "JAPANESE", 419 },  { "SPANISH", 1467 },  { "BLUES", 1257 } }};

// Both bounds are inclusive and index the table directly, so they must lie in 0..14; for example,
// 1..11 gives eleven options and leaves out the chromatic scale.
OptionList KeyboardMidiPanel::scaleOptions (int firstScale, int lastScaleShown)
{
    OptionList options;

    for (auto i = firstScale; i <= lastScaleShown; ++i)
        options.push_back ({ scaleMasks[(size_t) i].name, scaleMasks[(size_t) i].mask });

    return options;
}

//==============================================================================
KeyboardMidiPanel::KeyboardMidiPanel (const juce::String& titleText, bool gridKeyboard, SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel (titleText, side, canvas),
      mpeItem ("MPE", &keyboardKey ("mpeEnabled"), topLevel),
      mpeMasterItem ({}, nullptr, topLevel),
      channelItem ({}, nullptr, topLevel),
      degreesItem ("Degrees", &keyboardKey ("degreesLineOffset"), topLevel),
      semitonesItem ("Semitones", &keyboardKey ("semitonesLineOffset"), topLevel),
      showOffscaleItem ("Show Offscale", &keyboardKey ("chromaNotesShown"), topLevel),
      scaleItem ({}, nullptr, topLevel),
      pitchBendRangeItem ("PB Range", &v4::VibratoTuneInterface::property ("pitchBendRange"), topLevel),
      numVoiceItem ("Num voice", &keyboardKey ("cvNumVoice"), topLevel)
{
    // lists of their own, not the descriptors' ranges (the scale mask's would hold thousands)
    mpeMasterItem.setup ("MPE Master", &keyboardKey ("mpeMasterChannel"), topLevel, false);
    // Like the channel and scale rows, given a fixed list instead of the descriptor's range.
    mpeMasterItem.setOptions (mpeMasterChannelOptions);
    channelItem.setup ("Channel", &v5::KeyAttributesInterface::property ("midiChannel"), topLevel, false);
    channelItem.setOptions (midiChannelOptions);
    scaleItem.setup ("Scale", &v4::ScaleInterface::property ("name"), topLevel, false);
    // Grid keyboards start at position 1, leaving out the chromatic scale; the chromatic keyboard
    // gets all fifteen.
    scaleItem.setOptions (scaleOptions (gridKeyboard ? chromaticScale + 1 : chromaticScale, lastScale));

    addHeader ("Midi Output");
    addGroup (destinations);
    addHeader ("Midi");
    addRow (mpeItem, texts::mpeHelp);
    addRow (mpeMasterItem, texts::mpeMasterChannelHelp);
    addRow (channelItem, texts::midiChannelHelp);
    // Kept so the sequencer can hide it.
    midiSeparator = &addSeparator();

    if (gridKeyboard)
    {
        lineOffsetHeader = &addHeader ("Line Offset");
        addRow (degreesItem, texts::rowOffsetDegreesHelp);
        // The index the semitones help is about to take in helpOverlays, kept so the drumpad panel
        // can swap that help out.
        semitonesHelpIndex = helpOverlays.size();
        addRow (semitonesItem, texts::rowOffsetSemitonesHelp);
        addSeparator();
        addHeader ("Default Values");
        addRow (showOffscaleItem, texts::showOffscaleHelp);
        addRow (note.rootItem, texts::rootNoteHelp);
        addRow (note.octaveItem, texts::octaveHelp);
        addRow (scaleItem, texts::defaultScaleHelp);
    }
    else
    {
        // The chromatic keyboard shows the scale first and gives the scale and root rows no help.
        addHeader ("Default Values");
        addRow (scaleItem);
        addRow (note.rootItem);
        addRow (note.octaveItem, texts::octaveHelp);
    }

    addRow (pitchBendRangeItem, texts::pitchbendRangeHelp);
    addSeparator();

    addHeader ("Expressivity Tune");
    addExpressivityBar();

    // The CC 74 separator and header are kept so refresh shows them only with MPE on.
    cc74Separator = &addSeparator();
    cc74Header = &addHeader ("Sound Brightness (CC 74)");
    addRow (cc74Tune.gestureItem, texts::cc74AxisHelp);
    addRow (cc74Tune.initialValueItem, texts::cc74InitialValueHelp);
    addRow (cc74Tune.attributes.minMaxItem, texts::valueRangeHelp);
    addSeparator();

    addHeader ("Control Change");
    addWarning (ccWarning);
    // Two control-change bars: pressure and the absolute axes, then the relative axes.
    ccBars[0] = &addBar ({ controlChangePage ("Pressure", ccPressure, texts::ccPressureHelp),
                           controlChangePage ("X abs", ccXAbsolute, texts::ccXAbsoluteHelp),
                           controlChangePage ("Y abs", ccYAbsolute, texts::ccYAbsoluteHelp) }, 1);
    ccBars[1] = &addBar ({ controlChangePage ("X rel", ccXRelative, texts::ccXRelativeHelp),
                           controlChangePage ("Y rel", ccYRelative, texts::ccYRelativeHelp) }, 0);
    // Kept, with the CV header, so the sequencer can hide the CV block's frame.
    cvSeparator = &addSeparator();

    cvHeader = &addHeader ("Control Voltage");
    addWarning (cvWarning);
    // the voice count stands between the note block's output and its signals
    addRow (cvNote.output.enabledItem, texts::keyboardCvOutputsHelp);
    addRow (cvNote.output.outputItem, texts::keyboardCvOutputsHelp);
    addRow (numVoiceItem, texts::keyboardCvOutputsHelp);
    addRow (cvNote.gateItem, texts::keyboardCvOutputsHelp);
    addRow (cvNote.oneVoltPerOctaveItem, texts::keyboardCvOutputsHelp);
    // Same three CV bars as the single-key panel, kept for refresh.
    cvBars[0] = &addBar ({ voltageRangePage ("CV Velocity", cvVelocity), voltageRangePage ("CV Pressure", cvPressure) }, 1);
    cvBars[1] = &addBar ({ voltageRangePage ("CV X abs", cvXAbsolute), voltageRangePage ("CV Y abs", cvYAbsolute) }, 1);
    cvBars[2] = &addBar ({ { "CV X rel", { &cvXRelative } }, { "CV Y rel", { &cvYRelative } } }, 1);

    // Picking a spacing switches to the mode it applies in; the box's state dims the other one.
    degreesItem.setOnChange ([this] (const juce::String&, const int&)
    {
        // The toggle is changed with a synchronous notification, and only when it is ticked, so an
        // unchanged state sends nothing.
        if (showOffscaleItem.getToggle().getToggleState())
            showOffscaleItem.getToggle().setToggleState (false, juce::sendNotificationSync);
    });
    semitonesItem.setOnChange ([this] (const juce::String&, const int&)
    {
        if (! showOffscaleItem.getToggle().getToggleState())
            showOffscaleItem.getToggle().setToggleState (true, juce::sendNotificationSync);
    });
    showOffscaleItem.onChange = [this] (const juce::String&, const int& state)
    {
        // A ticked box (state 1) lights semitones and dims degrees; state 0 does the reverse.
        semitonesItem.setActiveLook (state != 0);
        degreesItem.setActiveLook (state != 1);
    };

    // Handlers: a controller or the note block's output switched on gets a free one.
    for (auto* source : { (CCSourceItemStruct*) &ccXAbsolute, (CCSourceItemStruct*) &ccYAbsolute, (CCSourceItemStruct*) &ccPressure,
                          (CCSourceItemStruct*) &ccXRelative, (CCSourceItemStruct*) &ccYRelative })
        assignControllerWhenSwitchedOn (source->controller, [this] { return controllerChannel(); });

    // The note output is checked against the usage of the keyboard's converted record.
    assignOutputWhenSwitchedOn (cvNote.output, [this] { return keyboardOutputs(); });

    const auto written = [this] (juce::ValueTree& tree, const juce::Identifier& key) { handleValueWritten (tree, key); };

    // The MPE switch shares the handler with the relative gestures' rows, so one entry point
    // handles both kinds of write.
    for (auto* row : { (ItemComponent*) &mpeItem,
                       (ItemComponent*) &ccXRelative.attributes.minMaxItem, (ItemComponent*) &ccXRelative.initialValueItem,
                       (ItemComponent*) &ccYRelative.attributes.minMaxItem, (ItemComponent*) &ccYRelative.initialValueItem,
                       (ItemComponent*) &cvXRelative.continuous.minMaxItem, (ItemComponent*) &cvXRelative.initialValueItem,
                       (ItemComponent*) &cvYRelative.continuous.minMaxItem, (ItemComponent*) &cvYRelative.initialValueItem })
        row->onValueWritten = written;
}

void KeyboardMidiPanel::addExpressivityBar()
{
    // Of the glissando page only "Enabled" explains the page; two rows have a help of their own, the rest none.
    expressivityBar = &addBar ({ { "Pressure", { &pressureTune }, texts::aftertouchHelp },
                                 { "Glissando", { &glissandoTune }, texts::glissandoHelp,
                                   { { &glissandoTune.verticalItem, texts::verticalPitchbendHelp },
                                     { &glissandoTune.retriggerItem, {} },
                                     { &glissandoTune.tuneLocationItem, {} },
                                     { &glissandoTune.smoothingItem, texts::pitchbendSmoothnessHelp },
                                     { &glissandoTune.inTuneWidthItem, {} } } },
                                 { "Vibrato", { &vibratoTune }, texts::vibratoHelp } }, 1);
}

//==============================================================================
juce::ValueTree KeyboardMidiPanel::keyAttributes() const
{
    // Per-key data (channel, note, tunes, gestures) lives in this child.
    return child (element, v4::ids::KeyAttributes);
}

KeyGestureGroups KeyboardMidiPanel::gestures()
{
    return { ccXAbsolute, ccYAbsolute, ccPressure, ccXRelative, ccYRelative,
             cvNote, cvVelocity, cvPressure, cvXAbsolute, cvYAbsolute, cvXRelative, cvYRelative };
}

juce::ValueTree KeyboardMidiPanel::keyboardAttributes() const
{
    // The keyboard union is reached through a KeyboardTreeView of the element; MPE, scale, line
    // offsets, CC 74 and voice count live in its attributes.
    return v5::KeyboardUnionInterface::getAttributes (KeyboardTreeView (element).keyboardUnion);
}

bool KeyboardMidiPanel::keyboardRecord (v5::Keyboard& record) const
{
    // All bytes are set to 0xff first, so any field the conversion does not write holds a known
    // value.
    std::memset (&record, 0xff, sizeof (record));

    try
    {
        // Any std::exception here turns into false, and each caller then has its own fallback.
        v5::KeyboardInterface::createDataStruct (element, record);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

int KeyboardMidiPanel::controllerChannel() const
{
    v5::Keyboard record;
    // If conversion fails, the channel is read straight from the element.
    return keyboardRecord (record) ? keyboardControllerChannel (record) : v5::KeyboardInterface::getMidiChannel (element);
}

CvOutputUsage KeyboardMidiPanel::keyboardOutputs() const
{
    v5::Keyboard record;
    // A default-constructed usage when the record cannot be built.
    return keyboardRecord (record) ? countKeyboardCvOutputUsage (record) : CvOutputUsage {};
}

void KeyboardMidiPanel::bindItems()
{
    const auto k = keyAttributes();
    const auto attributes = keyboardAttributes();

    destinations.bindTree (child (k, v4::ids::MidiOutputDest), undoManager);
    mpeItem.setValueTree (attributes, undoManager);
    mpeMasterItem.setValueTree (attributes, undoManager);
    channelItem.setValueTree (k, undoManager);

    // Only grid keyboards create the line-offset header, so a null pointer means the spacing rows
    // were never laid out and stay unbound.
    if (lineOffsetHeader != nullptr)
        for (auto* row : { (ItemComponent*) &degreesItem, (ItemComponent*) &semitonesItem, (ItemComponent*) &showOffscaleItem })
            row->setValueTree (attributes, undoManager);

    // The scale row edits the Scale child of the keyboard attributes.
    scaleItem.setValueTree (child (attributes, v4::ids::Scale), undoManager);
    note.bindTree (child (k, v4::ids::Note), undoManager);
    pitchBendRangeItem.setValueTree (child (k, v4::ids::VibratoTune), undoManager);

    glissandoTune.bindTree (child (attributes, v4::ids::GlissandoTune), undoManager);
    pressureTune.bindTree (child (k, v5::ids::PressureTune), undoManager);
    vibratoTune.bindTree (child (k, v4::ids::VibratoTune), undoManager);
    cc74Tune.bindTree (child (attributes, v3::ids::CC74Tune), undoManager);
    // The voice count sits on the keyboard attributes, not the key record, though it is laid out
    // among the CV note rows.
    numVoiceItem.setValueTree (attributes, undoManager);
    gestures().bind (k, undoManager);
    refresh();
}

void KeyboardMidiPanel::showChannelRowFor (bool mpe)
{
    // options are rebuilt only when the mode changes: a refresh runs on every edit
    if (channelRowMode != (int) mpe)
    {
        // The mode is stored as 0 or 1 and compared the same way, so a repeat call with the same
        // mode skips the rebuild.
        channelRowMode = (int) mpe;
        channelItem.setLabel (mpe ? "Nb channel" : "Channel", topLevel);
        // In MPE the same midiChannel property is shown as a member-channel count, with its own
        // options and label.
        channelItem.setOptions (mpe ? memberChannelCountOptions : midiChannelOptions);

        const auto& from = mpe ? texts::midiChannelHelp : texts::mpeChannelCountHelp;
        const auto& to = mpe ? texts::mpeChannelCountHelp : texts::midiChannelHelp;

        // Each overlay holding the old help text is switched to the new one; for example, turning
        // MPE on changes every channel help into the channel-count help.
        for (auto* overlay : helpOverlays)
            if (overlay->getHelpText() == from)
                overlay->setHelpText (to);
    }

    // These two lines run on every call, changed mode or not, so the master row and shown value
    // always follow the current state.
    mpeMasterItem.setShown (mpe);
    channelItem.updateValue();
}

void KeyboardMidiPanel::refresh()
{
    const auto k = keyAttributes();
    const auto attributes = keyboardAttributes();

    // Any nonzero value counts as MPE on.
    const auto mpe = keyboardKey ("mpeEnabled").get (attributes) != 0;
    showChannelRowFor (mpe);

    cc74Separator->setShown (mpe);
    cc74Header->setShown (mpe);
    // The CC 74 block also gets the MPE state, as well as its own record.
    cc74Tune.updateVisibility (child (attributes, v3::ids::CC74Tune), mpe);

    glissandoTune.updateVisibility (child (attributes, v4::ids::GlissandoTune));
    pressureTune.updateVisibility (child (k, v5::ids::PressureTune));
    vibratoTune.updateVisibility (child (k, v4::ids::VibratoTune));

    const auto cvOn = gestures().updateVisibility (k);
    // The voice count shows only with the CV block on, like the CV bars.
    numVoiceItem.setShown (cvOn);

    for (auto* bar : cvBars)
        bar->setShown (cvOn);

    v5::Keyboard record;
    const auto recorded = keyboardRecord (record);
    const auto controllers = recorded ? countKeyboardCCUsage (record) : CCUsageTable {};
    const auto outputs = recorded ? countKeyboardCvOutputUsage (record) : CvOutputUsage {};
    // Controller and output usage both come from one conversion of the keyboard.
    checkUsage (&controllers, &outputs);
    resized();
}

// Gets every write from the constructor's list of rows, the MPE switch included; the chromatic
// keyboard adds to it.
void KeyboardMidiPanel::handleValueWritten (juce::ValueTree& written, const juce::Identifier& key)
{
    // a keyboard's range edit brings both axes into their ranges
    constrainRelativeInitialValues (written, key, keyAttributes(), ccXRelative, ccYRelative, cvXRelative, cvYRelative, true);

    // Switching MPE sets the member channels (or channel 1) and the pitch-bend range that go with it.
    if (key == juce::Identifier ("mpeEnabled"))
    {
        // The new state is read from the tree just written.
        const auto mpe = keyboardKey ("mpeEnabled").get (written) != 0;
        auto keys = keyAttributes();
        auto vibrato = child (keys, v4::ids::VibratoTune);
        const auto& channel = v5::KeyAttributesInterface::property ("midiChannel");

        // With MPE on the range becomes 48, with it off 12, set through the undo manager like the
        // edit itself.
        v4::VibratoTuneInterface::property ("pitchBendRange").set (vibrato, mpe ? mpePitchBendRange : plainPitchBendRange, undoManager);
        // The one channel property serves as member count in MPE (7) and as channel otherwise,
        // where the descriptor's minimum is used.
        channel.set (keys, mpe ? mpeMemberChannels : channel.getMin(), undoManager);
    }
}

//==============================================================================
IsoKeyboardMidiPanel::IsoKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : KeyboardMidiPanel ("KeyGrid", true, side, canvas)
{
}

SequencerKeyboardMidiPanel::SequencerKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardMidiPanel (side, canvas)
{
    // The sequencer reuses the grid layout under another title.
    setTitle ("Sequencer");
    // Only positions 1 to 11: no chromatic scale, nothing after the last seven-note scale.
    scaleItem.setOptions (scaleOptions (chromaticScale + 1, lastSevenNoteScale));

    // for good: refresh never shows these again
    lineOffsetHeader->setShown (false);
    midiSeparator->setShown (false);
    cvHeader->setShown (false);
    cvSeparator->setShown (false);

    // The MPE switch is hidden as well, so the sequencer never toggles MPE from this panel.
    for (auto* row : { (ItemComponent*) &showOffscaleItem, (ItemComponent*) &degreesItem,
                       (ItemComponent*) &semitonesItem, (ItemComponent*) &mpeItem })
        row->setShown (false);
}

DrumpadKeyboardMidiPanel::DrumpadKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardMidiPanel (side, canvas)
{
    setTitle ("Drumpad");

    // for good; picking a "Semitones" value still ticks the hidden off-scale box
    for (auto* row : { (ItemComponent*) &scaleItem, (ItemComponent*) &showOffscaleItem, (ItemComponent*) &degreesItem })
        row->setShown (false);

    // Removes the semitones help recorded at construction; the index stays right only if the
    // overlay list has not changed since.
    helpOverlays.remove (semitonesHelpIndex);
    // The drumpad row offset gets a help text of its own.
    addHelp (semitonesItem, texts::drumpadRowOffsetHelp);
}

//==============================================================================
ChromaKeyboardMidiPanel::ChromaKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : KeyboardMidiPanel ("Keyboard", false, side, canvas)
{
}

void ChromaKeyboardMidiPanel::handleValueWritten (juce::ValueTree& written, const juce::Identifier& key)
{
    // The base handling runs first, so channel and pitch-bend range are already set when the
    // controller is switched off.
    KeyboardMidiPanel::handleValueWritten (written, key);

    // every switch of MPE, on or off, leaves the "Y rel" controller off
    if (key == juce::Identifier ("mpeEnabled"))
    {
        auto controller = child (child (keyAttributes(), v3::ids::CCYRelative), v3::ids::Controller);
        const auto& disabled = v3::ControllerInterface::property ("disabled");
        // The controller is marked disabled by writing the descriptor's maximum, through the undo
        // manager.
        disabled.set (controller, disabled.getMax(), undoManager);
    }
}
