/*
 * A colour row that stores its colour as a 24-bit RGB integer through its property holder and
 * shows it on a rounded swatch button. updateValue reloads the swatch from the record and then
 * tells each listener, which is how the appearance panel learns to select the row. setColour packs
 * a picked colour into that integer and writes it through the holder. The selected flag only
 * changes the outline, and the panel decides which row carries it.
 */
#include "ColorSelectorItem.h"
#include "InspectorStateDump.h"

#include <algorithm>

namespace
{
    // Keeps the low 24 bits and forces full alpha: 0x1234567 becomes 0xff234567.
    juce::Colour fromRGB (juce::int64 value)
    {
        return juce::Colour (static_cast<juce::uint32> (0xff000000u | (static_cast<juce::uint32> (value) & 0xffffffu)));
    }
}

ColorSelectorItem::ColorSelectorItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type)
    : button (label, juce::Colour (0xffff0000), juce::Colour (0xff000000), juce::Colour (0xff000000))
{
    addAndMakeVisible (button);
    setup (label, holder, type, true);
}

void ColorSelectorItem::removeListener (ColorSelectorItemListener* listener)
{
    // Removes only the first match, so a listener added twice stays registered once.
    const auto found = std::find (listeners.begin(), listeners.end(), listener);

    if (found != listeners.end())
        listeners.erase (found);
}

void ColorSelectorItem::setSelected (const bool& shouldBeSelected)
{
    selected = shouldBeSelected;
    button.setOutline (juce::Colour (0xffd3d3d3), selected ? 1.0f : 0.0f);
    repaint();
    InspectorStateDump::noteChange();
}

juce::Colour ColorSelectorItem::getColour() const
{
    // Without a holder the row reads 0, which shows as opaque black.
    return fromRGB (holder != nullptr ? holder->get (tree) : 0);
}

juce::String ColorSelectorItem::getValueText() const
{
    return getColour().toDisplayString (false);
}

void ColorSelectorItem::setColour (const juce::Colour& colour)
{
    if (holder == nullptr)
        return;

    // Red 0x12, green 0x34 and blue 0x56 give 0x123456.
    const auto rgb = (static_cast<juce::int64> (colour.getRed()) << 16)
                   | (static_cast<juce::int64> (colour.getGreen()) << 8)
                   | static_cast<juce::int64> (colour.getBlue());

    // Listeners of the write are told only when writeValue reports that it wrote.
    if (writeValue (*holder, rgb))
        notifyWritten (*holder);
}

void ColorSelectorItem::updateValue()
{
    if (holder == nullptr)
        return;

    const auto colour = getColour();
    button.setColours (colour, colour, colour);
    button.repaint();

    // A copy: a listener may remove itself while being told.
    const auto toTell = listeners;

    for (auto* listener : toTell)
        listener->colorSelectorItemChanged (this);
}

void ColorSelectorItem::setEditorBounds (juce::Rectangle<int> area)
{
    const auto width = juce::jmin (40, area.getWidth());
    button.setBounds (area.getRight() - width, area.getY(), width, area.getHeight());

    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (area.getHeight()), 10.0f, 10.0f);
    button.setShape (shape, false, false, false);
}
