/*
 * Runs the editor's application object. initialise() creates the MIDI backend, which the
 * environment may make a simulated device, and then the main window on that backend's ports, then
 * one dump helper per kind, each bound to the window. shutdown() releases them in reverse order,
 * so the helpers go before the window and the window before the ports it uses. The window's close
 * button quits only after the project manager agrees to discard any unsaved changes.
 */
#include "Application.h"
#include "CanvasStateDump.h"
#include "ComponentLayoutDump.h"
#include "MainComponent.h"
#include "device/MidiBackend.h"
#include "inspector/InspectorStateDump.h"

// Defaulted here, where the types the header only declares are complete, as the unique_ptr members
// need.
GUI_vruoApplication::GUI_vruoApplication() = default;
GUI_vruoApplication::~GUI_vruoApplication() = default;

void GUI_vruoApplication::initialise (const juce::String&)
{
    // The command line is ignored. The environment may choose a simulated device.
    midiBackend = MidiBackend::createFromEnvironment();
    // The backend has to exist first, because the window is handed a reference to its ports.
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), midiBackend->getPorts());
    layoutDump = ComponentLayoutDump::createFromEnvironment (*mainWindow);
    canvasDump = CanvasStateDump::createFromEnvironment (*mainWindow);

    inspectorDump = InspectorStateDump::createFromEnvironment (*mainWindow);
}

void GUI_vruoApplication::shutdown()
{
    inspectorDump = nullptr;
    canvasDump = nullptr;
    layoutDump = nullptr;
    mainWindow = nullptr;
    midiBackend = nullptr;
}

void GUI_vruoApplication::systemRequestedQuit()
{
    quit();
}

GUI_vruoApplication::MainWindow::MainWindow (const juce::String& name, MidiPorts& midiPorts)
    : DocumentWindow (name,
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent (midiPorts), true);
    setResizable (true, true);
    // Uses the size the content gave the window when it was set as owned content.
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    setResizeLimits (minimumWidth, minimumHeight, 16384, 16384);
}

void GUI_vruoApplication::MainWindow::closeButtonPressed()
{
    // The question comes only when the project has unsaved changes.
    if (auto* content = dynamic_cast<MainComponent*> (getContentComponent()))
        if (! content->getProjectManager().confirmDiscardOnExit())
            return;

    // Goes through the same quit path the system uses.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
