#pragma once

#include "inspector/SettingsPanel.h"

/** The empty TUNE panel of everything without a MIDI panel of its own, and of no single selection. */
class DefaultMidiPanel final : public SettingsPanel
{
public:
    DefaultMidiPanel (SideInfoPanel& side, PadLayout& canvas);

    void resized() override;
    void bindItems() override   {}
    void refresh() override     {}
};
