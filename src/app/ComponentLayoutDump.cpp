/*
 * Mirrors the positions of the window's named components into a text file. It listens only to the
 * content component, and each resize of that component rewrites the file. describe walks the whole
 * component tree depth first, collecting a geometry line for every named, visible component and a
 * state line for every named component that carries a state, then puts the state lines after all
 * the geometry lines. The content is held through a SafePointer, so if the content component is
 * deleted first, writing and unregistering do nothing.
 */
#include "ComponentLayoutDump.h"
#include "ui/LayoutDumpState.h"

ComponentLayoutDump::ComponentLayoutDump (juce::Component& contentComponent, const juce::File& dumpFile)
    : content (&contentComponent), file (dumpFile)
{
    // Only the content component itself is watched; children that move inside an unchanged content
    // do not trigger a rewrite.
    contentComponent.addComponentListener (this);
    // Writes once at construction, so the file exists before the first resize.
    write();
}

ComponentLayoutDump::~ComponentLayoutDump()
{
    // The SafePointer is null if the content was deleted first; there is nothing to unregister
    // then.
    if (auto* c = content.getComponent())
        c->removeComponentListener (this);
}

std::unique_ptr<ComponentLayoutDump> ComponentLayoutDump::createFromEnvironment (juce::ResizableWindow& window)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("VUROLAB_LAYOUT_DUMP", {});

    if (path.isEmpty() || window.getContentComponent() == nullptr)
        return {};

    return std::make_unique<ComponentLayoutDump> (*window.getContentComponent(),
                                                  juce::File::getCurrentWorkingDirectory().getChildFile (path));
}

juce::String ComponentLayoutDump::describe (juce::Component& root)
{
    juce::String text, states;

    auto line = [&text] (const juce::String& name, juce::Rectangle<int> r)
    {
        text << name << ' ' << r.getX() << ' ' << r.getY() << ' ' << r.getWidth() << ' ' << r.getHeight() << '\n';
    };

    line ("mainComponent", root.getLocalBounds());

    // Held in a std::function so the lambda can call itself for each child.
    std::function<void (juce::Component&, bool)> visit = [&] (juce::Component& parent, bool parentShown)
    {
        for (auto* child : parent.getChildren())
        {
            // A component counts as shown only if it and every ancestor up to the root are
            // visible.
            const bool shown = parentShown && child->isVisible();

            // Unnamed components get no line, but their children are still visited below.
            if (child->getName().isNotEmpty())
            {
                if (shown)
                    line (child->getName(), root.getLocalArea (child, child->getLocalBounds()));

                // States are collected whether or not the component is shown.
                const auto state = layoutDumpState::get (*child);

                if (state.isNotEmpty())
                    states << "state " << child->getName() << ' ' << state << '\n';
            }

            visit (*child, shown);
        }
    };

    visit (root, true);
    // The geometry lines come first and the state lines after them, in visiting order.
    return text + states;
}

void ComponentLayoutDump::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Pure moves do not change the content's own layout, so only a resize rewrites.
    if (wasResized)
        write();
}

void ComponentLayoutDump::write()
{
    if (auto* c = content.getComponent())
    {
        // Written aside and moved into place, so a reader never sees half a file.
        juce::TemporaryFile temp (file);

        if (temp.getFile().replaceWithText (describe (*c), false, false, "\n"))
            temp.overwriteTargetFileWithTemporary();
    }
}
