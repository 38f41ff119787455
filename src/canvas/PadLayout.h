#pragma once

#include "canvas/ElementActivateListener.h"
#include "device/MidiSysexInterface.h"

#include <functional>
#include <string>

class ProjectManager;
class SideInfoPanel;

/**
    The 42 x 24 editing canvas with the footswitch strip below it.

    So far it only takes its place on the page, keeps its listeners and reports
    the project's name; the elements come with the canvas itself.
*/
class PadLayout final : public juce::Component,
                        public VuroSubmoduleListener
{
public:
    PadLayout (SideInfoPanel& sidePanel, ProjectManager& projectManager);

    void addElementActivateListener (ElementActivateListener* l)     { activateListeners.addIfNotAlreadyThere (l); }
    void removeElementActivateListener (ElementActivateListener* l)  { activateListeners.removeFirstMatchingValue (l); }

    /** Stores the callback and calls it at once with the project's name. */
    void setProjectNameCallback (std::function<void (const std::string&)> callback);

    void dataVersionReceived (data_structure::v1::Version) override {}

    // Editing commands of the tool bar; they act on the canvas's own selection.
    void duplicateSelection()                   {}
    void undo()                                 {}
    void redo()                                 {}
    void deleteSelection()                      {}
    void rotateSelectionClockwise()             {}
    void rotateSelectionCounterClockwise()      {}

    void paint (juce::Graphics& g) override;

private:
    SideInfoPanel& side;
    ProjectManager& projects;
    std::function<void (const std::string&)> projectNameCallback;
    juce::Array<ElementActivateListener*> activateListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadLayout)
};
