#pragma once

#include "model/PackedBytes.h"
#include "model/RecordDeclaration.h"

#include <juce_data_structures/juce_data_structures.h>

namespace data_structure::v4
{
    /**
        The project's device settings: the 24 bytes at the end of the project
        image. Byte 0 the clock source, bytes 2-3 the tempo, byte 4 four flags
        (metronome, footswitch A, footswitch B, composite USB MPE) and the number
        of CV splitter outputs in its high nibble.

        No document holds these settings and no validator lists them; the
        project image keeps what its frame was given.
    */
    struct ProjectSettingsInterface
    {
        static const RecordDeclaration& declaration();

        /** The descriptor of one key; throws std::out_of_range for a key the record lacks. */
        static const PropertyHolderBase& property (const juce::Identifier& key);

        static juce::ValueTree createValueTree (ConstPackedBytes settings);
        static void createDataStruct (const juce::ValueTree& settings, PackedBytes packed);

        /** Clock source 0, tempo 120, composite USB MPE on, everything else off. */
        static juce::ValueTree createDefaultValueTree();
    };
}
