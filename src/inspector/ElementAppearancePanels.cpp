/*
 * Builds the appearance panels for keys, buttons, faders and API zones on AppearancePanel. Key and
 * button panels add a style editor bound to the element's Style child. Fader panels instead own
 * bar, edge and background colour rows, plus an off-zone slider for the 2D fader, all bound to one
 * named properties record. Each bindItems binds the shared items and then the panel's own, then
 * calls resized and selectColourRowOnShow.
 */
#include "ElementAppearancePanels.h"

#include "model/RecordInterfaces.h"

//==============================================================================
StyledElementAppearancePanel::StyledElementAppearancePanel (juce::String title, const OptionList& styles, SwatchPalette* palette,
                                                            SideInfoPanel& side, PadLayout& canvas)
    : AppearancePanel (title, palette, side, canvas)
{
    addStyleEditor (stylePanel, styles);
}

StyledElementAppearancePanel::~StyledElementAppearancePanel()
{
    // The style editor's rows go before the base.
    releaseColourRows();
    // Detached after the colour rows are released, so the editor no longer points to a panel being
    // destroyed.
    stylePanel.setParentPanel (nullptr);
}

void StyledElementAppearancePanel::bindItems()
{
    bindSharedItems ([this] { stylePanel.setValueTree (element.getChildWithName ("Style"), undoManager); });
    resized();
    selectColourRowOnShow();
}

KeyAppearancePanel::KeyAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : StyledElementAppearancePanel ("Key", keyStyleOptions, palette, side, canvas)
{
}

ButtonAppearancePanel::ButtonAppearancePanel (juce::String title, SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : StyledElementAppearancePanel (title, { { "Solid Color", 0 }, { "Dual Intensity", 30 }, { "Dual Color", 31 }, { "Center Fill", 32 } },
                                    palette, side, canvas)
{
    // Button panels never show the style editor's intensity rows.
    stylePanel.hideIntensityRows();
}

//==============================================================================
FaderAppearancePanel::FaderAppearancePanel (juce::String title, const char* record, bool withOffZone,
                                            SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : AppearancePanel (title, palette, side, canvas),
      propertiesRecord (record),
      barItem ("Bar", &StyleItemStruct::propertyOf (propertiesRecord, "barColor"), ItemComponent::topLevel),
      edgeItem ("Edge", &StyleItemStruct::propertyOf (propertiesRecord, "edgeColor"), ItemComponent::topLevel),
      backgroundItem ("Background", &StyleItemStruct::propertyOf (propertiesRecord, "backgroundColor"), ItemComponent::topLevel)
{
    // Each colour row is registered with the base as a colour selector and placed in the content,
    // in bar, edge, background order.
    for (auto* row : { &barItem, &edgeItem, &backgroundItem })
    {
        addColorSelectorItem (row);
        content.addAndMakeVisible (row);
    }

    if (withOffZone)
    {
        // Only a panel built withOffZone owns this slider; otherwise offZoneItem stays null, which
        // bindItems and addStyleRows check.
        offZoneItem = std::make_unique<SliderItem> ("OffZone int", &StyleItemStruct::propertyOf (propertiesRecord, "offZoneIntensity"),
                                                    ItemComponent::topLevel);
        content.addAndMakeVisible (*offZoneItem);
        addHelp (*offZoneItem, "Set the Off-zone color with a fade between bar and background colors");
    }
}

FaderAppearancePanel::~FaderAppearancePanel()
{
    // The rows go before the base: they must not be told of anything on the way.
    releaseColourRows();
}

void FaderAppearancePanel::bindItems()
{
    bindSharedItems();

    // Only a fader's own style record is edited here; any other kind is left alone.
    auto properties = StylePanel::propertiesOf (element.getChildWithName ("Style"));
    // The properties tree must have this panel's record type, such as "Fader2DProperties" for the
    // 2D panel.
    const bool ownStyle = properties.hasType (propertiesRecord);

    // On a mismatch the rows below are bound to an empty tree and hidden.
    if (! ownStyle)
        properties = {};

    std::vector<ItemComponent*> rows { &barItem, &edgeItem, &backgroundItem };

    if (offZoneItem != nullptr)
        rows.push_back (offZoneItem.get());

    for (auto* row : rows)
    {
        row->setValueTree (properties, undoManager);
        row->setShown (ownStyle);
    }

    // The picker edits the bar from the start, not the row bound last.
    if (ownStyle)
        selectColourRow (&barItem);

    resized();
    selectColourRowOnShow();
}

void FaderAppearancePanel::addStyleRows (RowList& rows)
{
    // The casts make the list's element type ItemComponent*.
    for (ItemComponent* row : { (ItemComponent*) &barItem, (ItemComponent*) &edgeItem, (ItemComponent*) &backgroundItem })
        rows.push_back ({ row, row->getItemHeight() });

    if (offZoneItem != nullptr)
        rows.push_back ({ offZoneItem.get(), offZoneItem->getItemHeight() });
}

Fader1DAppearancePanel::Fader1DAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : FaderAppearancePanel ("Fader1D", "Fader1DProperties", false, palette, side, canvas)
{
}

Fader2DAppearancePanel::Fader2DAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : FaderAppearancePanel ("Fader2D", "Fader2DProperties", true, palette, side, canvas)
{
}

//==============================================================================
APIZoneAppearancePanel::APIZoneAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : AppearancePanel ("API Zone", palette, side, canvas)
{
}
