#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A line of title text at the head of a panel's section.

    The owner lays it out at getPreferredHeight(), which is 0 while the section
    is hidden, so a hidden section takes no room; the title itself never
    changes its own bounds or visibility.
*/
class TitleSection final : public juce::Component
{
public:
    /** An underlined title uses a plain 14 px font; otherwise the semi-bold font. */
    TitleSection (const juce::String& title, bool underlined, bool centred);

    void setTitle (const juce::String& title);
    juce::String getTitle() const           { return label.getText(); }
    void setShown (bool shouldBeShown)      { shown = shouldBeShown; }
    int getPreferredHeight() const          { return shown ? 30 : 0; }

    void resized() override;

private:
    juce::Label label;
    bool centred;
    int verticalMargin = 5;
    int horizontalMargin = 5;
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitleSection)
};
