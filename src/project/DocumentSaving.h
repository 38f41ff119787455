#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace document_files
{
    /**
        Writes a layout or project tree to a file, named in the file after it
        (its root's "name" attribute is the file name without extension); the
        tree itself is not changed. A write that fails or is refused is shown
        to the user with `kind` ("Layout", "Project") and gives false.
    */
    bool saveUnderFileName (const juce::ValueTree& root, const juce::File& file, const juce::String& kind);
}
