#pragma once

#include "BaseElement.h"
#include "ElementActivateListener.h"
#include "FootswitchElement.h"
#include "device/MidiSysexInterface.h"
#include "project/LayoutDocument.h"

#include <functional>
#include <vector>
#include <string>

class LearnInterface;
class ProjectManager;
class SideInfoPanel;

/** The lasso: a translucent grey rectangle over the canvas while the user drags one. */
class SelectionRectangle final : public juce::Component
{
public:
    SelectionRectangle (juce::Colour fill, juce::Colour second, float alpha, float borderThickness);

    void paint (juce::Graphics& g) override;

private:
    juce::Colour fillColour, secondColour;
    float fillAlpha, thickness;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectionRectangle)
};

/**
    The editing canvas: a picture of the device's 42 x 24 playing surface, cell
    (0, 0) at the bottom left, with the strip for the two footswitches below.

    Every "GridElement" and "Keyboard" child of the edited layout is shown by
    one element component placed on whole cells. The canvas maps between grid
    cells and pixels for itself and its elements, takes elements dropped from
    the palette (placed where they fit and overlap nothing, within the
    layout's limits), keeps the selection, and follows the layout tree: every
    change goes into the tree through the layout's undo manager, and the tree's
    notifications create, move and delete the components.
*/
class PadLayout final : public juce::Component,
                        public juce::DragAndDropTarget,
                        public juce::ValueTree::Listener,
                        public juce::MultiTimer,
                        public VuroSubmoduleListener,
                        public LayoutLoadListener
{
public:
    PadLayout (SideInfoPanel& sidePanel, ProjectManager& projectManager);
    ~PadLayout() override;

    static constexpr int numColumns = 42;
    static constexpr int numRows = 24;
    static constexpr int footswitchStripHeight = 55;
    static constexpr int footswitchHeight = 50;

    //==============================================================================
    // Cells and pixels. Everything is worked out from the current size; nothing is cached.

    /** width / 42 */
    double getCellWidth() const;

    /** The grid picture's height (all but the footswitch strip) / 24; 0 when there is none. */
    double getCellHeight() const;

    /** The grid line crossing nearest to the pixel (outside 0..42 x 0..24 beyond the grid). */
    juce::Point<int> pixelPointToGrid (juce::Point<int> pixel) const;

    /** The pixel of a grid point, rows counted up from the bottom of a frame `rows` high. */
    juce::Point<int> gridPointToPixels (juce::Point<int> cell, int rows) const;

    /** The pixels a grid area covers, in a frame `rows` high. */
    juce::Rectangle<int> gridAreaToPixels (juce::Rectangle<int> area, int rows) const;

    /** The grid area whose lines lie nearest to the pixel rectangle's edges. */
    juce::Rectangle<int> pixelAreaToGrid (juce::Rectangle<int> pixels) const;

    /** Moves the area into the grid keeping its size, or (keepSize false) clips it to the grid. */
    void clampAreaToGrid (juce::Rectangle<int>& area, bool keepSize) const;
    void clampPointToGrid (juce::Point<int>& point) const;

    /** The local bounds without the footswitch strip. */
    juce::Rectangle<int> getGridPixelArea() const;

    /** Shows the preview rectangle over a grid area in the colour. */
    void showOutline (juce::Rectangle<int> area, juce::Colour colour);
    void hideOutline();

    juce::Colour getBackgroundColour() const noexcept           { return backgroundColour; }

    /** The edited "Layout" tree. */
    juce::ValueTree getLayoutTree() const;

    /** The open project: the inspector's panels count what all its layouts use. */
    ProjectManager& getProjectManager() const noexcept     { return projectManager; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // Placement, limits and creation.

    bool isInterestedInDragSource (const SourceDetails&) override  { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails& details) override;

    /** Creates the tool's element around a grid point, where its placement finder puts it. */
    bool addElement (juce::Point<int> cell, int tool);

    /**
        The one way elements enter the layout: within the limits and on a free
        area, through the undo manager; index -1 appends.
    */
    bool tryInsertElementTree (juce::ValueTree element, int index);

    /** True, after telling the user, when adding the element would break a limit of the layout. */
    bool exceedsLayoutLimits (juce::ValueTree element);

    /** Inside the grid, not empty and overlapping no element but `except`. */
    bool isAreaFree (const BaseElement* except, const juce::Rectangle<int>& area) const;

    /** Builds the component of a "GridElement" or "Keyboard" child and selects it alone. */
    void createElementComponent (const juce::ValueTree& child);

    /** The element with its enabled controllers set to the project's least used ones on its channel. */
    juce::ValueTree assignFreeControllers (const juce::ValueTree& project, juce::ValueTree gridElement);

    /** The element with its enabled control-voltage outputs set to the layout's least used one. */
    juce::ValueTree assignLeastUsedCvOutput (const juce::ValueTree& layout, juce::ValueTree gridElement);

    juce::ValueTree assignKeyboardControllers (const juce::ValueTree& project, juce::ValueTree keyboard);
    juce::ValueTree assignKeyboardCvOutput (const juce::ValueTree& layout, juce::ValueTree keyboard);

    int getSingleElementCount() const;

    /** True when the areas overlap; touching edges do not. */
    static bool areasIntersect (juce::Rectangle<int> a, juce::Rectangle<int> b);

    /**
        How the placement finders choose: each candidate is clipped to the grid,
        and the last one that is free (and, when given, fits) is kept.
    */
    bool findLastFreeArea (const std::vector<juce::Rectangle<int>>& candidates, juce::Rectangle<int>& area,
                           const std::function<bool (juce::Rectangle<int>)>& fits = {}) const;

    /**
        Candidates centred on the cell of every width and height from `smallest`
        up to `widest` and `tallest`: heights outer, widths inner.
    */
    static std::vector<juce::Rectangle<int>> centredCandidates (juce::Point<int> cell, int smallest, int widest, int tallest);

    /** The largest free square (side 1 to 19) centred on the cell, clipped to the grid. */
    bool growFreeSquare (juce::Point<int> cell, juce::Rectangle<int>& area) const;

    //==============================================================================
    // Selection and the element drags.

    void selectElement (BaseElement* element, bool addToSelection);
    void deselectElement (BaseElement* element);
    void selectFootswitch (FootswitchElement* footswitch);
    int getNumSelected() const noexcept                         { return selection.size(); }
    const juce::Array<BaseElement*>& getSelection() const noexcept  { return selection; }

    void beginSelectionDrag();
    void dragSelection (juce::Rectangle<int> area, juce::Point<int> cellOffset);
    void endSelectionDrag (juce::Rectangle<int> area);

    void timerCallback (int timerId) override;

    //==============================================================================
    // Editing commands. Every change goes through the layout's undo manager; a
    // transaction closes 500 ms after the last change of a burst.

    /**
        The canvas's shortcuts: Delete or Backspace alone delete the selection;
        Ctrl+A selects all, Ctrl+C copies, Ctrl+V pastes, Ctrl+D duplicates,
        Ctrl+Z undoes and Ctrl+Shift+Z redoes. Other keys pass on (false).
    */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Copy, then paste when something was copied. */
    void duplicateSelection();

    /**
        Inserts a copy of a copied element with fresh controllers: at its own
        place, else one width further right along its row, else at the left edge
        one height higher, up to the top. False when it found no place.
    */
    bool pasteElementTrees (juce::ValueTree copiedElement);

    void deleteSelection();
    void selectAll();
    void undo();
    void redo();

    /** Turns the element to the orientation (0 to 3) about its centre; false when it does not fit or is already so. */
    bool rotateElement (BaseElement* element, int orientation);
    void rotateSelectionClockwise();
    void rotateSelectionCounterClockwise();

    /** Turns the element whose tree this is. */
    void setElementOrientation (juce::ValueTree element, int orientation);

    /**
        Makes the one selected button a button of the type (0 note, 1 control
        change, 2 program change, 3 control voltage), keeping its look and place.
    */
    void changeButtonType (const std::uint8_t& type);

    /** Makes the footswitch one of the type (0 to 5), in its place, and selects it. */
    void changeFootswitchType (int type, juce::ValueTree footswitch);

    bool removeElementTree (juce::ValueTree element);
    void clearLayout();
    BaseElement* findElementByTree (const juce::ValueTree& tree) const;
    FootswitchElement* findFootswitchByTree (const juce::ValueTree& tree) const;

    void showSelectionRectangle (juce::Rectangle<int> pixels);
    void hideSelectionRectangle();
    bool isSelectionRectangleVisible() const noexcept           { return lasso.isVisible(); }

    /** The lasso on the empty canvas; a plain click clears the selection. */
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    int getClipboardSize() const noexcept                       { return clipboard.size(); }

    //==============================================================================
    // Following the layout tree.

    void addElementActivateListener (ElementActivateListener* l)     { activateListeners.addIfNotAlreadyThere (l); }
    void removeElementActivateListener (ElementActivateListener* l)  { activateListeners.removeFirstMatchingValue (l); }

    /** Stores the callback and calls it at once with the project's name. */
    void setProjectNameCallback (std::function<void (const std::string&)> callback);
    void sendProjectName();

    void layoutLoaded (juce::ValueTree layout) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** Tells the user which side needs an update when the device's data major version is not the editor's. */
    void dataVersionReceived (data_structure::v1::Version deviceVersion) override;

    //==============================================================================
    int getNumElements() const noexcept                         { return elements.size(); }
    BaseElement* getElement (int index) const noexcept          { return elements[index]; }
    FootswitchElement& getFootswitch (int index) noexcept       { return *footswitches[index]; }
    BaseElement& getOutline() noexcept                          { return outline; }

    static constexpr int transactionTimer = 1;

private:
    LayoutDocument& getDocument() const;
    juce::UndoManager* getUndoManager() const;
    void notifyActivateListeners();
    void tellListenersNoneActive();
    void clearSelectionAndFootswitches();
    void markLayoutChanged (bool notify);

    void copyToClipboard();
    bool copySelection();
    bool pasteClipboard();
    juce::ValueTree withFreshControllers (juce::ValueTree element);

    /** Puts the replacement in the old tree's place; when it is refused the old one goes back. */
    bool replaceElementTree (juce::ValueTree old, juce::ValueTree replacement);

    /** The tool's placement finder; false for an unknown tool. */
    bool findDropArea (int tool, juce::Point<int> cell, juce::Rectangle<int>& area);

    ProjectManager& projectManager;
    std::function<void (const std::string&)> projectNameCallback;
    juce::Colour backgroundColour { 0xff242428 };
    SideInfoPanel* sidePanel;
    bool transactionPending = false;
    SelectionRectangle lasso;
    bool lassoActive = false;
    juce::OwnedArray<BaseElement> elements;
    juce::Array<ElementActivateListener*> activateListeners;
    juce::Array<BaseElement*> selection;
    juce::OwnedArray<juce::ValueTree> clipboard;
    OutlineElement outline;
    juce::OwnedArray<LearnInterface> helpAttachments;
    bool duplicatePending = false;
    FootswitchElement footswitchA;
    FootswitchElement footswitchB;
    juce::Array<FootswitchElement*> footswitches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadLayout)
};
