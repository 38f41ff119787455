#pragma once

#include <cstdint>

namespace data_structure::v3
{
    /**
        How the device lights an element's cells at rest, as it stores it: the
        parameters of the style kind in bytes 0 to 12 (colours as R, G, B; bytes
        a kind does not use are 0xFF), the intensity change's value and time,
        and the kind's code in the last byte (255 for a disabled style).

        StyleInterface::createDataStruct writes a Style tree into these bytes.
    */
    struct Style
    {
        std::uint8_t parameters[13];
        std::int8_t intensityValue;
        std::uint8_t intensityTime;
        std::uint8_t type;
    };

    static_assert (sizeof (Style) == 16, "the style record is packed into 16 bytes");
}
