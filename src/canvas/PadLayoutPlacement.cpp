// Placing elements dropped from the palette: where they go, the layout's
// limits, their default records and the components that show them.

#include "PadLayout.h"
#include "ElementDefaults.h"
#include "GridElements.h"
#include "model/KeyLayout.h"
#include "KeyboardElement.h"

#include "ui/CustomAlertWindow.h"
#include "ui/UiTexts.h"
#include "project/UsageAnalysis.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

#include <cstring>

namespace
{
    using namespace data_structure;
    namespace defaults = element_defaults;

    // The most single elements a layout may hold; exceedsLayoutLimits compares the document's
    // count, plus any new keys, with it.
    constexpr int maxSingleElements = 252;

    using Finder = bool (*) (PadLayout&, juce::Point<int>, juce::Rectangle<int>&);

    /** What the canvas does with each palette tool: where it goes, and what it builds there. */
    struct Tool
    {
        // Each finder writes the area it chose around the cell, or returns false when the tool
        // fits nowhere there.
        Finder findDropArea;
        v5::GridElement (*gridElement) (juce::Rectangle<int>);   // null for keyboards and the pads
        int keyboardType;                                       // -1 for grid elements
        // These two flags tell addElement whether to give the new element fresh controllers and a
        // control-voltage output.
        bool assignsControllers;
        bool assignsCvOutput;
    };

    // The index in this table is the tool number carried by the palette's drag description; the
    // LivePad row has neither a factory nor a keyboard type and is built by its own branch in
    // addElement.
    const Tool tools[] = {
        /*  0 Fader 1D  */ { Fader1dElement::findDropArea,          defaults::fader1D,                   -1, true,  true },
        /*  1 Fader 2D  */ { Fader2dElement::findDropArea,          defaults::fader2D,                   -1, true,  true },
        /*  2 Key       */ { KeyElement::findDropArea,              defaults::key,                       -1, false, false },
        /*  3 Keygrid   */ { IsoKeyboardElement::findDropArea,      nullptr, defaults::isomorphicKeyboard,  false, false },
        /*  4 Keyboard  */ { ChromaKeyboardElement::findDropArea,   nullptr, defaults::chromaticKeyboard,   false, false },
        /*  5 Drumpad   */ { IsoKeyboardElement::findDropArea,      nullptr, defaults::drumPadKeyboard,     false, false },
        /*  6 Button    */ { ButtonElement::findDropArea,           defaults::programChangeButton,       -1, false, false },
        /*  7 Button CC */ { ButtonElement::findDropArea,           defaults::controlChangeButton,       -1, false, false },
        /*  8 Button PC */ { ButtonElement::findDropArea,           defaults::silentProgramChangeButton, -1, false, false },
        /*  9 LivePad   */ { AbletonLaunchPadElement::findDropArea, nullptr,                             -1, false, false },
        /* 10 Sequencer */ { SequencerElement::findDropArea,        nullptr, defaults::sequencerKeyboard,   false, false },
        /* 11 API zone  */ { APIZoneElement::findDropArea,          defaults::apiZone,                   -1, true,  false },
    };

    constexpr int livePadTool = 9;

    /** The tool of a drag description, or -1 for anything that is not one. */
    int toolOf (const juce::var& description)
    {
        // Drag descriptions that are not integers, such as strings or objects, are not tools.
        if (! (description.isInt() || description.isInt64()))
            return -1;

        const auto tool = (int) description;
        // Numbers outside the table also map to -1, so callers that check for -1 never index past
        // its end.
        return juce::isPositiveAndBelow (tool, (int) std::size (tools)) ? tool : -1;
    }

    /** The controller bytes that new or copied elements get fresh numbers for, by type code. */
    std::vector<int> controllerBytesOf (const v5::GridElement& record)
    {
        // The numbers are offsets into record.attributes; for type 10, only attributes[3] equal to
        // 1 has controller bytes.
        switch (record.type)
        {
            case 0:   return { 19, 25, 31, 37, 44 };
            case 10:  return record.attributes[3] == 1 ? std::vector<int> { 4, 6 } : std::vector<int>();
            case 20:  return { 14, 7 };
            case 21:  return { 21, 7, 13 };
            case 30:  return { 14, 7 };        // codes of older data
            case 31:  return { 21, 7, 14 };
            default:  return {};
        }
    }

