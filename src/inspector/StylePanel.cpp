/*
 * Edits one Style tree. The kind list writes the attributes' type, and a change of kind swaps the
 * properties record for that kind's defaults. The duration and brightness rows edit the intensity
 * change record, and one of nine pages of rows edits the properties record. The panel listens to
 * the style tree; when a child is added under its attributes, it rebinds the page whose record
 * type matches. Every row reports each write to rowValueWritten, which repeats the edit on linked
 * and lightened styles through the same undo manager.
 */
#include "StylePanel.h"

#include "canvas/StyleRecords.h"
#include "model/RecordInterfaces.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"

namespace
{
    using namespace data_structure;

    // The descriptor of a key of the version 2 intensity change record, used by the two rows and
    // when copying to linked styles.
    const PropertyHolderBase& intensityProperty (const char* key)   { return v2::IntensityChangeInterface::property (key); }

    /** The defaults of each kind the lists offer, as their style records. */
    v3::Style defaultStyle (int code, bool& known)
    {
        // Set first so that only the default case has to clear it; the default-constructed Style
        // it then returns must not be used.
        known = true;
        const CellRGB start { 255, 0, 0 }, end { 72, 0, 255 }, blue { 30, 3, 151 }, black { 0, 0, 0 };

        switch (code)
        {
            case 0:  return makeSolidColorStyle ({ 183, 0, 99 }, 0, 0);
            case 1:  return makeLinearGradientStyle (start, end, -54, 127, 0, 0);
            case 2:  return makeRectangularGradientStyle (blue, black, 127, 0, 0);
            case 3:  return makeCircularGradientStyle (blue, black, 127, 0, 0);
            case 4:  return makeEdgeColorStyle ({ 255, 42, 170 }, black, 0, 0, 1);
            case 5:  return makeSequencerGradientStyle (start, end, -54, 127, 0, 0);
            case 30: return makeButtonDualIntensityStyle (blue, 63);
            case 31: return makeButtonDualColorStyle (blue, end);
            case 32: return makeButtonCenterFillStyle (blue, end, 128);
            default: known = false; return {};
        }
    }
}

StylePanel::StylePanel()
    : styleListItem ({}, nullptr, ItemComponent::topLevel),
      durationItem ({}, nullptr, ItemComponent::topLevel),
      brightnessItem ({}, nullptr, ItemComponent::topLevel)
{
    auto written = [this] (juce::ValueTree& tree, const juce::Identifier& key) { rowValueWritten (tree, key); };

    styleListItem.setup ("Style", &v3::StyleAttributesInterface::property ("type"), ItemComponent::topLevel, true);
    styleListItem.setOnChange ([this] (const juce::String& name, const int& code) { styleTypeChanged (name, code); });
    styleListItem.onValueWritten = written;
    addAndMakeVisible (styleListItem);

    durationItem.setup ("Duration", &intensityProperty ("time"), ItemComponent::topLevel, true);
    durationItem.onValueWritten = written;
    addAndMakeVisible (durationItem);

    brightnessItem.setup ("Brightness", &intensityProperty ("value"), ItemComponent::topLevel, true);
    brightnessItem.onValueWritten = written;
    addAndMakeVisible (brightnessItem);

    // This list sets the page order. The groups are members declared before pages, so they outlive
    // the Page references to them.
    for (StyleItemStruct* group : std::initializer_list<StyleItemStruct*> { &solid, &linear, &sequencer, &edge, &circular,
                                                                            &rectangular, &dualIntensity, &dualColour, &centerFill })
    {
        // Each Page is allocated on its own so its address stays put as the vector grows, because
        // currentPage and currentRows point into it.
        pages.push_back (std::unique_ptr<Page> (new Page { *group, {} }));
        auto& page = pages.back()->page;

        for (auto* row : group->items)
        {
            page.addAndMakeVisible (row);
            row->onValueWritten = written;
        }

        page.resized();
        colourRows.insert (colourRows.end(), group->colourItems.begin(), group->colourItems.end());
    }

    addAndMakeVisible (tabPanel);
}

StylePanel::~StylePanel()
{
    styleTree.removeListener (this);
    // pages is declared after tabPanel, so it is destroyed first; taking the shown page out here
    // keeps the tab panel from holding a destroyed child.
    tabPanel.removeAllChildren();
}

juce::ValueTree StylePanel::propertiesOf (const juce::ValueTree& style)
{
    return v3::StyleAttributesInterface::getProperties (v3::StyleInterface::getStyleAttributes (style));
}

juce::ValueTree StylePanel::createDefaultProperties (int code)
{
    bool known = false;
    auto style = defaultStyle (code, known);

    if (! known)
        return {};

    // Serialising the style and parsing it back gives a Style tree. createCopy returns its
    // properties record as a deep copy with no parent, so it can be appended under another style's
    // attributes.
    return propertiesOf (v3::StyleInterface::createValueTree (bytesOf (style))).createCopy();
}

void StylePanel::setValueTree (juce::ValueTree style, juce::UndoManager* undo)
{
    // The listener comes off the old tree before the reassignment; otherwise changes to the old
    // tree would still switch this panel's pages.
    styleTree.removeListener (this);
    styleTree = style;
    undoManager = undo;
    styleTree.addListener (this);

    styleListItem.setValueTree (v3::StyleInterface::getStyleAttributes (styleTree), undoManager);
    const auto intensity = v3::StyleInterface::getIntensityChange (styleTree);
    durationItem.setValueTree (intensity, undoManager);
    brightnessItem.setValueTree (intensity, undoManager);
    showStyleTab();
}

