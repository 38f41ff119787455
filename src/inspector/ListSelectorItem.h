#pragma once

#include "ItemComponent.h"
#include "OptionList.h"

/**
    A row with a drop-down list. Each option stores its value through the
    descriptor; item ids are the option positions plus one (0: no selection).

    A stored value that no option carries shows no selection, so every option
    can be chosen. A row without a descriptor, or set to call back only,
    writes nothing and only runs onChange.
*/
class ListSelectorItem : public ItemComponent
{
public:
    ListSelectorItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type);

    /** Selections are not written; only onChange runs (the owner carries them out itself). */
    void setCallbackOnly (bool shouldOnlyCallBack)      { callbackOnly = shouldOnlyCallBack; }

    /** Replaces the options; nothing is selected until the next refresh. */
    void setOptions (const OptionList& newOptions);

    /** Called after a selection, with the option's text and value. */
    void setOnChange (std::function<void (const juce::String&, const int&)> callback)    { onChange = std::move (callback); }

    /**
        Selects the first option with this value; a notifying call that changes
        the selection runs the whole write path. False, the selection left as
        it was, when no option has the value.
    */
    bool selectValue (const int& value, juce::NotificationType notification);

    /** Owners enable and disable single entries (item id = position + 1). */
    juce::ComboBox& getComboBox() noexcept              { return comboBox; }

    /** The selected option's value and text; false, both untouched, without a selection. */
    bool getSelectedOption (int& value, std::string& name) const;

    /** Dims the list and its label (false) or gives them the look-and-feel's colours back. */
    void setActiveLook (bool active);

    /** Shows the bound value (no selection when no option has it); owners call it after new options. */
    void updateValue() override;

    juce::String getValueText() const override          { return comboBox.getText(); }

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateRange() override;

private:
    struct Option
    {
        std::string name;
        int value;
        int itemId;
    };

    const Option* findOptionWithId (int itemId) const;
    void selectionChanged();

    bool callbackOnly = false;
    std::vector<Option> options;
    std::function<void (const juce::String&, const int&)> onChange;
    juce::ComboBox comboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListSelectorItem)
};
