#pragma once

#include "model/DataVersions.h"
#include "model/RecordCodec.h"
#include "model/records_v1/LayoutUpgrades.h"
#include "model/records_v1/ProjectUpgrades.h"
#include "model/records_v4_v5/LayoutDocuments.h"
#include "model/records_v4_v5/LayoutImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

/*
    What the image fuzz targets share: the frames of each data version, its
    reader, validator and writer, the upgrade chains to the current version,
    and the property every image must keep on its way through them.
*/
namespace image_checks
{
    using namespace data_structure;
    using Bytes = std::vector<std::uint8_t>;

    /** Stops the run at a broken property, naming its line. */
    inline void checkAt (bool condition, int line)
    {
        if (condition)
            return;

        std::fprintf (stderr, "property broken at line %d\n", line);
        std::abort();
    }

    #define check(condition) image_checks::checkAt ((condition), __LINE__)

    inline ConstPackedBytes windowOf (const Bytes& bytes) { return { bytes.data(), bytes.size() }; }
    inline PackedBytes windowOf (Bytes& bytes)            { return { bytes.data(), bytes.size() }; }

    inline bool validates (int version, const juce::ValueTree& tree)
    {
        switch (version)
        {
            case 1: return v1::isValid (tree);
            case 2: return v2::isValid (tree);
            case 3: return v3::isValid (tree);
            case 4: return v4::isValid (tree);
            case 5: return v5::isValid (tree);
            default: return false;
        }
    }

    /** Whether a record's only fault is a union left empty by a type code that chooses no record. */
    inline bool onlyUnknownKind (int version, const juce::ValueTree& record)
    {
        static const juce::Identifier unions[] = { "GridElementAttribute", "KeyboardUnionInterface",
                                                   "ButtonAttributesUnion", "FootswitchAttributesUnion" };

        if (validates (version, record))
            return true;

        if (record.getNumChildren() == 0)
            return std::find (std::begin (unions), std::end (unions), record.getType()) != std::end (unions);

        bool excused = false;

        for (const auto& child : record)
        {
            if (validates (version, child))
                continue;

            if (! onlyUnknownKind (version, child))
                return false;

            excused = true;
        }

        return excused;
    }

    /**
        The tree without its elements of a kind the version does not know. The
        readers give such an element an empty union, which no validator accepts,
        and whoever takes layouts from outside leaves them out; any other fault
        in an element is the reader's, and ends the run.
    */
    inline juce::ValueTree withoutUnknownKinds (int version, const juce::ValueTree& tree)
    {
        auto copy = tree.createCopy();

        std::function<void (juce::ValueTree)> strip = [&] (juce::ValueTree t)
        {
            for (int i = t.getNumChildren(); --i >= 0;)
            {
                auto child = t.getChild (i);

                if ((child.hasType ("GridElement") || child.hasType ("Keyboard") || child.hasType ("Footswitch"))
                    && ! validates (version, child))
                {
                    check (onlyUnknownKind (version, child));
                    t.removeChild (i, nullptr);
                }
                else
                {
                    strip (child);
                }
            }
        };

        strip (copy);
        return copy;
    }

    //==============================================================================
    inline std::size_t layoutFrameSize (int version)  { return version <= 3 ? 12320 : records_v4_v5::layoutImageSize; }
    inline std::size_t projectFrameSize (int version) { return version <= 3 ? oldProjectImageSize : projectImageSize; }

    /** What the editor writes a layout into: 0xFF, and from version 4 on two empty footswitch slots. */
    inline Bytes makeBlankLayoutFrame (int version)
    {
        Bytes frame (layoutFrameSize (version), 0xff);

        if (version >= 4)
            writeBlankLayoutV5 (windowOf (frame));

        return frame;
    }

    /** What the editor writes a project into: 0xFF with an empty data block, or the blank project of version 4 on. */
    inline Bytes makeBlankProjectFrame (int version)
    {
        Bytes frame (projectFrameSize (version), 0xff);

        if (version >= 4)
            makeBlankProjectImage (windowOf (frame));
        else
            frame[frame.size() - 2] = frame[frame.size() - 1] = 0;

        return frame;
    }

    // The blank frames are made once: every input needs several, and a run takes millions of inputs.
    inline const Bytes& blankLayoutFrame (int version)
    {
        static const Bytes frames[] = { {}, makeBlankLayoutFrame (1), makeBlankLayoutFrame (2), makeBlankLayoutFrame (3),
                                        makeBlankLayoutFrame (4), makeBlankLayoutFrame (5) };
        return frames[version];
    }

    inline const Bytes& blankProjectFrame (int version)
    {
        static const Bytes frames[] = { {}, makeBlankProjectFrame (1), makeBlankProjectFrame (2), makeBlankProjectFrame (3),
                                        makeBlankProjectFrame (4), makeBlankProjectFrame (5) };
        return frames[version];
    }

    /** The bytes laid over a frame from its start, cut to the frame's size. */
    inline Bytes laidOver (Bytes frame, const std::uint8_t* data, std::size_t size)
    {
        std::copy (data, data + std::min (size, frame.size()), frame.begin());
        return frame;
    }

