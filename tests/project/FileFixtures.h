#pragma once

#include "../model/SchemaFixtures.h"

#include "canvas/ElementDefaults.h"
#include "model/records_v1/LayoutUpgrades.h"
#include "project/DocumentFiles.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

/*
    Folders, files and documents for the tests of layout and project files.
*/
namespace file_fixtures
{
    using namespace data_structure;
    using schema_fixtures::follow;
    using schema_fixtures::makeValid;

    /** A fresh folder of its own, removed with everything in it at the end of the test. */
    struct ScratchFolder
    {
        ScratchFolder()
        {
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("vurolab-files-" + juce::Uuid().toString());
            folder.createDirectory();
            folder.setExecutePermission (true);
            chmod (folder.getFullPathName().toRawUTF8(), 0777);   // also for the unprivileged user below
        }

        ~ScratchFolder()
        {
            chmod (folder.getFullPathName().toRawUTF8(), 0777);
            folder.deleteRecursively();
        }

        juce::File file (const juce::String& name) const     { return folder.getChildFile (name); }

        juce::File folder;
    };

    /**
        File access as an ordinary user for this thread while it lives: root
        ignores file permissions, and the tests of unwritable folders and
        unreadable files need them to count.
    */
    struct ScopedOrdinaryUser
    {
        ScopedOrdinaryUser()   { if (geteuid() == 0) setfsuid (65534); }
        ~ScopedOrdinaryUser()  { if (geteuid() == 0) setfsuid (0); }
    };

    /** The text of a file, or "(missing)". */
    inline juce::String contentOf (const juce::File& file)
    {
        return file.existsAsFile() ? file.loadFileAsString() : juce::String ("(missing)");
    }

    /** One grid element of every kind the editor creates, each built as the canvas builds it. */
    inline std::map<juce::String, v5::GridElement> everyGridElementKind()
    {
        using namespace element_defaults;

        return {
            { "key",                          key ({ 0, 0, 2, 2 }) },
            { "fader 1D",                     fader1D ({ 2, 0, 2, 6 }) },
            { "fader 2D",                     fader2D ({ 4, 0, 6, 6 }) },
            { "program change button",        programChangeButton ({ 10, 0, 2, 2 }) },
            { "control change button",        controlChangeButton ({ 12, 0, 2, 2 }) },
            { "silent program change button", silentProgramChangeButton ({ 14, 0, 2, 2 }) },
            { "Ableton Live pads",            livePads (2) },
            { "API zone",                     apiZone ({ 16, 0, 4, 4 }) },
        };
    }

    inline std::map<juce::String, v5::Keyboard> everyKeyboardKind()
    {
        using namespace element_defaults;

        return {
            { "chromatic keyboard",  keyboard (chromaticKeyboard, { 6, 6, 12, 4 }) },
            { "isomorphic keyboard", keyboard (isomorphicKeyboard, { 6, 10, 10, 6 }) },
            { "sequencer",           keyboard (sequencerKeyboard, { 0, 0, 6, 21 }) },
            { "drum pads",           keyboard (drumPadKeyboard, { 10, 16, 8, 8 }) },
        };
    }

    /** The image of a new layout holding the given records, as the device would hold them. */
    inline v5::Layout layoutImageWith (const std::vector<v5::GridElement>& grid, const std::vector<v5::Keyboard>& keyboards)
    {
        v5::Layout image;
        v5::LayoutInterface::createDefaultDataStruct (image);

        for (const auto& record : grid)
            image.gridElements[image.gridElementCount++] = record;

        for (const auto& record : keyboards)
            image.keyboards[image.keyboardCount++] = record;

        return image;
    }

    /** A current layout file of one revision holding the records. */
    inline juce::ValueTree layoutFileWith (const std::string& name, const std::vector<v5::GridElement>& grid,
                                           const std::vector<v5::Keyboard>& keyboards = {})
    {
        const auto image = layoutImageWith (grid, keyboards);
        const auto bytes = bytesOf (image);
        return v5::VruoLabLayoutInterface::createValueTree (name, v2::editorSoftwareVersion(),
                                                            { v5::Image (bytes.data(), bytes.data() + bytes.size()) });
    }

    /** A layout file with every element kind the editor knows. */
    inline juce::ValueTree fullLayoutFile (const std::string& name)
    {
        std::vector<v5::GridElement> grid;
        std::vector<v5::Keyboard> keyboards;

        for (auto& [kind, record] : everyGridElementKind())
            grid.push_back (record);

        for (auto& [kind, record] : everyKeyboardKind())
            keyboards.push_back (record);

        return layoutFileWith (name, grid, keyboards);
    }

    inline void writeTree (const juce::ValueTree& tree, const juce::File& file)
    {
        const auto xml = tree.createXml();
        ASSERT_TRUE (document_files::writeXml (*xml, file).wasOk()) << file.getFullPathName();
    }

    inline juce::ValueTree firstLayoutOf (const juce::ValueTree& layoutFile)
    {
        return follow (layoutFile, { "Revisions", "LayoutTag", "Layout" });
    }
}
