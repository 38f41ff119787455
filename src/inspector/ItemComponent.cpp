/*
 * Base of every inspector row: it lays out the label, binds the row to one record and carries a
 * user's edit into the tree. Binding and listener callbacks only call updateValue and notify the
 * state dump. A subclass writes by calling beginEdit (for a new undo step), then writeValue, then
 * notifyWritten, and that path is the only one that changes the tree.
 */
#include "ItemComponent.h"
#include "InspectorStateDump.h"

ItemComponent::ItemComponent()
{
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    nameLabel.setJustificationType (juce::Justification::left);
    addAndMakeVisible (nameLabel);
}

ItemComponent::~ItemComponent()
{
    tree.removeListener (this);
}

void ItemComponent::setup (const juce::String& label, const PropertyHolderBase* newHolder,
                           const Type& type, bool initialise)
{
    setLabel (label, type);
    holder = newHolder;

    // With initialise false the editor is left unconfigured for the caller; the chroma panel's
    // scale row, for example, gets its options from setOptions right after setup.
    if (initialise)
        updateRange();
}

void ItemComponent::setLabel (const juce::String& label, const Type& type)
{
    nameLabel.setText (label, juce::dontSendNotification);
    setName (label);
    rowType = type;
    repaint();
}

void ItemComponent::setValueTree (juce::ValueTree record, juce::UndoManager* undo)
{
    // The old record loses this listener before the new one is taken, so a row follows exactly one
    // record. An invalid record may be bound, and writeValue then refuses.
    tree.removeListener (this);
    tree = record;
    undoManager = undo;
    tree.addListener (this);
    updateValue();
    InspectorStateDump::noteChange();
}

void ItemComponent::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (5);
    area.removeFromBottom (5);
    area.removeFromRight (5);
    // Nested rows start 15 pixels in rather than 5. In a 300-pixel row the editor gets 300 − 5 −
    // 15 − 90 = 190 pixels when nested, and 200 at top level.
    area.removeFromLeft (rowType == topLevel ? 5 : 15);

    nameLabel.setColour (juce::Label::textColourId, juce::Colour (rowType == topLevel ? 0xffffffff : 0xffd3d3d3));
    nameLabel.setBounds (area.removeFromLeft (labelWidth));
    setEditorBounds (area);
}

bool ItemComponent::followsProperty (const juce::Identifier& key) const
{
    return holder != nullptr && key == holder->getIdentifier();
}

void ItemComponent::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // Listening to a record also hears its children: only the bound record's own key counts.
    if (changed == tree && followsProperty (property))
    {
        updateValue();
        InspectorStateDump::noteChange();
    }
}

void ItemComponent::beginEdit()
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

bool ItemComponent::writeValue (const PropertyHolderBase& descriptor, juce::int64 value)
{
    // Nothing is bound, so there is nowhere to write and the caller must skip notifyWritten.
    if (! tree.isValid())
        return false;

    descriptor.set (tree, value, undoManager);
    return true;
}

void ItemComponent::notifyWritten (const PropertyHolderBase& descriptor)
{
    // onValueWritten receives the same bound tree and the descriptor's identifier that
    // followsProperty compares against.
    if (onValueWritten != nullptr)
        onValueWritten (tree, descriptor.getIdentifier());
}
