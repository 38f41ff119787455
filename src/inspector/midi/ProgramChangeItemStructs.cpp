/*
 * Builds the rows of one program-change message from the letter it is given and binds them to the
 * shared record. It shows or hides the lists from the two flags, each of which reads 0 while its
 * part is on.
 */
#include "ProgramChangeItemStructs.h"

#include "model/RecordInterfaces.h"

namespace
{
    const PropertyHolderBase& key (const juce::String& name)
    {
        return data_structure::v4::ButtonProgramChangeAttributesInterface::property (name);
    }

    constexpr auto topLevel = ItemComponent::topLevel;
}

// The lists keep the numbers 0 to 127 their descriptors give them.
ProgramChangeItemStruct::ProgramChangeItemStruct (const juce::String& letter)
    : bankItem (key ("bankInvalid_" + letter), "Bank " + letter),
      bankMSBItem ("Bank MSB " + letter, &key ("bankMSB_" + letter), topLevel),
      bankLSBItem ("Bank LSB " + letter, &key ("bankLSB_" + letter), topLevel),
      programEnabledItem (key ("program_" + letter + "_disabled"), "Program " + letter),
      programItem ("Program " + letter, &key ("program_" + letter), topLevel)
{
    // With letter "A" these rows edit bankInvalid_A, bankMSB_A, bankLSB_A, program_A_disabled and
    // program_A, in the order panels lay them out.
    items = { &bankItem, &bankMSBItem, &bankLSBItem, &programEnabledItem, &programItem };
}

void ProgramChangeItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    bindRows (items, record, undo);
}

void ProgramChangeItemStruct::updateVisibility (const juce::ValueTree& record)
{
    const auto bankOn = bankItem.getPropertyHolder()->get (record) == 0;
    const auto programOn = programEnabledItem.getPropertyHolder()->get (record) == 0;

    bankMSBItem.setShown (bankOn);
    bankLSBItem.setShown (bankOn);
    programItem.setShown (programOn);
}

void ProgramChangeItemStruct::setBankAndProgramEnabled (bool enabled)
{
    // Synchronous notification runs each toggle's own handler before returning, so the record is
    // written just as a click would write it.
    bankItem.getToggle().setToggleState (enabled, juce::sendNotificationSync);
    programEnabledItem.getToggle().setToggleState (enabled, juce::sendNotificationSync);
}
