#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    One swatch of the strip: shows the palette entry it points at, a plus
    icon while the entry is empty. Whether it is filled is read from the entry
    every time, as other strips share and change the same palette.

    Dragging it starts a drag described "SwatchButton" in its strip, which the
    trash can takes to empty it.
*/
class SwatchButtonBase final : public juce::DrawableButton,
                               public juce::DragAndDropContainer
{
public:
    SwatchButtonBase (const juce::String& name, juce::Colour* entry);

    /** What a palette entry holds while it stores no colour (transparent white). */
    static const juce::Colour emptyEntry;

    /** The description of a swatch's drag. */
    static constexpr const char* dragDescription = "SwatchButton";

    /** Empties the entry and shows the plus icon. */
    void clear();

    /** Stores a colour in the entry and shows it. */
    void setSwatchColour (juce::Colour newColour);

    /** Shows what the entry holds now. */
    void showEntry();

    bool isFilled() const                   { return *entry != emptyEntry; }
    juce::Colour* getEntry() const          { return entry; }

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    enum class Shown { nothing, plus, colour };

    bool pressed = false;
    juce::Colour* entry;
    Shown shown = Shown::nothing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwatchButtonBase)
};
