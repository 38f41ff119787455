/*
 * The firmware page: it shows the device's status and how it compares with the latest release,
 * takes one SysEx update file by picker or drop, and streams it to the device. An update moves
 * through flags in order: waitingForBackup (an optional backup first), updatePending (the
 * update-mode command is out, waiting for the device), streaming (sendTimer hands out one message
 * per tick), inFinalWait (a timed pause after the last message), then awaitingReboot.
 * vuroStatusChanged drives the view and moves this chain forward or abandons it. abandonUpdate and
 * stopEverything reset the chain and lift the bridge suspension that startUpdate takes, and all
 * three timers share timerCallback.
 */
#include "VuroUpdateGUI.h"
#include "ReleaseRequests.h"

#include "model/VersionText.h"
#include "project/FileDialogs.h"
#include "ui/CustomAlertWindow.h"
#include "ui/LayoutDumpState.h"
#include "ui/UiTexts.h"

#include "BinaryData.h"

#include <cmath>

namespace
{
    const juce::Colour lightGrey { 0xffc4c4c4 };

    // Callers pass the rest with its leading space, as in " Disconnected".
    juce::String deviceText (const juce::String& rest)
    {
        return texts::deviceModelName + rest;
    }

    /**
        The version with its commit. A commit not known yet (zero bytes) ends the
        text early; the bytes of an unknown version (0xFF) show as they are.
    */
    juce::String withCommit (const data_structure::v1::Version& v)
    {
        juce::String text;

        // versionToString copies all commit bytes, zero bytes included, so the loop stops at the
        // first zero.
        for (const auto c : versionToString (v, true))
        {
            if (c == 0)
                break;

            // Going through unsigned char keeps a byte such as 0xFF as code point 255 instead of a
            // negative value.
            text += juce::String::charToString ((juce::juce_wchar) (unsigned char) c);
        }

        return text;
    }

    // Parses embedded image data of the given byte count into a drawable the caller owns.
    std::unique_ptr<juce::Drawable> picture (const char* svg, int size)
    {
        return juce::Drawable::createFromImageData (svg, (size_t) size);
    }

    // Problem::none gives an empty text; onFilePicked only asks for a reason when the file was
    // refused.
    juce::String whyRefused (SysexUpdateFile::Problem problem)
    {
        using Problem = SysexUpdateFile::Problem;

        switch (problem)
        {
            case Problem::notAFile:         return "This is not a firmware file: it is missing, a folder or not a regular file.";
            case Problem::tooLarge:         return "This file is larger than 4 MB: it cannot be a firmware update.";
            case Problem::unreadable:       return "This file cannot be read.";
            case Problem::notSysex:         return "This file is not a firmware update: it holds bytes outside SysEx messages.";
            case Problem::notWholeMessages: return "This file is not a firmware update: it is empty, cut short or holds a stray end byte.";
            case Problem::none:             break;
        }

        return {};
    }
}

// The fixed 13-byte SysEx message, from F0 to F7, sent by startUpdate to a device in normal mode
// to move it into update mode.
const std::uint8_t VuroUpdateGUI::updateModeCommand[13] = { 0xf0, 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7f, 0x02, 0x02, 0xf7 };

