/*
 * Runs the element inspector. Every TUNE and STYLE panel is a member, added hidden to one of two
 * holders at construction. Each selection picks one panel per tab from the element's tree type and
 * type codes, then shows and binds it. Showing a panel hides every sibling in its holder, so
 * exactly the chosen panel is visible, and getShownMidiPanel and getShownAppearancePanel find it
 * again by visibility. Panel swaps and relayouts are reported to InspectorStateDump.
 */
#include "TabSettingsPanel.h"

#include "inspector/InspectorStateDump.h"
#include "model/RecordInterfaces.h"

TabSettingsPanel::TabSettingsPanel (PadLayout& canvas, SideInfoPanel& sidePanel)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      fader1DMidiPanel (sidePanel, canvas),
      keyMidiPanel (sidePanel, canvas),
      fader2DMidiPanel (sidePanel, canvas),
      isoKeyboardMidiPanel (sidePanel, canvas),
      chromaKeyboardMidiPanel (sidePanel, canvas),
      drumpadKeyboardMidiPanel (sidePanel, canvas),
      buttonNoteMidiPanel (sidePanel, canvas),
      buttonProgramChangeMidiPanel (sidePanel, canvas),
      buttonControlChangeMidiPanel (sidePanel, canvas),
      buttonControlVoltageMidiPanel (sidePanel, canvas),
      footswitchNoteMidiPanel (sidePanel, canvas),
      footswitchProgramChangeMidiPanel (sidePanel, canvas),
      footswitchControlChangeMidiPanel (sidePanel, canvas),
      footswitchControlVoltageMidiPanel (sidePanel, canvas),
      footswitchExpressivityMidiPanel (sidePanel, canvas),
      footswitchDisabledMidiPanel (sidePanel, canvas),
      abletonLaunchPadMidiPanel (sidePanel, canvas),
      sequencerKeyboardMidiPanel (sidePanel, canvas),
      apiZoneMidiPanel (sidePanel, canvas),
      defaultMidiPanel (sidePanel, canvas),
      fader1DAppearancePanel (&swatchPalette, sidePanel, canvas),
      keyAppearancePanel (&swatchPalette, sidePanel, canvas),
      fader2DAppearancePanel (&swatchPalette, sidePanel, canvas),
      isoKeyboardAppearancePanel (&swatchPalette, sidePanel, canvas),
      chromaKeyboardAppearancePanel (&swatchPalette, sidePanel, canvas),
      drumpadKeyboardAppearancePanel (&swatchPalette, sidePanel, canvas),
      buttonAppearancePanel ("Button", &swatchPalette, sidePanel, canvas),
      defaultAppearancePanel (sidePanel, canvas),
      sequencerKeyboardAppearancePanel (&swatchPalette, sidePanel, canvas),
      apiZoneAppearancePanel (&swatchPalette, sidePanel, canvas),
      fallbackAppearancePanel (sidePanel, canvas)
{
    // The same text colours go to all three looks, because each tab button and the bar draw with
    // their own look.
    for (auto* look : { &tuneTabLook, &styleTabLook, &barLook })
    {
        look->setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffc1c1c8));
        look->setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xffc1c1c8));
    }

    setIndent (-1);
    setTabBarDepth (tabBarDepth);
    tuneTabLook.tabPosition = 0;
    styleTabLook.tabPosition = 2;

    tuneHolder.setName ("tune");
    styleHolder.setName ("style");
    // Every panel lives in its tab for good and only the chosen one is visible:
    // taking a panel out and in again would make each of its lists rebuild
    // its text box.
    for (auto* panel : midiPanels())
        tuneHolder.addChildComponent (panel);

    // addChildComponent adds each panel hidden; swapPanel later reveals one.
    for (auto* panel : appearancePanels())
        styleHolder.addChildComponent (panel);

    // Until an element is selected, the tabs show the same default panels as after
    // elementsDeactivated.
    swapPanel (tuneHolder, defaultMidiPanel);
    swapPanel (styleHolder, fallbackAppearancePanel);

    for (auto* look : { &tuneTabLook, &styleTabLook, &barLook })
    {
        look->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323238));
        look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff323238));
    }

    // The bar's look is set on the component after its colours; each tab button gets its own look
    // once addTab has created it.
    setLookAndFeel (&barLook);

    // false: the holders are members, so the tabbed component must not delete them.
    addTab ("TUNE", juce::Colour (0xff323238), &tuneHolder, false);
    // getTabButton (0) exists only after the first addTab, which is why each look is set right
    // after its tab is added.
    getTabbedButtonBar().getTabButton (0)->setLookAndFeel (&tuneTabLook);
    addTab ("STYLE", juce::Colour (0xff323238), &styleHolder, false);
    getTabbedButtonBar().getTabButton (1)->setLookAndFeel (&styleTabLook);
}

