#pragma once

#include "model/records_v1/LayoutUpgrades.h"
#include "model/records_v4_v5/PackedImages.h"

#include <juce_data_structures/juce_data_structures.h>

/*
    Layout files (*.vkt): the XML of one "VruoLabLayout" tree. Files of data
    versions 1 to 5 are read; each becomes a current layout rebuilt from its
    device image, so what the image cannot hold is left out (and listed in the
    upgrade notes where an upgrade step had to drop it) and every value comes
    back within its range. The file's name and its revisions are kept.
*/

/** The layout-file validator of data version 1 to 5; false for any other version. */
bool validateLayoutFileVersion (std::uint8_t version, const juce::ValueTree& tree);

/** The newest data version whose layout-file validator accepts the tree, or 0. */
int findLayoutFileVersion (const juce::ValueTree& tree);

/**
    The current-version image of a "Layout" tree of the given data version,
    through the upgrades from that version on; false when it cannot be
    written. A layout whose version record would leave its image blank (no
    commit, for one) or names another data version is stamped with its own
    first, so it is neither taken for an empty slot nor misread, and lost.
*/
bool layoutToCurrentImage (int dataVersion, const juce::ValueTree& layout, data_structure::v5::Layout& image,
                           data_structure::UpgradeNotes* notes = nullptr);

/**
    The current-version "VruoLabLayout" tree of a layout file tree of any
    version (1 to 5), or an invalid tree when no version accepts it or it
    cannot be converted.
*/
juce::ValueTree upgradeLayoutFile (juce::ValueTree tree, data_structure::UpgradeNotes* notes = nullptr);
