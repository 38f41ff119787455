/*
 * Writes a text description of what the inspector shows into a file, so window tests can read it
 * instead of pixels. Construction makes the object the single live dump and schedules a first
 * write. Rows and keys call noteChange after they refresh, and the AsyncUpdater folds any number
 * of such calls into one write on the message thread. describe walks visible components depth
 * first and recognises each kind by dynamic_cast in a fixed order. Rows, keys, warnings, pickers
 * and swatch bars end the walk below them, while tabs, panels and bars go on into their children.
 * Each write goes to a temporary file that then replaces the target.
 */
#include "InspectorStateDump.h"
#include "ColorSelectorItem.h"
#include "ColorSelectorLab.h"
#include "ItemComponent.h"
#include "KeySelector.h"
#include "SettingsPanel.h"
#include "SwatchManager.h"
#include "ToggleButtonsBar.h"
#include "WarningComponent.h"

namespace
{
    // The one dump of the running program; touched on the message thread only.
    InspectorStateDump* liveDump = nullptr;

    /** " @ x y w h": where the component lies in its window, for a test to click it. */
    juce::String at (juce::Component& c)
    {
        // getLocalArea turns the component's own bounds into top-level coordinates: a 100×30 row
        // at (10, 40) inside a panel placed at (200, 60) in the window gives " @ 210 100 100 30".
        const auto r = c.getTopLevelComponent()->getLocalArea (&c, c.getLocalBounds());
        return " @ " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " " + juce::String (r.getHeight());
    }

    // Pre-order depth-first search: each child is tested and then searched in full before its next
    // sibling, so the first match in that order wins. The root itself is never tested, and null
    // means no descendant has the name.
    juce::Component* findNamed (juce::Component& root, const juce::String& name)
    {
        for (auto* child : root.getChildren())
        {
            if (child->getName() == name)
                return child;

            if (auto* found = findNamed (*child, name))
                return found;
        }

        return nullptr;
    }

    // One "tabs" line with every name and the current index, then a "tab" line for each index
    // whose button callback returns a component; indices without a button get no line.
    void describeTabs (const juce::StringArray& names, int current, const std::function<juce::Component* (int)>& button, juce::String& text)
    {
        text << "tabs " << names.joinIntoString ("|") << ' ' << current << '\n';

        for (int i = 0; i < names.size(); ++i)
            if (auto* b = button (i))
                text << "tab " << names[i] << at (*b) << '\n';
    }

