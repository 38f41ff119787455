/*
 * Finds components in a live tree, feeds mouse events to a top-level window's peer, compares
 * drawables by their shapes, and answers modal dialogs. Every mouse helper takes positions in the
 * window's coordinates; `centreInWindow` converts a component's centre into them, and `click`
 * joins the two. For dialogs, a `DialogWatcher` is built before the blocking call so its timer
 * runs inside the dialog's modal loop, acts once, and forces a close if the window stays up. The
 * dialog queries locate answer buttons, the message label and the cross button by walking the
 * window's children.
 */
#include "GuiTestHelpers.h"

namespace gui_test
{
    // Returns the first match in depth-first child order; the root itself is never compared, and
    // with duplicate names the earlier one wins.
    juce::Component* findNamed (juce::Component& root, const juce::String& name)
    {
        for (auto* c : findAll<juce::Component> (root))
            if (c->getName() == name)
                return c;

        return nullptr;
    }

    juce::Point<float> centreInWindow (juce::Component& c)
    {
        // A component with no parent is its own top-level component, so this also works for a
        // window itself.
        auto* window = c.getTopLevelComponent();
        return window->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    namespace
    {
        void send (juce::Component& window, juce::Point<float> position, juce::ModifierKeys mods)
        {
            // A failed ASSERT here returns only from `send`, so the calling helper goes on and
            // sends its remaining events.
            auto* peer = window.getPeer();
            ASSERT_NE (peer, nullptr) << "the component is not on the desktop";
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        }
    }

    void moveMouse (juce::Component& window, juce::Point<float> position)
    {
        send (window, position, {});
    }

    void pressAndRelease (juce::Component& window, juce::Point<float> position)
    {
        // A hover with no buttons, then a press at the same spot, then the same spot with no
        // buttons, which the peer treats as the release.
        send (window, position, {});
        send (window, position, juce::ModifierKeys::leftButtonModifier);
        send (window, position, {});
    }

    void dragMouse (juce::Component& window, juce::Point<float> from, juce::Point<float> to)
    {
        // Hovers at `from` and presses there, then moves in five equal steps with the button held.
        // For example, from (0, 0) to (10, 20) it visits (2, 4), (4, 8) and so on, ending exactly
        // on (10, 20). No release is sent, so the button stays down until a later event without
        // modifiers.
        send (window, from, {});
        send (window, from, juce::ModifierKeys::leftButtonModifier);

        for (int step = 1; step <= 5; ++step)
            send (window, from + (to - from) * (float) step / 5.0f, juce::ModifierKeys::leftButtonModifier);
    }

    void click (juce::Component& c)
    {
        pressAndRelease (*c.getTopLevelComponent(), centreInWindow (c));
    }

    namespace
    {
        // The shapes of a picture, independent of the transform that places it in a button.
        juce::String pictureSignature (const juce::Component* c)
        {
            juce::String signature;

            // Each shape adds its outline and fill colour, and its children follow, depth first,
            // so order and nesting both count. A non-shape adds nothing of its own.
            if (auto* shape = dynamic_cast<const juce::DrawableShape*> (c))
                signature << shape->getOutlineAsPath().toString() << ":" << shape->getFill().colour.toString() << ";";

            // A null drawable yields an empty string, which is why two missing pictures compare
            // equal in `samePicture`.
            if (c != nullptr)
                for (auto* child : c->getChildren())
                    signature << pictureSignature (child);

            return signature;
        }
    }

    bool samePicture (const juce::Drawable* a, const juce::Drawable* b)
    {
        return pictureSignature (a) == pictureSignature (b);
    }

    const juce::Drawable* shownPicture (juce::DrawableButton& button)
    {
        // The button's first drawable child in child order, or null when it has none.
        for (auto* child : button.getChildren())
            if (auto* d = dynamic_cast<const juce::Drawable*> (child))
                return d;

        return nullptr;
    }

    ::testing::AssertionResult liesInside (const juce::Drawable* picture, juce::Rectangle<float> place)
    {
        if (picture == nullptr)
            return ::testing::AssertionFailure() << "no picture";

        // The drawable bounds hold the stroked outlines, so a frame's outer edge counts.
        const auto bounds = picture->getDrawableBounds().transformedBy (picture->getTransform());

        // Touching edges count as inside: a picture spanning 0 to 40 fits a place that is 40 wide.
        if (place.contains (bounds))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the picture covers " << bounds.toString() << ", its place is " << place.toString();
    }

    ::testing::AssertionResult showsWholePicture (juce::DrawableButton& button)
    {
        // The button name is appended to both success and failure, so a failing message says which
        // button it was.
        return liesInside (shownPicture (button), button.getLocalBounds().toFloat()) << " (" << button.getName() << ")";
    }

    void pumpMessages (int milliseconds)
    {
        // Blocks the caller while the message loop runs for this long, so timers and async updates
        // get delivered.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    namespace
    {
        /** Waits for a CustomAlertWindow to become modal, acts on it once, then watches that it closes. */
        struct DialogWatcher final : private juce::Timer
        {
            explicit DialogWatcher (std::function<void (CustomAlertWindow&)> onShown) : act (std::move (onShown))
            {
                // Polls every 10 ms; the ticks are only delivered while a message loop runs, such
                // as the dialog's modal loop.
                startTimer (10);
            }

            // Stops the timer before the members are destroyed, so no tick can reach a
            // half-destroyed watcher.
            ~DialogWatcher() override   { stopTimer(); }

            bool shown = false;
            bool leftOpen = false;

        private:
            void timerCallback() override
            {
                // Ticks do nothing until the top modal component is a `CustomAlertWindow`.
                auto* window = dynamic_cast<CustomAlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));

                if (window == nullptr)
                    return;

                // `act` runs on the first tick that finds the window; later ticks only time how
                // long it stays open.
                if (! shown)
                {
                    shown = true;
                    actedAt = juce::Time::getMillisecondCounter();
                    act (*window);
                }
                else if (juce::Time::getMillisecondCounter() - actedAt > 10000)   // generous: CI machines can be busy
                {
                    leftOpen = true;
                    window->exitModalState (-99);
                }
            }

            std::function<void (CustomAlertWindow&)> act;
            juce::uint32 actedAt = 0;
        };
    }

