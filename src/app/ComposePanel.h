#pragma once

#include "ComposeButton.h"
#include "ui/SeperatorSection.h"
#include "ui/TitleSection.h"

class LearnInterface;
class SideInfoPanel;

/** The element kinds a palette button hands to the canvas. */
enum ComposeTool
{
    fader1DTool = 0,
    fader2DTool = 1,
    keyTool = 2,
    keygridTool = 3,
    keyboardTool = 4,
    drumpadTool = 5,
    buttonTool = 6,
    buttonCCTool = 7,
    buttonPCTool = 8,
    livePadTool = 9,
    sequencerTool = 10,
    apiZoneTool = 11
};

/**
    The "COMPOSE" palette: one button per element kind, two to a row in a
    scrolling list. The user drags a button onto the canvas; hovering one
    shows its help in the side panel.

    The "Button CC", "Button PC" and "Sequencer" buttons are built but never
    shown, so their codes never leave the palette.
*/
class ComposePanel final : public juce::Component
{
public:
    explicit ComposePanel (SideInfoPanel* sidePanel);
    ~ComposePanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SideInfoPanel* sidePanel;
    juce::Viewport viewport;
    juce::Component content;
    SeperatorSection separator;
    TitleSection title { "COMPOSE", false, true };

    ComposeButton key { keyTool, "Key" };
    ComposeButton keygrid { keygridTool, "Keygrid" };
    ComposeButton keyboard { keyboardTool, "Keyboard" };
    ComposeButton drumpad { drumpadTool, "Drumpad" };
    ComposeButton button { buttonTool, "Button" };
    ComposeButton buttonCC { buttonCCTool, "Button CC" };
    ComposeButton buttonPC { buttonPCTool, "Button PC" };
    ComposeButton fader1D { fader1DTool, "Fader 1D" };
    ComposeButton fader2D { fader2DTool, "Fader 2D" };
    ComposeButton livePad { livePadTool, "LivePad" };
    ComposeButton sequencer { sequencerTool, "Sequencer" };
    ComposeButton apiZone { apiZoneTool, "API zone" };

    int cornerSize = 7;
    int cellSize = 80;

    juce::OwnedArray<LearnInterface> helpAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComposePanel)
};
