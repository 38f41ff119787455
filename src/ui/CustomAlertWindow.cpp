/*
 * Builds and runs the editor's modal message window. The constructor sets up the cross button, the
 * message label and the first size. addButton and setLink add children and then call resized.
 * resized sizes the window by whether any answer button exists and places the label, link, cross
 * and button row, while paint draws the flat box and the icon. The show functions build a window
 * on the stack through runDialog, add their answers in order and block in runModalLoop until a
 * button, the cross or, with no buttons, a click ends it with a result.
 */
#include "CustomAlertWindow.h"
#include "Fonts.h"
#include "UiTexts.h"

#include "BinaryData.h"

namespace
{
    const juce::Colour boxColour { 0xff323238 };
    const juce::Colour textColour { 0xffc4c4c4 };

    // Only the three kinds with a picture get their embedded SVG; NoIcon and any other kind give
    // an empty pointer, which paint then skips.
    std::unique_ptr<juce::Drawable> makeIcon (juce::MessageBoxIconType type)
    {
        switch (type)
        {
            case juce::MessageBoxIconType::QuestionIcon:
                return juce::Drawable::createFromImageData (BinaryData::Lab_question_svg, BinaryData::Lab_question_svgSize);
            case juce::MessageBoxIconType::WarningIcon:
                return juce::Drawable::createFromImageData (BinaryData::Lab_warning_svg, BinaryData::Lab_warning_svgSize);
            case juce::MessageBoxIconType::InfoIcon:
                return juce::Drawable::createFromImageData (BinaryData::Lab_info_svg, BinaryData::Lab_info_svgSize);
            case juce::MessageBoxIconType::NoIcon:
            default:
                return {};
        }
    }

    // Turns fractions of the component's current size into pixels, rounding each value on its own;
    // on a 500 by 230 window, y 0.38 and height 0.4 give a top of 87 and a height of 92.
    juce::Rectangle<int> proportionalBounds (juce::Component& c, float x, float y, float w, float h)
    {
        return { juce::roundToInt ((float) c.getWidth() * x), juce::roundToInt ((float) c.getHeight() * y),
                 juce::roundToInt ((float) c.getWidth() * w), juce::roundToInt ((float) c.getHeight() * h) };
    }
}

// The base is given no title, message or icon: the icon is kept here and drawn by paint, and the
// message goes to messageLabel.
CustomAlertWindow::CustomAlertWindow (const juce::MessageBoxIconType& iconType, const juce::String& message,
                                      juce::Component* associatedComponent)
    : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon, associatedComponent),
      icon (makeIcon (iconType))
{
    auto cross = juce::Drawable::createFromImageData (BinaryData::delete_svg, BinaryData::delete_svgSize);
    crossButton.setImages (cross.get());
    // Transparent background and outline leave only the cross picture visible.
    crossButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00ffffff));
    crossButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00ffffff));
    crossButton.onClick = [this] { exitModalState (0); };
    addAndMakeVisible (crossButton);

    // The window has no look-and-feel of its own, so these land on the shared
    // default one and stay there: every plain text button takes this look.
    auto& lookAndFeel = getLookAndFeel();
    lookAndFeel.setColour (juce::AlertWindow::backgroundColourId, boxColour);
    lookAndFeel.setColour (juce::AlertWindow::outlineColourId, boxColour);
    lookAndFeel.setColour (juce::TextButton::buttonColourId, boxColour);
    lookAndFeel.setColour (juce::ComboBox::outlineColourId, textColour);
    lookAndFeel.setColour (juce::TextButton::textColourOnId, textColour);

    // Placed at the full height with buttons; resized later sets the height again from hasButtons.
    centreAroundComponent (associatedComponent, windowWidth, heightWithButtons);

    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setFont (getRegularFont().withHeight (messageFontHeight));
    messageLabel.setColour (juce::Label::textColourId, textColour);
    // The label lets clicks through, so a click on the message reaches mouseUp and can close a
    // buttonless window.
    messageLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (messageLabel);

    setSize (windowWidth, heightWithButtons);
}

CustomAlertWindow::~CustomAlertWindow() = default;