    void describeInto (juce::Component& component, juce::String& text)
    {
        // The whole subtree is skipped, so a row laid out with height 0 and everything inside a
        // hidden component leave no line.
        if (! component.isVisible() || component.getHeight() <= 0)
            return;

        // The checks run in this order and the first match decides, so a component matching two
        // kinds is described only as the earlier one.
        if (auto* tabbed = dynamic_cast<juce::TabbedComponent*> (&component))
        {
            describeTabs (tabbed->getTabNames(), tabbed->getCurrentTabIndex(),
                          [tabbed] (int i) -> juce::Component* { return tabbed->getTabbedButtonBar().getTabButton (i); }, text);
        }
        else if (auto* panel = dynamic_cast<SettingsPanel*> (&component))
        {
            text << "panel " << panel->getTitle() << '\n';
        }
        else if (auto* bar = dynamic_cast<ToggleButtonsBar*> (&component))
        {
            juce::StringArray names;

            for (int i = 0; i < bar->getNumTabs(); ++i)
                names.add (bar->getTabName (i));

            describeTabs (names, bar->getCurrentIndex(), [bar] (int i) -> juce::Component* { return bar->getTabButton (i); }, text);
        }
        else if (auto* row = dynamic_cast<ItemComponent*> (&component))
        {
            // the colour row the picker writes into is marked
            const auto* colourRow = dynamic_cast<ColorSelectorItem*> (row);
            // The value text comes from each row kind's own getValueText override.
            text << "row " << row->getLabelText() << " = " << row->getValueText()
                 << (colourRow != nullptr && colourRow->isSelected() ? " selected" : "") << at (*row) << '\n';
            return;
        }
        else if (auto* key = dynamic_cast<KeySelector*> (&component))
        {
            text << "key " << key->getName() << (key->isSelected() ? " selected" : "") << (key->isActive() ? "" : " disabled") << at (*key) << '\n';
            return;
        }
        else if (auto* warning = dynamic_cast<WarningComponent*> (&component))
        {
            // Line feeds are escaped so a warning stays one line of the dump.
            text << "warning " << warning->getText().replace ("\n", "\\n") << '\n';
            return;
        }
        else if (auto* picker = dynamic_cast<ColorSelectorLab*> (&component))
        {
            // The picker is placed at its child named "hexField" so a test can click into that
            // field; without one, the whole picker's bounds are written.
            auto* hexField = findNamed (*picker, "hexField");
            text << "picker " << picker->getCurrentColour().toDisplayString (false) << at (hexField != nullptr ? *hexField : *picker) << '\n';
            return;
        }
        else if (dynamic_cast<SwatchManager*> (&component) != nullptr)
        {
            juce::StringArray entries;

            // Only direct children that are swatch buttons count, in child order; an unfilled
            // swatch is written as "-".
            for (auto* child : component.getChildren())
                if (auto* swatch = dynamic_cast<SwatchButtonBase*> (child))
                    entries.add (swatch->isFilled() ? swatch->getEntry()->toDisplayString (false) : "-");

            text << "swatches " << entries.joinIntoString (" ") << at (component) << '\n';
            return;
        }

        // Any other component gives no line of its own, and its children are described in its
        // place.
        for (auto* child : component.getChildren())
            describeInto (*child, text);
    }
}

InspectorStateDump::InspectorStateDump (juce::Component& inspectorComponent, const juce::File& dumpFile)
    : inspector (&inspectorComponent), file (dumpFile)
{
    // A newer dump replaces an older one as live; the destructor clears the slot only if it still
    // holds this object, so destroying the older one does not silence the newer.
    liveDump = this;
    triggerAsyncUpdate();
}

InspectorStateDump::~InspectorStateDump()
{
    if (liveDump == this)
        liveDump = nullptr;
}

std::unique_ptr<InspectorStateDump> InspectorStateDump::createFromEnvironment (juce::Component& window)
{
    // An unset or empty variable, or a window without a component named "inspector", gives null
    // and no dump is ever written.
    const auto path = juce::SystemStats::getEnvironmentVariable ("VUROLAB_INSPECTOR_DUMP", {});
    auto* inspector = findNamed (window, "inspector");

    if (path.isEmpty() || inspector == nullptr)
        return {};

    return std::make_unique<InspectorStateDump> (*inspector, juce::File::getCurrentWorkingDirectory().getChildFile (path));
}

juce::String InspectorStateDump::describe (juce::Component& root)
{
    juce::String text;

    // A tabbed root is described itself so its tab lines come first; any other root adds no line
    // of its own, only its children's.
    if (dynamic_cast<juce::TabbedComponent*> (&root) != nullptr)
        describeInto (root, text);
    else
        for (auto* child : root.getChildren())
            describeInto (*child, text);

    return text;
}

void InspectorStateDump::noteChange()
{
    // With no live dump this does nothing, which lets rows and keys call it unconditionally.
    if (liveDump != nullptr)
        liveDump->triggerAsyncUpdate();
}

void InspectorStateDump::handleAsyncUpdate()
{
    // The SafePointer turns null once the inspector is deleted, and from then on nothing is
    // written.
    if (inspector == nullptr)
        return;

    // Written aside and moved into place, so a reader never sees half a file.
    juce::TemporaryFile temp (file);

    // The target is replaced only after the whole text was written; on failure the old file stays
    // and the temporary file is removed when it goes out of scope.
    if (temp.getFile().replaceWithText (describe (*inspector), false, false, "\n"))
        temp.overwriteTargetFileWithTemporary();
}
