/*
 * Builds the "TUNE" panels of the Ableton Live pad grid and of API zones. Each panel makes its
 * rows in its constructor and binds them in bindItems to the attribute record under the selected
 * element, reached through attributesOf. The zone panel also greys out the index choices the
 * project already uses. It recomputes them on binding and whenever its zoneIndex property changes.
 */
#include "PadAndZoneMidiPanels.h"

#include "model/RecordInterfaces.h"

namespace
{
    using namespace data_structure;
    constexpr auto topLevel = ItemComponent::topLevel;

    // Walks from the grid element to its attribute child, then to the attribute record that both
    // panels edit.
    juce::ValueTree attributesOf (const juce::ValueTree& element)
    {
        return v5::GridElementAttributeInterface::getAttributesOf (v5::GridElementInterface::getGridElementAttribute (element));
    }
}

//==============================================================================
AbletonLaunchPadMidiPanel::AbletonLaunchPadMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel ("Ableton LivePad", side, canvas),
      zoomItem ({}, nullptr, topLevel)
{
    zoomItem.setup ("Zoom", &v3::AbletonLivepadAttributesInterface::property ("zoomLevel"), topLevel, false);
    zoomItem.setOptions ({ { "Small", 0 }, { "Large", 1 } });
    addRow (zoomItem);
}

// The pad grid follows its zoom by itself; the panel has nothing to re-evaluate.
void AbletonLaunchPadMidiPanel::bindItems()
{
    zoomItem.setValueTree (attributesOf (element), undoManager);
}

//==============================================================================
APIZoneMidiPanel::APIZoneMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : MidiPanel ("API Zone", side, canvas),
      zoneIndexItem ("Zone Index", &v3::APIZoneAttributesInterface::property ("zoneIndex"), topLevel)
{
    addRow (zoneIndexItem);
}

void APIZoneMidiPanel::bindItems()
{
    zoneIndexItem.setValueTree (attributesOf (element), undoManager);
    refresh();
}

void APIZoneMidiPanel::refresh()
{
    auto& list = zoneIndexItem.getComboBox();

    // Re-enables every entry first, so an index freed since the last refresh becomes choosable
    // again.
    for (int i = 0; i < list.getNumItems(); ++i)
        list.setItemEnabled (list.getItemId (i), true);

    // The zone's own index is among them: it stays shown as the choice, but cannot be chosen again.
    for (auto index : getUsedAPIZoneIndexes (projectTree()))
        list.setItemEnabled (index + 1, false);
}

void APIZoneMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    if (key == juce::Identifier ("zoneIndex"))
        refresh();
}
