#include "KeySelector.h"
#include "InspectorStateDump.h"

#include "canvas/BaseElement.h"

KeySelector::KeySelector (int index, const std::string& name)
    : keyNumber (index)
{
    setName (juce::String (name));

    if (name.empty())
        return;

    label.setText (juce::String (name), juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colour (outlineArgb));
    label.setJustificationType (juce::Justification::centred);
    label.setFont (label.getFont().withHeight (11.0f));

    // clicks on the name belong to the key
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

KeySelector::~KeySelector()
{
    onClick = nullptr;
    onDisabled = nullptr;
}

void KeySelector::setActive (bool shouldBeActive)
{
    const bool disabledNow = active && ! shouldBeActive;
    active = shouldBeActive;

    if (! active)
        selected = false;

    repaint();
    InspectorStateDump::noteChange();

    if (disabledNow && onDisabled != nullptr)
    {
        auto tell = onDisabled;   // a copy: the picker may delete this key meanwhile
        tell (this);
    }
}

void KeySelector::setSelected (bool shouldBeSelected)
{
    if (! active)
        return;

    selected = shouldBeSelected;
    repaint();
    InspectorStateDump::noteChange();
}

void KeySelector::report (bool doubleClick)
{
    if (onClick == nullptr)
        return;

    // a copy: the picker's listeners may replace the keys, this one included
    auto tell = onClick;
    tell (this, doubleClick);
}

void KeySelector::mouseDown (const juce::MouseEvent&)
{
    // a press on a key that is not yet selected answers at once; the release
    // of the same press must then stay quiet
    if (selected || ! active)
    {
        selectedOnPress = false;
        return;
    }

    selectedOnPress = true;
    report (false);
}

void KeySelector::mouseUp (const juce::MouseEvent&)
{
    if (active && selected && ! selectedOnPress)
        report (false);
}

void KeySelector::mouseDoubleClick (const juce::MouseEvent&)
{
    if (active && selected && ! selectedOnPress)
        report (true);
}

void KeySelector::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.fillAll (background);

    if (! active)
    {
        const auto inner = juce::Rectangle<int> (bounds.getX() + 1, bounds.getY() + 1,
                                                 juce::jmax (0, bounds.getWidth() - 2),
                                                 juce::jmax (0, bounds.getHeight() - 2)).toFloat();
        g.setColour (juce::Colour (disabledArgb));
        g.drawLine ({ inner.getBottomLeft(), inner.getTopRight() }, 2.0f);
    }

    g.setColour (juce::Colour (selected ? highlightArgb : active ? outlineArgb : disabledArgb));
    drawRoundedRectangleInside (g, bounds.toFloat(), 3.0f, 2.0f);
}

void KeySelector::resized()
{
    label.setBounds (getLocalBounds());
}
