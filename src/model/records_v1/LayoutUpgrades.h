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
    records and forty-eight 88-byte grid-element records each. Images of
    versions 4 and 5 have 7880 bytes: a 24-byte header, four 512-byte
    keyboards, forty-eight 120-byte grid elements and two 24-byte footswitches.

    What a step cannot carry into the next version is left out and, when the
    caller asks for them, described in the notes.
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

    /** Versions 3 to 4: the 12320-byte frame shrinks to 7880 bytes; only the main half survives. */
    void convertLayoutV3ToV4 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);

    /** Versions 4 to 5, within the 7880-byte frame. */
    void convertLayoutV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);

    /** Fills a destination that already holds the blank version 5 content from a non-blank version 4 image. */
    void convertLayoutContentV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);

    /** Versions 2 to 5 in one call (a blank image stays blank). */
    void convertLayoutV2ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes = nullptr);

    /** The blank content of a 7880-byte image: 0xFF with two empty footswitch slots; byte 23 is left alone. */
    void writeBlankLayoutV5 (PackedBytes destination);

    void convertGridElementV2ToV3 (ConstPackedBytes source, PackedBytes destination);
    void convertGridElementV3ToV4 (ConstPackedBytes source, PackedBytes destination);
    void convertGridElementV4ToV5 (ConstPackedBytes source, PackedBytes destination);
    void convertKeyboardV2ToV3 (ConstPackedBytes source, PackedBytes destination);
    void convertKeyboardV3ToV4 (ConstPackedBytes source, PackedBytes destination);
    void convertKeyboardV4ToV5 (ConstPackedBytes source, PackedBytes destination);
    void convertStyleV2ToV3 (ConstPackedBytes source, PackedBytes destination);
}
