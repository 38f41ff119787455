// The editing commands: shortcuts, clipboard, delete, rotate, undo and redo, type changes, the lasso.

#include "PadLayout.h"
#include "ElementDefaults.h"

#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

#include <cstring>
#include <vector>

namespace
{
    namespace v5 = data_structure::v5;
    using GeometryRecord = data_structure::v2::GeometryInterface;

    /** What a button becomes for each of its types: the attribute bytes written over its record from byte 0. */
    const std::vector<std::uint8_t> buttonTypeBytes[] = {
        { 0x01, 0x00, 0x00, 0x00, 0x40, 0x01, 0x03 },                         // note
        { 0x01, 0x00, 0x00, 0x01, 0x7f, 0x7f, 0x7f, 0x00 },                   // control change
        { 0x01, 0x00, 0x00, 0x02, 0xfe, 0x01, 0x80, 0x00, 0x80, 0x00 },       // program change
        { 0x01, 0x00, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00 },             // control voltage
    };

    /** A new footswitch of each type: its first bytes; all others are 0xFF. */
    const std::vector<std::uint8_t> footswitchTypeBytes[] = {
        { 0x01, 0x00, 0x00, 0x40, 0x01, 0x03 },                                          // note
        { 0x01, 0x00, 0x02, 0x7f, 0x7f, 0x7f, 0x00 },                                    // control change
        { 0x01, 0x00, 0x04, 0x01, 0x80, 0x80, 0x00, 0x80, 0x00 },                        // program change
        { 0x01, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00 },                              // control voltage
        { 0x01, 0x00, 0x08, 0x0f, 0x00, 0x7f, 0x7f, 0x00, 0x77, 0x01, 0x00, 0x80, 0xff, 0x7f }, // expression pedal
        { 0x01, 0x00, 0x0a },                                                            // disabled pedal
    };
}

//==============================================================================
bool PadLayout::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        // Only on their own: Shift+Delete and the like belong to others.
        if (mods.isAnyModifierKeyDown())
            return false;

        deleteSelection();
        return true;
    }

    // Every shortcut below needs the command modifier (Ctrl, or Cmd on macOS); without it the key
    // is left for other components by returning false.
    if (! mods.isCommandDown())
        return false;

    // Upper-casing the key code lets a letter match whichever case it arrives in, so Ctrl+Shift+Z
    // still reaches the 'Z' case.
    switch (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code))
    {
        case 'A':   selectAll(); return true;
        // Returning copySelection's result means Ctrl+C with nothing selected is reported as not
        // handled.
        case 'C':   return copySelection();
        case 'V':   return pasteClipboard();
        // Ctrl+D copies whatever is selected and then pastes; with nothing selected the clipboard
        // is emptied and the empty paste loop returns true.
        case 'D':   copyToClipboard(); return pasteClipboard();
        // Shift picks redo over undo; both report the key as handled even when there is nothing to
        // undo or redo.
        case 'Z':   if (mods.isShiftDown()) redo(); else undo(); return true;
        default:    return false;
    }
}

void PadLayout::copyToClipboard()
{
    // The clipboard holds only the latest copy: the owned array deletes the earlier entries before
    // the selection is copied.
    clipboard.clear();

    // createCopy makes deep copies, so later edits to the live elements, or their deletion, do not
    // change what will be pasted.
    for (auto* element : selection)
        clipboard.add (new juce::ValueTree (element->getElementTree().createCopy()));
}

bool PadLayout::copySelection()
{
    // A selection whose first entry is null is treated as nothing to copy, and the clipboard keeps
    // its old contents.
    if (selection.isEmpty() || selection.getFirst() == nullptr)
        return false;

    copyToClipboard();
    return true;
}

bool PadLayout::pasteClipboard()
{
    // Starts true so an empty clipboard counts as success; a failed entry makes it false, but the
    // remaining entries are still tried.
    bool pastedAll = true;

    for (auto* entry : clipboard)
    {
        // A limit stops the whole paste at once; entries already pasted stay in the layout, and
        // exceedsLayoutLimits has already told the user.
        if (exceedsLayoutLimits (*entry))
            return false;

        // pasteElementTrees is written first so that an earlier failure cannot short-circuit the
        // paste of this entry.
        pastedAll = pasteElementTrees (*entry) && pastedAll;
    }

    return pastedAll;
}

