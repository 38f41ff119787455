#pragma once

#include "ListSelectorItem.h"
#include "StyleItemStruct.h"
#include "ToggleButtonsBar.h"
#include "ui/LearnInterface.h"

class SideInfoPanel;

/**
    The style editor of the key, button and keyboard appearance panels: the
    style kind, the pressed brightness and the release duration of one
    `Style` record, and below them the rows of the kind's properties record.

    Choosing another kind replaces the properties record with the kind's
    defaults. Keyboard panels may link further styles: every edit is then
    repeated on them (lightened, for some), in the same undo step.
*/
class StylePanel : public juce::Component,
                   public juce::ValueTree::Listener
{
public:
    StylePanel();
    ~StylePanel() override;

    /** Binds the panel to a `Style` tree and shows the page of its kind. */
    void setValueTree (juce::ValueTree style, juce::UndoManager* undo);

    /** The kinds the "Style" list offers (texts and style codes). */
    void setStyleOptions (const OptionList& options)    { styleListItem.setOptions (options); styleListItem.updateValue(); }
    void hideStyleList()                                { styleListItem.setShown (false); }
    void hideIntensityRows()                            { durationItem.setShown (false); brightnessItem.setShown (false); }

    /** The component that lays itself out again after every page switch. */
    void setParentPanel (juce::Component* panel)        { parentPanel = panel; }

    /** The rows shown, the page's included. */
    int getPreferredHeight() const;

    void addHelpOverlays (juce::OwnedArray<LearnInterface>& overlays, SideInfoPanel* sidePanel);

    void clearLinkedStyles();
    void addLinkedStyle (juce::ValueTree style, bool lighten);

    /** The colour rows of every kind's page, for the owner's colour exchange. */
    const std::vector<ColorSelectorItem*>& getColourRows() const noexcept  { return colourRows; }

    ListSelectorItem& getStyleList() noexcept           { return styleListItem; }
    SliderItem& getBrightnessRow() noexcept             { return brightnessItem; }
    SliderItem& getDurationRow() noexcept               { return durationItem; }

    /** The page shown, or null while the bound record is of no kind the panel edits. */
    const ItemPanel* getCurrentPage() const noexcept    { return currentPage; }

    /** A `Style` tree's properties record (child 0 of its `StyleAttributes`), or an invalid tree. */
    static juce::ValueTree propertiesOf (const juce::ValueTree& style);

    /** The default properties record of a style code; invalid for a code no list offers. */
    static juce::ValueTree createDefaultProperties (int code);

    void resized() override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

private:
    struct Page
    {
        StyleItemStruct& rows;
        ItemPanel page;
    };

    void styleTypeChanged (const juce::String& optionName, const int& code);
    void showStyleTab();
    void rowValueWritten (juce::ValueTree& tree, const juce::Identifier& key);
    void copyToLinkedStyle (const juce::ValueTree& written, const juce::Identifier& key, juce::ValueTree linked, bool lighten);

    juce::Component* parentPanel = nullptr;
    ListSelectorItem styleListItem;
    SliderItem durationItem, brightnessItem;
    juce::ValueTree styleTree;
    juce::UndoManager* undoManager = nullptr;
    ItemPanel* currentPage = nullptr;
    StyleItemStruct* currentRows = nullptr;
    TabPanel tabPanel;

    SolidColorStyleItemStruct solid;
    LinearGradientStyleItemStruct linear;
    SequencerGradientStyleItemStruct sequencer;
    EdgeColorStyleItemStruct edge;
    CircularGradientStyleItemStruct circular;
    RectangularGradientStyleItemStruct rectangular;
    ButtonDualIntensityStyleItemStruct dualIntensity;
    ButtonDualColorStyleItemStruct dualColour;
    ButtonCenterFillStyleItemStruct centerFill;
    std::vector<std::unique_ptr<Page>> pages;

    std::vector<ColorSelectorItem*> colourRows;
    std::vector<juce::ValueTree> linkedStyles;
    std::vector<juce::ValueTree> lightenedStyles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylePanel)
};
