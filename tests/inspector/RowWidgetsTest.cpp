// What each row kind does beyond writing and refreshing: the list's options
// and selection rules, the sliders' keys and bubbles, the check box's
// inversion, the colour row's swatch and listeners, and the row layout.

#include "../ui/GuiTestHelpers.h"

#include "inspector/CheckboxItem.h"
#include "inspector/ColorSelectorItem.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SliderRow.h"

#include <gtest/gtest.h>

namespace
{
    // Descriptors shared by all tests. Each pairs a property key with a minimum, a maximum and a
    // label. level and top give the list and slider rows a 0 to 10 range. offset has a signed
    // eight-bit type with range -5 to 5, so a stored value outside that range can be tested.
    const PropertyHolder<std::uint8_t> level ("level", 0, 10, "Level");
    const PropertyHolder<std::int8_t> offset ("offset", -5, 5, "Offset");
    const PropertyHolder<std::uint8_t> top ("top", 0, 10, "Top");
    const PropertyHolder<bool> disabled ("disabled", false, true, "Disabled");
    const PropertyHolder<std::uint32_t> colour ("color", 0, 0xffffff, "Color");

    // A fresh tree with level 7 and top 9, plus an undo manager with empty history. The
    // constructor writes with a null undo manager, so canUndo() later reflects only writes made by
    // the rows.
    struct Record
    {
        Record()
        {
            tree.setProperty ("level", 7, nullptr);
            tree.setProperty ("top", 9, nullptr);
        }

        juce::ValueTree tree { "Record" };
        juce::UndoManager undo;
    };

    // Records, in order, the key of each write a row reports through onValueWritten. attach
    // replaces any handler already set, and the lambda captures this, so the log must stay alive
    // while the row can still write.
    struct WrittenLog
    {
        void attach (ItemComponent& row)    { row.onValueWritten = [this] (juce::ValueTree&, const juce::Identifier& key) { keys.add (key.toString()); }; }
        juce::StringArray keys;
    };

    // Selects by combo-box id with synchronous notification, so the row has handled the choice by
    // the time choose returns. Ids are the option index plus one: "10" is item 10 and id 11, and
    // id 2 picks the second option.
    void choose (ListSelectorItem& row, int itemId)     { row.getComboBox().setSelectedId (itemId, juce::sendNotificationSync); }
}

TEST (ListRows, OptionsSelectionAndWrites)
{
    Record r;
    ListSelectorItem row ("Level", &level, ItemComponent::topLevel);
    WrittenLog log;
    log.attach (row);
    juce::StringArray changes;
    // Joining text and value as "text=value" lets one string comparison check both what the
    // handler received and how many times it ran.
    row.setOnChange ([&] (const juce::String& text, const int& value) { changes.add (text + "=" + juce::String (value)); });

    // Built from the descriptor: 0 to 10, ids 1 to 11.
    EXPECT_EQ (row.getComboBox().getNumItems(), 11);
    EXPECT_EQ (row.getComboBox().getItemText (10), "10");

    // These options replace the eleven built from the descriptor. "B" and "B again" share the
    // value 3, so the test can check which of two equal values gets shown.
    row.setOptions ({ { "A", 7 }, { "B", 3 }, { "B again", 3 } });
    // Binding reads level 7 from the tree and selects the option carrying 7, with no user choice
    // involved.
    row.setValueTree (r.tree, &r.undo);
    EXPECT_EQ (row.getComboBox().getSelectedId(), 1);
    int value = -1;
    std::string name;
    // getSelectedOption returns whether anything is selected and fills both outputs. The false
    // case is checked further down.
    ASSERT_TRUE (row.getSelectedOption (value, name));
    EXPECT_EQ (value, 7);
    EXPECT_EQ (name, "A");

    // Id 2 is "B": the row writes 3 through the descriptor, calls the change handler once, and
    // reports the single key "level".
    choose (row, 2);
    EXPECT_EQ (level.get (r.tree), 3);
    EXPECT_EQ (changes.joinIntoString (","), "B=3");
    EXPECT_EQ (log.keys.joinIntoString (","), "level");

    // Choosing what is already chosen does nothing.
    choose (row, 2);
    // The change count stays at one, which shows that a repeated choice neither writes nor calls
    // the handler.
    EXPECT_EQ (changes.size(), 1);

    // Two options with one value: the first shows.
    r.tree.setProperty ("level", 3, nullptr);
    // The bound row picks up a tree change even when it is made without the undo manager. It shows
    // id 2 ("B") rather than id 3 ("B again").
    EXPECT_EQ (row.getComboBox().getSelectedId(), 2);

    // A value no option carries shows no selection, so any option can be chosen again.
    r.tree.setProperty ("level", 5, nullptr);
    // With nothing selected, the second choice of id 2 counts as a real change and writes 3 again,
    // unlike the repeated choice above.
    EXPECT_EQ (row.getComboBox().getSelectedId(), 0);
    EXPECT_FALSE (row.getSelectedOption (value, name));
    choose (row, 2);
    EXPECT_EQ (level.get (r.tree), 3);

    // selectValue keeps the selection for a value no option has.
    EXPECT_FALSE (row.selectValue (9, juce::sendNotificationSync));
    // Returning false, selectValue leaves the previous selection in place. For 7 it returns true,
    // and with synchronous notification it writes through the same path as a user choice, so the
    // tree holds 7.
    EXPECT_EQ (row.getComboBox().getSelectedId(), 2);
    EXPECT_TRUE (row.selectValue (7, juce::sendNotificationSync));
    EXPECT_EQ (level.get (r.tree), 7);
}

