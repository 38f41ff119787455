#pragma once

#include "ReceivedLayoutListener.h"
#include "FileTransferManager.h"
#include "MidiPorts.h"
#include "SysexParser.h"
#include "VuroSettings.h"
#include "model/Version.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>


/*
    The device link's listener interfaces. Listeners are called on the message
    thread, in the order they were added.
*/

/** Connection state: 0 disconnected, 1 update mode, 2 normal, 3 port not available. */
class VuroStatusListener
{
public:
    virtual ~VuroStatusListener() = default;
    virtual void vuroStatusChanged (std::uint8_t status, data_structure::v1::Version firmwareVersion) = 0;
};

/** The device's data-format version, or the all-0xFF version when it is not known. */
class VuroSubmoduleListener
{
public:
    virtual ~VuroSubmoduleListener() = default;
    virtual void dataVersionReceived (data_structure::v1::Version dataVersion) = 0;
};

/** True for the version record the link reports when it knows none: all twelve bytes 0xFF. */
inline bool isUnknownVersion (const data_structure::v1::Version& version) noexcept
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (&version);
    return std::all_of (bytes, bytes + sizeof (version), [] (std::uint8_t b) { return b == 0xff; });
}

/** The end of the backup before a firmware update. */
class VuroReadyForUpdateListener
{
public:
    virtual ~VuroReadyForUpdateListener() = default;

    /** The backup has been saved: the update may begin. */
    virtual void readyForUpdate() = 0;

    /** The backup was not saved (refused, pull failed, dialog cancelled, write failed): no update follows from it. */
    virtual void backupAbandoned() = 0;
};

/** A settings record arrived from the device. */
class VuroSettingsListener
{
public:
    virtual ~VuroSettingsListener() = default;
    virtual void vuroSettingsReceived (VuroSettings settings) = 0;
};

/** The link states. */
enum VuroStatus : std::uint8_t
{
    vuroDisconnected      = 0,
    vuroUpdateMode        = 1,
    vuroNormal            = 2,
    vuroPortNotAvailable  = 3
};

