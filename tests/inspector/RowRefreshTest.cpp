// Every kind of property row bound to a real element of a real layout: a
// user's edit is written exactly, as one undo step, and marks the layout;
// showing a value (binding, undo, redo, a change elsewhere) writes nothing.

#include "InspectorFixtures.h"

#include "inspector/CheckboxItem.h"
#include "inspector/ColorSelectorItem.h"
#include "inspector/ListSelectorItem.h"
#include "inspector/SliderRow.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    // Names of the record types the rows are bound to; descriptor uses them to pick the matching
    // interface's property by key.
    const juce::Identifier intensityChange { "IntensityChange" };
    const juce::Identifier animationEvent { "AnimationEvent" };
    const juce::Identifier circularGradient { "CircularGradientProperties" };
    const juce::Identifier geometry { "Geometry" };

    const PropertyHolderBase& descriptor (const juce::Identifier& record, const char* key)
    {
        if (record == intensityChange)  return v2::IntensityChangeInterface::property (key);
        if (record == animationEvent)   return v2::AnimationEventInterface::property (key);
        if (record == circularGradient) return v2::CircularGradientPropertiesInterface::property (key);
        // Any other record, geometry included, falls through to the geometry interface.
        return v2::GeometryInterface::property (key);
    }


    /** A key on the canvas of a project's first slot, with a clean history and no unsaved changes. */
    struct BoundRowFixture : Canvas
    {
        // Adds one key, keeps its element tree and puts an on-screen host in place so rows get
        // real layout and paint calls; settle then wipes everything the setup recorded.
        BoundRowFixture()
        {
            EXPECT_TRUE (insertKey ({ 10, 10, 4, 4 }));
            element = lastElement()->getElementTree();
            host.setSize (220, 30);
            host.addToDesktop (0);
            host.setVisible (true);
            settle();
        }

        ~BoundRowFixture()
        {
            // The rows belong to each test, not to the host, so they are detached before the
            // window goes away.
            host.removeAllChildren();
            host.removeFromDesktop();
        }

        void show (ItemComponent& row)
        {
            host.addAndMakeVisible (row);
            row.setBounds (host.getLocalBounds());
        }

        /** Lets asynchronous notifications and the canvas's undo grouping run, then forgets them. */
        void settle()
        {
            // Waiting 600 ms lets asynchronous updates and the canvas's undo grouping finish, so
            // clearing afterwards leaves no undo step and no modified flag behind.
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
            projects.currentLayout.clearModified();
        }

        juce::String xml() const            { return element.toXmlString(); }
        bool modified()                     { return projects.currentLayout.isModified(); }

        juce::ValueTree element;
        juce::Component host;
    };

    struct RowKind
    {
        const char* name;
        juce::Identifier record;
        const char* key;
        // make builds a row bound to the given descriptor; userEdit imitates one user action on
        // that row.
        std::function<std::unique_ptr<ItemComponent> (const PropertyHolderBase&)> make;
        std::function<void (ItemComponent&)> userEdit;
        juce::int64 start, expected;     // stored before and after the user's edit
    };

    std::function<void (ItemComponent&)> pressKey (int keyCode)
    {
        // keyCode is captured by value so the returned action outlives this call.
        return [keyCode] (ItemComponent& row) { row.keyPressed (juce::KeyPress (keyCode)); };
    }

    // The reference cast throws std::bad_cast if the row is not a check box, which fails the test.
    void clickToggle (ItemComponent& row)   { gui_test::click (dynamic_cast<CheckboxItem&> (row).getToggle()); }

    std::vector<RowKind> rowKinds()
    {
        using Row = std::unique_ptr<ItemComponent>;

        // Each entry stores start first and expects userEdit to leave exactly expected. The slider
        // goes from 10 to 11 with the right arrow and the non-numeric slider from 33 to 32 with
        // the left arrow. Both check boxes go from 0 to 1 whether or not the row is inverted, and
        // the colour row stores 0x123456 for juce::Colour (0x80123456), so the alpha byte is not
        // kept.
        return {
            { "list", geometry, "orientation",
              [] (const PropertyHolderBase& d) -> Row { auto row = std::make_unique<ListSelectorItem> ("Orientation", &d, ItemComponent::topLevel);
                                                        row->setOptions (orientationOptions); return row; },
              [] (ItemComponent& row) { dynamic_cast<ListSelectorItem&> (row).getComboBox().setSelectedId (2, juce::sendNotificationSync); },
              0, 2 },
            { "slider", intensityChange, "value",
              [] (const PropertyHolderBase& d) -> Row { return std::make_unique<SliderItem> ("Brightness", &d, ItemComponent::topLevel); },
              pressKey (juce::KeyPress::rightKey), 10, 11 },
            { "non-numeric slider", intensityChange, "time",
              [] (const PropertyHolderBase& d) -> Row { return std::make_unique<NonNumericSliderItem> ("Duration", "Short", "Long", &d, ItemComponent::topLevel); },
              pressKey (juce::KeyPress::leftKey), 33, 32 },
            { "double slider", intensityChange, "value",
              [] (const PropertyHolderBase& d) -> Row { return std::make_unique<DoubleSliderItem> ("Range", &d, &descriptor (intensityChange, "time"), ItemComponent::topLevel); },
              pressKey (juce::KeyPress::rightKey), 10, 11 },
            { "check box", animationEvent, "coloring",
              [] (const PropertyHolderBase& d) -> Row { return std::make_unique<CheckboxItem> ("Coloring", &d, ItemComponent::topLevel); },
              clickToggle, 0, 1 },
            { "inverted check box", animationEvent, "coloring",
              [] (const PropertyHolderBase& d) -> Row { auto row = std::make_unique<CheckboxItem> ("Enabled", &d, ItemComponent::topLevel);
                                                        row->inverted = true; return row; },
              clickToggle, 0, 1 },
            { "colour", circularGradient, "centerColor",
              [] (const PropertyHolderBase& d) -> Row { return std::make_unique<ColorSelectorItem> ("Center", &d, ItemComponent::topLevel); },
              [] (ItemComponent& row) { dynamic_cast<ColorSelectorItem&> (row).setColour (juce::Colour (0x80123456)); },
              0x8100ff, 0x123456 },
        };
    }
}

