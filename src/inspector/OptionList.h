#pragma once

#include <string>
#include <vector>

/** One entry of a list row: the text shown and the value stored for it. */
struct OptionEntry
{
    std::string name;
    int value = 0;
};

/** The contents of a list row, in display order. */
using OptionList = std::vector<OptionEntry>;

/*
    The lists that many rows share. They are built before the program starts
    and only ever read; a row copies the entries it is given.
*/

/** "0 deg" … "270 deg" for the orientations 3, 2, 1, 0 (quarter turns). */
extern const OptionList orientationOptions;
/** The style kinds of keys and keyboards, by their `StyleAttributes` `type` codes. */
extern const OptionList keyStyleOptions;
/** "1" … "16" for channels 0 … 15. */
extern const OptionList midiChannelOptions;
/** "1" … "15" for member-channel counts 1 … 15. */
extern const OptionList memberChannelCountOptions;
/** "C" … "B" for pitch classes 0 … 11. */
extern const OptionList noteNameOptions;
/** "-2" … "8" for the stored octaves 0 … 10. */
extern const OptionList octaveOptions;
/** "Channel 1", "Channel 16" for 0, 1. */
extern const OptionList mpeMasterChannelOptions;
/** "Disabled", "Layout Change", "Project Change" for 0, 1, 2. */
extern const OptionList presetTargetTypeOptions;
/** "1" … "8" for layouts 0 … 7. */
extern const OptionList targetLayoutOptions;
/** "1" … "8" for projects 0 … 7. */
extern const OptionList targetProjectOptions;
/** "Disabled", "Note", "Control Change", "Program Change", "Control Voltage", "Expressivity" for footswitch types 5, 0 … 4. */
extern const OptionList footswitchTypeOptions;
/** "1" … "24" for control-voltage outputs 0 … 23. */
extern const OptionList cvOutputOptions;
