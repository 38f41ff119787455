/*
 * A row with a toggle that stores 0 or 1 in its property, negated when inverted, and reports the
 * shown state to onChange.
 */
#include "CheckboxItem.h"

CheckboxItem::CheckboxItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type)
{
    toggle.addListener (this);
    addAndMakeVisible (toggle);
    setup (label, holder, type, true);
}

CheckboxItem::~CheckboxItem()
{
    toggle.removeListener (this);
}

void CheckboxItem::updateValue()
{
    // The shown state is the stored value's truth flipped by inverted: a stored 0 with inverted
    // set shows ticked. Without a holder the box keeps its state.
    if (holder != nullptr)
        toggle.setToggleState ((holder->get (tree) != 0) != inverted, juce::dontSendNotification);
}

void CheckboxItem::buttonClicked (juce::Button* button)
{
    if (button != &toggle)
        return;

    const bool shown = toggle.getToggleState();

    if (holder != nullptr)
    {
        beginEdit();

        if (writeValue (*holder, (shown != inverted) ? 1 : 0))
            notifyWritten (*holder);
    }

    // onChange also fires when no holder is bound or when the write reported nothing.
    if (onChange != nullptr)
        onChange ("Checkbox", shown ? 1 : 0);
}

void CheckboxItem::setEditorBounds (juce::Rectangle<int> area)
{
    const auto width = juce::jmin (buttonWidth, area.getWidth());
    toggle.setBounds (area.getRight() - width, area.getY(), width, area.getHeight());
}
