// The selection and the drags of selected elements.

#include "PadLayout.h"

#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

// Keeps the set of selected element components apart from the selected footswitch and tells
// activate listeners which single record is being edited. It also turns drags of the selection
// into moves or, with Alt held, into a duplicate. A drag needs beginSelectionDrag, then any number
// of dragSelection calls, then endSelectionDrag, which reads the duplicatePending flag that
// dragSelection sets. markLayoutChanged and timerCallback share transactionPending and a
// restartable timer, so a burst of edits falls into one undo transaction.
void PadLayout::notifyActivateListeners()
{
    // Only a lone selected element counts as active; with none or several selected, listeners are
    // told that nothing is active.
    if (selection.size() == 1)
    {
        for (auto* l : activateListeners)
            l->elementActivated (selection.getFirst()->getElementTree(), getUndoManager());
    }
    else
    {
        tellListenersNoneActive();
    }
}

void PadLayout::tellListenersNoneActive()
{
    for (auto* l : activateListeners)
        l->elementsDeactivated();
}

void PadLayout::clearSelectionAndFootswitches()
{
    for (auto* element : selection)
        element->markDeselected();

    selection.clear();

    for (auto* footswitch : footswitches)
        footswitch->setSelected (false);

    tellListenersNoneActive();
}

void PadLayout::selectElement (BaseElement* element, bool addToSelection)
{
    // Clicking the element that is already the only selection does nothing, so listeners are not
    // told again.
    if (selection.size() == 1 && selection.getFirst() == element)
        return;

    if (! addToSelection)
        clearSelectionAndFootswitches();

    // Footswitches are deselected even when adding to the selection, so element and footswitch
    // selections never mix.
    for (auto* footswitch : footswitches)
        footswitch->setSelected (false);

    if (! selection.contains (element))
    {
        selection.add (element);
        element->markSelected();
    }

    notifyActivateListeners();
}

void PadLayout::deselectElement (BaseElement* element)
{
    if (! selection.contains (element))
        return;

    selection.removeFirstMatchingValue (element);
    element->markDeselected();
    notifyActivateListeners();
}

void PadLayout::selectFootswitch (FootswitchElement* footswitch)
{
    if (footswitch == nullptr || ! footswitch->hasFootswitchTree())
        return;

    // Clearing first sends elementsDeactivated; then listeners get the footswitch's record as the
    // active one.
    clearSelectionAndFootswitches();
    footswitch->setSelected (true);

    for (auto* l : activateListeners)
        l->elementActivated (footswitch->getFootswitchTree(), getUndoManager());
}

//==============================================================================
void PadLayout::beginSelectionDrag()
{
    for (auto* element : selection)
        element->rememberDragStart();
}

void PadLayout::dragSelection (juce::Rectangle<int> area, juce::Point<int> cellOffset)
{
    if (juce::ModifierKeys::currentModifiers.isAltDown())
    {
        // With Alt held the elements stay where they are and only a grey outline of the target
        // area is shown; the copy is made when the drag ends.
        duplicatePending = true;
        showOutline (area, juce::Colours::grey);
        return;
    }

    for (auto* element : selection)
        element->dragBy (cellOffset);
}

void PadLayout::endSelectionDrag (juce::Rectangle<int> area)
{
    // Only a single selected element can be duplicated; with several selected, a pending duplicate
    // is dropped.
    if (selection.size() != 1)
    {
        duplicatePending = false;
        return;
    }

    if (duplicatePending)
    {
        duplicatePending = false;

        auto copy = selection.getFirst()->getElementTree().createCopy();

        if (copy.hasType (data_structure::v5::ids::Keyboard))
        {
            copy = assignKeyboardControllers (projectManager.project, copy);
            copy = assignKeyboardCvOutput (getLayoutTree(), copy);
        }
        else
        {
            copy = assignFreeControllers (projectManager.project, copy);
            copy = assignLeastUsedCvOutput (getLayoutTree(), copy);
        }

        // The copy is not in any tree yet, so its new bounds are set without an undo manager.
        data_structure::v2::GeometryInterface::setBounds (data_structure::v2::getGeometry (copy), area, nullptr);
        tryInsertElementTree (copy, -1);
    }
}

//==============================================================================
void PadLayout::markLayoutChanged (bool notify)
{
    if (notify)
        getDocument().markChanged();

    getDocument().setPendingPush (true);
    transactionPending = true;
    // Each change restarts the 500 ms timer, so a new undo transaction begins only after half a
    // second without edits.
    startTimer (transactionTimer, 500);
}

void PadLayout::timerCallback (int timerId)
{
    if (timerId == transactionTimer && transactionPending)
    {
        // The timer keeps running, but later ticks do nothing until markLayoutChanged sets the
        // flag again.
        transactionPending = false;

        if (auto* undoManager = getUndoManager())
            undoManager->beginNewTransaction();
    }
}
