#pragma once

#include "AnimationItemStruct.h"
#include "ColorSelectorLab.h"
#include "SwatchManager.h"
#include "ToggleButtonsBar.h"
#include "ui/SeperatorSection.h"

#include <array>
#include <functional>

class StylePanel;

/**
    The base of the appearance panels of the STYLE tab: the colour picker
    with the shared swatches, the orientation, the heading of the style
    section that each panel fills, and the three finger animations.

    It keeps the register of the panel's colour rows. A click on a row's
    swatch (or a row showing a new colour) makes that row the selected one
    and loads its colour into the picker; a colour the user picks is written
    into the selected row. The selected row is always one the user sees: a
    row hidden or paged away hands the selection to one on show.
*/
class AppearancePanel : public SettingsPanel,
                        public juce::Button::Listener,
                        public ColorSelectorItemListener,
                        public ColorSelectorLabListener
{
public:
    AppearancePanel (juce::String title, SwatchPalette* swatchPalette, SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
    ~AppearancePanel() override;

    /** Takes part in the colour exchange: its swatch clicks and refreshes select it. */
    void addColorSelectorItem (ColorSelectorItem* item);

    /** Shows the animation rows that apply and lays the panel out again. */
    void refresh() override;

    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void colorSelectorItemChanged (ColorSelectorItem* item) override;
    void colorSelectorLabChanged (juce::Colour colour) override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    ColorSelectorLab& getColourPicker() noexcept        { return colorSelectorLab; }
    SwatchManager& getSwatches() noexcept               { return swatchManager; }
    ListSelectorItem& getOrientationRow() noexcept      { return orientationItem; }
    ToggleButtonsBar& getAnimationTabs() noexcept       { return animationTabs; }

    /** The selected colour row, or null before any row was clicked or shown. */
    ColorSelectorItem* getSelectedColourRow() const;

protected:
    /** The rows of the style section, top-down; none by default. */
    virtual void addStyleRows (RowList&) {}

    /** Whether the panel lays out the orientation separator and the style heading. */
    virtual bool hasStyleSection() const                { return true; }

    /**
        Binds the orientation, then the style section through bindStyle (when
        given), then the animations to the element, and shows the swatches as
        the palette holds them. Each bound colour row selects itself, so the
        release animation's colour, bound last, is the selected row whenever it
        is on show. Panels that pick their own row bind their style after this.
    */
    void bindSharedItems (const std::function<void()>& bindStyle = nullptr);

    /**
        Keeps the picker on a row the user sees: when the selected colour row
        is hidden or on a page not shown, the last registered row on show is
        selected instead, or none when no colour row shows.
    */
    void selectColourRowOnShow();

    /** Whether a colour row is shown, on the pages that are on show. */
    bool isOnShow (const ColorSelectorItem& row) const;

    /**
        Leaves the colour exchange of every registered row. A panel whose rows
        are destroyed before this base calls it from its own destructor.
    */
    void releaseColourRows();

    /** Puts a style editor offering these kinds into the panel, its colour rows into the colour exchange. */
    void addStyleEditor (StylePanel& editor, const OptionList& styles);

    /** Selects one registered row (or none) and loads its colour into the picker without telling anyone. */
    void selectColourRow (ColorSelectorItem* row);

    TitleSection colorSelectionTitle { "Color selection", false, false };
    ColorSelectorLab colorSelectorLab;
    SwatchManager swatchManager;
    SeperatorSection colorSeparator;
    ListSelectorItem orientationItem;
    TitleSection orientationTitle { "Orientation", false, false };
    SeperatorSection orientationSeparator;
    TitleSection styleTitle { "Style", false, false };
    SeperatorSection styleSeparator;
    TitleSection animationTitle { "Finger Animation", false, false };
    ClickAnimationItemStruct clickAnimation;
    SlideAnimationItemStruct slideAnimation;
    ReleaseAnimationItemStruct releaseAnimation;
    std::vector<ColorSelectorItem*> colorItems;
    ToggleButtonsBar animationTabs;
    ItemPanel clickPage, slidePage, releasePage;

private:
    void orientationChosen (int orientation);
    /** Each animation's rows with the element's event they edit (invalid where the element lacks it). */
    std::array<std::pair<AnimationItemStruct*, juce::ValueTree>, 3> animationEvents();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppearancePanel)
};
