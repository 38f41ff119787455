#pragma once

#include "model/records_v2_v3/StyleRecord.h"
#include "model/records_v4_v5/PackedImages.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/*
    The packed records that new elements start from. Every new element is built
    as a device record with its kind's default bytes and only then converted
    into its tree, so new elements hold exactly what the device would.
*/
namespace element_defaults
{
    /** Grid element type codes (record byte 85). */
    enum GridElementType : std::uint8_t
    {
        keyType = 0,
        buttonType = 10,
        fader1DType = 20,
        fader2DType = 21,
        livePadType = 100,
        apiZoneType = 200
    };

    /** Keyboard type codes (record byte 85). */
    enum KeyboardType : std::uint8_t
    {
        chromaticKeyboard = 0,
        isomorphicKeyboard = 1,
        sequencerKeyboard = 2,
        drumPadKeyboard = 3
    };

    /** Bytes 0 to 84 of a grid element or keyboard record. */
    using AttributeBytes = std::array<std::uint8_t, 85>;

    /** The attributes every key starts with, playing the given Note byte. */
    AttributeBytes keyAttributes (std::uint8_t note);

    /** A grid element of the type on the area (orientation 3, priority 0), no animations, a disabled style. */
    data_structure::v5::GridElement makeGridElementRecord (std::uint8_t type, const AttributeBytes& attributes,
                                                           juce::Rectangle<int> area);

    void setStyle (data_structure::v5::GridElement& record, const data_structure::v3::Style& style);

    /** The record with the style. */
    data_structure::v5::GridElement styled (data_structure::v5::GridElement record, const data_structure::v3::Style& style);

    /** Where the Ableton Live pads lie for each position: 0 whole surface, 1 left half, 2 right half. */
    juce::Rectangle<int> livePadArea (int position);

    /** The position of a pad area, or -1 for an area that is none of the three. */
    int livePadPosition (juce::Rectangle<int> area);

    /** The grid elements the palette creates. */
    data_structure::v5::GridElement fader1D (juce::Rectangle<int> area);
    data_structure::v5::GridElement fader2D (juce::Rectangle<int> area);
    data_structure::v5::GridElement key (juce::Rectangle<int> area);
    data_structure::v5::GridElement programChangeButton (juce::Rectangle<int> area);
    data_structure::v5::GridElement controlChangeButton (juce::Rectangle<int> area);
    data_structure::v5::GridElement silentProgramChangeButton (juce::Rectangle<int> area);
    data_structure::v5::GridElement livePads (int position);
    data_structure::v5::GridElement apiZone (juce::Rectangle<int> area);

    /**
        A key of the default attributes on the area, lit by an edge-colour style
        (edge (255, 0, 127), background white): the tree behind the canvas's
        preview rectangle and the sequencer's frame, which belong to no layout.
    */
    data_structure::v5::GridElement frameKey (juce::Rectangle<int> area);

    /** The keyboards the palette creates; the sequencer always takes (0, 0, 6, 21). */
    data_structure::v5::Keyboard keyboard (KeyboardType type, juce::Rectangle<int> area);
}
