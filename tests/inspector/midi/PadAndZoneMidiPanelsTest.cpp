// The panels of the Ableton Live pads and of API zones in the inspector on a
// real canvas: the zoom the pads are drawn at, and the zone indexes a zone
// may take while others of the project use theirs.

#include "MidiPanelTestFixtures.h"

#include <gtest/gtest.h>

using namespace midi_panel_test;
using inspector_test::findRecord;

namespace
{
    juce::ValueTree attributesOf (const juce::ValueTree& element)
    {
        // Zone and pad attributes sit in the first child of the element's GridElementAttribute
        // record.
        return findRecord (element, "GridElementAttribute").getChild (0);
    }

    /** The zone indexes whose entries cannot be chosen. */
    std::vector<int> disabledIndexes (APIZoneMidiPanel& panel)
    {
        std::vector<int> disabled;
        auto& list = panel.zoneIndexItem.getComboBox();

        // JUCE ComboBox ids must be non-zero, so each entry's id is its index plus 1; subtracting
        // 1 turns the ids back into indexes.
        for (int i = 0; i < list.getNumItems(); ++i)
            if (! list.isItemEnabled (list.getItemId (i)))
                disabled.push_back (list.getItemId (i) - 1);

        return disabled;
    }

    juce::ValueTree layoutOfSlot (const juce::ValueTree& project, int slot)
    {
        // Follows ProjectLayouts, the slot, its first revision and its Layout; appending there
        // puts elements into another slot without the canvas or undo.
        return project.getChildWithName ("ProjectLayouts").getChild (slot)
                      .getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout");
    }

    v5::GridElement zoneWithIndex (int index, juce::Rectangle<int> area)
    {
        auto record = defaults::apiZone (area);
        // The zone index is stored as the first attribute byte.
        record.attributes[0] = (std::uint8_t) index;
        return record;
    }
}

//==============================================================================
TEST (PadAndZoneMidiPanels, TheLivePadsZoomWithoutMovingAndUndoRestoresIt)
{
    Inspector fixture;
    auto pads = fixture.place (defaults::livePads (1));
    auto& panel = fixture.shown<AbletonLaunchPadMidiPanel>();
    EXPECT_EQ (column (panel), (Texts { "Ableton LivePad", "Zoom" }));

    auto attributes = attributesOf (pads);
    const auto area = areaOf (pads);
    const auto position = stored (attributes, "position");

    const auto initial = stored (attributes, "zoomLevel");

    // Switches away from the initial zoom, back, and away again, taking the initial level to be 0
    // or 1; each choice is undone and redone, so the next round starts from the chosen level.
    for (auto zoom : { 1 - initial, initial, 1 - initial })
    {
        const auto text = zoom == 1 ? "Large" : "Small";
        const auto before = stored (attributes, "zoomLevel");
        choose (panel.zoomItem, zoom);
        EXPECT_EQ (stored (attributes, "zoomLevel"), zoom);
        EXPECT_EQ (panel.zoomItem.getValueText(), text);
        // Zooming leaves the element's area and its stored position as they were.
        EXPECT_EQ (areaOf (pads), area);
        EXPECT_EQ (stored (attributes, "position"), position);

        fixture.undo().undo();
        EXPECT_EQ (stored (attributes, "zoomLevel"), before);
        fixture.undo().redo();
    }
}

