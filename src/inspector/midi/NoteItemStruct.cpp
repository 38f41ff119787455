/*
 * Root-note and octave list selectors over a note record's `root` and `baseOctave` keys, bound
 * together.
 */
#include "NoteItemStruct.h"

#include "model/RecordInterfaces.h"

NoteItemStruct::NoteItemStruct()
    : rootItem ("Root Note", &data_structure::v4::NoteInterface::property ("root"), ItemComponent::topLevel),
      octaveItem ("Octave", &data_structure::v4::NoteInterface::property ("baseOctave"), ItemComponent::topLevel)
{
    rootItem.setOptions (noteNameOptions);
    octaveItem.setOptions (octaveOptions);
    items = { &rootItem, &octaveItem };
}

NoteItemStruct::~NoteItemStruct()
{
    // Clearing `items` drops the pointers to the member rows before those members are destroyed.
    items.clear();
}

void NoteItemStruct::bindTree (juce::ValueTree note, juce::UndoManager* undo)
{
    bindRows (items, note, undo);
}
