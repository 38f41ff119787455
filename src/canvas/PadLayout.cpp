#include "PadLayout.h"
#include "project/ProjectManager.h"

PadLayout::PadLayout (SideInfoPanel& sidePanel, ProjectManager& projectManager)
    : side (sidePanel), projects (projectManager)
{
}

void PadLayout::setProjectNameCallback (std::function<void (const std::string&)> callback)
{
    projectNameCallback = std::move (callback);

    if (projectNameCallback != nullptr)
        projectNameCallback (projects.project["name"].toString().toStdString());
}

void PadLayout::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff323238));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
}
