#pragma once

#include "KeySelector.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

/**
    The ordered list of picked key numbers that both key pickers keep, and the
    rules clicks and calls follow to change it. It knows the picker's keys only
    to ask which are enabled and to light them; telling listeners is left to
    the picker, as each has a listener type of its own.

    A disabled key's number never stays in the list: the panels bind a style
    record to every number they receive, and the user could not see that the
    hidden key's style is being edited too.
*/
class KeySelection
{
public:
    using Keys = juce::OwnedArray<KeySelector>;

    /** Whether a key's number joins what a plain double-click selects. */
    using DoubleClickFilter = std::function<bool (int number)>;

    const std::vector<uint8_t>& get() const         { return numbers; }
    bool contains (int number) const;

    /**
        A click reported by one of the keys. Ctrl adds an unlit key or takes a
        lit one out (never the last); otherwise a double-click on a key the
        filter admits picks every enabled key the filter admits, in key order,
        and anything else picks the key alone. Returns false, changing
        nothing, for a key that is missing or disabled.
    */
    bool click (const Keys& keys, KeySelector* key, bool doubleClick, const DoubleClickFilter& selectsAll);

    /**
        Exclusive: the list becomes the number alone, unless a disabled key
        carries it (then false and no change). Otherwise the number is taken
        out unless it is the last one.
    */
    bool select (const Keys& keys, uint8_t number, bool exclusive);

    /** Takes out the numbers of disabled keys; true when one was taken out. */
    bool dropDisabled (const Keys& keys);

    /** Lights the enabled keys whose number is in the list, and only those. */
    void showOn (const Keys& keys) const;

    /**
        Tells each listener the whole list, in the order they were added. Both
        are copied first, as a listener may change either while being told;
        one removed meanwhile is not called any more.
    */
    template <typename Listener>
    void tell (const std::vector<Listener*>& listeners, void (Listener::*callback) (const std::vector<uint8_t>&)) const
    {
        const auto current = numbers;
        const auto toTell = listeners;

        for (auto* listener : toTell)
            if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
                (listener->*callback) (current);
    }

    /** The key carrying a number, or null. */
    static KeySelector* find (const Keys& keys, int number);

private:
    void removeUnlessLast (uint8_t number);

    std::vector<uint8_t> numbers;
};
