#include "ElementAppearancePanels.h"

#include "model/DataVersions.h"
#include "model/RecordDeclaration.h"
#include "model/RecordInterfaces.h"
#include "model/SchemaVersion.h"

namespace
{
    using namespace data_structure;

    const PropertyHolderBase* version2Property (const juce::Identifier& record, const char* key)
    {
        auto* declaration = schemaOfVersion (2).findOwnDeclaration (record);
        return declaration != nullptr ? declaration->findProperty (key) : nullptr;
    }

    juce::ValueTree stylePropertiesOf (const juce::ValueTree& element)
    {
        return v3::StyleAttributesInterface::getProperties (
            v3::StyleInterface::getStyleAttributes (element.getChildWithName ("Style")));
    }
}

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
    stylePanel.setParentPanel (nullptr);
}

void StyledElementAppearancePanel::bindItems()
{
    stylePanel.setValueTree (element.getChildWithName ("Style"), undoManager);
    bindSharedItems();
    resized();
}

KeyAppearancePanel::KeyAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : StyledElementAppearancePanel ("Key", keyStyleOptions, palette, side, canvas)
{
}

ButtonAppearancePanel::ButtonAppearancePanel (juce::String title, SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : StyledElementAppearancePanel (title, { { "Solid Color", 0 }, { "Dual Intensity", 30 }, { "Dual Color", 31 }, { "Center Fill", 32 } },
                                    palette, side, canvas)
{
    stylePanel.hideIntensityRows();
}

//==============================================================================
FaderAppearancePanel::FaderAppearancePanel (juce::String title, const char* record, bool withOffZone,
                                            SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas)
    : AppearancePanel (title, palette, side, canvas),
      propertiesRecord (record),
      barItem ("Bar", version2Property (propertiesRecord, "barColor"), ItemComponent::topLevel),
      edgeItem ("Edge", version2Property (propertiesRecord, "edgeColor"), ItemComponent::topLevel),
      backgroundItem ("Background", version2Property (propertiesRecord, "backgroundColor"), ItemComponent::topLevel)
{
    for (auto* row : { &barItem, &edgeItem, &backgroundItem })
    {
        addColorSelectorItem (row);
        content.addAndMakeVisible (row);
    }

    if (withOffZone)
    {
        offZoneItem = std::make_unique<SliderItem> ("OffZone int", version2Property (propertiesRecord, "offZoneIntensity"),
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

    // Only a fader's own style record is edited here; any other kind is left alone.
    auto properties = stylePropertiesOf (element);
    const bool ownStyle = properties.hasType (propertiesRecord);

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

    if (ownStyle)
        barItem.button.triggerClick();

    bindSharedItems();
    resized();
}

void FaderAppearancePanel::addStyleRows (RowList& rows)
{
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