// Two rows that must leave the tree alone: one set to callback-only that still has a descriptor,
// and one with no descriptor at all.
TEST (ListRows, CallbackOnlyAndUnboundRowsWriteNothing)
{
    Record r;
    ListSelectorItem callbackOnly ("Orientation", &level, ItemComponent::topLevel);
    callbackOnly.setOptions (orientationOptions);
    callbackOnly.setCallbackOnly (true);
    callbackOnly.setValueTree (r.tree, &r.undo);

    ListSelectorItem withoutDescriptor ("Target", nullptr, ItemComponent::topLevel);
    withoutDescriptor.setOptions (targetLayoutOptions);
    withoutDescriptor.setValueTree (r.tree, &r.undo);

    for (auto* row : { &callbackOnly, &withoutDescriptor })
    {
        WrittenLog log;
        log.attach (*row);
        juce::String changed;
        row->setOnChange ([&] (const juce::String& text, const int& value) { changed = text + "=" + juce::String (value); });

        choose (*row, 2);
        // The handler still receives the chosen option's text and value. The expected strings
        // depend on the second entry of orientationOptions ("90 deg", 2) and of
        // targetLayoutOptions ("2", 1).
        EXPECT_EQ (changed, row == &callbackOnly ? "90 deg=2" : "2=1");
        // No key is reported, level stays at 7, and the undo manager records nothing for either
        // row.
        EXPECT_TRUE (log.keys.isEmpty());
        EXPECT_EQ (level.get (r.tree), 7);
        EXPECT_FALSE (r.undo.canUndo());
    }
}

TEST (ListRows, ActiveLookDimsAndRestores)
{
    ListSelectorItem row ("Level", &level, ItemComponent::topLevel);
    auto& box = row.getComboBox();
    const auto normal = box.findColour (juce::ComboBox::textColourId);

    // When inactive, the row gives each of the five combo-box colour ids one shared fixed colour.
    // Going active again restores the text colour that was found before.
    row.setActiveLook (false);
    for (auto id : { juce::ComboBox::outlineColourId, juce::ComboBox::textColourId, juce::ComboBox::arrowColourId,
                     juce::ComboBox::focusedOutlineColourId, juce::ComboBox::buttonColourId })
        EXPECT_EQ (box.findColour (id), juce::Colour (0xff808080));

    row.setActiveLook (true);
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), normal);
}

