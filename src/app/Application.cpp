#include "Application.h"
#include "MainComponent.h"

void GUI_vruoApplication::initialise (const juce::String&)
{
    // The command line is ignored.
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void GUI_vruoApplication::shutdown()
{
    mainWindow = nullptr;
}

void GUI_vruoApplication::systemRequestedQuit()
{
    quit();
}

GUI_vruoApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (name,
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    setResizeLimits (minimumWidth, minimumHeight, 16384, 16384);
}

void GUI_vruoApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
