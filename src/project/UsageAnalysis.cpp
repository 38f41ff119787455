#include "UsageAnalysis.h"

#include "model/RecordInterfaces.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace
{
    using namespace data_structure;

    enum GridElementType : std::uint8_t { keyType = 0, buttonType = 10, fader1DType = 20, fader2DType = 21, apiZoneType = 200 };

    constexpr int numChannels = 16, numOutputs = 24;

    /** The controller bytes of a key and of the keys of a keyboard: pressure, X, Y, X relative, Y relative. */
    constexpr int keyControllerBytes[] = { 19, 25, 31, 37, 44 };

    bool isEnabled (std::uint8_t packed)    { return (packed & 1) == 0; }

    void countController (CCUsageTable& table, int channel, std::uint8_t packed)
    {
        if (isEnabled (packed))
            ++table.counts[(size_t) (channel & 15)][(size_t) (packed >> 1)];
    }

    bool allBytesAre (const std::uint8_t* bytes, std::size_t size, std::uint8_t value)
    {
        return std::all_of (bytes, bytes + size, [value] (std::uint8_t b) { return b == value; });
    }

    /** Controllers 0, 6, 96, 97, 100, 101 and 120 to 127 have fixed meanings and are never offered. */
    bool isReservedController (int number)
    {
        return number == 0 || number == 6 || number == 96 || number == 97 || number == 100 || number == 101 || number >= 120;
    }

    /** A project image with blank slots, then written from the project tree. */
    std::unique_ptr<v5::Project> projectImageOf (const juce::ValueTree& project)
    {
        auto image = std::make_unique<v5::Project>();
        v5::VuroLabProjectInterface::createBlankDataStruct (bytesOf (*image));
        v5::VuroLabProjectInterface::createDataStruct (project, bytesOf (*image));
        return image;
    }

    /** An image header whose id or version record is all 0xFF holds nothing. */
    template <typename Image>
    bool isBlankHeader (const Image& image)
    {
        const auto version = bytesOf (image.version);
        return allBytesAre (image.uniqueID, sizeof (image.uniqueID), 0xff) || allBytesAre (version.data(), version.size(), 0xff);
    }

    /** A slot holds a layout when its header is not blank and its counts are within the image. */
    bool isUsedSlot (const v5::Layout& layout)
    {
        return ! isBlankHeader (layout)
            && layout.gridElementCount <= v5::Layout::maxGridElements
            && layout.keyboardCount <= v5::Layout::maxKeyboards
            && layout.footswitchCount <= v5::Layout::footswitchSlots;
    }

    void add (CCUsageTable& total, const CCUsageTable& more)
    {
        for (size_t channel = 0; channel < total.counts.size(); ++channel)
            for (size_t controller = 0; controller < total.counts[channel].size(); ++controller)
                total.counts[channel][controller] = static_cast<std::uint16_t> (total.counts[channel][controller]
                                                                                + more.counts[channel][controller]);
    }

    void add (CvOutputUsage& total, const CvOutputUsage& more)
    {
        for (size_t i = 0; i < total.counts.size(); ++i)
            total.counts[i] = static_cast<std::uint16_t> (total.counts[i] + more.counts[i]);
    }

    //==============================================================================
    void countSingleOutput (CvOutputUsage& usage, std::uint8_t packed)
    {
        if (isEnabled (packed) && (packed >> 1) < numOutputs)
            ++usage.counts[(size_t) (packed >> 1)];
    }

    /** A run of outputs from the block's first one, one per enabled signal, cut at the last output. */
    void countNoteBlock (CvOutputUsage& usage, std::uint8_t first, int signals)
    {
        if (! isEnabled (first))
            return;

        const auto start = first >> 1;
        const auto end = juce::jmin (start + signals, numOutputs);

        for (int output = start; output < end; ++output)
            ++usage.counts[(size_t) output];
    }

    /** Gate, 1 V per octave and, for keys and keyboards, the six gesture outputs that are enabled. */
    int noteBlockSignals (const std::uint8_t* attributes, int flagsByte, bool withGestures)
    {
        int signals = (attributes[flagsByte] & 1) + ((attributes[flagsByte] >> 1) & 1);

        if (withGestures)
            for (int gesture : { 49, 54, 59, 64, 69, 76 })
                signals += isEnabled (attributes[gesture]) ? 1 : 0;

        return signals;
    }
}

//==============================================================================
CCUsageTable countGridElementCCUsage (const v5::GridElement& element)
{
    CCUsageTable table;
    const auto* a = element.attributes;
    const auto channel = a[1] & 15;

    switch (element.type)
    {
        case keyType:
            for (auto b : keyControllerBytes)
                countController (table, channel, a[b]);
            break;

        case buttonType:
            if (a[3] == 1)
            {
                countController (table, channel, a[4]);

                if (! (isEnabled (a[4]) && a[6] == a[4]))
                    countController (table, channel, a[6]);
            }
            break;

        case fader1DType:
            countController (table, channel, a[7]);
            countController (table, channel, a[14]);
            break;

        case fader2DType:
            countController (table, channel, a[7]);
            countController (table, channel, a[13]);
            countController (table, channel, a[21]);
            break;

        default:
            break;
    }

    return table;
}

CCUsageTable countKeyboardCCUsage (const v5::Keyboard& keyboard)
{
    CCUsageTable table;
    const auto* a = keyboard.keyAttributes;
    const auto flags = keyboard.keyboardAttributes[120 - 104];
    const auto mpeEnabled = (flags & 4) != 0;
    const auto masterOnLast = (flags & 8) != 0;
    auto row = a[1] & 15;

    if (mpeEnabled)
    {
        const auto memberChannels = row;
        row = masterOnLast ? 15 : 0;

        if (! masterOnLast && (keyboard.keyboardAttributes[119 - 104] & 7) != 7)
            for (int member = 1; member <= memberChannels; ++member)
                ++table.counts[(size_t) member][74];
    }

    for (auto b : keyControllerBytes)
        countController (table, row, a[b]);

    return table;
}