TabSettingsPanel::~TabSettingsPanel()
{
    // Members are destroyed before the base class, so the looks would die while the tab buttons
    // and this component still point at them. Clearing those pointers and the tabs first leaves
    // nothing using a destroyed look.
    for (int i = 0; i < getNumTabs(); ++i)
        getTabbedButtonBar().getTabButton (i)->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
    clearTabs();
}

void TabSettingsPanel::resized()
{
    // The base lays out the bar and the tab contents; the new layout is then reported.
    juce::TabbedComponent::resized();
    InspectorStateDump::noteChange();
}

std::vector<SettingsPanel*> TabSettingsPanel::midiPanels()
{
    // A MIDI panel left out of this list is never added to tuneHolder, so showing it would not put
    // it inside the tab.
    return { &fader1DMidiPanel, &keyMidiPanel, &fader2DMidiPanel,
             &isoKeyboardMidiPanel, &chromaKeyboardMidiPanel, &drumpadKeyboardMidiPanel,
             &buttonNoteMidiPanel, &buttonProgramChangeMidiPanel, &buttonControlChangeMidiPanel, &buttonControlVoltageMidiPanel,
             &footswitchNoteMidiPanel, &footswitchProgramChangeMidiPanel, &footswitchControlChangeMidiPanel,
             &footswitchControlVoltageMidiPanel, &footswitchExpressivityMidiPanel, &footswitchDisabledMidiPanel,
             &abletonLaunchPadMidiPanel, &sequencerKeyboardMidiPanel, &apiZoneMidiPanel, &defaultMidiPanel };
}

std::vector<SettingsPanel*> TabSettingsPanel::appearancePanels()
{
    // Two DefaultAppearancePanel instances are listed: defaultAppearancePanel serves the pad grid,
    // and fallbackAppearancePanel serves everything else without a look of its own.
    return { &fader1DAppearancePanel, &keyAppearancePanel, &fader2DAppearancePanel,
             &isoKeyboardAppearancePanel, &chromaKeyboardAppearancePanel, &drumpadKeyboardAppearancePanel,
             &buttonAppearancePanel, &defaultAppearancePanel, &sequencerKeyboardAppearancePanel,
             &apiZoneAppearancePanel, &fallbackAppearancePanel };
}