void PadLayout::duplicateSelection()
{
    // Goes through keyPressed with made-up Ctrl+C and Ctrl+V presses so it takes the shortcut
    // path; the paste runs only when the copy found a selection.
    const auto ctrl = juce::ModifierKeys::commandModifier;

    if (keyPressed (juce::KeyPress ('c', ctrl, 0)))
        keyPressed (juce::KeyPress ('v', ctrl, 0));
}

bool PadLayout::pasteElementTrees (juce::ValueTree entry)
{
    if (! entry.isValid())
        return false;

    // The copy gets controllers and a control-voltage output chosen for the current project before
    // any position is tried, rather than keeping the source's.
    auto copy = withFreshControllers (entry.createCopy());
    auto geometry = data_structure::v2::getGeometry (copy);
    auto area = GeometryRecord::getBounds (geometry);

    // An area of no size fits nowhere: stepping by it would never end.
    if (area.isEmpty())
        return false;

    // Example: a 4 x 2 copy at (38, 0) that does not fit moves to x 42, whose right edge 46 passes
    // 42, so it moves to (0, 2); once the bottom passes 24 the paste gives up.
    for (;;)
    {
        // tryInsertElementTree checks limits and overlap for each position; a refused attempt adds
        // nothing to the layout.
        if (tryInsertElementTree (copy, -1))
            return true;

        // One width to the right along the row, else the left edge one height higher.
        auto next = area.withX (area.getX() + area.getWidth());

        if (next.getRight() > numColumns)
            next = area.withPosition (0, area.getY() + area.getHeight());

        // Rows are stepped only upward by whole heights, so rows below the copy's own place are
        // never tried.
        if (next.getBottom() > numRows)
            return false;

        area = next;
        // No undo manager here: moving the copy that is not yet in the layout records no step;
        // only the final insertion can be undone.
        GeometryRecord::setBounds (geometry, area, nullptr);
    }
}

juce::ValueTree PadLayout::withFreshControllers (juce::ValueTree element)
{
    // The controller step runs first, and the output step works on its result; controllers come
    // from the whole project, the output from this layout.
    if (element.hasType (v5::ids::GridElement))
        return assignLeastUsedCvOutput (getLayoutTree(), assignFreeControllers (projectManager.project, element));

    // Keyboards have their own versions of both steps; any other tree, such as a footswitch, is
    // pasted unchanged.
    if (element.hasType (v5::ids::Keyboard))
        return assignKeyboardCvOutput (getLayoutTree(), assignKeyboardControllers (projectManager.project, element));

    return element;
}

void PadLayout::deleteSelection()
{
    // Collect first: each removal deletes its component.
    juce::Array<juce::ValueTree> trees;

    for (auto* element : elements)
        if (element->isSelected())
            trees.add (element->getElementTree());

    auto layout = getLayoutTree();

    // Each removal is recorded with the undo manager, so undo brings the deleted elements back.
    for (auto& tree : trees)
        layout.removeChild (tree, getUndoManager());
}

void PadLayout::selectAll()
{
    // Adding to the selection keeps elements already selected; footswitches are not touched.
    for (auto* element : elements)
        selectElement (element, true);
}

void PadLayout::undo()
{
    // The undo manager may be null, and canUndo keeps an empty history from being undone.
    if (auto* undoManager = getUndoManager(); undoManager != nullptr && undoManager->canUndo())
        undoManager->undo();
}

void PadLayout::redo()
{
    if (auto* undoManager = getUndoManager(); undoManager != nullptr && undoManager->canRedo())
        undoManager->redo();
}

