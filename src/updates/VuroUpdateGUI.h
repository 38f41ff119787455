#pragma once

#include "SysexUpdateFile.h"
#include "LatestRelease.h"
#include "VersionInfo.h"
#include "device/MidiSysexInterface.h"
#include "ui/LookAndFeels.h"
#include "ui/SeperatorSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class VuroSettingsManager;

/**
    The firmware page: shows the device's state, takes a firmware file (picked
    or dropped), and streams it into the device once the musician confirmed,
    after an optional backup of the device's layouts.

    An update runs: the update-mode command (from normal state), the device
    restarting into update mode, one message per 1 ms tick, then a 10000 ms
    wait before "updated: Please reboot it". Whatever ends it early - a lost
    device, a message that could not be sent, a device that left or never
    entered update mode, an abandoned backup - stops it and says why in a
    line of its own below the status.

    The clock (milliseconds, Time::getMillisecondCounterHiRes by default) paces
    the stream and times the waits; the timers only look at it, so a test can
    drive every step by moving the clock and calling timerCallback().

    How the firmware release check stands, compared with the device, is the
    page's layout dump state (see layoutDumpState), for the window tests.
*/
class VuroUpdateGUI final : public juce::Component,
                            public juce::MultiTimer,
                            public juce::FileDragAndDropTarget,
                            public VuroStatusListener,
                            public VuroSubmoduleListener,
                            public VuroReadyForUpdateListener
{
public:
    using Clock = std::function<double()>;

    /** Asks the musician; yesNo picks "Yes"/"No" over "Ok"/"Cancel". 1 is Yes or Ok. */
    using Question = std::function<int (juce::MessageBoxIconType, const juce::String& text, bool yesNo, juce::Component* parent)>;

    enum class VuroUpdateState
    {
        Unavailable        = 0,
        ReleaseNotCompared = 1,
        NewFirmware        = 2,
        UpToDate           = 3,
        FileLoaded         = 4,
        Updating           = 5,
        Updated            = 6
    };

    enum class ReleaseComparison
    {
        NotCompared    = 0,
        NewerAvailable = 1,
        UpToDate       = 2
    };

    enum TimerIds
    {
        sendTimer = 0,          ///< one message per tick
        finalWaitTimer = 1,     ///< the wait after the last message
        updateModeTimer = 2     ///< how long the device may take to greet in update mode
    };

    static constexpr int sendIntervalMs = 1;
    static constexpr double minimumMessageGapMs = 1.0;
    static constexpr int finalWaitMs = 10000;
    static constexpr int updateModeTimeoutMs = 15000;
    static constexpr int updateModeCheckMs = 250;

    VuroUpdateGUI (MidiSysexInterface* deviceLink, juce::Component* parent, VuroSettingsManager* settings,
                   std::function<void()> backupCallback, Clock clock = {});
    ~VuroUpdateGUI() override;

    /** True while a firmware release newer than the device's is known; set by the top bar. */
    std::function<void (bool)> firmwareReleaseCallback;

    /** How the page asks its two questions; the editor's alert windows by default. */
    Question askQuestion;

    /** Shows the release view current at this moment; during an update the update stays shown. */
    void refreshReleaseState();

    /** A release record from the firmware release query; message thread. */
    void applyLatestRelease (std::unique_ptr<VersionInfo> release);

    /** Takes a release as the firmware check would, from any thread (tests feed it this way). */
    void firmwareReleaseFound (std::unique_ptr<VersionInfo> release)  { firmwareRelease.deliver (std::move (release)); }

    /** The latest firmware release known, or null; message thread. */
    const VersionInfo* getLatestFirmwareRelease() const noexcept    { return latestRelease.get(); }

    /** Whether the connected device runs an older firmware than the latest release. */
    bool isNewFirmwareAvailable() const                             { return classifyRelease() == ReleaseComparison::NewerAvailable; }

    bool isWaitingForBackup() const noexcept        { return waitingForBackup; }
    bool isUpdatePending() const noexcept           { return updatePending; }
    bool isStreaming() const noexcept               { return streaming; }
    bool isInFinalWait() const noexcept             { return inFinalWait; }
    VuroUpdateState getViewState() const noexcept   { return viewState; }
    double getProgress() const noexcept             { return progress; }
    juce::String getStatusText() const              { return statusLabel.getText(); }
    juce::String getProblemText() const             { return problemLabel.getText(); }
    const SysexUpdateFile* getUpdateFile() const    { return updateFile.get(); }

    /**
        The file from the picker or a drop. Refused while an update is under way;
        a path that is no file leaves the file loaded before as it is.
    */
    void onFilePicked (const juce::File& file);

    /** The start button: the two questions, then the backup or the update. */
    void onStartClicked();

    /** Begins the update with the loaded file, if one is usable and none runs. */
    void startUpdate();

    //==============================================================================
    void vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion) override;
    void dataVersionReceived (data_structure::v1::Version) override {}
    void readyForUpdate() override;
    void backupAbandoned() override;

    void timerCallback (int timerId) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The update-mode command: the maker's command head, then 7F 02 02. */
    static const std::uint8_t updateModeCommand[13];

private:
    void setVuroUpdateState (VuroUpdateState state);
    ReleaseComparison classifyRelease() const;
    void showReleaseState (ReleaseComparison comparison);
    void reportRelease (ReleaseComparison comparison);
    void showCheckState (ReleaseComparison comparison);
    void pickUpdateFile();
    void sendNextUpdateMessage();
    void finishUpdate();
    void finalWaitEnded();
    void checkUpdateModeArrived();

    /** Ends an update early: everything stopped and dropped, the reason shown, the view redrawn from the status. */
    void abandonUpdate (const juce::String& reason);
    void stopEverything();
    bool isUpdateUnderWay() const noexcept;
    bool refuseFileWhileUpdating();
    void setStatusText (const juce::String& text);
    void setProblem (const juce::String& text);
    void setPicture (juce::DrawableButton& button, const char* svg, int size);
    int ask (juce::MessageBoxIconType icon, const juce::String& text, bool yesNo);

    GUILookAndFeel lookAndFeel;
    juce::Viewport viewport;
    juce::Component content;

    juce::Component* parentComponent;
    VuroSettingsManager* settingsManager;
    MidiSysexInterface* link;
    std::function<void()> backupCallback;
    Clock clock;

    juce::Label generalSettingsLabel, firmwareLabel, statusLabel, problemLabel;
    SeperatorSection separator;
    juce::HyperlinkButton downloadLink;
    juce::DrawableButton checkForUpdateButton { "checkForUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton downloadUpdateButton { "downloadUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton startButton { "startButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    double progress = 0;
    juce::ProgressBar progressBar { progress };
    std::unique_ptr<juce::Drawable> updatingPicture, updatedPicture;

    std::unique_ptr<SysexUpdateFile> updateFile;
    std::unique_ptr<juce::FileChooser> fileChooser;

    bool streaming = false;
    bool updatePending = false;
    bool waitingForBackup = false;
    bool inFinalWait = false;
    bool awaitingReboot = false;    // the update is done; the device still sits in update mode

    std::uint8_t status = 0;
    data_structure::v1::Version firmwareVersion;
    VuroUpdateState viewState = VuroUpdateState::Unavailable;

    std::unique_ptr<VersionInfo> latestRelease;

    // Last, so that its check stops before anything it reports to goes.
    LatestRelease firmwareRelease;

    double lastSendMs = 0;
    bool anySent = false;
    double updateModeRequestedMs = 0;
    double finalWaitStartMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuroUpdateGUI)
};
