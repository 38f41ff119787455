/*
 * Builds and drives the top bar. The constructor creates the label, the separator, four project
 * buttons from a table, the live toggle, the version button and the connection indicator, and
 * hooks the firmware page's release callback to the version pulse. Device-link reports pass
 * through vuroStatusChanged() and dataVersionReceived() into the connected and dataVersionFits
 * flags. From those flags updateLiveButton() enables the live toggle and showConnection() sets the
 * indicator. Live clicks go through buttonClicked(), which asks the live-mode callback before
 * flipping the toggle, and the pulseTimer animates the version button's alpha while a pulse runs.
 */
#include "TopModeBar.h"
#include "ui/LayoutDumpState.h"
#include "ui/UiTexts.h"
#include "project/ProjectManager.h"
#include "updates/VuroUpdatePopUpContainer.h"

#include "BinaryData.h"

#include <algorithm>
#include <cmath>

namespace
{
    // These are the status values the switch in vuroStatusChanged() tells apart; every other value
    // shows the bar as disconnected.
    constexpr std::uint8_t normalStatus = 2;
    constexpr std::uint8_t updateModeStatus = 1;
    constexpr std::uint8_t portNotAvailableStatus = 3;
    // Live mode is offered only for a device reporting this data major version.
    constexpr std::uint8_t currentDataMajor = 5;

    const juce::Colour barColour { 0xff323238 };

    // Indicator states: the pictures of a connected device, of none, and of a port another program holds.
    constexpr int indicatorOn = 0, indicatorOff = 1, indicatorPortInUse = 2;

    // Parses an embedded picture, or returns null when the framework cannot read the data.
    std::unique_ptr<juce::Drawable> picture (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }
}

TopModeBar::TopModeBar (VuroUpdatePopUpContainer* firmwarePopUp, ProjectManager& projectManager)
    : projects (projectManager), updatePopUp (firmwarePopUp)
{
    // The name is shown in white on the bar with no outline, and it cannot be edited in place.
    projectName.setColour (juce::Label::textColourId, juce::Colours::white);
    projectName.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    projectName.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    projectName.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0x00000000));
    projectName.setJustificationType (juce::Justification::left);
    projectName.setBorderSize ({});
    projectName.setEditable (false, false, false);
    addAndMakeVisible (projectName);

    separator.setMargin (0);
    addAndMakeVisible (separator);

    // One row of the project-button table; each row yields a button with its picture, click action
    // and hover help.
    struct ProjectButton
    {
        const char* name;
        const char* svg;
        int svgSize;
        const juce::String& help;
        std::function<void()> action;
    };

    const ProjectButton buttons[] = {
        { "openButton",       BinaryData::btn_open_project_svg,   BinaryData::btn_open_project_svgSize,
          texts::openProjectHelp,   [this] { projects.buttonLoadProjectClicked(); } },
        { "newProjectButton", BinaryData::btn_new_project_svg,    BinaryData::btn_new_project_svgSize,
          texts::newProjectHelp,    [this] { projects.newProject ("New Project"); } },
        { "saveProjButton",   BinaryData::btn_save_project_svg,   BinaryData::btn_save_project_svgSize,
          texts::saveProjectHelp,   [this] { projects.saveProjectToFile(); } },
        { "saveAsProjButton", BinaryData::btn_saveas_project_svg, BinaryData::btn_saveas_project_svgSize,
          texts::saveProjectAsHelp, [this] { projects.saveAsProjectToFile(); } },
    };

    for (const auto& b : buttons)
    {
        auto* button = projectButtons.add (new juce::DrawableButton (b.name, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize));
        const auto normal = picture (b.svg, b.svgSize);
        button->setImages (normal.get());
        button->onClick = b.action;
        button->setWantsKeyboardFocus (false);
        // No side panel yet: setSideInfoPanel() later hands it to every attachment.
        helpAttachments.add (new LearnInterface (button, b.help, nullptr));
    }

    // A second pass gives the project buttons the bar's colour and look-and-feel and shows them.
    for (auto* button : projectButtons)
    {
        button->setColour (juce::TextButton::buttonColourId, barColour);
        button->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (button);
    }

    {
        liveButton.setName ("liveButton");
        liveButton.setLookAndFeel (&lookAndFeel);
        liveButton.setColour (juce::TextButton::buttonColourId, barColour);
        liveButton.setColour (juce::TextButton::buttonOnColourId, barColour);
        const auto off = picture (BinaryData::btn_live_off_svg, BinaryData::btn_live_off_svgSize);
        const auto unavailable = picture (BinaryData::btn_live_unavailable_svg, BinaryData::btn_live_unavailable_svgSize);
        const auto on = picture (BinaryData::btn_live_on_svg, BinaryData::btn_live_on_svgSize);
        // Off is the normal picture, unavailable the disabled one and on the picture for the
        // toggled state, so the enabled and toggle states alone pick what is shown.
        liveButton.setImages (off.get(), nullptr, nullptr, unavailable.get(), on.get());
        addAndMakeVisible (liveButton);
        // The toggle starts disabled; updateLiveButton() enables it once a device is connected and
        // its data version fits.
        liveButton.setEnabled (false);
        // The button does not toggle by itself; buttonClicked() flips it only when the live-mode
        // callback agrees.
        liveButton.addListener (this);
        liveButton.setWantsKeyboardFocus (false);
        helpAttachments.add (new LearnInterface (&liveButton, texts::liveModeHelp, nullptr));
    }

    connectionIndicator.setName ("connectionIndicator");
    // Pictures 0, 1 and 2 match indicatorOn, indicatorOff and indicatorPortInUse.
    connectionIndicator.setDrawableState0 (picture (BinaryData::vurotouch_on_svg, BinaryData::vurotouch_on_svgSize));
    connectionIndicator.setDrawableState1 (picture (BinaryData::vurotouch_off_svg, BinaryData::vurotouch_off_svgSize));
    connectionIndicator.setDrawableState2 (picture (BinaryData::vurotouch_used_svg, BinaryData::vurotouch_used_svgSize));
    connectionIndicator.setPlacement (juce::RectanglePlacement::doNotResize);
    helpAttachments.add (new LearnInterface (&connectionIndicator, texts::connectionHelp, nullptr));
    addAndMakeVisible (connectionIndicator);
    // No device is assumed until the link reports one.
    connectionIndicator.setState (indicatorOff);

    {
        const auto on = picture (BinaryData::btn_vruo_settings_on_svg, BinaryData::btn_vruo_settings_on_svgSize);
        const auto off = picture (BinaryData::btn_vruo_settings_off_svg, BinaryData::btn_vruo_settings_off_svgSize);
        // On is the normal picture and off the disabled one; the button stays disabled until a
        // status makes it usable.
        versionButton.setImages (on.get(), nullptr, nullptr, off.get());
        versionButton.setEnabled (false);
        versionButton.setWantsKeyboardFocus (false);
        versionButton.onClick = [this]
        {
            // The pop-up pointer may be null, and then the button does nothing.
            if (updatePopUp != nullptr)
                updatePopUp->toggleVisibility();
        };
        versionButton.setColour (juce::TextButton::buttonColourId, barColour);
        versionButton.setColour (juce::TextButton::buttonOnColourId, barColour);
        versionButton.setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (versionButton);
        helpAttachments.add (new LearnInterface (&versionButton, texts::deviceVersionHelp, nullptr));
    }

    // The firmware page starts and stops the pulse through this callback; the destructor clears it
    // again.
    if (updatePopUp != nullptr)
        updatePopUp->getUpdateGUI().firmwareReleaseCallback = [this] (bool on) { setVersionPulse (on); };
}

