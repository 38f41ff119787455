#pragma once

#include "LayoutUpgrades.h"

#include <algorithm>
#include <string>
#include <vector>

/*
    The byte moves every image upgrade is made of: filling, copying ranges,
    and converting the records of one array into the next free slots of
    another. Windows are bounds-checked, so no step reaches past its images.
*/
namespace data_structure::image_bytes
{
    inline void fill (PackedBytes bytes, std::size_t from, std::size_t to, std::uint8_t value)
    {
        for (auto i = from; i < to; ++i)
            bytes[i] = value;
    }

    /** destination[to + i] = source[from + i] for count bytes. */
    inline void move (ConstPackedBytes source, std::size_t from, PackedBytes destination, std::size_t to, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            destination[to + i] = source[from + i];
    }

    /** The bytes [from, to) copied to the same places. */
    inline void copy (ConstPackedBytes source, PackedBytes destination, std::size_t from, std::size_t to)
    {
        move (source, from, destination, from, to - from);
    }

    inline void note (UpgradeNotes* notes, std::string text)
    {
        if (notes != nullptr)
            notes->dropped.push_back (std::move (text));
    }

    /**
        A blank image is no layout to the upgrades, yet its counts may still hold
        records that a reader of the image as it is would show: those are noted,
        as they go no further. `what` names the layout ("a layout", "the layout
        in slot 3").
    */
    inline void noteRecordsOfBlankImage (ConstPackedBytes image, UpgradeNotes* notes, const std::string& what)
    {
        // Count bytes and the records each counts, per frame: both halves of the
        // 12320-byte frame, the one layout of the 7880-byte frame.
        const bool oldFrame = image.size() >= 12320;
        const int limits[] = { 48, 4, 48, 4 };
        int records = 0;

        for (std::size_t i = 0; i < (oldFrame ? 4u : 2u); ++i)
            if (image[20 + i] <= limits[i])
                records += image[20 + i];

        if (records > 0)
            note (notes, std::to_string (records) + " elements of " + what + ", whose header marks it as empty");
    }

    /** Puts a record into the next free slot of an array and counts it; false when the array is full. */
    inline bool append (ConstPackedBytes record, PackedBytes image, std::size_t countOffset, std::size_t arrayOffset, int capacity)
    {
        const int count = image[countOffset];
        if (count >= capacity)
            return false;

        move (record, 0, image, arrayOffset + (std::size_t) count * record.size(), record.size());
        image[countOffset] = static_cast<std::uint8_t> (count + 1);
        return true;
    }

    /** Where an array of records lies in an image and where its count is kept. */
    struct RecordArray
    {
        std::size_t countOffset, offset, recordSize;
        int capacity;
    };

    /**
        Converts the first records of a source array (as many as its count says,
        never more than it holds) one by one. Each is written into a record of
        0xFF by `convert`, which returns whether to keep it; kept records go to
        the next free slots of the destination array.
    */
    template <typename Convert>
    void convertRecords (ConstPackedBytes source, const RecordArray& from, PackedBytes destination, const RecordArray& to,
                         Convert&& convert)
    {
        const int count = std::min<int> (source[from.countOffset], from.capacity);
        std::vector<std::uint8_t> converted (to.recordSize);

        for (int i = 0; i < count; ++i)
        {
            std::fill (converted.begin(), converted.end(), 0xff);
            const auto record = source.sub (from.offset + (std::size_t) i * from.recordSize, from.recordSize);

            if (convert (record, PackedBytes { converted.data(), converted.size() }))
                append ({ converted.data(), converted.size() }, destination, to.countOffset, to.offset, to.capacity);
        }
    }
}
