#include "MidiSysexInterface.h"

#include "DeviceFileTable.h"
#include "JuceMidiPorts.h"

#include <cstring>

using data_structure::v1::Version;

namespace
{
    constexpr std::uint8_t editorDeviceId = 0x40;

    const juce::String devicePortName = "Vuro 2";
    const juce::String bridgeInputName = "DAW To Lab";
    const juce::String bridgeOutputName = "Lab To Daw";

    // The maker's command head, and the head the device puts on its replies.
    constexpr std::uint8_t commandHead[] = { 0x00, 0x6e, 0x51, 0x00, 0x01, 0x00, 0x02, 0x01 };
    constexpr std::uint8_t replyHead[]   = { 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40 };

    // A version from the device is usable when none of its four numbers has the top bit set.
    bool isUsable (const Version& v) noexcept
    {
        return ((v.prefix | v.major | v.minor | v.patch) & 0x80) == 0;
    }

    // Received versions carry no commit text yet: it reads as empty.
    Version withEmptyCommit (Version v) noexcept
    {
        v.commit[0] = 0;
        return v;
    }

    template <typename Listener, typename Call>
    void callEach (const juce::Array<Listener*>& listeners, Call&& call)
    {
        // Over a copy, skipping any that were removed meanwhile: a listener may
        // remove itself or another while it is told.
        for (auto* listener : juce::Array<Listener*> (listeners))
            if (listeners.contains (listener))
                call (*listener);
    }
}

//==============================================================================
MidiSysexInterface::MidiSysexInterface (ReceivedLayoutListener* layouts, MidiPorts& portsToUse, Clock clockToUse)
    : layoutListener (layouts),
      ports (portsToUse),
      clock (clockToUse != nullptr ? std::move (clockToUse) : Clock ([] { return juce::Time::getMillisecondCounter(); })),
      firmwareVersion (unknownVersion()),
      dataVersion (unknownVersion())
{
    startTimer (200);
}

MidiSysexInterface::MidiSysexInterface (ReceivedLayoutListener* layouts)
    : MidiSysexInterface (layouts, JuceMidiPorts::getInstance())
{
}

MidiSysexInterface::~MidiSysexInterface()
{
    stopTimer();

    // Once the inputs are gone nothing can queue a message or trigger an update.
    closeInput (deviceInput);
    closeInput (bridgeInput);
    cancelPendingUpdate();

    {
        const juce::ScopedLock sl (queueLock);
        receivedQueue.clear();
    }

    closeOutput (deviceOutput);
    closeOutput (bridgeOutput);

    // Files still waiting hear that they were not sent; nothing can go out now.
    fileTransferManager = nullptr;
}

Version MidiSysexInterface::unknownVersion() noexcept
{
    Version v;
    std::memset (&v, 0xff, sizeof (v));
    return v;
}

//==============================================================================
bool MidiSysexInterface::sendMessage (const juce::MidiMessage& message)
{
    if (deviceOutput == nullptr)   // only this thread changes it
        return false;

    // The port may have vanished since the last tick: send only while it is listed.
    const auto outputs = ports.getOutputs();

    const juce::ScopedLock sl (portLock);

    if (deviceOutput == nullptr
         || std::find (outputs.begin(), outputs.end(), deviceOutput->getInfo()) == outputs.end())
        return false;

    deviceOutput->sendMessageNow (message);
    return true;
}

bool MidiSysexInterface::isDeviceOutputOpen() const
{
    const juce::ScopedLock sl (portLock);
    return deviceOutput != nullptr;
}

void MidiSysexInterface::setConnected (bool isConnected)
{
    connected = isConnected;
}

void MidiSysexInterface::notifyReadyForUpdate()
{
    callEach (readyForUpdateListeners, [] (auto& l) { l.readyForUpdate(); });
}

void MidiSysexInterface::notifyBackupAbandoned()
{
    callEach (readyForUpdateListeners, [] (auto& l) { l.backupAbandoned(); });
}

//==============================================================================
void MidiSysexInterface::timerCallback()
{
    const auto inputs = ports.getInputs();
    const auto outputs = ports.getOutputs();

    scanBridgePorts (inputs, outputs);

    // On the tick that finds the device its output opens only below, so this
    // first greeting goes nowhere; the next tick's does.
    if (! connected)
    {
        sendHello();
        sendIdentityRequest();
    }

    scanDevicePorts (inputs, outputs);
}

void MidiSysexInterface::scanBridgePorts (const std::vector<MidiPortInfo>& inputs, const std::vector<MidiPortInfo>& outputs)
{
    const auto* input = findFirstPortNamed (inputs, bridgeInputName);
    const auto* output = findFirstPortNamed (outputs, bridgeOutputName);

    if (input == nullptr || output == nullptr)
        return;

    // Once open, the bridge stays open.
    if (bridgeInput == nullptr)
        openInput (bridgeInput, *input);

    if (bridgeOutput == nullptr)
        openOutput (bridgeOutput, *output);
}

