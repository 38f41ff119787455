#pragma once

#include <cstdint>
#include <random>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

/** The same n bytes for the same seed, on every run. */
inline Bytes randomBytes (std::size_t n, unsigned seed)
{
    std::mt19937 random (seed);
    Bytes bytes (n);

    for (auto& b : bytes)
        b = static_cast<std::uint8_t> (random());

    return bytes;
}
