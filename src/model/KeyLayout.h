#pragma once

#include "model/records_v2_v3/StyleRecord.h"
#include "model/records_v4_v5/PackedImages.h"

#include <array>
#include <cstdint>

/*
    How a keyboard record breaks up into keys: how many keys it has, where each
    lies in the keyboard's local cells, which note it plays and which of the
    keyboard's key styles colours it.

    Everything is derived from the 512-byte record alone, so the canvas can
    rebuild a keyboard's keys at any time and the limit check can count them.
    The callers read the start white key, the scale mask, the note byte and the
    chromatic flag from the same record (the accessors below) and pass them in.

    A record that cannot be laid out (a key width or height of 0, a keyboard of
    size 0, a type without keys) has no keys rather than a division by zero.
*/

/** A keyboard's key as a geometry record: x, y, width and height in the keyboard's local cells,
    the black-key flag in the priority byte, and 0xFF (orientation 3) in the last byte. */
using KeyGeometry = data_structure::v2::Geometry;

/** The twelve bytes of scaleDegreeList: 0, then the set bits 1 to 11 of a scale mask, the rest 0. */
using ScaleDegrees = std::array<std::uint8_t, 12>;

namespace keyboard_record
{
    enum Type : std::uint8_t
    {
        piano       = 0,
        isomorphic  = 1,
        sequencer   = 2,
        drumPad     = 3
    };

    /** Isomorphic grids, drum pads and the sequencer lay their keys out as a grid. */
    bool isGridType (int type) noexcept;

    /** The low four bits of startNote (byte 120, bits 4-7): the start white key of a piano,
        the first note of a grid. */
    int getStartNote (const data_structure::v5::Keyboard&) noexcept;

    /** The pitch-class mask of the scale (bytes 104-105). */
    std::uint16_t getScaleMask (const data_structure::v5::Keyboard&) noexcept;

    /** Byte 2: root pitch class in bits 0-3, base octave in bits 4-7. */
    std::uint8_t getNoteField (const data_structure::v5::Keyboard&) noexcept;

    /** chromaNotesShown (byte 120, bit 1). */
    bool getChromaticFlag (const data_structure::v5::Keyboard&) noexcept;

    /** The keyboard's local width and height: its geometry, turned for orientations 0 and 2. */
    juce::Point<int> getLocalSize (const data_structure::v5::Keyboard&) noexcept;
}

/** 0, then b for every set bit b from 1 to 11 in ascending order; the rest 0. */
ScaleDegrees scaleDegreeList (std::uint16_t mask) noexcept;

/** The number of keys of the keyboard; -1 for a type that has no keys. */
int countKeyboardKeys (const data_structure::v5::Keyboard& record, int startNote) noexcept;

/** Where key `index` lies in the keyboard's local cells. A piano's black keys lie over the
    top 5/12 of the white keys and carry the black-key flag. */
KeyGeometry getKeyArea (const data_structure::v5::Keyboard& record, int index, int startNote) noexcept;

/** The key's note as an offset: semitones above the root (chromatic grids), scale degrees
    above the root (scale grids) or semitones above C of the base octave (pianos). */
int getKeyNoteOffset (const data_structure::v5::Keyboard& record, int index, int startNote,
                      std::uint16_t mask, bool chromatic) noexcept;

/** The semitones from scale degree `startNote` to degree startNote + lineOffset, once per row. */
int scaleRowInterval (std::uint16_t mask, int row, int lineOffset, int startNote) noexcept;

/** The note a key offset plays: octave in bits 4-7, pitch class in bits 0-3. */
std::uint8_t getKeyNoteByte (const data_structure::v5::Keyboard& record, int noteOffset, std::uint8_t noteField,
                             std::uint16_t mask, bool chromatic) noexcept;

/** The key style (one of the record's chromatic, scale-degree or off-scale styles) for key `index`. */
data_structure::v3::Style getKeyStyle (const data_structure::v5::Keyboard& record, int index, std::uint8_t noteField,
                        int startNote, std::uint16_t mask, bool chromatic) noexcept;
