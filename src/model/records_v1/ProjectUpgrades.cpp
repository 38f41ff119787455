/*
 * Upgrades whole device project images one data version at a time by running the layout upgrades
 * over each slot the project holds. A project whose header is blank carries nothing over: the
 * destination gets only its blank content and each slot's loss is noted. Versions 2 and 3 keep
 * sixteen 12320-byte slots with the data block at 197144; versions 4 and 5 keep eight 7880-byte
 * slots, the data block at 63064 and the settings block behind it. The identifier and version
 * record are written last, after the slots and blocks.
 */
#include "ProjectUpgrades.h"
#include "ImageBytes.h"

#include <vector>

namespace data_structure
{
    using namespace image_bytes;

    namespace
    {
        // Offsets follow from the slot counts. The data blocks sit at 24 + 16 × 12320 = 197144 and
        // 24 + 8 × 7880 = 63064, the settings at 63064 + 8192 = 71256, and 71256 + 24 = 71280
        // bytes make the whole version 4 or 5 image.
        constexpr std::size_t oldLayoutSize = 12320, newLayoutSize = 7880;
        constexpr std::size_t slotsOffset = 24;
        constexpr int oldSlots = 16, newSlots = 8;
        constexpr std::size_t oldDataBlock = 197144, newDataBlock = 63064, dataBlockSize = 8192;
        constexpr std::size_t settingsBlock = 71256, settingsSize = 24;

        // Copies the identifier at bytes 0 to 7 from the source and writes the 12-byte version
        // record at bytes 8 to 19.
        void writeHeader (ConstPackedBytes source, PackedBytes destination, const std::uint8_t (&version)[12])
        {
            move (source, 0, destination, 0, 8);
            for (std::size_t i = 0; i < 12; ++i)
                destination[8 + i] = version[i];
        }

        constexpr std::uint8_t version3Stamp[12] = { 'V', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        constexpr std::uint8_t version4Stamp[12] = { 'V', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        constexpr std::uint8_t version5Stamp[12] = { 'V', 5, 0, 3, 'd', '3', '4', 'd', '9', '5', '2', 'd' };

        ConstPackedBytes slotOf (ConstPackedBytes image, int slot, std::size_t layoutSize)
        {
            return image.sub (slotsOffset + (std::size_t) slot * layoutSize, layoutSize);
        }

        PackedBytes slotOf (PackedBytes image, int slot, std::size_t layoutSize)
        {
            return image.sub (slotsOffset + (std::size_t) slot * layoutSize, layoutSize);
        }

        // Slots are numbered from 1 in the notes, so slot index 0 reads as "the layout in slot 1".
        std::string slotText (int slot) { return "the layout in slot " + std::to_string (slot + 1); }

        /** A blank project is no project to the upgrades: what its slots hold goes no further. */
        void noteSlotsOfBlankProject (ConstPackedBytes image, std::size_t layoutSize, int slots, UpgradeNotes* notes)
        {
            for (int slot = 0; slot < slots; ++slot)
            {
                const auto layout = slotOf (image, slot, layoutSize);

                // A blank slot only has its records noted; any other slot is noted as lost whole.
                if (isBlankImage (layout))
                    noteRecordsOfBlankImage (layout, notes, slotText (slot));
                else
                    note (notes, slotText (slot) + ", as the project's header marks the project as empty");
            }
        }
    }

    void makeBlankProjectImage (PackedBytes destination)
    {
        const auto d = destination.sub (0, projectImageSize);
        fill (d, 0, projectImageSize, 0xff);

        for (int slot = 0; slot < newSlots; ++slot)
            writeBlankLayoutV5 (slotOf (d, slot, newLayoutSize));

        // The data block's last two bytes hold its length, little-endian, and zero means the block
        // holds nothing.
        d[newDataBlock + dataBlockSize - 2] = 0;
        d[newDataBlock + dataBlockSize - 1] = 0;

        // Clock from the device, 120 beats a minute, the MPE interface on, nothing else.
        const std::uint8_t settings[7] = { 0x00, 0xff, 0x78, 0x00, 0x08, 0x00, 0xfc };
        for (std::size_t i = 0; i < sizeof (settings); ++i)
            d[settingsBlock + i] = settings[i];
    }

    void convertProjectV2ToV3 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, oldProjectImageSize);
        const auto d = destination.sub (0, oldProjectImageSize);

        // All but the last two bytes become 0xFF and the length is zero, which is all a blank
        // source leaves behind.
        fill (d, 0, oldProjectImageSize - 2, 0xff);
        d[oldProjectImageSize - 2] = d[oldProjectImageSize - 1] = 0;

