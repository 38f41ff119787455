#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    A keyboard of the current model with the two children that its element and
    panels keep reaching for, looked up once. The attributes are child 0 of the
    union: a KeyboardAttributes or a PixelCanvasAttributes.
*/
class KeyboardTreeView
{
public:
    explicit KeyboardTreeView (const juce::ValueTree& keyboard);

    juce::ValueTree tree;
    juce::ValueTree keyboardUnion;
    juce::ValueTree geometry;
};
