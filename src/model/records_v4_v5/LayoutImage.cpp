#include "LayoutImage.h"

#include "model/DataVersions.h"
#include "model/RecordCodec.h"
#include "model/RecordInterfaces.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace data_structure::records_v4_v5
{
    namespace
    {
        namespace id = v5::ids;

        /** The converters one data version uses for the records of its frame, looked up once. */
        struct FrameCodecs
        {
            explicit FrameCodecs (int version)
                : gridElement (codecOf (version, id::GridElement)),
                  keyboard (codecOf (version, id::Keyboard)),
                  footswitch (codecOf (4, id::Footswitch)),
                  uniqueID (*schemaOfVersion (version).findOwnDeclaration (id::Layout)->findProperty ("uniqueID"))
            {
            }

            const RecordCodec& gridElement;
            const RecordCodec& keyboard;
            const RecordCodec& footswitch;
            const PropertyHolderBase& uniqueID;
        };

        const FrameCodecs& frameCodecs (int version)
        {
            switch (version)
            {
                case 4: { static const FrameCodecs c (4); return c; }
                case 5: { static const FrameCodecs c (5); return c; }
                default: break;
            }

            throw std::out_of_range ("the 7880-byte layout image belongs to data versions 4 and 5, not "
                                     + std::to_string (version));
        }

        /** How many records of a kind to read: a count the image cannot hold means none. */
        int trustedCount (std::uint8_t count, int slots) { return count <= slots ? count : 0; }

        v1::Version versionToWrite (int dataVersion, const juce::ValueTree& layout)
        {
            const auto version = layout.getChildWithName (id::VersionVuroData);

            // A layout is of its data version even when it does not say so (the record
            // is optional from version 4 on); an image stamped blank would read as no
            // layout at all. Version 4 images carry the stamp the upgrades give them.
            if (! version.isValid() && layout.isValid())
            {
                if (dataVersion == currentDataVersion)
                    return v2::editorDataVersion();

                return { 'V', 4, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };
            }

            v1::Version record;
            std::memset (&record, 0xff, sizeof (record));
            v2::readVersionProperties (version, record);

            // A record's empty commit text still ends at a zero byte: left all 0xFF, the record
            // would read as unwritten, and the device and the next pull would see an empty slot.
            // (With no record at all, the image stays blank.)
            if (version.isValid() && version.hasProperty ("commit") && version["commit"].toString().isEmpty())
                record.commit[0] = 0;

            return record;
        }
    }

    void fillEmptyFootswitch (std::uint8_t* slot)
    {
        std::memset (slot, 0xff, v5::Layout::footswitchSize);
        slot[0] = 0x01;     // to the USB device only
        slot[1] = 0x00;     // channel 0, group 0
        slot[2] = 0x0a;     // not latched, type 5: a disabled pedal
    }

    void fillBlankLayout (v5::Layout& image)
    {
        std::memset (&image, 0xff, sizeof (image));

        for (auto* slot : image.footswitches)
            fillEmptyFootswitch (slot);
    }

    std::uint16_t newLayoutId()
    {
        return static_cast<std::uint16_t> (juce::Uuid().getNode() & 0xffff);
    }

    void fillEmptyLayout (v5::Layout& image)
    {
        fillBlankLayout (image);

        const auto id = newLayoutId();
        std::memset (image.uniqueID, 0, sizeof (image.uniqueID));
        image.uniqueID[0] = static_cast<std::uint8_t> (id);
        image.uniqueID[1] = static_cast<std::uint8_t> (id >> 8);
        image.version = v2::editorDataVersion();
        image.gridElementCount = 0;
        image.keyboardCount = 0;
        image.footswitchCount = v5::Layout::footswitchSlots;
    }

    bool isBlankLayout (const v5::Layout& image)
    {
        return ! image.version.isValid();
    }

    void writeLayout (int dataVersion, const juce::ValueTree& layout, v5::Layout& image)
    {
        const auto& codecs = frameCodecs (dataVersion);

        // Everything goes into a copy first: the caller's image changes only
        // once every element has been written.
        auto out = image;

        writeImageId (out.uniqueID, codecs.uniqueID, layout);
        out.version = versionToWrite (dataVersion, layout);
        out.gridElementCount = 0;
        out.keyboardCount = 0;
        out.footswitchCount = v5::Layout::footswitchSlots;

        if (dataVersion == currentDataVersion)
            out.unused = 0xff;

        for (auto* slot : out.footswitches)
            fillEmptyFootswitch (slot);

        int footswitchIndex = 0;

        for (const auto& child : layout)
        {
            if (child.hasType (id::GridElement))
            {
                if (out.gridElementCount < v5::Layout::maxGridElements)
                {
                    auto& slot = out.gridElements[out.gridElementCount++];
                    std::memset (&slot, 0xff, sizeof (slot));
                    codecs.gridElement.write (child, bytesOf (slot));
                }
            }
            else if (child.hasType (id::Keyboard))
            {
                if (out.keyboardCount < v5::Layout::maxKeyboards)
                {
                    auto& slot = out.keyboards[out.keyboardCount++];
                    std::memset (&slot, 0xff, sizeof (slot));
                    codecs.keyboard.write (child, bytesOf (slot));
                }
            }
            else if (child.hasType (id::Footswitch))
            {
                if (footswitchIndex < out.footswitchCount)
                {
                    auto* slot = out.footswitches[footswitchIndex++];
                    codecs.footswitch.write (child, { slot, v5::Layout::footswitchSize });
                }
            }
        }

        image = out;
    }

    juce::ValueTree readLayout (int dataVersion, const v5::Layout& image)
    {
        if (isBlankLayout (image))
        {
            // No layout in this image: what it stands for is an empty layout.
            v5::Layout empty;
            fillEmptyLayout (empty);
            return readLayout (dataVersion, empty);
        }

        const auto& codecs = frameCodecs (dataVersion);
        juce::ValueTree layout (id::Layout);

        codecs.uniqueID.set (layout, static_cast<juce::int64> (readImageId (image.uniqueID)), nullptr);

        for (int i = 0; i < trustedCount (image.gridElementCount, v5::Layout::maxGridElements); ++i)
            layout.appendChild (codecs.gridElement.read (bytesOf (image.gridElements[i])), nullptr);

        for (int i = 0; i < trustedCount (image.keyboardCount, v5::Layout::maxKeyboards); ++i)
            layout.appendChild (codecs.keyboard.read (bytesOf (image.keyboards[i])), nullptr);

        for (int i = 0; i < trustedCount (image.footswitchCount, v5::Layout::footswitchSlots); ++i)
            layout.appendChild (codecs.footswitch.read ({ image.footswitches[i], v5::Layout::footswitchSize }), nullptr);

        layout.appendChild (v2::VersionVuroDataInterface::createValueTree (image.version), nullptr);
        return layout;
    }

    void writeGridElement (int dataVersion, const juce::ValueTree& element, v5::GridElement& record)
    {
        frameCodecs (dataVersion).gridElement.writeWhole (element, bytesOf (record));
    }

    void writeKeyboard (int dataVersion, const juce::ValueTree& keyboard, v5::Keyboard& record)
    {
        frameCodecs (dataVersion).keyboard.writeWhole (keyboard, bytesOf (record));
    }

    juce::ValueTree readGridElement (int dataVersion, const v5::GridElement& record)
    {
        return frameCodecs (dataVersion).gridElement.read (bytesOf (record));
    }

    juce::ValueTree readKeyboard (int dataVersion, const v5::Keyboard& record)
    {
        return frameCodecs (dataVersion).keyboard.read (bytesOf (record));
    }

    int midiChannelOf (int dataVersion, const juce::ValueTree& element)
    {
        v5::GridElement record;
        std::memset (&record, 0xff, sizeof (record));

        try
        {
            frameCodecs (dataVersion).gridElement.write (element, bytesOf (record));
        }
        catch (const std::runtime_error&)
        {
            return 0;   // a button without a message record sends nothing
        }

        // Keys, buttons and faders keep their channel in the low bits of byte 1.
        switch (record.type)
        {
            case 0: case 10: case 20: case 21:
                return record.attributes[1] & 0x0f;

            default:
                return 0;
        }
    }
}
