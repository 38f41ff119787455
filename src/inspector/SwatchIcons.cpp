/*
 * Builds the swatch strip's pictures from embedded SVG data and installs one as a drawable
 * button's only image.
 */
#include "SwatchIcons.h"

#include "BinaryData.h"

namespace swatch_icons
{
    std::unique_ptr<juce::Drawable> create (Icon icon)
    {
        switch (icon)
        {
            case Icon::addSwatch:       return juce::Drawable::createFromImageData (BinaryData::add_swatch_svg, (size_t) BinaryData::add_swatch_svgSize);
            case Icon::empty:           return juce::Drawable::createFromImageData (BinaryData::empty_svg, (size_t) BinaryData::empty_svgSize);
            case Icon::trashcan:        return juce::Drawable::createFromImageData (BinaryData::trashcan_svg, (size_t) BinaryData::trashcan_svgSize);
            case Icon::trashcanActive:  return juce::Drawable::createFromImageData (BinaryData::trashcan_active_svg, (size_t) BinaryData::trashcan_active_svgSize);
        }

        return {};
    }

    void show (juce::DrawableButton& button, Icon icon)
    {
        const auto picture = create (icon);
        // setImages keeps its own copy of the drawable, so the picture created here can be
        // released when show returns.
        button.setImages (picture.get());
        button.repaint();
    }
}
