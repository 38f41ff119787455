#pragma once

#include "FittedTextLabel.h"
#include "SeperatorSection.h"
#include "TitleSection.h"

/**
    The "LEARN" panel in the editor page's left column. It shows the help text
    of the control under the mouse (see LearnInterface), or nothing. A text
    too long for the panel wraps and is drawn smaller until all of it shows.
    The text on display is also its layout dump state ("none" when empty).
*/
class SideInfoPanel final : public juce::Component
{
public:
    SideInfoPanel();

    void setHelpText (const juce::String& text);
    juce::String getHelpText() const        { return label.getText(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int cornerSize = 7;

private:
    SeperatorSection separator;
    TitleSection title { "LEARN", false, true };
    FittedTextLabel label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideInfoPanel)
};
