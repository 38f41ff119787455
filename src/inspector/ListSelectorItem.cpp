/*
 * Mirrors an OptionList in a ComboBox: item ids are positions plus one, and a parallel vector
 * keeps each option's value with its id. updateValue reads the stored value through the descriptor
 * and selects the first option carrying it, silently. A selection by the user, or a notifying
 * selectValue, reaches selectionChanged, which writes the value, runs onChange and only then
 * reports the write. The header rule that there is no selection until the next refresh holds
 * because setOptions selects nothing.
 */
#include "ListSelectorItem.h"

ListSelectorItem::ListSelectorItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type)
{
    comboBox.onChange = [this] { selectionChanged(); };
    // Id 0 is the ComboBox's "nothing selected".
    comboBox.setSelectedId (0, juce::dontSendNotification);
    addAndMakeVisible (comboBox);
    setup (label, holder, type, true);
}

void ListSelectorItem::setOptions (const OptionList& newOptions)
{
    // Cleared without a notification: a late one would read whatever the next
    // refresh selects and write it back.
    comboBox.clear (juce::dontSendNotification);
    options.clear();

    // Ids start at 1 because 0 means no selection.
    int itemId = 1;

    for (const auto& entry : newOptions)
    {
        comboBox.addItem (juce::String::fromUTF8 (entry.name.c_str()), itemId);
        options.push_back ({ entry.name, entry.value, itemId });
        ++itemId;
    }
}

void ListSelectorItem::updateRange()
{
    if (holder == nullptr)
        return;

    OptionList range;

    // Both bounds are included: min 0 and max 3 give the four options "0" to "3", each storing its
    // own number.
    for (auto value = holder->getMin(); value <= holder->getMax(); ++value)
        range.push_back ({ std::to_string (value), static_cast<int> (value) });

    setOptions (range);
}

void ListSelectorItem::updateValue()
{
    if (holder == nullptr)
        return;

    const auto stored = holder->get (tree);

    // With duplicate values the first option wins.
    for (const auto& option : options)
    {
        if (option.value == stored)
        {
            comboBox.setSelectedId (option.itemId, juce::dontSendNotification);
            return;
        }
    }

    // A value no option carries clears the selection, so any option, even the one shown last, can
    // still be chosen.
    comboBox.setSelectedId (0, juce::dontSendNotification);
}

bool ListSelectorItem::selectValue (const int& value, juce::NotificationType notification)
{
    for (const auto& option : options)
    {
        if (option.value == value)
        {
            comboBox.setSelectedId (option.itemId, notification);
            return true;
        }
    }

    return false;
}

const ListSelectorItem::Option* ListSelectorItem::findOptionWithId (int itemId) const
{
    for (const auto& option : options)
        if (option.itemId == itemId)
            return &option;

    return nullptr;
}

bool ListSelectorItem::getSelectedOption (int& value, std::string& name) const
{
    const auto* option = findOptionWithId (comboBox.getSelectedId());

    if (option == nullptr)
        return false;

    value = option->value;
    // The text is read from the ComboBox, which holds the same string the option was added with.
    name = comboBox.getText().toStdString();
    return true;
}

void ListSelectorItem::selectionChanged()
{
    const auto* option = findOptionWithId (comboBox.getSelectedId());

    // Clearing the selection lands here with id 0 and does nothing.
    if (option == nullptr)
        return;

    const auto value = option->value;
    const bool writes = holder != nullptr && ! callbackOnly;
    bool written = false;

    if (writes)
    {
        // The edit is opened before the write so the value lands inside it.
        beginEdit();
        written = writeValue (*holder, value);
    }

    // onChange runs after the write but before notifyWritten, so a callback sees the new value
    // stored before others are told of it.
    if (onChange != nullptr)
        onChange (comboBox.getText(), value);

    if (written)
        notifyWritten (*holder);
}

void ListSelectorItem::setActiveLook (bool active)
{
    static constexpr int ids[] = { juce::ComboBox::outlineColourId, juce::ComboBox::textColourId,
                                   juce::ComboBox::arrowColourId, juce::ComboBox::focusedOutlineColourId,
                                   juce::ComboBox::buttonColourId };
    // Inactive parts turn grey; removeColour hands them back to the look-and-feel.
    const juce::Colour dim (0xff808080);

    for (auto id : ids)
    {
        if (active)
            comboBox.removeColour (id);
        else
            comboBox.setColour (id, dim);
    }

    if (active)
        nameLabel.removeColour (juce::Label::textColourId);
    else
        nameLabel.setColour (juce::Label::textColourId, dim);
}

void ListSelectorItem::setEditorBounds (juce::Rectangle<int> area)
{
    comboBox.setBounds (area);
}
