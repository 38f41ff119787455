/*
 * Tests pulling a project from a SimulatedVuro over the loopback hub. The editor requests the
 * eight slots from 7 down to 0, upgrades older data versions, stores each layout in its slot under
 * the name LayoutTouch_n, and shows progress, failure or left-out elements through the pop-up. The
 * helpers build expected bytes: currentImage for version-5 layouts with chosen faders, upgraded
 * for older images, asStored for the round trip from image to tree and back, and emptyLayout for a
 * slot never written. The ProjectPull fixture reads the device log to see which slots were
 * requested and when. Each test calls start() and then connect() before it pulls.
 */
#include "../model/records_v1/OldLayouts.h"
#include "FileFixtures.h"
#include "ProjectFixtures.h"

using namespace project_fixtures;

namespace
{
    // A full layout of the given old version, as the device would hold it.
    Bytes oldImage (int version)
    {
        return old_layouts::imageOf (version, old_layouts::fullLayout (version));
    }

    // Version-5 images are returned unchanged. Others go through upgradeToCurrent, and its notes
    // are discarded.
    Bytes upgraded (int version, const Bytes& image)
    {
        UpgradeNotes notes;
        return version == 5 ? image : old_layouts::upgradeToCurrent (version, image, notes);
    }

    /** A current image with a fader per column given, so that each slot's layout is its own. */
    Bytes currentImage (std::initializer_list<int> columns)
    {
        auto layout = v5::LayoutInterface::createDefaultValueTree();
        // The ID depends only on the number of faders: { 0, 3, 6 } gives 1003.
        layout.setProperty ("uniqueID", 1000 + (int) columns.size(), nullptr);   // new layouts get a random one

        // Each fader sits at row 0 in its column, 2 cells wide and 8 high.
        for (auto column : columns)
            layout.appendChild (fader ({ column, 0, 2, 8 }), nullptr);

        return imageOf (layout);
    }

    /** What the project holds once an image went in: the image read into a tree and written out again. */
    Bytes asStored (const Bytes& image)
    {
        // The bytes are copied back into a frame, so the image must hold at least sizeof (frame)
        // bytes.
        v5::Layout frame;
        std::memcpy (&frame, image.data(), sizeof (frame));
        // Passing the frame through a tree and back gives the bytes a slot holds after storing,
        // which can differ from what the device sent.
        return imageOf (v5::LayoutInterface::createValueTree (frame));
    }

    // What fillEmptyLayout writes: the expected content of a slot whose device bytes are all 0xff.
    Bytes emptyLayout()
    {
        v5::Layout image;
        layout_transfer::fillEmptyLayout (image);
        const auto* b = reinterpret_cast<const std::uint8_t*> (&image);
        return Bytes (b, b + sizeof (image));
    }

    const juce::String pullingText { "Pulling Project \nThis process might take some time" };
    const juce::String failedText { "Project pulling failed, please try again" };
}

class ProjectPull : public ProjectWithDevice
{
public:
    // Waits up to 8 s; returns false if the pull is still running then.
    bool pullEnded()
    {
        return pumpUntil ([this] { return ! projects().isPullRunning(); }, 8000);
    }

    ProjectPullComponent& box()         { return editor->popup.pullComponent; }

    /** The slot of each layout request the device saw, in order. */
    std::vector<int> requestedSlots()
    {
        std::vector<int> slots;

        // Each request line ends in its slot number, which getTrailingIntValue reads.
        for (auto& line : logLines ("request for LYT_"))
            slots.push_back (line.getTrailingIntValue());

        return slots;
    }

    /** Copies of the eight slots' layouts, as they would be pushed. */
    std::vector<juce::ValueTree> slotLayouts()
    {
        std::vector<juce::ValueTree> layouts;

        for (int slot = 0; slot < 8; ++slot)
            layouts.push_back (layout_transfer::firstRevisionLayout (projects().getSlotLayout (slot)).createCopy());

        return layouts;
    }

