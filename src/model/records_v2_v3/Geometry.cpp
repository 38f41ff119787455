/*
 * Converts between a JUCE integer rectangle and the six-byte geometry record, narrowing each
 * coordinate to a byte one way and widening it back the other.
 */
#include "Geometry.h"

namespace data_structure::v2
{
    Geometry Geometry::fromBounds (const juce::Rectangle<int>& bounds)
    {
        // Each cast keeps only the low eight bits, so an x of 300 is stored as 44.
        return { static_cast<std::uint8_t> (bounds.getX()),
                 static_cast<std::uint8_t> (bounds.getY()),
                 static_cast<std::uint8_t> (bounds.getWidth()),
                 static_cast<std::uint8_t> (bounds.getHeight()),
                 0,
                 0xff };
    }

    juce::Rectangle<int> Geometry::getBounds (const Geometry& geometry)
    {
        return { geometry.xPos, geometry.yPos, geometry.width, geometry.height };
    }
}
