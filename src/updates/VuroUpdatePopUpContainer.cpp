/*
 * Hosts the firmware page in a dimmed overlay: the page sits in a fixed-width column near the
 * right edge, under a top strip holding a black triangle, and the overlay hides itself when
 * toggled or when its own backdrop is pressed.
 */
#include "VuroUpdatePopUpContainer.h"

VuroUpdatePopUpContainer::VuroUpdatePopUpContainer (MidiSysexInterface* deviceLink, VuroSettingsManager* settings,
                                                    std::function<void()> backupCallback)
    : updateGUI (deviceLink, this, settings, std::move (backupCallback))
{
    // Listening to nested children as well means presses on the page reach mouseDown, which is why
    // it checks the event's component.
    addMouseListener (this, true);
    updateGUI.setName ("firmwarePage");
    updateGUI.setInterceptsMouseClicks (true, true);
    addAndMakeVisible (updateGUI);
}

VuroUpdatePopUpContainer::~VuroUpdatePopUpContainer()
{
    removeMouseListener (this);
}

void VuroUpdatePopUpContainer::toggleVisibility()
{
    if (isVisible())
    {
        setVisible (false);
        return;
    }

    setVisible (true);
    updateGUI.refreshReleaseState();
}

juce::Rectangle<int> VuroUpdatePopUpContainer::triangleArea() const
{
    auto area = getLocalBounds();
    area.removeFromRight (rightMargin);
    // For a 1000 px wide overlay, the page column spans 760 to 990, and its top 15 px are
    // returned.
    return area.removeFromRight (pageWidth).removeFromTop (top);
}

void VuroUpdatePopUpContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xc0242428));

    const auto m = (float) triangleArea().getCentreX();
    juce::Path triangle;
    triangle.addTriangle (m, 5.0f, m - 12.0f, 15.0f, m + 12.0f, 15.0f);
    g.setColour (juce::Colours::black);
    g.fillPath (triangle);
}

void VuroUpdatePopUpContainer::resized()
{
    auto area = getLocalBounds();
    area.removeFromRight (rightMargin);
    const auto column = area.removeFromRight (pageWidth);
    // An 800 px overlay gives min (800, 700) - 15 = 685; one under 15 px high gives 0, not a
    // negative height.
    const auto height = juce::jmax (0, juce::jmin (getHeight(), maximumHeight) - top);
    updateGUI.setBounds (column.getX(), top, column.getWidth(), height);
}

void VuroUpdatePopUpContainer::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the page and its widgets reach us too: only the backdrop closes.
    if (event.eventComponent == this && ! updateGUI.isWaitingForBackup())
        setVisible (false);
}
