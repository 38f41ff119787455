#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Writes where the window's named components are, each time the window's
    content is laid out, so the window tests can check the layout of the real
    program. It is made only when the environment variable VUROLAB_LAYOUT_DUMP
    names the file to write.

    One line per named, visible component: "name x y width height", in the
    content component's coordinates; the first line is the content itself.
    A component whose state the tests cannot see in its bounds (the version
    button's pulse) carries it in its properties under `stateProperty`; it is
    written after the bounds as a line of its own: "state name value".
*/
class ComponentLayoutDump final : private juce::ComponentListener
{
public:
    ComponentLayoutDump (juce::Component& content, const juce::File& file);
    ~ComponentLayoutDump() override;

    /** Null unless VUROLAB_LAYOUT_DUMP is set. */
    static std::unique_ptr<ComponentLayoutDump> createFromEnvironment (juce::ResizableWindow& window);

    /** The lines described above, for the given content component. */
    static juce::String describe (juce::Component& content);

    /** The component property whose text is written as the component's state. */
    static inline const juce::Identifier stateProperty { "layoutDumpState" };

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void write();

    juce::Component::SafePointer<juce::Component> content;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentLayoutDump)
};
