#pragma once

#include "../device/LinkTestHelpers.h"

#include "canvas/ElementDefaults.h"
#include "device/SimulatedVuro.h"
#include "device/Uzip.h"
#include "project/LayoutTransfer.h"
#include "project/ProjectManager.h"
#include "project/ProjectPullPopup.h"

/*
    The project manager as the editor holds it - with the device link on a
    loopback hub and the pull pop-up - and a simulated Vuro 2 on the same hub.
    Timers run for real: the link's 200 ms tick, the File Dump's 1 ms tick,
    the live tick and the pull's timers.
*/
namespace project_fixtures
{
    using namespace data_structure;
    using Bytes = std::vector<std::uint8_t>;
    using link_test::pumpFor;
    using link_test::pumpUntil;

    /** A fader as the palette makes it, on the given cells. */
    inline juce::ValueTree fader (juce::Rectangle<int> area)
    {
        return v5::GridElementInterface::createValueTree (element_defaults::fader1D (area));
    }

    /** An edit as the canvas makes one: through the slot's undo manager, then marked. */
    inline void addElement (LayoutDocument& document, juce::ValueTree element)
    {
        document.getLayoutTree().appendChild (element, document.getUndoManager());
        document.markChanged();
        document.setPendingPush (true);
    }

    inline void addFader (LayoutDocument& document, int column)
    {
        addElement (document, fader ({ column, 2, 2, 8 }));
    }

    /** The device image of a layout tree. */
    inline Bytes imageOf (const juce::ValueTree& layout)
    {
        v5::Layout image;
        layout_transfer::writeDeviceImage (layout, image);
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (&image);
        return Bytes (bytes, bytes + sizeof (image));
    }

    /** The image of a slot's layout in the project. */
    inline Bytes slotImage (ProjectManager& projects, int slot)
    {
        return imageOf (layout_transfer::firstRevisionLayout (projects.getSlotLayout (slot)));
    }

    inline std::vector<juce::ValueTree> childrenOfType (const juce::ValueTree& tree, const char* type)
    {
        std::vector<juce::ValueTree> children;

        for (const auto& child : tree)
            if (child.hasType (type))
                children.push_back (child);

        return children;
    }

    /**
        A pulled "Layout" tree holds what was pushed: the image keeps each kind
        apart, so the tree comes back kind by kind, each kind in its order.
        Only the children of the types given are compared.
    */
    inline void expectSameElements (const juce::ValueTree& pulled, const juce::ValueTree& pushed,
                                    std::initializer_list<const char*> types = { "GridElement", "Keyboard", "Footswitch", "VersionVuroData" })
    {
        EXPECT_EQ (pulled["uniqueID"], pushed["uniqueID"]);
        EXPECT_EQ (pulled.getNumChildren(), pushed.getNumChildren());

        for (const auto* type : types)
        {
            const auto pulledOfType = childrenOfType (pulled, type);
            const auto pushedOfType = childrenOfType (pushed, type);
            ASSERT_EQ (pulledOfType.size(), pushedOfType.size()) << type;

            for (size_t i = 0; i < pushedOfType.size(); ++i)
                EXPECT_TRUE (pulledOfType[i].isEquivalentTo (pushedOfType[i]))
                    << type << " " << i << "\npushed:\n" << pushedOfType[i].toXmlString() << "\npulled:\n" << pulledOfType[i].toXmlString();
        }
    }

    /** The editor's side: what MainComponent builds for the project manager. */
    struct Editor
    {
        explicit Editor (MidiPorts& ports) : projects (&link, &popup), link (&projects, ports)
        {
            projects.setFailureMessageHandler ([this] (const juce::String& m) { messages.add (m); });
        }

        ProjectPullPopup popup;
        ProjectManager projects;
        MidiSysexInterface link;
        juce::StringArray messages;
    };

    class ProjectWithDevice : public ::testing::Test
    {
    public:
        void start (SimulatedVuro::Setup setup = {})
        {
            editor = nullptr;
            device = std::make_unique<SimulatedVuro> (hub, setup);
            editor = std::make_unique<Editor> (hub);
        }

        /** Until the device is connected and its settings exchange is over. */
        bool connect()
        {
            if (! pumpUntil ([this] { return editor->link.getStatus().status == 2
                                              && editor->link.getFileTransferManager() != nullptr; }))
                return false;

            // The settings record is sent (data version 4) or refused (5) before anything else.
            const auto settingsDone = [this] { return device->countLogLines ("sent SET_") + device->countLogLines ("cancelled SET_") > 0; };
            return pumpUntil (settingsDone) && pumpUntil ([this] { return hub.isIdle(); });
        }

        ProjectManager& projects()          { return editor->projects; }
        LayoutDocument& current()           { return editor->projects.currentLayout; }
        juce::StringArray& messages()       { return editor->messages; }

        bool logShows (const juce::String& text, int times = 1, int timeoutMs = 5000)
        {
            return pumpUntil ([&] { return device->countLogLines (text) >= times; }, timeoutMs);
        }

        /** The device's log lines that contain the text, in order. */
        juce::StringArray logLines (const juce::String& containing) const
        {
            juce::StringArray lines;

            for (auto& line : device->getLog())
                if (line.contains (containing))
                    lines.add (line);

            return lines;
        }

        /** The time at the start of a log line, in milliseconds. */
        static double timeOf (const juce::String& line)
        {
            return line.upToFirstOccurrenceOf (" ms", false, false).getDoubleValue();
        }

        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        LoopbackMidiHub hub;
        std::unique_ptr<SimulatedVuro> device;
        std::unique_ptr<Editor> editor;

        ~ProjectWithDevice() override
        {
            editor = nullptr;
            device = nullptr;
        }
    };
}