    int answerDialog (const std::function<int()>& show, const std::function<void (CustomAlertWindow&)>& act)
    {
        // The watcher must exist before `show` enters its modal loop; otherwise no tick fires
        // while the dialog is up and `shown` stays false.
        DialogWatcher watcher (act);
        const auto result = show();
        EXPECT_TRUE (watcher.shown) << "no dialog appeared";
        EXPECT_FALSE (watcher.leftOpen) << "the dialog did not close";
        return result;
    }

    bool showsDialog (const std::function<void()>& run)
    {
        // Dismisses any dialog through its cross button, so only the fact that one appeared is
        // reported.
        DialogWatcher watcher ([] (CustomAlertWindow& w) { click (*crossButton (w)); });
        run();
        return watcher.shown;
    }

    namespace
    {
        std::vector<juce::TextButton*> answerButtonsOf (CustomAlertWindow& window)
        {
            auto buttons = findAll<juce::TextButton> (window);
            // Sorting by x gives left-to-right order. `std::sort` is not stable, so buttons that
            // share an x come out in no fixed order.
            std::sort (buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
            return buttons;
        }
    }

    juce::StringArray answerTexts (CustomAlertWindow& window)
    {
        juce::StringArray texts;

        for (auto* b : answerButtonsOf (window))
            texts.add (b->getButtonText());

        return texts;
    }

    juce::TextButton* answerButton (CustomAlertWindow& window, const juce::String& text)
    {
        // The leftmost button whose text matches exactly, or null when none does.
        for (auto* b : answerButtonsOf (window))
            if (b->getButtonText() == text)
                return b;

        return nullptr;
    }

    juce::Label* messageLabel (CustomAlertWindow& window)
    {
        // The base class keeps an invisible label of its own for screen readers.
        for (auto* label : findAll<juce::Label> (window))
            if (label->isVisible() && ! label->findColour (juce::Label::textColourId).isTransparent())
                return label;

        return nullptr;
    }

    juce::String messageText (CustomAlertWindow& window)
    {
        auto* label = messageLabel (window);
        // An empty string stands for "no message label found".
        return label != nullptr ? label->getText() : juce::String();
    }

    juce::Component* crossButton (CustomAlertWindow& window)
    {
        // The cross is found only by its component name, "crossbutton".
        return findNamed (window, "crossbutton");
    }
}
