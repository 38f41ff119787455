// The project image of every data version, read on its own and upgraded.
//
// A project image is large (205336 bytes up to data version 3, 71280 from
// version 4 on) and its layouts are the layout fuzz target's concern, so an
// input is a small patch on the blank project of its version:
//
//     byte 0    the data version (2 to 5, its low seven bits modulo 4); with
//               the top bit set the image is cut short or made longer by
//               1 + byte 1 bytes, which the reader must refuse or ignore
//     byte 1    the slot the layout goes into (its low four bits, modulo the
//               slots of the frame); 0xA0 to 0xAF put it into every slot
//     then      the project's 24-byte header, the slot's layout from its
//               start, and what is left lies at the end of the image (the
//               data block, its length and the settings)
//
// The properties are those of the layout fuzz target, for projects: read,
// valid, written back and read the same, upgraded to the current version as a
// valid project that goes round the same way, and nothing left out unsaid.

#include "ImageChecks.h"

using namespace image_checks;

namespace
{
    constexpr std::size_t headerSize = 24;

    int slotsOf (int version) { return version <= 3 ? 16 : 8; }

    Bytes projectFrom (int version, int slotByte, const std::uint8_t* data, std::size_t size)
    {
        auto image = blankProjectFrame (version);
        const auto layoutSize = layoutFrameSize (version);

        const auto header = std::min (size, headerSize);
        std::copy (data, data + header, image.begin());
        data += header;
        size -= header;

        const auto layout = std::min (size, layoutSize);
        const bool everySlot = (slotByte & 0xf0) == 0xa0;

        for (int slot = 0; slot < slotsOf (version); ++slot)
            if (everySlot || slot == (slotByte & 0x0f) % slotsOf (version))
                std::copy (data, data + layout, image.begin() + (std::ptrdiff_t) (headerSize + (std::size_t) slot * layoutSize));

        data += layout;
        size -= layout;

        // The rest ends where the image ends, within what follows the last slot.
        const auto tail = std::min (size, image.size() - headerSize - (std::size_t) slotsOf (version) * layoutSize);
        std::copy (data, data + tail, image.end() - (std::ptrdiff_t) tail);
        return image;
    }

    juce::ValueTree slotLayout (const juce::ValueTree& project, int slot)
    {
        return project.getChildWithName ("ProjectLayouts").getChild (slot)
                      .getChildWithName ("Revisions").getChildWithName ("LayoutTag").getChildWithName ("Layout");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;

    const int version = 2 + (data[0] & 0x7f) % 4;
    const bool wrongSize = (data[0] & 0x80) != 0;
    const int slotByte = data[1];

    auto image = projectFrom (version, slotByte, data + 2, size - 2);

    if (wrongSize)
    {
        const auto change = 1 + (std::size_t) slotByte;
        image.resize ((slotByte & 1) != 0 ? image.size() + change : image.size() - change, 0xff);
    }

    const auto project = readImage (version, "VuroLabProject", image);

    if (! project.isValid())
        return 0;   // too short, and refused

    checkRoundTrip (version, project, blankProjectFrame (version), true);

    // The current version has nothing to upgrade.
    if (version == currentDataVersion)
        return 0;

    UpgradeNotes notes;
    image.resize (projectFrameSize (version), 0xff);
    const auto upgraded = upgradeProject (version, std::move (image), notes);
    check (upgraded.size() == projectFrameSize (currentDataVersion));

    const auto current = readImage (currentDataVersion, "VuroLabProject", upgraded);
    checkRoundTrip (currentDataVersion, current, blankProjectFrame (currentDataVersion), false);

    // Each slot the current version has keeps what it held; the slots beyond are left out with a note.
    const int oldSlots = project.getChildWithName ("ProjectLayouts").getNumChildren();

    for (int slot = 0; slot < oldSlots; ++slot)
    {
        const auto oldLayout = slotLayout (project, slot);

        if (slot < slotsOf (currentDataVersion))
            checkNothingSilentlyLeftOut (version, oldLayout, slotLayout (current, slot), notes);
        else
            check (! notes.dropped.empty() || keptElementsOf (version, oldLayout) + alternateElementsOf (version, oldLayout) == 0);
    }

    return 0;
}
