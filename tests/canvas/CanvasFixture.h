#pragma once

#include "../ui/GuiTestHelpers.h"

#include "ui/SideInfoPanel.h"
#include "canvas/ElementDefaults.h"
#include "canvas/PadLayout.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

/*
    A canvas editing the layout of a project manager's first slot, as on the
    editor page, sized but not on the desktop unless a test puts it there.
*/
namespace canvas_test
{
    using namespace data_structure;
    namespace defaults = element_defaults;

    /** Records what the canvas tells the inspector. */
    struct ActivationLog final : public ElementActivateListener
    {
        void elementActivated (juce::ValueTree element, juce::UndoManager*) override   { active = element; ++activations; }
        void elementsDeactivated() override                                             { active = {}; }

        juce::ValueTree active;
        int activations = 0;
    };

    struct Canvas
    {
        explicit Canvas (int width = 840, int height = 535)
        {
            canvas.setSize (width, height);
            canvas.addElementActivateListener (&log);
        }

        ~Canvas()
        {
            canvas.removeElementActivateListener (&log);
            if (canvas.isOnDesktop())
                canvas.removeFromDesktop();
        }

        void putOnDesktop()
        {
            canvas.addToDesktop (0);
            canvas.setVisible (true);
            gui_test::pumpMessages (50);
        }

        juce::ValueTree layout()            { return projects.currentLayout.getLayoutTree(); }
        juce::UndoManager& undo()           { return *projects.currentLayout.getUndoManager(); }

        int count (const juce::Identifier& type)
        {
            int n = 0;
            for (const auto& child : layout())
                n += child.hasType (type) ? 1 : 0;
            return n;
        }

        /** Adds a grid element on an area through the canvas's one way in. */
        bool insert (v5::GridElement record)
        {
            return canvas.tryInsertElementTree (v5::GridElementInterface::createValueTree (record), -1);
        }

        bool insertKey (juce::Rectangle<int> area)      { return insert (defaults::key (area)); }

        BaseElement* elementOn (juce::Rectangle<int> area)
        {
            for (int i = 0; i < canvas.getNumElements(); ++i)
                if (canvas.getElement (i)->getGridArea() == area)
                    return canvas.getElement (i);
            return nullptr;
        }

        BaseElement* lastElement()          { return canvas.getElement (canvas.getNumElements() - 1); }

        /** The canvas painted alone, as the software renderer draws it. */
        juce::Image snapshot()              { return canvas.createComponentSnapshot (canvas.getLocalBounds(), true, 1.0f); }

        ProjectManager projects { nullptr, nullptr };
        SideInfoPanel side;
        PadLayout canvas { side, projects };
        ActivationLog log;
    };

    inline juce::Rectangle<int> areaOf (const juce::ValueTree& element)
    {
        return v2::GeometryInterface::getBounds (v2::getGeometry (element));
    }
}
