/*
 * Draws the eight layout slot buttons in a centred row on a rounded panel. Each button shows a
 * slot number picture, "on" or "off". The selected slot always shows its "on" picture, and
 * hovering any slot shows its "on" picture too. Clicking a slot or being told of a loaded layout
 * both go through select. select clamps the slot, stores the slot and the used flags, and notifies
 * the listeners with a copy of the list, because a listener may call back into the panel. select
 * does not redraw the pictures itself; setUsedLayouts does that from the current selection alone
 * and ignores its argument.
 */
#include "LayoutSelectorPanel.h"
#include "ui/UiTexts.h"

#include "BinaryData.h"

namespace
{
    // Embedded SVG data and sizes for one slot: the "on" picture and the "off" picture.
    struct SlotPictures { const char* selected; int selectedSize; const char* normal; int normalSize; };

    // Indexed by slot number 0 to 7, matching the button order.
    const SlotPictures slotPictures[LayoutSelectorPanel::numSlots] = {
        { BinaryData::_01_num_on_svg, BinaryData::_01_num_on_svgSize, BinaryData::_01_num_off_svg, BinaryData::_01_num_off_svgSize },
        { BinaryData::_02_num_on_svg, BinaryData::_02_num_on_svgSize, BinaryData::_02_num_off_svg, BinaryData::_02_num_off_svgSize },
        { BinaryData::_03_num_on_svg, BinaryData::_03_num_on_svgSize, BinaryData::_03_num_off_svg, BinaryData::_03_num_off_svgSize },
        { BinaryData::_04_num_on_svg, BinaryData::_04_num_on_svgSize, BinaryData::_04_num_off_svg, BinaryData::_04_num_off_svgSize },
        { BinaryData::_05_num_on_svg, BinaryData::_05_num_on_svgSize, BinaryData::_05_num_off_svg, BinaryData::_05_num_off_svgSize },
        { BinaryData::_06_num_on_svg, BinaryData::_06_num_on_svgSize, BinaryData::_06_num_off_svg, BinaryData::_06_num_off_svgSize },
        { BinaryData::_07_num_on_svg, BinaryData::_07_num_on_svgSize, BinaryData::_07_num_off_svg, BinaryData::_07_num_off_svgSize },
        { BinaryData::_08_num_on_svg, BinaryData::_08_num_on_svgSize, BinaryData::_08_num_off_svg, BinaryData::_08_num_off_svgSize },
    };

    // Used for the button background and the panel's own fill, so the buttons blend into the
    // panel.
    const juce::Colour slotButtonColour { 0xff323238 };

    /** The slot pictures index arrays of eight: anything outside 0 to 7 (negative numbers too) is slot 0. */
    int validSlot (int slot) noexcept   { return juce::isPositiveAndBelow (slot, LayoutSelectorPanel::numSlots) ? slot : 0; }
}

LayoutSelectorPanel::LayoutSelectorPanel()
    : help (this, texts::layoutSelectorHelp, nullptr)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& button = slotButtons[(size_t) slot];
        // Buttons are named from "slot1" to "slot8", one more than the slot index.
        button = std::make_unique<juce::DrawableButton> ("slot" + juce::String (slot + 1), juce::DrawableButton::ImageStretched);
        // The slot is captured by value, so each button reports its own index.
        button->onClick = [this, slot] { slotClicked (slot); };
        // Clicking a slot leaves keyboard focus where it was.
        button->setWantsKeyboardFocus (false);
        button->setColour (juce::TextButton::buttonColourId, slotButtonColour);
        // Each button uses the panel's look and feel, which the destructor detaches before the
        // lookAndFeel member is destroyed.
        button->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (*button);
    }

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& p = slotPictures[slot];
        selectedPictures[(size_t) slot] = juce::Drawable::createFromImageData (p.selected, (size_t) p.selectedSize);
        normalPictures[(size_t) slot] = juce::Drawable::createFromImageData (p.normal, (size_t) p.normalSize);
    }

    // Sets the initial pictures for whatever slot is selected at construction.
    setUsedLayouts (usedSlots);
}

LayoutSelectorPanel::~LayoutSelectorPanel()
{
    for (auto& button : slotButtons)
        button->setLookAndFeel (nullptr);
}

void LayoutSelectorPanel::setUsedLayouts (std::array<bool, numSlots>)
{
    // Only the selection decides the pictures; hovering a slot shows its selected picture.
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto* selected = selectedPictures[(size_t) slot].get();
        // The selected slot uses its "on" picture as its normal image, so it looks selected even
        // when the mouse is elsewhere.
        const auto* normal = slot == selectedSlot ? selected : normalPictures[(size_t) slot].get();
        // The second image is the hover image, which for every slot is its "on" picture.
        slotButtons[(size_t) slot]->setImages (normal, selected);
    }

    repaint();
}

void LayoutSelectorPanel::setSelectedLayout (int slot, std::array<bool, numSlots> used)
{
    select (slot, used);
}

void LayoutSelectorPanel::slotClicked (int slot)
{
    // A click gives no information about which slots hold layouts, so every slot is reported as
    // used.
    std::array<bool, numSlots> allUsed;
    allUsed.fill (true);
    select (slot, allUsed);
}

void LayoutSelectorPanel::select (int slot, std::array<bool, numSlots> used)
{
    // For example, 9 or -1 become 0.
    selectedSlot = validSlot (slot);
    usedSlots = used;

    // A listener may call back into the panel (the project manager redraws it), so walk a copy.
    const auto toTell = listeners;

    for (auto* listener : toTell)
        listener->layoutSelected (usedSlots, selectedSlot);
}

void LayoutSelectorPanel::paint (juce::Graphics& g)
{
    g.setColour (slotButtonColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void LayoutSelectorPanel::resized()
{
    auto bounds = getLocalBounds();
    const auto width = bounds.getWidth();
    const auto height = bounds.getHeight();

    // The button size is limited by the height less 5 and by a width that fits 18 button widths,
    // and is never below 0. For example, a width of 900 and a height of 45 give min(40, 50) = 40,
    // a gap of 5 and a margin of (900 - 320 - 35) / 2 = 272.
    const auto size = juce::jmax (0, (int) juce::jmin ((float) (height - 5), (float) width / 18.0f));
    const auto gap = (int) ((float) size * 0.125f);
    // Eight buttons and seven gaps take at most about 8.9 of the 18 button widths, so the margin
    // never goes negative.
    const auto margin = (int) ((float) (width - numSlots * size - (numSlots - 1) * gap) * 0.5f);

    bounds.removeFromLeft (margin);
    bounds.removeFromRight (margin);

    for (auto& button : slotButtons)
    {
        // Each step takes one button and the gap after it; the last gap simply falls into the
        // right margin.
        const auto slotArea = bounds.removeFromLeft (size + gap);
        // Each button is centred vertically within the full height. In the example, y is (45 - 40)
        // / 2 = 2.
        button->setBounds (slotArea.getX(), bounds.getY() + (height - size) / 2, size, size);
    }
}
