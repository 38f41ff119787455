// A layout the device sends, on its whole way through the editor.
//
// The input's first byte says whether the rest arrived compressed ("LYTCnn")
// or as it is ("LYT_nn"); the rest is what arrived. It is read, decompressed,
// taken by its data version, upgraded and stored as a slot's layout, as a
// pull does; then pushed back as the editor pushes it and read again. Along
// the way every received layout must reach its slot as a valid layout that a
// file can hold, be pushed and read back without anything left out, and from
// then on give the same layout at every further round trip. The push is taken as the image it compresses (that the
// compressor gives back what it took is the layout codec's own fuzz target's
// concern, and would make each run here a hundred times slower).

#include "project/DocumentFiles.h"
#include "project/LayoutTransfer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    using namespace data_structure;

    /** Stops the run at a broken property, naming its line. */
    void checkAt (bool condition, int line)
    {
        if (condition)
            return;

        std::fprintf (stderr, "property broken at line %d\n", line);
        std::abort();
    }

    #define check(condition) checkAt ((condition), __LINE__)

    /** The slot's layout file, as a pull stores it. */
    juce::ValueTree slotLayoutOf (const v5::Layout& image)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&image);
        return v5::VruoLabLayoutInterface::createValueTree ("LayoutTouch_1", v2::editorSoftwareVersion(),
                                                            { v5::Image (bytes, bytes + sizeof (image)) });
    }

    /** The layout pushed as the editor pushes it, received back and stored in a slot again. */
    juce::ValueTree pushedAndReadAgain (const juce::ValueTree& layout, v5::Layout& received)
    {
        v5::Layout pushedImage;
        check (layout_transfer::writeDeviceImage (layout, pushedImage));

        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&pushedImage);
        const std::vector<std::uint8_t> pushed (bytes, bytes + sizeof (pushedImage));

        int leftOut = 0;
        check (layout_transfer::readReceivedLayout (pushed, false, received, &leftOut) == layout_transfer::ReadProblem::none);
        check (leftOut == 0);

        const auto slot = slotLayoutOf (received);
        check (v5::VruoLabLayoutInterface::isValid (slot));
        return layout_transfer::firstRevisionLayout (slot);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;

    const bool compressed = (data[0] & 1) != 0;
    const std::vector<std::uint8_t> received (data + 1, data + size);

    v5::Layout image;
    int leftOut = 0;
    layout_transfer::readReceivedLayout (received, compressed, image, &leftOut);

    const auto slot = slotLayoutOf (image);
    check (v5::VruoLabLayoutInterface::isValid (slot));
    check (document_files::checkWritable (*slot.createXml()).wasOk());

    const auto layout = layout_transfer::firstRevisionLayout (slot);

    v5::Layout once, twice;
    const auto first = pushedAndReadAgain (layout, once);

    // No element is lost on the way (the editor writes both footswitch slots whatever the count said).
    check (once.gridElementCount == image.gridElementCount && once.keyboardCount == image.keyboardCount);

    // The first push writes a style of a kind the editor does not know as 255; from then on
    // the round trip changes nothing.
    check (pushedAndReadAgain (first, twice).isEquivalentTo (first));
    return 0;
}
