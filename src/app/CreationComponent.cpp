/*
 * Builds the editor page: it owns the panels below the top bar, names them for the layout dump,
 * adds them, places them in resized and connects them. The canvas tells the inspector about
 * activated elements, and the layout selector tells the tool bar about slot choices. The project
 * manager and the canvas report names, used slots, loaded projects and live mode through callbacks
 * into the top bar and the layout selector. The top bar keeps a raw pointer to the canvas, which
 * the destructor clears together with the listener registrations, before any member panel is
 * destroyed.
 */
#include "CreationComponent.h"
#include "TopModeBar.h"
#include "project/ProjectManager.h"
#include "updates/ReleaseRequests.h"

// Members are built in declaration order, so the side panel exists before the inspector and the
// palette get its address, and the centre panel exists before the tool bar reaches its canvas.
CreationComponent::CreationComponent (TopModeBar& bar, LabUpdatePopUpContainer* creditsPopUp, ProjectManager& projectManager)
    : topBar (&bar),
      inspector (centerPanel.getPadLayout(), sidePanel),   // the canvas is built later: only its reference is kept
      palette (&sidePanel),
      bottomPanel (creditsPopUp, editorReleaseServer()),
      centerPanel (sidePanel, projectManager),
      toolBar (centerPanel.getPadLayout(), sidePanel, projectManager)
{
    // These names are what ComponentLayoutDump prints; components without a name are left out of
    // it.
    sidePanel.setName ("sidePanel");
    inspector.setName ("inspector");
    palette.setName ("palette");
    layoutSelector.setName ("layoutSelector");
    bottomPanel.setName ("bottomPanel");
    centerPanel.setName ("centerPanel");
    getPadLayout().setName ("canvas");
    toolBar.setName ("toolBar");

    // Adding in this order sets the z-order, so later panels are drawn above earlier ones where
    // they overlap.
    for (auto* panel : std::initializer_list<juce::Component*> { &layoutSelector, &palette, &sidePanel, &toolBar,
                                                                 &centerPanel, &inspector, &bottomPanel })
        addAndMakeVisible (panel);

    auto& canvas = getPadLayout();
    canvas.addElementActivateListener (&inspector);
    layoutSelector.addListener (&toolBar);

    // Live mode is always switched and the callback always reports success.
    topBar->setLiveModeCallback ([&projectManager] (bool on)
    {
        projectManager.setLiveMode (on);
        return true;
    });

    topBar->canvas = &canvas;
    topBar->setSideInfoPanel (&sidePanel);

    // The same callback is given to the canvas and to the project manager, so both update the one
    // name in the top bar.
    auto showProjectName = [this] (const std::string& name) { topBar->setProjectName (name); };
    canvas.setProjectNameCallback (showProjectName);
    projectManager.setProjectNameCallback (showProjectName);

    // Each of the eight bools stands for one slot of the layout selector.
    projectManager.setLayoutsUsedCallback ([this] (std::array<bool, 8> used) { layoutSelector.setUsedLayouts (used); });
    projectManager.setProjectLoadedCallback ([this] (int slot, std::array<bool, 8> used) { layoutSelector.setSelectedLayout (slot, used); });
    projectManager.setLiveModeCallback ([this] (bool on) { topBar->setLiveState (on); });

    layoutSelector.setSideInfoPanel (&sidePanel);
}

CreationComponent::~CreationComponent()
{
    // Unregisters before the members go, so neither the canvas nor the selector calls into a
    // destroyed inspector or tool bar.
    getPadLayout().removeElementActivateListener (&inspector);
    layoutSelector.removeListener (&toolBar);
    // The top bar outlives this page, so its pointer to the canvas is cleared here.
    topBar->canvas = nullptr;
}

void CreationComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CreationComponent::resized()
{
    auto bounds = getLocalBounds();
    bounds.removeFromTop (50);   // shows the page below the top bar
    bottomPanel.setBounds (bounds.removeFromBottom (50));

    const auto width = bounds.getWidth();
    const auto bandHeight = bounds.getHeight();
    // Each side column is up to 250 pixels wide, and the right one takes only what the left
    // leaves. With a width of 1200, both are 250 and the canvas area is 700; with a width of 300,
    // the left is 250 and the right is 50.
    auto left = bounds.removeFromLeft (juce::jmin (250, width));
    auto right = bounds.removeFromRight (juce::jmin (250, width - left.getWidth()));

    // The palette takes 60 % of the band; for example, a band of 700 gives 420, then 20 pixels of
    // gap, and the help panel gets the remaining 260.
    const auto paletteHeight = juce::jmin (bandHeight, (int) ((float) bandHeight * 0.6f));
    palette.setBounds (left.removeFromTop (paletteHeight).reduced (10, 0));
    left.removeFromTop (20);
    sidePanel.setBounds (left.reduced (10, 0));

    inspector.setBounds (right.reduced (10, 0));

    // Between the side columns, the selector and the tool bar stack on top and the centre panel
    // takes the rest.
    layoutSelector.setBounds (bounds.removeFromTop (45));
    toolBar.setBounds (bounds.removeFromTop (58));
    centerPanel.setBounds (bounds);
}
