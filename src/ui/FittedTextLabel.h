#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A label whose text wraps at word boundaries within its bounds and, when it
    still does not fit, is drawn in a smaller font until it does. Help texts
    are read while the mouse rests on a control elsewhere, so the panel that
    shows them cannot be scrolled: the whole text has to fit.

    The label's own font is the largest used; it never goes below minimumFontHeight.
*/
class FittedTextLabel final : public juce::Label
{
public:
    FittedTextLabel() = default;

    /** The font height the current text is drawn with at the current size. */
    float getFittedFontHeight();

    /** The laid-out text's height at the fitted font, to compare with the room there is. */
    float getFittedTextHeight();

    /** Where the text goes: the bounds inside the label's border. */
    juce::Rectangle<int> getTextArea() const;

    void paint (juce::Graphics& g) override;

    static constexpr float minimumFontHeight = 8.0f;

private:
    /** The text wrapped to the text area's width, drawn at the given font height. */
    juce::TextLayout layoutAt (float fontHeight) const;

    // What the fitted height was found for: it is found again when any of them changes.
    juce::String fittedText;
    juce::Font fittedFont;
    juce::Rectangle<int> fittedArea { -1, -1, -1, -1 };
    float fontHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FittedTextLabel)
};
