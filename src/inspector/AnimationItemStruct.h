#pragma once

#include "ColorSelectorItem.h"
#include "ListSelectorItem.h"
#include "SettingsPanel.h"
#include "SliderRow.h"

class SideInfoPanel;

/**
    The four rows of one finger animation (an `AnimationEvent`): its shape,
    where its colour comes from, the colour and the speed. Only the rows that
    apply to the current shape and colouring are shown.
*/
class AnimationItemStruct : public ItemStruct
{
public:
    void bindTree (juce::ValueTree event, juce::UndoManager* undo) override;

    /** Shows the rows that apply to the event's shape and colouring. */
    void updateVisibility (juce::ValueTree event);

    void addHelpOverlays (juce::OwnedArray<LearnInterface>& overlays, SideInfoPanel* sideInfoPanel);

    ListSelectorItem shapeItem;
    ListSelectorItem coloringItem;
    ColorSelectorItem colorItem;
    SliderItem speedItem;

protected:
    /** The shapes this kind of animation offers. */
    explicit AnimationItemStruct (const OptionList& shapes);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationItemStruct)
};

struct ClickAnimationItemStruct final : AnimationItemStruct      { ClickAnimationItemStruct(); };
struct SlideAnimationItemStruct final : AnimationItemStruct      { SlideAnimationItemStruct(); };
struct ReleaseAnimationItemStruct final : AnimationItemStruct    { ReleaseAnimationItemStruct(); };