/**
    The editor's one connection to the controller.

    Every 200 ms it looks for the controller's MIDI ports (names containing
    "Vuro 2"), opens them, and greets the device with the maker's hello and the
    identity request until it answers. From the answers it learns the device's
    mode, its firmware version and build id, and its data-format version, and
    reports them to its listeners. Once a usable data version has arrived it
    keeps the File Dump endpoint that moves files to and from the device, and
    asks for the device's settings record.

    It also bridges a workstation program: what the device sends goes out on
    the port named with "Lab To Daw", and what arrives on "DAW To Lab" goes to
    the device.

    Threads: the ports' input thread only enters handleIncomingMidiMessage().
    There, under portLock, it recognises the port the message came from and
    forwards it; device messages are then queued under queueLock and parsed
    later on the message thread. Everything else runs on the message thread.
    The port objects are only installed and taken out under portLock, and an
    input is stopped and destroyed only after it has been taken out and the
    lock released, so the input thread never sees a port being replaced or
    deleted and never waits for a thread that waits for it. Every write to an
    output, from either thread, happens under portLock, so two messages never
    reach the device at once.
*/
class MidiSysexInterface final : public juce::Timer,
                                 public MidiInputSink,
                                 public juce::AsyncUpdater,
                                 public SysexParserTarget
{
public:
    using Clock = kavoren::FileTransferManager::ClockFunction;

    /**
        layouts (only stored, may be null) receives the layouts that the device
        sends. ports must outlive the link. clock is the File
        Dump endpoint's millisecond counter (juce::Time::getMillisecondCounter
        when empty). Starts the 200 ms tick.
    */
    MidiSysexInterface (ReceivedLayoutListener* layouts, MidiPorts& ports, Clock clock = {});

    /** Uses the system's MIDI ports. */
    explicit MidiSysexInterface (ReceivedLayoutListener* layouts);

    ~MidiSysexInterface() override;

    //==============================================================================
    /**
        The only way to send to the device: goes out when the device's output is
        open and still listed under the same name and identifier; otherwise the
        message is dropped and false returned.
    */
    bool sendMessage (const juce::MidiMessage& message);

    /**
        While on, what the workstation sends is not passed to the device (a
        firmware update is streaming into it). Any thread.
    */
    void setBridgeToDeviceSuspended (bool suspended) noexcept   { bridgeToDeviceSuspended = suspended; }
    bool isBridgeToDeviceSuspended() const noexcept             { return bridgeToDeviceSuspended; }

    bool isDeviceOutputOpen() const;

    /** False makes the ticks greet the device again. */
    void setConnected (bool isConnected) override;
    bool isConnected() override                         { return connected; }

    struct Status
    {
        std::uint8_t status;
        data_structure::v1::Version firmwareVersion;
    };

    Status getStatus() const noexcept                   { return { status, firmwareVersion }; }

    /** The File Dump endpoint: empty until a usable data version arrives in normal state, and after the device is gone. */
    std::unique_ptr<kavoren::FileTransferManager>& getFileTransferManager() override   { return fileTransferManager; }

    void addStatusListener (VuroStatusListener* l)                          { statusListeners.addIfNotAlreadyThere (l); }
    void removeStatusListener (VuroStatusListener* l)                       { statusListeners.removeFirstMatchingValue (l); }
    void addSubmoduleListener (VuroSubmoduleListener* l)                    { submoduleListeners.addIfNotAlreadyThere (l); }
    void removeSubmoduleListener (VuroSubmoduleListener* l)                 { submoduleListeners.removeFirstMatchingValue (l); }
    void addReadyForUpdateListener (VuroReadyForUpdateListener* l)          { readyForUpdateListeners.addIfNotAlreadyThere (l); }
    void unregisterReadyForUpdateListener (VuroReadyForUpdateListener* l)   { readyForUpdateListeners.removeFirstMatchingValue (l); }
    void addSettingsListener (VuroSettingsListener* l)                      { settingsListeners.addIfNotAlreadyThere (l); }
    void removeSettingsListener (VuroSettingsListener* l)                   { settingsListeners.removeFirstMatchingValue (l); }

    /** Tells the ready-for-update listeners that the backup before an update is saved. */
    void notifyReadyForUpdate();

    /** Tells them that the backup before an update ended without a saved file. */
    void notifyBackupAbandoned();

    //==============================================================================
    /** The 200 ms tick: port scan, connection, greeting. */
    void timerCallback() override;

    /** On the ports' input thread. */
    void handleIncomingMidiMessage (MidiInPort& source, const juce::MidiMessage& message) override;

    /** Parses the queued device messages, on the message thread. */
    void handleAsyncUpdate() override;

    //==============================================================================
    // Called by the tick and by the parser.

    void sendIdentityRequest() override;
    void setStatus (std::uint8_t newStatus) override;
    void setFirmwareVersion (data_structure::v1::Version version) override;
    void setFirmwareBuildId (const std::string& buildId) override;
    void setDataVersion (data_structure::v1::Version version) override;
    void setFileTransferMgr (data_structure::v1::Version dataVersion);

    // Further commands and helpers.
    void sendHello();
    void requestDataVersion();
    void requestBuildId();
    void requestSettings();
    void requestTextReply4();
    void sendCommand0106();

    /** Connected := false and the device's ports closed, without telling anyone. */
    void closeDevicePorts();

    /** Gives the 18 bytes to the settings listeners as they are. */
    void notifySettings (const std::vector<std::uint8_t>& data);

    /** The same for a device of data major 2 (see VuroSettings::fromVersion2Bytes). */
    void notifySettingsFromV2 (const std::vector<std::uint8_t>& data);

    /** Parses one whole SysEx message, F0 to F7. */
    ParseResult parseMessage (const std::uint8_t* data, std::size_t size);

    /** The version record with all twelve bytes 0xFF. */
    static data_structure::v1::Version unknownVersion() noexcept;

private:
    void scanBridgePorts (const std::vector<MidiPortInfo>& inputs, const std::vector<MidiPortInfo>& outputs);
    void scanDevicePorts (const std::vector<MidiPortInfo>& inputs, const std::vector<MidiPortInfo>& outputs);
    void deviceGone();
    void sendBody (std::initializer_list<std::uint8_t> body);
    void sendMakerCommand (std::initializer_list<std::uint8_t> command, int replyType = -1);
    void notifyStatusListeners();

    bool openInput (std::unique_ptr<MidiInPort>& slot, const MidiPortInfo& port);
    void openOutput (std::unique_ptr<MidiOutPort>& slot, const MidiPortInfo& port);
    void closeInput (std::unique_ptr<MidiInPort>& slot);
    void closeOutput (std::unique_ptr<MidiOutPort>& slot);

    juce::Array<VuroStatusListener*> statusListeners;
    juce::Array<VuroSubmoduleListener*> submoduleListeners;
    juce::Array<VuroReadyForUpdateListener*> readyForUpdateListeners;
    juce::Array<VuroSettingsListener*> settingsListeners;

    std::unique_ptr<kavoren::FileTransferManager> fileTransferManager;

    ReceivedLayoutListener* layoutListener;
    MidiPorts& ports;
    Clock clock;

    juce::CriticalSection queueLock;
    juce::Array<juce::MidiMessage> receivedQueue;

    // The four ports are changed on the message thread only, and only under
    // portLock; the input thread reads them and sends on them under it.
    mutable juce::CriticalSection portLock;
    std::unique_ptr<MidiInPort> deviceInput;
    std::unique_ptr<MidiOutPort> deviceOutput;
    std::unique_ptr<MidiInPort> bridgeInput;
    std::unique_ptr<MidiOutPort> bridgeOutput;

    std::atomic<bool> bridgeToDeviceSuspended { false };

    bool connected = false;
    std::uint8_t status = vuroDisconnected;
    data_structure::v1::Version firmwareVersion;
    data_structure::v1::Version dataVersion;
    bool dataVersionAsked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiSysexInterface)
};
