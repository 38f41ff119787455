#pragma once

#include "ItemComponent.h"

/**
    A row with a check box. Inverted, it shows and stores the negation of the
    property: an "Enabled" box over a `disabled` key.
*/
class CheckboxItem : public ItemComponent,
                     public juce::Button::Listener
{
public:
    CheckboxItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type);
    ~CheckboxItem() override;

    /** The box shows and stores the negation of the property. */
    bool inverted = false;

    /** Called after a click, with "Checkbox" and the shown state (0 or 1). */
    std::function<void (const juce::String&, const int&)> onChange;

    juce::ToggleButton& getToggle() noexcept            { return toggle; }

    juce::String getValueText() const override          { return toggle.getToggleState() ? "on" : "off"; }
    void buttonClicked (juce::Button*) override;

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateRange() override                         {}
    void updateValue() override;

private:
    juce::ToggleButton toggle;
    int buttonWidth = 30;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CheckboxItem)
};
