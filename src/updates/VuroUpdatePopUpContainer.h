#pragma once

#include "device/MidiSysexInterface.h"

#include <functional>

class VuroSettingsManager;

/**
    The firmware page. So far it takes its registrations with the device link
    and holds the pulse switch that the top bar installs.
*/
class VuroUpdateGUI final : public juce::Component,
                            public VuroStatusListener,
                            public VuroSubmoduleListener,
                            public VuroReadyForUpdateListener
{
public:
    VuroUpdateGUI (MidiSysexInterface* deviceLink, juce::Component* parent,
                   VuroSettingsManager* settings, std::function<void()> backupCallback)
        : link (deviceLink), container (parent), settingsManager (settings), backup (std::move (backupCallback)) {}

    void vuroStatusChanged (std::uint8_t, data_structure::v1::Version) override {}
    void dataVersionReceived (data_structure::v1::Version) override {}
    void readyForUpdate() override {}

    /** True while a firmware release newer than the device's is known. */
    std::function<void (bool)> firmwareReleaseCallback;

private:
    MidiSysexInterface* link;
    juce::Component* container;
    VuroSettingsManager* settingsManager;
    std::function<void()> backup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuroUpdateGUI)
};

/**
    The overlay that hosts the firmware page, hidden until the top bar opens
    it. Until the page shows itself the overlay only dims the window, and a
    click anywhere closes it again.
*/
class VuroUpdatePopUpContainer final : public juce::Component
{
public:
    VuroUpdatePopUpContainer (MidiSysexInterface* deviceLink, VuroSettingsManager* settings,
                              std::function<void()> backupCallback)
        : updateGUI (deviceLink, this, settings, std::move (backupCallback)) {}

    VuroUpdateGUI& getUpdateGUI() noexcept      { return updateGUI; }

    void toggleVisibility()                     { setVisible (! isVisible()); }

    void paint (juce::Graphics& g) override                 { g.fillAll (juce::Colours::black.withAlpha (0.5f)); }
    void mouseUp (const juce::MouseEvent&) override         { setVisible (false); }

private:
    VuroUpdateGUI updateGUI;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuroUpdatePopUpContainer)
};
