// How the canvas follows the edited layout tree.

#include "PadLayout.h"

#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

// Mirrors the layout ValueTree into canvas components. layoutLoaded rebuilds the element
// components and binds footswitch records, and the listener callbacks below add, remove or rebind
// components as children of the layout tree come and go. Any property or child change anywhere in
// the tree marks the document changed and arms the undo-transaction timer through
// markLayoutChanged. The project name goes to an optional callback, once when the callback is set
// and again on each load.
void PadLayout::setProjectNameCallback (std::function<void (const std::string&)> callback)
{
    projectNameCallback = std::move (callback);
    sendProjectName();
}

void PadLayout::sendProjectName()
{
    if (projectNameCallback != nullptr)
        projectNameCallback (projectManager.project["name"].toString().toStdString());
}

void PadLayout::layoutLoaded (juce::ValueTree layout)
{
    // The selection holds pointers to element components, so it is emptied before those components
    // are removed.
    clearSelectionAndFootswitches();

    while (! elements.isEmpty())
        elements.removeLast();

    int footswitchesBound = 0;

    for (const auto& child : layout)
    {
        // Footswitch records bind to footswitch components in tree order; records beyond the
        // number of components stay unbound.
        if (child.hasType (data_structure::v5::ids::GridElement) || child.hasType (data_structure::v5::ids::Keyboard))
            createElementComponent (child);
        else if (child.hasType (data_structure::v5::ids::Footswitch) && footswitchesBound < footswitches.size())
            footswitches[footswitchesBound++]->setFootswitchTree (child, getUndoManager());
    }

    sendProjectName();

    // This matches markLayoutChanged (false): a freshly loaded layout is queued to push and opens
    // a new transaction without marking the document changed.
    getDocument().setPendingPush (true);
    transactionPending = true;
    startTimer (transactionTimer, 500);
}

void PadLayout::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    markLayoutChanged (true);
}

void PadLayout::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    markLayoutChanged (true);

    // Records added deeper down (inside an element, say) are not elements of the layout.
    if (parent != getLayoutTree())
        return;

    if (! child.hasType (data_structure::v5::ids::Footswitch))
    {
        createElementComponent (child);
        return;
    }

    // A new footswitch record takes the first footswitch that has no record and becomes selected;
    // if every footswitch is taken, the record gets no component.
    for (auto* footswitch : footswitches)
    {
        if (! footswitch->hasFootswitchTree())
        {
            footswitch->setFootswitchTree (child, getUndoManager());
            selectFootswitch (footswitch);
            return;
        }
    }
}

void PadLayout::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    markLayoutChanged (true);

    if (parent != getLayoutTree())
        return;

    // Counting down keeps the indices valid while entries are removed.
    for (int i = elements.size(); --i >= 0;)
        if (elements[i]->getElementTree() == child)
            elements.remove (i);

    if (child.hasType (data_structure::v5::ids::Footswitch))
        for (auto* footswitch : footswitches)
            if (footswitch->getFootswitchTree() == child)
                footswitch->clearFootswitchTree();
}
