#include "DefaultMidiPanel.h"

DefaultMidiPanel::DefaultMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : SettingsPanel ({}, side, canvas)
{
    // The top-left corner lies under the "TUNE" tab and stays square.
    setRoundedCorners (14);
}

void DefaultMidiPanel::resized()
{
    auto area = getLocalBounds().reduced (sideMargin, 0);
    title.setBounds (area.removeFromTop (title.getPreferredHeight()));
}
