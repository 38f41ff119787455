#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

/** The pink warning text under a MIDI section: a header line and one line per conflict. */
class WarningComponent : public juce::Component
{
public:
    WarningComponent();

    void setText (const std::string& text);
    juce::String getText() const                        { return label.getText(); }

    void setShown (bool shouldBeShown)                  { shown = shouldBeShown; }
    bool isShown() const noexcept                       { return shown; }

    /** 0 when hidden; else room for every line plus two and 20 px of margins. */
    int getPreferredHeight() const;

    void resized() override;

private:
    bool shown = true;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WarningComponent)
};
