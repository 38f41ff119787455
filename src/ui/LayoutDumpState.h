#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What a component knows that its bounds cannot show (a pulse, a help text,
    how a release check ended) and the window tests must judge: it keeps it
    as text in its properties, and the layout dump writes it on a line of its
    own, "state name text", after the component's name.
*/
namespace layoutDumpState
{
    /** The component property that holds the text. */
    inline const juce::Identifier property { "layoutDumpState" };

    /** Sets a component's state; line breaks become spaces, as the dump gives each state one line. */
    inline void set (juce::Component& component, const juce::String& text)
    {
        component.getProperties().set (property, text.replaceCharacters ("\r\n", "  "));
    }

    /** A component's state, or an empty text when it states none. */
    inline juce::String get (const juce::Component& component)
    {
        return component.getProperties()[property].toString();
    }
}
