#pragma once

#include "../canvas/CanvasFixture.h"

#include "inspector/SettingsPanel.h"

/*
    A panel with whatever rows a test gives it, laid out in the order given,
    each at its own height: what the inspector's panels do in their resized().
*/
namespace inspector_test
{
    /** The first record of this type below the tree, depth first. */
    inline juce::ValueTree findRecord (const juce::ValueTree& tree, const juce::Identifier& type)
    {
        for (const auto& child : tree)
        {
            if (child.hasType (type))
                return child;

            if (auto found = findRecord (child, type); found.isValid())
                return found;
        }

        return {};
    }

    struct TestPanel final : SettingsPanel
    {
        TestPanel (SideInfoPanel& side, PadLayout& canvas) : SettingsPanel ("Test Panel", side, canvas) {}

        void add (juce::Component& row, std::function<int()> height)
        {
            content.addAndMakeVisible (row);
            rows.push_back ({ &row, std::move (height) });
        }

        void addGap (int height)            { rows.push_back ({ nullptr, [height] { return height; } }); }

        void bindItems() override           { ++bound; resized(); }
        void refresh() override             { ++refreshed; resized(); }

        void resized() override
        {
            SettingsPanel::resized();
            RowList list { { &title, title.getPreferredHeight() } };

            for (auto& [row, height] : rows)
                list.push_back ({ row, height() });

            layoutRows (list);
        }

        juce::Component& getContent()       { return content; }
        juce::Viewport& getViewport()       { return viewport; }

        std::vector<std::pair<juce::Component*, std::function<int()>>> rows;
        int bound = 0, refreshed = 0;
    };
}
