#pragma once

#include "MidiPanel.h"
#include "inspector/ListSelectorItem.h"

/** The "TUNE" panel of the Ableton Live pad grid: how large its pads are drawn. */
class AbletonLaunchPadMidiPanel final : public MidiPanel
{
public:
    AbletonLaunchPadMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    ListSelectorItem zoomItem;
};

/**
    The "TUNE" panel of an API zone: the index that names the zone among the
    project's zones. Indexes some zone of the project already uses cannot be
    chosen; the list looks at the project when bound and after each change
    of the zone's own index.
*/
class APIZoneMidiPanel final : public MidiPanel
{
public:
    APIZoneMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override;
    void refresh() override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    ListSelectorItem zoneIndexItem;
};
