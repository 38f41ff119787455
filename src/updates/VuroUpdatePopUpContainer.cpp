#include "VuroUpdatePopUpContainer.h"
#include "ReleaseRequests.h"

namespace
{
    constexpr std::uint8_t normalStatus = 2;
}

VuroUpdateGUI::VuroUpdateGUI (MidiSysexInterface* deviceLink, juce::Component* parent,
                              VuroSettingsManager* settings, std::function<void()> backupCallback)
    : link (deviceLink), container (parent), settingsManager (settings), backup (std::move (backupCallback)),
      firmwareRelease (firmwareReleaseServer())
{
    firmwareRelease.onRelease = [this] (const VersionInfo&) { showReleaseState(); };
    firmwareRelease.startCheck();
}

void VuroUpdateGUI::vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion)
{
    deviceStatus = status;
    deviceFirmware = firmwareVersion;
    showReleaseState();
}

bool VuroUpdateGUI::isNewFirmwareAvailable() const
{
    return deviceStatus == normalStatus && isNewerRelease (deviceFirmware, firmwareRelease.get());
}

void VuroUpdateGUI::showReleaseState()
{
    if (firmwareReleaseCallback != nullptr)
        firmwareReleaseCallback (isNewFirmwareAvailable());
}
