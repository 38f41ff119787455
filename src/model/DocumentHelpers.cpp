/*
 * Implements the Geometry child lookups, the KeyboardTreeView constructor and the conversions
 * between juce::Colour and three RGB bytes.
 */
#include "DocumentHelpers.h"
#include "KeyboardTreeView.h"
#include "RecordNames.h"

namespace data_structure
{
    juce::ValueTree v1::getGeometry (const juce::ValueTree& tree) { return tree.getChildWithName (v1::ids::Geometry); }
    juce::ValueTree v2::getGeometry (const juce::ValueTree& tree) { return tree.getChildWithName (v2::ids::Geometry); }
}

// A child handle is invalid when the keyboard has no child of that name; the keyboard handle is
// kept either way.
KeyboardTreeView::KeyboardTreeView (const juce::ValueTree& keyboard)
    : tree (keyboard),
      keyboardUnion (keyboard.getChildWithName (data_structure::v5::ids::KeyboardUnionInterface)),
      geometry (keyboard.getChildWithName (data_structure::v2::ids::Geometry))
{
}

void colourToRGB (std::uint8_t* rgb, juce::Colour colour)
{
    // getARGB holds alpha in the top byte, so shifts of 16, 8 and 0 pick red, green and blue and
    // drop alpha; for example, 0xFF336699 gives 0x33, 0x66 and 0x99.
    const auto argb = colour.getARGB();
    rgb[0] = static_cast<std::uint8_t> (argb >> 16);
    rgb[1] = static_cast<std::uint8_t> (argb >> 8);
    rgb[2] = static_cast<std::uint8_t> (argb);
}

juce::Colour colourFromRGB (std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Opaque: three bytes of colour carry no transparency.
    return juce::Colour (red, green, blue);
}
