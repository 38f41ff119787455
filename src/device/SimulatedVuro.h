#pragma once

#include "LoopbackMidiHub.h"
#include "TimedLog.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

/**
    A Vuro 2 that lives in a LoopbackMidiHub: it adds a pair of ports named
    like the controller's and answers the editor as the controller does.

    - The maker's hello: its mode (normal, or firmware-update mode).
    - The identity request: its firmware version.
    - The data-version, build-id and text queries.
    - File Dump: it receives layouts ("LYTCnn" compressed, "LYT_nn" as they
      are) and the settings record "SET_", acknowledging every packet. A
      layout for slots 0 to 7 replaces that slot's layout, as the
      controller's does; one that does not decompress to 7880 bytes is
      dropped. On a File Dump Request it sends the layout "LYT_nn" (as
      "LYTCnn" for a slot set up with setCompressedLayout) or the settings
      record "SET_", one file after the other.
    - Program selects and the project-pushed command are written to its log.
    - The update-mode command: it drops off the hub and comes straight back in
      update mode, greeting the editor as such. There it keeps every firmware
      message, checks that each is one whole SysEx message and logs every
      1000th one and a summary (count, bytes, FNV-1a hash, shortest gap). As
      the file has no header, count or checksum it cannot tell the end of the
      stream: it stays in update mode until reboot(), or, when
      Setup::updateMessageCount is set, until that many messages arrived; it
      then runs Setup::firmwareAfterUpdate in normal mode, without unplugging.

    Fault switches make it misbehave on purpose (see Faults), and it can be
    unplugged and plugged in again.

    It runs on the hub's thread; every public function may be called from any
    thread.
*/
class SimulatedVuro
{
public:
    struct Setup
    {
        juce::String portName = "Vuro 2";
        std::uint8_t mode = 2;                                         ///< 2 normal, 1 firmware update
        std::array<std::uint8_t, 4> firmwareVersion { 'V', 1, 3, 0 };  ///< prefix, major, minor, patch
        std::array<std::uint8_t, 4> dataVersion { 'V', 5, 0, 3 };
        std::string buildId = "7c1e40a9";
        std::array<std::uint8_t, 4> firmwareAfterUpdate { 'V', 1, 6, 0 };   ///< what runs after an update
        int updateMessageCount = 0;   ///< with a count, it leaves update mode by itself once that many messages arrived
    };

    /** Ways to misbehave; each one-shot count goes down as it is used. */
    struct Faults
    {
        bool silent = false;            ///< hears everything, answers nothing
        int ackDelayMs = 0;             ///< every ACK it sends comes this much later
        bool holdAcks = false;          ///< keeps its ACKs until releaseAcks()
        bool dropAcks = false;          ///< receives files but acknowledges nothing
        int naks = 0;                   ///< answers the next n data packets with NAK
        int waitMs = 0;                 ///< answers the next data packet with WAIT, then with ACK this much later
        bool cancelNextFile = false;    ///< answers the next file header with CANCEL
        int badChecksums = 0;           ///< the next n data packets it sends carry a wrong checksum
        bool ignoreUpdateCommand = false;   ///< stays in normal mode on the update-mode command
        int unplugAfterFirmwareMessages = 0;        ///< in update mode, unplugs (and stays out) after n messages
        int leaveUpdateModeAfterFirmwareMessages = 0;   ///< in update mode, reboots into normal mode after n messages
    };

    /** What arrived in update mode since the last update-mode command. */
    struct FirmwareReception
    {
        int messages = 0;
        int malformed = 0;              ///< not one whole SysEx message F0 ... F7 with data bytes below 0x80
        std::size_t bytes = 0;
        std::uint64_t hash = 0xcbf29ce484222325ull;   ///< 64-bit FNV-1a over every byte of every message
        double shortestGapMs = 0;       ///< between two messages; 0 with fewer than two
        double meanGapMs = 0;
    };

    static constexpr std::size_t layoutSize = 7880;
    static constexpr int numLayouts = 8;

    /** Plugs itself in. */
    SimulatedVuro (LoopbackMidiHub& hub, Setup setup);
    explicit SimulatedVuro (LoopbackMidiHub& hub);

    /** Unplugs itself. */
    ~SimulatedVuro();

    void plugIn();
    void unplug();
    bool isPluggedIn() const;

    /** Makes the editor's attempts to open the controller's port fail. */
    void setPortFailsToOpen (bool shouldFail);

    void setFaults (const Faults& faults);
    Faults getFaults() const;

    /** Sends the ACKs kept back while Faults::holdAcks was on. */
    void releaseAcks();

