#pragma once

#include "ui/LayoutSelectorListener.h"
#include "ui/LearnInterface.h"
#include "ui/LookAndFeels.h"
#include "device/MidiSysexInterface.h"

#include <array>
#include <memory>

class SideInfoPanel;

/**
    The row of eight numbered layout slots above the tool bar.

    A click tells the listeners (the tool bar, then the project manager) which
    slot the user chose; the selected slot's picture follows once the project
    manager has switched and calls setUsedLayouts(). The selected slot always
    stays within 0 to 7: any other number selects slot 0.
*/
class LayoutSelectorPanel final : public juce::Component,
                                  public VuroStatusListener
{
public:
    static constexpr int numSlots = 8;

    LayoutSelectorPanel();
    ~LayoutSelectorPanel() override;

    void addListener (LayoutSelectorListener* listener)     { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (LayoutSelectorListener* listener)  { listeners.removeFirstMatchingValue (listener); }

    /** Until this is called the hover help shows nothing. */
    void setSideInfoPanel (SideInfoPanel* panel)            { help.setSideInfoPanel (panel); }

    /** Redraws the slot pictures from the selected slot; the flags themselves are not shown. */
    void setUsedLayouts (std::array<bool, numSlots> used);

    /** Selects a slot without a click and tells every listener; the pictures follow with setUsedLayouts(). */
    void setSelectedLayout (int slot, std::array<bool, numSlots> used);

    int getSelectedSlot() const noexcept                    { return selectedSlot; }

    void vuroStatusChanged (std::uint8_t, data_structure::v1::Version) override {}

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void slotClicked (int slot);
    void select (int slot, std::array<bool, numSlots> used);

    int selectedSlot = 0;
    std::array<std::unique_ptr<juce::DrawableButton>, numSlots> slotButtons;
    std::array<std::unique_ptr<juce::Drawable>, numSlots> selectedPictures;
    std::array<std::unique_ptr<juce::Drawable>, numSlots> normalPictures;
    std::array<bool, numSlots> usedSlots {};
    ToolButtonLookAndFeel lookAndFeel;
    juce::Array<LayoutSelectorListener*> listeners;
    LearnInterface help;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutSelectorPanel)
};
