/*
 * Builds a one-octave piano of twelve keys and hands every click, programmatic pick and key
 * disabling to the KeySelection member. Each of those calls passes the key array and its result
 * decides the rest: when it returns true, showAndTell first lets the selection mark the keys and
 * then tells each listener the whole selection. resized lays out the keys and then raises the
 * black ones over the white ones.
 */
#include "KeyboardSelector.h"

#include <algorithm>
#include <cmath>

namespace
{
    const char* const pitchNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Pitch classes 1, 3, 6, 8 and 10 are the black keys; every other number, including ones
    // outside 0 to 11, counts as white.
    bool isWhite (int pitchClass)
    {
        switch (pitchClass)
        {
            case 1: case 3: case 6: case 8: case 10:  return false;
            default:                                  return true;
        }
    }
}

KeyboardSelector::KeyboardSelector()
{
    setName ("keyboardSelector");

    for (int i = 0; i < 12; ++i)
    {
        auto* key = keys.add (new KeySelector (i, {}));
        key->setName (pitchNames[i]);
        // The callbacks capture this, so the keys must not outlive the picker; the destructor
        // deletes them.
        key->onClick = [this] (KeySelector* k, bool doubleClick) { keyClicked (k, doubleClick); };
        key->onDisabled = [this] (KeySelector*) { keyDisabled(); };
        addAndMakeVisible (key);
    }
}

KeyboardSelector::~KeyboardSelector()
{
    listeners.clear();

    // Removing from the back of the OwnedArray deletes each key.
    for (int i = keys.size(); --i >= 0;)
        keys.remove (i);
}

void KeyboardSelector::keyClicked (KeySelector* key, bool doubleClick)
{
    // The predicate accepts every key number.
    if (selection.click (keys, key, doubleClick, [] (int) { return true; }))
        showAndTell();
}

void KeyboardSelector::setSelected (const uint8_t& number, bool exclusive)
{
    if (selection.select (keys, number, exclusive))
        showAndTell();
}

void KeyboardSelector::keyDisabled()
{
    if (selection.dropDisabled (keys))
        showAndTell();
}

void KeyboardSelector::showAndTell()
{
    selection.showOn (keys);
    notifyListeners();
}

void KeyboardSelector::notifyListeners()
{
    selection.tell (listeners, &KeyboardSelectorListener::keyboardSelectionChanged);
}

int KeyboardSelector::getPreferredHeight() const
{
    return shown ? preferredHeight : 0;
}

void KeyboardSelector::addListener (KeyboardSelectorListener* listener)
{
    listeners.push_back (listener);
}

void KeyboardSelector::removeListener (KeyboardSelectorListener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

void KeyboardSelector::resized()
{
    const int x = 10, y = 10;
    const int w = getWidth() - 20, h = getHeight() - 20;

    // Seven white keys share the inner width, e.g. a width of 720 gives w = 700, step = 100,
    // keyWidth = 100 and half = 50.
    const double step = w / 7.0;
    const int keyWidth = (int) step;
    const int half = keyWidth / 2;

    // a black key is as wide as a white one and centred on the border
    // between its two white neighbours
    int whitesPlaced = 0;

    for (auto* key : keys)
    {
        const bool white = isWhite (key->getKeyNumber());
        // A black key starts half a key left of the next white key's edge: with the numbers above,
        // C sits at 10 and C#, after one white key, at 100 + 10 - 50 = 60, so it is 100 wide and h
        // / 2 tall.
        int left = (int) (whitesPlaced * step + x - (white ? 0 : half));
        const int right = std::min (x + w, left + keyWidth);
        // The right edge is clipped to the inner area, and left is pulled back so the width never
        // goes negative.
        left = std::min (left, right);

        key->setBounds (left, y, right - left, std::max (0, white ? h : h / 2));

        if (white)
            ++whitesPlaced;
    }

    // Black keys come last in front so they are drawn over, and take clicks before, the white keys
    // they overlap.
    for (auto* key : keys)
        if (! isWhite (key->getKeyNumber()))
            key->toFront (true);
}
