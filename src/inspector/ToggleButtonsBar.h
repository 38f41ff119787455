#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stretches each of its children over itself. */
class TabPanel : public juce::Component
{
public:
    TabPanel() = default;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabPanel)
};

/** A page of rows, stacked top-down by their heights; a page not shown counts no height. */
class ItemPanel : public juce::Component
{
public:
    ItemPanel() = default;

    /** 30 for every shown row, 0 when the page itself is not shown. */
    int getRowsHeight() const;

    void resized() override;

    bool shown = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemPanel)
};

/** A row of tab buttons that switches between pages of rows. */
class ToggleButtonsBar : public juce::Component,
                         public juce::Button::Listener
{
public:
    ToggleButtonsBar();
    ~ToggleButtonsBar() override;

    /** Appends a tab and its page; the page shows once its tab is selected. */
    juce::Button* addTab (juce::String name, juce::Component* page);

    /** Acts as a click on that tab; out of range, nothing. */
    void selectTab (int index);

    int getCurrentIndex() const noexcept                { return currentIndex; }
    int getNumTabs() const noexcept                     { return buttons.size(); }
    juce::String getTabName (int index) const;
    juce::Button* getTabButton (int index) const        { return buttons[index]; }

    /** Tells onChange when the flag changed. */
    void setShown (bool shouldBeShown);
    bool isShown() const noexcept                       { return shown; }

    /** 0 when hidden; else the button row plus 30 for each shown row of the current page. */
    int getPreferredHeight() const;

    /** Called after a tab switch and after setShown() changed the flag. */
    std::function<void()> onChange;

    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    juce::OwnedArray<juce::Button> buttons;
    juce::Array<juce::Component*> pages;
    TabPanel tabPanel;
    int currentIndex = 0;
    bool shown = true;
    int verticalMargin = 5;
    int horizontalMargin = 5;
    int buttonRowHeight = 30;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonsBar)
};
