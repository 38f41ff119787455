/*
 * Defines the lists that many list rows share, each entry pairing the text shown with the value
 * stored. Entries appear in display order, which need not follow the values: orientations run 3
 * down to 0, the style kinds put 3 before 2, and the footswitch list shows "Disabled", value 5,
 * first. numbered builds the purely numeric lists.
 */
#include "OptionList.h"

namespace
{
    /** Numbered entries: the texts first … last, each storing its number plus offset. */
    OptionList numbered (int first, int last, int offset)
    {
        OptionList list;

        for (int n = first; n <= last; ++n)
            list.push_back ({ std::to_string (n), n + offset });

        return list;
    }
}

const OptionList orientationOptions { { "0 deg", 3 }, { "90 deg", 2 }, { "180 deg", 1 }, { "270 deg", 0 } };

const OptionList keyStyleOptions { { "Solid Color", 0 }, { "Linear Gradient", 1 }, { "Circular Gradient", 3 },
                                   { "Rectangular Gradient", 2 }, { "Edge Color", 4 } };

const OptionList midiChannelOptions = numbered (1, 16, -1);
const OptionList memberChannelCountOptions = numbered (1, 15, 0);

const OptionList noteNameOptions { { "C", 0 }, { "C#", 1 }, { "D", 2 }, { "D#", 3 }, { "E", 4 }, { "F", 5 },
                                   { "F#", 6 }, { "G", 7 }, { "G#", 8 }, { "A", 9 }, { "A#", 10 }, { "B", 11 } };

// "-2" stores 0 and "8" stores 10, eleven octaves in all.
const OptionList octaveOptions = numbered (-2, 8, 2);

const OptionList mpeMasterChannelOptions { { "Channel 1", 0 }, { "Channel 16", 1 } };

const OptionList presetTargetTypeOptions { { "Disabled", 0 }, { "Layout Change", 1 }, { "Project Change", 2 } };

// Layouts and projects both show 1 to 8 for the stored 0 to 7.
const OptionList targetLayoutOptions = numbered (1, 8, -1);
const OptionList targetProjectOptions = numbered (1, 8, -1);

const OptionList footswitchTypeOptions { { "Disabled", 5 }, { "Note", 0 }, { "Control Change", 1 }, { "Program Change", 2 },
                                         { "Control Voltage", 3 }, { "Expressivity", 4 } };

// Twenty-four outputs, "1" storing 0 up to "24" storing 23.
const OptionList cvOutputOptions = numbered (1, 24, -1);
