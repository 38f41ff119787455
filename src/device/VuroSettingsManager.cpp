#include "VuroSettingsManager.h"

VuroSettingsManager::VuroSettingsManager (juce::Component* firmwarePage, MidiSysexInterface* deviceLink)
    : link (deviceLink), page (firmwarePage)
{
}

void VuroSettingsManager::sendVuroSettings()
{
    if (link == nullptr)
        return;

    auto& endpoint = link->getFileTransferManager();

    if (endpoint == nullptr)
        return;

    // The endpoint reads the file while it sends and may queue it behind
    // others, so every send gets its own copy, kept until the transfer ends.
    auto outgoing = std::make_shared<const std::array<std::uint8_t, VuroSettings::size>> (current.toBytes());

    endpoint->sendFile (1, "SET_", 4, outgoing->data(), outgoing->size(), [outgoing] (bool) {});
}

void VuroSettingsManager::resendVuroSettings()
{
    sendVuroSettings();
}

void VuroSettingsManager::sendCurveValues (double a, double b)
{
    current.setCurveValues (a, b);
    sendVuroSettings();
}