void StylePanel::showStyleTab()
{
    const auto properties = propertiesOf (styleTree);
    Page* match = nullptr;

    for (auto& page : pages)
        if (properties.isValid() && properties.hasType (page->rows.getRecordType()))
            match = page.get();

    // A record of a kind without a page shows no page, and the rows shown
    // before let go of the record they had, so nothing writes into it.
    if (currentRows != nullptr && (match == nullptr || &match->rows != currentRows))
        currentRows->bindTree ({}, nullptr);

    tabPanel.removeAllChildren();
    currentPage = nullptr;
    currentRows = nullptr;

    if (match != nullptr)
    {
        match->rows.bindTree (properties, undoManager);
        tabPanel.addAndMakeVisible (match->page);
        tabPanel.resized();
        currentPage = &match->page;
        currentRows = &match->rows;
    }

    // The page heights differ, so the owner is laid out again after each switch.
    if (parentPanel != nullptr)
        parentPanel->resized();
}

int StylePanel::getPreferredHeight() const
{
    int height = styleListItem.getItemHeight() + durationItem.getItemHeight() + brightnessItem.getItemHeight();

    if (currentPage != nullptr)
        height += currentPage->getRowsHeight();

    return height;
}

void StylePanel::resized()
{
    auto area = getLocalBounds();

    // The layout order is list, brightness, duration. Each height is clamped to what is left, so
    // in a short panel the later rows get less or nothing, and the tab panel gets the rest.
    for (ItemComponent* row : { (ItemComponent*) &styleListItem, (ItemComponent*) &brightnessItem, (ItemComponent*) &durationItem })
        row->setBounds (area.removeFromTop (juce::jmin (row->getItemHeight(), area.getHeight())));

    tabPanel.setBounds (area);
}

void StylePanel::addHelpOverlays (juce::OwnedArray<LearnInterface>& overlays, SideInfoPanel* sidePanel)
{
    overlays.add (new LearnInterface (&durationItem, "Set how long it takes for the released key to get back to its default brightness", sidePanel));
    overlays.add (new LearnInterface (&brightnessItem, "Set pressed key brightness offset", sidePanel));
}

void StylePanel::clearLinkedStyles()
{
    linkedStyles.clear();
    lightenedStyles.clear();
}

void StylePanel::addLinkedStyle (juce::ValueTree style, bool lighten)
{
    (lighten ? lightenedStyles : linkedStyles).push_back (style);
}

void StylePanel::styleTypeChanged (const juce::String&, const int& code)
{
    auto attributes = v3::StyleInterface::getStyleAttributes (styleTree);
    const auto current = v3::StyleAttributesInterface::getProperties (attributes);
    // A code without defaults gives an invalid replacement and leaves the record as it is.
    // Choosing the kind already shown also keeps its edited values instead of resetting them.
    auto replacement = createDefaultProperties (code);

    // The list offers only kinds with defaults; anything else keeps the record.
    if (! attributes.isValid() || ! replacement.isValid() || current.hasType (replacement.getType()))
        return;

    // The type written by the list, this removal and this addition form one undo step.
    attributes.removeAllChildren (undoManager);
    // Appending under the listened style fires valueTreeChildAdded, which switches the page and
    // binds it to the new record.
    attributes.appendChild (replacement, undoManager);
}

void StylePanel::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Only additions directly under this style's attributes switch pages; additions elsewhere in
    // the tree are ignored.
    if (parent == v3::StyleInterface::getStyleAttributes (styleTree))
        showStyleTab();
}

void StylePanel::rowValueWritten (juce::ValueTree& tree, const juce::Identifier& key)
{
    for (auto& linked : linkedStyles)
        copyToLinkedStyle (tree, key, linked, false);

    for (auto& lightened : lightenedStyles)
        copyToLinkedStyle (tree, key, lightened, true);
}

void StylePanel::copyToLinkedStyle (const juce::ValueTree& written, const juce::Identifier& key, juce::ValueTree linked, bool lighten)
{
    // Every copy goes through the same undo manager as the edit that caused
    // it, so one undo takes the edit and its copies back together.
    if (key == juce::Identifier ("time") || key == juce::Identifier ("value"))
    {
        // Either intensity key copies both values from the tree that was written, so the linked
        // intensity record matches after each change.
        auto intensity = v3::StyleInterface::getIntensityChange (linked);

        if (intensity.isValid())
        {
            intensityProperty ("time").set (intensity, intensityProperty ("time").get (written), undoManager);
            intensityProperty ("value").set (intensity, intensityProperty ("value").get (written), undoManager);
        }

        return;
    }

    // Other keys copy the whole bound properties record, not only the key written. If the linked
    // style has no properties record, or one of another kind, the whole style tree is copied. For
    // example, a start colour edited on a linear gradient while the linked style is solid turns
    // the linked style into that linear gradient.
    const auto bound = propertiesOf (styleTree);
    auto linkedProperties = propertiesOf (linked);

    if (! bound.isValid() || ! linkedProperties.isValid() || linkedProperties.getType() != bound.getType())
        linked.copyPropertiesAndChildrenFrom (styleTree, undoManager);
    else
        linkedProperties.copyPropertiesFrom (bound, undoManager);

    // Lightened links get the copied values first, then a blendColors call with 255, 255, 255 on
    // their attributes.
    if (lighten)
        v3::StyleAttributesInterface::blendColors (v3::StyleInterface::getStyleAttributes (linked), 255, 255, 255, undoManager);
}
