#include "SwatchButtonBase.h"

#include "SwatchIcons.h"

const juce::Colour SwatchButtonBase::emptyEntry { 0x00ffffff };

SwatchButtonBase::SwatchButtonBase (const juce::String& name, juce::Colour* e)
    : juce::DrawableButton (name, juce::DrawableButton::ImageStretched), entry (e)
{
    jassert (entry != nullptr);
}

void SwatchButtonBase::clear()
{
    *entry = emptyEntry;
    showEntry();
}

void SwatchButtonBase::setSwatchColour (juce::Colour newColour)
{
    *entry = newColour;
    showEntry();
}

void SwatchButtonBase::showEntry()
{
    // The icon changes only with the entry's state: a refresh that finds the
    // state as it was repaints the colour and builds no new picture.
    const auto state = isFilled() ? Shown::colour : Shown::plus;

    if (state != shown)
    {
        shown = state;
        swatch_icons::show (*this, isFilled() ? swatch_icons::Icon::empty : swatch_icons::Icon::addSwatch);
    }

    repaint();
}

void SwatchButtonBase::paintButton (juce::Graphics& g, bool, bool)
{
    // the icon, a child, is drawn over this
    auto area = getLocalBounds().toFloat().translated (0.5f, 0.5f);
    area.setSize (juce::jmax (0.0f, area.getWidth() - 1.0f), juce::jmax (0.0f, area.getHeight() - 1.0f));

    if (pressed)
        area = area.reduced (area.getWidth() * 0.04f, area.getHeight() * 0.04f);

    juce::Path shape;
    shape.addRoundedRectangle (area, 4.0f);

    g.setColour (*entry);
    g.fillPath (shape);
    g.setColour (juce::Colour (0xffd3d3d3));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void SwatchButtonBase::mouseDown (const juce::MouseEvent& e)
{
    pressed = true;
    juce::DrawableButton::mouseDown (e);
}

void SwatchButtonBase::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    juce::DrawableButton::mouseUp (e);
}

void SwatchButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // The button's own drag handling is left out on purpose: the button stays
    // down, so the release still counts as a click, which only applies the
    // colour while the pointer is over this swatch.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr || container->isDragAndDropActive())
        return;

    container->startDragging (juce::var (dragDescription), this, juce::ScaledImage(), false, nullptr, &e.source);
}
