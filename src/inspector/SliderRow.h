#pragma once

#include "ItemComponent.h"

/**
    What the three slider rows share: a slider without a text box that never
    takes the keyboard focus itself (the row does, so a click on the slider
    gives the row the arrow keys), one step per arrow key, and an undo step
    that starts with each drag or key press and takes all its writes.
*/
class SliderRow : public ItemComponent,
                  public juce::Slider::Listener
{
public:
    ~SliderRow() override;

    /** Left or Down one step, Right or Up one step, on the thumb keyThumb() names; modifiers pass the key on. */
    bool keyPressed (const juce::KeyPress& key) override;

    void sliderDragStarted (juce::Slider*) override     { beginEdit(); }
    void sliderDragEnded (juce::Slider*) override       {}

    juce::Slider& getSlider() noexcept                  { return slider; }

protected:
    explicit SliderRow (juce::Slider::SliderStyle style);

    enum class Thumb { single, minimum, maximum };

    /** The thumb that the arrow keys move. */
    virtual Thumb keyThumb() const                      { return Thumb::single; }

    /** A white, click-through label drawn over the slider. */
    void addOverlayLabel (juce::Label& label, juce::Justification justification);

    /** Puts a 50 x 20 bubble over the thumb's value, above the track's centre line or below it. */
    void placeBubble (juce::Label& bubble, double thumbValue, bool belowCentre);

    /** The text's function of the truncated value when set, else the value's decimal text. */
    static juce::String formatValue (double thumbValue, const std::function<juce::String (int)>& valueToText);

    /** The slider's range from the descriptor, in steps of 1. */
    void setRangeFrom (const PropertyHolderBase& descriptor);

    /** The single-thumb rows range over their descriptor. */
    void updateRange() override;

    /** Writes the single thumb's value, truncated toward zero, and tells the owner. */
    void writeShownValue();

    juce::Slider slider;
};

/** A row with a slider and a bubble showing the value over the thumb. */
class SliderItem : public SliderRow
{
public:
    SliderItem (const juce::String& label, const PropertyHolderBase* holder, const Type& type);

    /** Optional text of the bubble for a value. */
    std::function<juce::String (int)> valueToText;

    juce::String getValueText() const override          { return valueLabel.getText(); }
    void sliderValueChanged (juce::Slider*) override;

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateValue() override;

private:
    void updateBubble();

    juce::Label valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderItem)
};

/** A slider row that shows a text at each end instead of a number. */
class NonNumericSliderItem : public SliderRow
{
public:
    NonNumericSliderItem (const juce::String& label, const juce::String& leftText, const juce::String& rightText,
                          const PropertyHolderBase* holder, const Type& type);

    void setEndTexts (const juce::String& leftText, const juce::String& rightText);

    juce::String getValueText() const override;
    void sliderValueChanged (juce::Slider*) override;

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateValue() override;

private:
    juce::Label leftLabel, rightLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonNumericSliderItem)
};

/**
    A two-thumb row that edits a minimum and a maximum property. A change
    writes the minimum, then the maximum, and then tells the owner twice.
*/
class DoubleSliderItem : public SliderRow
{
public:
    DoubleSliderItem (const juce::String& label, const PropertyHolderBase* minHolder,
                      const PropertyHolderBase* maxHolder, const Type& type);

    /** Relabels the row and gives it both descriptors. */
    void setup (const juce::String& label, const PropertyHolderBase* minHolder,
                const PropertyHolderBase* maxHolder, const Type& type);

    /** Optional text of the bubbles for a value. */
    std::function<juce::String (int)> valueToText;

    juce::String getValueText() const override;
    void sliderValueChanged (juce::Slider*) override;

protected:
    void setEditorBounds (juce::Rectangle<int> area) override;
    void updateRange() override;
    void updateValue() override;
    bool followsProperty (const juce::Identifier& key) const override;
    Thumb keyThumb() const override                     { return lastMovedMax ? Thumb::maximum : Thumb::minimum; }

private:
    void updateBubbles();

    const PropertyHolderBase* maxHolder = nullptr;
    juce::Label minLabel, maxLabel;
    bool lastMovedMax = false;
    double lastMin = 0.0, lastMax = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleSliderItem)
};
