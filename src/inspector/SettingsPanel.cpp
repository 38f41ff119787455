/*
 * Implements the shared inspector panel: a viewport scrolls a content component that holds the
 * title and the rows a subclass places with layoutRows. setElement swaps the listened-to ValueTree
 * and the undo manager, then calls the subclass's bindItems. setOptionalTabsShown calls refresh
 * only on a real change. The controller and CV output helpers pick values from project usage
 * analysis and write them through the panel's undo manager. EmptyPanel replaces the layout with
 * one that only places the title.
 */
#include "SettingsPanel.h"
#include "InspectorStateDump.h"
#include "ItemComponent.h"

#include "model/RecordInterfaces.h"

SettingsPanel::SettingsPanel (juce::String titleText, SideInfoPanel& sidePanel, PadLayout& canvas)
    : title (titleText, false, true),
      sideInfoPanel (&sidePanel),
      padLayout (&canvas)
{
    setName (titleText);
    // Passing false keeps the viewport from owning the content, which is a member of the panel.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarThickness (4);
    // Only a vertical scroll bar is shown, never a horizontal one.
    viewport.setScrollBarsShown (true, false, false, false);
    addAndMakeVisible (viewport);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    content.addAndMakeVisible (title);
}

SettingsPanel::~SettingsPanel()
{
    // Stops listening before the members go, so the tree cannot call back into a panel being
    // destroyed.
    element.removeListener (this);

    // The overlays are removed from the end one at a time, and the owning array deletes each one.
    while (! helpOverlays.isEmpty())
        helpOverlays.removeLast();
}

void SettingsPanel::setTitle (const juce::String& newTitle)
{
    title.setTitle (newTitle);
    InspectorStateDump::noteChange();
}

void SettingsPanel::setElement (juce::ValueTree newElement, juce::UndoManager* undo)
{
    // The old tree is unhooked before the swap, so it stops calling back even if the new tree is
    // the same or invalid.
    element.removeListener (this);
    element = newElement;
    undoManager = undo;
    element.addListener (this);
    // bindItems runs after the undo manager is stored, so rows bind with the new one.
    bindItems();
}

void SettingsPanel::setOptionalTabsShown (bool shouldBeShown)
{
    // Setting the same value again does not refresh.
    if (optionalTabsShown == shouldBeShown)
        return;

    optionalTabsShown = shouldBeShown;
    refresh();
}

void SettingsPanel::addHelp (juce::Component& control, const juce::String& helpText)
{
    // The panel owns each overlay until it is destroyed.
    helpOverlays.add (new LearnInterface (&control, helpText, sideInfoPanel));
}

void SettingsPanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto corner = 7.0f;

    juce::Path background;
    // Example: a mask of 3 rounds only the two top corners.
    background.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                                    (roundedCorners & 1) != 0, (roundedCorners & 2) != 0,
                                    (roundedCorners & 4) != 0, (roundedCorners & 8) != 0);
    g.setColour (juce::Colour (0xff323238));
    g.fillPath (background);
}

void SettingsPanel::resized()
{
    viewport.setBounds (getLocalBounds());
}

void SettingsPanel::layoutRows (const RowList& rows)
{
    // Negative heights count as zero, both here and when placing the rows.
    int total = 0;

    for (const auto& row : rows)
        total += juce::jmax (0, row.second);

    // The rows stay clear of the scroll bar when there is one.
    const auto scroll = viewport.getViewPosition();
    // Example: a viewport 300 tall with 420 px of rows subtracts the 4 px bar from the content
    // width.
    const auto scrollBar = total > viewport.getHeight() ? viewport.getScrollBarThickness() : 0;
    content.setBounds (0, 0, juce::jmax (0, getWidth() - scrollBar), total);

    auto area = content.getLocalBounds();
    area.removeFromLeft (sideMargin);
    area.removeFromRight (sideMargin);

    int y = area.getY();

    for (const auto& [component, height] : rows)
    {
        const auto h = juce::jmin (juce::jmax (0, height), total - y);

        // A null entry only advances y, leaving a gap.
        if (component != nullptr)
            component->setBounds (area.getX(), y, area.getWidth(), h);

        y += h;
    }

    viewport.setViewPosition (scroll);
    InspectorStateDump::noteChange();
}

//==============================================================================
EmptyPanel::EmptyPanel (SideInfoPanel& side, PadLayout& canvas, int roundedCornerMask)
    : SettingsPanel ({}, side, canvas)
{
    setRoundedCorners (roundedCornerMask);
}

void EmptyPanel::resized()
{
    // The title sits at the top, inset by the side margin.
    auto area = getLocalBounds().reduced (sideMargin, 0);
    title.setBounds (area.removeFromTop (title.getPreferredHeight()));
}

//==============================================================================
void SettingsPanel::assignFreeControllerNumber (juce::ValueTree project, juce::ValueTree controller, int channel)
{
    // A Controller record keeps its number under its "value" property.
    assignFreeControllerNumber (project, controller, data_structure::v3::ControllerInterface::property ("value"), channel);
}

void SettingsPanel::assignFreeControllerNumber (juce::ValueTree project, juce::ValueTree record,
                                                const PropertyHolderBase& number, int channel)
{
    // Asks for one number on the channel and passes in the record's current number, so its own use
    // is left out.
    const auto present = static_cast<std::uint8_t> (number.get (record));
    const auto numbers = findLeastUsedControllers (project, channel, 1, { present });

    // An empty result leaves the number unchanged.
    if (! numbers.empty())
        number.set (record, numbers.front(), undoManager);   // the descriptor clamps it
}

void SettingsPanel::assignLeastUsedCvOutput (juce::ValueTree layout, juce::ValueTree cvOutput, const CvOutputUsage& elementUsage)
{
    data_structure::v5::Layout image;

    // If the layout cannot be written into the image, the output index is left alone.
    if (! writeLayoutImage (layout, image))
        return;

    data_structure::v4::CVOutputInterface::property ("index").set (cvOutput, findLeastUsedCvOutput (image, elementUsage),
                                                                   undoManager);
}

//==============================================================================
void ItemStruct::bindRows (const std::vector<ItemComponent*>& rows, const juce::ValueTree& record, juce::UndoManager* undo)
{
    // Each row gets the same record and undo manager.
    for (auto* row : rows)
        row->setValueTree (record, undo);
}
