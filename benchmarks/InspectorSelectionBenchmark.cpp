// From a selection on the canvas to bound, laid-out TUNE and STYLE panels: the
// inspector's elementActivated() for the first element of each kind of the
// full layout; and one edit of a selected element with the refresh, usage
// checks and warnings it sets off. Against a plain copy of the layout's
// 7880-byte image and against writing the layout tree into its image. No
// component may be created on a rebind: the benchmark fails if one is.

#include "FullLayout.h"
#include "RatioReporter.h"

#include <set>

#include "canvas/PadLayout.h"
#include "inspector/midi/TabSettingsPanel.h"
#include "project/ProjectManager.h"
#include "ui/SideInfoPanel.h"

namespace
{
    // Walks the tree depth-first and adds the root and each descendant by address. Two snapshots
    // compared as sets then differ when a component has been added to or taken out of the tree.
    void collectComponents (juce::Component& root, std::set<juce::Component*>& found)
    {
        found.insert (&root);
        for (auto* child : root.getChildren())
            collectComponents (*child, found);
    }

    // A snapshot of the whole subtree under root. The benchmarks take one before and one after the
    // timed loop to check that rebinding reuses the panels' components.
    std::set<juce::Component*> componentsOf (juce::Component& root)
    {
        std::set<juce::Component*> found;
        collectComponents (root, found);
        return found;
    }

    struct Editor
    {
        // Each child of the full layout is deep-copied, because a ValueTree node that already has
        // a parent cannot be appended under another one. The copies replace whatever the current
        // layout held.
        Editor()
        {
            auto layout = projects.currentLayout.getLayoutTree();
            layout.removeAllChildren (nullptr);

            for (const auto& child : full_layout::fullLayout())
                layout.appendChild (child.createCopy(), nullptr);

            canvas.setSize (1200, 900);
            inspector.setSize (230, 740);
            // The selection benchmarks run with the tab at index 1 showing. editElement switches
            // to index 0 and never switches back, which does not disturb them: the
            // macro-registered benchmarks and the selections are registered before the edits in
            // main, so they run first.
            inspector.setCurrentTabIndex (1);
        }

        /** The first element of the layout that is a grid element of this code, or a keyboard of this type. */
        juce::ValueTree find (const char* record, int code)
        {
            // Only top-level children are scanned. A grid element keeps its type in its
            // GridElementAttribute child, while a keyboard keeps it as its own property. So find
            // ("GridElement", 20) returns the first grid element whose attribute child has type
            // 20.
            for (const auto& child : projects.currentLayout.getLayoutTree())
            {
                if (! child.hasType (record))
                    continue;

                const auto type = child.hasType ("GridElement") ? child.getChildWithName ("GridElementAttribute")["type"] : child["type"];

                if ((int) type == code)
                    return child;
            }

            // An invalid tree means no child matched, and every caller checks for that.
            return {};
        }

        ProjectManager projects { nullptr, nullptr };
        SideInfoPanel side;
        PadLayout canvas { side, projects };
        TabSettingsPanel inspector { canvas, side };
    };

    // Set in main before any benchmark runs, and cleared once they have all finished.
    Editor* editor = nullptr;

    void selectElement (benchmark::State& state, const char* record, int code)
    {
        // An invalid result is skipped with an error, so that kind reports nothing rather than
        // timing a null selection.
        auto element = editor->find (record, code);

        if (! element.isValid())
        {
            state.SkipWithError ("the full layout has no such element");
            return;
        }

        auto* undo = editor->projects.currentLayout.getUndoManager();
        // This untimed first activation builds the panels for this kind before the snapshot. Only
        // the rebinds of the same element inside the loop are timed, and they must leave the
        // component set unchanged.
        editor->inspector.elementActivated (element, undo);
        const auto components = componentsOf (editor->inspector);

        for (auto _ : state)
        {
            editor->inspector.elementActivated (element, undo);
            benchmark::ClobberMemory();
        }

        if (componentsOf (editor->inspector) != components)
            state.SkipWithError ("a rebind created or removed components");
    }

    /** Every kind in turn, so each selection swaps the panels in the tabs. */
    void BM_SelectEachKindInTurn (benchmark::State& state);

    // One selection benchmark per entry. The grid codes match the gridCodes table of fullLayout(),
    // and the keyboards are told apart by types 0 to 3.
    struct Kind
    {
        const char* name;
        const char* record;
        int code;
    };

    const Kind kinds[] {
        { "BM_SelectKey", "GridElement", 0 },
        { "BM_SelectButton", "GridElement", 10 },
        { "BM_SelectFader1D", "GridElement", 20 },
        { "BM_SelectFader2D", "GridElement", 21 },
        { "BM_SelectLivePads", "GridElement", 100 },
        { "BM_SelectApiZone", "GridElement", 200 },
        { "BM_SelectChromaticKeyboard", "Keyboard", 0 },
        { "BM_SelectKeyGrid", "Keyboard", 1 },
        { "BM_SelectSequencer", "Keyboard", 2 },
        { "BM_SelectDrumPad", "Keyboard", 3 },
    };
}