    /** A new project (a fresh editor, as after a restart) pulls the device's layouts: each slot holds what was pushed. */
    void expectPulledIntoANewProject (const std::vector<juce::ValueTree>& pushed)
    {
        // The old editor is destroyed before the new one is built on the same hub. The device
        // keeps the layouts it received.
        editor = nullptr;
        editor = std::make_unique<Editor> (hub);
        ASSERT_TRUE (connect());
        ASSERT_TRUE (projects().pullProject (false));
        ASSERT_TRUE (pullEnded());
        // A failure or left-out message would replace the pulling text, so an unchanged text means
        // every element came through.
        EXPECT_EQ (box().getStatusText(), pullingText) << "nothing was left out";

        for (int slot = 0; slot < 8; ++slot)
        {
            SCOPED_TRACE ("slot " + std::to_string (slot));
            EXPECT_EQ (projects().getSlotLayout (slot)["name"].toString(), "LayoutTouch_" + juce::String (slot + 1));
            expectSameElements (layout_transfer::firstRevisionLayout (projects().getSlotLayout (slot)), pushed[(size_t) slot]);
        }
    }

    // Compares with asStored (expected), since the slot holds the image after it has been read
    // into a tree.
    void expectStored (int slot, const Bytes& expected)
    {
        EXPECT_EQ (slotImage (projects(), slot), asStored (expected)) << "slot " << slot;
        EXPECT_EQ (projects().getSlotLayout (slot)["name"].toString(), "LayoutTouch_" + juce::String (slot + 1)) << "slot " << slot;
    }
};

