#pragma once

#include "MidiItemStruct.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SliderRow.h"

/*
    The row groups of a key's or keyboard's expression settings: velocity,
    lift, pressure, vibrato and glissando. Each tune has an "Enabled" box
    first; while a tune is off only that box shows.
*/

/** What every tune group shares: the enable box, binding every row to the record, visibility. */
class TuneItemStruct : public ItemStruct
{
public:
    /** Binds every row, shown or not, to the tune record itself, then applies the visibility. */
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the rows but "Enabled" exactly while the tune is on. */
    void updateVisibility (const juce::ValueTree& record);

    EnableItem enabledItem;

protected:
    explicit TuneItemStruct (const PropertyHolderBase& disabled);

    /** Rows bound to the record that no panel shows. */
    std::vector<ItemComponent*> unlistedItems;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuneItemStruct)
};

/** `VelocityTune` and `LiftTune`: on/off and intensity. No panel builds them today. */
class IntensityTuneItemStruct : public TuneItemStruct
{
public:
    NonNumericSliderItem intensityItem;

protected:
    IntensityTuneItemStruct (const PropertyHolderBase& disabled, const PropertyHolderBase& intensity);
};

struct VelocityTuneItemStruct final : IntensityTuneItemStruct   { VelocityTuneItemStruct(); };
struct LiftTuneItemStruct final : IntensityTuneItemStruct       { LiftTuneItemStruct(); };

/** `PressureTune`: channel or polyphonic aftertouch and its range. */
class PressureTuneItemStruct final : public TuneItemStruct
{
public:
    PressureTuneItemStruct();

    ListSelectorItem typeItem;
    ListSelectorItem trackingItem;
    ListSelectorItem filterItem;
    DoubleSliderItem minMaxItem;
    NonNumericSliderItem intensityItem;
    NonNumericSliderItem smoothingItem;
};

/** `VibratoTune`: how strongly a wiggling finger bends the pitch, and how fast it settles back. */
class VibratoTuneItemStruct final : public TuneItemStruct
{
public:
    VibratoTuneItemStruct();

    ListSelectorItem styleItem;
    SliderItem strengthItem;
    NonNumericSliderItem returnSpeedItem;
};

/** `GlissandoTune`: sliding between the keys of a keyboard. */
class GlissandoTuneItemStruct final : public TuneItemStruct
{
public:
    GlissandoTuneItemStruct();

    EnableItem verticalItem;
    CheckboxItem retriggerItem;
    ListSelectorItem tuneLocationItem;
    NonNumericSliderItem smoothingItem;
    SliderItem inTuneWidthItem;
};

/** The vibrato strength bubble: the stored 0..255 as 0.00 to 4.00. */
juce::String vibratoStrengthText (int value);
