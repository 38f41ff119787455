#pragma once

#include "MidiSysexInterface.h"

/**
    Keeps the last settings record the device sent (the defaults until one
    arrives), and can send the record back to the device, optionally after
    setting its two curve values.
*/
class VuroSettingsManager final : public VuroSettingsListener
{
public:
    VuroSettingsManager (juce::Component* firmwarePage, MidiSysexInterface* deviceLink);

    void vuroSettingsReceived (VuroSettings settings) override     { current = settings; }

    const VuroSettings& getSettings() const noexcept               { return current; }

    /**
        Sends the current record as the file "SET_" when the link has a File
        Dump endpoint; otherwise does nothing.
    */
    void sendVuroSettings();
    void resendVuroSettings();

    /** Sets the curve values from settingsCurve (a) and (b), then sends the record. */
    void sendCurveValues (double a, double b);

private:
    MidiSysexInterface* link;
    juce::Component* page;
    VuroSettings current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuroSettingsManager)
};
