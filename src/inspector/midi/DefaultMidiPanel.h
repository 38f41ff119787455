#pragma once

#include "inspector/SettingsPanel.h"

/** The empty TUNE panel of everything without a MIDI panel of its own, and of no single selection. */
class DefaultMidiPanel final : public EmptyPanel
{
public:
    // The top-left corner lies under the "TUNE" tab and stays square.
    DefaultMidiPanel (SideInfoPanel& side, PadLayout& canvas) : EmptyPanel (side, canvas, 14) {}
};
