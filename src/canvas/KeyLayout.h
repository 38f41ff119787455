#pragma once

#include "model/records_v4_v5/PackedImages.h"

/**
    The number of keys a keyboard record shows, with `startWhiteKey` the piano's
    first white key counted from C: columns times rows of whole or cut keys for
    the key grids, drum pads and the sequencer, the semitones spanned by its
    white keys for the piano, and -1 for a record that holds no keyboard.

    A key size of 0 (possible in a file) gives no keys rather than a division by zero.
*/
int countKeyboardKeys (const data_structure::v5::Keyboard& keyboard, int startWhiteKey);