TEST (SliderRows, KeysStepByOneAndModifiersPassThrough)
{
    Record r;
    SliderItem row ("Level", &level, ItemComponent::topLevel);
    // valueToText formats the shown text, so the stored 7 appears as "70 %".
    row.valueToText = [] (int v) { return juce::String (v * 10) + " %"; };
    row.setBounds (0, 0, 220, 30);
    row.setValueTree (r.tree, &r.undo);
    EXPECT_EQ (row.getValueText(), "70 %");

    // keyPressed returns false for Shift+Right and for a letter, leaving them for other handlers.
    // Plain arrow keys return true and move the value by one.
    EXPECT_FALSE (row.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (row.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    // The tree is checked only after pumping the message loop, because the step is not expected to
    // be stored before then.
    gui_test::pumpMessages (30);
    EXPECT_EQ (level.get (r.tree), 8);
    EXPECT_EQ (row.getValueText(), "80 %");

    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    gui_test::pumpMessages (30);
    // Down and Left each take one off the value, so 8 becomes 6.
    EXPECT_EQ (level.get (r.tree), 6);

    // Each step the keys wrote is an undo step of its own.
    r.undo.undo();
    // The two presses handled before one pump undo together, taking 6 back to 8. The earlier Up
    // press then undoes on its own, back to 7.
    EXPECT_EQ (level.get (r.tree), 8);
    r.undo.undo();
    EXPECT_EQ (level.get (r.tree), 7);
}

TEST (SliderRows, AStoredValueOutsideTheRangeIsShownClampedAndNotWritten)
{
    Record r;
    r.tree.setProperty ("offset", 100, nullptr);     // reads as 100 in eight bits, above 5
    SliderItem row ("Offset", &offset, ItemComponent::topLevel);
    row.setValueTree (r.tree, &r.undo);
    gui_test::pumpMessages (30);

    // The stored 100 is above offset's maximum of 5. The slider shows the clamped 5, but the tree
    // keeps 100 and no undo step exists, so showing a record does not write to it.
    EXPECT_EQ (row.getSlider().getValue(), 5.0);
    EXPECT_EQ (r.tree["offset"], juce::var (100));
    EXPECT_FALSE (r.undo.canUndo());
}

TEST (SliderRows, BubblesSitOverTheThumbs)
{
    Record r;
    SliderItem single ("Level", &level, ItemComponent::topLevel);
    DoubleSliderItem range ("Range", &level, &top, ItemComponent::topLevel);

    // Both rows get the same 220 by 30 bounds and the same record before their bubbles are
    // measured.
    for (ItemComponent* row : { (ItemComponent*) &single, (ItemComponent*) &range })
    {
        row->setBounds (0, 0, 220, 30);
        row->setValueTree (r.tree, &r.undo);
    }

    // The editor is 120 x 20 from (95, 5); the track's centre line is at y 15.
    auto* bubble = dynamic_cast<juce::Label*> (single.getChildComponent (2));
    // Child index 2 of the single slider row is expected to be its value bubble label.
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getText(), "7");
    // The bubble is 50 wide, centred on the thumb's x (hence -25), and 20 high with its bottom at
    // y 15, the track's centre line: -5 + 20 = 15.
    const auto x = static_cast<int> (single.getSlider().getX() + single.getSlider().getPositionOfValue (7)) - 25;
    EXPECT_EQ (bubble->getBounds(), juce::Rectangle<int> (x, -5, 50, 20));

    EXPECT_EQ (range.getValueText(), "7 .. 9");
    auto* minBubble = dynamic_cast<juce::Label*> (range.getChildComponent (2));
    auto* maxBubble = dynamic_cast<juce::Label*> (range.getChildComponent (3));
    // The maximum's bubble sits at y -5 like the single one, and the minimum's drops to y 10,
    // which keeps the two apart when the thumbs are close.
    EXPECT_EQ (minBubble->getY(), 10);
    EXPECT_EQ (maxBubble->getY(), -5);
}

TEST (SliderRows, DoubleSliderWritesBothAndArrowsFollowTheLastMovedThumb)
{
    Record r;
    // level is bound to the minimum thumb and top to the maximum.
    DoubleSliderItem row ("Range", &level, &top, ItemComponent::topLevel);
    WrittenLog log;
    log.attach (row);
    row.setValueTree (r.tree, &r.undo);

    // After construction the arrows move the minimum.
    row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    gui_test::pumpMessages (30);
    // Left moves the minimum from 7 to 6. The log shows that both keys are written, level first,
    // even though top stays at 9.
    EXPECT_EQ (level.get (r.tree), 6);
    EXPECT_EQ (top.get (r.tree), 9);
    EXPECT_EQ (log.keys.joinIntoString (","), "level,top");

    // Once the maximum moved, they move the maximum.
    row.getSlider().setMaxValue (10.0, juce::sendNotificationSync, false);
    // setMaxValue with synchronous notification writes top at once, with no pump needed. It also
    // makes the maximum the thumb the arrows move, so Left now takes top from 10 to 9 and level
    // stays at 6.
    EXPECT_EQ (top.get (r.tree), 10);
    row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    gui_test::pumpMessages (30);
    EXPECT_EQ (level.get (r.tree), 6);
    EXPECT_EQ (top.get (r.tree), 9);

    // A record whose minimum lies above the maximum shown before is shown whole.
    juce::ValueTree other ("Record");
    other.setProperty ("level", 10, nullptr);
    other.setProperty ("top", 10, nullptr);
    row.setValueTree (other, &r.undo);
    // The new record's minimum of 10 is above the old maximum of 9, yet both values appear
    // unclamped, so rebinding does not limit the new minimum by the old maximum.
    EXPECT_EQ (row.getValueText(), "10 .. 10");
}

TEST (CheckboxRows, InvertedBoxShowsAndStoresTheNegation)
{
    Record r;
    r.tree.setProperty ("disabled", false, nullptr);
    CheckboxItem row ("Enabled", &disabled, ItemComponent::topLevel);
    row.inverted = true;
    juce::String changed;
    row.onChange = [&] (const juce::String& text, const int& state) { changed = text + "=" + juce::String (state); };
    // Inverted, the box shows the negation of the stored false, so it appears ticked.
    row.setValueTree (r.tree, &r.undo);
    EXPECT_TRUE (row.getToggle().getToggleState());

    row.getToggle().setToggleState (false, juce::sendNotificationSync);
    // Unticking stores true (1), and onChange receives the box's own new state, 0, under the text
    // "Checkbox".
    EXPECT_EQ (disabled.get (r.tree), 1);
    EXPECT_EQ (changed, "Checkbox=0");

    row.setBounds (0, 0, 220, 30);
    // The box is 30 by 20 and flush with a 5 px right margin: 220 - 5 - 30 = 185.
    EXPECT_EQ (row.getToggle().getBounds(), juce::Rectangle<int> (185, 5, 30, 20));
}

TEST (ColourRows, ShowWriteAndTellTheirListeners)
{
    struct Listener final : ColorSelectorItemListener
    {
        // The listener records the row's colour at every notification, so the vector's size counts
        // notifications.
        void colorSelectorItemChanged (ColorSelectorItem* item) override   { seen.push_back (item->getColour()); }
        std::vector<juce::Colour> seen;
    } listener;

    Record r;
    r.tree.setProperty ("color", (juce::int64) 0x7fff8000, nullptr);   // bits above 23 are not shown
    ColorSelectorItem row ("Color", &colour, ItemComponent::topLevel);
    row.addListener (&listener);
    WrittenLog log;
    log.attach (row);
    row.setBounds (0, 0, 220, 30);
    row.setValueTree (r.tree, &r.undo);

    // Only the low 24 bits are shown, with full alpha, so 0x7fff8000 appears as 0xffff8000.
    EXPECT_EQ (row.getColour(), juce::Colour (0xffff8000));
    // The swatch button is 40 by 20 and sits 5 px from the right edge: 220 - 5 - 40 = 175.
    EXPECT_EQ (row.button.getBounds(), juce::Rectangle<int> (175, 5, 40, 20));
    // Binding to the record notifies the listener once.
    ASSERT_EQ (listener.seen.size(), 1u);

    row.setColour (juce::Colour (0x80102030));
    // Alpha is dropped, so 0x80102030 stores as 0x102030. That is a second notification and one
    // reported write.
    EXPECT_EQ (r.tree["color"], juce::var (0x102030));
    EXPECT_EQ (listener.seen.size(), 2u);
    EXPECT_EQ (log.keys.size(), 1);

    // Undo refreshes the swatch and the listeners once, and is not a write.
    r.undo.undo();
    // After the undo the listener sees the restored colour, while the write log stays at one
    // entry.
    EXPECT_EQ (listener.seen.size(), 3u);
    EXPECT_EQ (listener.seen.back(), juce::Colour (0xffff8000));
    EXPECT_EQ (log.keys.size(), 1);

    row.setSelected (true);
    row.setSelected (false);
    // Selecting and then deselecting the row leaves its colour unchanged.
    EXPECT_EQ (row.getColour(), juce::Colour (0xffff8000));
    row.removeListener (&listener);
    // A second removal of a listener that is no longer registered is exercised as well.
    row.removeListener (&listener);
}

TEST (PropertyRows, LayOutLabelAndEditorAndHideToZeroHeight)
{
    // Worked layouts. Top level: the label is 90 wide at x 5, and the editor gets the rest minus a
    // 5 px right margin, 220 - 95 - 5 = 120. Nested: everything moves 10 to the right, giving 220
    // - 105 - 5 = 110. At width 80 the label shrinks to 70 and the editor is left with width 0.
    const struct { ItemComponent::Type type; int width; juce::Rectangle<int> label; juce::Rectangle<int> editor; } cases[] {
        { ItemComponent::topLevel, 220, { 5, 5, 90, 20 }, { 95, 5, 120, 20 } },
        { ItemComponent::nested, 220, { 15, 5, 90, 20 }, { 105, 5, 110, 20 } },
        { ItemComponent::topLevel, 80, { 5, 5, 70, 20 }, { 75, 5, 0, 20 } },
    };

    for (const auto& c : cases)
    {
        ListSelectorItem row ("Level", &level, c.type);
        row.setBounds (0, 0, c.width, 30);
        EXPECT_EQ (row.getChildComponent (0)->getBounds(), c.label);
        EXPECT_EQ (row.getComboBox().getBounds(), c.editor);
    }

    ListSelectorItem row ("Level", &level, ItemComponent::topLevel);
    EXPECT_EQ (row.getItemHeight(), 30);
    row.setShown (false);
    // Hiding the row drops its item height from 30 to 0, so a hidden row takes no space in a list.
    EXPECT_EQ (row.getItemHeight(), 0);
}
