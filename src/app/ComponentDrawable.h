#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    Shows one of three pictures, chosen by a state number 0, 1 or 2.

    Each picture is a hidden child until its state is set; the component
    paints nothing of its own. Pictures are fitted to its bounds with the
    stored placement.
*/
class ComponentDrawable final : public juce::Component
{
public:
    ComponentDrawable() = default;
    ~ComponentDrawable() override;

    void setDrawableState0 (std::unique_ptr<juce::Drawable> picture)   { setPicture (0, std::move (picture)); }
    void setDrawableState1 (std::unique_ptr<juce::Drawable> picture)   { setPicture (1, std::move (picture)); }
    void setDrawableState2 (std::unique_ptr<juce::Drawable> picture)   { setPicture (2, std::move (picture)); }

    void setPlacement (int rectanglePlacementFlags)                     { placement = rectanglePlacementFlags; resized(); }

    /** Shows the picture of the state and hides the others; states without a picture are skipped. */
    void setState (int state);

    /** The picture of a state (may be null). */
    juce::Drawable* getPicture (int state) const;

    void resized() override;

private:
    void setPicture (int state, std::unique_ptr<juce::Drawable> picture);

    std::array<std::unique_ptr<juce::Drawable>, 3> pictures;
    int placement = juce::RectanglePlacement::centred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentDrawable)
};
