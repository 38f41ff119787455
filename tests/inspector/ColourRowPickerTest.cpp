// A colour row wired to the colour picker the way an appearance panel wires
// them: a click on a row's swatch selects the row and loads its colour into
// the picker; a colour chosen in the picker is written into the selected row.

#include "InspectorFixtures.h"

#include "inspector/ColorSelectorItem.h"
#include "inspector/ColorSelectorLab.h"

#include <gtest/gtest.h>

using namespace canvas_test;
using inspector_test::findRecord;

namespace
{
    const juce::Identifier circularGradient { "CircularGradientProperties" };

    struct Wiring final : juce::Component,
                          juce::Button::Listener,
                          ColorSelectorLabListener
    {
        Wiring()
        {
            for (auto* row : { &center, &edge })
            {
                addAndMakeVisible (row);
                row->button.addListener (this);
            }

            addAndMakeVisible (picker);
            picker.addListener (this);
        }

        ~Wiring() override
        {
            picker.removeListener (this);
            for (auto* row : { &center, &edge })
                row->button.removeListener (this);
        }

        void resized() override
        {
            center.setBounds (0, 0, 220, 30);
            edge.setBounds (0, 30, 220, 30);
            picker.setBounds (0, 60, 220, 200);
        }

        void buttonClicked (juce::Button* clicked) override
        {
            for (auto* row : { &center, &edge })
            {
                row->setSelected (&row->button == clicked);

                if (row->isSelected())
                    picker.setCurrentColour (row->getColour(), false);
            }
        }

        void colorSelectorLabChanged (juce::Colour colour) override
        {
            for (auto* row : { &center, &edge })
                if (row->isSelected())
                    row->setColour (colour);
        }

        ColorSelectorItem center { "Center", &v2::CircularGradientPropertiesInterface::property ("centerColor"), ItemComponent::topLevel };
        ColorSelectorItem edge { "Edge", &v2::CircularGradientPropertiesInterface::property ("edgeColor"), ItemComponent::topLevel };
        ColorSelectorLab picker;
    };

}

TEST (ColourRowAndPicker, AClickedRowTakesThePickersColourAsOneUndoStep)
{
    Canvas canvas;
    ASSERT_TRUE (canvas.insertKey ({ 10, 10, 4, 4 }));
    auto record = findRecord (canvas.lastElement()->getElementTree(), circularGradient);
    ASSERT_TRUE (record.isValid());

    Wiring wiring;
    wiring.setSize (220, 260);
    wiring.addToDesktop (0);
    wiring.setVisible (true);
    wiring.center.setValueTree (record, &canvas.undo());
    wiring.edge.setValueTree (record, &canvas.undo());
    gui_test::pumpMessages (600);       // the picker's first announcement, the canvas's undo grouping
    canvas.undo().clearUndoHistory();
    const auto before = record["centerColor"];
    const auto edgeBefore = record["edgeColor"];

    // The click outlines the row and hands its colour to the picker, writing nothing.
    gui_test::click (wiring.center.button);
    gui_test::pumpMessages (50);
    EXPECT_TRUE (wiring.center.isSelected());
    EXPECT_FALSE (wiring.edge.isSelected());
    EXPECT_EQ (wiring.picker.getCurrentColour(), wiring.center.getColour());
    EXPECT_FALSE (canvas.undo().canUndo());

    // Typing a colour into the "Hex" field and pressing Return writes it.
    auto* hex = dynamic_cast<juce::Label*> (gui_test::findNamed (wiring, "hexField"));
    ASSERT_NE (hex, nullptr);
    gui_test::click (*hex);
    auto* editor = hex->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    for (auto c : juce::String ("00FF00"))
        editor->keyPressed (juce::KeyPress (c, {}, c));
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    gui_test::pumpMessages (50);

    EXPECT_EQ (record["centerColor"], juce::var (0x00ff00));
    EXPECT_EQ (record["edgeColor"], edgeBefore);
    EXPECT_EQ (wiring.center.getColour(), juce::Colour (0xff00ff00));

    // One undo step brings the old colour back into the row.
    canvas.undo().undo();
    EXPECT_EQ (record["centerColor"], before);
    EXPECT_EQ (wiring.center.getColour(), juce::Colour ((juce::uint32) (0xff000000u | (juce::uint32) (int) before)));
    EXPECT_FALSE (canvas.undo().canUndo());

    wiring.removeFromDesktop();
}
