#include "KeySelection.h"

#include <algorithm>

bool KeySelection::contains (int number) const
{
    return std::find (numbers.begin(), numbers.end(), number) != numbers.end();
}

KeySelector* KeySelection::find (const Keys& keys, int number)
{
    for (auto* key : keys)
        if (key->getKeyNumber() == number)
            return key;

    return nullptr;
}

void KeySelection::removeUnlessLast (uint8_t number)
{
    auto rest = numbers;
    rest.erase (std::remove (rest.begin(), rest.end(), number), rest.end());

    // a click never leaves the picker with nothing to edit
    if (! rest.empty())
        numbers = std::move (rest);
}

bool KeySelection::click (const Keys& keys, KeySelector* key, bool doubleClick, const DoubleClickFilter& selectsAll)
{
    if (key == nullptr || ! keys.contains (key) || ! key->isActive())
        return false;

    // key numbers travel as bytes; a key carrying another number is no key of a picker
    const auto number = key->getKeyNumber();

    if (! juce::isPositiveAndBelow (number, 256))
        return false;

    const auto n = (uint8_t) number;

    // Cmd on the Mac, where the help text promises it; the same flag as Ctrl elsewhere
    if (juce::ModifierKeys::currentModifiers.isCommandDown())
    {
        if (key->isSelected())
            removeUnlessLast (n);
        else if (! contains (n))   // unlit but listed: new keys keep the old selection
            numbers.push_back (n);
    }
    else if (doubleClick && selectsAll (number))
    {
        numbers.clear();

        for (auto* k : keys)
            if (k->isActive() && selectsAll (k->getKeyNumber()) && juce::isPositiveAndBelow (k->getKeyNumber(), 256))
                numbers.push_back ((uint8_t) k->getKeyNumber());
    }
    else
    {
        numbers = { n };
    }

    return true;
}

bool KeySelection::select (const Keys& keys, uint8_t number, bool exclusive)
{
    if (exclusive)
    {
        if (auto* key = find (keys, number); key != nullptr && ! key->isActive())
            return false;

        numbers = { number };
    }
    else
    {
        removeUnlessLast (number);
    }

    return true;
}

bool KeySelection::dropDisabled (const Keys& keys)
{
    const auto isDisabled = [&keys] (uint8_t number)
    {
        auto* key = find (keys, number);
        return key != nullptr && ! key->isActive();
    };

    const auto before = numbers.size();
    numbers.erase (std::remove_if (numbers.begin(), numbers.end(), isDisabled), numbers.end());
    return numbers.size() != before;
}

void KeySelection::showOn (const Keys& keys) const
{
    for (auto* key : keys)
        if (key->isActive())
            key->setSelected (contains (key->getKeyNumber()));
}
