#include "MainComponent.h"

MainComponent::MainComponent()
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    lookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff242428));
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323238));
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff323238));

    setSize (initialWidth, initialHeight);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}
