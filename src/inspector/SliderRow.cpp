/*
 * Provides the inspector's slider rows. SliderRow holds a JUCE slider without a text box, steps it
 * with the arrow keys, positions overlay labels over the thumbs and writes the shown value through
 * the row's property holder. SliderItem shows one value with a bubble that follows the thumb.
 * NonNumericSliderItem labels the two ends with text instead. DoubleSliderItem edits a minimum and
 * a maximum stored under two properties. Each row reads the record in updateValue without
 * notifications and writes in sliderValueChanged, so loading a value does not write it back.
 */
#include "SliderRow.h"

SliderRow::SliderRow (juce::Slider::SliderStyle style)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The slider takes no focus, so arrow keys reach the row's keyPressed.
    slider.setWantsKeyboardFocus (false);
    slider.addListener (this);
    addAndMakeVisible (slider);
    setWantsKeyboardFocus (true);
}

SliderRow::~SliderRow()
{
    slider.removeListener (this);
}

bool SliderRow::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    // Modified keys return false and are passed on to other handlers.
    if (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    // The step is one slider interval, which is 1 once setRangeFrom has run.
    const auto step = slider.getInterval();
    double delta = 0.0;

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey)
        delta = -step;
    else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)
        delta = step;
    else
        return false;

    beginEdit();

    // keyThumb picks which thumb the arrows move.
    switch (keyThumb())
    {
        // The async notification later reaches sliderValueChanged, which writes the value.
        case Thumb::single:  slider.setValue (slider.getValue() + delta, juce::sendNotificationAsync); break;
        case Thumb::minimum: slider.setMinValue (slider.getMinValue() + delta, juce::sendNotificationAsync, false); break;
        case Thumb::maximum: slider.setMaxValue (slider.getMaxValue() + delta, juce::sendNotificationAsync, false); break;
    }

    return true;
}

void SliderRow::addOverlayLabel (juce::Label& label, juce::Justification justification)
{
    label.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    label.setFont (juce::Font (15.0f));
    label.setJustificationType (justification);
    // Overlay labels let clicks through so drags reach the slider.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void SliderRow::placeBubble (juce::Label& bubble, double thumbValue, bool belowCentre)
{
    // Example: a slider at y 10, 40 tall, gives a centre line of 30. A bubble above sits at 0 + 10
    // - 10 = 0, and one below at 30 + 10 - 10 = 30. Each bubble is 50 × 20, centred on the thumb's
    // x.
    const auto position = slider.getPositionOfValue (static_cast<int> (thumbValue));
    const int centreLine = slider.getY() + slider.getHeight() / 2;
    const int y = (belowCentre ? centreLine : 0) + centreLine / 3 - 10;

    bubble.setBounds (static_cast<int> (slider.getX() + position) - 25, y, 50, 20);
}

juce::String SliderRow::formatValue (double thumbValue, const std::function<juce::String (int)>& valueToText)
{
    const auto value = static_cast<int> (thumbValue);
    // Without a converter the plain integer is shown.
    return valueToText != nullptr ? valueToText (value) : juce::String (value);
}

void SliderRow::setRangeFrom (const PropertyHolderBase& descriptor)
{
    // An interval of 1 keeps the slider on whole numbers.
    slider.setRange (static_cast<double> (descriptor.getMin()), static_cast<double> (descriptor.getMax()), 1.0);
}

void SliderRow::updateRange()
{
    if (holder != nullptr)
        setRangeFrom (*holder);
}

void SliderRow::writeShownValue()
{
    // The value is truncated to an integer, and notifyWritten runs only when writeValue reports
    // success.
    if (holder != nullptr && writeValue (*holder, static_cast<juce::int64> (slider.getValue())))
        notifyWritten (*holder);
}

//==============================================================================
SliderItem::SliderItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type)
    : SliderRow (juce::Slider::LinearHorizontal)
{
    // The mouse wheel does not change this slider.
    slider.setScrollWheelEnabled (false);
    addOverlayLabel (valueLabel, juce::Justification::centred);
    setup (label, holder, type, true);
}

void SliderItem::updateValue()
{
    if (holder == nullptr)
        return;

    // A silent set means no write-back, so the bubble has to be refreshed by hand.
    slider.setValue (static_cast<double> (holder->get (tree)), juce::dontSendNotification);
    updateBubble();
}

void SliderItem::updateBubble()
{
    valueLabel.setText (formatValue (slider.getValue(), valueToText), juce::dontSendNotification);
    placeBubble (valueLabel, slider.getValue(), false);
}

void SliderItem::sliderValueChanged (juce::Slider*)
{
    updateBubble();
    writeShownValue();
}

void SliderItem::setEditorBounds (juce::Rectangle<int> area)
{
    // The bubble's position depends on the slider's bounds, so it moves with them.
    slider.setBounds (area);
    updateBubble();
}