TopModeBar::~TopModeBar()
{
    // The firmware page outlives the bar: it must not reach the bar once it is gone.
    if (updatePopUp != nullptr)
        updatePopUp->getUpdateGUI().firmwareReleaseCallback = nullptr;

    // Ends any running pulse before the members are destroyed.
    stopTimer (pulseTimer);
    liveButton.removeListener (this);
    liveButton.setLookAndFeel (nullptr);
    versionButton.setLookAndFeel (nullptr);

    for (auto* button : projectButtons)
        button->setLookAndFeel (nullptr);
}

void TopModeBar::setProjectName (const std::string& name)
{
    // Replaces the label text without telling the label's listeners.
    projectName.setText (juce::String (name), juce::dontSendNotification);
}

void TopModeBar::setLiveState (bool on)
{
    // Does nothing while the toggle is disabled or already in the wanted state; otherwise the
    // click goes through buttonClicked(), so the live-mode callback still decides.
    if (liveButton.isEnabled() && liveButton.getToggleState() != on)
        liveButton.triggerClick();
}

void TopModeBar::setSideInfoPanel (SideInfoPanel* panel)
{
    // Passes the panel to every hover help this bar created, including those of the live toggle,
    // the version button and the indicator.
    for (auto* help : helpAttachments)
        help->setSideInfoPanel (panel);
}

//==============================================================================
void TopModeBar::updateLiveButton()
{
    // Live mode needs both a normal-state connection and a fitting data version.
    const bool enable = connected && dataVersionFits;

    // Only a change of enabled state does anything, so repeated reports neither call the callback
    // again nor touch the toggle.
    if (liveButton.isEnabled() == enable)
        return;

    if (enable)
    {
        // Enabling leaves the toggle off; switching live mode on still takes a click.
        liveButton.setEnabled (true);
        return;
    }

    // Disabling switches the toggle off silently and then tells the callback false, ignoring its
    // answer; so losing the device while live ends live mode.
    liveButton.setToggleState (false, juce::dontSendNotification);
    liveButton.setEnabled (false);

    if (liveModeCallback != nullptr)
        liveModeCallback (false);
}

void TopModeBar::showConnection (int indicatorState, bool versionButtonEnabled, bool versionButtonOn)
{
    versionButton.setEnabled (versionButtonEnabled);
    versionButton.setToggleState (versionButtonOn, juce::dontSendNotification);
    connectionIndicator.setState (indicatorState);
}

