#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace data_structure::v2
{
    /**
        Where an element or keyboard lies on the 42 x 24 surface, as the device
        stores it: x, y, width, height and priority in bytes 0 to 4, the
        orientation (quarter turns) in bits 0-1 of byte 5.
    */
    struct Geometry
    {
        std::uint8_t xPos;
        std::uint8_t yPos;
        std::uint8_t width;
        std::uint8_t height;
        std::uint8_t priority;
        std::uint8_t orientation;   // bits 0-1; the other bits belong to nobody and stay as filled

        /**
            The geometry of a newly placed element: the low eight bits of each
            coordinate, priority 0, and byte 5 left at 0xFF (orientation 3, the
            unrotated position).
        */
        static Geometry fromBounds (const juce::Rectangle<int>& bounds);

        static juce::Rectangle<int> getBounds (const Geometry& geometry);
    };

    static_assert (sizeof (Geometry) == 6, "the geometry record is packed into 6 bytes");
}
