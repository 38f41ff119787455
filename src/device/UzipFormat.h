#pragma once

#include <cstddef>
#include <cstdint>

// What the whole-buffer and the incremental decoder share of the compressed form.
namespace uzip::format
{
    constexpr std::uint8_t headerByte0 = 0xcf;
    constexpr std::uint8_t headerByte1 = 0x00;
    constexpr std::uint8_t endOfControl = 0x00;

    /**
        Checks the header and reads the decoded size behind it. On success,
        offset is the first control byte. Fails on a wrong header, data that ends
        inside the size, or a size that grows beyond limit.
    */
    inline bool readHeader (const std::uint8_t* data, std::size_t dataSize, std::size_t limit,
                            std::size_t& size, std::size_t& offset) noexcept
    {
        if (data == nullptr || dataSize < 2 || data[0] != headerByte0 || data[1] != headerByte1)
            return false;

        size = 0;
        offset = 2;

        for (unsigned shift = 0;; shift += 7)
        {
            if (offset >= dataSize)
                return false;

            const auto byte = data[offset++];
            const std::size_t group = byte & 0x7f;

            if (group != 0 && (shift >= 8 * sizeof (std::size_t) || (group << shift) >> shift != group))
                return false;

            const auto value = group == 0 ? 0 : group << shift;

            if (value > limit - size)
                return false;

            size += value;

            if ((byte & 0x80) == 0)
                return true;
        }
    }
}
