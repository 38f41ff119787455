#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace data_structure
{
    /**
        A window on packed record bytes. Every access is checked against the
        window's size, and a sub-window must lie inside its parent: a record
        converter can never reach past the buffer it was given.

        Byte is std::uint8_t for a writable window and const std::uint8_t for a
        read-only one.
    */
    template <typename Byte>
    class ByteWindow
    {
    public:
        ByteWindow (Byte* start, std::size_t length) noexcept : bytes (start), length (length) {}

        /** A read-only view of a writable window. */
        template <typename Other, typename = std::enable_if_t<std::is_same_v<const Other, Byte> && ! std::is_same_v<Other, Byte>>>
        ByteWindow (const ByteWindow<Other>& other) noexcept : bytes (other.data()), length (other.size()) {}

        std::size_t size() const noexcept   { return length; }
        Byte* data() const noexcept         { return bytes; }

        Byte& operator[] (std::size_t index) const
        {
            if (index >= length)
                throw std::out_of_range ("packed record access at byte " + std::to_string (index)
                                         + " of a " + std::to_string (length) + "-byte record");
            return bytes[index];
        }

        /** The bytes [offset, offset + count) as a window of their own. */
        ByteWindow sub (std::size_t offset, std::size_t count) const
        {
            if (offset > length || count > length - offset)
                throw std::out_of_range ("packed record of " + std::to_string (count) + " bytes at offset "
                                         + std::to_string (offset) + " does not fit in " + std::to_string (length) + " bytes");
            return { bytes + offset, count };
        }

    private:
        Byte* bytes;
        std::size_t length;
    };

    using PackedBytes = ByteWindow<std::uint8_t>;
    using ConstPackedBytes = ByteWindow<const std::uint8_t>;

    /** The bytes of a packed struct. */
    template <typename Packed>
    PackedBytes bytesOf (Packed& packed) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Packed>, "only packed records have bytes");
        return { reinterpret_cast<std::uint8_t*> (&packed), sizeof (Packed) };
    }

    template <typename Packed>
    ConstPackedBytes bytesOf (const Packed& packed) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Packed>, "only packed records have bytes");
        return { reinterpret_cast<const std::uint8_t*> (&packed), sizeof (Packed) };
    }
}
