#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ColourSelectorTriangle;

/**
    The strip above the colour space: the fixed "Hex" label, the colour as six
    hexadecimal digits (editable by a single click when asked for) and a filled
    swatch of it.
*/
class ColourPreviewComp final : public juce::Component
{
public:
    ColourPreviewComp (ColourSelectorTriangle& owner, bool editable);

    /** Shows the owner's colour if it is not the one shown already. */
    void updateIfNeeded();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The hexadecimal digits the editor accepts, at most six of them. */
    static constexpr const char* hexDigits = "1234567890ABCDEFabcdef";
    static constexpr int maxDigits = 6;

private:
    void commitText();
    juce::Rectangle<int> contentArea() const;

    ColourSelectorTriangle& owner;
    int labelWidth = 0;
    juce::Colour currentColour { 0x00000000 };   // never an owner's colour, so the first update always shows
    juce::Font labelFont { 14.0f, juce::Font::plain };
    juce::Label colourLabel { "hexField" };
    juce::Label hexLabel { "hexLabel" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourPreviewComp)
};
