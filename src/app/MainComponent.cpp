/*
 * Builds the main window's content. The constructor registers each long-lived part with the device
 * link as a status, submodule, settings or ready-for-update listener. It also hooks the layout
 * selector and key presses to the project manager, selects layout slot 0, and adds the bar, the
 * page and the hidden pop-ups as children. The destructor undoes each registration before the
 * members are destroyed. resized() stretches the pop-ups over the whole window and splits the rest
 * into the top bar and the editor page. A single dropped file goes to the project manager to open.
 */
#include "MainComponent.h"
#include "device/JuceMidiPorts.h"

// Returns a callback that pulls the project with the argument true; it holds the manager by
// reference, so it must not be called once the manager is gone.
std::function<void()> saveLayoutsCB (ProjectManager& projectManager)
{
    return [&projectManager] { projectManager.pullProject (true); };
}

// Delegates to the port-taking constructor with the instance JuceMidiPorts::getInstance() returns.
MainComponent::MainComponent()
    : MainComponent (JuceMidiPorts::getInstance())
{
}

MainComponent::MainComponent (MidiPorts& midiPorts)
    // Several parts get the address of a part built after them; they only store it.
    : projectManager (&deviceLink, &pullPopUp),
      firmwarePopUp (&deviceLink, &settingsManager, saveLayoutsCB (projectManager)),
      topBar (&firmwarePopUp, projectManager),
      deviceLink (&projectManager, midiPorts),
      editorPage (topBar, &creditsPopUp, projectManager),
      settingsManager (&firmwarePopUp.getUpdateGUI(), &deviceLink)
{
    // No look-and-feel of our own is installed: these land on the framework's
    // default one, which every part without its own look shares.
    auto& lookAndFeel = getLookAndFeel();
    // These three colours reach every component that has no look-and-feel of its own, and paint()
    // reads the window background back from here.
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323238));
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff323238));
    lookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff242428));

    // References only: these parts belong to the members and stay valid as long as this component
    // does.
    auto& firmwarePage = firmwarePopUp.getUpdateGUI();
    auto& toolBar = editorPage.getToolCreationBar();
    auto& layoutSelector = editorPage.getLayoutSelectorPanel();

    deviceLink.addStatusListener (&topBar);
    deviceLink.addStatusListener (&firmwarePage);
    deviceLink.addStatusListener (&toolBar);
    deviceLink.addStatusListener (&layoutSelector);
    deviceLink.addSubmoduleListener (&topBar);
    deviceLink.addSubmoduleListener (&firmwarePage);
    deviceLink.addSubmoduleListener (&editorPage.getPadLayout());
    deviceLink.addSubmoduleListener (&toolBar);
    deviceLink.addSettingsListener (&settingsManager);
    deviceLink.addReadyForUpdateListener (&firmwarePage);

    // The page has registered the tool bar already, so it hears of a slot first.
    layoutSelector.addListener (&projectManager);
    // Registered just above, the project manager hears this first selection too; slot 0 starts as
    // the only one marked used.
    layoutSelector.setSelectedLayout (0, { true, false, false, false, false, false, false, false });

    // Key presses this component receives are passed to the project manager as well.
    addKeyListener (&projectManager);

    topBar.setName ("topBar");
    editorPage.setName ("editorPage");
    addAndMakeVisible (topBar);
    addAndMakeVisible (editorPage);
    // The pop-ups are added hidden and after the bar and page, so when shown they sit in front of
    // both.
    addChildComponent (firmwarePopUp);
    addChildComponent (creditsPopUp);
    addChildComponent (pullPopUp);

    // Comes after every registration, so anything this call reports reaches all the listeners.
    deviceLink.setConnected (false);

    setSize (initialWidth, initialHeight);
}

MainComponent::~MainComponent()
{
    auto& firmwarePage = firmwarePopUp.getUpdateGUI();
    auto& toolBar = editorPage.getToolCreationBar();
    auto& layoutSelector = editorPage.getLayoutSelectorPanel();

    // Each registration made in the constructor is undone here, the selector and key listeners
    // first, then every device-link one.
    layoutSelector.removeListener (&projectManager);
    removeKeyListener (&projectManager);

    deviceLink.removeStatusListener (&topBar);
    deviceLink.unregisterReadyForUpdateListener (&firmwarePage);
    deviceLink.removeSettingsListener (&settingsManager);
    deviceLink.removeSubmoduleListener (&toolBar);
    deviceLink.removeSubmoduleListener (&editorPage.getPadLayout());
    deviceLink.removeSubmoduleListener (&firmwarePage);
    deviceLink.removeSubmoduleListener (&topBar);
    deviceLink.removeStatusListener (&layoutSelector);
    deviceLink.removeStatusListener (&toolBar);
    deviceLink.removeStatusListener (&firmwarePage);
}

void MainComponent::paint (juce::Graphics& g)
{
    // Uses the window background colour set in the constructor.
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MainComponent::resized()
{
    auto bounds = getLocalBounds();

    // The overlays take the full area before the top bar is cut from it, so a shown pop-up covers
    // the top bar as well.
    for (auto* overlay : std::initializer_list<juce::Component*> { &pullPopUp, &firmwarePopUp, &creditsPopUp })
        overlay->setBounds (bounds);

    topBar.setBounds (bounds.removeFromTop (topBarHeight));
    editorPage.setBounds (bounds);
}

bool MainComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Accepts a drag of exactly one file whose kind, as getFileKind reports it, is anything but 2;
    // two or more files are refused.
    return files.size() == 1 && getFileKind (juce::File (files[0])) != 2;
}

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // Only a single file is opened; its kind was checked when the drag was accepted.
    if (files.size() == 1)
        projectManager.openFile (juce::File (files[0]));
}
