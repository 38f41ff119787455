/*
 * Builds and drives the MIDI settings panel of a one- or two-dimensional fader. The constructor
 * adds the rows in display order and attaches assignment handlers to the switches of each CV
 * output and controller, and the pressure switch also changes the slide animation. bindItems
 * attaches every row group to the element's attributes tree and its children, then calls refresh.
 * refresh recomputes visibility from the records, checks controller and output usage across the
 * element record and lays the panel out again. The one-dimensional panel has no X axis, and its X
 * rows are bound to an empty tree.
 */
#include "FaderMidiPanels.h"

#include "model/RecordInterfaces.h"
#include "ui/UiTexts.h"

namespace
{
    using namespace data_structure;
    constexpr auto topLevel = ItemComponent::topLevel;

    // Shape codes written to the slide animation event: haloShape while pressure is on,
    // disabledShape while it is off.
    constexpr int haloShape = 2, disabledShape = 7;
}

// is2D picks the record-type name and, for channel and initial Y, the Fader2D or Fader1D holder.
// Initial X always uses the Fader2D key and is only added and bound on the 2D panel.
FaderMidiPanel::FaderMidiPanel (bool is2D, SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel (is2D ? "Fader2D" : "Fader1D", side, canvas),
      channelItem ({}, nullptr, topLevel),
      initialXItem ("Initial X", "Min", "Max", &v4::Fader2DAttributesInterface::property ("initialXvalue"), topLevel),
      initialYItem ("Initial Y", "Min", "Max",
                    is2D ? &v4::Fader2DAttributesInterface::property ("initialYValue")
                         : &v4::Fader1DAttributesInterface::property ("initialYValue"), topLevel),
      twoDimensional (is2D)
{
    // The channel row is constructed empty above and gets its label and is2D-dependent holder
    // here.
    channelItem.setup ("Channel", is2D ? &v4::Fader2DAttributesInterface::property ("midiChannel")
                                       : &v4::Fader1DAttributesInterface::property ("midiChannel"), topLevel, false);
    channelItem.setOptions (midiChannelOptions);

    // Rows appear in the order they are added, so these calls fix the panel's top-to-bottom
    // layout.
    addHeader ("Midi Output");
    addGroup (destinations);
    addHeader ("Midi");

    // the one-dimensional panel warns under "Midi", the two-dimensional one under "Control Change"
    if (! twoDimensional)
        addWarning (ccWarning);

    addRow (channelItem, texts::midiChannelHelp);

    if (twoDimensional)
        addRow (initialXItem, texts::faderInitialPositionHelp);

    addRow (initialYItem, texts::faderInitialPositionHelp);
    addSeparator();
    addHeader ("Control Change");

    // For both control change and voltage, the pages run Pressure, then X abs on the 2D panel
    // only, then Y abs.
    std::vector<Page> ccPages { controlChangePage ("Pressure", ccPressure, texts::ccPressureHelp) };
    std::vector<Page> cvPages { voltageRangePage ("Pressure", cvPressure) };

    if (twoDimensional)
    {
        addWarning (ccWarning);
        ccPages.push_back (controlChangePage ("X abs", ccXAbsolute, texts::ccXAbsoluteHelp));
        cvPages.push_back (voltageRangePage ("X abs", cvXAbsolute));
    }

    ccPages.push_back (controlChangePage ("Y abs", ccYAbsolute, texts::ccYAbsoluteHelp));
    cvPages.push_back (voltageRangePage ("Y abs", cvYAbsolute));
    addBar (ccPages, 1);

    addSeparator();
    addHeader ("Control Voltage");
    addWarning (cvWarning);
    addBar (cvPages, 1);

    // The C-style casts give the initializer list a single element type; all three gesture types
    // derive from CVGestureAbsoluteItemStruct.
    for (auto* gesture : { (CVGestureAbsoluteItemStruct*) &cvPressure, (CVGestureAbsoluteItemStruct*) &cvXAbsolute,
                           (CVGestureAbsoluteItemStruct*) &cvYAbsolute })
    {
        // the output switched on moves off the outputs others use; only its own present output is discounted
        auto& output = gesture->continuous.output;
        assignOutputWhenSwitchedOn (output, [&output] { return presentOutputUsage (output); });
    }

    // Reads the element's channel when called rather than now, so later channel changes reach the
    // controller assignment.
    const auto channel = [this] { return v5::GridElementInterface::getMidiChannel (element); };
    assignControllerWhenSwitchedOn (ccXAbsolute.controller, channel);
    assignControllerWhenSwitchedOn (ccYAbsolute.controller, channel);
    assignControllerWhenSwitchedOn (ccPressure.controller, channel);

    // Copies whatever handler is present now, so taking it after the controller assignments keeps
    // any handler they installed. The wrapper updates the animation first and then runs that copy.
    auto assignOnSwitchOn = ccPressure.controller.enabledItem.onValueWritten;
    ccPressure.controller.enabledItem.onValueWritten = [this, assignOnSwitchOn] (juce::ValueTree& controller, const juce::Identifier& key)
    {
        pressureSwitched (controller);
        assignOnSwitchOn (controller, key);
    };
}

juce::ValueTree FaderMidiPanel::attributes() const
{
    return v5::GridElementAttributeInterface::getAttributesOf (v5::GridElementInterface::getGridElementAttribute (element));
}

void FaderMidiPanel::pressureSwitched (juce::ValueTree& controller)
{
    // getChildWithName yields an invalid tree when a level is missing, and further lookups on an
    // invalid tree stay invalid, so one isValid check covers the whole chain.
    auto event = element.getChildWithName (v2::ids::Animations).getChildWithName (v2::ids::AnimationSlide)
                        .getChildWithName (v2::ids::AnimationEvent);

    if (event.isValid())
        v2::AnimationEventInterface::property ("shape").set (event, midi_rows::isDisabled (controller) ? disabledShape : haloShape,
                                                             undoManager);
}

void FaderMidiPanel::bindItems()
{
    const auto a = attributes();

    destinations.bindTree (a.getChildWithName (v4::ids::MidiOutputDest), undoManager);
    channelItem.setValueTree (a, undoManager);
    // The 1D panel binds its X rows to an empty tree.
    initialXItem.setValueTree (twoDimensional ? a : juce::ValueTree(), undoManager);
    initialYItem.setValueTree (a, undoManager);
    ccXAbsolute.bindTree (twoDimensional ? a.getChildWithName (v3::ids::CCXAbsolute) : juce::ValueTree(), undoManager);
    ccYAbsolute.bindTree (a.getChildWithName (v3::ids::CCYAbsolute), undoManager);
    ccPressure.bindTree (a.getChildWithName (v3::ids::CCPressure), undoManager);
    cvPressure.bindTree (a.getChildWithName (v4::ids::CVPressure), undoManager);
    cvYAbsolute.bindTree (a.getChildWithName (v4::ids::CVYAbsolute), undoManager);
    cvXAbsolute.bindTree (twoDimensional ? a.getChildWithName (v4::ids::CVXAbsolute) : juce::ValueTree(), undoManager);
    // refresh runs last so that visibility and usage checks match the newly bound element.
    refresh();
}

void FaderMidiPanel::refresh()
{
    const auto a = attributes();

    // Each struct reads its own child; when a child is missing, getChildWithName passes an invalid
    // tree.
    ccXAbsolute.updateVisibility (a.getChildWithName (v3::ids::CCXAbsolute));
    ccYAbsolute.updateVisibility (a.getChildWithName (v3::ids::CCYAbsolute));
    ccPressure.updateVisibility (a.getChildWithName (v3::ids::CCPressure));

    cvPressure.updateVisibility (a.getChildWithName (v4::ids::CVPressure));
    cvYAbsolute.updateVisibility (a.getChildWithName (v4::ids::CVYAbsolute));
    cvXAbsolute.updateVisibility (a.getChildWithName (v4::ids::CVXAbsolute));

    v5::GridElement record;
    // Usage is counted only when elementRecord fills record; otherwise default-constructed tables
    // are passed to checkUsage.
    const auto recorded = elementRecord (record);
    const auto controllers = recorded ? countGridElementCCUsage (record) : CCUsageTable {};
    const auto outputs = recorded ? countGridElementCvOutputUsage (record) : CvOutputUsage {};
    checkUsage (&controllers, &outputs);
    // Lays the panel out again, because the visibility changes above alter which rows take space.
    resized();
}
