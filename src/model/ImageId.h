#pragma once

#include "PropertyHolder.h"

#include <cstdint>

/*
    The little-endian 64-bit id at the start of every layout and project image,
    whatever its data version. Trees hold ids in a narrower range than the image
    can carry, so ids are written kept within the tree's range: reading an image
    back always gives the id it was written from.
*/
namespace data_structure
{
    std::uint64_t readImageId (const std::uint8_t* bytes);

    /** Writes the tree's id through its descriptor, kept within the descriptor's range. */
    void writeImageId (std::uint8_t* bytes, const PropertyHolderBase& descriptor, const juce::ValueTree& tree);
}