    /** The control-voltage output bytes of a grid element, by type code. */
    std::vector<int> cvOutputBytesOf (const v5::GridElement& record)
    {
        // For type 10, attributes[3] picks the output byte: 0 uses byte 5, 3 uses byte 4, and any
        // other value has none.
        switch (record.type)
        {
            case 0:   return { 47 };
            case 10:  return record.attributes[3] == 0 ? std::vector<int> { 5 }
                           : record.attributes[3] == 3 ? std::vector<int> { 4 } : std::vector<int>();
            case 20:  return { 20, 15 };
            case 21:  return { 32, 22, 27 };
            default:  return {};
        }
    }

    // Offsets into a keyboard record's keyAttributes: the same five as for grid type 0.
    const std::vector<int> keyboardControllerBytes { 19, 25, 31, 37, 44 };
    constexpr int keyboardCvOutputByte = 47;

    /** Gives each enabled controller byte the next of the suggested numbers. */
    void writeControllers (std::uint8_t* attributes, const std::vector<int>& bytes, const std::vector<std::uint8_t>& numbers)
    {
        // Only bytes with bit 0 clear are written, each with the next number in bits 1 to 7; when
        // the numbers run out the rest keep their values. Example: numbers {20, 21}, bytes {19,
        // 25, 31}, byte 25 with bit 0 set: byte 19 gets 40, byte 31 gets 42.
        size_t next = 0;

        for (auto b : bytes)
            if ((attributes[b] & 1) == 0 && next < numbers.size())
                attributes[b] = static_cast<std::uint8_t> (numbers[next++] << 1);
    }

    void writeCvOutputs (std::uint8_t* attributes, const std::vector<int>& bytes, int output)
    {
        // Unlike controllers, every byte with bit 0 clear gets the same output, shifted left one
        // bit; output 3 writes 6.
        for (auto b : bytes)
            if ((attributes[b] & 1) == 0)
                attributes[b] = static_cast<std::uint8_t> ((output << 1) | (attributes[b] & 1));
    }