//==============================================================================
bool PadLayout::rotateElement (BaseElement* element, int orientation)
{
    // Only the low two bits give the orientation, 0 to 3.
    const auto current = element->getGeometry().orientation & 3;

    // Asking for the orientation the element already has changes nothing and reports false.
    if (orientation == current)
        return false;

    auto area = element->getGridArea();

    // A quarter turn turns the area about its centre.
    if (((orientation - current) & 1) != 0)
        area = { area.getX() + area.getWidth() / 2 - area.getHeight() / 2,
                 area.getY() + area.getHeight() / 2 - area.getWidth() / 2,
                 area.getHeight(), area.getWidth() };

    // Whether the turned area fits is decided by trySetGeometry, and its answer is returned.
    return element->trySetGeometry (area, orientation);
}

void PadLayout::rotateSelectionClockwise()
{
    // Rotation acts only on a single selection; adding 1 and masking with 3 wraps orientation 3 to
    // 0.
    if (selection.size() == 1)
        rotateElement (selection.getFirst(), (selection.getFirst()->getOrientation() + 1) & 3);
}

void PadLayout::rotateSelectionCounterClockwise()
{
    // Masking with 3 wraps 0 - 1 to 3, since -1 & 3 is 3.
    if (selection.size() == 1)
        rotateElement (selection.getFirst(), (selection.getFirst()->getOrientation() - 1) & 3);
}

void PadLayout::setElementOrientation (juce::ValueTree element, int orientation)
{
    // A tree with no component on this canvas is ignored.
    if (auto* component = findElementByTree (element))
        rotateElement (component, orientation);
}

//==============================================================================
void PadLayout::changeButtonType (const std::uint8_t& type)
{
    // type indexes buttonTypeBytes, so values of 4 and above are refused before the table is read.
    if (selection.size() != 1 || type >= std::size (buttonTypeBytes))
        return;

    auto old = selection.getFirst()->getElementTree();

    // Only grid elements can become buttons; keyboards and footswitches are left as they are.
    if (! old.hasType (v5::ids::GridElement))
        return;

    // Style, animations and geometry stay; the attributes start afresh for the type.
    v5::GridElement record;
    // Filling with 0xFF first leaves every byte the tree does not write at 0xFF.
    std::memset (&record, 0xff, sizeof (record));
    v5::GridElementInterface::createDataStruct (old, record);

    const auto& bytes = buttonTypeBytes[type];
    // The table overwrites only its own length of attribute bytes; any bytes after it keep what
    // createDataStruct read from the old button.
    std::copy (bytes.begin(), bytes.end(), record.attributes);
    // The element type is forced to the button type, so createElementComponent builds a
    // ButtonElement for the replacement.
    record.type = element_defaults::buttonType;

    replaceElementTree (old, v5::GridElementInterface::createValueTree (record));
}

void PadLayout::changeFootswitchType (int type, juce::ValueTree footswitch)
{
    // Only types 0 to 5 are accepted, and only for a footswitch that is a child of the edited
    // layout.
    if (! juce::isPositiveAndBelow (type, (int) std::size (footswitchTypeBytes)) || footswitch.getParent() != getLayoutTree())
        return;

    // Nothing from the old footswitch is carried over: the record is 24 bytes of 0xFF with the
    // type's leading bytes written over them.
    std::uint8_t record[24];
    std::memset (record, 0xff, sizeof (record));
    const auto& bytes = footswitchTypeBytes[type];
    std::copy (bytes.begin(), bytes.end(), record);

    auto replacement = data_structure::v4::FootswitchInterface::createValueTree ({ record, sizeof (record) });

    // Selects the component that shows the replacement tree; findFootswitchByTree gives null when
    // there is none.
    if (replaceElementTree (footswitch, replacement))
        selectFootswitch (findFootswitchByTree (replacement));
}

bool PadLayout::replaceElementTree (juce::ValueTree old, juce::ValueTree replacement)
{
    auto layout = getLayoutTree();
    // indexOf gives -1 when the tree is not a child of this layout, and then nothing is removed.
    const auto index = layout.indexOf (old);

    if (index < 0)
        return false;

    // Elements keep their place in the layout; a footswitch's place decides whether it is A or B.
    const auto insertAt = old.hasType (v5::ids::Footswitch) ? index : -1;
    // Removing first frees the old element's cells, so a replacement on the same area passes the
    // isAreaFree check.
    layout.removeChild (old, getUndoManager());

    if (tryInsertElementTree (replacement, insertAt))
        return true;

    // Refused: the old one goes back where it was, so nothing is lost.
    layout.addChild (old, index, getUndoManager());
    return false;
}

