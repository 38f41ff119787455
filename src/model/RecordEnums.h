#pragma once

#include <cstdint>

/*
    The enumerated value types of the record properties.

    Trees and packed records hold only the numbers, so the enumerators carry no
    names here; what each number means is defined where the record is used.
    What matters to the data model is each type's width and signedness, which
    the property descriptors take from the underlying type.

    The enclosing structs are the record scopes of each data version.
*/
namespace data_structure
{
    namespace v1
    {
        struct Geometry          { enum class Orientation : std::uint8_t {}; };
        struct Style             { enum class Type : std::uint8_t {}; };
        struct AnimationEvent    { enum class Shape : std::uint8_t {}; enum class Coloring : std::uint8_t {}; };
        struct CCAttributesBase  { enum class Tracking : std::uint8_t {}; enum class Filter : std::uint8_t {}; };
        struct CC74Tune          { enum class Gesture : std::uint8_t {}; };
        struct Scale             { enum class Name : std::uint16_t {}; };
        struct Note              { enum class Root : std::uint8_t {}; };
        struct PressureTune      { enum class Tracking : std::uint8_t {}; enum class Filter : std::uint8_t {}; };
        struct VibratoTune       { enum class Style : std::uint8_t {}; };
        struct GlissandoTune     { enum class Filter : std::uint8_t {}; enum class Style : std::uint8_t {}; };

        struct GridElement
        {
            enum class Type : std::uint8_t {};

            struct AbletonLaunchPadAttributes
            {
                enum class Position : std::uint8_t {};
                enum class ZoomLevel : std::uint8_t {};
            };
        };

        struct Keyboard
        {
            enum class Type : std::uint8_t {};
            enum class MPEMasterChannel : bool {};
        };
    }

    namespace v3
    {
        struct GridElement { enum class Type : std::uint8_t {}; };
        struct Keyboard    { enum class Type : std::uint8_t {}; };
    }

    namespace v4
    {
        struct GlissandoTune { enum class eTuneLocation : std::uint8_t {}; };

        struct GridElement
        {
            enum class Type : std::uint8_t {};
            struct ButtonAttributes { enum class eType : std::uint8_t {}; };
        };

        struct Arpeggiator { enum class eRate : std::uint8_t {}; enum class eStyle : std::uint8_t {}; };
        struct Keyboard    { enum class Type : std::uint8_t {}; };
        struct Footswitch  { enum class eType : std::uint8_t {}; };
        struct Project     { enum class eClockSource : std::uint8_t {}; };
    }

    namespace v5
    {
        struct PressureTune
        {
            enum class ePressureType : std::uint8_t {};
            enum class Tracking : std::uint8_t {};
        };
    }
}
