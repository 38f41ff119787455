/*
 * Builds a small inspector from a test panel with a channel list, a hidden checkbox, a tab bar
 * whose first page holds an inverted checkbox, a warning, a colour picker and a swatch row, then
 * checks the text that InspectorStateDump::describe gives for it. Every checkbox and list row is
 * bound to one record before the panel is sized, so the dump shows values read from that record.
 * The last part starts a live dump into a temporary file, changes the record, pumps messages and
 * expects the new value in the file.
 */
#include "InspectorFixtures.h"

#include "inspector/CheckboxItem.h"
#include "inspector/ColorSelectorLab.h"
#include "inspector/InspectorStateDump.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SwatchManager.h"
#include "inspector/ToggleButtonsBar.h"
#include "inspector/WarningComponent.h"

#include <gtest/gtest.h>

using namespace inspector_test;

TEST (InspectorDump, ListsWhatIsShownAndIsRewrittenAfterAChange)
{
    // Both holders are static; `channel` spans 0 to 15, and the stored value 9 is expected in the
    // dump as 10.
    static const PropertyHolder<std::uint8_t> channel ("channel", 0, 15, "Channel");
    static const PropertyHolder<bool> disabled ("disabled", false, true, "Disabled");

    canvas_test::Canvas canvas;
    juce::Component inspector;
    TestPanel panel (canvas.side, canvas.canvas);
    inspector.addAndMakeVisible (panel);

    ListSelectorItem channelRow ("Channel", &channel, ItemComponent::topLevel);
    channelRow.setOptions (midiChannelOptions);
    CheckboxItem hidden ("Hidden", &disabled, ItemComponent::topLevel);
    // A row that is not shown is left out of the dump, so no "row Hidden" line is expected.
    hidden.setShown (false);
    ToggleButtonsBar tabs;
    ItemPanel page;
    CheckboxItem enabled ("Enabled", &disabled, ItemComponent::topLevel);
    // With `inverted` set, this row is expected as "on" while the record holds no "disabled"
    // property at all.
    enabled.inverted = true;
    page.addAndMakeVisible (enabled);
    tabs.addTab ("X", &page);
    // Tab Y has no page; tab lines are dropped from the compared text and only checked for
    // presence further down.
    tabs.addTab ("Y", nullptr);
    tabs.selectTab (0);
    WarningComponent warning;
    // The expected line shows the newline written as the two characters \n and the tab kept as a
    // real tab.
    warning.setText ("Warning!\n\tone");

    panel.add (channelRow, [&] { return channelRow.getItemHeight(); });
    panel.add (hidden, [&] { return hidden.getItemHeight(); });
    panel.add (tabs, [&] { return tabs.getPreferredHeight(); });
    panel.add (warning, [&] { return warning.getPreferredHeight(); });
    ColorSelectorLab picker;
    SwatchPalette palette;
    SwatchManager swatches (&palette);
    swatches.setColorSelectorLab (&picker);
    panel.add (picker, [] { return 200; });
    panel.add (swatches, [] { return 30; });
    picker.setCurrentColour (juce::Colour (0xff123456), false);
    // Clicking swatch "1" after the picker holds 0x123456 gives the swatch line that colour in its
    // second of eight slots, the others shown as "-".
    swatches.swatchClicked (dynamic_cast<SwatchButtonBase*> (gui_test::findNamed (swatches, "1")));

    juce::ValueTree record ("Record");
    record.setProperty ("channel", 9, nullptr);
    // All three rows, the one inside the tab page included, read the same record; the casts give
    // the initializer list a single element type.
    for (auto* row : { (ItemComponent*) &channelRow, (ItemComponent*) &hidden, (ItemComponent*) &enabled })
        row->setValueTree (record, nullptr);
    // A width of 230 is what gives the channel row the bounds 5 30 220 30 checked below.
    inspector.setSize (230, 600);
    panel.setBounds (inspector.getLocalBounds());

    // Without the bounds that follow " @ " on some lines.
    juce::StringArray lines;
    // Tab lines and empty lines are skipped, so the compared text holds one line per shown panel,
    // row, tab bar, warning, picker and swatch row.
    for (auto line : juce::StringArray::fromLines (InspectorStateDump::describe (inspector)))
        if (line.isNotEmpty() && ! line.startsWith ("tab "))
            lines.add (line.upToFirstOccurrenceOf (" @ ", false, false));

    EXPECT_EQ (lines.joinIntoString ("\n") + "\n",
               "panel Test Panel\n"
               "row Channel = 10\n"
               "tabs X|Y 0\n"
               "row Enabled = on\n"
               "warning Warning!\\n\tone\n"
               "picker 123456\n"
               "swatches - 123456 - - - - - -\n");

    EXPECT_TRUE (InspectorStateDump::describe (inspector).contains ("row Channel = 10 @ 5 30 220 30\n"));
    EXPECT_TRUE (InspectorStateDump::describe (inspector).contains ("tab Y @ "));

    // The live dump follows a refresh of any row.
    juce::TemporaryFile file;
    // The record change below goes to the bound channel row; after pumping, the file must hold the
    // new value, 3 shown as 4.
    InspectorStateDump dump (inspector, file.getFile());
    record.setProperty ("channel", 3, nullptr);
    gui_test::pumpMessages (50);
    EXPECT_TRUE (file.getFile().loadFileAsString().contains ("row Channel = 4 @ "));
}
