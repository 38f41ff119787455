#pragma once

#include "MidiItemStruct.h"
#include "ProgramChangeItemStructs.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SliderRow.h"

#include <functional>

/*
    The message rows of what is pressed and released: buttons and footswitches
    edit the same control-change and program-change records, and their panels
    show these groups the same way.
*/

/**
    A `ButtonControlChangeAttributes` record: the controller and value sent on
    press ("ON", the A keys) and on release ("OFF", the B keys), each with its
    "Enabled" box. A side's controller and value show while the side is on.

    The groups keep the two sides together: while OFF is on it follows every
    choice of the ON controller, and a side switched on gets a number
    (OFF takes ON's while ON is on; otherwise `pickController` gives one).
    These writes join the switch's or the choice's undo step.
*/
class ButtonControlChangeItemStruct final : public ItemStruct
{
public:
    ButtonControlChangeItemStruct();

    /** Binds the six rows to the record. */
    void bindTree (juce::ValueTree attributes, juce::UndoManager* undo) override;

    /** Shows each side's controller and value exactly while that side is on. */
    void updateVisibility (const juce::ValueTree& attributes);

    /** True for the keys that switch a side on or off. */
    static bool isSwitchKey (const juce::Identifier& key);

    /**
        The number a side switched on gets when it does not take the other
        side's: given the side's present number, the number to store (clamped
        to 0..127). Unset, the side keeps its number.
    */
    std::function<int (int present)> pickController;

    EnableItem onEnabledItem;
    ListSelectorItem onControllerItem;
    SliderItem onValueItem;
    EnableItem offEnabledItem;
    ListSelectorItem offControllerItem;
    SliderItem offValueItem;

    std::vector<ItemComponent*> onItems, offItems;

private:
    void onSwitched (juce::ValueTree& attributes);
    void onControllerChosen (juce::ValueTree& attributes);
    void offSwitched (juce::ValueTree& attributes);
    void store (juce::ValueTree& attributes, const char* key, int value);

    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonControlChangeItemStruct)
};

/**
    The "Button Preset" rows over a `ButtonProgramChangeAttributes` record:
    "Preset" fills both program changes so that pressing switches the device
    to another layout ("Target Layout") or project ("Target Project"), or
    clears them ("Disabled"). The rows store nothing themselves: they show
    what the record holds and write it when the user picks a preset or a
    target.
*/
class ButtonPresetItemStruct final : public ItemStruct
{
public:
    ButtonPresetItemStruct();

    /** Keeps the record and its undo manager; the rows are bound to no key. */
    void bindTree (juce::ValueTree programChange, juce::UndoManager* undo) override;

    /** Writes the record for the preset and target chosen; nothing without a choice of either. */
    void applyPreset();

    /** Shows the preset the record holds and only its target row; the owner lays out again. */
    void updatePresetRows();

    /** True for the keys that switch a bank or a program on or off. */
    static bool isSwitchKey (const juce::Identifier& key);

    /** Called when the user picks a preset, before it is applied. */
    std::function<void()> onPresetChosen;

    ListSelectorItem presetItem;
    ListSelectorItem targetLayoutItem;
    ListSelectorItem targetProjectItem;

private:
    juce::ValueTree record;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonPresetItemStruct)
};
