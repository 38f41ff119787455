/*
 * Counts the keys a keyboard record lays out from its type, orientation and key size. A piano
 * counts the semitones spanned by the white keys that fit across its local width. The grid types
 * multiply columns by rows, counting cut keys too.
 */
#include "KeyLayout.h"

#include <cmath>

namespace
{
    enum KeyboardType { pianoKeyboard = 0, isomorphicGrid = 1, sequencerGrid = 2, drumPadGrid = 3 };

    /** The semitones of the seven white keys from C. */
    constexpr int whiteKeySemitones[] = { 0, 2, 4, 5, 7, 9, 11 };

    // Floor division keeps negative white-key indices in the right octave: floorDiv (-1, 7) is -1
    // and floorMod (-1, 7) is 6.
    int floorDiv (int a, int b)     { return (int) std::floor ((double) a / (double) b); }
    int floorMod (int a, int b)     { return a - b * floorDiv (a, b); }

    /** The semitone of the white key w places above C of octave 0. */
    int semitoneOfWhiteKey (int w)  { return whiteKeySemitones[floorMod (w, 7)] + 12 * floorDiv (w, 7); }

    /** Whole or cut keys along a side: ceil (side / key). */
    int keysAlong (int side, int key)
    {
        return (int) std::ceil ((float) side / (float) key);
    }
}

int countKeyboardKeys (const data_structure::v5::Keyboard& keyboard, int startWhiteKey)
{
    const auto type = keyboard.type;

    // An unknown type code gives -1, while a zero key size gives 0.
    if (type != pianoKeyboard && type != isomorphicGrid && type != sequencerGrid && type != drumPadGrid)
        return -1;

    const auto& geometry = keyboard.geometry;
    // Orientations 0 and 2 swap width and height into local coordinates.
    const auto turned = (geometry.orientation & 3) == 0 || (geometry.orientation & 3) == 2;
    const int localWidth = turned ? geometry.height : geometry.width;
    const int localHeight = turned ? geometry.width : geometry.height;
    // Key width and height are record bytes 108 and 109, and the attribute array starts at byte
    // 104.
    const int keyWidth = keyboard.keyboardAttributes[108 - 104];
    const int keyHeight = keyboard.keyboardAttributes[109 - 104];

    if (keyWidth == 0 || (type != pianoKeyboard && keyHeight == 0))
        return 0;

    if (type == pianoKeyboard)
    {
        const auto whiteKeys = keysAlong (localWidth, keyWidth);
        // From white key 0 with 8 white keys, semitoneOfWhiteKey (8) is 2 + 12 = 14, so the count
        // is 14.
        return semitoneOfWhiteKey (startWhiteKey + whiteKeys) - semitoneOfWhiteKey (startWhiteKey);
    }

    // A local width of 10 with key width 3 gives 4 columns, the last one cut.
    return keysAlong (localWidth, keyWidth) * keysAlong (localHeight, keyHeight);
}
