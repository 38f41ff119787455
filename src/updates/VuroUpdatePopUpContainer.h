#pragma once

#include "LatestRelease.h"
#include "device/MidiSysexInterface.h"

#include <functional>

class VuroSettingsManager;

/**
    The firmware page. So far it takes its registrations with the device link,
    checks for the latest firmware release at start-up, and tells the pulse
    switch that the top bar installs whether the connected device's firmware
    is older than that release.
*/
class VuroUpdateGUI final : public juce::Component,
                            public VuroStatusListener,
                            public VuroSubmoduleListener,
                            public VuroReadyForUpdateListener
{
public:
    VuroUpdateGUI (MidiSysexInterface* deviceLink, juce::Component* parent,
                   VuroSettingsManager* settings, std::function<void()> backupCallback);

    void vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion) override;
    void dataVersionReceived (data_structure::v1::Version) override {}
    void readyForUpdate() override {}

    /** True while the device is connected and a firmware release newer than its firmware is known. */
    std::function<void (bool)> firmwareReleaseCallback;

    /** The latest firmware release known, or null; message thread. */
    const VersionInfo* getLatestFirmwareRelease() const noexcept    { return firmwareRelease.get(); }

    /** Whether a newer firmware than the connected device's is known. */
    bool isNewFirmwareAvailable() const;

    /** Takes a release as the firmware check would (any thread); for tests. */
    void firmwareReleaseFound (std::unique_ptr<VersionInfo> release)  { firmwareRelease.deliver (std::move (release)); }

private:
    void showReleaseState();

    MidiSysexInterface* link;
    juce::Component* container;
    VuroSettingsManager* settingsManager;
    std::function<void()> backup;
    std::uint8_t deviceStatus = 0;
    data_structure::v1::Version deviceFirmware {};
    LatestRelease firmwareRelease;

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
