#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CanvasStateDump;
class ComponentLayoutDump;
class InspectorStateDump;
class MidiBackend;
class MidiPorts;

/** The editor's application object: it owns the one main window. */
class GUI_vruoApplication final : public juce::JUCEApplication
{
public:
    GUI_vruoApplication();
    ~GUI_vruoApplication() override;

    const juce::String getApplicationName() override       { return "VuroLab for Vuro 2"; }
    const juce::String getApplicationVersion() override    { return "0.0.1"; }
    bool moreThanOneInstanceAllowed() override             { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String&) override {}

    /** The single document window, with the native title bar. */
    class MainWindow final : public juce::DocumentWindow
    {
    public:
        MainWindow (const juce::String& name, MidiPorts& midiPorts);

        /** Quits, after asking first when the project has unsaved changes. */
        void closeButtonPressed() override;

        static constexpr int minimumWidth  = 1000;
        static constexpr int minimumHeight = 600;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    std::unique_ptr<MidiBackend> midiBackend;   // outlives the window, whose device link uses its ports
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ComponentLayoutDump> layoutDump;
    std::unique_ptr<CanvasStateDump> canvasDump;
    std::unique_ptr<InspectorStateDump> inspectorDump;
};
