#pragma once

#include "model/Version.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CreationComponent;
class ProjectManager;
struct VuroSettings;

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

/** The backup before a firmware update has been saved. */
class VuroReadyForUpdateListener
{
public:
    virtual ~VuroReadyForUpdateListener() = default;
    virtual void readyForUpdate() = 0;
};

/** A settings record arrived from the device. */
class VuroSettingsListener
{
public:
    virtual ~VuroSettingsListener() = default;
    virtual void vuroSettingsReceived (VuroSettings settings) = 0;
};

/**
    The editor's one connection to the controller.

    For now it only keeps its listeners and the connected flag, so that the
    editor's parts can attach to it; finding the ports and talking to the
    device come with the device link itself.
*/
class MidiSysexInterface
{
public:
    MidiSysexInterface (CreationComponent* page, ProjectManager* projectManager)
        : editorPage (page), projects (projectManager) {}

    void addStatusListener (VuroStatusListener* l)                      { statusListeners.addIfNotAlreadyThere (l); }
    void removeStatusListener (VuroStatusListener* l)                   { statusListeners.removeFirstMatchingValue (l); }
    void addSubmoduleListener (VuroSubmoduleListener* l)                { submoduleListeners.addIfNotAlreadyThere (l); }
    void removeSubmoduleListener (VuroSubmoduleListener* l)             { submoduleListeners.removeFirstMatchingValue (l); }
    void addReadyForUpdateListener (VuroReadyForUpdateListener* l)      { readyForUpdateListeners.addIfNotAlreadyThere (l); }
    void unregisterReadyForUpdateListener (VuroReadyForUpdateListener* l) { readyForUpdateListeners.removeFirstMatchingValue (l); }
    void addSettingsListener (VuroSettingsListener* l)                  { settingsListeners.addIfNotAlreadyThere (l); }
    void removeSettingsListener (VuroSettingsListener* l)               { settingsListeners.removeFirstMatchingValue (l); }

    /** False makes the link greet the device again. */
    void setConnected (bool isConnected)                                { connected = isConnected; }

private:
    CreationComponent* editorPage;
    ProjectManager* projects;
    bool connected = false;

    juce::Array<VuroStatusListener*> statusListeners;
    juce::Array<VuroSubmoduleListener*> submoduleListeners;
    juce::Array<VuroReadyForUpdateListener*> readyForUpdateListeners;
    juce::Array<VuroSettingsListener*> settingsListeners;

    JUCE_DECLARE_NON_COPYABLE (MidiSysexInterface)
};
