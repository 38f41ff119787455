#pragma once

#include "model/Version.h"
#include "model/records_v2_v3/Geometry.h"

#include <cstddef>
#include <cstdint>

/*
    The device's images of data versions 4 and 5, byte for byte: the 7880-byte
    layout image with its element records, and the 71280-byte project image of
    eight layouts. Multi-byte numbers are little-endian and may lie at any
    offset, so they are kept as bytes; nothing here has padding.
*/
namespace data_structure::v5
{
    /** A grid element: the attributes of its kind (chosen by the type code), then how it looks. */
    struct GridElement
    {
        std::uint8_t attributes[85];
        std::uint8_t type;
        v2::Geometry geometry;
        std::uint8_t animations[12];
        std::uint8_t style[16];
    };

    /** A keyboard: the attributes all its keys share, then the keyboard's own from byte 104. */
    struct Keyboard
    {
        std::uint8_t keyAttributes[85];
        std::uint8_t type;
        v2::Geometry geometry;
        std::uint8_t animations[12];
        std::uint8_t keyboardAttributes[408];
    };

    /** One layout as the device holds it. Slots beyond the counts hold 0xFF. */
    struct Layout
    {
        static constexpr int maxGridElements = 48;
        static constexpr int maxKeyboards = 4;
        static constexpr int footswitchSlots = 2;
        static constexpr std::size_t footswitchSize = 24;

        std::uint8_t uniqueID[8];
        v1::Version version;
        std::uint8_t gridElementCount;
        std::uint8_t keyboardCount;
        std::uint8_t footswitchCount;
        std::uint8_t unused;
        Keyboard keyboards[maxKeyboards];
        GridElement gridElements[maxGridElements];
        std::uint8_t footswitches[footswitchSlots][footswitchSize];
    };

    /** Eight layouts, with a block of bytes that belong to the device and the project's settings. */
    struct Project
    {
        static constexpr int layoutSlots = 8;

        std::uint8_t uniqueID[8];
        v1::Version version;
        std::uint8_t unused[4];
        Layout layouts[layoutSlots];
        std::uint8_t dataBlock[8190];
        std::uint8_t dataBlockLength[2];
        std::uint8_t settings[24];
    };

    static_assert (sizeof (GridElement) == 120 && offsetof (GridElement, type) == 85 && offsetof (GridElement, style) == 104);
    static_assert (sizeof (Keyboard) == 512 && offsetof (Keyboard, keyboardAttributes) == 104);
    static_assert (sizeof (Layout) == 7880 && offsetof (Layout, gridElementCount) == 20 && offsetof (Layout, keyboards) == 24
                   && offsetof (Layout, gridElements) == 2072 && offsetof (Layout, footswitches) == 7832);
    static_assert (sizeof (Project) == 71280 && offsetof (Project, layouts) == 24 && offsetof (Project, dataBlock) == 63064
                   && offsetof (Project, dataBlockLength) == 71254 && offsetof (Project, settings) == 71256);
}
