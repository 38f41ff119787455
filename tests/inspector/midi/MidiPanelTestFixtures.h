#pragma once

#include "../InspectorFixtures.h"

#include "inspector/ListSelectorItem.h"
#include "inspector/midi/ButtonMessageItemStructs.h"
#include "inspector/ToggleButtonsBar.h"
#include "inspector/WarningComponent.h"
#include "inspector/midi/TabSettingsPanel.h"
#include "ui/SeperatorSection.h"
#include "ui/UiTexts.h"

/*
    The inspector on a real canvas, as on the editor page: placing an element
    selects it, and the inspector shows and binds its panels.
*/
namespace midi_panel_test
{
    using namespace canvas_test;

    struct Inspector : Canvas
    {
        Inspector()
        {
            inspector.setSize (230, 740);
            canvas.addElementActivateListener (&inspector);
        }

        ~Inspector()    { canvas.removeElementActivateListener (&inspector); }

        /** Places the element (which selects it) and clears the history. */
        juce::ValueTree place (v5::GridElement record)
        {
            EXPECT_TRUE (insert (record));
            auto tree = lastElement()->getElementTree();
            settle();
            return tree;
        }

        /** Lets the canvas close its pending undo step, then forgets the history. */
        void settle()
        {
            gui_test::pumpMessages (600);
            undo().clearUndoHistory();
        }

        void select (const juce::ValueTree& element)
        {
            for (int i = 0; i < canvas.getNumElements(); ++i)
                if (canvas.getElement (i)->getElementTree() == element)
                    canvas.selectElement (canvas.getElement (i), false);
        }

        template <typename Panel>
        Panel& shown()
        {
            auto* panel = dynamic_cast<Panel*> (inspector.getShownMidiPanel());
            EXPECT_NE (panel, nullptr) << "the TUNE tab shows " << (inspector.getShownMidiPanel() != nullptr
                                                                   ? inspector.getShownMidiPanel()->getTitle() : "nothing");
            return *panel;
        }

        TabSettingsPanel inspector { canvas, side };
    };

    /**
        What a panel's column shows, top-down: its title and headers by their
        text, rows by their label, "--" for a separator and "warning" for a
        shown warning. Hidden entries take no height and are left out.
    */
    inline std::vector<juce::String> column (SettingsPanel& panel)
    {
        auto* content = gui_test::findAll<juce::Viewport> (panel).front()->getViewedComponent();
        std::vector<juce::Component*> entries;

        for (auto* child : content->getChildren())
            if (child->isVisible() && child->getHeight() > 0)
                entries.push_back (child);

        std::stable_sort (entries.begin(), entries.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
        std::vector<juce::String> texts;

        for (auto* entry : entries)
        {
            if (auto* title = dynamic_cast<TitleSection*> (entry))
                texts.push_back (title->getTitle());
            else if (auto* row = dynamic_cast<ItemComponent*> (entry))
                texts.push_back (row->getLabelText());
            else if (dynamic_cast<SeperatorSection*> (entry) != nullptr)
                texts.push_back ("--");
            else if (dynamic_cast<WarningComponent*> (entry) != nullptr)
                texts.push_back ("warning");
        }

        return texts;
    }

    using Texts = std::vector<juce::String>;

    /**
        What the LEARN panel shows while the mouse rests on a control of a
        panel on the desktop (or in a window there), found as a user finds it: the tab whose page
        holds the control picked, the column scrolled to it, the mouse moved
        in through the window's peer.
    */
    inline juce::String hoverHelp (SettingsPanel& panel, SideInfoPanel& side, juce::Component& control)
    {
        auto& viewport = *gui_test::findAll<juce::Viewport> (panel).front();
        auto* content = viewport.getViewedComponent();

        for (auto* bar : gui_test::findAll<ToggleButtonsBar> (*content))
            for (int tab = 0; tab < bar->getNumTabs() && ! content->isParentOf (&control); ++tab)
                bar->selectTab (tab);

        if (! content->isParentOf (&control) || ! control.isShowing() || control.getHeight() <= 0)
            return "(" + control.getName() + " is not on show)";

        const auto area = content->getLocalArea (&control, control.getLocalBounds());
        viewport.setViewPosition (0, juce::jmax (0, area.getY() - 100));
        auto& window = *panel.getTopLevelComponent();
        gui_test::moveMouse (window, { 1.0f, 1.0f });
        gui_test::moveMouse (window, gui_test::centreInWindow (control));
        return side.getHelpText();
    }

    /** A control of a panel and the help hovering it shows. */
    struct Hover
    {
        const char* what;
        juce::Component* control;
        juce::String help;
    };

    /** The on and off rows of a button's or footswitch's control-change group, with their helps. */
    inline void addOnOffControlChangeHovers (std::vector<Hover>& table, ButtonControlChangeItemStruct& c)
    {
        table.push_back ({ "Enabled (ON)", &c.onEnabledItem, texts::ccOnActivationHelp });
        table.push_back ({ "Controller ON", &c.onControllerItem, texts::ccNumberHelp });
        table.push_back ({ "Value ON", &c.onValueItem, texts::ccValueHelp });
        table.push_back ({ "Enabled (OFF)", &c.offEnabledItem, texts::ccOnDeactivationHelp });
        table.push_back ({ "Controller OFF", &c.offControllerItem, texts::ccNumberHelp });
        table.push_back ({ "Value OFF", &c.offValueItem, texts::ccValueHelp });
    }

    inline void expectHoverHelp (SettingsPanel& panel, SideInfoPanel& side, const std::vector<Hover>& table)
    {
        for (const auto& h : table)
            EXPECT_EQ (hoverHelp (panel, side, *h.control), h.help) << panel.getTitle() << ": " << h.what;
    }

    /** Switches on every controller, tune and output below a record, so that all their rows show. */
    inline void switchEverythingOn (juce::ValueTree tree)
    {
        if (tree.hasProperty ("disabled"))
            tree.setProperty ("disabled", false, nullptr);

        for (auto child : tree)
            switchEverythingOn (child);
    }

    inline void toggle (CheckboxItem& box)
    {
        box.getToggle().setToggleState (! box.getToggle().getToggleState(), juce::sendNotificationSync);
    }

    /** Picks the option as a user would: the whole write path runs. */
    inline void choose (ListSelectorItem& list, int value)
    {
        EXPECT_TRUE (list.selectValue (value, juce::sendNotificationSync)) << "no option with value " << value;
    }

    inline int stored (const juce::ValueTree& record, const char* key)     { return (int) record.getProperty (key); }
}
