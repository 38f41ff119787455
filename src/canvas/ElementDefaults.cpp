/*
 * Builds the default byte records for each element kind the canvas creates: faders, keys, buttons,
 * live pads, an API zone and four keyboard kinds. Grid elements all come from
 * makeGridElementRecord, which fills the attribute bytes, type and geometry, clears the animations
 * and sets an all-0xFF style. styled() then replaces that style for kinds that have a look.
 * Keyboards start from the shared key attribute block with a per-kind note, then add the kind's
 * animations, its 24 keyboard attribute bytes and 24 key styles laid out by pitch class and scale
 * degree.
 */
#include "ElementDefaults.h"
#include "StyleRecords.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace element_defaults
{
    namespace
    {
        using data_structure::v3::Style;
        using data_structure::v5::GridElement;
        using data_structure::v5::Keyboard;

        /** Attribute bytes: the given ones from byte 0, 0xFF after them. */
        AttributeBytes attributes (std::initializer_list<std::uint8_t> bytes)
        {
            // Every byte starts as 0xFF and the given bytes overwrite the front, so attributes({
            // 0x00, 0x0a, 0x00 }) is those three bytes followed by 0xFF to the end.
            AttributeBytes a;
            a.fill (0xff);
            std::copy (bytes.begin(), bytes.end(), a.begin());
            return a;
        }

        // The value keyboard() writes into the key attribute bytes that keyboards leave unused.
        constexpr std::uint8_t unusedByte = 0xff;

        /** What a key and every keyboard share; the Note byte is replaced per kind. */
        const AttributeBytes keyAttributeBlock = attributes ({
            0x01, 0x00, 0x00, 0x7e, 0x7e, 0x1e, 0x00, 0x7f, 0x7f, 0x00, 0x00, 0x7f, 0x7f, 0x0c,
            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77,          // CCPressure, controller 59 disabled
            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x79,          // CCXAbsolute, 60 disabled
            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7b,          // CCYAbsolute, 61 disabled
            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7d, 0x3f,    // CCXRelative, 62 disabled
            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7f, 0x3f,    // CCYRelative, 63 disabled
            0x00,
            0x01, 0x03,                                  // CV note output 0 disabled, gate and 1 V per octave on
            0x01, 0x76, 0xe2, 0xec, 0x44,                // CV velocity
            0x01, 0x00, 0x80, 0xff, 0x7f,                // CV pressure
            0x01, 0x00, 0x80, 0xff, 0x7f,                // CV X absolute
            0x01, 0x76, 0xe2, 0xec, 0x44,                // CV Y absolute
            0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00,    // CV X relative
            0x01, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x00,    // CV Y relative
            0xff, 0xff });

        // Offsets into the key attribute block: keyAttributes() replaces the note byte, and
        // keyboard() overwrites the other two.
        constexpr int noteByte = 2;
        constexpr int unusedKeyByte = 46;
        constexpr int ccYRelativeController = 44;

        // Every byte is 0xFF; this is the style of a fresh grid element and of the off-scale key
        // in drum pad and sequencer keyboards.
        Style disabledStyle()
        {
            Style s;
            std::memset (&s, 0xff, sizeof (s));
            return s;
        }

        void setAnimations (std::uint8_t* animations, const std::vector<std::uint8_t>& bytes)
        {
            // All 12 animation bytes are cleared first and the given ones copied from the front;
            // an empty list leaves all of them 0xFF, and callers pass at most 12.
            std::memset (animations, 0xff, 12);
            std::copy (bytes.begin(), bytes.end(), animations);
        }

        //==============================================================================
        /** The keyboard's own attributes, its animations and its 24 key styles, per kind. */
        struct KeyboardLook
        {
            // Replaces the note byte of the shared key block.
            std::uint8_t note;
            // Either 12 bytes or empty, in which case the keyboard keeps all-0xFF animations.
            std::vector<std::uint8_t> animations;
            std::vector<std::uint8_t> keyboardAttributes;   // bytes 104 to 127
        };

        KeyboardLook lookOf (KeyboardType type)
        {
            // The sequencer and any unlisted type share the last look, which has no animations.
            switch (type)
            {
                case isomorphicKeyboard:
                    return { 0x40, { 0xff, 0xff, 0xff, 0xff, 0xe8, 0xff, 0x8e, 0x00, 0xff, 0xff, 0xff, 0xff },
                             { 0xb5, 0x0a, 0x17, 0x0c, 0x04, 0x04, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f,
                               0x7f, 0x00, 0x3f, 0x04, 0x00, 0x01, 0x01, 0x03, 0x28, 0xff, 0xff, 0xff } };
                case chromaticKeyboard:
                    return { 0x40, { 0xe8, 0xff, 0xff, 0xff, 0xe8, 0xff, 0x8e, 0x00, 0xff, 0xff, 0xff, 0xff },
                             { 0xff, 0x0f, 0x03, 0x00, 0x04, 0x06, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f,
                               0x7f, 0x00, 0x3f, 0x04, 0x02, 0x01, 0x01, 0x03, 0x28, 0xff, 0xff, 0xff } };
                case drumPadKeyboard:
                    return { 0x30, { 0xe9, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x88, 0x00, 0x00, 0x00 },
                             { 0xff, 0x0f, 0x13, 0x0c, 0x04, 0x04, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f,
                               0x7f, 0x00, 0x3f, 0x04, 0x02, 0x01, 0x01, 0x03, 0x28, 0xff, 0xff, 0xff } };
                case sequencerKeyboard:
                default:
                    return { 0x40, {},
                             { 0xb5, 0x0a, 0x07, 0x04, 0x06, 0x03, 0x00, 0x3f, 0x32, 0x0f, 0x00, 0x7f,
                               0x7f, 0x00, 0x3f, 0x04, 0x00, 0x01, 0x01, 0x03, 0x28, 0xff, 0xff, 0xff } };
            }
        }

        // Style index layout: 0 to 11 are pitch classes, 12 to 22 are scale degrees 0 to 10, and
        // 23 is the off-scale key, so scaleStyle(2) is 14 and offScaleStyle is 23.
        constexpr int numChromaStyles = 12, numScaleStyles = 11;

        /** The 24 key styles: pitch classes 0 to 11, scale degrees 0 to 10, then the off-scale one. */
        using KeyStyles = std::array<Style, numChromaStyles + numScaleStyles + 1>;
        constexpr int scaleStyle (int degree)   { return numChromaStyles + degree; }
        constexpr int offScaleStyle = numChromaStyles + numScaleStyles;

        Style edgeKey (std::uint32_t edge, std::uint32_t background, std::int8_t intensityValue = -128)
        {
            // Every key edge style passes the same last two arguments to makeEdgeColorStyle; the
            // intensity is -128 unless a caller gives its own.
            return makeEdgeColorStyle (rgb (edge), rgb (background), intensityValue, 5, 1);
        }

        bool isOneOf (int value, std::initializer_list<int> values)
        {
            return std::find (values.begin(), values.end(), value) != values.end();
        }

        KeyStyles keyStylesOf (KeyboardType type)
        {
            // Each case either fills the whole array first or sets every index itself, so no style
            // is left unset.
            KeyStyles styles;

            switch (type)
            {
                case isomorphicKeyboard:
                {
                    // Every key starts light; scale degrees 1, 3 and 6 share the shaded look, and
                    // degrees 2, 4, 5 and the off-scale key each get their own.
                    const auto light = edgeKey (0x8100ff, 0xffffff), shaded = edgeKey (0x000000, 0x2f0054);
                    styles.fill (light);
                    styles[scaleStyle (1)] = shaded;
                    styles[scaleStyle (2)] = edgeKey (0x000000, 0xffffff);
                    styles[scaleStyle (3)] = shaded;
                    styles[scaleStyle (4)] = edgeKey (0x8100ff, 0x000000);
                    styles[scaleStyle (5)] = edgeKey (0x000000, 0x8100ff, 110);
                    styles[scaleStyle (6)] = shaded;
                    styles[offScaleStyle] = edgeKey (0x000000, 0xffffff, 107);
                    break;
                }

                case chromaticKeyboard:
                    // Pitch classes 1, 3, 6, 8 and 10 get the 0x8100ff edge, and the rest get the
                    // 0xffffff edge, all on a 0x000000 background.
                    for (int pitch = 0; pitch < numChromaStyles; ++pitch)
                        styles[(size_t) pitch] = isOneOf (pitch, { 1, 3, 6, 8, 10 }) ? edgeKey (0x8100ff, 0x000000)
                                                                                     : edgeKey (0xffffff, 0x000000);
                    // Only degree 0 gets its own background; the other degrees match the plain
                    // keys.
                    for (int degree = 0; degree < numScaleStyles; ++degree)
                        styles[(size_t) scaleStyle (degree)] = degree == 0 ? edgeKey (0xffffff, 0x6000bf)
                                                                           : edgeKey (0xffffff, 0x000000);
                    styles[offScaleStyle] = edgeKey (0x202020, 0x000000);
                    break;

                case drumPadKeyboard:
                {
                    const auto gradient = makeLinearGradientStyle (rgb (0x00c2ff), rgb (0x8100ff), -54, 127, -128, 5);
                    styles.fill (gradient);
                    // All keys share one gradient except pitch classes 1, 2, 4, 7, 8 and 11, and
                    // the off-scale key is disabled.
                    for (int pitch : { 1, 2, 4, 7, 8, 11 })
                        styles[(size_t) pitch] = edgeKey (0x000000, 0xffffff);
                    styles[offScaleStyle] = disabledStyle();
                    break;
                }

                case sequencerKeyboard:
                default:
                {
                    auto gradient = [] (std::uint32_t from, std::uint32_t to)
                    {
                        return makeSequencerGradientStyle (rgb (from), rgb (to), -90, 127, -127, 5);
                    };

                    // The fill ends up covering only the degrees other than 0, 2 and 4, because
                    // those three are overwritten below.
                    styles.fill (gradient (0x00373f, 0x00ff1d));
                    for (int pitch = 0; pitch <= numChromaStyles; ++pitch)   // the pitch classes and degree 0
                        styles[(size_t) pitch] = gradient (0x0f003f, 0x007fff);
                    styles[scaleStyle (2)] = gradient (0x0200b4, 0xd600ff);
                    styles[scaleStyle (4)] = gradient (0x550070, 0xff007f);
                    styles[offScaleStyle] = disabledStyle();
                    break;
                }
            }

            return styles;
        }
    }

    //==============================================================================
    AttributeBytes keyAttributes (std::uint8_t note)
    {
        // Returns a copy of the shared block with byte 2 set to the given note; the block itself
        // never changes.
        auto a = keyAttributeBlock;
        a[noteByte] = note;
        return a;
    }

    GridElement makeGridElementRecord (std::uint8_t type, const AttributeBytes& attributeBytes, juce::Rectangle<int> area)
    {
        // Attribute bytes, type and geometry come from the caller; the animations and style start
        // as all 0xFF.
        GridElement record;
        std::copy (attributeBytes.begin(), attributeBytes.end(), record.attributes);
        record.type = type;
        record.geometry = data_structure::v2::Geometry::fromBounds (area);
        setAnimations (record.animations, {});
        setStyle (record, disabledStyle());
        return record;
    }

    void setStyle (GridElement& record, const Style& style)
    {
        // Copies sizeof(record.style) bytes, so a Style must be at least that large.
        std::memcpy (record.style, &style, sizeof (record.style));
    }

    // Takes the record by value and returns the restyled copy, so it can wrap
    // makeGridElementRecord directly.
    GridElement styled (GridElement record, const Style& style)
    {
        setStyle (record, style);
        return record;
    }

    juce::Rectangle<int> livePadArea (int position)
    {
        // Position 1 is the left half and position 2 the right half of a 42 x 24 area; any other
        // position, 0 included, gets the whole area.
        switch (position)
        {
            case 1:  return { 0, 0, 21, 24 };
            case 2:  return { 21, 0, 21, 24 };
            default: return { 0, 0, 42, 24 };
        }
    }

    int livePadPosition (juce::Rectangle<int> area)
    {
        // The inverse of livePadArea: (21, 0, 21, 24) gives 2, the full 42 x 24 area gives 0, and
        // any other area gives -1.
        for (int position = 0; position < 3; ++position)
            if (area == livePadArea (position))
                return position;

        return -1;
    }

    //==============================================================================
    GridElement fader1D (juce::Rectangle<int> area)
    {
        // Attribute bytes beyond the listed ones stay 0xFF, and the fader style replaces the
        // disabled default.
        return styled (makeGridElementRecord (fader1DType,
                                              attributes ({ 0x01, 0x00, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7a, 0x7f,
                                                            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77,
                                                            0x01, 0x76, 0xe2, 0xec, 0x44,
                                                            0x01, 0x00, 0x80, 0xff, 0x7f }),
                                              area),
                       makeFader1DStyle (rgb (0x8100ff), rgb (0xffffff), rgb (0x000000)));
    }

    GridElement fader2D (juce::Rectangle<int> area)
    {
        return styled (makeGridElementRecord (fader2DType,
                                              attributes ({ 0x01, 0x00, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x78,
                                                            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x7a, 0x3f, 0x3f,
                                                            0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77,
                                                            0x01, 0x00, 0x80, 0xff, 0x7f,
                                                            0x01, 0x76, 0xe2, 0xec, 0x44,
                                                            0x01, 0x00, 0x80, 0xff, 0x7f }),
                                              area),
                       makeFader2DStyle (rgb (0x9200ff), rgb (0xffffff), rgb (0x000000), 31));
    }

    GridElement key (juce::Rectangle<int> area)
    {
        // The shared key block with note 0x50, plus a circular gradient style.
        return styled (makeGridElementRecord (keyType, keyAttributes (0x50), area),
                       makeCircularGradientStyle (rgb (0x8100ff), rgb (0x000000), 127, -128, 33));
    }

    GridElement programChangeButton (juce::Rectangle<int> area)
    {
        // The three button presets share buttonType and differ only in their attribute bytes and
        // style.
        return styled (makeGridElementRecord (buttonType, attributes ({ 0x01, 0x00, 0x00, 0x02, 0xfe, 0x01, 0x80, 0x00, 0x80, 0x00 }), area),
                       makeButtonDualIntensityStyle (rgb (0xa90000), 63));
    }

    GridElement controlChangeButton (juce::Rectangle<int> area)
    {
        return styled (makeGridElementRecord (buttonType, attributes ({ 0x01, 0x00, 0x00, 0x01, 0x7f, 0x7f, 0x7f, 0x00 }), area),
                       makeButtonCenterFillSolidStyle (rgb (0x74005f), 1));
    }

    GridElement silentProgramChangeButton (juce::Rectangle<int> area)
    {
        return styled (makeGridElementRecord (buttonType, attributes ({ 0x01, 0x00, 0x00, 0x02, 0x01, 0x80, 0x80, 0x00, 0x80, 0x00 }), area),
                       makeButtonCenterFillSolidStyle (rgb (0x000890), 1));
    }

    GridElement frameKey (juce::Rectangle<int> area)
    {
        // Note byte 0 and a fixed edge style; the canvas's outline element is built from this
        // record with an empty area.
        return styled (makeGridElementRecord (keyType, keyAttributes (0), area),
                       makeEdgeColorStyle ({ 255, 0, 127 }, { 255, 255, 255 }, 63, 5, 1));
    }

    GridElement livePads (int position)
    {
        // The area is derived from the position, which is also stored as the first attribute byte;
        // no style is set, so the style stays all 0xFF.
        return makeGridElementRecord (livePadType,
                                      attributes ({ static_cast<std::uint8_t> (position), 0x01 }),
                                      livePadArea (position));
    }

    GridElement apiZone (juce::Rectangle<int> area)
    {
        // Also keeps the all-0xFF style.
        return makeGridElementRecord (apiZoneType, attributes ({ 0x00, 0x0a, 0x00 }), area);
    }

    Keyboard keyboard (KeyboardType type, juce::Rectangle<int> area)
    {
        const auto look = lookOf (type);

        // Starts from the shared key block with the kind's note, then marks bytes 46, 83 and 84 as
        // unused.
        auto a = keyAttributes (look.note);
        a[unusedKeyByte] = unusedByte;
        a[83] = a[84] = unusedByte;

        if (type == chromaticKeyboard)
            a[ccYRelativeController] = 0x94;   // the piano sends controller 74 on Y relative

        Keyboard record;
        // The whole record is filled with 0xFF first, so any field not written below keeps that
        // value.
        std::memset (&record, 0xff, sizeof (record));
        std::copy (a.begin(), a.end(), record.keyAttributes);
        record.type = type;
        // A sequencer ignores the given area and always gets a 6 x 21 geometry at the origin.
        record.geometry = data_structure::v2::Geometry::fromBounds (type == sequencerKeyboard ? juce::Rectangle<int> (0, 0, 6, 21)
                                                                                             : area);
        setAnimations (record.animations, look.animations);
        std::copy (look.keyboardAttributes.begin(), look.keyboardAttributes.end(), record.keyboardAttributes);

        const auto styles = keyStylesOf (type);
        // The 24 key styles follow the 24 kind bytes, starting at offset 24 into
        // keyboardAttributes, which is byte 128 in the numbering of the KeyboardLook comment; the
        // copy is 24 times sizeof(Style).
        std::memcpy (record.keyboardAttributes + (128 - 104), styles.data(), sizeof (styles));
        return record;
    }
}
