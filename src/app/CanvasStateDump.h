#pragma once

#include "canvas/ElementActivateListener.h"
#include "project/LayoutDocument.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;
class PadLayout;

/**
    Writes what the canvas edits and shows each time the edited layout or the
    selection changes, so the window tests can hold the screen against the
    layout tree. It is made only when the environment variable
    VUROLAB_CANVAS_DUMP names the file to write.

    The file holds the selected slot ("slot 3"), then one line per element of
    the layout tree, in the tree's order:

        element <record> <type code> <x> <y> <width> <height> <orientation> <selected> <px> <py> <pw> <ph>

    with the geometry from the tree and, last, the pixel bounds of the
    component that shows it, in the main component's coordinates ("- - - -"
    when none does), then one line per footswitch panel:

        footswitch <A|B> <type code or -> <selected>
*/
class CanvasStateDump final : private juce::ValueTree::Listener,
                              private LayoutLoadListener,
                              private ElementActivateListener,
                              private juce::AsyncUpdater
{
public:
    CanvasStateDump (MainComponent& content, const juce::File& file);
    ~CanvasStateDump() override;

    /** Null unless VUROLAB_CANVAS_DUMP is set. */
    static std::unique_ptr<CanvasStateDump> createFromEnvironment (juce::ResizableWindow& window);

    /** The lines described above. */
    static juce::String describe (MainComponent& content);

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override   { triggerAsyncUpdate(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override               { triggerAsyncUpdate(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override        { triggerAsyncUpdate(); }
    void layoutLoaded (juce::ValueTree) override                                         { triggerAsyncUpdate(); }
    void elementActivated (juce::ValueTree, juce::UndoManager*) override                 { triggerAsyncUpdate(); }
    void elementsDeactivated() override                                                  { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    MainComponent& content;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CanvasStateDump)
};
