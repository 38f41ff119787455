#pragma once

#include "ButtonMidiPanels.h"
#include "DefaultMidiPanel.h"
#include "FaderMidiPanels.h"
#include "FootswitchMidiPanels.h"
#include "KeyMidiPanel.h"
#include "PadAndZoneMidiPanels.h"
#include "KeyboardMidiPanels.h"
#include "canvas/ElementActivateListener.h"
#include "inspector/ElementAppearancePanels.h"
#include "inspector/KeyboardAppearancePanels.h"
#include "inspector/RoundTabLookAndFeel.h"

/**
    The element inspector on the right of the editor page: a "TUNE" tab for
    the selected element's MIDI behaviour and a "STYLE" tab for its look.

    Every panel is built once, up front; a selection only moves the panels
    that fit the element into the two tabs and binds them to it. The colour
    swatches of all appearance panels share one palette, kept here.
*/
class TabSettingsPanel final : public juce::TabbedComponent,
                               public ElementActivateListener
{
public:
    /** The canvas is built after the inspector: its reference is only kept by the panels. */
    TabSettingsPanel (PadLayout& canvas, SideInfoPanel& sidePanel);
    ~TabSettingsPanel() override;

    void elementActivated (juce::ValueTree element, juce::UndoManager* undo) override;
    void elementsDeactivated() override;

    /** Puts the two panels into the tabs and binds both to the element. */
    void showPanels (SettingsPanel& midiPanel, SettingsPanel& appearancePanel, juce::ValueTree element, juce::UndoManager* undo);

    /** The panels the tabs show now. */
    SettingsPanel* getShownMidiPanel() const;
    SettingsPanel* getShownAppearancePanel() const;

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    struct PanelPair
    {
        SettingsPanel& midi;
        SettingsPanel& appearance;
    };

    PanelPair choosePanels (const juce::ValueTree& element);
    std::vector<SettingsPanel*> midiPanels();
    std::vector<SettingsPanel*> appearancePanels();
    static void swapPanel (TabPanel& holder, juce::Component& panel);

    SwatchPalette swatchPalette {};
    RoundTabLookAndFeel tuneTabLook, styleTabLook, barLook;
    int tabBarDepth = 35;
    TabPanel tuneHolder, styleHolder;

    Fader1DMidiPanel fader1DMidiPanel;
    KeyMidiPanel keyMidiPanel;
    Fader2DMidiPanel fader2DMidiPanel;
    IsoKeyboardMidiPanel isoKeyboardMidiPanel;
    ChromaKeyboardMidiPanel chromaKeyboardMidiPanel;
    DrumpadKeyboardMidiPanel drumpadKeyboardMidiPanel;
    ButtonNoteMidiPanel buttonNoteMidiPanel;
    ButtonProgramChangeMidiPanel buttonProgramChangeMidiPanel;
    ButtonControlChangeMidiPanel buttonControlChangeMidiPanel;
    ButtonControlVoltageMidiPanel buttonControlVoltageMidiPanel;
    FootswitchNoteMidiPanel footswitchNoteMidiPanel;
    FootswitchProgramChangeMidiPanel footswitchProgramChangeMidiPanel;
    FootswitchControlChangeMidiPanel footswitchControlChangeMidiPanel;
    FootswitchControlVoltageMidiPanel footswitchControlVoltageMidiPanel;
    FootswitchExpressivityMidiPanel footswitchExpressivityMidiPanel;
    FootswitchDisabledMidiPanel footswitchDisabledMidiPanel;
    AbletonLaunchPadMidiPanel abletonLaunchPadMidiPanel;
    SequencerKeyboardMidiPanel sequencerKeyboardMidiPanel;
    APIZoneMidiPanel apiZoneMidiPanel;
    DefaultMidiPanel defaultMidiPanel;

    Fader1DAppearancePanel fader1DAppearancePanel;
    KeyAppearancePanel keyAppearancePanel;
    Fader2DAppearancePanel fader2DAppearancePanel;
    IsoKeyboardAppearancePanel isoKeyboardAppearancePanel;
    ChromaKeyboardAppearancePanel chromaKeyboardAppearancePanel;
    DrumpadKeyboardAppearancePanel drumpadKeyboardAppearancePanel;
    ButtonAppearancePanel buttonAppearancePanel;
    DefaultAppearancePanel defaultAppearancePanel;
    SequencerKeyboardAppearancePanel sequencerKeyboardAppearancePanel;
    APIZoneAppearancePanel apiZoneAppearancePanel;
    DefaultAppearancePanel fallbackAppearancePanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabSettingsPanel)
};