void MidiSysexInterface::scanDevicePorts (const std::vector<MidiPortInfo>& inputs, const std::vector<MidiPortInfo>& outputs)
{
    const auto* input = findFirstPortNamed (inputs, devicePortName);
    const auto* output = findFirstPortNamed (outputs, devicePortName);

    if (input == nullptr || output == nullptr)
    {
        if (deviceInput != nullptr || deviceOutput != nullptr)
            deviceGone();

        return;
    }

    // An open port that is no longer the one listed (renamed, or unplugged and
    // plugged in again between two ticks) is a dead handle: start afresh.
    if ((deviceInput != nullptr && ! (deviceInput->getInfo() == *input))
         || (deviceOutput != nullptr && ! (deviceOutput->getInfo() == *output)))
    {
        deviceGone();
        return;
    }

    if (deviceInput == nullptr && ! openInput (deviceInput, *input))
        setStatus (vuroPortNotAvailable);

    if (deviceOutput == nullptr)
        openOutput (deviceOutput, *output);
}

void MidiSysexInterface::deviceGone()
{
    status = vuroDisconnected;
    firmwareVersion = unknownVersion();
    notifyStatusListeners();

    setDataVersion (unknownVersion());
    connected = false;

    closeInput (deviceInput);
    closeOutput (deviceOutput);
}

void MidiSysexInterface::closeDevicePorts()
{
    connected = false;
    closeInput (deviceInput);
    closeOutput (deviceOutput);
}

//==============================================================================
// Ports are opened and started, stopped and destroyed without portLock: the
// input thread may be waiting for that lock inside a delivery that the port's
// destruction waits for. Only installing and taking out happen under it.

bool MidiSysexInterface::openInput (std::unique_ptr<MidiInPort>& slot, const MidiPortInfo& port)
{
    jassert (slot == nullptr);
    auto opened = ports.openInput (port.identifier, *this);

    if (opened == nullptr)
        return false;

    auto* input = opened.get();

    {
        const juce::ScopedLock sl (portLock);
        slot = std::move (opened);
    }

    input->start();
    return true;
}

void MidiSysexInterface::openOutput (std::unique_ptr<MidiOutPort>& slot, const MidiPortInfo& port)
{
    jassert (slot == nullptr);
    auto opened = ports.openOutput (port.identifier);

    const juce::ScopedLock sl (portLock);
    slot = std::move (opened);
}

void MidiSysexInterface::closeInput (std::unique_ptr<MidiInPort>& slot)
{
    std::unique_ptr<MidiInPort> closing;

    {
        const juce::ScopedLock sl (portLock);
        closing = std::move (slot);
    }

    // From here on the input thread no longer recognises the port; destroying
    // it waits for a delivery that is still running.
    if (closing != nullptr)
        closing->stop();
}

void MidiSysexInterface::closeOutput (std::unique_ptr<MidiOutPort>& slot)
{
    std::unique_ptr<MidiOutPort> closing;

    const juce::ScopedLock sl (portLock);
    closing = std::move (slot);
}

//==============================================================================
void MidiSysexInterface::handleIncomingMidiMessage (MidiInPort& source, const juce::MidiMessage& message)
{
    bool fromDevice = false;

    {
        // The source is alive during this call, so comparing addresses is safe;
        // a port already taken out matches neither and its message is dropped.
        const juce::ScopedLock sl (portLock);

        if (&source == deviceInput.get())
        {
            fromDevice = true;

            if (bridgeOutput != nullptr)
                bridgeOutput->sendMessageNow (message);
        }
        else if (&source == bridgeInput.get())
        {
            if (deviceOutput != nullptr && ! bridgeToDeviceSuspended)
                deviceOutput->sendMessageNow (message);
        }
    }

    if (fromDevice)
    {
        {
            const juce::ScopedLock sl (queueLock);
            receivedQueue.add (message);
        }

        triggerAsyncUpdate();
    }
}

void MidiSysexInterface::handleAsyncUpdate()
{
    juce::Array<juce::MidiMessage> received;

    {
        const juce::ScopedLock sl (queueLock);
        received.swapWith (receivedQueue);
    }

    for (auto& message : received)
        if (message.isSysEx())
            parseMessage (message.getRawData(), static_cast<std::size_t> (message.getRawDataSize()));
}

ParseResult MidiSysexInterface::parseMessage (const std::uint8_t* data, std::size_t size)
{
    return parseSysexMessage (data, size, *this);
}

//==============================================================================
void MidiSysexInterface::setStatus (std::uint8_t newStatus)
{
    status = newStatus;
    firmwareVersion = unknownVersion();

    // Normal state is reported with the firmware version, once the identity reply brings it.
    if (newStatus != vuroNormal)
        notifyStatusListeners();
}

void MidiSysexInterface::setFirmwareVersion (Version version)
{
    firmwareVersion = withEmptyCommit (version);

    if (! (status == vuroNormal && ! isUsable (firmwareVersion)))
        notifyStatusListeners();

    requestDataVersion();
    requestBuildId();
}

