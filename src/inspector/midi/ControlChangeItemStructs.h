#pragma once

#include "MidiItemStruct.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/OptionList.h"
#include "inspector/SliderRow.h"

/*
    The row groups of control-change sources: a controller number with its
    on/off switch, the shaping of the values it sends, the five gesture
    sources of keys, faders and keyboards, and a keyboard's CC 74.
*/

/** "0 (reserved)", "1" … "127 (reserved)": every controller by number, reserved ones marked. */
OptionList makeControllerOptions();

/**
    The shaping of a control-change source. Only "Min/Max" is shown; the
    tracking, filter, intensity and smoothing rows follow the record unseen.
*/
class CCAttributesBaseItemStruct : public ItemStruct
{
public:
    CCAttributesBaseItemStruct();
    void bindTree (juce::ValueTree attributes, juce::UndoManager* undo) override;

    ListSelectorItem trackingItem;
    ListSelectorItem filterItem;
    DoubleSliderItem minMaxItem;
    NonNumericSliderItem intensityItem;
    NonNumericSliderItem smoothingItem;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CCAttributesBaseItemStruct)
};

/** A `Controller` record: whether the source sends, and on which controller number. */
class ControllerItemStruct : public ItemStruct
{
public:
    ControllerItemStruct();
    void bindTree (juce::ValueTree controller, juce::UndoManager* undo) override;

    EnableItem enabledItem;
    ListSelectorItem controllerItem;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerItemStruct)
};

/**
    A gesture that sends a controller (`CCXAbsolute`, `CCYAbsolute`,
    `CCPressure`): its Controller and CCAttributesBase children. While the
    controller is off only "Enabled" shows.
*/
class CCSourceItemStruct : public ItemStruct
{
public:
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /** Shows the rows but "Enabled" exactly while the record's controller is on. */
    void updateVisibility (const juce::ValueTree& record);

    ControllerItemStruct controller;
    CCAttributesBaseItemStruct attributes;

protected:
    CCSourceItemStruct();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CCSourceItemStruct)
};

/** A relative gesture (`CCXRelative`, `CCYRelative`): a source with the value it starts from. */
class CCRelativeItemStruct : public CCSourceItemStruct
{
public:
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /**
        Keeps `initialValue` within the range: after an edit of the initial
        value the range widens to it, after an edit of the range the initial
        value moves into it.
    */
    void constrainInitialValue (juce::ValueTree& record, bool initialValueEdited, juce::UndoManager* undo);

    SliderItem initialValueItem;

protected:
    explicit CCRelativeItemStruct (const PropertyHolderBase& initialValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CCRelativeItemStruct)
};

struct CCXAbsoluteItemStruct final : CCSourceItemStruct  {};
struct CCYAbsoluteItemStruct final : CCSourceItemStruct  {};
struct CCPressureItemStruct final : CCSourceItemStruct   {};
struct CCXRelativeItemStruct final : CCRelativeItemStruct { CCXRelativeItemStruct(); };
struct CCYRelativeItemStruct final : CCRelativeItemStruct { CCYRelativeItemStruct(); };

/**
    A keyboard's `CC74Tune`: which gesture drives controller 74 ("None"
    switches it off), the value it starts from, and its range.
*/
class CC74TuneItemStruct : public ItemStruct
{
public:
    CC74TuneItemStruct();
    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

    /**
        With the section shown: "Gesture" always, "Initial value" for the
        relative gestures, "Min/Max" for any gesture but "None".
    */
    void updateVisibility (const juce::ValueTree& record, bool shown);

    ListSelectorItem gestureItem;
    SliderItem initialValueItem;
    CCAttributesBaseItemStruct attributes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CC74TuneItemStruct)
};
