#include "EditingFixture.h"

using namespace editing_test;
using namespace gui_test;

/*
    Random edits of every element kind (add, move, resize with and without
    Shift, rotate, delete, paste, duplicate by Alt-drag, type changes), each
    its own undo step, then undoing all of them: the layout tree must be the
    one we started from, and the canvas must show exactly its elements.
    Redoing them all must give back the edited tree.
*/
namespace
{
    struct Kind { const char* name; int tool; juce::Point<int> cell; };

    const Kind kinds[] = {
        { "Fader 1D", 0, { 10, 12 } },  { "Fader 2D", 1, { 10, 12 } },  { "Key", 2, { 10, 12 } },
        { "Keygrid", 3, { 10, 12 } },   { "Keyboard", 4, { 10, 12 } },  { "Drumpad", 5, { 10, 12 } },
        { "Button", 6, { 10, 12 } },    { "Button CC", 7, { 10, 12 } }, { "Button PC", 8, { 10, 12 } },
        { "LivePad", 9, { 30, 12 } },   { "Sequencer", 10, { 10, 12 } }, { "API zone", 11, { 10, 12 } },
    };

    /** The canvas shows one component per element of the layout, on the element's area. */
    void expectCanvasMatchesTree (CanvasWindow& window, const juce::String& when)
    {
        auto& canvas = window.canvas;
        juce::Array<juce::ValueTree> shown;

        for (int i = 0; i < canvas.getNumElements(); ++i)
        {
            auto* e = canvas.getElement (i);
            shown.add (e->getElementTree());
            EXPECT_EQ (e->getElementTree().getParent(), window.layout()) << when;

            if (! dynamic_cast<SequencerElement*> (e))
            {
                EXPECT_EQ (e->getGridArea(), areaOf (e->getElementTree())) << when;
            }
        }

        int elements = 0;
        for (const auto& child : window.layout())
            if (child.hasType (v5::ids::GridElement) || child.hasType (v5::ids::Keyboard))
            {
                ++elements;
                EXPECT_TRUE (shown.contains (child)) << when;
            }

        EXPECT_EQ (canvas.getNumElements(), elements) << when;
    }

    struct Editor
    {
        CanvasWindow& window;
        juce::Random random;

        PadLayout& canvas()     { return window.canvas; }

        BaseElement* anyElement()
        {
            const auto n = canvas().getNumElements();
            return n == 0 ? nullptr : canvas().getElement (random.nextInt (n));
        }

        juce::Point<int> anyCell()  { return { random.nextInt (43), random.nextInt (25) }; }

        /** One random edit; limit notices that it causes are closed like a user would. */
        juce::String edit()
        {
            juce::String what;
            showsDialog ([&] { what = editOnce(); });
            window.closeTransaction();
            return what;
        }

        juce::String editOnce()
        {
            auto* e = anyElement();

            switch (random.nextInt (9))
            {
                case 0:
                {
                    const auto tool = random.nextInt (12);
                    canvas().addElement (anyCell(), tool);
                    return "add " + juce::String (tool);
                }
                case 1:
                    if (e != nullptr)
                        e->trySetGeometry (e->getGridArea() + juce::Point<int> (random.nextInt (9) - 4, random.nextInt (9) - 4),
                                           e->getOrientation());
                    return "move";
                case 2:
                    if (e != nullptr)
                    {
                        HeldModifiers held (random.nextBool() ? juce::ModifierKeys::shiftModifier : 0);
                        auto area = e->getGridArea();
                        area.setWidth (area.getWidth() + random.nextInt (9) - 4);
                        area.setHeight (area.getHeight() + random.nextInt (9) - 4);
                        if (random.nextBool())
                            area.setX (area.getX() - random.nextInt (3));
                        e->trySetGeometry (area, e->getOrientation());
                    }
                    return "resize";
                case 3:
                    if (e != nullptr)
                        canvas().rotateElement (e, random.nextInt (4));
                    return "rotate";
                case 4:
                    if (e != nullptr)
                    {
                        canvas().selectElement (e, false);
                        canvas().deleteSelection();
                    }
                    return "delete";
                case 5:
                    if (e != nullptr)
                    {
                        canvas().selectElement (e, false);
                        canvas().keyPressed (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
                        canvas().keyPressed (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
                    }
                    return "paste";
                case 6:
                    if (e != nullptr)
                    {
                        canvas().selectElement (e, false);
                        HeldModifiers held (juce::ModifierKeys::altModifier);
                        canvas().beginSelectionDrag();
                        const auto offset = juce::Point<int> (random.nextInt (21) - 10, random.nextInt (11) - 5);
                        canvas().dragSelection (e->getGridArea() + offset, offset);
                        canvas().endSelectionDrag (e->getGridArea() + offset);
                    }
                    return "alt-drag";
                case 7:
                    if (e != nullptr && e->getElementTree().hasType (v5::ids::GridElement)
                         && (int) v5::GridElementInterface::getGridElementAttribute (e->getElementTree())["type"] == 10)
                    {
                        canvas().selectElement (e, false);
                        canvas().changeButtonType ((std::uint8_t) random.nextInt (4));
                    }
                    return "button type";
                default:
                {
                    auto footswitch = canvas().getFootswitch (random.nextInt (2)).getFootswitchTree();
                    canvas().changeFootswitchType (random.nextInt (6), footswitch);
                    return "footswitch type";
                }
            }
        }
    };
}

TEST (RandomEdits, UndoingEveryEditGivesBackTheStartForEveryKind)
{
    constexpr int seedsPerKind = 4, editsPerRun = 24;
    int changes = 0, edits = 0;

    for (const auto& kind : kinds)
    {
        for (int seed = 1; seed <= seedsPerKind; ++seed)
        {
            const auto run = juce::String (kind.name) + ", seed " + juce::String (seed);
            CanvasWindow window;
            ASSERT_TRUE (window.canvas.addElement (kind.cell, kind.tool)) << run;
            window.closeTransaction();
            window.undoManager().clearUndoHistory();

            const auto start = window.layout().createCopy();
            Editor editor { window, juce::Random (seed * 7919 + kind.tool) };
            juce::StringArray done;

            for (int i = 0; i < editsPerRun; ++i)
            {
                const auto before = window.layout().createCopy();
                const auto what = editor.edit();
                const auto changed = ! window.layout().isEquivalentTo (before);
                done.add (what + (changed ? "*" : ""));
                changes += changed ? 1 : 0;
                edits++;
            }

            const auto end = window.layout().createCopy();
            expectCanvasMatchesTree (window, run + " after the edits");

            int undone = 0;
            while (window.undoManager().canUndo() && undone < 1000)
            {
                window.canvas.undo();
                ++undone;
            }

            EXPECT_TRUE (window.layout().isEquivalentTo (start)) << run << ": " << done.joinIntoString (", ");
            expectCanvasMatchesTree (window, run + " after undoing");

            while (window.undoManager().canRedo())
                window.canvas.redo();

            EXPECT_TRUE (window.layout().isEquivalentTo (end)) << run << " redone: " << done.joinIntoString (", ");
            expectCanvasMatchesTree (window, run + " after redoing");
        }
    }

    // The runs must really edit: most edits change the tree (marked * above when one fails).
    EXPECT_GT (changes, edits / 3);
}
