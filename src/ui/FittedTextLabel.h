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
    void textWasChanged() override      { fitted = false; }
    void resized() override             { fitted = false; }
    void fit();
    juce::AttributedString attributed (float fontHeight) const;

    juce::TextLayout layout;
    float fontHeight = 0.0f;
    bool fitted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FittedTextLabel)
};
