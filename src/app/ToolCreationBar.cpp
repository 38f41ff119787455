/*
 * Builds and lays out the command strip. A table yields eight tool buttons, each with a picture, a
 * help text and an action on the canvas or the project manager, and the pull and push buttons run
 * project transfers. Device-link notifications switch pull and push on and off, and a change to
 * status 2 starts a pull. A one-shot timer doubles as the push lock: pushClicked() starts it, pull
 * and push are refused while it runs, and timerCallback() stops it. resized() fits the row into
 * the bar's width, scaling buttons and gaps down when the bar is too narrow.
 */
#include "ToolCreationBar.h"
#include "ui/UiTexts.h"
#include "canvas/PadLayout.h"
#include "project/ProjectManager.h"

#include "BinaryData.h"


namespace
{
    // The only status on which pull and push are enabled and a pull is started.
    constexpr std::uint8_t connectedStatus = 2;
    // Push stays enabled only for a device reporting this data major version.
    constexpr std::uint8_t currentDataMajor = 5;
    const juce::Colour buttonColour { 0xff323238 };

    // Parses an embedded picture; returns null when the framework cannot read the data.
    std::unique_ptr<juce::Drawable> picture (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }
}

ToolCreationBar::ToolCreationBar (PadLayout& canvas, SideInfoPanel& sidePanel, ProjectManager& projectManager)
    : projects (projectManager), pad (canvas), side (sidePanel)
{
    // One row of the tool table; help refers to a text that outlives the table.
    struct ToolButton
    {
        const char* name;
        const char* svg;
        int svgSize;
        const juce::String& help;
        std::function<void()> action;
    };

    const ToolButton tools[] = {
        { "exportLayoutButton",   BinaryData::btn_export_layout_svg,  BinaryData::btn_export_layout_svgSize,
          texts::exportLayoutHelp,            [this] { projects.currentLayout.saveLayoutAs(); } },
        { "importLayoutButton",   BinaryData::btn_import_layout_svg,  BinaryData::btn_import_layout_svgSize,
          texts::importLayoutHelp,            [this] { projects.buttonLoadFileClicked(); } },
        { "copyButton",           BinaryData::copy_svg,               BinaryData::copy_svgSize,
          texts::duplicateHelp,               [this] { pad.duplicateSelection(); } },
        { "undoButton",           BinaryData::btn_undo_svg,           BinaryData::btn_undo_svgSize,
          texts::undoHelp,                    [this] { pad.undo(); } },
        { "redoButton",           BinaryData::btn_redo_svg,           BinaryData::btn_redo_svgSize,
          texts::redoHelp,                    [this] { pad.redo(); } },
        { "deleteButton",         BinaryData::delete_svg,             BinaryData::delete_svgSize,
          texts::deleteHelp,                  [this] { pad.deleteSelection(); } },
        { "rotateCounterClockwiseButton", BinaryData::btn_rotate_cclock_svg, BinaryData::btn_rotate_cclock_svgSize,
          texts::rotateCounterClockwiseHelp,  [this] { pad.rotateSelectionCounterClockwise(); } },
        { "rotateClockwiseButton", BinaryData::btn_rotate_clock_svg,  BinaryData::btn_rotate_clock_svgSize,
          texts::rotateClockwiseHelp,         [this] { pad.rotateSelectionClockwise(); } },
    };

    for (const auto& tool : tools)
    {
        // The owned array keeps the button, so the raw pointer stays valid for the bar's lifetime.
        auto* button = toolButtons.add (new juce::DrawableButton (tool.name, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize));
        // setImages keeps its own copy, so this temporary picture may be freed when the loop body
        // ends.
        const auto normal = picture (tool.svg, tool.svgSize);
        button->setImages (normal.get());
        button->onClick = tool.action;
        // Clicking the button does not take keyboard focus away from the component that holds it.
        button->setWantsKeyboardFocus (false);
        // Hover help for the button, shown in the side panel given to the constructor.
        helpAttachments.add (new LearnInterface (button, tool.help, &side));
    }

    // The same idea for pull and push, which are members rather than entries of toolButtons, and
    // which carry a second picture for the disabled state.
    struct DeviceButton
    {
        juce::DrawableButton& button;
        const char* pink; int pinkSize;
        const char* grey; int greySize;
        const juce::String& help;
        std::function<void()> action;
    };

    const DeviceButton deviceButtons[] = {
        { pushButton, BinaryData::btn_push_to_vuro_pink_svg, BinaryData::btn_push_to_vuro_pink_svgSize,
          BinaryData::btn_push_to_vuro_grey_svg, BinaryData::btn_push_to_vuro_grey_svgSize,
          texts::pushProjectHelp, [this] { pushClicked(); } },
        { pullButton, BinaryData::btn_pull_fromvuro_pink_svg, BinaryData::btn_pull_fromvuro_pink_svgSize,
          BinaryData::btn_pull_fromvuro_grey_svg, BinaryData::btn_pull_fromvuro_grey_svgSize,
          texts::pullProjectHelp, [this] { pullClicked(); } },
    };

    // Both wait, greyed out, until the device is connected.
    for (const auto& d : deviceButtons)
    {
        const auto enabledPicture = picture (d.pink, d.pinkSize);
        const auto disabledPicture = picture (d.grey, d.greySize);
        // Pink is the normal picture and grey the disabled one, so the enabled state alone picks
        // between them.
        d.button.setImages (enabledPicture.get(), nullptr, nullptr, disabledPicture.get());
        d.button.onClick = d.action;
        d.button.setWantsKeyboardFocus (false);
        d.button.setEnabled (false);
        helpAttachments.add (new LearnInterface (&d.button, d.help, &side));
    }

    // Gathers every button so that colour, look-and-feel and visibility are set in one pass;
    // resized() decides the layout order, not this one.
    juce::Array<juce::DrawableButton*> allButtons (toolButtons.begin(), toolButtons.size());
    allButtons.add (&pullButton, &pushButton);

    for (auto* button : allButtons)
    {
        button->setColour (juce::TextButton::buttonColourId, buttonColour);
        button->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (button);
    }

    // Pop-up menus drawn by this look-and-feel share the button colour.
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, buttonColour);
}

