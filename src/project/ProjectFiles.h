#pragma once

#include "model/PropertyHolder.h"
#include "model/Version.h"
#include "model/records_v1/LayoutUpgrades.h"

#include <juce_data_structures/juce_data_structures.h>

/*
    Project files (*.vuproj): the XML of one "VuroLabProject" tree with its
    eight layouts. Files of data versions 2 to 5 are read, each through its
    device project image and the upgrades into a current project that keeps
    the file's selected layouts and each layout's name and revisions.
*/

/**
    The data version named by the project's "VersionVuroData" when it is 2 to
    5 and the tree passes that version's project validator; otherwise the
    record of twelve 0xFF bytes.
*/
data_structure::v1::Version checkProjectVersion (juce::ValueTree tree);

/** The current-version project of a project tree of data version 2 to 5, or an invalid tree. */
juce::ValueTree upgradeProject (juce::ValueTree tree, data_structure::UpgradeNotes* notes = nullptr);

/** Sets a text property through its descriptor's key, with the undo manager when one is given. */
void setStringProperty (juce::ValueTree& tree, const PropertyHolderString& descriptor, const std::string& value,
                        juce::UndoManager* undoManager);
