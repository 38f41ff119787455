/*
 * Keeps a text file in step with what the canvas edits and shows. The constructor listens to the
 * current layout document's root tree, to layout loads and to element activation on the canvas.
 * Every such event only calls triggerAsyncUpdate, so a burst of changes becomes a single rewrite
 * later on the message thread. describe builds the text from the project manager's layout tree and
 * the canvas components that show it. handleAsyncUpdate writes that text through a temporary file.
 * createFromEnvironment makes an instance only when the environment variable is set and the
 * window's content is a MainComponent, and the destructor unregisters from the same objects in
 * reverse order.
 */
#include "CanvasStateDump.h"
#include "MainComponent.h"
#include "canvas/PadLayout.h"
#include "model/DocumentHelpers.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"

namespace
{
    namespace v5 = data_structure::v5;

    // Grid elements keep their type code in a nested attribute record read through the v5
    // interface; every other record, such as a keyboard, holds "type" directly.
    int typeCodeOf (const juce::ValueTree& element)
    {
        if (element.hasType (v5::ids::GridElement))
            return (int) v5::GridElementInterface::getGridElementAttribute (element)["type"];

        return (int) element["type"];
    }
}

CanvasStateDump::CanvasStateDump (MainComponent& mainComponent, const juce::File& dumpFile)
    : content (mainComponent), file (dumpFile)
{
    // Registered on the document's own handle, which follows every layout loaded into it.
    auto& document = content.getProjectManager().currentLayout;
    // A ValueTree listener also hears changes in any descendant of the tree it is registered on,
    // so property edits and child additions or removals anywhere in the document trigger a
    // rewrite.
    document.getRootTree().addListener (this);
    document.addLayoutLoadListener (this);
    content.getPadLayout().addElementActivateListener (this);
    // Writes the first state synchronously, so the file exists before any change arrives.
    handleAsyncUpdate();
}

CanvasStateDump::~CanvasStateDump()
{
    // Unregisters in the reverse order of registration; the canvas and the document outlive this
    // object only as long as the main component does.
    content.getPadLayout().removeElementActivateListener (this);
    auto& document = content.getProjectManager().currentLayout;
    document.removeLayoutLoadListener (this);
    document.getRootTree().removeListener (this);
}

std::unique_ptr<CanvasStateDump> CanvasStateDump::createFromEnvironment (juce::ResizableWindow& window)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("VUROLAB_CANVAS_DUMP", {});
    // The dynamic_cast yields null when the content is some other component; no dump is made then.
    auto* mainComponent = dynamic_cast<MainComponent*> (window.getContentComponent());

    if (path.isEmpty() || mainComponent == nullptr)
        return {};

    // A relative path resolves against the working directory, while JUCE's getChildFile returns an
    // absolute path unchanged.
    return std::make_unique<CanvasStateDump> (*mainComponent, juce::File::getCurrentWorkingDirectory().getChildFile (path));
}

juce::String CanvasStateDump::describe (MainComponent& mainComponent)
{
    auto& projects = mainComponent.getProjectManager();
    auto& canvas = mainComponent.getPadLayout();
    juce::String text;
    text << "slot " << projects.getSelectedSlot() << '\n';

    // Only GridElement and Keyboard children get a line; any other child record is skipped.
    for (const auto& child : projects.currentLayout.getLayoutTree())
    {
        if (! (child.hasType (v5::ids::GridElement) || child.hasType (v5::ids::Keyboard)))
            continue;

        const auto area = data_structure::v2::GeometryInterface::getBounds (data_structure::v2::getGeometry (child));
        const auto orientation = (int) data_structure::v2::getGeometry (child)["orientation"];
        // Null when the canvas has no component for this tree; the line then reports "not
        // selected" and four dashes instead of pixel bounds.
        auto* component = canvas.findElementByTree (child);

        text << "element " << child.getType().toString() << ' ' << typeCodeOf (child) << ' '
             << area.getX() << ' ' << area.getY() << ' ' << area.getWidth() << ' ' << area.getHeight() << ' '
             << orientation << ' ' << (component != nullptr && component->isSelected() ? 1 : 0) << ' ';

        if (component != nullptr)
        {
            // getLocalArea turns the component's own bounds into the main component's coordinates,
            // whatever panels lie between them.
            const auto r = mainComponent.getLocalArea (component, component->getLocalBounds());
            text << r.getX() << ' ' << r.getY() << ' ' << r.getWidth() << ' ' << r.getHeight() << '\n';
        }
        else
        {
            text << "- - - -\n";
        }
    }

    // The canvas has two footswitch panels, indexes 0 and 1, printed as A and B.
    for (int i = 0; i < 2; ++i)
    {
        auto& footswitch = canvas.getFootswitch (i);
        const auto tree = footswitch.getFootswitchTree();
        text << "footswitch " << (i == 0 ? "A" : "B") << ' '
             << (tree.isValid() ? juce::String ((int) tree["type"]) : juce::String ("-")) << ' '
             << (footswitch.isSelected() ? 1 : 0) << '\n';
    }

    return text;
}

void CanvasStateDump::handleAsyncUpdate()
{
    // Written aside and moved into place, so a reader never sees half a file.
    juce::TemporaryFile temp (file);

    // If writing the temporary file fails, the target keeps its previous contents, and the
    // temporary file is deleted when temp goes out of scope.
    if (temp.getFile().replaceWithText (describe (content), false, false, "\n"))
        temp.overwriteTargetFileWithTemporary();
}