//==============================================================================
TabSettingsPanel::PanelPair TabSettingsPanel::choosePanels (const juce::ValueTree& element)
{
    using namespace data_structure;
    // Keeps only the low byte of a stored number: a type of 266 reads as 10.
    auto low = [] (const juce::var& value) { return static_cast<std::uint8_t> (static_cast<juce::int64> (value)); };

    if (element.hasType (v5::ids::GridElement))
    {
        // If this child is missing, its type reads as a void var, which converts to 0 and so
        // selects the key panels.
        const auto attribute = element.getChildWithName ("GridElementAttribute");

        switch (low (attribute["type"]))
        {
            case 0:   return { keyMidiPanel, keyAppearancePanel };
            // Buttons share one appearance panel; their TUNE panel depends on the message type in
            // the nested ButtonAttributes record.
            case 10:
                switch (low (attribute.getChildWithName ("ButtonAttributes")["type"]))
                {
                    case 1:  return { buttonControlChangeMidiPanel, buttonAppearancePanel };
                    case 2:  return { buttonProgramChangeMidiPanel, buttonAppearancePanel };
                    case 3:  return { buttonControlVoltageMidiPanel, buttonAppearancePanel };
                    case 0:  return { buttonNoteMidiPanel, buttonAppearancePanel };
                    // An unknown button message type returns the default pair here rather than
                    // falling through to the keyboard check.
                    default: return { defaultMidiPanel, fallbackAppearancePanel };
                }
            case 20:  return { fader1DMidiPanel, fader1DAppearancePanel };
            case 21:  return { fader2DMidiPanel, fader2DAppearancePanel };
            case 100: return { abletonLaunchPadMidiPanel, defaultAppearancePanel };
            case 200: return { apiZoneMidiPanel, apiZoneAppearancePanel };
            // Unknown grid types break out; since the element is neither a keyboard nor a
            // footswitch, they end at the final default pair.
            default:  break;
        }
    }

    if (element.hasType (v5::ids::Keyboard))
    {
        // Unlike grid elements and footswitches, the keyboard type is compared as the whole
        // number, not its low byte.
        switch (static_cast<juce::int64> (element["type"]))
        {
            case 0:  return { chromaKeyboardMidiPanel, chromaKeyboardAppearancePanel };
            case 1:  return { isoKeyboardMidiPanel, isoKeyboardAppearancePanel };
            case 2:  return { sequencerKeyboardMidiPanel, sequencerKeyboardAppearancePanel };
            case 3:  return { drumpadKeyboardMidiPanel, drumpadKeyboardAppearancePanel };
            default: break;
        }
    }

    // footswitches have no appearance of their own
    if (element.hasType (v4::ids::Footswitch))
    {
        switch (low (element["type"]))
        {
            case 0:  return { footswitchNoteMidiPanel, fallbackAppearancePanel };
            case 1:  return { footswitchControlChangeMidiPanel, fallbackAppearancePanel };
            case 2:  return { footswitchProgramChangeMidiPanel, fallbackAppearancePanel };
            case 3:  return { footswitchControlVoltageMidiPanel, fallbackAppearancePanel };
            case 4:  return { footswitchExpressivityMidiPanel, fallbackAppearancePanel };
            case 5:  return { footswitchDisabledMidiPanel, fallbackAppearancePanel };
            default: break;
        }
    }

    // Anything unmatched, including an invalid tree, gets the default MIDI panel and the fallback
    // look.
    return { defaultMidiPanel, fallbackAppearancePanel };
}

void TabSettingsPanel::elementActivated (juce::ValueTree element, juce::UndoManager* undo)
{
    auto pair = choosePanels (element);
    showPanels (pair.midi, pair.appearance, element, undo);
}

void TabSettingsPanel::elementsDeactivated()
{
    swapPanel (tuneHolder, defaultMidiPanel);
    swapPanel (styleHolder, fallbackAppearancePanel);
    InspectorStateDump::noteChange();
}

void TabSettingsPanel::showPanels (SettingsPanel& midiPanel, SettingsPanel& appearancePanel,
                                   juce::ValueTree element, juce::UndoManager* undo)
{
    // Each panel is placed and sized in its tab before it is bound to the element.
    swapPanel (tuneHolder, midiPanel);
    midiPanel.setElement (element, undo);
    swapPanel (styleHolder, appearancePanel);
    appearancePanel.setElement (element, undo);
    InspectorStateDump::noteChange();
}

void TabSettingsPanel::swapPanel (TabPanel& holder, juce::Component& panel)
{
    // Hides every other child, so exactly one panel per holder stays visible.
    for (auto* child : holder.getChildren())
        if (child != &panel)
            child->setVisible (false);

    // Set on each show, so that a panel shown after the holder changed size still fills it.
    panel.setBounds (holder.getLocalBounds());
    panel.setVisible (true);
}

namespace
{
    SettingsPanel* visiblePanelOf (const juce::Component& holder)
    {
        // Returns the first visible child; the result is null when no child is visible or when
        // that child is not a SettingsPanel.
        for (auto* child : holder.getChildren())
            if (child->isVisible())
                return dynamic_cast<SettingsPanel*> (child);

        return nullptr;
    }
}

SettingsPanel* TabSettingsPanel::getShownMidiPanel() const
{
    return visiblePanelOf (tuneHolder);
}

SettingsPanel* TabSettingsPanel::getShownAppearancePanel() const
{
    return visiblePanelOf (styleHolder);
}
