#pragma once

#include <cstdint>
#include <random>
#include <vector>

/**
    Images shaped like the 7880-byte layout images the editor sends: a 24-byte
    header, four 512-byte keyboard slots, forty-eight 120-byte grid-element
    slots and two 24-byte footswitch slots, unused bytes 0xFF. The contents are
    plausible records (geometry, colours, styles, MIDI numbers), varied by seed.
*/
namespace layout_images
{
    constexpr std::size_t imageSize = 7880;
    constexpr std::size_t keyboardsAt = 24, keyboardSize = 512;
    constexpr std::size_t elementsAt = keyboardsAt + 4 * keyboardSize, elementSize = 120;
    constexpr std::size_t footswitchesAt = elementsAt + 48 * elementSize, footswitchSize = 24;

    inline std::vector<std::uint8_t> make (unsigned seed, int elementCount, int keyboardCount)
    {
        std::mt19937 random (seed);
        auto byte = [&random] (int limit = 256) { return static_cast<std::uint8_t> (random() % unsigned (limit)); };

        std::vector<std::uint8_t> image (imageSize, 0xff);

        const std::uint8_t header[] = { byte(), byte(), 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd',
                                        std::uint8_t (elementCount), std::uint8_t (keyboardCount), 2 };
        std::copy (std::begin (header), std::end (header), image.begin());

        auto fillRecord = [&] (std::size_t at, std::size_t size)
        {
            const std::uint8_t colours[3][3] = { { byte(), byte(), byte() }, { byte(), byte(), byte() }, { 0, 0, 0 } };

            for (std::size_t i = 0; i < size; ++i)
            {
                const auto field = i % 24;

                if (field < 5)
                    image[at + i] = byte (42);                     // geometry
                else if (field < 14)
                    image[at + i] = colours[(field - 5) / 3][(field - 5) % 3];
                else if (field < 18)
                    image[at + i] = byte (128);                    // notes, controllers, channel
                else
                    image[at + i] = (i / 24) % 2 == 0 ? 0 : byte (4);   // flags and style bytes
            }
        };

        for (int k = 0; k < keyboardCount; ++k)
            fillRecord (keyboardsAt + std::size_t (k) * keyboardSize, keyboardSize);

        for (int e = 0; e < elementCount; ++e)
            fillRecord (elementsAt + std::size_t (e) * elementSize, elementSize);

        for (std::size_t f = 0; f < 2; ++f)
            fillRecord (footswitchesAt + f * footswitchSize, footswitchSize);

        return image;
    }
}
