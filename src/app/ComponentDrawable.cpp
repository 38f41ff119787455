/*
 * Holds up to three owned pictures as child components and shows at most one of them at a time,
 * fitting each one to the component's bounds whenever the bounds, the placement or a picture
 * change.
 */
#include "ComponentDrawable.h"

ComponentDrawable::~ComponentDrawable()
{
    for (int state = 2; state >= 0; --state)
        pictures[(size_t) state].reset();
}

void ComponentDrawable::setPicture (int state, std::unique_ptr<juce::Drawable> picture)
{
    // Assigning to the slot destroys any previous picture, and a destroyed component leaves its
    // parent.
    auto& slot = pictures[(size_t) state];
    slot = std::move (picture);

    if (slot != nullptr)
    {
        // Added hidden, so the new picture appears only after setState picks its state.
        addChildComponent (*slot);
        // Fits the new picture at once, without waiting for the next resize.
        resized();
    }
}

void ComponentDrawable::setState (int state)
{
    // A state outside 0 to 2 matches no slot, so every picture is hidden.
    for (size_t s = 0; s < pictures.size(); ++s)
        if (auto& picture = pictures[s])
            picture->setVisible ((int) s == state);
}

juce::Drawable* ComponentDrawable::getPicture (int state) const
{
    // Any state outside 0 to 2 returns null instead of indexing past the array.
    return juce::isPositiveAndBelow (state, (int) pictures.size()) ? pictures[(size_t) state].get() : nullptr;
}

void ComponentDrawable::resized()
{
    for (auto& picture : pictures)
        if (picture != nullptr)
            picture->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement (placement));
}