void TopModeBar::vuroStatusChanged (std::uint8_t status, data_structure::v1::Version)
{
    // Only status 2 counts as connected; update mode and an unavailable port do not.
    connected = status == normalStatus;

    if (! connected)
    {
        // After a reconnect, the device must report a fitting data version again before live mode
        // is offered.
        dataVersionFits = false;

        // A newer firmware matters only to a device in normal mode; the page may not say so itself.
        setVersionPulse (false);
    }

    // This runs before the switch, so a lost connection ends live mode before the indicator
    // changes.
    updateLiveButton();

    switch (status)
    {
        // Update mode shows the device as present, with the version button usable but not toggled,
        // and only normal mode toggles it. An unavailable port or any other value disables the
        // button.
        case updateModeStatus:       showConnection (indicatorOn, true, false); break;
        case normalStatus:           showConnection (indicatorOn, true, true); break;
        case portNotAvailableStatus: showConnection (indicatorPortInUse, false, false); break;
        default:                     showConnection (indicatorOff, false, false); break;
    }
}

void TopModeBar::dataVersionReceived (data_structure::v1::Version dataVersion)
{
    // The link reports the unknown version when it knows none: nothing to learn from it.
    if (isUnknownVersion (dataVersion))
        return;

    // Example: major 5 while connected enables the live toggle; any other major disables it and
    // ends live mode.
    dataVersionFits = dataVersion.major == currentDataMajor;
    updateLiveButton();
}

void TopModeBar::buttonClicked (juce::Button* button)
{
    // Ignores other buttons, clicks on the disabled toggle and clicks with no callback set.
    if (button != &liveButton || ! liveButton.isEnabled() || liveModeCallback == nullptr)
        return;

    // The target is the opposite of what is shown; a callback that answers false leaves the toggle
    // unchanged.
    const bool wanted = ! liveButton.getToggleState();

    if (liveModeCallback (wanted))
        liveButton.setToggleState (wanted, juce::dontSendNotification);
}

//==============================================================================
void TopModeBar::setVersionPulse (bool on)
{
    // The window tests read the pulse from the layout dump rather than from changing pixels.
    layoutDumpState::set (versionButton, on ? "pulsing" : "still");

    // Each pulse restarts its clock, so it begins at alpha 0.5, and the timer updates the alpha
    // every 20 ms.
    if (on)
    {
        pulseStart = juce::Time::currentTimeMillis();
        startTimer (pulseTimer, pulseIntervalMs);
        return;
    }

    // Stopping restores full opacity, so the button never stays half-faded.
    stopTimer (pulseTimer);
    versionButton.setAlpha (1.0f);
}

float TopModeBar::pulseAlpha (juce::int64 elapsedMilliseconds)
{
    // The alpha is half the absolute sine of a multiple of the elapsed seconds, plus one half, so
    // it stays between 0.5 and 1; at 0 ms it is 0.5.
    const double seconds = (double) elapsedMilliseconds / 1000.0;
    return (float) (std::abs (std::sin (seconds * 1.2566370801612687)) * 0.5 + 0.5);
}

void TopModeBar::timerCallback (int timerId)
{
    // Ignores any timer id but pulseTimer.
    if (timerId == pulseTimer)
        versionButton.setAlpha (pulseAlpha (juce::Time::currentTimeMillis() - pulseStart));
}

//==============================================================================
void TopModeBar::paint (juce::Graphics& g)
{
    g.fillAll (barColour);
}

void TopModeBar::resized()
{
    auto bounds = getLocalBounds();

    // Leaves a 10 px margin at both ends.
    bounds.removeFromLeft (10);
    bounds.removeFromRight (10);

    // The name area is 150 px wide, shrunk by 5 px at each side and 10 px at top and bottom; its
    // lowest 10 px hold the separator and the label takes the rest. Example: in a 60 px bar the
    // area is 140 by 40, giving a 30 px label over a 10 px separator.
    auto nameArea = bounds.removeFromLeft (150).reduced (5, 10);
    separator.setBounds (nameArea.removeFromBottom (10));
    projectName.setBounds (nameArea);

    constexpr int projectSlot = 43, projectButtonHeight = 57;

    for (auto* button : projectButtons)
    {
        // Each project button gets a 43 px slot from the left, 57 px high and centred in the bar's
        // height.
        button->setBounds (bounds.removeFromLeft (projectSlot).withSizeKeepingCentre (projectSlot, projectButtonHeight));
    }

    // From the right edge the indicator takes 75 px. The version button and then the live toggle
    // each sit centred at 75 by 60 in an 85 px slot, leaving 5 px on either side.
    connectionIndicator.setBounds (bounds.removeFromRight (75).withSizeKeepingCentre (75, 60));
    versionButton.setBounds (bounds.removeFromRight (85).withSizeKeepingCentre (75, 60));
    liveButton.setBounds (bounds.removeFromRight (85).withSizeKeepingCentre (75, 60));
}