    /** A record filled with 0xFF and written from the tree; false when the tree cannot be written. */
    template <typename Record, typename Interface>
    bool recordOf (const juce::ValueTree& tree, Record& record)
    {
        // With the 0xFF fill, fields the interface does not write hold 0xFF rather than whatever
        // was in memory.
        std::memset (&record, 0xff, sizeof (record));

        // Any std::exception from packing becomes false, so callers fall back to the unchanged
        // tree instead of passing the exception on.
        try
        {
            Interface::createDataStruct (tree, record);
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    /**
        The element rewritten through its packed record: converted, changed,
        converted back. An element that cannot be packed, or a change that
        fails, leaves it as it was.
    */
    template <typename Interface, typename Record, typename Change>
    juce::ValueTree rewritten (juce::ValueTree element, Change&& change)
    {
        Record record;

        // A change that returns false, as when the layout cannot be packed, also hands back the
        // original tree, so callers always get a tree.
        if (! recordOf<Record, Interface> (element, record) || ! change (record))
            return element;

        // The result is a new tree built from the record, not the tree that was passed in.
        return Interface::createValueTree (record);
    }
}

//==============================================================================
void PadLayout::itemDragEnter (const SourceDetails&)
{
    // Redraws when a drag arrives; itemDragMove places the preview outline.
    repaint();
}

bool PadLayout::findDropArea (int tool, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    // isPositiveAndBelow turns away toolOf's -1 before tools is indexed.
    return juce::isPositiveAndBelow (tool, (int) std::size (tools)) && tools[tool].findDropArea (*this, cell, area);
}

void PadLayout::itemDragMove (const SourceDetails& details)
{
    // The pointer is snapped to the nearest grid crossing and clamped, so the finders only ever
    // see a point inside the grid.
    auto cell = pixelPointToGrid (details.localPosition.toInt());
    clampPointToGrid (cell);

    juce::Rectangle<int> area;

    // The outline shows the area that addElement would choose for the same point, since both go
    // through findDropArea; no area hides it.
    if (findDropArea (toolOf (details.description), cell, area))
        showOutline (area, juce::Colours::lightgrey);
    else
        hideOutline();
}

void PadLayout::itemDragExit (const SourceDetails&)
{
    hideOutline();
    repaint();
}

void PadLayout::itemDropped (const SourceDetails& details)
{
    const auto tool = toolOf (details.description);

    // Only descriptions that name a tool are added; anything else only hides the preview.
    if (tool >= 0)
        addElement (pixelPointToGrid (details.localPosition.toInt()), tool);
    else
        hideOutline();

    // As after a click: the keys act on the element just placed and selected,
    // not on the palette button the drag started from.
    grabKeyboardFocus();
}

bool PadLayout::addElement (juce::Point<int> cell, int tool)
{
    clampPointToGrid (cell);

    juce::Rectangle<int> area;

    if (! findDropArea (tool, cell, area))
        return false;

    const auto& entry = tools[tool];
    juce::ValueTree element;

    if (entry.gridElement != nullptr)
    {
        // The tool's factory builds a default record for the chosen area, which is turned into a
        // tree.
        element = v5::GridElementInterface::createValueTree (entry.gridElement (area));
    }
    else if (entry.keyboardType >= 0)
    {
        // Keyboards are built from the default record of the tool's keyboard type, laid over the
        // area.
        element = v5::KeyboardInterface::createValueTree (defaults::keyboard ((defaults::KeyboardType) entry.keyboardType, area));
    }
    else if (tool == livePadTool)
    {
        // A negative position means the area matches no live pad position, so nothing is added.
        const auto position = defaults::livePadPosition (area);

        if (position < 0)
            return false;

        element = v5::GridElementInterface::createValueTree (defaults::livePads (position));
    }

    // Controllers are chosen before insertion, so the project's usage counts do not include the
    // new element.
    if (entry.assignsControllers)
        element = assignFreeControllers (projectManager.project, element);

    // The output is chosen from the layout as it is before the new element joins it.
    if (entry.assignsCvOutput)
        element = assignLeastUsedCvOutput (getLayoutTree(), element);

    // Limits or overlap can still refuse the element; the outline is hidden either way.
    const auto added = tryInsertElementTree (element, -1);
    hideOutline();
    return added;
}

//==============================================================================
bool PadLayout::tryInsertElementTree (juce::ValueTree element, int index)
{
    // Limits come first: a refusal shows its message and nothing is added.
    if (exceedsLayoutLimits (element))
        return false;

    // Only grid elements and keyboards take up cells; other children, such as footswitches, skip
    // the area check.
    if (element.hasType (v5::ids::GridElement) || element.hasType (v5::ids::Keyboard))
        if (! isAreaFree (nullptr, v2::GeometryInterface::getBounds (v2::getGeometry (element))))
            return false;

    // Adding through the undo manager makes the insertion undoable; index -1 appends.
    getLayoutTree().addChild (element, index, getUndoManager());
    return true;
}

bool PadLayout::exceedsLayoutLimits (juce::ValueTree element)
{
    const auto& document = getDocument();
    juce::String refusal;

    if (element.hasType (v5::ids::GridElement))
    {
        // A grid element counts as one single element, so at 252 it is refused; the free grid
        // element count is only checked below that.
        if (document.getSingleElementCount() >= maxSingleElements)
            refusal = texts::singleElementLimit;
        else if (document.getFreeGridElementCount() <= 0)
            refusal = texts::gridElementLimit;
    }
    else if (element.hasType (v5::ids::Keyboard))
    {
        v5::Keyboard record;
        // The key count comes from the keyboard's own packed record; a tree that cannot be packed,
        // or a negative count, counts as 0 keys.
        const auto keys = recordOf<v5::Keyboard, v5::KeyboardInterface> (element, record)
                              ? juce::jmax (0, countKeyboardKeys (record, record.keyboardAttributes[120 - 104] >> 4))
                              : 0;

        // The whole keyboard must fit: 240 single elements plus 24 keys make 264, over 252 and
        // refused, while exactly 252 is allowed.
        if (document.getSingleElementCount() + keys > maxSingleElements)
            refusal = texts::keyboardSingleElementLimit;
        else if (record.type == defaults::sequencerKeyboard ? document.getFreeSequencerCount() <= 0
                                                             : document.getFreeKeyboardCount() <= 0)
            refusal = record.type == defaults::sequencerKeyboard ? texts::sequencerLimit : texts::keyboardLimit;
    }

    // No refusal text means every check passed, and trees of any other type always pass.
    if (refusal.isEmpty())
        return false;

    showAlert (juce::MessageBoxIconType::InfoIcon, refusal, this);
    return true;
}

bool PadLayout::areasIntersect (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    // Strict comparisons: rectangles that only share an edge do not overlap. Example: (0, 0, 2, 2)
    // and (2, 0, 2, 2) fail at 2 < 2.
    return a.getX() < b.getRight() && b.getX() < a.getRight() && a.getY() < b.getBottom() && b.getY() < a.getBottom();
}

bool PadLayout::isAreaFree (const BaseElement* except, const juce::Rectangle<int>& area) const
{
    // An area outside 0..42 x 0..24 or with no size is never free, even on an empty canvas.
    if (area.getX() < 0 || area.getY() < 0 || area.getRight() > numColumns || area.getBottom() > numRows
        || area.getWidth() <= 0 || area.getHeight() <= 0)
        return false;

    // except lets an element be checked against every element but itself; null checks against all
    // of them.
    for (auto* element : elements)
        if (element != except && areasIntersect (area, element->getGridArea()))
            return false;

    return true;
}

bool PadLayout::findLastFreeArea (const std::vector<juce::Rectangle<int>>& candidates, juce::Rectangle<int>& area,
                                  const std::function<bool (juce::Rectangle<int>)>& fits) const
{
    bool found = false;

    for (auto candidate : candidates)
    {
        // The candidate is a copy, so clipping does not change the caller's list; near an edge it
        // can shrink, and the clipped area is what is tested and returned.
        clampAreaToGrid (candidate, false);

        if ((fits == nullptr || fits (candidate)) && isAreaFree (nullptr, candidate))
        {
            // A later free candidate overwrites an earlier one, so with centredCandidates' order
            // the result comes from the largest free height and, within it, the largest free
            // width.
            area = candidate;
            found = true;
        }
    }

    // When nothing is free, area is left as it was and false is returned.
    return found;
}

std::vector<juce::Rectangle<int>> PadLayout::centredCandidates (juce::Point<int> cell, int smallest, int widest, int tallest)
{
    std::vector<juce::Rectangle<int>> candidates;

    for (int height = smallest; height <= tallest; ++height)
        for (int width = smallest; width <= widest; ++width)
            candidates.push_back ({ cell.x - width / 2, cell.y - height / 2, width, height });

    return candidates;
}

bool PadLayout::growFreeSquare (juce::Point<int> cell, juce::Rectangle<int>& area) const
{
    std::vector<juce::Rectangle<int>> squares;

    // Sides 1 to 19 are tried in turn; the last one free after clipping wins, so near an edge the
    // result can be a rectangle rather than a square.
    for (int side = 1; side <= 19; ++side)
        squares.push_back ({ cell.x - side / 2, cell.y - side / 2, side, side });

    return findLastFreeArea (squares, area);
}

int PadLayout::getSingleElementCount() const
{
    return getDocument().getSingleElementCount();
}

//==============================================================================
void PadLayout::createElementComponent (const juce::ValueTree& child)
{
    // Every component gets the layout's undo manager, so its own edits land in the same history as
    // the canvas's.
    auto* undo = getUndoManager();
    std::unique_ptr<BaseElement> component;

    if (child.hasType (v5::ids::GridElement))
    {
        // A grid element's component is chosen by the type in its attributes; an unknown type gets
        // none.
        switch ((int) v5::GridElementInterface::getGridElementAttribute (child)["type"])
        {
            case defaults::fader1DType:  component = std::make_unique<Fader1dElement> (this, child, undo); break;
            case defaults::fader2DType:  component = std::make_unique<Fader2dElement> (this, child, undo); break;
            case defaults::keyType:      component = std::make_unique<KeyElement> (this, child, undo); break;
            case defaults::buttonType:   component = std::make_unique<ButtonElement> (this, child, undo); break;
            case defaults::livePadType:  component = std::make_unique<AbletonLaunchPadElement> (this, child, undo); break;
            case defaults::apiZoneType:  component = std::make_unique<APIZoneElement> (this, child, undo); break;
            default: break;
        }
    }
    else if (child.hasType (v5::ids::Keyboard))
    {
        // Keyboards are chosen by the tree's own type property.
        const auto type = (int) child["type"];

        switch (type)
        {
            case defaults::isomorphicKeyboard:  component = std::make_unique<IsoKeyboardElement> (this, child, undo); break;
            case defaults::drumPadKeyboard:     component = std::make_unique<DrumpadKeyboardElement> (this, child, undo); break;
            case defaults::sequencerKeyboard:   component = std::make_unique<SequencerElement> (this, child, undo); break;
            case defaults::chromaticKeyboard:   component = std::make_unique<ChromaKeyboardElement> (this, child, undo); break;
            default: break;
        }
    }

    // A tree of an unknown type stays in the layout but gets no component on the canvas.
    if (component == nullptr)
        return;

    // The owned array takes over the released component and deletes it when its entry is removed.
    auto* element = elements.add (component.release());
    addAndMakeVisible (element);
    // A new component replaces the selection rather than adding to it.
    selectElement (element, false);
}

//==============================================================================
juce::ValueTree PadLayout::assignFreeControllers (const juce::ValueTree& project, juce::ValueTree gridElement)
{
    // Set inside the rewrite and read after it, so the alert is shown once the record has been
    // turned back into a tree.
    bool noFreeZoneIndex = false;

    auto element = rewritten<v5::GridElementInterface, v5::GridElement> (gridElement, [&] (v5::GridElement& record)
    {
        // The five least used controllers on the channel in the low four bits of attributes[1] are
        // handed, in order, to the enabled controller bytes.
        writeControllers (record.attributes, controllerBytesOf (record),
                          findLeastUsedControllers (project, record.attributes[1] & 15, 5, {}));

        if (record.type == defaults::apiZoneType)
        {
            // a zone stores 0..127: an index above that would read back as 127, a duplicate
            const auto index = findFreeAPIZoneIndex (project);

            // Outside 0 to maxAPIZoneIndex, including a negative result, attributes[0] keeps its
            // old value and the user is told afterwards.
            if (index >= 0 && index <= maxAPIZoneIndex)
                record.attributes[0] = static_cast<std::uint8_t> (index);
            else
                noFreeZoneIndex = true;
        }

        // Always true: the new controllers are kept even when no zone index was free.
        return true;
    });

    if (noFreeZoneIndex)
        showAlert (juce::MessageBoxIconType::InfoIcon, texts::noFreeAPIZoneIndex, this);

    return element;
}

juce::ValueTree PadLayout::assignLeastUsedCvOutput (const juce::ValueTree& layout, juce::ValueTree gridElement)
{
    return rewritten<v5::GridElementInterface, v5::GridElement> (gridElement, [&layout] (v5::GridElement& record)
    {
        v5::Layout image;

        // The layout is packed into an image so its outputs can be counted; if packing fails, the
        // element comes back unchanged.
        if (! writeLayoutImage (layout, image))
            return false;

        // A single output, the least used one in the layout, goes to every enabled output byte of
        // the element.
        writeCvOutputs (record.attributes, cvOutputBytesOf (record), findLeastUsedCvOutput (image, {}));
        return true;
    });
}

juce::ValueTree PadLayout::assignKeyboardControllers (const juce::ValueTree& project, juce::ValueTree keyboard)
{
    return rewritten<v5::KeyboardInterface, v5::Keyboard> (keyboard, [&project] (v5::Keyboard& record)
    {
        // The channel comes from keyboardControllerChannel; the five numbers fill the enabled
        // bytes of keyboardControllerBytes in order.
        writeControllers (record.keyAttributes, keyboardControllerBytes,
                          findLeastUsedControllers (project, keyboardControllerChannel (record), 5, {}));
        return true;
    });
}

juce::ValueTree PadLayout::assignKeyboardCvOutput (const juce::ValueTree& layout, juce::ValueTree keyboard)
{
    return rewritten<v5::KeyboardInterface, v5::Keyboard> (keyboard, [&layout] (v5::Keyboard& record)
    {
        v5::Layout image;

        if (! writeLayoutImage (layout, image))
            return false;

        // A keyboard has one output byte, so at most one value is written.
        writeCvOutputs (record.keyAttributes, { keyboardCvOutputByte }, findLeastUsedCvOutput (image, {}));
        return true;
    });
}