//==============================================================================
bool PadLayout::removeElementTree (juce::ValueTree element)
{
    // Always true; removing a tree that is not a child of the layout changes nothing.
    getLayoutTree().removeChild (element, getUndoManager());
    return true;
}

void PadLayout::clearLayout()
{
    auto layout = getLayoutTree();

    // Removes child 0 until none are left, footswitches included, recording each removal for undo.
    while (layout.getNumChildren() > 0)
        layout.removeChild (0, getUndoManager());
}

BaseElement* PadLayout::findElementByTree (const juce::ValueTree& tree) const
{
    // ValueTree equality compares the shared tree object, not its contents, so a copy with the
    // same data does not match.
    for (auto* element : elements)
        if (element->getElementTree() == tree)
            return element;

    return nullptr;
}

FootswitchElement* PadLayout::findFootswitchByTree (const juce::ValueTree& tree) const
{
    for (auto* footswitch : footswitches)
        if (footswitch->getFootswitchTree() == tree)
            return footswitch;

    return nullptr;
}

//==============================================================================
void PadLayout::showSelectionRectangle (juce::Rectangle<int> pixels)
{
    lasso.setBounds (pixels);
    // The lasso is raised above the element components without taking keyboard focus.
    lasso.toFront (false);
    lasso.setVisible (true);
}

void PadLayout::hideSelectionRectangle()
{
    lasso.setVisible (false);
}

void PadLayout::mouseDown (const juce::MouseEvent&)
{
    // A new press starts a lasso that has touched nothing yet; mouseDrag and mouseUp go by this
    // flag.
    lassoActive = false;
}

void PadLayout::mouseDrag (const juce::MouseEvent& event)
{
    const auto start = event.getMouseDownPosition();
    const auto distance = event.getOffsetFromDragStart();
    // Negative drag distances move the origin, so the rectangle always has a positive size.
    // Example: press at (100, 80), drag by (-40, 10) gives (60, 80, 40, 10).
    const juce::Rectangle<int> pixels (start.x + juce::jmin (distance.x, 0), start.y + juce::jmin (distance.y, 0),
                                       std::abs (distance.x), std::abs (distance.y));
    showSelectionRectangle (pixels);

    // Strict overlap testing means an element is caught only when the lasso's grid area enters it,
    // not when it only touches an edge.
    const auto area = pixelAreaToGrid (pixels);

    for (auto* element : elements)
    {
        if (areasIntersect (element->getGridArea(), area))
        {
            // The old selection stays until the lasso touches its first element.
            if (! lassoActive)
            {
                clearSelectionAndFootswitches();
                lassoActive = true;
            }

            selectElement (element, true);
        }
        else if (lassoActive)
        {
            // Once the lasso is active, elements it leaves are deselected again, so the selection
            // follows the rectangle.
            deselectElement (element);
        }
    }

    repaint();
}

void PadLayout::mouseUp (const juce::MouseEvent&)
{
    // A plain click, or a lasso that touched nothing, clears the selection.
    if (! lassoActive)
        clearSelectionAndFootswitches();

    hideSelectionRectangle();
    repaint();
}

//==============================================================================
void PadLayout::dataVersionReceived (data_structure::v1::Version deviceVersion)
{
    // Nothing is shown for an unknown version or for a major version equal to the current one.
    if (isUnknownVersion (deviceVersion) || deviceVersion.major == data_structure::currentDataVersion)
        return;

    const auto editorVersion = data_structure::v2::editorDataVersion();

    // When the editor's version is the older one the editor needs updating; when it is newer the
    // device does; any other result shows nothing.
    switch (compareVersions (editorVersion, deviceVersion, true, true, false))
    {
        case VersionComparison::versionIsOlder:    showAlert (juce::MessageBoxIconType::InfoIcon, texts::labUpdateRequired, this); break;
        case VersionComparison::versionIsNewer:    showAlert (juce::MessageBoxIconType::InfoIcon, texts::deviceUpdateRequired, this); break;
        default:                break;
    }
}
