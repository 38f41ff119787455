/*
 * Builds and wires the shared appearance panel: a colour picker with swatches, an orientation
 * choice, a style section that subclasses fill, and three animation tabs. Each colour row from the
 * animations and from added style editors is registered in colorItems and listened to. A swatch
 * click or a row refresh selects that row and loads its colour into the picker silently, and a
 * colour picked in the picker is written into the selected row. bindSharedItems attaches the rows
 * to the element's trees. refresh, also run on tab changes and on edits under the element's
 * Animations node, works out which animation rows show, lays the panel out again and moves the
 * selection to a visible row.
 */
#include "AppearancePanel.h"
#include "StylePanel.h"

#include "canvas/PadLayout.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "ui/UiTexts.h"

AppearancePanel::AppearancePanel (juce::String title, SwatchPalette* swatchPalette,
                                  SideInfoPanel& side, PadLayout& canvas)
    : SettingsPanel (title, side, canvas),
      swatchManager (swatchPalette),
      orientationItem ({}, nullptr, ItemComponent::topLevel)
{
    setRoundedCorners (13);

    content.addAndMakeVisible (colorSelectionTitle);
    colorSelectorLab.addListener (this);
    content.addAndMakeVisible (colorSelectorLab);
    content.addAndMakeVisible (swatchManager);
    swatchManager.setColorSelectorLab (&colorSelectorLab);
    addHelp (swatchManager, texts::swatchesHelp);

    for (auto* separator : { &colorSeparator, &orientationSeparator, &styleSeparator })
    {
        separator->setStyle (1);
        content.addAndMakeVisible (separator);
    }

    content.addAndMakeVisible (styleTitle);
    content.addAndMakeVisible (orientationTitle);

    orientationItem.setup ("Orientation", &data_structure::v2::GeometryInterface::property ("orientation"), ItemComponent::topLevel, true);
    orientationItem.setOptions (orientationOptions);
    content.addAndMakeVisible (orientationItem);
    // The choice goes through orientationChosen, which asks the canvas to turn the element, and
    // the row then shows what the element holds.
    orientationItem.setCallbackOnly (true);
    orientationItem.setOnChange ([this] (const juce::String&, const int& value) { orientationChosen (value); });

    content.addAndMakeVisible (animationTitle);
    const std::tuple<const char*, ItemPanel*, const char*> tabs[] {
        { "Click", &clickPage, "Set the animation of the impacts on the element" },
        { "Slide", &slidePage, "Set the animation of the continuous pressure\non the element" },
        { "Release", &releasePage, "Set the animation of the releases of the element" },
    };

    // Each tab button gets its help text. Tab 0 is Click, which selectTab opens first.
    for (const auto& [name, page, help] : tabs)
        addHelp (*animationTabs.addTab (name, page), help);

    animationTabs.selectTab (0);
    animationTabs.onChange = [this] { refresh(); };
    content.addAndMakeVisible (animationTabs);

    // Animation colour rows are registered in click, release, slide order. selectColourRowOnShow
    // scans in that order, so among the animation rows the last visible one wins.
    const std::pair<AnimationItemStruct*, ItemPanel*> groups[] {
        { &clickAnimation, &clickPage }, { &releaseAnimation, &releasePage }, { &slideAnimation, &slidePage } };

    for (const auto& [group, page] : groups)
    {
        for (auto* row : group->items)
            page->addAndMakeVisible (row);

        // The page lays out the rows it now holds.
        page->resized();

        for (auto* row : group->colourItems)
            addColorSelectorItem (row);
    }

    for (auto* group : { (AnimationItemStruct*) &releaseAnimation, (AnimationItemStruct*) &clickAnimation, (AnimationItemStruct*) &slideAnimation })
        group->addHelpOverlays (helpOverlays, sideInfoPanel);
}

AppearancePanel::~AppearancePanel()
{
    // The panel leaves the picker and every row before its members go away. onChange captures
    // this, so it is cleared.
    releaseColourRows();
    animationTabs.onChange = nullptr;
}

void AppearancePanel::releaseColourRows()
{
    colorSelectorLab.removeListener (this);

    for (auto* row : colorItems)
    {
        row->button.removeListener (this);
        row->removeListener (this);
    }

    // With the register emptied, a second call, from a derived destructor and then from this one,
    // finds no rows to detach.
    colorItems.clear();
}

void AppearancePanel::addColorSelectorItem (ColorSelectorItem* item)
{
    colorItems.push_back (item);
    item->button.addListener (this);
    item->addListener (this);
}

void AppearancePanel::addStyleEditor (StylePanel& editor, const OptionList& styles)
{
    editor.setStyleOptions (styles);

    for (auto* row : editor.getColourRows())
        addColorSelectorItem (row);

    content.addAndMakeVisible (editor);
    editor.setParentPanel (this);
    editor.addHelpOverlays (helpOverlays, sideInfoPanel);
}

// Returns the first selected row in registration order, or null when none is selected.
ColorSelectorItem* AppearancePanel::getSelectedColourRow() const
{
    for (auto* row : colorItems)
        if (row->isSelected())
            return row;

    return nullptr;
}

