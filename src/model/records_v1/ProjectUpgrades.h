#pragma once

#include "LayoutUpgrades.h"

/*
    Upgrades of device project images. Versions 2 and 3 hold sixteen layouts
    of the 12320-byte frame in 205336 bytes; versions 4 and 5 hold eight of the
    7880-byte frame, the data block and a settings block in 71280 bytes.
*/
namespace data_structure
{
    constexpr std::size_t oldProjectImageSize = 205336;
    constexpr std::size_t projectImageSize = 71280;

    /** Eight blank layouts with empty footswitches, an empty data block and the default settings. */
    void makeBlankProjectImage (PackedBytes destination);

    void convertProjectV2ToV3 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);
    void convertProjectV3ToV4 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);
    void convertProjectV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);
}
