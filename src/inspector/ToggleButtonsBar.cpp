/*
 * Lays out a tab bar: a row of equal-width toggle buttons over a TabPanel that holds one page at a
 * time, and pages of ItemComponent rows stack those rows by height. addTab pairs each button with
 * a page by index. A click, or selectTab, toggles the buttons, swaps the page into the TabPanel,
 * records the index and calls onChange. The owner can then size the bar from getPreferredHeight,
 * which adds the current page's rows to the button row.
 */
#include "ToggleButtonsBar.h"
#include "InspectorStateDump.h"
#include "ItemComponent.h"

void TabPanel::resized()
{
    for (auto* child : getChildren())
    {
        child->setBounds (getLocalBounds());
        // setBounds only calls resized when the size changes, so this call lays a page out again
        // even when only the heights of its rows changed.
        child->resized();
    }
}

//==============================================================================
int ItemPanel::getRowsHeight() const
{
    if (! shown)
        return 0;

    int height = 0;

    // Only rows count; anything else on the page takes no room in the bar.
    for (auto* child : getChildren())
        if (auto* row = dynamic_cast<ItemComponent*> (child))
            height += row->getItemHeight();

    return height;
}

void ItemPanel::resized()
{
    auto area = getLocalBounds();

    // Rows take their heights top-down in child order, and whatever room is left below the last
    // row stays empty.
    for (auto* child : getChildren())
        if (auto* row = dynamic_cast<ItemComponent*> (child))
            row->setBounds (area.removeFromTop (row->getItemHeight()));
}

//==============================================================================
ToggleButtonsBar::ToggleButtonsBar()
{
    addAndMakeVisible (tabPanel);
}

ToggleButtonsBar::~ToggleButtonsBar()
{
    for (auto* button : buttons)
        button->removeListener (this);

    while (! buttons.isEmpty())
        buttons.removeLast();
}

juce::Button* ToggleButtonsBar::addTab (juce::String name, juce::Component* page)
{
    auto* button = buttons.add (new juce::TextButton (name));
    button->setName (name);
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                               | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff808080));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff555555));
    addAndMakeVisible (button);
    button->addListener (this);
    pages.add (page);
    return button;
}

juce::String ToggleButtonsBar::getTabName (int index) const
{
    return juce::isPositiveAndBelow (index, buttons.size()) ? buttons[index]->getButtonText() : juce::String();
}

void ToggleButtonsBar::selectTab (int index)
{
    if (juce::isPositiveAndBelow (index, buttons.size()))
        buttonClicked (buttons[index]);
}

void ToggleButtonsBar::setShown (bool shouldBeShown)
{
    if (shown == shouldBeShown)
        return;

    shown = shouldBeShown;

    if (onChange != nullptr)
        onChange();
}

int ToggleButtonsBar::getPreferredHeight() const
{
    if (! shown)
        return 0;

    int height = buttonRowHeight;

    // A page that is not an ItemPanel adds nothing, so for such a page the bar asks only for the
    // 30 px button row.
    if (juce::isPositiveAndBelow (currentIndex, pages.size()))
        if (auto* page = dynamic_cast<ItemPanel*> (pages[currentIndex]))
            height += page->getRowsHeight();

    return height;
}

void ToggleButtonsBar::buttonClicked (juce::Button* clicked)
{
    // Toggle states change without notification, so setting them does not call back into this
    // method. The clicked button is on even when its page is missing below.
    for (auto* button : buttons)
        button->setToggleState (button == clicked, juce::dontSendNotification);

    const auto index = buttons.indexOf (clicked);

    if (index < 0 || pages[index] == nullptr)
        return;

    if (tabPanel.getNumChildComponents() <= 1)
    {
        tabPanel.removeAllChildren();
        tabPanel.addAndMakeVisible (pages[index]);
        tabPanel.resized();
    }

    currentIndex = index;
    InspectorStateDump::noteChange();

    if (onChange != nullptr)
        onChange();
}

void ToggleButtonsBar::resized()
{
    auto area = getLocalBounds();

    if (! buttons.isEmpty())
    {
        auto row = area.removeFromTop (buttonRowHeight);
        row.removeFromTop (verticalMargin);
        row.removeFromBottom (verticalMargin);
        row.removeFromLeft (horizontalMargin);
        row.removeFromRight (horizontalMargin);

        // The margins come off the 30 px row first. With a 200 px wide bar and 3 tabs, each button
        // is (200 - 10) / 3 = 63 px wide and 20 px high, and the spare pixel stays at the right.
        const auto width = row.getWidth() / buttons.size();

        for (auto* button : buttons)
            button->setBounds (row.removeFromLeft (width));
    }

    tabPanel.setBounds (area);

    // As in TabPanel, the page is laid out again even when its bounds did not change.
    for (auto* child : tabPanel.getChildren())
        child->resized();
}
