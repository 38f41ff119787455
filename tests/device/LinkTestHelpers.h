/*
 * Helpers for testing the device link over the loopback hub. pumpUntil and pumpFor run the JUCE
 * message loop on the test thread, so queued deliveries and async updates get their turn.
 * LinkListener registers one object with all four listener lists of a MidiSysexInterface and logs
 * each callback as a line of text, with versions rendered by describe. Collector gathers, under a
 * mutex, what the hub hands to a far-side output on the hub's own thread, for the test to take
 * later. longSysex builds SysEx messages of an exact length.
 */
#pragma once

#include "device/LoopbackMidiHub.h"
#include "device/MidiSysexInterface.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>

namespace link_test
{
    /** Runs the message loop until the condition holds; false after timeoutMs without it. */
    inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        // The deadline is fixed once, before the first check, so time spent in the condition
        // counts against the timeout.
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        // The condition is checked before any pumping, so a condition that already holds returns
        // true at once, even with a zero timeout.
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            // Each round dispatches for at most 2 ms, so the condition is rechecked often.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        return true;
    }

    /** Runs the message loop for a while, for things that must not happen. */
    inline void pumpFor (int milliseconds)
    {
        // Dispatches for the whole period whatever happens, unlike pumpUntil, so a test can then
        // assert that nothing arrived.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Renders the prefix as a character, then major.minor.patch, then each commit byte as two
    // lowercase hex digits inside brackets.
    inline std::string describe (const data_structure::v1::Version& v)
    {
        std::string text;
        text += static_cast<char> (v.prefix);
        text += " " + std::to_string (v.major) + "." + std::to_string (v.minor) + "." + std::to_string (v.patch) + " [";

        for (auto c : v.commit)
        {
            char hex[4];
            // The cast to uint8_t keeps a negative char from printing as a sign-extended value, so
            // each byte is exactly two digits.
            std::snprintf (hex, sizeof (hex), "%02x", static_cast<std::uint8_t> (c));
            text += hex;
        }

        return text + "]";
    }

    inline Bytes bytesOf (const juce::MidiMessage& m)
    {
        // The copy holds the raw bytes as sent, F0 and F7 included for SysEx.
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    /** Listens to everything the link reports, as one log of lines. */
    struct LinkListener : public VuroStatusListener,
                          public VuroSubmoduleListener,
                          public VuroReadyForUpdateListener,
                          public VuroSettingsListener
    {
        void attachTo (MidiSysexInterface& link)
        {
            link.addStatusListener (this);
            link.addSubmoduleListener (this);
            link.addReadyForUpdateListener (this);
            link.addSettingsListener (this);
        }

        void vuroStatusChanged (std::uint8_t s, data_structure::v1::Version v) override
        {
            status = s;
            events.push_back ("status " + std::to_string (s) + " " + describe (v));
        }

        void dataVersionReceived (data_structure::v1::Version v) override
        {
            dataVersion = v;
            events.push_back ("data " + describe (v));
        }

        void readyForUpdate() override          { events.push_back ("ready for update"); }
        void backupAbandoned() override         { events.push_back ("backup abandoned"); }

        void vuroSettingsReceived (VuroSettings s) override
        {
            settings.push_back (s);
            events.push_back ("settings");
        }

        int count (const std::string& prefix) const
        {
            // rfind with position 0 only matches at the start, so this counts the events that
            // begin with prefix.
            return (int) std::count_if (events.begin(), events.end(), [&] (auto& e) { return e.rfind (prefix, 0) == 0; });
        }

        std::vector<std::string> events;
        std::vector<VuroSettings> settings;
        // Stays -1 until the first status callback.
        int status = -1;
        data_structure::v1::Version dataVersion = MidiSysexInterface::unknownVersion();
    };

    /** Collects what arrives on a far-side output of the hub (called on the hub's thread). */
    struct Collector
    {
        LoopbackMidiHub::Receiver receiver()
        {
            // The lambda captures this, so the Collector must outlive the hub output it was given
            // to.
            return [this] (const juce::MidiMessage& m)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                messages.push_back (bytesOf (m));
            };
        }

        std::vector<Bytes> take()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            // The swap happens under the lock, so a message arriving meanwhile is either taken now
            // or kept for the next call.
            return std::exchange (messages, {});
        }

        std::size_t size()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return messages.size();
        }

        std::mutex mutex;
        std::vector<Bytes> messages;
    };

    /** A SysEx message of the given total length (F0 ... F7) with a recognisable 7-bit pattern. */
    inline juce::MidiMessage longSysex (int totalLength, int seed)
    {
        // The body leaves out F0 and F7, which createSysExMessage adds: a totalLength of 5000
        // gives 4998 body bytes. totalLength must be at least 3 for body[0] to exist.
        std::vector<std::uint8_t> body ((size_t) totalLength - 2);

        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<std::uint8_t> ((i * 7 + (size_t) seed) & 0x7f);

        body[0] = 0x7d;   // non-commercial id: no part of the protocol
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }
}