        if (isBlankImage (s))
        {
            noteSlotsOfBlankProject (s, oldLayoutSize, oldSlots, notes);
            return;
        }

        std::vector<std::uint8_t> work (oldLayoutSize);

        for (int slot = 0; slot < oldSlots; ++slot)
        {
            const auto from = slotOf (s, slot, oldLayoutSize);
            // Refilled for each slot so that no bytes of the previous slot carry into this one; a
            // blank slot comes out as all 0xFF.
            std::fill (work.begin(), work.end(), 0xff);

            if (isBlankImage (from))
                noteRecordsOfBlankImage (from, notes, slotText (slot));
            else
                convertLayoutV2ToV3 (from, { work.data(), work.size() }, notes);

            move ({ work.data(), work.size() }, 0, slotOf (d, slot, oldLayoutSize), 0, oldLayoutSize);
        }

        // The length is read from the last two bytes, little-endian: 0x10 then 0x02 give 0x0210 =
        // 528. Only 1 to 8190 bytes fit in front of the length field; any other value leaves the
        // data block 0xFF with a length of 0.
        const int used = s[oldProjectImageSize - 2] | (s[oldProjectImageSize - 1] << 8);
        if (used >= 1 && used <= (int) dataBlockSize - 2)
        {
            move (s, oldDataBlock, d, oldDataBlock, (std::size_t) used);
            d[oldProjectImageSize - 2] = s[oldProjectImageSize - 2];
            d[oldProjectImageSize - 1] = s[oldProjectImageSize - 1];
        }

        // Stamped as what it now is, a version 3 image, like its layouts.
        writeHeader (s, d, version3Stamp);
    }

    void convertProjectV3ToV4 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, oldProjectImageSize);
        const auto d = destination.sub (0, projectImageSize);

        makeBlankProjectImage (d);

        if (isBlankImage (s))
        {
            noteSlotsOfBlankProject (s, oldLayoutSize, oldSlots, notes);
            return;
        }

        // Slots 0 to 7 convert into the eight version 4 slots, and a blank slot takes
        // convertLayoutV3ToV4's blank path.
        for (int slot = 0; slot < newSlots; ++slot)
            convertLayoutV3ToV4 (slotOf (s, slot, oldLayoutSize), slotOf (d, slot, newLayoutSize), notes);

        // Versions 4 and 5 hold eight layouts.
        for (int slot = newSlots; slot < oldSlots; ++slot)
        {
            const auto from = slotOf (s, slot, oldLayoutSize);

            if (isBlankImage (from))
                noteRecordsOfBlankImage (from, notes, slotText (slot));
            else
                note (notes, slotText (slot) + ", as newer data versions hold eight layouts");
        }

        // The full 8192 bytes move, so the length at the block's last two bytes (205334 in the old
        // image) lands at 71254 in the new one.
        move (s, oldDataBlock, d, newDataBlock, dataBlockSize);
        writeHeader (s, d, version4Stamp);
    }

    void convertProjectV4ToV5 (ConstPackedBytes source, PackedBytes destination, UpgradeNotes* notes)
    {
        const auto s = source.sub (0, projectImageSize);

        // Everything is built in work and copied out at the end, so the source is read in full
        // before destination is written.
        std::vector<std::uint8_t> work (projectImageSize);
        PackedBytes p { work.data(), work.size() };
        // The blank project gives each slot the blank version 5 content that
        // convertLayoutContentV4ToV5 expects.
        makeBlankProjectImage (p);

        if (isBlankImage (s))
        {
            noteSlotsOfBlankProject (s, newLayoutSize, newSlots, notes);
        }
        else
        {
            for (int slot = 0; slot < newSlots; ++slot)
            {
                const auto from = slotOf (s, slot, newLayoutSize);

                // A blank slot keeps the blank layout already in work.
                if (isBlankImage (from))
                    noteRecordsOfBlankImage (from, notes, slotText (slot));
                else
                    convertLayoutContentV4ToV5 (from, slotOf (p, slot, newLayoutSize), notes);
            }

            move (s, newDataBlock, p, newDataBlock, dataBlockSize);

            // The settings block is the same in both versions: the project keeps its tempo and switches.
            move (s, settingsBlock, p, settingsBlock, settingsSize);
            writeHeader (s, p, version5Stamp);
        }

        // For a blank source, the blank project itself is the result.
        move (p, 0, destination.sub (0, projectImageSize), 0, projectImageSize);
    }
}
