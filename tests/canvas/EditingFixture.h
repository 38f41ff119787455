#pragma once

#include "../ui/GuiTestHelpers.h"

#include "ui/SideInfoPanel.h"
#include "canvas/ElementDefaults.h"
#include "canvas/KeyboardElement.h"
#include "canvas/PadLayout.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

/*
    A canvas in a window of its own on the test display, 840 x 535 px so that every cell is 20 x 20 px,
    editing slot 0 of a new project. Elements are built from the editor's own
    default records and inserted the way the canvas inserts them.
*/
namespace editing_test
{
    namespace v5 = data_structure::v5;
    namespace defaults = element_defaults;

    /** Remembers what the inspector would be told. */
    struct ActivateLog final : public ElementActivateListener
    {
        void elementActivated (juce::ValueTree element, juce::UndoManager*) override   { events.add ("on " + element.getType().toString()); active = element; }
        void elementsDeactivated() override                                            { events.add ("off"); active = {}; }

        juce::StringArray events;
        juce::ValueTree active;
    };

    struct CanvasWindow final : public juce::Component
    {
        CanvasWindow()
        {
            addAndMakeVisible (canvas);
            setSize (840, 535);
            addToDesktop (0);
            setVisible (true);
            canvas.addElementActivateListener (&activity);
        }

        ~CanvasWindow() override
        {
            canvas.removeElementActivateListener (&activity);
            removeFromDesktop();
        }

        void resized() override                 { canvas.setBounds (getLocalBounds()); }

        juce::ValueTree layout()                { return projects.currentLayout.getLayoutTree(); }
        juce::UndoManager& undoManager()        { return *projects.currentLayout.getUndoManager(); }

        /** Ends the running undo transaction, as the canvas's 500 ms tick does. */
        void closeTransaction()                 { canvas.timerCallback (PadLayout::transactionTimer); }

        BaseElement* insert (const juce::ValueTree& tree)
        {
            const auto before = canvas.getNumElements();
            if (! canvas.tryInsertElementTree (tree, -1) || canvas.getNumElements() == before)
                return nullptr;
            return canvas.getElement (canvas.getNumElements() - 1);
        }

        BaseElement* insertGridElement (const v5::GridElement& record)  { return insert (v5::GridElementInterface::createValueTree (record)); }

        /** A keyboard of the palette's defaults on the area, with its key size set. */
        KeyboardElement* insertKeyboard (defaults::KeyboardType type, juce::Rectangle<int> area, int keyWidth = 0, int keyHeight = 0)
        {
            auto tree = v5::KeyboardInterface::createValueTree (defaults::keyboard (type, area));
            auto attributes = keyboardAttributesOf (tree);
            if (keyWidth > 0)  attributes.setProperty ("keyWidth", keyWidth, nullptr);
            if (keyHeight > 0) attributes.setProperty ("keyHeight", keyHeight, nullptr);
            return dynamic_cast<KeyboardElement*> (insert (tree));
        }

        static juce::ValueTree keyboardAttributesOf (const juce::ValueTree& keyboard)
        {
            return v5::KeyboardUnionInterface::getAttributes (keyboard.getChildWithName (v5::ids::KeyboardUnionInterface));
        }

        ProjectManager projects { nullptr, nullptr };
        SideInfoPanel side;
        PadLayout canvas { side, projects };
        ActivateLog activity;
    };

    inline juce::Rectangle<int> areaOf (const juce::ValueTree& element)
    {
        return data_structure::v2::GeometryInterface::getBounds (data_structure::v2::getGeometry (element));
    }

    /** Holds a modifier key down for as long as it lives, as the element code reads it. */
    struct HeldModifiers
    {
        explicit HeldModifiers (int flags)   { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags); }
        ~HeldModifiers()                     { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
    };
}
