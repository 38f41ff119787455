#pragma once

#include "model/RecordInterfaces.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

/**
    How layouts travel between the project and the device, without the
    transfer itself: the device image of a layout tree, its compressed form
    for a push, the names and messages of the File Dump, and the reading of a
    layout file that the device sent, of any data version, into an image of
    the current one.
*/
namespace layout_transfer
{
    using data_structure::v5::Layout;

    constexpr std::size_t imageSize = sizeof (Layout);      // data versions 4 and 5
    constexpr std::size_t oldImageSize = 12320;             // data versions 1 to 3

    /** The "Layout" tree of a layout file's first revision, or an invalid tree. */
    juce::ValueTree firstRevisionLayout (const juce::ValueTree& layoutFile);

    /**
        Fills the image with the layout as the device holds it, stamped with
        the current data version when its record is blank or names another
        (the image is of the current one whatever the tree says). A layout that
        is not valid, or that cannot be written, leaves the blank image (every
        count reads 255) and gives false.
    */
    bool writeDeviceImage (const juce::ValueTree& layout, Layout& image);

    /**
        Gives an image (of any data version's frame) the stamp of its own data
        version, 1 to 5, when its version record is blank or names another
        major version; others are left alone.
    */
    void stampOwnDataVersion (data_structure::PackedBytes image, int dataVersion);

    /** The compressed bytes of a device image, as they are sent. */
    std::vector<std::uint8_t> compress (const Layout& image);

    /** The compressed image of a layout tree; empty when the layout cannot be written. */
    std::vector<std::uint8_t> compressLayout (const juce::ValueTree& layout);

    /** "LYTC" and the slot's two digits: the name a pushed layout is sent under. */
    std::string pushFileName (int slot);

    /** The File Dump Request for "BIN " "LYT_" and the slot's two digits. */
    juce::MidiMessage layoutRequest (int slot);

    /** Bank select 127 / 1 and the Program Change of the slot, on channel 1, in the order they are sent. */
    std::vector<juce::MidiMessage> programSelect (int slot);

    /** The maker's command telling the device that a whole project has been pushed. */
    juce::MidiMessage projectPushedCommand();

    /**
        What a slot receives when the device's data cannot be used: no elements,
        two disabled footswitches, the current data version and an id of 0xFF.
    */
    void fillEmptyLayout (Layout& image);

    /** Why a received layout could not be used; none when it could. */
    enum class ReadProblem
    {
        none,
        unreadable,     ///< does not decompress, or shorter than the image of its data version
        unknownVersion, ///< the data major version is not 1 to 5
        blank           ///< holds no layout (blank, or counts the image cannot hold)
    };

    /**
        Reads a layout file that the device sent ("LYT_nn" as it is, "LYTCnn"
        compressed) into a current image, upgrading data versions 1 to 4. The
        data are never read past their end. Whatever cannot be used gives the
        empty layout, and the reason. Elements the editor cannot represent are
        left out (by the upgrades, or see leaveOutUnknownElements); their number
        goes to `leftOut` when given. (The alternate half of an older layout,
        which no current layout has, is not counted.)
    */
    ReadProblem readReceivedLayout (const std::vector<std::uint8_t>& data, bool compressed, Layout& image,
                                    int* leftOut = nullptr);

    /**
        Takes out of the image every grid element and keyboard that reads as no
        valid record of the current data version (a type code the editor does
        not know, say), moving the rest up in their order; gives how many.
        The rest of the layout is kept.
    */
    int leaveOutUnknownElements (Layout& image);

    /** True when the image's counts fit what it holds and its version record is valid. */
    bool holdsLayout (const Layout& image);
}
