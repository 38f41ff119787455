#pragma once

#include "ui/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class PadLayout;

/**
    One of the two footswitch panels in the strip below the grid, titled
    "Footswitch A" or "Footswitch B". While a layout is open it is bound to
    that layout's footswitch tree; clicking it then selects it, so the
    inspector shows the footswitch's settings. It has no cells and is never
    moved or resized by the user.
*/
class FootswitchElement final : public juce::Component,
                                public juce::ValueTree::Listener
{
public:
    FootswitchElement (PadLayout* owner, const std::string& name);

    void setFootswitchTree (juce::ValueTree footswitch, juce::UndoManager* undoManager);
    juce::ValueTree getFootswitchTree() const               { return footswitchTree; }
    void clearFootswitchTree();
    bool hasFootswitchTree() const                          { return footswitchTree.isValid(); }
    juce::UndoManager* getUndoManager() const noexcept      { return undoManager; }

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept                        { return selected; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PadLayout* owner;
    juce::ValueTree footswitchTree;
    juce::UndoManager* undoManager = nullptr;
    TitleSection title;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FootswitchElement)
};
