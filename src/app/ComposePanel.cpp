/*
 * Builds the palette: a title, a separator and a vertically scrolling viewport whose content holds
 * the element buttons in a two-column grid. The constructor gives each shown button its SVG icon
 * from the embedded binary data, and a LearnInterface that ties the button to its help text in the
 * side panel. The panel owns those attachments and clears them in its destructor before the
 * buttons are destroyed. resized lays out the fixed sections, then the grid, and keeps the scroll
 * position the user had.
 */
#include "ComposePanel.h"
#include "ui/LearnInterface.h"
#include "ui/UiTexts.h"

#include "BinaryData.h"

ComposePanel::ComposePanel (SideInfoPanel* panel)
    : sidePanel (panel)
{
    // false: the viewport does not own the content, which is a member of this panel.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarThickness (4);
    // Only a vertical scroll bar, and it stays visible even when nothing needs scrolling.
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));

    addAndMakeVisible (viewport);
    addAndMakeVisible (separator);
    addAndMakeVisible (title);

    // Binds a button to its icon data and its help text. The text is held by reference, so the
    // texts it refers to must outlive the loop.
    struct ShownButton
    {
        ComposeButton& button;
        const char* icon;
        int iconSize;
        const juce::String& help;
    };

    // Only the buttons listed here get an icon, a place in the content and a help attachment.
    const ShownButton shown[] = {
        { key,      BinaryData::key3D_svg,     BinaryData::key3D_svgSize,     texts::keyHelp },
        { keygrid,  BinaryData::keygrid_svg,   BinaryData::keygrid_svgSize,   texts::keygridHelp },
        { keyboard, BinaryData::keyboard_svg,  BinaryData::keyboard_svgSize,  texts::keyboardHelp },
        { drumpad,  BinaryData::keygrid_svg,   BinaryData::keygrid_svgSize,   texts::drumpadHelp },
        { button,   BinaryData::button_svg,    BinaryData::button_svgSize,    texts::buttonHelp },
        { fader1D,  BinaryData::fader1D_svg,   BinaryData::fader1D_svgSize,   texts::fader1DHelp },
        { fader2D,  BinaryData::fader2D_svg,   BinaryData::fader2D_svgSize,   texts::fader2DHelp },
        { livePad,  BinaryData::launchpad_svg, BinaryData::launchpad_svgSize, texts::livePadHelp },
        { apiZone,  BinaryData::apizone_svg,   BinaryData::apizone_svgSize,   texts::apiZoneHelp },
    };

    for (const auto& item : shown)
    {
        // DrawableButton::setImages keeps its own copy, so the drawable can go out of scope after
        // this iteration.
        auto image = juce::Drawable::createFromImageData (item.icon, (size_t) item.iconSize);
        item.button.setImages (image.get());
        content.addAndMakeVisible (item.button);
        // helpAttachments owns each LearnInterface and deletes it in the destructor.
        helpAttachments.add (new LearnInterface (&item.button, item.help, sidePanel));
    }
}

ComposePanel::~ComposePanel()
{
    // The help goes first, while the buttons it listens to still exist.
    helpAttachments.clear (true);
}

void ComposePanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff323238));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) cornerSize);
}

void ComposePanel::resized()
{
    // Saved first, because changing the viewport's and content's bounds can move the view.
    const auto viewPosition = viewport.getViewPosition();

    auto bounds = getLocalBounds();
    title.setBounds (bounds.removeFromTop (30));
    separator.setBounds (bounds.removeFromTop (10));
    viewport.setBounds (bounds);

    const auto width = viewport.getWidth();
    // The content is four cells tall, for the four template rows.
    content.setBounds (0, 0, width, 4 * cellSize);

    juce::Grid grid;
    grid.justifyItems = juce::Grid::JustifyItems::center;
    grid.alignItems = juce::Grid::AlignItems::center;
    grid.justifyContent = juce::Grid::JustifyContent::stretch;
    grid.alignContent = juce::Grid::AlignContent::stretch;
    grid.autoFlow = juce::Grid::AutoFlow::row;

    using Track = juce::Grid::TrackInfo;
    grid.templateColumns = { Track (juce::Grid::Fr (1)), Track (juce::Grid::Fr (1)) };
    grid.templateRows = { Track (juce::Grid::Fr (1)), Track (juce::Grid::Fr (1)),
                          Track (juce::Grid::Fr (1)), Track (juce::Grid::Fr (1)) };

    // This order sets the grid positions, two per row from left to right, so it can differ from
    // the construction order above.
    for (auto* b : { &key, &keygrid, &keyboard, &drumpad, &fader1D, &fader2D, &button, &livePad, &apiZone })
        grid.items.add (juce::GridItem (*b).withSize ((float) cellSize, (float) cellSize));

    // The grid lays out inside the content, not the panel, so the viewport scrolls it.
    grid.performLayout ({ 0, 0, width, 4 * cellSize });

    viewport.setViewPosition (viewPosition);
}
