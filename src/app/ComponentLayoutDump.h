#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Writes where the window's named components are, each time the window's
    content is laid out, so the window tests can check the layout of the real
    program. It is made only when the environment variable VUROLAB_LAYOUT_DUMP
    names the file to write.

    One line per named, visible component: "name x y width height", in the
    content component's coordinates; the first line is the content itself.
    After them, one line "state name text" per named component, shown or not,
    that carries a state (see layoutDumpState); hidden ones count too, as the
    firmware page knows how its release check ended while its pop-up is shut.
    The states:
      versionButton  "pulsing" or "still"
      sidePanel      the help text on display, or "none"
      bottomPanel    the editor's release check
      firmwarePage   the firmware's release check, compared with the device
    A release check is "checking" until it ends, "failed" when it ended without
    a release (no answer, an error, a reply that does not read), else "newer"
    (a newer release is out), "upToDate" (the release is not newer) or
    "notCompared" (its tag does not read; for the firmware also while no
    device runs normally).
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

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void write();

    juce::Component::SafePointer<juce::Component> content;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentLayoutDump)
};
