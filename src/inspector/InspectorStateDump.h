#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    Writes what the inspector shows, so the window tests can check it without
    reading pixels. It is made only when the environment variable
    VUROLAB_INSPECTOR_DUMP names the file to write, and is rewritten shortly
    after the inspector lays out or refreshes anything.

    Visible components are walked depth first, one line each:

        panel <title>
        tabs <name>|<name>|… <current index>
        tab <name> @ <bounds>                 (one per tab button)
        row <label> = <value text> [selected] @ <bounds>   (selected: the colour row the picker writes into)
        key <name> [selected] [disabled] @ <bounds>   (a key of a key picker)
        warning <text, line feeds as \n>
        picker <RRGGBB> @ <bounds of its hex field>
        swatches <RRGGBB or - for an empty one, eight times> @ <bounds>

    with bounds as "x y width height" in the window's coordinates.

    Hidden rows (height 0) and components not showing are left out.
*/
class InspectorStateDump final : private juce::AsyncUpdater
{
public:
    InspectorStateDump (juce::Component& inspector, const juce::File& file);
    ~InspectorStateDump() override;

    /** The dump of the component named "inspector" in the window; null unless VUROLAB_INSPECTOR_DUMP is set. */
    static std::unique_ptr<InspectorStateDump> createFromEnvironment (juce::Component& window);

    /** The lines described above. */
    static juce::String describe (juce::Component& inspector);

    /** Something in the inspector changed: the live dump, if any, is rewritten soon. */
    static void noteChange();

private:
    void handleAsyncUpdate() override;

    juce::Component::SafePointer<juce::Component> inspector;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InspectorStateDump)
};
