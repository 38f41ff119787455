// The layout image of every data version, read on its own and upgraded.
//
// The first byte picks the data version (1 to 5, its low seven bits modulo 5)
// and, with its top bit, whether the rest is taken as the image as it is (of
// any size) or laid over the blank frame of that version (so that a short
// input is a layout whose end is blank). A frame too short must be refused
// without a byte read past it. Every layout read must be valid in its version
// but for elements of a kind the version does not know (which are left out, as
// the editor leaves them out), be written back whole into its frame without
// losing an element, and from then on go round unchanged; upgraded to the
// current version it must read as a valid current layout that goes round the
// same way, and what the upgrade leaves out it must say.

#include "ImageChecks.h"

using namespace image_checks;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;

    const int version = 1 + (data[0] & 0x7f) % 5;
    const bool asItIs = (data[0] & 0x80) != 0;

    const auto image = asItIs ? Bytes (data + 1, data + size)
                              : laidOver (Bytes (layoutFrameSize (version), 0xff), data + 1, size - 1);

    const auto layout = readImage (version, "Layout", image);

    if (! layout.isValid())
        return 0;   // too short, and refused

    checkRoundTrip (version, layout, blankLayoutFrame (version), true);

    // The current version has nothing to upgrade.
    if (version == currentDataVersion)
        return 0;

    UpgradeNotes notes;
    const auto frame = Bytes (image.begin(), image.begin() + (std::ptrdiff_t) layoutFrameSize (version));
    const auto upgraded = upgradeLayout (version, frame, notes);
    check (upgraded.size() == layoutFrameSize (currentDataVersion));

    const auto current = readImage (currentDataVersion, "Layout", upgraded);
    checkRoundTrip (currentDataVersion, current, blankLayoutFrame (currentDataVersion), false);
    checkNothingSilentlyLeftOut (version, layout, current, notes);
    return 0;
}
