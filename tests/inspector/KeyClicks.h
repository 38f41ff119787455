#pragma once

#include "../ui/GuiTestHelpers.h"

/*
    Clicks on the keys of the key pickers, delivered through the window's peer
    with the modifier keys held as the platform reports them.
*/
namespace gui_test
{
    /**
        Clicks a key `nudge` px right of its middle. Two clicks on the same
        spot in quick succession make a double-click, so repeated single
        clicks on one key go to different spots.
    */
    inline void clickKey (juce::Component& key, float nudge = 0.0f, juce::ModifierKeys held = {})
    {
        auto* peer = key.getTopLevelComponent()->getPeer();
        ASSERT_NE (peer, nullptr);

        const auto at = centreInWindow (key) + juce::Point<float> (nudge, 0.0f);
        const auto before = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = held;

        for (auto mods : { held, held.withFlags (juce::ModifierKeys::leftButtonModifier), held })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());

        juce::ModifierKeys::currentModifiers = before;
    }

    inline void ctrlClick (juce::Component& key, float nudge = 0.0f)
    {
        clickKey (key, nudge, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    }

    inline void doubleClick (juce::Component& key)
    {
        clickKey (key);
        clickKey (key);
    }
}