TEST (PadAndZoneMidiPanels, IndexesOtherZonesUseCannotBeChosen)
{
    // { indexes of the zones in the edited layout, in another slot } -> entries disabled
    const struct { std::vector<int> here, elsewhere; std::vector<int> disabled; } cases[] {
        { { 0 },        {},    { 0 } },           // the shown zone's own index too
        { { 3, 5, 0 },  {},    { 0, 3, 5 } },
        { { 3, 0 },     { 5 }, { 0, 3, 5 } },     // every slot of the project counts
        { { 5, 5, 0 },  {},    { 0, 5 } },
    };

    for (const auto& c : cases)
    {
        // A fresh fixture per case, so zones from earlier cases are not counted.
        Inspector fixture;
        // Each zone, in either slot, sits 4 cells right of the one before, so none overlap.
        int x = 0;

        for (auto index : c.elsewhere)
            layoutOfSlot (fixture.projects.project, 3).appendChild (v5::GridElementInterface::createValueTree (zoneWithIndex (index, { x++ * 4, 0, 4, 4 })), nullptr);

        for (auto index : c.here)
            ASSERT_TRUE (fixture.insert (zoneWithIndex (index, { x++ * 4, 0, 4, 4 })));

        fixture.settle();
        // The panel shows the last inserted zone, so its value is the last index in here; a
        // repeated index such as the two 5s disables a single entry.
        auto& panel = fixture.shown<APIZoneMidiPanel>();
        EXPECT_EQ (column (panel), (Texts { "API Zone", "Zone Index" }));
        EXPECT_EQ (panel.zoneIndexItem.getComboBox().getNumItems(), 128);
        EXPECT_EQ (disabledIndexes (panel), c.disabled);
        EXPECT_EQ (panel.zoneIndexItem.getValueText(), juce::String (c.here.back()));
    }
}

TEST (PadAndZoneMidiPanels, ChoosingAnIndexUpdatesWhatEveryZonesListOffers)
{
    Inspector fixture;
    ASSERT_TRUE (fixture.insert (zoneWithIndex (5, { 0, 0, 4, 4 })));
    ASSERT_TRUE (fixture.insert (zoneWithIndex (7, { 4, 0, 4, 4 })));
    // The zone with index 7, kept to be selected later.
    auto third = fixture.lastElement()->getElementTree();
    auto zone = fixture.place (zoneWithIndex (3, { 8, 0, 4, 4 }));
    auto& panel = fixture.shown<APIZoneMidiPanel>();
    EXPECT_EQ (disabledIndexes (panel), (std::vector<int> { 3, 5, 7 }));

    // Choosing 4 frees 3 and takes 4 in the shown zone's list.
    choose (panel.zoneIndexItem, 4);
    EXPECT_EQ (stored (attributesOf (zone), "zoneIndex"), 4);
    EXPECT_EQ (disabledIndexes (panel), (std::vector<int> { 4, 5, 7 }));

    // another zone's list, when it is shown, offers 3 again
    fixture.select (third);
    // The same panel object now shows the other zone.
    EXPECT_EQ (panel.getElement(), third);
    EXPECT_EQ (disabledIndexes (panel), (std::vector<int> { 4, 5, 7 }));

    // Undo brings 3 back; the list is rebuilt when the zone is selected again.
    fixture.undo().undo();
    EXPECT_EQ (stored (attributesOf (zone), "zoneIndex"), 3);
    fixture.select (zone);
    EXPECT_EQ (disabledIndexes (panel), (std::vector<int> { 3, 5, 7 }));
}

TEST (PadAndZoneMidiPanels, TheirRowsCarryNoHoverHelp)
{
    Inspector fixture;
    // Put on the desktop and shown so that hover help can be checked; it is removed at the end.
    fixture.inspector.addToDesktop (0);
    fixture.inspector.setVisible (true);

    fixture.place (defaults::livePads (1));
    auto& pads = fixture.shown<AbletonLaunchPadMidiPanel>();
    // The empty braces expect no help text on the row.
    expectHoverHelp (pads, fixture.side, { { "Zoom", &pads.zoomItem, {} } });

    fixture.place (zoneWithIndex (3, { 30, 0, 4, 4 }));   // beside the pads, which take the left half
    auto& zone = fixture.shown<APIZoneMidiPanel>();
    expectHoverHelp (zone, fixture.side, { { "Zone Index", &zone.zoneIndexItem, {} } });

    fixture.inspector.removeFromDesktop();
}
