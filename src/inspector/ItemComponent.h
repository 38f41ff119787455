#pragma once

#include "model/PropertyHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    One editable line of the inspector: a label on the left and an editor on
    the right, bound to one property of one record through its descriptor.

    A row reads through the descriptor, writes a user's change through the
    descriptor's clamped setter with the layout's undo manager, and follows
    the property in the tree, so undo and redo need no code of their own.

    Showing a value never writes: binding a record, an undo, a redo or a
    change made elsewhere only refreshes the editor. Only a user's change
    reaches the tree (and the owner's onValueWritten), so re-showing an
    element leaves its record, the undo history and the unsaved mark alone.
*/
class ItemComponent : public juce::Component,
                      public juce::ValueTree::Listener
{
public:
    /** 0 for a top-level row; other values draw an indented row with a dimmer label. */
    enum Type : int
    {
        topLevel = 0,
        nested   = 1
    };

    ItemComponent();
    ~ItemComponent() override;

    /** Labels the row, keeps the descriptor and, when asked, configures the editor from its range. */
    void setup (const juce::String& label, const PropertyHolderBase* holder, const Type& type, bool initialise);

    /** Relabels the row; the descriptor stays. */
    void setLabel (const juce::String& label, const Type& type);

    /** Whether the row takes room in its container; the owner lays out again. */
    void setShown (bool shouldBeShown)                  { shown = shouldBeShown; }
    bool isShown() const noexcept                       { return shown; }

    /** 30 when shown, 0 when hidden. */
    int getItemHeight() const noexcept                  { return shown ? rowHeight : 0; }

    /** Binds the row to a record (following it from now on) and shows its value. */
    void setValueTree (juce::ValueTree record, juce::UndoManager* undo);

    const juce::ValueTree& getValueTree() const noexcept            { return tree; }
    const PropertyHolderBase* getPropertyHolder() const noexcept    { return holder; }
    juce::String getLabelText() const                               { return nameLabel.getText(); }

    /** What the editor shows, as text (the inspector's state dump reads it). */
    virtual juce::String getValueText() const = 0;

    /** Called after each write of a user's change, with the bound tree and the descriptor's key. */
    std::function<void (juce::ValueTree&, const juce::Identifier&)> onValueWritten;

    static constexpr int rowHeight = 30;
    static constexpr int labelWidth = 90;

    //==============================================================================
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

protected:
    /** Places the editor in what is left after the label. */
    virtual void setEditorBounds (juce::Rectangle<int> area) = 0;
    /** Configures the editor from the descriptor (range, options). */
    virtual void updateRange() = 0;
    /** Shows the bound value, without writing anything. */
    virtual void updateValue() = 0;

    /** True when a change of this key must refresh the row. */
    virtual bool followsProperty (const juce::Identifier& key) const;

    /**
        Writes a user's value through a descriptor with the row's undo manager;
        false, writing nothing, while no record is bound.
    */
    bool writeValue (const PropertyHolderBase& descriptor, juce::int64 value);

    /**
        Starts a new undo step for the next write. A discrete edit (a list
        choice, a click) is a step of its own; a drag starts one when it
        begins, and its writes coalesce into it.
    */
    void beginEdit();

    /** Calls onValueWritten with the bound tree and the key, when set. */
    void notifyWritten (const PropertyHolderBase& descriptor);

    const PropertyHolderBase* holder = nullptr;
    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;
    Type rowType = topLevel;
    juce::Label nameLabel;

private:
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemComponent)
};