CCUsageTable countProjectCCUsage (const v5::Project& project)
{
    CCUsageTable total;

    if (isBlankHeader (project))
        return total;

    for (const auto& layout : project.layouts)
    {
        if (! isUsedSlot (layout))
            continue;

        for (int i = 0; i < layout.keyboardCount; ++i)
            add (total, countKeyboardCCUsage (layout.keyboards[i]));

        for (int i = 0; i < layout.gridElementCount; ++i)
            add (total, countGridElementCCUsage (layout.gridElements[i]));
    }

    return total;
}

std::vector<std::uint8_t> findLeastUsedControllers (const juce::ValueTree& project, int channel, std::size_t count,
                                                    const std::vector<std::uint8_t>& ownValues)
{
    if (channel < 0 || channel >= numChannels)
        throw std::out_of_range ("invalid channel");

    auto uses = countProjectCCUsage (*projectImageOf (project)).counts[(size_t) channel];

    for (auto own : ownValues)
        if (own < uses.size() && uses[own] > 0)
            --uses[own];

    std::vector<std::uint8_t> candidates;

    for (int number = 0; number < 128; ++number)
        if (! isReservedController (number))
            candidates.push_back ((std::uint8_t) number);

    count = juce::jmin (count, candidates.size());
    std::partial_sort (candidates.begin(), candidates.begin() + (std::ptrdiff_t) count, candidates.end(),
                       [&uses] (std::uint8_t a, std::uint8_t b) { return uses[a] != uses[b] ? uses[a] < uses[b] : a < b; });
    candidates.resize (count);
    return candidates;
}

int findFreeAPIZoneIndex (const juce::ValueTree& project)
{
    const auto image = projectImageOf (project);
    std::array<bool, 256> used {};

    if (! isBlankHeader (*image))
        for (const auto& layout : image->layouts)
            if (isUsedSlot (layout))
                for (int i = 0; i < layout.gridElementCount; ++i)
                    if (layout.gridElements[i].type == apiZoneType)
                        used[layout.gridElements[i].attributes[0]] = true;

    for (int index = 0; index < (int) used.size(); ++index)
        if (! used[(size_t) index])
            return index;

    return -1;
}

//==============================================================================
CvOutputUsage countKeyboardCvOutputUsage (const v5::Keyboard& keyboard)
{
    CvOutputUsage usage;
    const auto voices = keyboard.keyboardAttributes[121 - 104] & 15;
    countNoteBlock (usage, keyboard.keyAttributes[47], noteBlockSignals (keyboard.keyAttributes, 48, true) * voices);
    return usage;
}

CvOutputUsage countGridElementCvOutputUsage (const v5::GridElement& element)
{
    CvOutputUsage usage;
    const auto* a = element.attributes;

    switch (element.type)
    {
        case keyType:
            countNoteBlock (usage, a[47], noteBlockSignals (a, 48, true));
            break;

        case buttonType:
            if (a[3] == 0)
                countNoteBlock (usage, a[5], noteBlockSignals (a, 6, false));
            else if (a[3] == 3)
                countSingleOutput (usage, a[4]);
            break;

        case fader1DType:
            countSingleOutput (usage, a[15]);
            countSingleOutput (usage, a[20]);
            break;

        case fader2DType:
            countSingleOutput (usage, a[22]);
            countSingleOutput (usage, a[27]);
            countSingleOutput (usage, a[32]);
            break;

        default:
            break;
    }

    return usage;
}

CvOutputUsage countFootswitchCvOutputUsage (const std::uint8_t* footswitch)
{
    CvOutputUsage usage;

    switch ((footswitch[2] >> 1) & 15)
    {
        case 0:  countNoteBlock (usage, footswitch[4], noteBlockSignals (footswitch, 5, false)); break;
        case 3:  countSingleOutput (usage, footswitch[3]); break;
        case 4:  countSingleOutput (usage, footswitch[9]); break;
        default: break;
    }

    return usage;
}

CvOutputUsage countLayoutCvOutputUsage (const v5::Layout& layout)
{
    CvOutputUsage total;

    // The counts come from the image's header: never read beyond the slots it has.
    const auto keyboards = juce::jmin ((int) layout.keyboardCount, v5::Layout::maxKeyboards);
    const auto gridElements = juce::jmin ((int) layout.gridElementCount, v5::Layout::maxGridElements);
    const auto footswitches = juce::jmin ((int) layout.footswitchCount, v5::Layout::footswitchSlots);

    for (int i = 0; i < keyboards; ++i)
        add (total, countKeyboardCvOutputUsage (layout.keyboards[i]));

    for (int i = 0; i < gridElements; ++i)
        add (total, countGridElementCvOutputUsage (layout.gridElements[i]));

    for (int i = 0; i < footswitches; ++i)
        add (total, countFootswitchCvOutputUsage (layout.footswitches[i]));

    return total;
}

int findLeastUsedCvOutput (const v5::Layout& layout, const CvOutputUsage& own)
{
    const auto total = countLayoutCvOutputUsage (layout);
    int best = 0, bestCount = -1;

    for (int output = 0; output < numOutputs; ++output)
    {
        const auto count = juce::jmax (0, (int) total.counts[(size_t) output] - (int) own.counts[(size_t) output]);

        if (bestCount < 0 || count < bestCount)
        {
            best = output;
            bestCount = count;
        }
    }

    return best;
}