//==============================================================================
VuroUpdateGUI::VuroUpdateGUI (MidiSysexInterface* deviceLink, juce::Component* parent, VuroSettingsManager* settings,
                              std::function<void()> backup, Clock clockToUse)
    : parentComponent (parent),
      settingsManager (settings),
      link (deviceLink),
      backupCallback (std::move (backup)),
      clock (clockToUse != nullptr ? std::move (clockToUse) : Clock ([] { return juce::Time::getMillisecondCounterHiRes(); })),
      firmwareVersion (MidiSysexInterface::unknownVersion()),
      firmwareRelease (firmwareReleaseServer())
{
    // The settings manager is stored but not used by this page.
    juce::ignoreUnused (settingsManager);

    // The release is copied into an owned object; applyLatestRelease stores it and compares it
    // again with the device.
    firmwareRelease.onRelease = [this] (const VersionInfo& release) { applyLatestRelease (std::make_unique<VersionInfo> (release)); };
    // A failed check with no release stored makes showCheckState write "failed".
    firmwareRelease.onFailure = [this] { showCheckState (classifyRelease()); };
    // Until the server answers, the layout dump says "checking".
    showCheckState (ReleaseComparison::NotCompared);
    firmwareRelease.startCheck();

    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (4);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    // false: the content is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    addAndMakeVisible (viewport);

    const auto setUpLabel = [this] (juce::Label& label, const juce::String& name, const juce::String& text,
                                    juce::Justification justification, juce::Font font)
    {
        label.setName (name);
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (justification);
        label.setFont (font);
        content.addAndMakeVisible (label);
    };

    setUpLabel (generalSettingsLabel, "generalSettingsLabel", "VURO general settings", juce::Justification::centred, juce::Font (15.0f, juce::Font::bold));
    setUpLabel (firmwareLabel, "firmwareLabel", "VURO Firmware", juce::Justification::centredLeft, juce::Font (14.0f, juce::Font::bold));
    setUpLabel (statusLabel, "statusLabel", deviceText (" Disconnected"), juce::Justification::centred, juce::Font (13.0f, juce::Font::plain));
    statusLabel.setColour (juce::Label::textColourId, lightGrey);

    // Our own line: why a file was refused or an update ended early.
    setUpLabel (problemLabel, "updateProblemLabel", {}, juce::Justification::centredTop, juce::Font (13.0f, juce::Font::plain));
    problemLabel.setColour (juce::Label::textColourId, juce::Colour (0xffff6b6b));

    separator.setColour (lightGrey);
    separator.setMargin (30);
    content.addAndMakeVisible (separator);

    downloadLink.setName ("downloadLink");
    downloadLink.setButtonText ("download page");
    downloadLink.setURL (juce::URL (texts::firmwareDownloadPage));
    downloadLink.setColour (juce::HyperlinkButton::textColourId, lightGrey);
    downloadLink.setFont (juce::Font (13.0f, juce::Font::plain), false, juce::Justification::centred);
    content.addAndMakeVisible (downloadLink);

    // addChildComponent leaves them hidden; setVuroUpdateState decides which ones show.
    for (auto* button : { &checkForUpdateButton, &downloadUpdateButton, &startButton })
    {
        button->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::black);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        button->setLookAndFeel (&lookAndFeel);
        button->setWantsKeyboardFocus (false);
        content.addChildComponent (*button);
    }

    setPicture (checkForUpdateButton, BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize);
    setPicture (downloadUpdateButton, BinaryData::btn_update_download_svg, BinaryData::btn_update_download_svgSize);
    setPicture (startButton, BinaryData::btn_update_stage2_svg, BinaryData::btn_update_stage2_svgSize);

    // This button opens the download page in the browser; the release check runs by itself from
    // the constructor.
    checkForUpdateButton.onClick = []
    {
        if (texts::firmwareDownloadPage.isNotEmpty())
            juce::URL (texts::firmwareDownloadPage).launchInDefaultBrowser();
    };
    startButton.onClick = [this] { onStartClicked(); };

    progressBar.setName ("updateProgressBar");
    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff242428));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, lightGrey);
    progressBar.setLookAndFeel (&lookAndFeel);
    content.addChildComponent (progressBar);

    // These two pictures are not buttons; they stand in the same place as the progress bar during
    // and after an update.
    updatingPicture = picture (BinaryData::btn_update_stage3_svg, BinaryData::btn_update_stage3_svgSize);
    updatedPicture = picture (BinaryData::btn_update_stage4_svg, BinaryData::btn_update_stage4_svgSize);
    updatingPicture->setName ("updatingPicture");
    updatedPicture->setName ("updatedPicture");
    content.addChildComponent (*updatingPicture);
    content.addChildComponent (*updatedPicture);

    checkForUpdateButton.setVisible (true);
    downloadUpdateButton.setVisible (true);

    // Lays out every child once, before the first real resize.
    resized();
}

VuroUpdateGUI::~VuroUpdateGUI()
{
    // Stops the timers and, if an update was running, lifts the bridge suspension before the page
    // goes away.
    stopEverything();

    // Each component that took lookAndFeel is detached from it, so none points at it once it is
    // destroyed.
    for (auto* c : std::initializer_list<juce::Component*> { &checkForUpdateButton, &downloadUpdateButton, &startButton, &progressBar })
        c->setLookAndFeel (nullptr);
}

void VuroUpdateGUI::setPicture (juce::DrawableButton& button, const char* svg, int size)
{
    // DrawableButton::setImages makes its own copy, so the temporary drawable may be destroyed at
    // the end of this call.
    const auto image = picture (svg, size);
    button.setImages (image.get());
}