    void setMode (std::uint8_t mode);
    std::uint8_t getMode() const;

    void setDataVersion (std::array<std::uint8_t, 4> version);
    void setFirmwareVersion (std::array<std::uint8_t, 4> version);
    std::array<std::uint8_t, 4> getFirmwareVersion() const;

    /**
        Restarts: drops off the hub and comes back in normal mode, running
        Setup::firmwareAfterUpdate when firmware messages arrived in update mode.
    */
    void reboot();

    FirmwareReception getFirmwareReception() const;

    /** Every firmware message received since the last update-mode command, back to back. */
    std::vector<std::uint8_t> getFirmwareImage() const;

    /** When each firmware message arrived (Time::getMillisecondCounterHiRes). */
    std::vector<double> getFirmwareArrivalTimes() const;

    /** The image it sends as it is when asked for "LYT_nn" (7880 bytes; 0xFF until set or received). */
    void setLayout (int slot, std::vector<std::uint8_t> image);

    /**
        An image it sends compressed, as "LYTCnn", when asked for "LYT_nn": as a
        device does whose images (of an older data version, 12320 bytes) are
        larger than an uncompressed layout file may be. A layout received for
        the slot later is sent compressed too.
    */
    void setCompressedLayout (int slot, std::vector<std::uint8_t> image);

    /**
        The last layout the editor sent under the slot's name (0 to 15; slots
        from 8 on are kept only here), decompressed; empty if none arrived whole.
    */
    std::optional<std::vector<std::uint8_t>> getReceivedLayout (int slot) const;

    void setSettings (const std::array<std::uint8_t, 18>& settings);
    std::array<std::uint8_t, 18> getSettings() const;

    /** Sends any message to the editor, as if played on the controller. */
    void sendToEditor (const juce::MidiMessage& message);

    /** Messages it received that are not part of the protocol (played into it through the bridge). */
    std::vector<juce::MidiMessage> getOtherMessages() const;

    /** What it heard and did, oldest first; every line starts with the time. */
    juce::StringArray getLog() const;
    int countLogLines (const juce::String& containing) const;
    void clearLog();

    /** Also appends every log line to this file. */
    void setLogFile (const juce::File& file);

private:
    struct Incoming
    {
        std::string name;
        std::vector<std::uint8_t> data;
        std::size_t received = 0;
        std::uint8_t expectedPacket = 0;
    };

    struct Outgoing
    {
        std::string name;
        std::vector<std::uint8_t> data;
        std::size_t offset = 0;
        std::uint8_t packetNumber = 0;
        bool headerPending = true;
        double lastActivity = 0;
    };

    void received (const juce::MidiMessage& message);
    void receivedSysex (const std::uint8_t* m, std::size_t n);
    void receivedShortMessage (const juce::MidiMessage& message);
    bool answerQuery (const std::uint8_t* m, std::size_t n);
    void updateModeCommand();
    void firmwareMessage (const std::uint8_t* m, std::size_t n);
    void restartInMode (std::uint8_t mode);
    void logFirmwareSummary();

    void receiveHeader (const std::uint8_t* m, std::size_t n);
    void receivePacket (const std::uint8_t* m, std::size_t n);
    void fileReceived();
    void answerRequest (const std::uint8_t* m, std::size_t n);
    void handshakeFromEditor (std::uint8_t subId, std::uint8_t pp);

    void startNextFile();
    void sendCurrentPart();

    void reply (std::vector<std::uint8_t> bytes, int delayMs = 0);
    void acknowledge (std::uint8_t pp, int extraDelayMs = 0);
    void sendHandshake (std::uint8_t subId, std::uint8_t pp, int delayMs = 0);
    void log (const juce::String& text);

    LoopbackMidiHub& hub;

    mutable juce::CriticalSection lock;
    Setup setup;
    Faults faults;
    juce::String inputId, outputId;
    bool portFailsToOpen = false;

    std::array<std::vector<std::uint8_t>, numLayouts> layouts;
    std::array<bool, numLayouts> sendsCompressed {};
    std::array<std::optional<std::vector<std::uint8_t>>, 16> receivedLayouts;
    std::array<std::uint8_t, 18> settings;

    std::optional<Incoming> incoming;
    std::optional<Outgoing> outgoing;
    std::deque<Outgoing> waitingFiles;
    std::vector<std::uint8_t> heldAcks;
    FirmwareReception reception;
    std::vector<std::uint8_t> firmwareImage;
    std::vector<double> firmwareArrivals;
    int summarisedMessages = 0;

    std::vector<juce::MidiMessage> otherMessages;
    TimedLog events;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedVuro)
};
