#pragma once

#include "SwatchButtonBase.h"
#include "TrashComponent.h"

#include <array>

class ColorSelectorLab;

/** The eight colours kept for reuse, shared by every appearance panel; an empty entry is SwatchButtonBase::emptyEntry. */
using SwatchPalette = std::array<juce::Colour, 8>;

/**
    The strip of eight swatches and a trash can below an appearance panel's
    colour picker. A click on an empty swatch stores the picker's colour, a
    click on a filled one gives its colour to the picker.

    Strips on the same palette show each other's changes at once: every
    change refreshes all live strips that share the palette.
*/
class SwatchManager : public juce::DragAndDropContainer,
                      public juce::Component
{
public:
    /** Empties the palette. A null palette gives the strip one of its own. */
    explicit SwatchManager (SwatchPalette* palette);
    ~SwatchManager() override;

    void setColorSelectorLab (ColorSelectorLab* lab);

    /** Makes every swatch show what its palette entry holds. */
    void refreshSwatches();

    void clearAllSwatches();
    void clearSwatch (SwatchButtonBase& swatch);

    /** Stores the picker's colour in an empty swatch, or applies a filled one's colour to the picker. */
    void swatchClicked (SwatchButtonBase* swatch);

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numSwatches = 8;

    /** The width the fixed 25 px steps need; a narrower strip shrinks the steps. */
    static constexpr int naturalWidth = 223;

private:
    void createSwatches();
    void addButtons();
    void paletteChanged();

    SwatchPalette ownPalette;
    TrashComponent trash { this };
    juce::OwnedArray<SwatchButtonBase> swatches;
    SwatchPalette* palette;
    ColorSelectorLab* lab = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwatchManager)
};