TEST_F (ProjectPull, BringsTheDevicesEightLayoutsIntoTheProjectUpgradingOlderOnes)
{
    struct Layout
    {
        int version;
        bool compressed;
        Bytes image;      // what the device holds
        Bytes expected;   // what the slot then holds
    };

    struct Case
    {
        const char* name;
        std::uint8_t deviceMajor;
        std::vector<Layout> layouts;
    };

    // A current layout is expected back byte for byte.
    const auto currentLayout = [] (std::initializer_list<int> columns) { auto i = currentImage (columns); return Layout { 5, false, i, i }; };
    // An older layout is expected as upgradeToCurrent makes it.
    const auto older = [] (int version, bool compressed) { auto i = oldImage (version); return Layout { version, compressed, i, upgraded (version, i) }; };

    // The first case covers versions 1 to 5, a never-written slot and compressed storage. The
    // second is a data-version 4 device holding only version-4 layouts.
    const Case cases[] = {
        { "a device of data version 5 holding layouts of every version", 5,
          { currentLayout ({ 0 }), older (4, false), older (3, true), older (2, true), older (1, true),
            Layout { 5, false, Bytes (7880, 0xff), emptyLayout() },       // a slot never written
            Layout { 5, true, currentImage ({ 0, 3, 6 }), currentImage ({ 0, 3, 6 }) },
            older (4, true) } },
        { "a device of data version 4", 4,
          { older (4, false), older (4, false), older (4, false), older (4, false),
            older (4, false), older (4, false), older (4, false), older (4, false) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedVuro::Setup setup;
        setup.dataVersion = { 'V', c.deviceMajor, 0, 0 };
        start (setup);

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto& layout = c.layouts[(size_t) slot];

            // The device holds each layout either compressed or plain, as the table says.
            if (layout.compressed)
                device->setCompressedLayout (slot, layout.image);
            else
                device->setLayout (slot, layout.image);
        }

        ASSERT_TRUE (connect());
        // Cleared after connecting, so requestedSlots sees only this pull's requests.
        device->clearLog();

        // Unmodified: no question.
        EXPECT_TRUE (projects().pullProject (false));
        EXPECT_TRUE (editor->popup.isVisible());
        EXPECT_TRUE (editor->popup.isPulling());
        EXPECT_EQ (box().getStatusText(), pullingText);

        ASSERT_TRUE (pullEnded());
        // Slots are requested from the last to the first.
        EXPECT_EQ (requestedSlots(), (std::vector<int> { 7, 6, 5, 4, 3, 2, 1, 0 }));

        for (int slot = 0; slot < 8; ++slot)
            expectStored (slot, c.layouts[(size_t) slot].expected);

        EXPECT_TRUE (projects().isProjectModified());
        EXPECT_EQ (current().getRootTree(), projects().getSlotLayout (0)) << "the selected slot shows its pulled layout";
        EXPECT_EQ (box().getProgress(), 1.0);
        EXPECT_FALSE (editor->popup.isPulling());
        EXPECT_EQ (box().getStatusText(), pullingText);
        // The pop-up hides within two seconds of the pull's end.
        EXPECT_TRUE (pumpUntil ([this] { return ! editor->popup.isVisible(); }, 2000));

        // Once the pull is over, a layout arriving has nowhere to go.
        const auto after = projects().project.createCopy();
        // A layout arriving now is dropped without changing the project or adding a message.
        projects().layoutReceived (currentImage ({ 20 }), false);
        EXPECT_TRUE (projects().project.isEquivalentTo (after));
        EXPECT_TRUE (messages().isEmpty());
    }
}

TEST_F (ProjectPull, ASilentDeviceMakesThePullFailAfterTwoRepeatedRequests)
{
    start();
    ASSERT_TRUE (connect());
    const auto before = projects().project.createCopy();
    // A silent device logs each request and sends nothing back.
    device->setFaults ([] { SimulatedVuro::Faults f; f.silent = true; return f; }());
    device->clearLog();

    // Timed from the pull's start to its end, to check the repeated requests.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    projects().pullProject (false);
    ASSERT_TRUE (pullEnded());
    const auto failedAfter = juce::Time::getMillisecondCounterHiRes() - started;

    // The request for "LYT_07", 1000 and 2000 ms after the first, and no more.
    const auto requests = logLines ("silent, ignoring F0 7E 01 07 03 40 42 49 4E 20 4C 59 54 5F 30 37");
    // Three lines: the first request and two repeats.
    ASSERT_EQ (requests.size(), 3);
    EXPECT_GE (timeOf (requests[1]) - timeOf (requests[0]), 850.0);
    EXPECT_GE (timeOf (requests[2]) - timeOf (requests[1]), 850.0);
    // With both gaps at 850 ms or more, the whole failure takes at least 2850 ms.
    EXPECT_GE (failedAfter, 2850.0);
    // After a further 1.2 s there is still no fourth request.
    pumpFor (1200);
    EXPECT_EQ (device->countLogLines ("silent, ignoring"), 3);

    EXPECT_EQ (box().getStatusText(), failedText);
    EXPECT_EQ (box().getProgress(), 0.0);
    EXPECT_FALSE (editor->popup.isPulling());
    // A failed pull leaves the project as it was and unmodified.
    EXPECT_TRUE (projects().project.isEquivalentTo (before));
    EXPECT_FALSE (projects().isProjectModified());
    EXPECT_TRUE (pumpUntil ([this] { return ! editor->popup.isVisible(); }, 3000));
}

TEST_F (ProjectPull, ALayoutArrivingAfterAFailureIsStoredAndThePullGoesOn)
{
    start();

    for (int slot = 0; slot < 8; ++slot)
        device->setLayout (slot, currentImage ({ 3 * slot }));

    ASSERT_TRUE (connect());
    device->setFaults ([] { SimulatedVuro::Faults f; f.silent = true; return f; }());

    projects().pullProject (false);
    ASSERT_TRUE (pullEnded());
    ASSERT_EQ (box().getStatusText(), failedText);
    // The pop-up is already gone, so the late answer has to bring it back.
    ASSERT_TRUE (pumpUntil ([this] { return ! editor->popup.isVisible(); }, 4000));

    // The device answers the last request at last.
    device->setFaults ({});
    device->clearLog();
    const auto late = currentImage ({ 30 });
    // Fed in directly as the device's answer to the last request. It lands in slot 7, and the pull
    // resumes.
    projects().layoutReceived (Bytes (late), false);

    expectStored (7, late);
    EXPECT_TRUE (editor->popup.isVisible());
    EXPECT_EQ (box().getStatusText(), pullingText);

    ASSERT_TRUE (pullEnded());
    // The resumed pull asks for slots 6 down to 0 and does not ask for 7 again.
    EXPECT_EQ (requestedSlots(), (std::vector<int> { 6, 5, 4, 3, 2, 1, 0 }));

    for (int slot = 0; slot < 7; ++slot)
        expectStored (slot, currentImage ({ 3 * slot }));

    EXPECT_EQ (box().getProgress(), 1.0);
}

TEST_F (ProjectPull, EditsAfterAFailedPullStillReachTheProject)
{
    start();

    for (int slot = 0; slot < 8; ++slot)
        device->setLayout (slot, currentImage ({ 3 * slot }));

    ASSERT_TRUE (connect());

    std::vector<std::array<bool, 8>> used;
    projects().setLayoutsUsedCallback ([&] (std::array<bool, 8> u) { used.push_back (u); });
    // Slot 7 is selected so the current layout is the slot that will arrive. The reports are then
    // cleared so only the pull's reports remain.
    projects().layoutSelected ({}, 7);
    used.clear();

    // Slot 7 arrives, then the device falls silent.
    projects().pullProject (false);
    // Waits until slot 7 has been sent before silencing the device, so exactly one layout arrives.
    ASSERT_TRUE (logShows ("sent LYT_07"));
    device->setFaults ([] { SimulatedVuro::Faults f; f.silent = true; return f; }());
    ASSERT_TRUE (pullEnded());
    ASSERT_EQ (box().getStatusText(), failedText);

    // 3 * 7 = 21, slot 7's fader column.
    expectStored (7, currentImage ({ 21 }));
    EXPECT_EQ (current().getRootTree(), projects().getSlotLayout (7)) << "the edited layout is the one in the project";
    EXPECT_TRUE (projects().isProjectModified()) << "the project changed";
    ASSERT_FALSE (used.empty());
    EXPECT_TRUE (used.back()[7]) << "the slot buttons show what arrived";

    addFader (current(), 30);
    // Byte 20 now counts the pulled fader plus the new one.
    EXPECT_EQ (slotImage (projects(), 7)[20], 2) << "the edit is in the project";
    EXPECT_TRUE (projects().getUndoManager (7).canUndo());
}

TEST_F (ProjectPull, WhatWasPulledComesBackTheSameAfterAPushAndAnotherPull)
{
    // gridAt + gridRecord * n + typeAt is the type byte of grid record n; record 1 gives 2072 +
    // 120 + 85 = 2277.
    constexpr std::size_t commitAt = 12, gridAt = 2072, gridRecord = 120, typeAt = 85;

    // A layout whose version record holds an empty commit text.
    auto emptyCommit = currentImage ({ 0 });
    // The 8 commit bytes are filled with 0xff and then the first is set to 0, so the text is
    // empty.
    std::fill (emptyCommit.begin() + commitAt, emptyCommit.begin() + commitAt + 8, 0xff);
    emptyCommit[commitAt] = 0;

    // Four faders, two of them turned into elements the editor cannot represent.
    auto unknownKinds = currentImage ({ 0, 3, 6, 9 });
    unknownKinds[gridAt + gridRecord * 1 + typeAt] = 50;   // no grid element type
    unknownKinds[gridAt + gridRecord * 2 + typeAt] = 10;   // a button ...
    unknownKinds[gridAt + gridRecord * 2 + 3] = 9;         // ... of no button type

    start();

    for (int slot = 0; slot < 8; ++slot)
        device->setLayout (slot, slot == 0 ? emptyCommit : slot == 1 ? unknownKinds : currentImage ({ slot }));

    ASSERT_TRUE (connect());
    ASSERT_TRUE (projects().pullProject (false));
    ASSERT_TRUE (pullEnded());

    // Counts every child, footswitches and version record included, so the checks compare slots
    // with each other, not with fixed numbers.
    const auto faders = [this] (int slot) { return layout_transfer::firstRevisionLayout (projects().getSlotLayout (slot)).getNumChildren(); };
    const auto elementsBefore = faders (1);
    EXPECT_EQ (slotImage (projects(), 0)[commitAt], 0) << "the empty commit text is kept, and the record stays written";
    EXPECT_EQ (faders (0), faders (2)) << "one fader, as in every other slot";
    // Slot 1 held four faders and two were dropped: 2 kept plus the 3 other children is 5, which
    // is slot 0's 4 plus 1.
    EXPECT_EQ (elementsBefore, faders (0) + 1) << "the two faders the editor can represent are kept";
    // Names slot 2, counted from 1, and how many of its elements were left out.
    EXPECT_EQ (box().getStatusText(), "Elements this editor does not know were left out \nslot 2: 2 elements");

    std::vector<Bytes> pulled;
    for (int slot = 0; slot < 8; ++slot)
        pulled.push_back (slotImage (projects(), slot));

    // The device keeps what the editor pushes, and sends it at the next pull.
    ASSERT_TRUE (projects().pushProject());
    ASSERT_TRUE (logShows ("project pushed command"));

    // The device now holds a layout for every slot.
    for (int slot = 0; slot < 8; ++slot)
        ASSERT_TRUE (device->getReceivedLayout (slot).has_value()) << slot;

    // A fresh editor, as after a restart, pulls again.
    editor = nullptr;
    editor = std::make_unique<Editor> (hub);
    ASSERT_TRUE (connect());
    ASSERT_TRUE (projects().pullProject (false));
    ASSERT_TRUE (pullEnded());

    // The second pull must give the same bytes as the first.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (slotImage (projects(), slot), pulled[(std::size_t) slot]) << "slot " << slot;

    EXPECT_EQ (box().getStatusText(), pullingText) << "nothing is left out the second time";
}

TEST_F (ProjectPull, APushedProjectComesBackOnPullElementForElementLiveEditIncluded)
{
    namespace defaults = element_defaults;
    using Make = std::function<juce::ValueTree (int column)>;

    // Makes elements of one kind at row 1, 2 cells wide and of the given height, in any column.
    const auto grid = [] (v5::GridElement (*make) (juce::Rectangle<int>), int height)
    {
        return Make ([make, height] (int column) { return v5::GridElementInterface::createValueTree (make ({ column, 1, 2, height })); });
    };

    // Each slot its own mix of kinds and places.
    const Make kinds[] = {
        grid (defaults::fader1D, 8), grid (defaults::fader2D, 2), grid (defaults::key, 2), grid (defaults::controlChangeButton, 2),
        grid (defaults::programChangeButton, 2), grid (defaults::apiZone, 4),
        [] (int column) { return v5::KeyboardInterface::createValueTree (defaults::keyboard (defaults::chromaticKeyboard, { column, 12, 12, 8 })); },
    };

    start();
    ASSERT_TRUE (connect());
    // Live mode is on during the edits, so each edit is also sent to the device.
    projects().setLiveMode (true);

    // Slot s gets s % 4 + 1 elements of kind (s + i) % 7 at column 2 + 4i + s. Slot 5, for
    // example, gets an API zone at column 7 and a keyboard at column 11.
    for (int slot = 7; slot >= 0; --slot)
    {
        projects().layoutSelected ({}, slot);

        for (int i = 0; i <= slot % 4; ++i)
            addElement (current(), kinds[(size_t) (slot + i) % std::size (kinds)] (2 + 4 * i + slot));
    }

    ASSERT_TRUE (projects().pushProject());
    ASSERT_TRUE (logShows ("project pushed command"));

    // An edit in live mode after the project push reaches the device on its own.
    projects().layoutSelected ({}, 5);
    // Counted first, so the wait below needs exactly one more live send.
    const auto liveSends = device->countLogLines ("received layout LYTC05");
    addElement (current(), kinds[0] (30));
    ASSERT_TRUE (logShows ("received layout LYTC05", liveSends + 1));
    projects().setLiveMode (false);

    const auto pushed = slotLayouts();

    // Slot 5's count includes one extra for the live edit.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (pushed[(size_t) slot].getNumChildren(), slot % 4 + 1 + (slot == 5 ? 1 : 0) + 3)
            << "slot " << slot << ": the elements, two footswitches and the version";

    expectPulledIntoANewProject (pushed);
}

TEST_F (ProjectPull, LayoutsStampedWithAnyDataVersionOpenAndComeBackFromTheDeviceWithTheirElements)
{
    // What a layout document may claim in its data-version stamp; every one of
    // them holds a layout of the current version, so each opens, and the device
    // gets it stamped as what it is.
    struct Stamp
    {
        const char* major;
        bool keptAsItIs;
    };

    // One stamp per slot; only major "5" keeps its commit text as written.
    const Stamp stamps[] = { { "0", false }, { "1", false }, { "3", false }, { "4", false },
                             { "6", false }, { "7", false }, { "x", false }, { "5", true } };

    const auto gridKinds = file_fixtures::everyGridElementKind();
    const auto keyboardKinds = file_fixtures::everyKeyboardKind();

    /** The layout file of a slot: its own elements, stamped as the table says. */
    const auto stampedLayoutFile = [&] (int slot)
    {
        std::vector<v5::GridElement> grid;
        // Three grid kinds from the slot's index onward, wrapping around the kind map.
        for (int i = 0; i < 3; ++i)
            grid.push_back (std::next (gridKinds.begin(), (slot + i) % (int) gridKinds.size())->second);

        // One keyboard kind per slot, chosen by the slot index modulo the number of kinds.
        auto file = file_fixtures::layoutFileWith ("stamped", grid, { std::next (keyboardKinds.begin(), slot % (int) keyboardKinds.size())->second });
        // The version record gets the table's major and fixed values for the other fields, with
        // commit text "d".
        file_fixtures::firstLayoutOf (file).getChildWithName ("VersionVuroData")
            .setProperty ("prefix", 86, nullptr).setProperty ("major", stamps[slot].major, nullptr)
            .setProperty ("minor", 0, nullptr).setProperty ("patch", 3, nullptr).setProperty ("commit", "d", nullptr);
        return file;
    };

    /** The elements a written file holds, read from the disk as plain XML, apart from the editor's open. */
    const auto layoutsInFile = [] (const juce::File& file, bool isProject)
    {
        // Parsed straight from disk, apart from how the editor opens the file.
        const auto xml = juce::XmlDocument::parse (file);
        std::vector<juce::ValueTree> layouts;

        if (xml == nullptr)
            return layouts;

        const auto tree = juce::ValueTree::fromXml (*xml);

        // A project file gives eight slots from ProjectLayouts; a layout file gives one.
        for (int slot = 0; slot < (isProject ? 8 : 1); ++slot)
            layouts.push_back (file_fixtures::firstLayoutOf (isProject ? tree.getChildWithName ("ProjectLayouts").getChild (slot) : tree));

        return layouts;
    };

    /** Each slot holds the elements of its file, each kind in its order, stamped as the current version. */
    const auto expectElementsOfTheFiles = [&] (const std::vector<juce::ValueTree>& written)
    {
        ASSERT_EQ (written.size(), 8u);

        for (int slot = 0; slot < 8; ++slot)
        {
            SCOPED_TRACE (juce::String ("stamp major ") + stamps[slot].major);
            const auto& inFile = written[(size_t) slot];
            const auto opened = layout_transfer::firstRevisionLayout (projects().getSlotLayout (slot));
            ASSERT_TRUE (inFile.isValid());
            ASSERT_EQ (childrenOfType (inFile, "GridElement").size(), 3u);
            ASSERT_EQ (childrenOfType (inFile, "Keyboard").size(), 1u);
            // The version record is left out because its stamp is replaced, as checked next.
            expectSameElements (opened, inFile, { "GridElement", "Keyboard", "Footswitch" });

            const auto version = opened.getChildWithName ("VersionVuroData");
            EXPECT_EQ ((int) version["major"], 5) << "stamped as the current version it is";
            // Only a layout stamped "5" keeps "d"; every other one carries a fixed commit text
            // instead.
            EXPECT_EQ (version["commit"].toString(), stamps[slot].keptAsItIs ? "d" : "d34d952d");
        }
    };

    /** Pushes the project, pulls it into a new one, and finds there what the files hold. */
    const auto pushAndPull = [&] (const std::vector<juce::ValueTree>& written)
    {
        // Taken before the push, to compare with what the fresh pull brings back.
        const auto pushed = slotLayouts();
        const auto before = device->countLogLines ("project pushed command");
        ASSERT_TRUE (projects().pushProject());
        ASSERT_TRUE (logShows ("project pushed command", before + 1));
        // The device drops none of what was pushed.
        EXPECT_EQ (device->countLogLines ("dropped"), 0);
        expectPulledIntoANewProject (pushed);
        expectElementsOfTheFiles (written);
    };

    file_fixtures::ScratchFolder scratch;

    {
        SCOPED_TRACE ("layout files opened into each slot");
        start();
        ASSERT_TRUE (connect());

        std::vector<juce::ValueTree> written;

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto file = scratch.file ("stamp" + juce::String (slot) + ".vkt");
            file_fixtures::writeTree (stampedLayoutFile (slot), file);
            written.push_back (layoutsInFile (file, false).at (0));
            projects().layoutSelected ({}, slot);
            // The file opens into the slot just selected.
            ASSERT_TRUE (projects().loadLayoutFile (file)) << stamps[slot].major;
        }

        expectElementsOfTheFiles (written);
        pushAndPull (written);
    }

    {
        SCOPED_TRACE ("the same layouts in a project file");
        auto project = v5::VuroLabProjectInterface::createDefaultValueTree ("stamps");

        // The same eight stamped layouts go into a project, one per slot.
        for (int slot = 0; slot < 8; ++slot)
            ASSERT_TRUE (v5::ProjectLayoutsInterface::setLayout (project.getChildWithName ("ProjectLayouts"), stampedLayoutFile (slot), slot));

        const auto file = scratch.file ("stamps.vuproj");
        file_fixtures::writeTree (project, file);

        // A new device and editor, so nothing from the first part carries over.
        start();
        ASSERT_TRUE (connect());
        // Read from disk before the project is loaded.
        const auto written = layoutsInFile (file, true);
        ASSERT_TRUE (projects().loadProject (file));
        expectElementsOfTheFiles (written);
        pushAndPull (written);
    }
}
