/*
 * Builds the rows that edit one animation event of an element and decides which of them show. Each
 * kind of animation passes its own shape options to the shared constructor, which ties the four
 * rows to the event's property holders. bindTree connects the rows to an event tree and then runs
 * updateVisibility, which hides the rows that the chosen shape and colouring leave without effect.
 * The "Disabled" option uses the same disabledShape value in click, slide and release, so one
 * visibility rule serves all three.
 */
#include "AnimationItemStruct.h"

#include "model/RecordInterfaces.h"

namespace
{
    // The rows keep the address of the holder this returns, so they rely on it staying alive.
    const PropertyHolderBase& eventProperty (const char* key)
    {
        return data_structure::v2::AnimationEventInterface::property (key);
    }

    constexpr int disabledShape = 7;
    constexpr int haloShape = 2;
}

// The coloring row starts empty and is set up in the body, with false as setup's last argument;
// its options FromElement (0) and Set (1) decide whether the colour row shows.
AnimationItemStruct::AnimationItemStruct (const OptionList& shapes)
    : shapeItem ("Shape", &eventProperty ("shape"), ItemComponent::topLevel),
      coloringItem ({}, nullptr, ItemComponent::topLevel),
      colorItem ("Color", &eventProperty ("color"), ItemComponent::topLevel),
      speedItem ("Speed", &eventProperty ("speed"), ItemComponent::topLevel)
{
    coloringItem.setup ("Coloring", &eventProperty ("coloring"), ItemComponent::topLevel, false);
    coloringItem.setOptions ({ { "FromElement", 0 }, { "Set", 1 } });
    shapeItem.setOptions (shapes);

    // items gives the order in which the panel adds the rows to a page, and colourItems the rows
    // it registers for colour selection.
    items = { &shapeItem, &coloringItem, &colorItem, &speedItem };
    colourItems = { &colorItem };
}

ClickAnimationItemStruct::ClickAnimationItemStruct()
    : AnimationItemStruct ({ { "Glow", 0 }, { "Ripple", 1 }, { "Disabled", disabledShape } }) {}

SlideAnimationItemStruct::SlideAnimationItemStruct()
    : AnimationItemStruct ({ { "Glow", 0 }, { "Halo", haloShape }, { "Disabled", disabledShape } }) {}

ReleaseAnimationItemStruct::ReleaseAnimationItemStruct()
    : AnimationItemStruct ({ { "Glow", 0 }, { "Ripple", 1 }, { "Disabled", disabledShape } }) {}

void AnimationItemStruct::bindTree (juce::ValueTree event, juce::UndoManager* undo)
{
    bindRows (items, event, undo);

    updateVisibility (event);
}

// Example: shape 2 (halo) with coloring 1 shows the coloring and colour rows and hides speed,
// while shape 7 hides every row but the shape row.
void AnimationItemStruct::updateVisibility (juce::ValueTree event)
{
    const auto shape = static_cast<std::uint8_t> (eventProperty ("shape").get (event));

    if (shape == disabledShape)
    {
        for (auto* row : { (ItemComponent*) &coloringItem, (ItemComponent*) &colorItem, (ItemComponent*) &speedItem })
            row->setShown (false);

        return;
    }

    coloringItem.setShown (true);
    speedItem.setShown (shape != haloShape);
    colorItem.setShown (static_cast<std::uint8_t> (eventProperty ("coloring").get (event)) != 0);
}

void AnimationItemStruct::addHelpOverlays (juce::OwnedArray<LearnInterface>& overlays, SideInfoPanel* sideInfoPanel)
{
    const std::pair<ItemComponent*, const char*> helps[] {
        { &shapeItem, "Set the type of animation" },
        { &coloringItem, "Set how the color of the animation should be chosen" },
        { &colorItem, "Set the animation color" },
        { &speedItem, "Set how fast the animation changes" },
    };

    for (const auto& [row, text] : helps)
        overlays.add (new LearnInterface (row, text, sideInfoPanel));
}
