#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    The editor's message and question window: a flat dark box with an icon,
    the message, a cross in the top-right corner and the answer buttons
    centred along the bottom. It draws and lays itself out; the base class
    only provides the top-level window, dragging and Escape.

    Use it through showAlert(), showOkCancelAlert() and showYesNoAlert().
*/
class CustomAlertWindow final : public juce::AlertWindow
{
public:
    /** Question, Warning and Info have a picture; any other kind shows none. */
    CustomAlertWindow (const juce::MessageBoxIconType& iconType, const juce::String& message,
                       juce::Component* associatedComponent);
    ~CustomAlertWindow() override;

    /** Adds an answer button whose click ends the modal loop with the given result. */
    void addButton (const juce::String& text, int result,
                    const juce::KeyPress& shortcut1 = {}, const juce::KeyPress& shortcut2 = {});

    /** Adds (or replaces) a line below the message that opens the maker's download page. */
    void setLink (const juce::String& text);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& event) override;

    static constexpr int windowWidth = 500;
    static constexpr int heightWithoutButtons = 180;
    static constexpr int heightWithButtons = 230;
    static constexpr int buttonHeight = 36;

private:
    juce::Label messageLabel;
    std::unique_ptr<juce::Drawable> icon;
    juce::OwnedArray<juce::TextButton> buttons;
    std::optional<juce::HyperlinkButton> link;
    juce::DrawableButton crossButton { "crossbutton", juce::DrawableButton::ImageOnButtonBackground };
    bool hasButtons = false;

    static constexpr int crossMargin = 15;
    static constexpr float messageFontHeight = 18.0f;
    static constexpr float iconSize = 50.0f;
    static constexpr float labelWidth = 1.0f, labelHeight = 0.4f, labelX = 0.0f;
    static constexpr float labelYWithButtons = 0.38f, labelYWithoutButtons = 0.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAlertWindow)
};

/*
    Modal dialogs. Each blocks its caller until the window closes while the
    message loop keeps running, then returns the answer. The cross button and
    Escape answer 0.
*/

/** A message without buttons; a click anywhere on it closes it. Returns 0. */
int showAlert (juce::MessageBoxIconType iconType, const juce::String& message,
               juce::Component* associatedComponent = nullptr);

/** "Ok" answers 1, "Cancel" 0. */
int showOkCancelAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                       juce::Component* associatedComponent = nullptr);

/** "Yes" answers 1, "No" 0. */
int showYesNoAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                    juce::Component* associatedComponent = nullptr);

/** A message without buttons and with a link line to the download page. Returns 0. */
int showAlertWithLink (juce::MessageBoxIconType iconType, const juce::String& message,
                       const juce::String& linkText, juce::Component* associatedComponent = nullptr);
