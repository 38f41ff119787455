#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/*
    Small helpers on the record trees of the current model.
*/
namespace data_structure
{
    namespace v1 { juce::ValueTree getGeometry (const juce::ValueTree& elementOrKeyboard); }

    namespace v2
    {
        /** The Geometry child of an element or keyboard, or an invalid tree. */
        juce::ValueTree getGeometry (const juce::ValueTree& elementOrKeyboard);
    }
}

/** Writes a colour's red, green and blue into three bytes, in that order. */
void colourToRGB (std::uint8_t* rgb, juce::Colour colour);

/** The opaque colour of three bytes red, green and blue. */
juce::Colour colourFromRGB (std::uint8_t red, std::uint8_t green, std::uint8_t blue);
