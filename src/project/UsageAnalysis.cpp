/*
 * Counts how a project's layouts use MIDI controllers, per channel, and CV outputs, reading binary
 * v5 layout images rather than trees. Per-record counters add into a table the caller owns; layout
 * and project totals are single passes over the records, and the per-element functions wrap the
 * same counters. The totals feed conflict warnings, which list entries used twice or more that an
 * element touches, and the pickers of the least-used controller or output and of a free API zone
 * index. Entry points that take a juce::ValueTree first write the project into a per-thread image
 * through projectImageOf.
 */
#include "UsageAnalysis.h"

#include "MidiCCInfo.h"
#include "model/RecordInterfaces.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace
{
    using namespace data_structure;

    // The element types that counting tells apart; any other type byte counts nothing.
    enum GridElementType : std::uint8_t { keyType = 0, buttonType = 10, fader1DType = 20, fader2DType = 21, apiZoneType = 200 };

    // Rows of the controller table are channels 0 to 15; the CV table has outputs 0 to 23.
    constexpr int numChannels = 16, numOutputs = 24;

    /** The controller bytes of a key and of the keys of a keyboard: pressure, X, Y, X relative, Y relative. */
    constexpr int keyControllerBytes[] = { 19, 25, 31, 37, 44 };

    /** Keyboard attribute bytes, as offsets into the record's keyboard part. */
    constexpr int cc74GestureByte = 119 - 104, mpeFlagsByte = 120 - 104, voiceCountByte = 121 - 104;
    constexpr int cc74GestureNone = 7, mpeEnabledBit = 4, mpeMasterOnLastBit = 8;

    // A packed byte holds an enable flag in bit 0 (clear means enabled) and an index in bits 1 to
    // 7. For example 0x94 is enabled with index 74, while 0x95 is the same index disabled.
    bool isEnabled (std::uint8_t packed)    { return (packed & 1) == 0; }

    // The channel is masked to 0 to 15, and the controller index is the upper seven bits, so 0 to
    // 127.
    void countController (CCUsageTable& table, int channel, std::uint8_t packed)
    {
        if (isEnabled (packed))
            ++table.counts[(size_t) (channel & 15)][(size_t) (packed >> 1)];
    }

    /** A control-change button's or footswitch's record: ON in byte 0, OFF in byte 2. */
    void countOnOffControllers (CCUsageTable& table, int channel, const std::uint8_t* record)
    {
        // sending the same controller on and off uses it once
        countController (table, channel, record[0]);

        // With ON 0x94 and OFF 0x94, controller 74 counts once. With ON 0x95 (disabled) and OFF
        // 0x94, the OFF byte still counts 74.
        if (! (isEnabled (record[0]) && record[2] == record[0]))
            countController (table, channel, record[2]);
    }

    // True for a size of zero, as std::all_of is on an empty range.
    bool allBytesAre (const std::uint8_t* bytes, std::size_t size, std::uint8_t value)
    {
        return std::all_of (bytes, bytes + size, [value] (std::uint8_t b) { return b == value; });
    }

    /**
        A project image with blank slots, then written from the project tree.
        The image is rewritten whole for every question; one buffer serves them
        all, as handing 70 KiB back to the system after each question would
        cost more than the question itself.
    */
    const v5::Project& projectImageOf (const juce::ValueTree& project)
    {
        // Allocated once per thread on the first call. The returned reference points at this
        // buffer, so a later call on the same thread overwrites what an earlier caller still
        // holds.
        thread_local const auto image = std::make_unique<v5::Project>();
        // Blanked first, so that slots the tree does not write read as blank instead of keeping
        // the previous question's data.
        v5::VuroLabProjectInterface::createBlankDataStruct (bytesOf (*image));
        v5::VuroLabProjectInterface::createDataStruct (project, bytesOf (*image));
        return *image;
    }

    /** An image header whose id or version record is all 0xFF holds nothing. */
    template <typename Image>
    bool isBlankHeader (const Image& image)
    {
        const auto version = bytesOf (image.version);
        // Either record all 0xFF is enough: an all-0xFF id makes the header blank whatever the
        // version holds.
        return allBytesAre (image.uniqueID, sizeof (image.uniqueID), 0xff) || allBytesAre (version.data(), version.size(), 0xff);
    }

    /** A project slot holds a layout unless its header is blank or one of its counts is unset. */
    bool isUsedSlot (const v5::Layout& layout)
    {
        // A count of 0xFF means unset, so such a slot is skipped even when its header is filled.
        return ! isBlankHeader (layout)
            && layout.gridElementCount != 0xff && layout.keyboardCount != 0xff && layout.footswitchCount != 0xff;
    }

    // The counts come from the image's header: never read beyond the slots it has.
    int keyboardsOf (const v5::Layout& layout)      { return juce::jmin ((int) layout.keyboardCount, v5::Layout::maxKeyboards); }
    // Also guards callers that do not test isUsedSlot first: a keyboardCount of 0xFF still reads
    // at most maxKeyboards records.
    int gridElementsOf (const v5::Layout& layout)   { return juce::jmin ((int) layout.gridElementCount, v5::Layout::maxGridElements); }
    int footswitchesOf (const v5::Layout& layout)   { return juce::jmin ((int) layout.footswitchCount, v5::Layout::footswitchSlots); }

    // Each sum is cast back to 16 bits, so a total past 65535 wraps modulo 65536.
    void addInto (CCUsageTable& total, const CCUsageTable& more)
    {
        for (size_t channel = 0; channel < total.counts.size(); ++channel)
            for (size_t controller = 0; controller < total.counts[channel].size(); ++controller)
                total.counts[channel][controller] = static_cast<std::uint16_t> (total.counts[channel][controller]
                                                                                + more.counts[channel][controller]);
    }

    void addInto (CvOutputUsage& total, const CvOutputUsage& more)
    {
        for (size_t i = 0; i < total.counts.size(); ++i)
            total.counts[i] = static_cast<std::uint16_t> (total.counts[i] + more.counts[i]);
    }

    //==============================================================================
    // Counting adds into a table the caller owns, so that a layout or a project
    // total is one pass over its records rather than a sum of per-record tables.

    void countGridElementInto (CCUsageTable& table, const v5::GridElement& element)
    {
        const auto* a = element.attributes;
        // The low nibble of attribute byte 1 is the channel for every controller the element
        // sends.
        const auto channel = a[1] & 15;

        switch (element.type)
        {
            case keyType:
                for (auto b : keyControllerBytes)
                    countController (table, channel, a[b]);
                break;

            case buttonType:
                // Only the mode value 1 has an on/off controller record, read from byte 4, so ON
                // is byte 4 and OFF is byte 6.
                if (a[3] == 1)
                    countOnOffControllers (table, channel, a + 4);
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
    }

    void countKeyboardInto (CCUsageTable& table, const v5::Keyboard& keyboard)
    {
        const auto* a = keyboard.keyAttributes;
        // The flags byte drives both the member-channel count here and the choice of channel in
        // keyboardControllerChannel.
        const auto flags = keyboard.keyboardAttributes[mpeFlagsByte];

        // with MPE on master channel 1, each member channel sends controller 74 while a gesture drives it
        if ((flags & mpeEnabledBit) != 0 && (flags & mpeMasterOnLastBit) == 0
             && (keyboard.keyboardAttributes[cc74GestureByte] & 7) != cc74GestureNone)
        {
            // The member count is the low nibble of key byte 1. For example 0x0F gives members 1
            // to 15, and each gets controller 74 once, whether or not its own controller bytes are
            // enabled.
            const auto memberChannels = a[1] & 15;

            for (int member = 1; member <= memberChannels; ++member)
                ++table.counts[(size_t) member][74];
        }

        // Without MPE this is the keys' own channel; with MPE it is the master channel, 0 or 15.
        const auto channel = keyboardControllerChannel (keyboard);

        for (auto b : keyControllerBytes)
            countController (table, channel, a[b]);
    }

    // Controller totals take keyboards and grid elements only; footswitches are counted on their
    // own by countFootswitchCCUsage.
    void countLayoutInto (CCUsageTable& table, const v5::Layout& layout)
    {
        for (int i = 0; i < keyboardsOf (layout); ++i)
            countKeyboardInto (table, layout.keyboards[i]);

        for (int i = 0; i < gridElementsOf (layout); ++i)
            countGridElementInto (table, layout.gridElements[i]);
    }

    //==============================================================================
    void countSingleOutput (CvOutputUsage& usage, std::uint8_t packed)
    {
        // an index past the last output cannot come from a tree; it counts nothing
        if (isEnabled (packed) && (packed >> 1) < numOutputs)
            ++usage.counts[(size_t) (packed >> 1)];
    }

    /** A run of outputs from the block's first one, one per enabled signal, cut at the last output. */
    void countNoteBlock (CvOutputUsage& usage, std::uint8_t first, int signals)
    {
        // A disabled first output means the block uses no output at all, whatever the signal
        // count.
        if (! isEnabled (first))
            return;

        const auto start = first >> 1;
        // The block is cut at the last output: first byte 0x28 gives start 20, and 8 signals end
        // at min (28, 24) = 24, so outputs 20 to 23 count once each.
        const auto end = juce::jmin (start + signals, numOutputs);

        for (int output = start; output < end; ++output)
            ++usage.counts[(size_t) output];
    }

    /** Gate, 1 V per octave and, for keys and keyboards, the six gesture outputs that are enabled. */
    int noteBlockSignals (const std::uint8_t* attributes, int flagsByte, bool withGestures)
    {
        // Bits 0 and 1 of the flags byte add one signal each. Flags 3 plus two enabled gesture
        // bytes give 4 signals.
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
    countGridElementInto (table, element);
    return table;
}

CCUsageTable countKeyboardCCUsage (const v5::Keyboard& keyboard)
{
    CCUsageTable table;
    countKeyboardInto (table, keyboard);
    return table;
}

CCUsageTable countFootswitchCCUsage (const std::uint8_t* footswitch)
{
    // byte 1: channel and group; byte 2: latch and type; the type's record from byte 3
    CCUsageTable table;
    // The low nibble of byte 1 is the channel; bits 1 to 4 of byte 2 select the record type.
    const auto channel = footswitch[1] & 15;

    switch ((footswitch[2] >> 1) & 15)
    {
        case 1:
            // Type 1 has the on/off record from byte 3, so ON is byte 3 and OFF is byte 5.
            countOnOffControllers (table, channel, footswitch + 3);
            break;

        case 4:
            countController (table, channel, footswitch[8]);     // the pressure record's controller
            break;

        default:
            break;
    }

    return table;
}

CCUsageTable addCCUsage (const CCUsageTable& a, const CCUsageTable& b)
{
    auto sum = a;
    addInto (sum, b);
    return sum;
}

CCUsageTable countLayoutCCUsage (const v5::Layout& layout)
{
    CCUsageTable total;
    countLayoutInto (total, layout);
    return total;
}

CCUsageTable countProjectCCUsage (const v5::Project& project)
{
    CCUsageTable total;

    // A project with a blank header adds nothing, whatever its slots hold.
    if (isBlankHeader (project))
        return total;

    // Each slot is read only when isUsedSlot accepts it, and each has its counts clamped.
    for (const auto& layout : project.layouts)
        if (isUsedSlot (layout))
            countLayoutInto (total, layout);

    return total;
}

// Gives the channel that a keyboard's own controllers count on.
int keyboardControllerChannel (const v5::Keyboard& keyboard)
{
    const auto flags = keyboard.keyboardAttributes[mpeFlagsByte];

    if ((flags & mpeEnabledBit) == 0)
        return keyboard.keyAttributes[1] & 15;

    // with MPE the low bits count member channels; the controllers go to the master channel
    return (flags & mpeMasterOnLastBit) != 0 ? 15 : 0;
}

// The layout total is expected to include the element's own use, so a count of 2 means one other
// user. A channel is printed 1-based and a controller 0-based: channel index 0, controller 74 with
// a total of 3 gives "Channel1: CC74 used 3 times". Returns whether any line was added.
bool appendCCConflictWarning (const CCUsageTable& layoutTotal, const CCUsageTable& element, std::string& text)
{
    bool found = false;

    for (size_t channel = 0; channel < layoutTotal.counts.size(); ++channel)
    {
        for (size_t controller = 0; controller < layoutTotal.counts[channel].size(); ++controller)
        {
            const auto total = layoutTotal.counts[channel][controller];

            if (total < 2 || element.counts[channel][controller] == 0)
                continue;

            // std::exchange adds the heading only before the first conflict found.
            if (! std::exchange (found, true))
                text += "Warning! Some CC are used simultaneously:\n";

            text += "\t\tChannel" + std::to_string (channel + 1) + ": CC" + std::to_string (controller)
                  + " used " + std::to_string (total) + " times\n";
        }
    }

    return found;
}

//==============================================================================
void rankControllersByUse (const v5::Project& project, int channel, std::uint8_t* numbers, std::size_t count,
                           const std::vector<std::uint8_t>& ownValues)
{
    // Thrown before any counting, for any channel outside 0 to 15.
    if (channel < 0 || channel >= numChannels)
        throw std::out_of_range ("invalid channel");

    // A copy of the channel's row, so discounting the caller's own values leaves the totals as
    // they were.
    auto uses = countProjectCCUsage (project).counts[(size_t) channel];

    // Each of the element's own controllers is taken off once, never below zero, so its current
    // choice does not count against it. A value listed twice is taken off twice; values past the
    // row are ignored.
    for (auto own : ownValues)
        if (own < uses.size() && uses[own] > 0)
            --uses[own];

    std::vector<std::uint8_t> candidates;
    candidates.reserve (midiCCInfoTable.size());

    // Reserved controllers are never offered.
    for (const auto& info : midiCCInfoTable)
        if (info.category != MidiCCInfo::reserved)
            candidates.push_back (info.number);

    // When more are asked for than there are candidates, the entries of numbers past the
    // candidates are left as they were.
    count = juce::jmin (count, candidates.size());
    // Fewest uses first, ties broken by the lower number: with uses[20] = 0, uses[21] = 0 and
    // uses[3] = 1, the order is 20, 21, 3.
    std::partial_sort (candidates.begin(), candidates.begin() + (std::ptrdiff_t) count, candidates.end(),
                       [&uses] (std::uint8_t a, std::uint8_t b) { return uses[a] != uses[b] ? uses[a] < uses[b] : a < b; });
    std::copy_n (candidates.begin(), count, numbers);
}

std::vector<std::uint8_t> findLeastUsedControllers (const juce::ValueTree& project, int channel, std::size_t count,
                                                    const std::vector<std::uint8_t>& ownValues)
{
    if (channel < 0 || channel >= numChannels)
        throw std::out_of_range ("invalid channel");

    // Value-initialised, so entries that the ranking leaves unwritten read as 0.
    std::vector<std::uint8_t> numbers (count);
    // The image reference is used at once, before any other call on this thread can rewrite the
    // buffer.
    rankControllersByUse (projectImageOf (project), channel, numbers.data(), count, ownValues);
    return numbers;
}

APIZoneIndexUse countAPIZoneIndexUse (const v5::Project& project)
{
    APIZoneIndexUse use {};

    if (isBlankHeader (project))
        return use;

    // The index of an API zone is its attribute byte 0, and each zone in a used slot adds one to
    // it, so duplicates show as counts above 1.
    for (const auto& layout : project.layouts)
        if (isUsedSlot (layout))
            for (int i = 0; i < gridElementsOf (layout); ++i)
                if (layout.gridElements[i].type == apiZoneType)
                    ++use[layout.gridElements[i].attributes[0]];

    return use;
}

std::vector<std::uint8_t> getUsedAPIZoneIndexes (const juce::ValueTree& project)
{
    const auto use = countAPIZoneIndexUse (projectImageOf (project));
    std::vector<std::uint8_t> used;

    for (size_t index = 0; index < use.size(); ++index)
        if (use[index] != 0)
            used.push_back ((std::uint8_t) index);

    return used;
}

int findFreeAPIZoneIndex (const juce::ValueTree& project)
{
    const auto use = countAPIZoneIndexUse (projectImageOf (project));
    // The lowest index that no zone uses, or -1 when every index is taken.
    const auto free = std::find (use.begin(), use.end(), 0);
    return free != use.end() ? (int) std::distance (use.begin(), free) : -1;
}

//==============================================================================
CvOutputUsage countKeyboardCvOutputUsage (const v5::Keyboard& keyboard)
{
    CvOutputUsage usage;
    // The voice count is the low nibble of its byte. The block repeats the per-voice signals once
    // per voice: 2 signals and 4 voices use 8 outputs from the first one.
    const auto voices = keyboard.keyboardAttributes[voiceCountByte] & 15;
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
            // Mode 0 has a note block at byte 5 with flags at byte 6 and no gestures, mode 3 a
            // single output at byte 4; other modes use no output.
            if (a[3] == 0)
                countNoteBlock (usage, a[5], noteBlockSignals (a, 6, false));
            else if (a[3] == 3)
                countSingleOutput (usage, a[4]);
            break;

        case fader1DType:
            // Each of these bytes names one output, counted only when it is enabled and below 24.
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
        // Type 0 has a note block from byte 4 with flags at byte 5, type 3 an output at byte 3 and
        // type 4 an output at byte 9.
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

    for (int i = 0; i < keyboardsOf (layout); ++i)
        addInto (total, countKeyboardCvOutputUsage (layout.keyboards[i]));

    for (int i = 0; i < gridElementsOf (layout); ++i)
        addInto (total, countGridElementCvOutputUsage (layout.gridElements[i]));

    // Unlike the controller totals, the CV total includes footswitches.
    for (int i = 0; i < footswitchesOf (layout); ++i)
        addInto (total, countFootswitchCvOutputUsage (layout.footswitches[i]));

    return total;
}

// Picks the output with the fewest uses by others. The strict comparison keeps the lowest output
// on a tie, so a layout with no uses gives output 0.
int findLeastUsedCvOutput (const v5::Layout& layout, const CvOutputUsage& own)
{
    const auto total = countLayoutCvOutputUsage (layout);
    int best = 0, bestCount = -1;

    for (int output = 0; output < numOutputs; ++output)
    {
        // The element's own use is taken off, so an output that only it uses counts 0; the result
        // is clamped at 0.
        const auto count = juce::jmax (0, (int) total.counts[(size_t) output] - (int) own.counts[(size_t) output]);

        if (bestCount < 0 || count < bestCount)
        {
            best = output;
            bestCount = count;
        }
    }

    return best;
}

// The element comes first here, unlike the controller warning. Outputs are printed 1-based: index
// 4 with a total of 2 gives "CV5 is used 2 times".
bool appendCVConflictWarning (const CvOutputUsage& element, const CvOutputUsage& layoutTotal, std::string& text)
{
    bool found = false;

    for (size_t output = 0; output < layoutTotal.counts.size(); ++output)
    {
        const auto total = layoutTotal.counts[output];

        if (total < 2 || element.counts[output] == 0)
            continue;

        if (! std::exchange (found, true))
            text += "Warning! Some CV are used simultaneously:\n";

        text += "\t\tCV" + std::to_string (output + 1) + " is used " + std::to_string (total) + " times\n";
    }

    return found;
}

//==============================================================================
bool writeLayoutImage (const juce::ValueTree& layout, v5::Layout& image)
{
    // Blanked before the write. When the write throws a std::exception the result is false, and
    // the image is not blanked again.
    v5::LayoutInterface::createBlankDataStruct (image);

    try
    {
        v5::LayoutInterface::createDataStruct (layout, image);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
