#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The embedded pictures of the swatch strip, shown as a drawable button's only image. */
namespace swatch_icons
{
    enum class Icon
    {
        addSwatch,        ///< an empty swatch: a plus on a dark square
        empty,            ///< a filled swatch: draws nothing, so the swatch's own colour shows
        trashcan,
        trashcanActive    ///< the trash can lit while the mouse or a drag hovers it
    };

    std::unique_ptr<juce::Drawable> create (Icon icon);

    void show (juce::DrawableButton& button, Icon icon);
}
