#pragma once

#include "KeySelection.h"

/** Told the whole selection of a KeyboardSelector after every change. */
class KeyboardSelectorListener
{
public:
    virtual ~KeyboardSelectorListener() = default;
    virtual void keyboardSelectionChanged (const std::vector<uint8_t>& selection) = 0;
};

/**
    Picks pitch classes on one piano octave: key i is pitch class i (0 = C,
    11 = B), seven white keys with the five black ones over them.

    A click picks a key alone, Ctrl-click adds or removes one, a double-click
    picks every enabled key. The selection keeps the order in which keys were
    picked; which style records the numbers stand for is the panel's business.
*/
class KeyboardSelector final : public juce::Component
{
public:
    KeyboardSelector();
    ~KeyboardSelector() override;

    /** What a key reports; also callable directly with one of this picker's keys. */
    void keyClicked (KeySelector* key, bool doubleClick);

    /**
        Exclusive: the selection becomes the number alone (refused while its key
        is disabled). Otherwise the number is taken out unless it is the last.
        Numbers no key carries are accepted. Listeners are told either way.
    */
    void setSelected (const uint8_t& number, bool exclusive);

    const std::vector<uint8_t>& getSelection() const    { return selection.get(); }

    /** Tells the listeners the current selection, e.g. when a panel switches to this picker. */
    void notifyListeners();

    /** 90 while shown, 0 while hidden. */
    int getPreferredHeight() const;
    void setShown (bool shouldBeShown)                  { shown = shouldBeShown; }
    bool isShown() const                                { return shown; }

    /** Listeners are told in the order they were added. */
    void addListener (KeyboardSelectorListener* listener);
    void removeListener (KeyboardSelectorListener* listener);

    void resized() override;

    static constexpr int preferredHeight = 90;

private:
    void keyDisabled();
    void showAndTell();

    juce::OwnedArray<KeySelector> keys;
    KeySelection selection;
    std::vector<KeyboardSelectorListener*> listeners;
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardSelector)
};
