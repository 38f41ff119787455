#pragma once

#include "ControlChangeItemStructs.h"
#include "ControlVoltageItemStructs.h"
#include "inspector/SettingsPanel.h"
#include "inspector/ToggleButtonsBar.h"
#include "inspector/WarningComponent.h"
#include "ui/SeperatorSection.h"

#include <functional>

/**
    The row groups of the gestures below a key's or keyboard's key attributes:
    the five control-change sources, the note output block and the six
    control-voltage gestures, bound and shown alike by the panels that own them.
*/
struct KeyGestureGroups
{
    CCXAbsoluteItemStruct& ccXAbsolute;
    CCYAbsoluteItemStruct& ccYAbsolute;
    CCPressureItemStruct& ccPressure;
    CCXRelativeItemStruct& ccXRelative;
    CCYRelativeItemStruct& ccYRelative;
    CVNoteItemStruct& cvNote;
    CVVelocityItemStruct& cvVelocity;
    CVPressureItemStruct& cvPressure;
    CVXAbsoluteItemStruct& cvXAbsolute;
    CVYAbsoluteItemStruct& cvYAbsolute;
    CVXRelativeItemStruct& cvXRelative;
    CVYRelativeItemStruct& cvYRelative;

    /** Binds each group to its record below the key attributes. */
    void bind (const juce::ValueTree& keyAttributes, juce::UndoManager* undo);

    /** Shows each group's rows as its record has them switched on; true while the note output is on. */
    bool updateVisibility (const juce::ValueTree& keyAttributes);
};

/**
    The frame of every panel of the "TUNE" tab: a scrolling column of section
    headers, rows, row groups, tabbed page bars and the two usage warnings,
    bound to one element's records.

    A panel builds its column once, in display order, with the add… calls;
    binds its rows in bindItems(); and in refresh() shows what applies, runs
    its usage checks, and lays out. Any change below the bound element
    refreshes the panel unless a panel decides otherwise.
*/
class MidiPanel : public SettingsPanel
{
public:
    MidiPanel (const juce::String& title, SideInfoPanel& side, PadLayout& canvas);
    ~MidiPanel() override;

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key) override;

    WarningComponent ccWarning, cvWarning;

    /**
        One tab of a bar: its name, the groups whose rows its page holds, and
        the help of the tab, which its rows share but for those that carry a
        help of their own (an empty one: none).
    */
    struct Page
    {
        juce::String tab;
        std::vector<ItemStruct*> groups;
        juce::String help = {};
        std::vector<std::pair<const ItemComponent*, juce::String>> ownHelp = {};
    };

    /** A control-change page: the tab's help on the tab and the controller's rows; the range explains itself. */
    static Page controlChangePage (const juce::String& tab, CCSourceItemStruct& source, const juce::String& help);

    /** The same for a relative gesture, whose initial value explains itself too. */
    static Page controlChangePage (const juce::String& tab, CCRelativeItemStruct& source, const juce::String& help);

    /** A control-voltage page of an absolute gesture: only its range has help. */
    static Page voltageRangePage (const juce::String& tab, CVGestureAbsoluteItemStruct& gesture);

protected:
    //==============================================================================
    // Building the column, top-down.

    TitleSection& addHeader (const juce::String& title);
    SeperatorSection& addSeparator();
    void addRow (ItemComponent& row, const juce::String& help = {});
    void addGroup (ItemStruct& group, const juce::String& help = {});
    void addWarning (WarningComponent& warning);

    /** A bar of pages, its tab `initialTab` selected; a switch of page refreshes the panel. */
    ToggleButtonsBar& addBar (std::vector<Page> pages, int initialTab);

    //==============================================================================
    // What the panels read and check.

    /** The element's grid-element record as the device holds it; false when it cannot be written. */
    bool elementRecord (data_structure::v5::GridElement& record) const;

    /** The current layout's image; false when it cannot be written. */
    bool layoutImage (data_structure::v5::Layout& image) const;

    /**
        Shows ccWarning when something the element sends on a channel is sent
        twice or more in the layout, and cvWarning when an output it drives is
        driven twice or more. A check whose own usage is null is not run. The
        layout image is written once for both.
    */
    void checkUsage (const CCUsageTable* ownControllers, const CvOutputUsage* ownOutputs);

    /** The output check alone. */
    void checkCVUsage (const CvOutputUsage& own)    { checkUsage (nullptr, &own); }

    juce::ValueTree projectTree() const;
    juce::ValueTree layoutTree() const;

    //==============================================================================
    // What happens when a source is switched on.

    /**
        When the user switches the controller on, it gets the number least used
        on the channel across the project, in the same undo step. Switching it
        off keeps its number.
    */
    void assignControllerWhenSwitchedOn (ControllerItemStruct& controller, std::function<int()> channel);

    /** When the user switches the output on, it gets the layout's least used one, in the same undo step. */
    void assignOutputWhenSwitchedOn (CVOutputItemStruct& output, std::function<CvOutputUsage()> ownUsage);

    /** The element's own outputs, from its record as it is now. */
    CvOutputUsage gridElementOutputs() const;

    /** One use of the output the row's record names now: what a single signal counts as its own. */
    static CvOutputUsage presentOutputUsage (const CVOutputItemStruct& output);

    /**
        After a user's edit of a relative gesture below the key attributes, keeps
        its initial value within its range: an edited initial value widens the
        range, an edited range pulls the initial value in, of the edited gesture
        alone or, with `bothAxes`, of the X and the Y gesture alike.
    */
    void constrainRelativeInitialValues (juce::ValueTree& written, const juce::Identifier& key, const juce::ValueTree& keyAttributes,
                                         CCRelativeItemStruct& ccX, CCRelativeItemStruct& ccY,
                                         CVGestureRelativeItemStruct& cvX, CVGestureRelativeItemStruct& cvY, bool bothAxes);

private:
    struct Entry
    {
        juce::Component* component;
        std::function<int()> height;
        bool layOutAgain;
    };

    std::vector<Entry> entries;
    juce::OwnedArray<juce::Component> ownedSections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiPanel)
};
