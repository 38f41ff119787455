/*
 * Builds the library side panel: a fixed title and separator sit above a viewport, and the
 * viewport scrolls one column of group titles, project cards and two buttons. Each card shows an
 * editable name, eight layout buttons in a four-by-two grid and three command buttons along its
 * foot. The panel owns the cards in two arrays and lays out every item again in resized. Adding or
 * removing a card calls resized, so the scrolled content height follows the card count. A card's
 * delete button calls back into the panel, and the panel destroys that card.
 */
#include "LibraryPanel.h"
#include "ProjectManager.h"
#include "ui/BoundsOutline.h"
#include "ui/Fonts.h"

LayoutButton::LayoutButton (const std::string& name)
    : juce::DrawableButton (juce::String (name), juce::DrawableButton::ImageOnButtonBackgroundOriginalSize),
      layoutName (name)
{
    label.setFont (getRegularFont());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffc4c4c4));
    label.setText (juce::String (name), juce::dontSendNotification);
    // The label covers the button's foot, so it lets clicks pass through to the button beneath it.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void LayoutButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Only the outline is drawn; the highlighted and pressed flags are ignored, so the button
    // looks the same in every state.
    drawBoundsOutline (*this, g);
}

void LayoutButton::resized()
{
    // The base class lays out its drawable first; the label then takes the bottom 20 pixels.
    juce::DrawableButton::resized();
    auto bounds = getLocalBounds();
    label.setBounds (bounds.removeFromBottom (20));
}

//==============================================================================
ProjectComponent::ProjectComponent (const std::string& name, SideInfoPanel* sidePanel, LibraryPanel* owner)
    : side (sidePanel), library (owner)
{
    nameLabel.setEditable (true, false, false);
    addAndMakeVisible (nameLabel);

    deleteButton.onClick = [this]
    {
        // The card goes with this click: nothing of it may be used afterwards.
        const auto name = projectName;
        library->removeProject (name);
    };

    for (auto* button : { &sendButton, &exportButton, &deleteButton })
        addAndMakeVisible (button);

    // Eight buttons, named "Layout 1" to "Layout 8"; the owned array deletes them with the card.
    for (int i = 1; i <= 8; ++i)
        addAndMakeVisible (layoutButtons.add (new LayoutButton ("Layout " + std::to_string (i))));

    setProjectName (name);
}

void ProjectComponent::setProjectName (const std::string& name)
{
    projectName = name;
    nameLabel.setText (juce::String (name), juce::dontSendNotification);
}

void ProjectComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff323238));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
    drawBoundsOutline (*this, g);
}

void ProjectComponent::resized()
{
    auto bounds = getLocalBounds();
    nameLabel.setBounds (bounds.removeFromTop (30));

    auto commands = bounds.removeFromBottom (30);
    // Integer division leaves the remainder to the delete button: a width of 100 gives 33, 33 and
    // 34.
    const auto third = commands.getWidth() / 3;
    sendButton.setBounds (commands.removeFromLeft (third));
    exportButton.setBounds (commands.removeFromLeft (third));
    deleteButton.setBounds (commands);

    // Four columns by two rows, each button centred in its cell.
    const auto cellWidth = bounds.getWidth() / 4.0f;
    const auto cellHeight = bounds.getHeight() / 2.0f;

    for (int i = 0; i < layoutButtons.size(); ++i)
    {
        // Button i sits in column i % 4 and row i / 4, so button 5 goes to column 1 of row 1.
        const juce::Rectangle<float> cell (bounds.getX() + cellWidth * (float) (i % 4), bounds.getY() + cellHeight * (float) (i / 4),
                                           cellWidth, cellHeight);
        // Each button is a fixed 60 by 30, centred in its cell and rounded to whole pixels.
        layoutButtons[i]->setBounds (cell.withSizeKeepingCentre (60.0f, 30.0f).toNearestInt());
    }
}

//==============================================================================
juce::File LibraryPanel::getLibraryFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("VuroLab").getChildFile ("Library");
}

LibraryPanel::LibraryPanel (SideInfoPanel* sidePanel, ProjectManager* projectManager)
    : side (sidePanel), projects (projectManager)
{
    const auto folder = getLibraryFolder();

    if (! folder.isDirectory())
        folder.createDirectory();

    // Passing false keeps ownership with this panel, because content is a member and the viewport
    // must not delete it.
    viewport.setViewedComponent (&content, false);
    // Only the vertical bar is shown; items are laid out to the viewport's width, so nothing
    // scrolls sideways.
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (4);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));

    addAndMakeVisible (libraryTitle);
    addAndMakeVisible (separator);
    addAndMakeVisible (viewport);

    // These children live inside the scrolled content, while the title, separator and viewport sit
    // on the panel itself.
    for (auto* c : std::initializer_list<juce::Component*> { &vuroTitle, &hostTitle, &newProjectButton, &importButton })
        content.addAndMakeVisible (c);

    newProjectButton.onClick = [this] { addNewProject(); };
    importButton.onClick = [this] { resized(); };
}

void LibraryPanel::addNewProject()
{
    if (projects != nullptr)
        projects->newProject ("New Project");

    // The card is added whether or not a project manager is present, and it always joins the
    // "HOST" group.
    auto* card = hostProjects.add (new ProjectComponent ("New Project", side, this));
    content.addAndMakeVisible (card);
    resized();
}

void LibraryPanel::removeProject (const std::string& name)
{
    for (auto* card : hostProjects)
    {
        if (card->getProjectName() == name)
        {
            // The card is detached from the content before the array deletes it, so the content
            // never keeps a deleted child.
            content.removeChildComponent (card);
            hostProjects.removeObject (card);
            // Stops at the first match, since removeObject has just changed the array being looped
            // over.
            break;
        }
    }

    // Runs even when no card matched.
    resized();
}

void LibraryPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222228));
}

void LibraryPanel::resized()
{
    auto bounds = getLocalBounds();
    libraryTitle.setBounds (bounds.removeFromTop (30));
    separator.setBounds (bounds.removeFromTop (10));
    viewport.setBounds (bounds);

    const auto width = viewport.getWidth();
    const auto cards = vuroProjects.size() + hostProjects.size();
    // Every card takes 150 plus two 5-pixel margins, and the four rows take 30 plus two margins
    // each: two cards give 2 × 160 + 4 × 40 = 480.
    content.setSize (width, cards * (cardHeight + 2 * itemMargin) + 4 * (rowHeight + 2 * itemMargin));

    // One column, top to bottom, each item a margin away from its neighbours and the left edge.
    int y = 0;
    auto place = [&] (juce::Component& item, int height)
    {
        // The width is the viewport's less the left margin, never negative; with x starting at 5,
        // the item reaches the viewport's right edge.
        item.setBounds (itemMargin, y + itemMargin, juce::jmax (0, width - itemMargin), height);
        // Each item advances y by its height plus a margin above and below, matching its share in
        // the content height.
        y += height + 2 * itemMargin;
    };

    place (vuroTitle, rowHeight);
    for (auto* card : vuroProjects)
        place (*card, cardHeight);

    place (hostTitle, rowHeight);
    for (auto* card : hostProjects)
        place (*card, cardHeight);

    place (newProjectButton, rowHeight);
    place (importButton, rowHeight);
}
