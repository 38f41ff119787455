#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Told which single element is selected on the canvas, or that none or several are. */
class ElementActivateListener
{
public:
    virtual ~ElementActivateListener() = default;
    virtual void elementActivated (juce::ValueTree element, juce::UndoManager* undoManager) = 0;
    virtual void elementsDeactivated() = 0;
};
