#include "LayoutTransfer.h"

#include "device/Uzip.h"
#include "model/records_v1/LayoutUpgrades.h"
#include "model/records_v4_v5/LayoutImage.h"

#include <algorithm>
#include <cstring>

namespace layout_transfer
{
    using namespace data_structure;

    constexpr std::size_t versionOffset = 8;   // in the frame of every data version

    juce::ValueTree firstRevisionLayout (const juce::ValueTree& layoutFile)
    {
        return v5::RevisionsInterface::getLayoutTagOf (layoutFile.getChildWithName (v5::ids::Revisions))
                   .getChildWithName (v5::ids::Layout);
    }

    void stampOwnDataVersion (PackedBytes image, int dataVersion)
    {
        // Whoever reads the image (the upgrades, the device, the next pull) goes by
        // this record: blank, it is an empty slot; naming another version, it is
        // read as one and the layout is lost.
        if (! isBlankImage (image) && image[versionOffset + 1] == dataVersion)
            return;

        // The stamp the upgrades give each version; the current one is the editor's own.
        v1::Version stamp { 'V', (std::uint8_t) dataVersion, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };

        if (dataVersion == currentDataVersion)
            stamp = v2::editorDataVersion();

        std::memcpy (image.sub (versionOffset, sizeof (stamp)).data(), &stamp, sizeof (stamp));
    }