namespace
{
    // Kinds that find() cannot locate are silently dropped. With all ten found, one iteration is
    // ten selections, each swapping the panels in the tabs.
    void BM_SelectEachKindInTurn (benchmark::State& state)
    {
        std::vector<juce::ValueTree> elements;

        for (const auto& kind : kinds)
            if (auto element = editor->find (kind.record, kind.code); element.isValid())
                elements.push_back (element);

        auto* undo = editor->projects.currentLayout.getUndoManager();

        // Each kind is activated once before the snapshot, so every panel the cycle needs already
        // exists.
        for (const auto& element : elements)
            editor->inspector.elementActivated (element, undo);

        const auto components = componentsOf (editor->inspector);

        for (auto _ : state)
            for (const auto& element : elements)
                editor->inspector.elementActivated (element, undo);

        if (componentsOf (editor->inspector) != components)
            state.SkipWithError ("a rebind created or removed components");

        // Items count selections: 100 iterations over ten elements report 1000 items.
        state.SetItemsProcessed (state.iterations() * (juce::int64) elements.size());
    }
}

namespace
{
    /** One edit of a shown element's property, through the layout's undo manager, and what the panels do with it. */
    void editElement (benchmark::State& state, const char* record, int code, const char* edited, const char* key)
    {
        // An invalid element has no children, so target stays invalid and the benchmark is skipped
        // below.
        auto element = editor->find (record, code);
        juce::ValueTree target;

        // A pre-order search: a child is tested before its own subtree, and only the first match
        // is kept.
        std::function<void (const juce::ValueTree&)> search = [&] (const juce::ValueTree& tree)
        {
            for (const auto& child : tree)
            {
                if (child.hasType (edited) && ! target.isValid())
                    target = child;
                search (child);
            }
        };
        search (element);

        if (! target.isValid())
        {
            state.SkipWithError ("the element has no such record");
            return;
        }

        auto* undo = editor->projects.currentLayout.getUndoManager();
        // The element is bound in the tab at index 0 so that its panels are listening when the
        // property changes.
        editor->inspector.setCurrentTabIndex (0);
        editor->inspector.elementActivated (element, undo);
        int value = 0;

        for (auto _ : state)
        {
            // value 0 writes 41, value 1 writes 40, and so on. Each write differs from the last,
            // so the tree notifies its listeners every time; rewriting an equal value would send
            // no change.
            target.setProperty (key, (value++ & 1) != 0 ? 40 : 41, undo);
            benchmark::ClobberMemory();
        }

        // Every edit went through the undo manager, so the accumulated transactions are dropped
        // before the next benchmark runs.
        undo->clearUndoHistory();
    }

    // The reference for the edits: writing the editor's own layout tree, including the values the
    // edits left in it, into a device image.
    void BM_TreeToImage (benchmark::State& state)
    {
        const auto layout = editor->projects.currentLayout.getLayoutTree();
        data_structure::v5::Layout image;

        for (auto _ : state)
        {
            data_structure::v5::LayoutInterface::createBlankDataStruct (image);
            data_structure::v5::LayoutInterface::createDataStruct (layout, image);
            benchmark::DoNotOptimize (&image);
        }
    }

    struct Edit
    {
        const char* name;
        const char* record;
        int code;
        const char* edited;
        const char* key;
    };

    // "edited" names the record type searched for under the element, and "key" names the property
    // set on it.
    const Edit edits[] {
        { "BM_EditKey", "GridElement", 0, "CCXRelative", "initialValue" },
        { "BM_EditFader1D", "GridElement", 20, "Fader1DAttributes", "initialYValue" },
        { "BM_EditFader2D", "GridElement", 21, "Fader2DAttributes", "initialXvalue" },
        { "BM_EditChromaticKeyboard", "Keyboard", 0, "CCXRelative", "initialValue" },
        { "BM_EditKeyGrid", "Keyboard", 1, "CCXRelative", "initialValue" },
        { "BM_EditSequencer", "Keyboard", 2, "CCXRelative", "initialValue" },
        { "BM_EditDrumPad", "Keyboard", 3, "CCXRelative", "initialValue" },
    };
}

BENCHMARK (BM_SelectEachKindInTurn)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TreeToImage)->Unit (benchmark::kMillisecond);
BENCHMARK (full_layout::BM_CopyImageBytes)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Editor e;
    editor = &e;

    std::vector<std::pair<std::string, std::string>> ratios;
    std::vector<std::pair<std::string, double>> budgets;

    for (const auto& kind : kinds)
    {
        // The entry is captured by value, so the closure keeps its own copy after the loop ends.
        benchmark::RegisterBenchmark (kind.name, [kind] (benchmark::State& state) { selectElement (state, kind.record, kind.code); })
            ->Unit (benchmark::kMillisecond);
        ratios.push_back ({ kind.name, "full_layout::BM_CopyImageBytes" });
        budgets.push_back ({ kind.name, 0.002 });     // a selection should take under 2 ms
    }

    for (const auto& edit : edits)
    {
        benchmark::RegisterBenchmark (edit.name, [edit] (benchmark::State& state) { editElement (state, edit.record, edit.code, edit.edited, edit.key); })
            ->Unit (benchmark::kMillisecond);
        ratios.push_back ({ edit.name, "BM_TreeToImage" });
        budgets.push_back ({ edit.name, 0.002 });     // an edit with its refresh should take under 2 ms
    }

    const auto result = runBenchmarksWithRatios (argc, argv, ratios, budgets);
    // Cleared because e goes out of scope as main returns.
    editor = nullptr;
    return result;
}
