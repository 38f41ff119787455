#pragma once

#include "ItemComponent.h"

class ColorSelectorItem;

/** Told each time a colour row has shown the colour read from its record. */
class ColorSelectorItemListener
{
public:
    virtual ~ColorSelectorItemListener() = default;
    virtual void colorSelectorItemChanged (ColorSelectorItem* item) = 0;
};

/**
    A row for a 24-bit colour (red in bits 16 to 23): a label and a swatch
    button. The row does not edit the colour itself: its appearance panel
    selects it when its swatch is clicked and writes the colour picker's
    colour into it with setColour().
*/
class ColorSelectorItem : public ItemComponent
{
public:
    ColorSelectorItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type);

    /** Whether the row is a target of the colour picker; shown as a light outline. */
    void setSelected (const bool& shouldBeSelected);
    bool isSelected() const noexcept                    { return selected; }

    /** The stored colour's low 24 bits, opaque. */
    juce::Colour getColour() const;

    /** Writes the colour's red, green and blue (alpha dropped), then tells the owner. */
    void setColour (const juce::Colour& colour);

    /** Listeners are told in the order they were added (twice when added twice). */
    void addListener (ColorSelectorItemListener* listener)      { listeners.push_back (listener); }
    void removeListener (ColorSelectorItemListener* listener);

    /** The swatch; owners listen to its clicks. */
    juce::ShapeButton button;

    juce::String getValueText() const override;

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateRange() override                         {}
    void updateValue() override;

private:
    std::vector<ColorSelectorItemListener*> listeners;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorSelectorItem)
};
