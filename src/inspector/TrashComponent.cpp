/*
 * Drives the swatch strip's trash can. Its icon switches between the plain and active forms as the
 * mouse or a drag enters and leaves. A shift-click empties every swatch through the SwatchManager,
 * and a swatch dropped on it is emptied the same way.
 */
#include "TrashComponent.h"

#include "SwatchButtonBase.h"
#include "SwatchIcons.h"
#include "SwatchManager.h"

TrashComponent::TrashComponent (SwatchManager* m)
    : juce::DrawableButton ("trashButton", juce::DrawableButton::ImageStretched), manager (m)
{
    light (false);
}

void TrashComponent::light (bool on)
{
    swatch_icons::show (*this, on ? swatch_icons::Icon::trashcanActive : swatch_icons::Icon::trashcan);
}

void TrashComponent::mouseEnter (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseEnter (e);
    light (true);
}

void TrashComponent::mouseExit (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseExit (e);
    light (false);
}

void TrashComponent::mouseUp (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseUp (e);

    // a plain click does nothing: emptying everything needs Shift
    if (e.mods.isShiftDown() && manager != nullptr)
        manager->clearAllSwatches();
}

void TrashComponent::itemDragEnter (const SourceDetails&)
{
    light (true);
}

void TrashComponent::itemDragExit (const SourceDetails&)
{
    light (false);
}

void TrashComponent::itemDropped (const SourceDetails& details)
{
    auto* swatch = dynamic_cast<SwatchButtonBase*> (details.sourceComponent.get());

    // Only a SwatchButtonBase carrying the swatch drag description is cleared. Any other drop only
    // turns the light off.
    if (swatch != nullptr && details.description == juce::var (SwatchButtonBase::dragDescription) && manager != nullptr)
        manager->clearSwatch (*swatch);

    light (false);
}
