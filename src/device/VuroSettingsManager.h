#pragma once

#include "device/MidiSysexInterface.h"

/** The device's general settings record. Its fields come with the device link. */
struct VuroSettings
{
};

/** Keeps the last settings record the device sent. */
class VuroSettingsManager final : public VuroSettingsListener
{
public:
    VuroSettingsManager (juce::Component* firmwarePage, MidiSysexInterface* deviceLink)
        : page (firmwarePage), link (deviceLink) {}

    void vuroSettingsReceived (VuroSettings settings) override     { current = settings; }

private:
    juce::Component* page;
    MidiSysexInterface* link;
    VuroSettings current;

    JUCE_DECLARE_NON_COPYABLE (VuroSettingsManager)
};
