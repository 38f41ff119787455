/*
 * Builds the inspector panel of a single key. The constructor adds every row and bar in display
 * order and wires the handlers; bindItems attaches them to the key's attribute record, and refresh
 * updates visibility, usage warnings and layout. All key data is reached through keyAttributes,
 * the attributes of the element's grid-element attribute. gestures groups the five control-change
 * and seven control-voltage structs so they bind and update as one. Edits to the relative
 * gestures' ranges or initial values pass through constrainInitialValues.
 */
#include "KeyMidiPanel.h"

#include "model/RecordInterfaces.h"
#include "ui/UiTexts.h"

namespace
{
    using namespace data_structure;
    // Passed as the level of every row built here.
    constexpr auto topLevel = ItemComponent::topLevel;
}

// The channel row is built empty and set up in the body, so it can take an option list of its own.
KeyMidiPanel::KeyMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel ("Key", side, canvas),
      channelItem ({}, nullptr, topLevel),
      pitchBendRangeItem ("PB Range", &v4::VibratoTuneInterface::property ("pitchBendRange"), topLevel)
{
    // The row lists midiChannelOptions rather than the range of the descriptor it edits.
    channelItem.setup ("Channel", &v5::KeyAttributesInterface::property ("midiChannel"), topLevel, false);
    channelItem.setOptions (midiChannelOptions);

    addHeader ("Midi Output");
    addGroup (destinations);
    addHeader ("Midi");
    addRow (channelItem, texts::midiChannelHelp);
    addHeader ("Note");
    addRow (note.rootItem, texts::rootNoteHelp);
    addRow (note.octaveItem, texts::octaveHelp);
    addRow (pitchBendRangeItem, texts::pitchbendRangeHelp);

    addSeparator();
    addHeader ("Expressivity Tune");
    // The bar pointer is kept on the panel after construction.
    expressivityBar = &addBar ({ { "Pressure", { &pressureTune }, texts::aftertouchHelp },
                                 { "Vibrato", { &vibratoTune }, texts::vibratoHelp } }, 0);

    addSeparator();
    addHeader ("Control Change");
    addWarning (ccWarning);
    addBar ({ { "Pressure", { &ccPressure }, texts::ccPressureHelp },
              { "X abs", { &ccXAbsolute }, texts::ccXAbsoluteHelp },
              { "Y abs", { &ccYAbsolute }, texts::ccYAbsoluteHelp } }, 1);
    addBar ({ { "X rel", { &ccXRelative }, texts::ccXRelativeHelp },
              { "Y rel", { &ccYRelative }, texts::ccYRelativeHelp } }, 0);

    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addGroup (cvNote, texts::keyCvOutputsHelp);
    // The three CV bars are kept so refresh can show or hide them all with the CV block.
    cvBars[0] = &addBar ({ voltageRangePage ("CV Velocity", cvVelocity), voltageRangePage ("CV Pressure", cvPressure) }, 1);
    cvBars[1] = &addBar ({ voltageRangePage ("CV X abs", cvXAbsolute), voltageRangePage ("CV Y abs", cvYAbsolute) }, 1);
    cvBars[2] = &addBar ({ { "CV X rel", { &cvXRelative } }, { "CV Y rel", { &cvYRelative } } }, 1);

    // Handlers: a controller or the note block's output switched on gets a free one.
    for (auto* source : { (CCSourceItemStruct*) &ccXAbsolute, (CCSourceItemStruct*) &ccYAbsolute, (CCSourceItemStruct*) &ccPressure,
                          (CCSourceItemStruct*) &ccXRelative, (CCSourceItemStruct*) &ccYRelative })
        assignControllerWhenSwitchedOn (source->controller, [this] { return v5::GridElementInterface::getMidiChannel (element); });

    // The note output is chosen against the key's usage as counted from its grid-element record.
    assignOutputWhenSwitchedOn (cvNote.output, [this] { return gridElementOutputs(); });

    // One guard is shared by the range and initial-value rows of all four relative gestures, so
    // editing either end of a range or the initial value goes through the same check.
    const auto guard = [this] (juce::ValueTree& written, const juce::Identifier& key) { constrainInitialValues (written, key); };

    for (auto* row : { (ItemComponent*) &ccXRelative.attributes.minMaxItem, (ItemComponent*) &ccXRelative.initialValueItem,
                       (ItemComponent*) &ccYRelative.attributes.minMaxItem, (ItemComponent*) &ccYRelative.initialValueItem,
                       (ItemComponent*) &cvXRelative.continuous.minMaxItem, (ItemComponent*) &cvXRelative.initialValueItem,
                       (ItemComponent*) &cvYRelative.continuous.minMaxItem, (ItemComponent*) &cvYRelative.initialValueItem })
        row->onValueWritten = guard;
}

juce::ValueTree KeyMidiPanel::keyAttributes() const
{
    // The grid-element attribute is taken from the element first, and its attributes returned.
    return v5::GridElementAttributeInterface::getAttributesOf (v5::GridElementInterface::getGridElementAttribute (element));
}

KeyGestureGroups KeyMidiPanel::gestures()
{
    // A new grouping on each call, always in the order controller X abs, Y abs, pressure, X rel, Y
    // rel, then the seven voltage structs.
    return { ccXAbsolute, ccYAbsolute, ccPressure, ccXRelative, ccYRelative,
             cvNote, cvVelocity, cvPressure, cvXAbsolute, cvYAbsolute, cvXRelative, cvYRelative };
}

void KeyMidiPanel::bindItems()
{
    const auto k = keyAttributes();
    const auto child = [] (const juce::ValueTree& parent, const juce::Identifier& type) { return parent.getChildWithName (type); };

    // Every tree bound here is the key record or a child of it.
    destinations.bindTree (child (k, v4::ids::MidiOutputDest), undoManager);
    channelItem.setValueTree (k, undoManager);
    note.bindTree (child (k, v4::ids::Note), undoManager);
    // Pitch-bend range reads from the vibrato child, so this row and vibratoTune edit the same
    // tree.
    pitchBendRangeItem.setValueTree (child (k, v4::ids::VibratoTune), undoManager);
    pressureTune.bindTree (child (k, v5::ids::PressureTune), undoManager);
    vibratoTune.bindTree (child (k, v4::ids::VibratoTune), undoManager);
    gestures().bind (k, undoManager);
    refresh();
}

void KeyMidiPanel::refresh()
{
    const auto k = keyAttributes();

    pressureTune.updateVisibility (k.getChildWithName (v5::ids::PressureTune));
    vibratoTune.updateVisibility (k.getChildWithName (v4::ids::VibratoTune));
    // The group reports whether the CV block is on; all three CV bars follow that.
    const auto cvOn = gestures().updateVisibility (k);

    for (auto* bar : cvBars)
        bar->setShown (cvOn);

    v5::GridElement record;
    // If converting the grid element fails, both usage tables fall back to default-constructed
    // ones.
    const auto recorded = elementRecord (record);
    const auto controllers = recorded ? countGridElementCCUsage (record) : CCUsageTable {};
    const auto outputs = recorded ? countGridElementCvOutputUsage (record) : CvOutputUsage {};
    checkUsage (&controllers, &outputs);
    resized();
}

void KeyMidiPanel::constrainInitialValues (juce::ValueTree& written, const juce::Identifier& key)
{
    // The final false is where the keyboard panel passes true.
    constrainRelativeInitialValues (written, key, keyAttributes(), ccXRelative, ccYRelative, cvXRelative, cvYRelative, false);
}
