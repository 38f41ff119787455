#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/* Firmware update files, as the firmware page streams them and the simulated Vuro 2 takes them. */
namespace firmware_files
{
    using Bytes = std::vector<std::uint8_t>;

    /**
        count whole SysEx messages of messageSize bytes each (F0, data, F7), the
        data a pattern that differs from message to message. 16384 messages of
        256 bytes make the largest file the editor takes (4 MiB).
    */
    inline Bytes firmwareImage (int count, int messageSize = 256)
    {
        Bytes bytes;
        bytes.reserve ((std::size_t) count * (std::size_t) messageSize);

        for (int m = 0; m < count; ++m)
        {
            bytes.push_back (0xf0);

            for (int i = 1; i < messageSize - 1; ++i)
                bytes.push_back (static_cast<std::uint8_t> ((m * 31 + i * 7) & 0x7f));

            bytes.push_back (0xf7);
        }

        return bytes;
    }

    /** The 64-bit FNV-1a hash of the bytes, as the simulated device logs it. */
    inline std::uint64_t fnv1a (const Bytes& bytes)
    {
        std::uint64_t hash = 0xcbf29ce484222325ull;

        for (auto b : bytes)
        {
            hash ^= b;
            hash *= 0x100000001b3ull;
        }

        return hash;
    }

    /** The image cut into its messages, each up to and including its F7. */
    inline std::vector<Bytes> messagesOf (const Bytes& image)
    {
        std::vector<Bytes> messages (1);

        for (auto b : image)
        {
            messages.back().push_back (b);

            if (b == 0xf7)
                messages.emplace_back();
        }

        messages.pop_back();
        return messages;
    }

    /** A fresh folder of its own, removed with what is in it at the end. */
    struct Scratch
    {
        Scratch()   { folder.createDirectory(); }
        ~Scratch()  { folder.deleteRecursively(); }

        juce::File write (const juce::String& name, const Bytes& bytes) const
        {
            const auto file = folder.getChildFile (name);
            juce::FileOutputStream out (file);
            out.setPosition (0);
            out.truncate();
            out.write (bytes.data(), bytes.size());
            return file;
        }

        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("vurolab-firmware-" + juce::Uuid().toString());
    };
}
