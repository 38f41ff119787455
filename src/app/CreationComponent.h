#pragma once

#include "BottomPanel.h"
#include "CenterPanel.h"
#include "ComposePanel.h"
#include "LayoutSelectorPanel.h"
#include "ui/SideInfoPanel.h"
#include "ToolCreationBar.h"
#include "inspector/midi/TabSettingsPanel.h"

class LabUpdatePopUpContainer;
class ProjectManager;
class TopModeBar;

/**
    The layout editor page: everything of the main window below the top bar.

    It owns the help panel, the inspector, the palette, the layout selector,
    the bottom panel, the centre panel with the canvas and the tool bar,
    places them, and connects them to each other, to the top bar and to the
    project manager. The connections are made once in the constructor and
    undone in the destructor before any panel goes.
*/
class CreationComponent final : public juce::Component
{
public:
    CreationComponent (TopModeBar& topBar, LabUpdatePopUpContainer* creditsPopUp, ProjectManager& projectManager);
    ~CreationComponent() override;

    PadLayout& getPadLayout() noexcept                      { return centerPanel.getPadLayout(); }
    ToolCreationBar& getToolCreationBar() noexcept          { return toolBar; }
    LayoutSelectorPanel& getLayoutSelectorPanel() noexcept  { return layoutSelector; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    TopModeBar* topBar;
    SideInfoPanel sidePanel;
    TabSettingsPanel inspector;
    ComposePanel palette;
    LayoutSelectorPanel layoutSelector;
    BottomPanel bottomPanel;
    CenterPanel centerPanel;
    ToolCreationBar toolBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreationComponent)
};
