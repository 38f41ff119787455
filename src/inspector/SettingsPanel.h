#pragma once

#include "project/UsageAnalysis.h"
#include "ui/LearnInterface.h"
#include "ui/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

class PadLayout;
class PropertyHolderBase;
class SideInfoPanel;

/** The rows of a panel, top-down, each with its height; a null component is a gap. */
using RowList = std::vector<std::pair<juce::Component*, int>>;

/**
    The base of every inspector panel: a title and a vertically scrolling
    column of rows on a dark rounded background.

    The inspector gives a panel the selected element and the layout's undo
    manager with setElement(); the panel then binds its rows in bindItems()
    and re-evaluates which of them show in refresh().
*/
class SettingsPanel : public juce::Component,
                      public juce::ValueTree::Listener
{
public:
    SettingsPanel (juce::String title, SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
    ~SettingsPanel() override;

    void setTitle (const juce::String& newTitle);
    juce::String getTitle() const                       { return title.getTitle(); }

    /** Which corners the background rounds: bit 0 top left, 1 top right, 2 bottom left, 3 bottom right. */
    void setRoundedCorners (int mask)                   { roundedCorners = mask; }

    /** Binds the panel to an element record (following every change below it) and its rows to the record. */
    void setElement (juce::ValueTree newElement, juce::UndoManager* undo);
    const juce::ValueTree& getElement() const noexcept  { return element; }

    /** Places the rows in the scrolling column, keeping the scroll position. */
    void layoutRows (const RowList& rows);

    /**
        Gives a Controller record that was just switched on the number least
        used on the channel across the project (its present number not
        counting against it), with the panel's undo manager, so that it
        joins the switch's undo step.
    */
    void assignFreeControllerNumber (juce::ValueTree project, juce::ValueTree controller, int channel);

    /** The same for a record that keeps its controller number under a key of its own (a button's `controller_A`). */
    void assignFreeControllerNumber (juce::ValueTree project, juce::ValueTree record, const PropertyHolderBase& number, int channel);

    /**
        Gives a CVOutput record that was just switched on the layout's least
        used output, the element's own outputs (as they are now) not counting
        against it. Written with the panel's undo manager, so that undoing the
        switch brings the old output back too.
    */
    void assignLeastUsedCvOutput (juce::ValueTree layout, juce::ValueTree cvOutput, const CvOutputUsage& elementUsage);

    void setOptionalTabsShown (bool shouldBeShown);
    bool getOptionalTabsShown() const noexcept          { return optionalTabsShown; }

    /** Binds every row to the element, then lays out. */
    virtual void bindItems() = 0;
    /** Re-evaluates which rows and warnings show, then lays out. */
    virtual void refresh() = 0;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    static constexpr int sideMargin = 5;

protected:
    /** Hover help for one of the panel's controls, kept as long as the panel. */
    void addHelp (juce::Component& control, const juce::String& helpText);

    juce::ValueTree element;
    juce::UndoManager* undoManager = nullptr;
    TitleSection title;
    juce::Viewport viewport;
    juce::Component content;
    int roundedCorners = 0;
    juce::OwnedArray<LearnInterface> helpOverlays;
    SideInfoPanel* sideInfoPanel;
    PadLayout* padLayout;
    bool optionalTabsShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};

/** A panel without rows: only its rounded background, for whatever has no panel of its own. */
class EmptyPanel : public SettingsPanel
{
public:
    EmptyPanel (SideInfoPanel& side, PadLayout& canvas, int roundedCornerMask);

    void resized() override;
    void bindItems() override   {}
    void refresh() override     {}
};

/**
    A group of rows that edits one record (a finger animation, a style, a MIDI
    attribute). `items` are the rows its panels lay out and show, in display
    order; a group may bind further rows that it never shows.
*/
class ItemStruct
{
public:
    virtual ~ItemStruct() = default;

    /** Binds every row to the record, or to its children looked up by record type. */
    virtual void bindTree (juce::ValueTree record, juce::UndoManager* undo) = 0;

    std::vector<class ColorSelectorItem*> colourItems;
    std::vector<class ItemComponent*> items;

protected:
    /** Binds each of the rows to the same record. */
    static void bindRows (const std::vector<ItemComponent*>& rows, const juce::ValueTree& record, juce::UndoManager* undo);
};