//==============================================================================
bool AppearancePanel::isOnShow (const ColorSelectorItem& row) const
{
    // isShown is the row's own flag, set by updateVisibility. isVisible is the component flag that
    // a hidden page or style kind affects through the parent walk below.
    if (! row.isShown() || ! row.isVisible())
        return false;

    // A row of a page not shown (another tab, another style kind) has no way up to the content.
    for (auto* parent = row.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        if (parent == &content)
            return true;

        if (! parent->isVisible())
            return false;
    }

    // A walk that reaches the top without meeting content means the row is not inside this panel's
    // content.
    return false;
}

void AppearancePanel::selectColourRowOnShow()
{
    // A selected row that is still visible keeps the selection. Otherwise the loop overwrites
    // onShow for each visible row, so the last registered one is chosen. With none visible, null
    // deselects every row and leaves the picker as it is.
    auto* selected = getSelectedColourRow();

    if (selected != nullptr && isOnShow (*selected))
        return;

    ColorSelectorItem* onShow = nullptr;

    for (auto* row : colorItems)
        if (isOnShow (*row))
            onShow = row;

    selectColourRow (onShow);
}

// Only the given row stays selected. The picker is loaded without notification, so a shown colour
// is never written back as a pick.
void AppearancePanel::selectColourRow (ColorSelectorItem* selected)
{
    for (auto* row : colorItems)
    {
        row->setSelected (row == selected);

        if (row == selected)
            colorSelectorLab.setCurrentColour (row->getColour(), false);
    }
}

// Clicks on buttons that belong to no registered row are ignored.
void AppearancePanel::buttonClicked (juce::Button* button)
{
    for (auto* row : colorItems)
        if (&row->button == button)
            selectColourRow (row);
}

// A row tells this each time it shows a colour read from its record, including at binding, so the
// most recently bound visible row becomes selected.
void AppearancePanel::colorSelectorItemChanged (ColorSelectorItem* item)
{
    selectColourRow (item);
}

// With no row selected, a picked colour is written nowhere.
void AppearancePanel::colorSelectorLabChanged (juce::Colour colour)
{
    for (auto* row : colorItems)
        if (row->isSelected())
            row->setColour (colour);
}

//==============================================================================
void AppearancePanel::orientationChosen (int orientation)
{
    // Without a canvas or a valid element, the row simply shows the element's value again.
    if (padLayout != nullptr && element.isValid())
        padLayout->setElementOrientation (element, orientation);

    // Shows what the element holds now: the old choice when the canvas refused the turn.
    orientationItem.updateValue();
}

std::array<std::pair<AnimationItemStruct*, juce::ValueTree>, 3> AppearancePanel::animationEvents()
{
    const auto animations = element.getChildWithName ("Animations");
    // getChildWithName on an invalid tree gives an invalid tree, so a missing Animations node
    // yields three invalid events rather than a failure.
    auto event = [&animations] (const char* animation) { return animations.getChildWithName (animation).getChildWithName ("AnimationEvent"); };

    return { { { &clickAnimation, event ("AnimationClick") },
               { &slideAnimation, event ("AnimationSlide") },
               { &releaseAnimation, event ("AnimationRelease") } } };
}

void AppearancePanel::bindSharedItems (const std::function<void()>& bindStyle)
{
    orientationItem.setValueTree (data_structure::v2::getGeometry (element), undoManager);

    if (bindStyle != nullptr)
        bindStyle();

    for (const auto& [group, event] : animationEvents())
        group->bindTree (event, undoManager);

    swatchManager.refreshSwatches();
}

void AppearancePanel::refresh()
{
    // Visibility flags come first, then the layout, then the selection check, which reads the
    // visibility those two steps leave.
    for (const auto& [group, event] : animationEvents())
        group->updateVisibility (event);

    resized();
    selectColourRowOnShow();
}

void AppearancePanel::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    const auto animations = element.getChildWithName ("Animations");

    // Only edits under the element's Animations node, such as a shape or coloring change, can
    // change which animation rows show. Other property changes cause no relayout.
    if (animations.isValid() && changed.isAChildOf (animations))
        refresh();
}

//==============================================================================
void AppearancePanel::resized()
{
    SettingsPanel::resized();

    // Rows go top-down with their heights. The first entry has no component and a height of 10.
    RowList rows {
        { nullptr, 10 },
        { &title, title.getPreferredHeight() },
        { &colorSelectionTitle, colorSelectionTitle.getPreferredHeight() },
        { &colorSelectorLab, 200 },
        { &swatchManager, 30 },
        { &colorSeparator, colorSeparator.getPreferredHeight() },
        { &orientationTitle, orientationTitle.getPreferredHeight() },
        { &orientationItem, orientationItem.getItemHeight() },
    };

    if (hasStyleSection())
    {
        rows.push_back ({ &orientationSeparator, orientationSeparator.getPreferredHeight() });
        rows.push_back ({ &styleTitle, styleTitle.getPreferredHeight() });
        addStyleRows (rows);
    }

    // Left out of the rows when the panel has no style section, so they are hidden too.
    orientationSeparator.setVisible (hasStyleSection());
    styleTitle.setVisible (hasStyleSection());

    rows.push_back ({ &styleSeparator, styleSeparator.getPreferredHeight() });
    rows.push_back ({ &animationTitle, animationTitle.getPreferredHeight() });
    animationTabs.resized();
    rows.push_back ({ &animationTabs, animationTabs.getPreferredHeight() });

    layoutRows (rows);
}