ToolCreationBar::~ToolCreationBar()
{
    // Every button using lookAndFeel is detached first, because that member is declared after the
    // buttons and so is destroyed before them.
    pullButton.setLookAndFeel (nullptr);
    pushButton.setLookAndFeel (nullptr);

    for (auto* button : toolButtons)
        button->setLookAndFeel (nullptr);

    // The help attachments, which point at the buttons, are removed while the buttons still exist.
    helpAttachments.clear();
    // Stops a push lock that may still be running.
    stopTimer();
}

//==============================================================================
void ToolCreationBar::pushClicked()
{
    // A running lock swallows the click.
    if (isPushLocked())
        return;

    // The lock starts before the push, so a click arriving during the next 8000 ms is ignored.
    startTimer (pushLockTime);
    startPush();
}

void ToolCreationBar::pullClicked()
{
    if (isPushLocked())
        return;

    // A pull does not start the lock, so pulls can follow one another freely.
    startPull();
}

// These are the virtual hooks that the clicks and the connection handler go through; this pull
// passes false, unlike the firmware backup callback's true.
void ToolCreationBar::startPush()   { projects.pushProject(); }
void ToolCreationBar::startPull()   { projects.pullProject (false); }

void ToolCreationBar::timerCallback()
{
    // Stopping the timer is what ends the lock, since isPushLocked() only reads whether the timer
    // runs, so each push locks exactly once.
    stopTimer();
}

//==============================================================================
void ToolCreationBar::vuroStatusChanged (std::uint8_t status, data_structure::v1::Version)
{
    // Only a change of state counts: a repeated report must not pull again.
    if (status == lastStatus)
        return;

    // lastStatus starts at 0, so a first report of 0 is ignored as well.
    lastStatus = status;

    // Example: the reports 1, 2, 2 give one disable, then one enable with one pull; the second 2
    // returned early.
    if (status == connectedStatus)
    {
        pullButton.setEnabled (true);
        pushButton.setEnabled (true);

        // A connection during a push lock enables the buttons but skips the automatic pull.
        if (! isPushLocked())
            startPull();
    }
    else
    {
        // Any other status disables both buttons, whatever the data version said.
        pullButton.setEnabled (false);
        pushButton.setEnabled (false);
    }
}

void ToolCreationBar::dataVersionReceived (data_structure::v1::Version dataVersion)
{
    // An unknown version leaves push as the status handler set it.
    if (isUnknownVersion (dataVersion))
        return;

    // Example: major 5 enables push and major 4 disables it; pull is left alone.
    pushButton.setEnabled (dataVersion.major == currentDataMajor);
}

//==============================================================================
void ToolCreationBar::paint (juce::Graphics& g)
{
    // Fills with the window background colour of this component's look-and-feel.
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void ToolCreationBar::resized()
{
    auto bounds = getLocalBounds();
    const auto height = bounds.getHeight();
    // The square side of each button is the bar height less the margin, and is never negative.
    auto side = juce::jmax (0, height - heightMargin);
    auto gap = buttonGap;

    // Eight square slots on the left, two wide ones on the right.
    const auto neededWidth = [this] (int s, int g)
    {
        // Eight slots of side plus gap, then two wide slots of gap plus 1.6 times the side, each
        // truncated. Example: height 60 gives side 45 and gap 10, needing 8 * 55 + 2 * 82 = 604.
        return toolButtons.size() * (s + g) + 2 * (int) (g + 1.6 * s);
    };

    // A bar narrower than the full-size buttons need (the narrowest windows)
    // shrinks buttons and gaps alike, so no button ever lands on another.
    if (neededWidth (side, gap) > bounds.getWidth())
    {
        // Example: at width 500 the scale is 500 / 604, about 0.83, giving side 37 and gap 8,
        // which need 8 * 45 + 2 * 67 = 494 and fit.
        const auto scale = bounds.getWidth() / (double) neededWidth (side, gap);
        side = (int) (side * scale);
        gap = (int) (gap * scale);

        // Truncation can still leave the row slightly too wide. The side shrinks first and the gap
        // only once the side is 0; the loop stops when both are 0.
        while (neededWidth (side, gap) > bounds.getWidth() && side + gap > 0)
        {
            if (side > 0)
                --side;
            else
                --gap;
        }
    }

    // Centres the buttons vertically in the bar.
    const auto top = bounds.getY() + (height - side) / 2;

    for (auto* button : toolButtons)
    {
        // Each tool slot is side plus gap wide, so the gap follows each button on its right.
        const auto slot = bounds.removeFromLeft (side + gap);
        button->setBounds (slot.getX(), top, side, side);
    }

    // Push at the right edge, pull to its left, each 1.6 times as wide as high.
    const auto wideWidth = (int) (1.6 * side);

    for (auto* button : { &pushButton, &pullButton })
    {
        // Push is taken from the right first, then pull; each button fills the left part of its
        // slot, leaving the gap on its right.
        const auto slot = bounds.removeFromRight ((int) (gap + 1.6 * side));
        button->setBounds (slot.getX(), top, wideWidth, side);
    }
}