    bool writeDeviceImage (const juce::ValueTree& layout, Layout& image)
    {
        v5::LayoutInterface::createBlankDataStruct (image);

        if (! v5::LayoutInterface::isValid (layout))
            return false;

        try
        {
            // Written whole or not at all: a failure leaves the blank image.
            v5::LayoutInterface::createDataStruct (layout, image);

            // The device reads the image by its stamp, whatever the tree claimed.
            stampOwnDataVersion (bytesOf (image), currentDataVersion);
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    std::vector<std::uint8_t> compress (const Layout& image)
    {
        std::vector<std::uint8_t> compressed (uzip::maxCompressedSize (imageSize));
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&image);
        compressed.resize (uzip::compress (bytes, imageSize, compressed.data(), compressed.size()));
        return compressed;
    }

    std::vector<std::uint8_t> compressLayout (const juce::ValueTree& layout)
    {
        Layout image;

        if (! writeDeviceImage (layout, image))
            return {};

        return compress (image);
    }

    namespace
    {
        std::string withSlotDigits (const char* prefix, int slot)
        {
            slot = juce::jlimit (0, 99, slot);
            return std::string (prefix) + char ('0' + slot / 10) + char ('0' + slot % 10);
        }
    }

    std::string pushFileName (int slot)
    {
        return withSlotDigits ("LYTC", slot);
    }

    juce::MidiMessage layoutRequest (int slot)
    {
        // A File Dump Request to device 01 from the editor's own id 40, for "BIN " "LYT_nn".
        const auto name = withSlotDigits ("LYT_", slot);
        std::vector<std::uint8_t> body { 0x7e, 0x01, 0x07, 0x03, 0x40, 'B', 'I', 'N', ' ' };
        body.insert (body.end(), name.begin(), name.end());
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }

    std::vector<juce::MidiMessage> programSelect (int slot)
    {
        return { juce::MidiMessage::controllerEvent (1, 0, 127),
                 juce::MidiMessage::controllerEvent (1, 32, 1),
                 juce::MidiMessage::programChange (1, juce::jlimit (0, 127, slot)) };
    }

    juce::MidiMessage projectPushedCommand()
    {
        const std::uint8_t body[] = { 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x04 };
        return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
    }

    void fillEmptyLayout (Layout& image)
    {
        v5::LayoutInterface::createBlankDataStruct (image);
        image.version = v2::editorDataVersion();
        image.gridElementCount = 0;
        image.keyboardCount = 0;
        image.footswitchCount = Layout::footswitchSlots;
    }

    bool holdsLayout (const Layout& image)
    {
        return image.version.isValid()
                && image.gridElementCount <= Layout::maxGridElements
                && image.keyboardCount <= Layout::maxKeyboards
                && image.footswitchCount <= Layout::footswitchSlots;
    }

    namespace
    {
        using Bytes = std::vector<std::uint8_t>;

        PackedBytes windowOf (Bytes& b)             { return { b.data(), b.size() }; }
        ConstPackedBytes windowOf (const Bytes& b)  { return { b.data(), b.size() }; }

        /**
            The image as the device stored it: decompressed, or the received bytes
            as they are. Compressed images of versions 1 to 3 decode to their
            larger frame, so the room for that is given; the caller checks the
            size against the version.
        */
        bool unpack (const Bytes& data, bool compressed, Bytes& stored)
        {
            if (! compressed)
            {
                stored = data;
                return true;
            }

            stored.assign (oldImageSize, 0xff);
            const auto decoded = uzip::decompress (data.data(), data.size(), stored.data(), stored.size());
            stored.resize (decoded);
            return decoded == imageSize || decoded == oldImageSize;
        }

        /** Versions 1 to 3 to the current one; what the upgrades leave blank stays blank. */
        void upgradeOldImage (int major, const Bytes& stored, Layout& image)
        {
            Bytes version2 (oldImageSize, 0xff);

            if (major == 3)
            {
                Bytes version4 (imageSize, 0xff);
                convertLayoutV3ToV4 (windowOf (stored), windowOf (version4));
                convertLayoutV4ToV5 (windowOf (version4), bytesOf (image));
                return;
            }

            if (major == 1)
            {
                if (! isBlankImage (windowOf (stored)))
                    convertLayoutV1ToV2 (windowOf (stored), windowOf (version2));
            }
            else
            {
                version2 = stored;
            }

            convertLayoutV2ToV5 (windowOf (version2), bytesOf (image));
        }
    }

    namespace
    {
        /** Keeps the records for which `isKnown` holds, in order, at the front; blanks the rest. */
        template <typename Record, typename Predicate>
        int keepKnownRecords (Record* records, std::uint8_t& count, Predicate isKnown)
        {
            std::uint8_t kept = 0;

            for (int i = 0; i < count; ++i)
            {
                if (! isKnown (records[i]))
                    continue;

                if (kept != i)
                    records[kept] = records[i];

                ++kept;
            }

            const int leftOut = count - kept;

            for (int i = kept; i < count; ++i)
                std::memset (&records[i], 0xff, sizeof (Record));

            count = kept;
            return leftOut;
        }

        template <typename Record, typename Reader>
        bool readsAsValidRecord (const Record& record, Reader read)
        {
            try
            {
                return v5::validateByType (read (currentDataVersion, record));
            }
            catch (const std::exception&)
            {
                return false;
            }
        }
    }

    int leaveOutUnknownElements (Layout& image)
    {
        if (! holdsLayout (image))
            return 0;

        return keepKnownRecords (image.gridElements, image.gridElementCount, [] (const v5::GridElement& record)
               {
                   return readsAsValidRecord (record, records_v4_v5::readGridElement);
               })
             + keepKnownRecords (image.keyboards, image.keyboardCount, [] (const v5::Keyboard& record)
               {
                   return readsAsValidRecord (record, records_v4_v5::readKeyboard);
               });
    }

    ReadProblem readReceivedLayout (const std::vector<std::uint8_t>& data, bool compressed, Layout& image, int* leftOut)
    {
        if (leftOut != nullptr)
            *leftOut = 0;

        auto problem = ReadProblem::none;
        Bytes stored;

        std::memset (&image, 0xff, sizeof (image));

        if (! unpack (data, compressed, stored) || stored.size() < 10)
        {
            problem = ReadProblem::unreadable;
        }
        else
        {
            const int major = stored[9];
            const auto needed = major >= 4 ? imageSize : oldImageSize;

            if (major < 1 || major > 5)
                problem = ReadProblem::unknownVersion;
            else if (stored.size() < needed || (compressed && stored.size() != needed))
                problem = ReadProblem::unreadable;
            else
            {
                // The elements the surface layout counts (both frames count them at bytes 20 and 21),
                // so that those an upgrade had to leave out are counted with the rest.
                const int offered = std::min<int> (stored[20], Layout::maxGridElements) + std::min<int> (stored[21], Layout::maxKeyboards);

                try
                {
                    if (major == 5)
                        std::memcpy (&image, stored.data(), imageSize);
                    else if (major == 4)
                        convertLayoutV4ToV5 ({ stored.data(), imageSize }, bytesOf (image));
                    else
                        upgradeOldImage (major, stored, image);
                }
                catch (const std::exception&)
                {
                    problem = ReadProblem::unreadable;
                }

                if (problem == ReadProblem::none && ! holdsLayout (image))
                    problem = ReadProblem::blank;

                if (problem == ReadProblem::none)
                {
                    const int leftByUpgrade = major < 5 ? std::max (0, offered - image.gridElementCount - image.keyboardCount) : 0;
                    const int removed = leaveOutUnknownElements (image);

                    if (leftOut != nullptr)
                        *leftOut = leftByUpgrade + removed;
                }
            }
        }

        if (problem != ReadProblem::none)
            fillEmptyLayout (image);

        return problem;
    }
}