    //==============================================================================
    /**
        Reads a record of one data version from an image. Bytes fewer than the
        frame must be refused with std::out_of_range (an invalid tree here) and
        never read past; any other exception is a finding and ends the run.
    */
    inline juce::ValueTree readImage (int version, const juce::Identifier& record, const Bytes& image)
    {
        const auto& codec = codecOf (version, record);

        try
        {
            auto tree = codec.read (windowOf (image));
            check (image.size() >= codec.size());
            return tree;
        }
        catch (const std::out_of_range&)
        {
            check (image.size() < codec.size());
            return {};
        }
    }

    /** The tree written by its version's writer into a blank frame; nothing may be written past the frame. */
    inline Bytes writeImage (int version, const juce::ValueTree& tree, const Bytes& frame)
    {
        const auto size = frame.size();
        Bytes image (size + 16, 0x5a);
        std::copy (frame.begin(), frame.end(), image.begin());
        codecOf (version, tree.getType()).write (tree, windowOf (image));

        check (std::all_of (image.begin() + (std::ptrdiff_t) size, image.end(), [] (auto b) { return b == 0x5a; }));
        image.resize (size);
        return image;
    }

    /** The grid elements and keyboards of every layout in a tree, whatever their kind. */
    inline int elementsIn (const juce::ValueTree& tree)
    {
        int count = tree.hasType ("GridElement") || tree.hasType ("Keyboard") ? 1 : 0;

        if (count == 0)
            for (const auto& child : tree)
                count += elementsIn (child);

        return count;
    }

    /**
        The tree of an image must be valid (but for elements of unknown kinds,
        when they are allowed, which are left out) and be written back whole into its
        frame without losing an element. The first write may settle what the
        image left open (the writer fills both footswitch slots whatever the
        count said, and writes a style of a kind it does not know as none);
        from then on the round trip changes nothing, tree or bytes.
    */
    inline void checkRoundTrip (int version, const juce::ValueTree& read, const Bytes& frame, bool unknownKindsAllowed)
    {
        // A button of no known kind cannot be written (the writer refuses it with
        // std::runtime_error): such elements are left out first, as the editor does.
        const auto tree = unknownKindsAllowed ? withoutUnknownKinds (version, read) : read;
        check (validates (version, tree));

        const auto once = writeImage (version, tree, frame);
        const auto settled = readImage (version, tree.getType(), once);
        check (validates (version, settled));
        check (elementsIn (settled) == elementsIn (tree));

        // The same bytes read as the same tree.
        check (writeImage (version, settled, frame) == once);
    }

    //==============================================================================
    using Step = void (*) (ConstPackedBytes, PackedBytes, UpgradeNotes*);

    inline void step (Bytes& image, std::size_t size, Step convert, UpgradeNotes& notes)
    {
        Bytes next (size, 0xff);
        convert (windowOf (image), windowOf (next), &notes);
        image.swap (next);
    }

    /** A layout image of an older data version taken to the current one, as the editor opens and pulls them. */
    inline Bytes upgradeLayout (int version, Bytes image, UpgradeNotes& notes)
    {
        if (version == 1) step (image, 12320, convertLayoutV1ToV2, notes);
        if (version <= 2) step (image, 7880, convertLayoutV2ToV5, notes);
        if (version == 3) step (image, 7880, convertLayoutV3ToV4, notes);
        if (version >= 3 && version <= 4) step (image, 7880, convertLayoutV4ToV5, notes);
        return image;
    }

    inline Bytes upgradeProject (int version, Bytes image, UpgradeNotes& notes)
    {
        if (version == 2) step (image, oldProjectImageSize, convertProjectV2ToV3, notes);
        if (version <= 3) step (image, projectImageSize, convertProjectV3ToV4, notes);
        if (version <= 4) step (image, projectImageSize, convertProjectV4ToV5, notes);
        return image;
    }

    //==============================================================================
    /** The grid elements and keyboards of a tree that its version accepts each on its own. */
    inline int validElementsIn (int version, const juce::ValueTree& holder)
    {
        int count = 0;

        for (const auto& child : holder)
            if ((child.hasType ("GridElement") || child.hasType ("Keyboard")) && validates (version, child))
                ++count;

        return count;
    }

    /** The elements a layout of its version holds where the current version has room for them. */
    inline int keptElementsOf (int version, const juce::ValueTree& layout)
    {
        return validElementsIn (version, version <= 3 ? layout.getChildWithName ("MainLayout") : layout);
    }

    /** Elements of the half that the current version does not have. */
    inline int alternateElementsOf (int version, const juce::ValueTree& layout)
    {
        return version <= 3 ? validElementsIn (version, layout.getChildWithName ("AltLayout")) : 0;
    }

    /**
        An upgrade that reports nothing left out keeps every element that the
        old version accepted where the current version has a place for it, and
        there was nothing in the alternate half.
    */
    inline void checkNothingSilentlyLeftOut (int version, const juce::ValueTree& oldLayout, const juce::ValueTree& current,
                                             const UpgradeNotes& notes)
    {
        if (! notes.dropped.empty())
            return;

        check (alternateElementsOf (version, oldLayout) == 0);
        check (validElementsIn (currentDataVersion, current) >= keptElementsOf (version, oldLayout));
    }
}