void CustomAlertWindow::addButton (const juce::String& text, int result,
                                   const juce::KeyPress& shortcut1, const juce::KeyPress& shortcut2)
{
    // The OwnedArray owns each button, so they are deleted with the window.
    auto* button = buttons.add (new juce::TextButton (text));
    button->setWantsKeyboardFocus (true);
    // The button can still take keyboard focus for its shortcuts, but a mouse click does not move
    // focus onto it.
    button->setMouseClickGrabsKeyboardFocus (false);
    button->addShortcut (shortcut1);
    button->addShortcut (shortcut2);
    button->onClick = [this, result] { exitModalState (result); };

    // Widths come from a font 0.6 of buttonHeight, at least 15: with 36 that is 21.6, and each
    // button is its text width plus 36. Every button is measured again on each add.
    const juce::Font buttonFont (juce::jmax (buttonHeight * 0.6f, 15.0f));

    for (auto* b : buttons)
        b->setSize (buttonFont.getStringWidth (b->getButtonText()) + buttonHeight, buttonHeight);

    // From here resized uses the taller height and the higher label position, and mouseUp no
    // longer closes the window.
    hasButtons = true;
    addAndMakeVisible (button);
    resized();
}

void CustomAlertWindow::setLink (const juce::String& text)
{
    // Any earlier link is removed first, so the window holds one link line at most.
    link.reset();
    // Whatever the text, the link always opens texts::downloadPage.
    link.emplace (text, juce::URL (texts::downloadPage));
    link->setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xffc1c1c8));
    link->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                             | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    // The link uses the message label's font, centred.
    link->setFont (messageLabel.getFont(), false, juce::Justification::centred);
    addAndMakeVisible (*link);
    resized();
}

void CustomAlertWindow::paint (juce::Graphics& g)
{
    g.fillAll (boxColour);

    if (icon != nullptr)
    {
        // A 50-pixel square centred across the window with its top a sixth of the way down; on a
        // 500 by 180 window that is x 225, y 30.
        const juce::Rectangle<float> area (((float) getWidth() - iconSize) * 0.5f, (float) getHeight() / 6.0f,
                                           iconSize, iconSize);
        icon->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }
}

void CustomAlertWindow::resized()
{
    // The size is set here on every layout: 230 high with buttons, 180 without.
    setSize (windowWidth, hasButtons ? heightWithButtons : heightWithoutButtons);

    messageLabel.setBounds (proportionalBounds (*this, labelX, hasButtons ? labelYWithButtons : labelYWithoutButtons,
                                                labelWidth, labelHeight));

    // The link's top is 1.3 times the buttonless label top, 0.65 of the height: 117 pixels on a
    // 180-high window.
    if (link.has_value())
        link->setBounds (proportionalBounds (*this, labelX, labelYWithoutButtons * 1.3f, labelWidth, labelHeight));

    // A 25-pixel square in the top-right corner, 15 pixels in from the top and the right.
    crossButton.setBounds (getLocalBounds().reduced (crossMargin).removeFromTop (25).removeFromRight (25));

    const int gap = 16;
    int totalWidth = 0;

    for (auto* b : buttons)
        totalWidth += b->getWidth() + gap;

    // Each button added a trailing gap, so one gap comes off; two buttons 80 and 100 wide give 80
    // + 16 + 100 = 196.
    totalWidth -= buttons.isEmpty() ? 0 : gap;

    auto x = (getWidth() - totalWidth) / 2;
    // Every button's bottom edge sits at 95 percent of the window height.
    const auto bottom = juce::roundToInt ((float) getHeight() * 0.95f);

    for (auto* b : buttons)
    {
        b->setTopLeftPosition (x, bottom - b->getHeight());
        // Brings each button above the other children without taking keyboard focus.
        b->toFront (false);
        x += b->getWidth() + gap;
    }
}

void CustomAlertWindow::mouseUp (const juce::MouseEvent&)
{
    // Only a window without buttons closes on a click; with buttons an answer or the cross is
    // needed.
    if (! hasButtons)
        exitModalState (0);
}

//==============================================================================
namespace
{
    struct Answer
    {
        const char* text;
        int result;
    };

    int runDialog (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* associated,
                   std::initializer_list<Answer> answers, const juce::String& linkText = {})
    {
        // The window lives in this stack frame, so it is destroyed as soon as runModalLoop returns
        // the result.
        CustomAlertWindow window (iconType, message, associated);

        for (const auto& answer : answers)
            window.addButton (answer.text, answer.result);

        if (linkText.isNotEmpty())
            window.setLink (linkText);

        return window.runModalLoop();
    }
}

int showAlert (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* associated)
{
    return runDialog (iconType, message, associated, {});
}

int showOkCancelAlert (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* associated)
{
    return runDialog (iconType, message, associated, { { "Ok", 1 }, { "Cancel", 0 } });
}

int showYesNoAlert (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* associated)
{
    return runDialog (iconType, message, associated, { { "Yes", 1 }, { "No", 0 } });
}

int showAlertWithLink (juce::MessageBoxIconType iconType, const juce::String& message,
                       const juce::String& linkText, juce::Component* associated)
{
    return runDialog (iconType, message, associated, {}, linkText);
}