int VuroUpdateGUI::ask (juce::MessageBoxIconType icon, const juce::String& text, bool yesNo)
{
    // A question hook, when set, replaces the alert windows; callers treat a result of 1 as yes or
    // OK.
    if (askQuestion != nullptr)
        return askQuestion (icon, text, yesNo, parentComponent);

    return yesNo ? showYesNoAlert (icon, text, parentComponent)
                 : showOkCancelAlert (icon, text, parentComponent);
}

//==============================================================================
void VuroUpdateGUI::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
}

void VuroUpdateGUI::resized()
{
    viewport.setBounds (getLocalBounds());
    const auto position = viewport.getViewPosition();
    // The content keeps a fixed height of 685 so the viewport scrolls, and the saved view position
    // is put back because resizing may move it.
    content.setSize (getWidth(), 685);
    viewport.setViewPosition (position);

    auto area = content.getLocalBounds().reduced (5);
    // Width is capped at 172 and height at the row's own height: a 300 × 30 row asked for 130
    // gives a centred 172 × 30 box.
    const auto centred = [] (juce::Rectangle<int> row, int height)
    {
        return row.withSizeKeepingCentre (juce::jmin (172, row.getWidth()), juce::jmin (height, row.getHeight()));
    };

    generalSettingsLabel.setBounds (area.removeFromTop (30));
    separator.setBounds (area.removeFromTop (separator.getPreferredHeight()));
    area.removeFromTop (10);
    firmwareLabel.setBounds (area.removeFromTop (40));
    statusLabel.setBounds (area.removeFromTop (30));
    checkForUpdateButton.setBounds (centred (area.removeFromTop (30), 30));
    area.removeFromTop (10);

    // The file button, start button and progress bar share this one 130-high place;
    // setVuroUpdateState shows at most one of them.
    const auto large = area.removeFromTop (130);

    for (juce::Component* c : { (juce::Component*) &downloadUpdateButton, (juce::Component*) &startButton, (juce::Component*) &progressBar })
        c->setBounds (centred (large, 130));

    // The link is taken from the bottom before the problem label, so it stays at the foot of the
    // content.
    downloadLink.setBounds (centred (area.removeFromBottom (30), 30));
    area.removeFromTop (10);
    problemLabel.setBounds (area.removeFromTop (90));

    // The pictures are drawn at their own size, centred in their place.
    for (auto* p : { updatingPicture.get(), updatedPicture.get() })
        p->setTransformToFit (centred (large, 130).toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
}

//==============================================================================
void VuroUpdateGUI::setStatusText (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void VuroUpdateGUI::setProblem (const juce::String& text)
{
    problemLabel.setText (text, juce::dontSendNotification);
}

void VuroUpdateGUI::setVuroUpdateState (VuroUpdateState state)
{
    viewState = state;

    const auto fileButton = [this] (bool enabled)
    {
        // The drop-file picture is set again on each call, as the button shows other pictures
        // after the constructor.
        setPicture (downloadUpdateButton, BinaryData::btn_update_drop_update_svg, BinaryData::btn_update_drop_update_svgSize);
        downloadUpdateButton.setVisible (true);
        downloadUpdateButton.setEnabled (enabled);
        // A disabled button also loses its handler, so no click can reach pickUpdateFile.
        downloadUpdateButton.onClick = enabled ? std::function<void()> ([this] { pickUpdateFile(); }) : std::function<void()>();
    };

    const auto resetProgress = [this] (bool shown)
    {
        // Progress goes back to 0 on every state change that touches the bar.
        progress = 0;
        progressBar.setVisible (shown);
    };

    switch (state)
    {
        case VuroUpdateState::Unavailable:
        case VuroUpdateState::ReleaseNotCompared:
        case VuroUpdateState::NewFirmware:
        case VuroUpdateState::UpToDate:
        {
            // Unavailable shows the file button disabled; the release views differ only in the check button.
            const bool available = state != VuroUpdateState::Unavailable;
            // Only ReleaseNotCompared and NewFirmware show the check button; Unavailable and
            // UpToDate hide it.
            checkForUpdateButton.setVisible (available && state != VuroUpdateState::UpToDate);
            checkForUpdateButton.setEnabled (true);

            // UpToDate keeps whatever picture the hidden check button had.
            if (state == VuroUpdateState::NewFirmware)
                setPicture (checkForUpdateButton, BinaryData::btn_new_firmware_svg, BinaryData::btn_new_firmware_svgSize);
            else if (state == VuroUpdateState::ReleaseNotCompared)
                setPicture (checkForUpdateButton, BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize);

            fileButton (available);
            startButton.setVisible (false);
            resetProgress (false);
            updatingPicture->setVisible (false);
            updatedPicture->setVisible (false);
            downloadLink.setVisible (true);
            break;
        }

        // The pictures and download link are left as the previous state set them.
        case VuroUpdateState::FileLoaded:
            checkForUpdateButton.setVisible (false);
            downloadUpdateButton.setVisible (false);
            startButton.setVisible (true);
            resetProgress (false);
            break;

        // The progress bar is shown with progress at 0; nextMessage raises it through onProgress.
        case VuroUpdateState::Updating:
            checkForUpdateButton.setVisible (false);
            startButton.setVisible (false);
            resetProgress (true);
            updatingPicture->setVisible (true);
            updatedPicture->setVisible (false);
            // The file button stays as it was, under the progress bar: never clickable meanwhile.
            downloadUpdateButton.setVisible (false);
            break;

        // Neither the file button nor the start button shows here; finalWaitEnded later moves the
        // page to Unavailable.
        case VuroUpdateState::Updated:
            checkForUpdateButton.setVisible (false);
            downloadUpdateButton.setVisible (false);
            startButton.setVisible (false);
            resetProgress (false);
            updatingPicture->setVisible (false);
            updatedPicture->setVisible (true);
            break;
    }

    repaint();
}

//==============================================================================
VuroUpdateGUI::ReleaseComparison VuroUpdateGUI::classifyRelease() const
{
    // Compares only while the device is in normal mode; any other status, or no release yet, gives
    // NotCompared.
    if (latestRelease == nullptr || status != vuroNormal)
        return ReleaseComparison::NotCompared;

    switch (compareWithRelease (firmwareVersion, *latestRelease))
    {
        case VersionComparison::versionIsOlder:    return ReleaseComparison::NewerAvailable;
        case VersionComparison::versionsAreEqual:
        case VersionComparison::versionIsNewer:    return ReleaseComparison::UpToDate;
        // Any other comparison result, such as a tag that does not read, counts as not compared.
        default:                return ReleaseComparison::NotCompared;
    }
}

void VuroUpdateGUI::showReleaseState (ReleaseComparison comparison)
{
    // The view changes first, then the owner and the layout dump are told.
    switch (comparison)
    {
        case ReleaseComparison::UpToDate:       setVuroUpdateState (VuroUpdateState::UpToDate); break;
        case ReleaseComparison::NewerAvailable: setVuroUpdateState (VuroUpdateState::NewFirmware); break;
        case ReleaseComparison::NotCompared:    setVuroUpdateState (VuroUpdateState::ReleaseNotCompared); break;
    }

    reportRelease (comparison);
}

void VuroUpdateGUI::reportRelease (ReleaseComparison comparison)
{
    showCheckState (comparison);

    // Tells the owner only whether a newer release exists; every status change calls this, so the
    // owner's sign follows the device.
    if (firmwareReleaseCallback != nullptr)
        firmwareReleaseCallback (comparison == ReleaseComparison::NewerAvailable);
}

void VuroUpdateGUI::showCheckState (ReleaseComparison comparison)
{
    // The window tests learn from the layout dump when the check has ended and how the
    // device compares: the page is hidden most of the time, so its views cannot tell them.
    juce::String state = firmwareRelease.hasFailed() ? "failed" : "checking";

    // Once a release is stored, its comparison replaces "failed" and "checking".
    if (latestRelease != nullptr)
    {
        switch (comparison)
        {
            case ReleaseComparison::NewerAvailable: state = "newer"; break;
            case ReleaseComparison::UpToDate:       state = "upToDate"; break;
            case ReleaseComparison::NotCompared:    state = "notCompared"; break;
        }
    }

    // Writes the state into the layout dump for the window tests.
    layoutDumpState::set (*this, state);
}

bool VuroUpdateGUI::isUpdateUnderWay() const noexcept
{
    // waitingForBackup counts too, so the file cannot be replaced while the backup runs.
    return waitingForBackup || updatePending || streaming || inFinalWait;
}

void VuroUpdateGUI::refreshReleaseState()
{
    // An update in progress keeps its view: the pop-up opened again shows it, not the file picker.
    if (isUpdateUnderWay())
    {
        // The owner and the dump still learn the new comparison; only the views stay as they are.
        reportRelease (classifyRelease());
        return;
    }

    showReleaseState (classifyRelease());
}

void VuroUpdateGUI::applyLatestRelease (std::unique_ptr<VersionInfo> release)
{
    // A null release keeps the one stored before.
    if (release == nullptr)
        return;

    latestRelease = std::move (release);
    refreshReleaseState();
}

//==============================================================================
void VuroUpdateGUI::vuroStatusChanged (std::uint8_t newStatus, data_structure::v1::Version version)
{
    // Status and version are stored first, as classifyRelease and abandonUpdate read them.
    status = newStatus;
    firmwareVersion = version;

    switch (newStatus)
    {
        case vuroDisconnected:
        {
            // A device restarting into update mode after our command comes back:
            // the update and its file wait for it, only the page says it is gone.
            const bool updateWaitsForDevice = updatePending && ! streaming;

            // In every other case the disconnection ends the update; a message says why only when
            // streaming or a backup was under way.
            if (! updateWaitsForDevice)
            {
                if (streaming)
                    setProblem ("The update stopped: the " + texts::deviceModelName + " was disconnected before the whole file was sent.");
                else if (waitingForBackup)
                    setProblem ("The " + texts::deviceModelName + " was disconnected: the update did not start.");

                // The file is dropped too, so a reconnected device needs a new pick before the
                // next update.
                stopEverything();
                updateFile = nullptr;
                awaitingReboot = false;
            }

            setStatusText (deviceText (" Disconnected"));
            setVuroUpdateState (VuroUpdateState::Unavailable);

            // A disconnected device is never compared with the release.
            reportRelease (ReleaseComparison::NotCompared);
            break;
        }

        case vuroUpdateMode:
            // Only the first update-mode report starts streaming; later ones just refresh the
            // view.
            if (updatePending)
            {
                setVuroUpdateState (VuroUpdateState::Updating);
                setStatusText (deviceText (" update in progress"));

                if (! streaming)
                {
                    streaming = true;
                    stopTimer (updateModeTimer);
                    // The send timer replaces the update-mode poll; the message gap in
                    // sendNextUpdateMessage also paces it.
                    startTimer (sendTimer, sendIntervalMs);
                }
            }
            else if (awaitingReboot)
            {
                // Still in its boot loader after the update: the reminder stays.
                setStatusText (deviceText (" updated: Please reboot it"));
                // Unavailable disables the file button until the device comes back in normal mode.
                setVuroUpdateState (VuroUpdateState::Unavailable);
            }
            else
            {
                // A device already in update mode with no update of ours shows its version and the
                // file button.
                setStatusText (deviceText (" Ready for update\n(" + withCommit (version) + ")"));
                setVuroUpdateState (VuroUpdateState::ReleaseNotCompared);
            }

            // A device in update mode is never compared with the release.
            reportRelease (ReleaseComparison::NotCompared);
            break;

        case vuroNormal:
        {
            // Coming back in normal mode ends the reboot reminder.
            awaitingReboot = false;

            // A reply to an earlier query may still come in after the update-mode
            // command, while the link greets afresh; only a device that answered
            // the new greeting in normal mode has ignored the command.
            if (updatePending && ! streaming && link != nullptr && ! link->isConnected())
                return;

            // While streaming, this means the device left update mode mid-file; with only
            // updatePending, it means the device answered the new greeting in normal mode and
            // ignored the command.
            if (streaming)
                abandonUpdate ("The update stopped: the " + texts::deviceModelName + " left update mode before the whole file was sent.");
            else if (updatePending)
                abandonUpdate ("The " + texts::deviceModelName + " did not enter update mode: nothing was sent. Please try again.");

            // abandonUpdate has already shown the release view; the view is set again below with
            // the status text and problem line kept.
            const auto comparison = classifyRelease();
            auto text = deviceText (" firmware " + withCommit (version));

            // The "(up-to-date)" line is added only when the comparison says so, not when it is
            // not compared.
            if (comparison == ReleaseComparison::UpToDate)
                text << "\n(up-to-date)";

            showReleaseState (comparison);
            setStatusText (text);
            break;
        }

        case vuroPortNotAvailable:
            setStatusText (deviceText (" port not available : Please close MIDI applications"));
            setVuroUpdateState (VuroUpdateState::Unavailable);

            reportRelease (ReleaseComparison::NotCompared);
            break;

        // Other statuses leave the view alone, though status and version are still stored above.
        default:
            break;
    }
}

//==============================================================================
bool VuroUpdateGUI::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Takes exactly one path that holds ".syx" anywhere, so "a.syx.bak" passes too;
    // SysexUpdateFile judges the bytes.
    return files.size() == 1 && files[0].contains (".syx");
}

void VuroUpdateGUI::filesDropped (const juce::StringArray& files, int, int)
{
    // The same test runs again here before the file is loaded.
    if (isInterestedInFileDrag (files))
        onFilePicked (juce::File (files[0]));
}

bool VuroUpdateGUI::refuseFileWhileUpdating()
{
    // Outside an update, the file may be replaced.
    if (! isUpdateUnderWay())
        return false;

    setProblem ("An update is under way: the firmware file cannot be replaced now.");
    return true;
}

void VuroUpdateGUI::pickUpdateFile()
{
    // The file button shows in a release view during the final wait too.
    if (refuseFileWhileUpdating())
        return;

    // The page stays disabled while the dialog is open, so no second dialog or click can start.
    setEnabled (false);
    // The dialog answers later, when the page may already be gone; the safe pointer turns null in
    // that case.
    juce::Component::SafePointer<VuroUpdateGUI> self (this);

    FileDialogs::launch (fileChooser, { "Pick an update file", {}, {}, false }, [self] (const juce::File& chosen)
    {
        if (self == nullptr)
            return;

        self->setEnabled (true);

        // An empty File means the dialog was cancelled; the page is enabled again either way.
        if (chosen != juce::File())
            self->onFilePicked (chosen);
    });
}

void VuroUpdateGUI::onFilePicked (const juce::File& file)
{
    if (refuseFileWhileUpdating())
        return;

    auto loaded = std::make_unique<SysexUpdateFile> (file);
    // The file is owned by this page through updateFile, and the bar reads progress when it
    // repaints.
    loaded->onProgress = [this] (double fraction) { progress = fraction; };

    // A file must pass the byte rules and also split into whole messages to be sent.
    const bool usable = loaded->isValid() && loaded->isWholeMessages();
    const auto problem = loaded->getProblem();

    // A path with nothing to read there (missing, a folder) leaves the file loaded before.
    if (problem != SysexUpdateFile::Problem::notAFile)
        updateFile = std::move (loaded);

    // Any refusal other than notAFile has already replaced the earlier file with the refused one,
    // which startUpdate would then turn down.
    if (! usable)
    {
        // The line names the file, then the reason from whyRefused.
        setProblem (file.getFileName() + ": " + whyRefused (problem));
        setVuroUpdateState (VuroUpdateState::ReleaseNotCompared);
        return;
    }

    // A usable file stays loaded here, but the start button only shows once the device's output is
    // open.
    if (link == nullptr || ! link->isDeviceOutputOpen())
    {
        setProblem ("The " + texts::deviceModelName + " is not connected: the file cannot be sent now.");
        setVuroUpdateState (VuroUpdateState::ReleaseNotCompared);
        return;
    }

    // A good file clears any earlier problem line.
    setProblem ({});
    setVuroUpdateState (VuroUpdateState::FileLoaded);
}

//==============================================================================
void VuroUpdateGUI::onStartClicked()
{
    // The start button is hidden during an update, but this guard holds even if a click arrives.
    if (isUpdateUnderWay())
        return;

    // The first question has OK and Cancel; anything but 1 stops here.
    if (ask (juce::MessageBoxIconType::InfoIcon, texts::closeDawQuestion, false) != 1)
        return;

    // Checked again after the question, in case the state changed while it was open.
    if (updateFile == nullptr || isUpdateUnderWay())
        return;

    // A backup is offered only to a device in normal mode; "no", or any other status, goes
    // straight to startUpdate.
    if (status == vuroNormal)
    {
        if (ask (juce::MessageBoxIconType::WarningIcon, texts::backupQuestion, true) == 1)
        {
            // Set first: the backup may end (or be abandoned) before the call returns.
            waitingForBackup = true;

            if (backupCallback != nullptr)
                backupCallback();

            // The update then waits for readyForUpdate, or is dropped by backupAbandoned.
            return;
        }
    }

    startUpdate();
}

void VuroUpdateGUI::readyForUpdate()
{
    // Only a backup that this page asked for starts an update.
    if (! waitingForBackup)
        return;

    // The flag is cleared before startUpdate, which refuses to start while any update flag is set.
    waitingForBackup = false;
    startUpdate();
}

void VuroUpdateGUI::backupAbandoned()
{
    // A backup that this page did not ask for is ignored.
    if (! waitingForBackup)
        return;

    // The file stays loaded and the view unchanged, so Start can be pressed again.
    waitingForBackup = false;
    setProblem ("The backup was not saved: the update did not start.");
}

void VuroUpdateGUI::startUpdate()
{
    // Each guard that fails stops here: no file, an unusable file, no open output, or an update
    // already past this point.
    if (updateFile == nullptr || ! updateFile->isValid() || ! updateFile->isWholeMessages()
         || link == nullptr || ! link->isDeviceOutputOpen() || updatePending || streaming || inFinalWait)
    {
        // A busy page or a valid file that is not whole messages gets no new message line.
        if (updateFile == nullptr || ! updateFile->isValid())
            setProblem ("No usable firmware file is loaded: the update did not start.");
        else if (link == nullptr || ! link->isDeviceOutputOpen())
            setProblem ("The " + texts::deviceModelName + " is not connected: the update did not start.");

        return;
    }

    // From here the update is pending until the device reports update mode, a timeout passes, or
    // something abandons it.
    updatePending = true;
    streaming = false;
    // With anySent false, the first message is not held back by the message gap.
    anySent = false;
    awaitingReboot = false;
    // The file moves to Sending whatever state it held, so nextMessage hands out from its current
    // offset.
    updateFile->startSending();
    setProblem ({});

    // Nothing from the workstation may reach the device until the update is over.
    link->setBridgeToDeviceSuspended (true);

    // The timeout is measured from this moment with the injected clock.
    updateModeRequestedMs = clock();
    startTimer (updateModeTimer, updateModeCheckMs);

    // The status is read from the link now, not from the stored one.
    const auto current = link->getStatus();

    if (current.status == vuroNormal)
    {
        // The link is marked unconnected before the command, so it greets afresh;
        // vuroStatusChanged ignores normal-mode replies until that greeting is answered.
        link->setConnected (false);

        // A failed send abandons at once, clearing the pending flag and lifting the suspension.
        if (! link->sendMessage (juce::MidiMessage (updateModeCommand, (int) sizeof (updateModeCommand))))
            abandonUpdate ("The update-mode command could not be sent to the " + texts::deviceModelName + ": the update did not start.");

        return;
    }

    // Any other status goes through vuroStatusChanged: update mode starts streaming now, and a
    // disconnected device keeps the update pending until the timeout.
    vuroStatusChanged (current.status, current.firmwareVersion);
}

void VuroUpdateGUI::checkUpdateModeArrived()
{
    // The poll stops itself once streaming has begun or nothing is pending.
    if (! updatePending || streaming)
    {
        stopTimer (updateModeTimer);
        return;
    }

    // Elapsed time is the clock's difference, in milliseconds, since startUpdate sent the command.
    if (clock() - updateModeRequestedMs >= updateModeTimeoutMs)
        abandonUpdate ("The " + texts::deviceModelName + " did not enter update mode in time: nothing was sent. Please try again.");
}

//==============================================================================
void VuroUpdateGUI::timerCallback (int timerId)
{
    switch (timerId)
    {
        // Each timer id leads to its own step of the update.
        case sendTimer:        sendNextUpdateMessage(); break;
        case finalWaitTimer:   finalWaitEnded(); break;
        case updateModeTimer:  checkUpdateModeArrived(); break;
        default:               break;
    }
}

void VuroUpdateGUI::sendNextUpdateMessage()
{
    // A tick after the update has ended stops the send timer.
    if (! streaming || updateFile == nullptr)
    {
        stopTimer (sendTimer);
        return;
    }

    // Only Sending sends a message; Finished is seen on the tick after the last message was handed
    // out.
    switch (updateFile->getState())
    {
        case SysexUpdateFile::State::Sending:
        {
            // A late timer may fire twice in a row: never two messages closer than the device takes them.
            const auto now = clock();

            // Returning here keeps the timer running, so the message goes out on a later tick.
            if (anySent && now - lastSendMs < minimumMessageGapMs)
                return;

            // The device's status is checked before each message, so nothing is sent once it has
            // left update mode.
            if (status != vuroUpdateMode)
            {
                abandonUpdate ("The update stopped: the " + texts::deviceModelName + " left update mode before the whole file was sent.");
                return;
            }

            // nextMessage moves the read offset forward and calls onProgress, which updates
            // progress.
            const auto message = updateFile->nextMessage();

            // Only whole files are taken, so this holds; checked all the same, as nothing malformed may go out.
            if (! message.has_value() || message->second - message->first < 2
                 || *message->first != 0xf0 || *(message->second - 1) != 0xf7)
            {
                abandonUpdate ("The update stopped: the firmware file does not split into whole messages.");
                return;
            }

            // The message spans from its F0 to one past its F7.
            if (! link->sendMessage (juce::MidiMessage (message->first, (int) (message->second - message->first))))
            {
                abandonUpdate ("The update stopped: a message could not be sent to the " + texts::deviceModelName + ".");
                return;
            }

            // The send time is kept only for a message that went out.
            anySent = true;
            lastSendMs = now;
            progressBar.repaint();
            return;
        }

        // finishUpdate stops the send timer, so this happens once.
        case SysexUpdateFile::State::Finished:
            finishUpdate();
            return;

        // Nothing is sent and the timer keeps running.
        case SysexUpdateFile::State::Loaded:
        case SysexUpdateFile::State::Invalid:
            return;
    }
}

void VuroUpdateGUI::finishUpdate()
{
    // Both update timers stop; the bridge stays suspended until the final wait ends.
    stopTimer (sendTimer);
    stopTimer (updateModeTimer);
    streaming = false;
    updatePending = false;
    waitingForBackup = false;
    // The sent file is dropped, so the next update needs a new pick.
    updateFile = nullptr;

    // The wait runs on the injected clock, so finalWaitEnded can check it against the real time
    // passed.
    inFinalWait = true;
    finalWaitStartMs = clock();
    startTimer (finalWaitTimer, finalWaitMs);
    setVuroUpdateState (VuroUpdateState::Updated);
}

void VuroUpdateGUI::finalWaitEnded()
{
    if (! inFinalWait)
    {
        stopTimer (finalWaitTimer);
        return;
    }

    // The timer may fire early, so the time left is recomputed from the clock.
    const auto remaining = finalWaitMs - (clock() - finalWaitStartMs);

    if (remaining > 0)
    {
        // Rounds up and never below 1 ms: 0.4 ms left restarts the timer at 1 ms, and 12.3 ms left
        // at 13 ms.
        startTimer (finalWaitTimer, juce::jmax (1, (int) std::ceil (remaining)));
        return;
    }

    stopTimer (finalWaitTimer);
    inFinalWait = false;
    // From here the workstation may reach the device again.
    link->setBridgeToDeviceSuspended (false);

    // A device still in update mode is marked unconnected, and awaitingReboot keeps the reboot
    // reminder in vuroStatusChanged.
    if (status == vuroUpdateMode)
    {
        awaitingReboot = true;
        link->setConnected (false);
    }

    // Unavailable hides the updated picture and disables the file button.
    setStatusText (deviceText (" updated: Please reboot it"));
    setVuroUpdateState (VuroUpdateState::Unavailable);
}

//==============================================================================
void VuroUpdateGUI::stopEverything()
{
    stopTimer (sendTimer);
    stopTimer (finalWaitTimer);
    stopTimer (updateModeTimer);

    // waitingForBackup is left out, because only startUpdate suspends the bridge.
    const bool wasRunning = updatePending || streaming || inFinalWait;
    streaming = false;
    updatePending = false;
    waitingForBackup = false;
    inFinalWait = false;

    // The file, the progress and awaitingReboot are left as they are; callers clear what they
    // need.
    if (wasRunning && link != nullptr)
        link->setBridgeToDeviceSuspended (false);
}

void VuroUpdateGUI::abandonUpdate (const juce::String& reason)
{
    // Ends the update at any stage, drops the file and shows the reason on the problem line.
    stopEverything();
    // Dropping the file means a new pick is needed before another try.
    updateFile = nullptr;
    // Progress goes back to 0 so the bar starts empty next time.
    progress = 0;
    // The reason is set before the view refresh below, which never clears the problem line.
    setProblem (reason);

    // The view follows the device's state as it stands now.
    if (status != vuroNormal)
        vuroStatusChanged (status, firmwareVersion);
    else
        showReleaseState (classifyRelease());
}