TEST (PropertyRows, ShowingAValueNeverWrites)
{
    for (const auto& kind : rowKinds())
    {
        SCOPED_TRACE (kind.name);
        BoundRowFixture fixture;
        auto record = findRecord (fixture.element, kind.record);
        ASSERT_TRUE (record.isValid());
        const auto& d = descriptor (kind.record, kind.key);

        // A property missing from the record is shown, not created.
        record.removeProperty (d.getIdentifier(), nullptr);
        fixture.settle();
        const auto missing = fixture.xml();

        auto row = kind.make (d);
        int written = 0;
        row->onValueWritten = [&] (juce::ValueTree&, const juce::Identifier&) { ++written; };
        fixture.show (*row);
        // Binding must only read: the asserts below require the XML, the undo history and the
        // modified flag to be exactly as they were.
        row->setValueTree (record, &fixture.undo());
        gui_test::pumpMessages (50);

        EXPECT_EQ (fixture.xml(), missing);
        EXPECT_FALSE (record.hasProperty (d.getIdentifier()));
        EXPECT_FALSE (fixture.undo().canUndo());
        EXPECT_FALSE (fixture.modified());

        // A change elsewhere, its undo and its redo refresh the row and write nothing more.
        const auto shownBefore = row->getValueText();
        // The change goes through the undo manager in its own transaction, so that the undo and
        // redo below can replay it.
        fixture.undo().beginNewTransaction();
        d.set (record, kind.expected, &fixture.undo());
        gui_test::pumpMessages (50);
        const auto shownAfterChange = row->getValueText();
        const auto changed = fixture.xml();

        // Undo, then redo: each shows its state and leaves the history where it stands.
        const struct { bool undoing; juce::String shown, xml; } steps[] { { true, shownBefore, missing },
                                                                          { false, shownAfterChange, changed } };
        for (const auto& step : steps)
        {
            step.undoing ? fixture.undo().undo() : fixture.undo().redo();
            // The flag is cleared before pumping, so a true value afterwards can only come from
            // the row's asynchronous refresh.
            fixture.projects.currentLayout.clearModified();
            gui_test::pumpMessages (50);
            EXPECT_EQ (row->getValueText(), step.shown);
            EXPECT_EQ (fixture.xml(), step.xml);
            // After an undo a redo is available, and after the redo it is used up, which shows
            // that the row added no step of its own.
            EXPECT_EQ (fixture.undo().canRedo(), step.undoing);
            EXPECT_FALSE (fixture.modified());
        }

        // Binding another record of the same kind shows it and writes nothing either.
        row->setValueTree (record.createCopy(), &fixture.undo());
        gui_test::pumpMessages (50);
        EXPECT_EQ (fixture.xml(), changed);
        // written counts every row write since binding, across all the steps above.
        EXPECT_EQ (written, 0);
    }
}

TEST (PropertyRows, AUsersEditIsWrittenAsOneUndoStepAndMarksTheLayout)
{
    for (const auto& kind : rowKinds())
    {
        SCOPED_TRACE (kind.name);
        BoundRowFixture fixture;
        auto record = findRecord (fixture.element, kind.record);
        const auto& d = descriptor (kind.record, kind.key);
        // The start value is set without an undo manager and then settled, so the only undoable
        // step later is the user's edit.
        d.set (record, kind.start, nullptr);
        fixture.settle();

        auto row = kind.make (d);
        std::vector<juce::Identifier> written;
        // Keys are collected in order so the test can require that the first key written is the
        // row's own property.
        row->onValueWritten = [&] (juce::ValueTree& tree, const juce::Identifier& key) { EXPECT_EQ (tree, record); written.push_back (key); };
        fixture.show (*row);
        row->setValueTree (record, &fixture.undo());
        const auto shown = row->getValueText();

        kind.userEdit (*row);
        gui_test::pumpMessages (50);

        EXPECT_EQ (d.get (record), kind.expected);
        ASSERT_FALSE (written.empty());
        EXPECT_EQ (written.front(), d.getIdentifier());
        EXPECT_TRUE (fixture.modified());
        // The row's text must follow the new value, and after the undo it must return to exactly
        // what it showed before.
        EXPECT_NE (row->getValueText(), shown);

        fixture.undo().undo();
        gui_test::pumpMessages (50);
        EXPECT_EQ (d.get (record), kind.start);
        EXPECT_EQ (row->getValueText(), shown);
        // A second undo step would leave canUndo true after one undo, so this proves the edit
        // formed a single transaction.
        EXPECT_FALSE (fixture.undo().canUndo()) << "the edit took more than one undo step";
    }
}