void MidiSysexInterface::setFirmwareBuildId (const std::string& buildId)
{
    for (std::size_t i = 0; i < sizeof (firmwareVersion.commit); ++i)
        firmwareVersion.commit[i] = i < buildId.size() ? buildId[i] : 0;

    notifyStatusListeners();
}

void MidiSysexInterface::setDataVersion (Version version)
{
    dataVersionAsked = false;
    dataVersion = withEmptyCommit (version);

    if (status == vuroNormal && isUsable (dataVersion))
    {
        setFileTransferMgr (dataVersion);
        callEach (submoduleListeners, [this] (auto& l) { l.dataVersionReceived (dataVersion); });
    }
    else
    {
        fileTransferManager = nullptr;
        callEach (submoduleListeners, [] (auto& l) { l.dataVersionReceived (unknownVersion()); });
    }

    if (status == vuroNormal)
        requestSettings();
}

void MidiSysexInterface::setFileTransferMgr (Version version)
{
    // Which settings record the device sends depends on its data major; the
    // current major sends none the editor reads, so its "SET_" is refused.
    std::function<void (std::vector<std::uint8_t>&&)> onSettings;

    if (version.major == 3 || version.major == 4)
        onSettings = [this] (std::vector<std::uint8_t>&& data) { notifySettings (data); };
    else if (version.major == 2)
        onSettings = [this] (std::vector<std::uint8_t>&& data) { notifySettingsFromV2 (data); };

    auto onLayout = [this] (std::vector<std::uint8_t>&& data, bool compressed)
    {
        if (layoutListener != nullptr)
            layoutListener->layoutReceived (std::move (data), compressed);
    };

    // Replacing the endpoint tells the files still waiting on the old one that they were not sent.
    fileTransferManager = std::make_unique<kavoren::FileTransferManager> (
        editorDeviceId,
        makeDeviceFileTable (std::move (onLayout), std::move (onSettings)),
        [] (std::size_t) { return true; },
        [this] (const std::uint8_t* data, std::size_t size) { sendMessage (juce::MidiMessage (data, static_cast<int> (size))); },
        clock);
    fileTransferManager->start();
}

void MidiSysexInterface::notifyStatusListeners()
{
    callEach (statusListeners, [this] (auto& l) { l.vuroStatusChanged (status, firmwareVersion); });
}

void MidiSysexInterface::notifySettings (const std::vector<std::uint8_t>& data)
{
    if (data.size() != VuroSettings::size)
        return;

    const auto settings = VuroSettings::fromBytes (data.data());
    callEach (settingsListeners, [&settings] (auto& l) { l.vuroSettingsReceived (settings); });
}

void MidiSysexInterface::notifySettingsFromV2 (const std::vector<std::uint8_t>& data)
{
    if (data.size() != VuroSettings::size)
        return;

    const auto settings = VuroSettings::fromVersion2Bytes (data.data());
    callEach (settingsListeners, [&settings] (auto& l) { l.vuroSettingsReceived (settings); });
}

//==============================================================================
void MidiSysexInterface::sendBody (std::initializer_list<std::uint8_t> body)
{
    sendMessage (juce::MidiMessage::createSysExMessage (body.begin(), static_cast<int> (body.size())));
}

void MidiSysexInterface::sendMakerCommand (std::initializer_list<std::uint8_t> command, int replyType)
{
    std::vector<std::uint8_t> body (std::begin (commandHead), std::end (commandHead));
    body.insert (body.end(), command.begin(), command.end());

    // A query names the head and type that the device's answer must carry.
    if (replyType >= 0)
    {
        body.insert (body.end(), std::begin (replyHead), std::end (replyHead));
        body.push_back (static_cast<std::uint8_t> (replyType));
    }

    sendMessage (juce::MidiMessage::createSysExMessage (body.data(), static_cast<int> (body.size())));
}

void MidiSysexInterface::sendHello()
{
    sendMakerCommand ({ 0x7f, 0x03, 0x7f }, 0x01);
}

void MidiSysexInterface::sendIdentityRequest()
{
    sendBody ({ 0x7e, 0x7f, 0x06, 0x01 });
}

void MidiSysexInterface::requestDataVersion()
{
    // One query at a time: a second identity reply before the answer asks no more.
    if (dataVersionAsked)
        return;

    dataVersionAsked = true;
    sendMakerCommand ({ 0x7f, 0x03, 0x7e, 0x02 }, 0x02);
}

void MidiSysexInterface::requestBuildId()
{
    sendMakerCommand ({ 0x7f, 0x03, 0x01 }, 0x03);
}

void MidiSysexInterface::requestSettings()
{
    // A File Dump Request to device 01 from us, for the file "BIN SET_".
    sendBody ({ 0x7e, 0x01, 0x07, 0x03, editorDeviceId, 'B', 'I', 'N', ' ', 'S', 'E', 'T', '_' });
}

void MidiSysexInterface::requestTextReply4()
{
    sendMakerCommand ({ 0x7f, 0x03, 0x02 }, 0x04);
}

void MidiSysexInterface::sendCommand0106()
{
    sendMakerCommand ({ 0x01, 0x01, 0x06, 0x00 });
}
