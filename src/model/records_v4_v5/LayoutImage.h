#pragma once

#include "PackedImages.h"

#include "model/ImageId.h"

#include <juce_data_structures/juce_data_structures.h>

/*
    Converts between a Layout tree and its 7880-byte image. Data versions 4 and
    5 share the frame and differ only in the records of their elements, so
    every function takes the data version whose converters it uses.
*/
namespace data_structure::records_v4_v5
{
    /** The 24 bytes of a footswitch slot that holds no footswitch: a disabled pedal sending to the USB device. */
    void fillEmptyFootswitch (std::uint8_t* slot);

    /** The frame every layout writer starts from: all 0xFF but for two empty footswitch slots. */
    void fillBlankLayout (v5::Layout& image);

    /** The image of a new, empty layout: a random 16-bit id, the current data version, no elements. */
    void fillEmptyLayout (v5::Layout& image);

    /** The id of a new layout: the low 16 bits of the node of a fresh random Uuid. */
    std::uint16_t newLayoutId();

    /** An image whose version record is invalid holds no layout (an empty project slot, for instance). */
    bool isBlankLayout (const v5::Layout& image);

    /**
        Writes a Layout tree into an image. Elements take the slots in their
        order in the tree, each kind on its own; surplus ones are dropped.

        The image is written whole or not at all: when an element cannot be
        written (a button that holds no message record) the std::runtime_error
        is passed on and the image is left as it was.
    */
    void writeLayout (int dataVersion, const juce::ValueTree& layout, v5::Layout& image);

    /**
        Reads an image into a Layout tree. Count bytes are not trusted: a count
        beyond what the image can hold reads as none of that kind, and a blank
        image reads as a new empty layout.
    */
    juce::ValueTree readLayout (int dataVersion, const v5::Layout& image);

    /** One element record, written over what the caller filled it with (0xFF); whole or not at all. */
    void writeGridElement (int dataVersion, const juce::ValueTree& element, v5::GridElement& record);
    void writeKeyboard (int dataVersion, const juce::ValueTree& keyboard, v5::Keyboard& record);

    juce::ValueTree readGridElement (int dataVersion, const v5::GridElement& record);
    juce::ValueTree readKeyboard (int dataVersion, const v5::Keyboard& record);

    /** The channel an element sends on as the device would read it; 0 for kinds without a channel. */
    int midiChannelOf (int dataVersion, const juce::ValueTree& element);
}
