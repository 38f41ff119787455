#pragma once

#include "CreationComponent.h"
#include "TopModeBar.h"
#include "device/MidiSysexInterface.h"
#include "device/VuroSettingsManager.h"
#include "project/ProjectManager.h"
#include "project/ProjectPullPopup.h"
#include "updates/LabUpdatePopUpContainer.h"
#include "updates/VuroUpdatePopUpContainer.h"

/**
    The content of the main window. It owns the editor's long-lived parts,
    builds them in a fixed order, registers them with the device link, and
    takes everything down again in reverse order after undoing the
    registrations, so no notification can reach a part that is gone.

    It is also the drag container for the palette and accepts one layout or
    project file dropped on the window.
*/
class MainComponent final : public juce::Component,
                            public juce::DragAndDropContainer,
                            public juce::FileDragAndDropTarget
{
public:
    /** Talks to the device through the given ports, which must outlive it. */
    explicit MainComponent (MidiPorts& midiPorts);

    /** Talks to the device through the system's MIDI ports. */
    MainComponent();

    ~MainComponent() override;

    ProjectManager& getProjectManager() noexcept        { return projectManager; }
    MidiSysexInterface& getDeviceLink() noexcept        { return deviceLink; }
    PadLayout& getPadLayout() noexcept                  { return editorPage.getPadLayout(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    static constexpr int initialWidth  = 1200;
    static constexpr int initialHeight = 900;
    static constexpr int topBarHeight  = 60;

private:
    ProjectManager projectManager;
    VuroUpdatePopUpContainer firmwarePopUp;
    LabUpdatePopUpContainer creditsPopUp;
    ProjectPullPopup pullPopUp;
    TopModeBar topBar;
    MidiSysexInterface deviceLink;
    CreationComponent editorPage;
    VuroSettingsManager settingsManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};

/** The firmware page's backup action: pulls the whole project, to be saved before an update. */
std::function<void()> saveLayoutsCB (ProjectManager& projectManager);