//==============================================================================
NonNumericSliderItem::NonNumericSliderItem (const juce::String& label, const juce::String& leftText,
                                            const juce::String& rightText, const PropertyHolderBase* holder,
                                            const Type& type)
    : SliderRow (juce::Slider::LinearHorizontal)
{
    addOverlayLabel (leftLabel, juce::Justification::left);
    addOverlayLabel (rightLabel, juce::Justification::right);
    setEndTexts (leftText, rightText);
    setup (label, holder, type, true);
}

void NonNumericSliderItem::setEndTexts (const juce::String& leftText, const juce::String& rightText)
{
    leftLabel.setText (leftText, juce::dontSendNotification);
    rightLabel.setText (rightText, juce::dontSendNotification);
}

juce::String NonNumericSliderItem::getValueText() const
{
    // Example: value 3 with ends "Left" and "Right" gives "3 (Left | Right)".
    return juce::String (static_cast<int> (slider.getValue())) + " (" + leftLabel.getText() + " | " + rightLabel.getText() + ")";
}

void NonNumericSliderItem::updateValue()
{
    if (holder != nullptr)
        slider.setValue (static_cast<double> (holder->get (tree)), juce::dontSendNotification);
}

void NonNumericSliderItem::sliderValueChanged (juce::Slider*)
{
    writeShownValue();
}

void NonNumericSliderItem::setEditorBounds (juce::Rectangle<int> area)
{
    slider.setBounds (area);
    // The end texts sit 10 px above the slider's area.
    const auto ends = area.translated (0, -10);
    leftLabel.setBounds (ends);
    rightLabel.setBounds (ends);
}

//==============================================================================
DoubleSliderItem::DoubleSliderItem (const juce::String& label, const PropertyHolderBase* minHolder,
                                    const PropertyHolderBase* maximumHolder, const Type& type)
    : SliderRow (juce::Slider::TwoValueHorizontal)
{
    addOverlayLabel (minLabel, juce::Justification::centred);
    addOverlayLabel (maxLabel, juce::Justification::centred);
    setup (label, minHolder, maximumHolder, type);
}

void DoubleSliderItem::setup (const juce::String& label, const PropertyHolderBase* minHolder,
                              const PropertyHolderBase* maximumHolder, const Type& type)
{
    // maxHolder is stored before the base setup runs, so both holders are in place for anything
    // that setup triggers.
    maxHolder = maximumHolder;
    ItemComponent::setup (label, minHolder, type, true);
}

bool DoubleSliderItem::followsProperty (const juce::Identifier& key) const
{
    // A key is followed only when both holders exist.
    return holder != nullptr && maxHolder != nullptr
        && (key == holder->getIdentifier() || key == maxHolder->getIdentifier());
}

void DoubleSliderItem::updateRange()
{
    // The range comes from the minimum's holder, and both thumbs share it.
    if (holder != nullptr && maxHolder != nullptr)
        setRangeFrom (*holder);
}

void DoubleSliderItem::updateValue()
{
    if (holder == nullptr || maxHolder == nullptr)
        return;

    const auto minimum = static_cast<double> (holder->get (tree));
    const auto maximum = static_cast<double> (maxHolder->get (tree));

    // Thumbs never push each other: the minimum goes in again once the
    // maximum stands, in case it lies above the maximum shown before.
    slider.setMinValue (minimum, juce::dontSendNotification, false);
    slider.setMaxValue (maximum, juce::dontSendNotification, false);
    // Example: shown 10..20, new 30..40. The first set clamps the minimum to 20, the maximum then
    // goes to 40, and the second set places the minimum at 30.
    slider.setMinValue (minimum, juce::dontSendNotification, false);
    updateBubbles();
}

void DoubleSliderItem::updateBubbles()
{
    minLabel.setText (formatValue (slider.getMinValue(), valueToText), juce::dontSendNotification);
    maxLabel.setText (formatValue (slider.getMaxValue(), valueToText), juce::dontSendNotification);
    // The maximum's bubble goes above the centre and the minimum's below, so they do not overlap
    // when the thumbs meet.
    placeBubble (maxLabel, slider.getMaxValue(), false);
    placeBubble (minLabel, slider.getMinValue(), true);
}

juce::String DoubleSliderItem::getValueText() const
{
    return minLabel.getText() + " .. " + maxLabel.getText();
}

void DoubleSliderItem::sliderValueChanged (juce::Slider*)
{
    const auto minimum = slider.getMinValue();
    // If the minimum has not changed since the last call, the change came from the maximum thumb.
    lastMovedMax = minimum == lastMin;
    lastMin = minimum;
    lastMax = slider.getMaxValue();
    updateBubbles();

    if (holder == nullptr || maxHolder == nullptr)
        return;

    // The maximum is written only if the minimum's write succeeded, and both are announced only
    // when both succeed.
    if (writeValue (*holder, static_cast<juce::int64> (lastMin)) && writeValue (*maxHolder, static_cast<juce::int64> (lastMax)))
    {
        notifyWritten (*holder);
        notifyWritten (*maxHolder);
    }
}

void DoubleSliderItem::setEditorBounds (juce::Rectangle<int> area)
{
    slider.setBounds (area);
    // The bubbles follow the slider's new bounds.
    updateBubbles();
}
