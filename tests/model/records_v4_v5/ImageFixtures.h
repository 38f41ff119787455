#pragma once

#include "../SchemaFixtures.h"

#include <gtest/gtest.h>

#include <vector>

/*
    Records of data versions 4 and 5 built the way the editor builds them: from
    packed bytes, through the readers. Pseudo-random bytes give every field a
    value of its own; the few bytes that choose a record's kind are set.
*/
namespace image_fixtures
{
    using namespace data_structure;
    using schema_fixtures::findFirst;
    using schema_fixtures::makeValid;
    using Bytes = std::vector<std::uint8_t>;

    inline Bytes filled (std::size_t size, std::uint8_t value = 0xff) { return Bytes (size, value); }

    inline Bytes randomBytes (std::size_t size, std::uint32_t seed)
    {
        Bytes bytes (size);
        for (auto& b : bytes)
        {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t> (seed >> 24);
        }
        return bytes;
    }

    inline Bytes write (int version, const juce::ValueTree& tree, Bytes bytes)
    {
        codecOf (version, tree.getType()).write (tree, { bytes.data(), bytes.size() });
        return bytes;
    }

    inline Bytes write (int version, const juce::ValueTree& tree, std::size_t size) { return write (version, tree, filled (size)); }

    inline juce::ValueTree read (int version, const char* type, const Bytes& bytes)
    {
        return codecOf (version, type).read ({ bytes.data(), bytes.size() });
    }

    inline juce::int64 number (const juce::ValueTree& tree, const char* key) { return static_cast<juce::int64> (tree[key]); }

    inline juce::ValueTree tree (const char* type, std::initializer_list<juce::NamedValueSet::NamedValue> properties,
                                 std::initializer_list<juce::ValueTree> children = {})
    {
        juce::ValueTree t (type, properties);
        for (auto& c : children)
            t.appendChild (c, nullptr);
        return t;
    }

    /** Style kinds the style record knows; an unknown code would read back as a disabled style. */
    inline std::uint8_t styleCode (std::uint8_t random)
    {
        static const std::uint8_t codes[] = { 0, 1, 2, 3, 4, 5, 10, 20, 30, 31, 32, 255 };
        return codes[random % std::size (codes)];
    }

    /** A grid element of the given type code (for buttons also the button type), from random bytes. */
    inline juce::ValueTree gridElement (int version, int code, std::uint32_t seed, int buttonType = 0)
    {
        auto bytes = randomBytes (120, seed);
        bytes[85] = static_cast<std::uint8_t> (code);
        bytes[119] = styleCode (bytes[119]);

        if (code == 10)
            bytes[3] = static_cast<std::uint8_t> (buttonType);

        return read (version, "GridElement", bytes);
    }

    /** A keyboard of the given type, from random bytes; every key style of a known kind. */
    inline juce::ValueTree keyboard (int version, int type, std::uint32_t seed)
    {
        auto bytes = randomBytes (512, seed);
        bytes[85] = static_cast<std::uint8_t> (type);

        for (std::size_t style = 0; style < 24; ++style)
            bytes[128 + 16 * style + 15] = styleCode (bytes[128 + 16 * style + 15]);

        return read (version, "Keyboard", bytes);
    }

    /** A footswitch of the given type, from random bytes. */
    inline juce::ValueTree footswitch (int type, std::uint32_t seed)
    {
        auto bytes = randomBytes (24, seed);
        bytes[2] = static_cast<std::uint8_t> ((bytes[2] & 0xe1) | (type << 1));
        return read (4, "Footswitch", bytes);
    }

    /** Equal trees, or the XML of both. */
    inline ::testing::AssertionResult sameTree (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        if (a.isEquivalentTo (b))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "\n" << a.toXmlString() << "\nis not\n" << b.toXmlString();
    }

    inline Bytes slice (const Bytes& bytes, std::size_t from, std::size_t count)
    {
        return Bytes (bytes.begin() + (std::ptrdiff_t) from, bytes.begin() + (std::ptrdiff_t) (from + count));
    }
}
