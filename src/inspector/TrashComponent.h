#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SwatchManager;

/**
    The trash can at the end of the swatch strip: a swatch dropped on it is
    emptied, and a shift-click empties them all. It lights up while the mouse
    or a drag hovers it.
*/
class TrashComponent final : public juce::DrawableButton,
                             public juce::DragAndDropTarget
{
public:
    explicit TrashComponent (SwatchManager* manager);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override      { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override                  {}
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override                        { return true; }

private:
    void light (bool on);

    SwatchManager* manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrashComponent)
};
