#pragma once

#include "model/RecordInterfaces.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

/** A layout as full as the device takes, built the way the editor builds elements, and a copy of its image to compare with. */
namespace full_layout
{
    using namespace data_structure;

    inline std::vector<std::uint8_t> randomBytes (std::size_t size, std::uint32_t seed)
    {
        std::vector<std::uint8_t> bytes (size);
        for (auto& b : bytes)
        {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t> (seed >> 24);
        }
        return bytes;
    }

    /** Elements are built as the editor builds them: packed records read into trees. */
    inline juce::ValueTree recordFrom (const char* type, int version, std::vector<std::uint8_t> bytes)
    {
        return codecOf (version, type).read ({ bytes.data(), bytes.size() });
    }

    /** 48 grid elements of every kind, 4 keyboards and 2 footswitches. */
    inline juce::ValueTree fullLayout()
    {
        static const int gridCodes[] = { 0, 10, 20, 21, 100, 200 };
        auto layout = v5::LayoutInterface::createDefaultValueTree();
        layout.removeAllChildren (nullptr);

        for (int i = 0; i < 48; ++i)
        {
            auto bytes = randomBytes (120, (std::uint32_t) i + 1);
            bytes[85] = (std::uint8_t) gridCodes[i % 6];
            bytes[3] = (std::uint8_t) (i % 4);      // a button's kind
            bytes[119] = 0;                         // a solid colour style
            layout.appendChild (recordFrom ("GridElement", 5, bytes), nullptr);
        }

        for (int i = 0; i < 4; ++i)
        {
            auto bytes = randomBytes (512, (std::uint32_t) i + 100);
            bytes[85] = (std::uint8_t) i;
            for (std::size_t style = 0; style < 24; ++style)
                bytes[128 + 16 * style + 15] = 0;
            layout.appendChild (recordFrom ("Keyboard", 5, bytes), nullptr);
        }

        for (int type : { 4, 1 })
        {
            auto bytes = randomBytes (24, (std::uint32_t) type + 200);
            bytes[2] = (std::uint8_t) (type << 1);
            layout.appendChild (recordFrom ("Footswitch", 4, bytes), nullptr);
        }

        layout.appendChild (v2::VersionVuroDataInterface::createValueTree (v2::editorDataVersion()), nullptr);
        return layout;
    }

    /** The image of a full layout, as its tree writes it. */
    inline v5::Image fullLayoutImage()
    {
        v5::Layout image;
        v5::LayoutInterface::createBlankDataStruct (image);
        v5::LayoutInterface::createDataStruct (fullLayout(), image);
        const auto bytes = bytesOf (image);
        return { bytes.data(), bytes.data() + bytes.size() };
    }

    /** A project whose eight slots each hold a full layout. */
    inline juce::ValueTree fullProject()
    {
        auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("band");
        auto layouts = project.getChildWithName ("ProjectLayouts");

        for (int slot = 0; slot < 8; ++slot)
            v5::ProjectLayoutsInterface::setLayout (layouts,
                                                    v5::VruoLabLayoutInterface::createValueTree ("Layout " + std::to_string (slot + 1),
                                                                                                 v2::editorSoftwareVersion(),
                                                                                                 { fullLayoutImage() }),
                                                    slot);
        return project;
    }

    /** The reference: a plain copy of the full layout's 7880 bytes. */
    inline void BM_CopyImageBytes (benchmark::State& state)
    {
        v5::Layout source, image;
        v5::LayoutInterface::createBlankDataStruct (source);
        v5::LayoutInterface::createDataStruct (fullLayout(), source);

        for (auto _ : state)
        {
            std::memcpy (&image, &source, sizeof (image));
            benchmark::DoNotOptimize (&image);
            benchmark::ClobberMemory();
        }
    }
}
