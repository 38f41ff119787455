#pragma once

#include "canvas/ElementActivateListener.h"
#include "inspector/InspectorStateDump.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PadLayout;
class SideInfoPanel;

/**
    The tabbed inspector in the editor page's right column. Its panels come
    with the inspector itself; for now it takes its place and its listener
    registration with the canvas.
*/
class TabSettingsPanel final : public juce::Component,
                               public ElementActivateListener
{
public:
    /** The canvas is built after the inspector: its reference is only kept here. */
    TabSettingsPanel (PadLayout& canvas, SideInfoPanel& sidePanel) : pad (canvas), side (sidePanel) {}

    void elementActivated (juce::ValueTree, juce::UndoManager*) override {}
    void elementsDeactivated() override {}

    void resized() override                 { InspectorStateDump::noteChange(); }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff323238));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
    }

private:
    PadLayout& pad;
    SideInfoPanel& side;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabSettingsPanel)
};
