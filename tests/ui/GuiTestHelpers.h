#pragma once

#include "ui/CustomAlertWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

/*
    Helpers for component tests that drive real windows on the test display:
    mouse events enter through the window's peer exactly as the platform
    delivers them, and dialogs are answered from a timer while their modal
    loop runs.
*/
namespace gui_test
{
    /** Every descendant of the given type, in child order, depth first. */
    template <typename ComponentType>
    std::vector<ComponentType*> findAll (juce::Component& root)
    {
        std::vector<ComponentType*> found;

        for (auto* child : root.getChildren())
        {
            if (auto* c = dynamic_cast<ComponentType*> (child))
                found.push_back (c);

            auto inner = findAll<ComponentType> (*child);
            found.insert (found.end(), inner.begin(), inner.end());
        }

        return found;
    }

    /** The descendant with this component name, or null. */
    juce::Component* findNamed (juce::Component& root, const juce::String& name);

    /** The point in the middle of a component, in its top-level window's coordinates. */
    juce::Point<float> centreInWindow (juce::Component& c);

    void moveMouse (juce::Component& window, juce::Point<float> position);
    void pressAndRelease (juce::Component& window, juce::Point<float> position);
    void dragMouse (juce::Component& window, juce::Point<float> from, juce::Point<float> to);

    /** Clicks the middle of a component through its window's peer. */
    void click (juce::Component& c);

    /** True when two drawables hold the same shapes and fills, wherever they are shown (two missing ones count as equal). */
    bool samePicture (const juce::Drawable* a, const juce::Drawable* b);

    /** The picture a drawable button shows at this moment: its one drawable child, or null. */
    const juce::Drawable* shownPicture (juce::DrawableButton& button);

    /** Whether a picture's shapes, strokes included, lie inside a place given in its parent's coordinates. */
    ::testing::AssertionResult liesInside (const juce::Drawable* picture, juce::Rectangle<float> place);

    /** Whether the picture a drawable button shows lies whole inside the button, so none of it is cut off. */
    ::testing::AssertionResult showsWholePicture (juce::DrawableButton& button);

    /** Delivers pending messages for a while. */
    void pumpMessages (int milliseconds);

    /**
        Runs a dialog function and, once its window is up, hands the window to
        `act`, which is expected to close it. Returns the dialog's result;
        a dialog that never appears fails the test. A window that `act` left
        open is closed after ten seconds with -99, so a fault cannot hang.
    */
    int answerDialog (const std::function<int()>& show, const std::function<void (CustomAlertWindow&)>& act);

    /** True when `run` showed a dialog (which is then closed with the cross). */
    bool showsDialog (const std::function<void()>& run);

    /** The texts of a dialog's answer buttons, left to right. */
    juce::StringArray answerTexts (CustomAlertWindow& window);
    juce::TextButton* answerButton (CustomAlertWindow& window, const juce::String& text);
    juce::Label* messageLabel (CustomAlertWindow& window);
    juce::String messageText (CustomAlertWindow& window);
    juce::Component* crossButton (CustomAlertWindow& window);
}
