#pragma once

#include "LayoutSelectorListener.h"
#include "device/MidiSysexInterface.h"

class SideInfoPanel;

/**
    The row of layout slots above the tool bar.

    So far it keeps its listeners and tells them the selected slot; the slot
    buttons come with the layout selector itself.
*/
class LayoutSelectorPanel final : public juce::Component,
                                  public VuroStatusListener
{
public:
    LayoutSelectorPanel() = default;

    void addListener (LayoutSelectorListener* listener)     { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (LayoutSelectorListener* listener)  { listeners.removeFirstMatchingValue (listener); }

    void setSideInfoPanel (SideInfoPanel*) {}
    void setUsedLayouts (std::array<bool, 8>)               { repaint(); }

    /** Selects a slot (8 or more selects 0) and tells every listener, in the order they were added. */
    void setSelectedLayout (int slot, std::array<bool, 8> used)
    {
        selectedSlot = juce::isPositiveAndBelow (slot, 8) ? slot : 0;
        usedSlots = used;

        for (auto* listener : listeners)
            listener->layoutSelected (usedSlots, selectedSlot);
    }

    int getSelectedSlot() const noexcept                    { return selectedSlot; }

    void vuroStatusChanged (std::uint8_t, data_structure::v1::Version) override {}

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff323238));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
    }

private:
    int selectedSlot = 0;
    std::array<bool, 8> usedSlots {};
    juce::Array<LayoutSelectorListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutSelectorPanel)
};
