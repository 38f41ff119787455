#pragma once

#include "model/PackedBytes.h"

#include <string>
#include <vector>

/*
    Upgrades of layout images, one data version at a time. Each step reads its
    source image and writes a whole image of the next version into a
    destination the caller provides; the source is never changed.

    Images of data versions 1 to 3 share one 12320-byte frame: a 32-byte
    header, then a main and an alternate half of four 480-byte keyboard
    records and forty-eight 88-byte grid-element records each.
*/
namespace data_structure
{
    /** What an upgrade had to leave behind, in words a user can be shown. */
    struct UpgradeNotes
    {
        std::vector<std::string> dropped;
    };

    /** Any of bytes 8 to 11 with bit 7 set, or a commit of eight 0xFF bytes. */
    bool isBlankImage (ConstPackedBytes image);

    /** The first 53 bytes of a record of the 12320-byte frame are all 0xFF. */
    bool isBlankElementAttributes (ConstPackedBytes record);

    /** Every byte is 0xFF, except the orientation byte, which is not looked at. */
    bool isBlankRecord (ConstPackedBytes record, std::size_t orientationByte);

    void convertLayoutV1ToV2 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);
    void convertLayoutV2ToV3 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);

    void convertGridElementV2ToV3 (ConstPackedBytes source, PackedBytes destination);
    void convertKeyboardV2ToV3 (ConstPackedBytes source, PackedBytes destination);
    void convertStyleV2ToV3 (ConstPackedBytes source, PackedBytes destination);
}
