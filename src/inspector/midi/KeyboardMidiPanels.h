#pragma once

#include "MidiOutputDestItemStruct.h"
#include "MidiPanel.h"
#include "NoteItemStruct.h"
#include "TuneItemStructs.h"

/** One scale a keyboard can default to: its name and its 12-bit mask of pitch classes above the root. */
struct ScaleMask
{
    const char* name;
    int mask;
};

/** Every scale of the keyboards, in the order their lists show them. */
extern const std::array<ScaleMask, 15> scaleMasks;

/**
    The base of the "TUNE" panels of keyboards: destinations, channel or MPE,
    the default note and scale, the expressivity tunes, MPE's CC 74, the five
    control-change gestures and the control-voltage block, with warnings when
    the keyboard's controllers or outputs are used elsewhere in the layout.

    The grid keyboards add the spacing of their lines and the off-scale
    switch; the piano keyboard has neither. With MPE on, the channel row
    counts member channels and the controllers go to the master channel.
*/
class KeyboardMidiPanel : public MidiPanel
{
public:
    void bindItems() override;
    void refresh() override;

    /** What follows a user's write: MPE's defaults and the relative gestures' initial values. */
    virtual void handleValueWritten (juce::ValueTree& written, const juce::Identifier& key);

    MidiOutputDestItemStruct destinations;
    CheckboxItem mpeItem;
    ListSelectorItem mpeMasterItem;
    ListSelectorItem channelItem;
    ListSelectorItem degreesItem;
    ListSelectorItem semitonesItem;
    CheckboxItem showOffscaleItem;
    ListSelectorItem scaleItem;
    NoteItemStruct note;
    SliderItem pitchBendRangeItem;
    GlissandoTuneItemStruct glissandoTune;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibratoTune;
    CC74TuneItemStruct cc74Tune;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    CCXRelativeItemStruct ccXRelative;
    CCYRelativeItemStruct ccYRelative;
    CVNoteItemStruct cvNote;
    ListSelectorItem numVoiceItem;
    CVVelocityItemStruct cvVelocity;
    CVPressureItemStruct cvPressure;
    CVXAbsoluteItemStruct cvXAbsolute;
    CVYAbsoluteItemStruct cvYAbsolute;
    CVXRelativeItemStruct cvXRelative;
    CVYRelativeItemStruct cvYRelative;

    ToggleButtonsBar* expressivityBar = nullptr;
    ToggleButtonsBar* ccBars[2] {};
    ToggleButtonsBar* cvBars[3] {};

    TitleSection* lineOffsetHeader = nullptr;
    SeperatorSection* midiSeparator = nullptr;
    TitleSection* cc74Header = nullptr;
    SeperatorSection* cc74Separator = nullptr;
    TitleSection* cvHeader = nullptr;
    SeperatorSection* cvSeparator = nullptr;

    /** The channel the keyboard's controllers are sent on: with MPE on, its master channel. */
    int controllerChannel() const;

    /** The outputs the keyboard drives, from its record as it is now. */
    CvOutputUsage keyboardOutputs() const;

protected:
    /** Grid keyboards space their lines and may show off-scale notes; the piano keyboard does neither. */
    KeyboardMidiPanel (const juce::String& title, bool gridKeyboard, SideInfoPanel& side, PadLayout& canvas);

    /** The scales of a list, from the table, which of them the keyboard offers. */
    static OptionList scaleOptions (int firstScale, int lastScale);

    juce::ValueTree keyAttributes() const;
    juce::ValueTree keyboardAttributes() const;
    KeyGestureGroups gestures();

    /** The position of the "Semitones" row's help among the panel's overlays. */
    int semitonesHelpIndex = 0;

private:
    bool keyboardRecord (data_structure::v5::Keyboard& record) const;
    void addExpressivityBar();
    void showChannelRowFor (bool mpe);

    /** Which options the channel row holds now; unknown until the first refresh. */
    int channelRowMode = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMidiPanel)
};

/** The isomorphic key grid ("KeyGrid"), and the base of the sequencer's and drum pad's panels. */
class IsoKeyboardMidiPanel : public KeyboardMidiPanel
{
public:
    IsoKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas);
};

/** The step sequencer: seven-note scales, no line spacing, no MPE switch. */
class SequencerKeyboardMidiPanel final : public IsoKeyboardMidiPanel
{
public:
    SequencerKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas);
};

/** The drum pad: no scale; its lines are spaced in semitones. */
class DrumpadKeyboardMidiPanel final : public IsoKeyboardMidiPanel
{
public:
    DrumpadKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas);
};

/**
    The piano-style keyboard ("Keyboard"): every scale, chromatic first. Every
    switch of MPE also switches its "Y rel" controller off.
*/
class ChromaKeyboardMidiPanel final : public KeyboardMidiPanel
{
public:
    ChromaKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void handleValueWritten (juce::ValueTree& written, const juce::Identifier& key) override;
};
