#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

/**
    One key of a key picker: a dark square that lights its outline while it is
    part of the selection. A disabled key ignores the mouse and is drawn struck
    through.

    The key decides nothing itself: it reports clicks to the picker that owns
    it, which keeps the selection and tells the key what to show.
*/
class KeySelector final : public juce::Component
{
public:
    /** An empty name shows no text on the key. */
    KeySelector (int index, const std::string& name);
    ~KeySelector() override;

    /** Disabling also takes the highlight away. */
    void setActive (bool active);
    bool isActive() const                       { return active; }

    /** Ignored while the key is disabled: a disabled key is never highlighted. */
    void setSelected (bool selected);
    bool isSelected() const                     { return selected; }

    int getKeyNumber() const                    { return keyNumber; }

    /** Called with (this key, whether it was a double-click); set by the owning picker. */
    std::function<void (KeySelector*, bool doubleClick)> onClick;

    /** Called when the key goes from enabled to disabled, so the picker can drop it from its selection. */
    std::function<void (KeySelector*)> onDisabled;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override   {}
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 backgroundArgb = 0xff323238;
    static constexpr juce::uint32 highlightArgb = 0xffffffff;
    static constexpr juce::uint32 outlineArgb = 0xff808080;
    static constexpr juce::uint32 disabledArgb = 0xff555555;

private:
    void report (bool doubleClick);

    bool selected = false;
    bool selectedOnPress = false;
    const juce::Colour background { backgroundArgb };
    bool active = true;
    int keyNumber;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeySelector)
};
