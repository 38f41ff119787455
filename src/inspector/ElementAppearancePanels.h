#pragma once

#include "AppearancePanel.h"
#include "StylePanel.h"

/*
    The appearance panels of single grid elements. Keys and buttons edit their
    style with a StylePanel; faders edit their bar, edge and background
    colours directly; API zones have no style section; everything else shows
    the empty default panel.
*/

/** Keys and buttons: a StylePanel offering the given kinds. */
class StyledElementAppearancePanel : public AppearancePanel
{
public:
    StyledElementAppearancePanel (juce::String title, const OptionList& styles, SwatchPalette* palette,
                                  SideInfoPanel& side, PadLayout& canvas);
    ~StyledElementAppearancePanel() override;

    void bindItems() override;

    StylePanel& getStylePanel() noexcept                { return stylePanel; }

protected:
    void addStyleRows (RowList& rows) override          { rows.push_back ({ &stylePanel, stylePanel.getPreferredHeight() }); }

    StylePanel stylePanel;
};

class KeyAppearancePanel final : public StyledElementAppearancePanel
{
public:
    KeyAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);
};

class ButtonAppearancePanel final : public StyledElementAppearancePanel
{
public:
    ButtonAppearancePanel (juce::String title, SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);
};

/**
    Faders: their bar, edge and background colours (and, in two dimensions, the
    off-zone intensity). An element whose style is not a fader's shows no
    style rows and nothing can write into it.
*/
class FaderAppearancePanel : public AppearancePanel
{
public:
    ~FaderAppearancePanel() override;

    void bindItems() override;

protected:
    FaderAppearancePanel (juce::String title, const char* propertiesRecord, bool withOffZone,
                          SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    void addStyleRows (RowList& rows) override;

    juce::Identifier propertiesRecord;
    ColorSelectorItem barItem, edgeItem, backgroundItem;
    std::unique_ptr<SliderItem> offZoneItem;
};

class Fader1DAppearancePanel final : public FaderAppearancePanel
{
public:
    Fader1DAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);
};

class Fader2DAppearancePanel final : public FaderAppearancePanel
{
public:
    Fader2DAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);
};

class APIZoneAppearancePanel final : public AppearancePanel
{
public:
    APIZoneAppearancePanel (SwatchPalette* palette, SideInfoPanel& side, PadLayout& canvas);

    void bindItems() override                           { bindSharedItems(); resized(); selectColourRowOnShow(); }

protected:
    bool hasStyleSection() const override               { return false; }
};

/** The empty panel of everything without an appearance panel of its own. */
class DefaultAppearancePanel final : public EmptyPanel
{
public:
    DefaultAppearancePanel (SideInfoPanel& side, PadLayout& canvas) : EmptyPanel (side, canvas, 13) {}
};
