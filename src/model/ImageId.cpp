/*
 * Reads and writes an image's 8-byte little-endian id.
 */
#include "ImageId.h"

#include <algorithm>

namespace data_structure
{
    std::uint64_t readImageId (const std::uint8_t* bytes)
    {
        std::uint64_t id = 0;
        // Runs from byte 7 down to byte 0, so byte 7 becomes the highest byte of the id.
        for (int i = 8; --i >= 0;)
            id = (id << 8) | bytes[i];
        return id;
    }

    void writeImageId (std::uint8_t* bytes, const PropertyHolderBase& descriptor, const juce::ValueTree& tree)
    {
        // A tree value above the descriptor's maximum is written as that maximum.
        const auto id = std::min (static_cast<std::uint64_t> (descriptor.get (tree)), static_cast<std::uint64_t> (descriptor.getMax()));

        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t> (id >> (8 * i));
    }
}
