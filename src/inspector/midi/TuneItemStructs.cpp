/*
 * Builds the row groups for the expression tunes and the text of the vibrato strength bubble. Each
 * group's constructor sets each row's key and list options. It also decides which rows go to
 * items, which panels lay out, and which go to unlistedItems, which are bound but not shown.
 * TuneItemStruct::bindTree binds both sets to the tune record, then applies the visibility from
 * the record's disable flag.
 */
#include "TuneItemStructs.h"

#include "model/RecordInterfaces.h"

#include <cmath>

namespace
{
    using namespace data_structure;

    // Pressure keys come from the v5 interface and vibrato and glissando keys from v4; velocity
    // and lift use v3 directly.
    const PropertyHolderBase& pressureKey (const char* key)     { return v5::PressureTuneInterface::property (key); }
    const PropertyHolderBase& vibratoKey (const char* key)      { return v4::VibratoTuneInterface::property (key); }
    const PropertyHolderBase& glissandoKey (const char* key)    { return v4::GlissandoTuneInterface::property (key); }

    constexpr auto topLevel = ItemComponent::topLevel;
}

juce::String vibratoStrengthText (int value)
{
    // Worked value: 128 gives 2.0078, which is rounded to 2.01 and shown as "2.01"; 255 gives
    // "4.00".
    auto strength = (float) value * 0.015686275f;    // 4 / 255
    strength = std::round (strength * 100.0f) / 100.0f;
    return juce::String (strength, 2);
}

//==============================================================================
TuneItemStruct::TuneItemStruct (const PropertyHolderBase& disabled)
    : enabledItem (disabled)
{
}

void TuneItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    bindRows (items, record, undo);
    // Unlisted rows are bound too, so their values stay tied to the record although no panel shows
    // them.
    bindRows (unlistedItems, record, undo);

    // Applied after binding, so the visibility follows the newly bound record.
    updateVisibility (record);
}

void TuneItemStruct::updateVisibility (const juce::ValueTree& record)
{
    // The tune counts as on while its disable flag is not set; while it is off, only enabledItem
    // stays shown.
    midi_rows::showWhileEnabled (*this, enabledItem, ! midi_rows::isDisabled (record));
}

//==============================================================================
IntensityTuneItemStruct::IntensityTuneItemStruct (const PropertyHolderBase& disabled, const PropertyHolderBase& intensity)
    : TuneItemStruct (disabled),
      intensityItem ("Intensity", "Low", "High", &intensity, topLevel)
{
    items = { &enabledItem, &intensityItem };
}

VelocityTuneItemStruct::VelocityTuneItemStruct()
    : IntensityTuneItemStruct (v3::VelocityTuneInterface::property ("disabled"), v3::VelocityTuneInterface::property ("intensity")) {}

LiftTuneItemStruct::LiftTuneItemStruct()
    : IntensityTuneItemStruct (v3::LiftTuneInterface::property ("disabled"), v3::LiftTuneInterface::property ("intensity")) {}

//==============================================================================
PressureTuneItemStruct::PressureTuneItemStruct()
    : TuneItemStruct (pressureKey ("disabled")),
      typeItem ("Type", &pressureKey ("pressureType"), topLevel),
      trackingItem ("Tracking", &pressureKey ("tracking"), topLevel),
      filterItem ("Filter", &pressureKey ("filter"), topLevel),
      minMaxItem ("Min/Max", &pressureKey ("minValue"), &pressureKey ("maxValue"), topLevel),
      intensityItem ("Intensity", "Low", "High", &pressureKey ("intensity"), topLevel),
      smoothingItem ("Smoothing", "Low", "High", &pressureKey ("smoothing"), topLevel)
{
    // The list order is the display order, and the stored numbers differ from it: "Channel" stores
    // 1 and "Poly" stores 0.
    typeItem.setOptions ({ { "Channel", 1 }, { "Poly", 0 } });
    // "None" stores 7, not 3, so the stored value cannot be taken as a position in the list.
    trackingItem.setOptions ({ { "None", 7 }, { "LastPlayed", 0 }, { "Highest", 1 }, { "Lowest", 2 } });
    filterItem.setOptions ({ { "Exponential", 0 }, { "Linear", 1 } });

    items = { &enabledItem, &typeItem, &minMaxItem };
    unlistedItems = { &trackingItem, &filterItem, &intensityItem, &smoothingItem };
}

//==============================================================================
VibratoTuneItemStruct::VibratoTuneItemStruct()
    : TuneItemStruct (vibratoKey ("disabled")),
      styleItem ("Style", &vibratoKey ("style"), topLevel),
      strengthItem ("Strength", &vibratoKey ("intensity"), topLevel),
      returnSpeedItem ("Return Speed", "None", "Max", &vibratoKey ("smoothing"), topLevel)
{
    styleItem.setOptions ({ { "Linear", 0 }, { "Quadratic", 1 }, { "FarQuadratic", 2 } });
    // The slider keeps the raw 0..255; only the shown text is converted.
    strengthItem.valueToText = vibratoStrengthText;

    items = { &enabledItem, &strengthItem, &returnSpeedItem };
    unlistedItems = { &styleItem };
}

//==============================================================================
GlissandoTuneItemStruct::GlissandoTuneItemStruct()
    : TuneItemStruct (glissandoKey ("disabled")),
      verticalItem (glissandoKey ("yDisabled"), "Vertical Gliss."),
      retriggerItem ("Retrigger", &glissandoKey ("retrigger"), topLevel),
      tuneLocationItem ("Tune Loc", &glissandoKey ("tuneLocation"), topLevel),
      smoothingItem ("Smoothing", "Low", "High", &glissandoKey ("smoothing"), topLevel),
      inTuneWidthItem ("In Tune Width", &glissandoKey ("inTuneWidth"), topLevel)
{
    tuneLocationItem.setOptions ({ { "Pad", 0 }, { "Finger", 1 } });
    // A skew above 1 gives more of the slider's length to the upper end of the smoothing range.
    smoothingItem.getSlider().setSkewFactor (1.6);

    items = { &enabledItem, &verticalItem, &retriggerItem, &tuneLocationItem, &smoothingItem, &inTuneWidthItem };
}
