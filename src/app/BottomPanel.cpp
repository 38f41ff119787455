/*
 * Lays out the editor's bottom strip and keeps its download button in step with the editor-release
 * check. The constructor builds the version button, which shows the credits pop-up, the hidden
 * download button and the notice label. It then routes both the check's success and its failure to
 * showRelease(), and starts the check. showRelease() shows the download button only when the
 * release is newer than the editor, and records the state for the layout dump. The destructor
 * stops the check before the members it reaches are destroyed.
 */
#include "BottomPanel.h"
#include "ui/LayoutDumpState.h"
#include "ui/UiTexts.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"
#include "updates/LabUpdatePopUpContainer.h"
#include "model/VersionText.h"

#include "BinaryData.h"

#include <sstream>

namespace
{
    const juce::Colour greyText { 0xff808080 };
}

BottomPanel::BottomPanel (LabUpdatePopUpContainer* creditsPopUp, const juce::String& editorReleaseServer)
    : credits (creditsPopUp), editorRelease (editorReleaseServer), downloadPage (texts::downloadPage)
{
    std::ostringstream text;
    text << "Vuro Lab " << versionToString (data_structure::v2::editorSoftwareVersion(), false);
    versionText = text.str();

    versionButton.setColour (juce::TextButton::textColourOffId, greyText);
    versionButton.setColour (juce::TextButton::textColourOnId, greyText);
    // Transparent background and outline make the version button look like plain text.
    versionButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    versionButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    versionButton.setWantsKeyboardFocus (false);
    versionButton.onClick = [this]
    {
        // With no pop-up given, clicking does nothing.
        if (credits != nullptr)
            credits->setVisible (true);
    };
    versionButton.setButtonText (juce::String (versionText));
    versionButton.setEnabled (true);
    addAndMakeVisible (versionButton);

    const auto picture = juce::Drawable::createFromImageData (BinaryData::btn_new_lab_svg, BinaryData::btn_new_lab_svgSize);
    downloadButton.setImages (picture.get());
    downloadButton.setWantsKeyboardFocus (false);
    downloadButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0x00ffffff));
    downloadButton.setLookAndFeel (&lookAndFeel);
    downloadButton.onClick = [this] { openDownloadPage(); };
    // Added hidden; only showRelease() makes it visible.
    addChildComponent (downloadButton);

    noticeLabel.setText (texts::copyrightNotice, juce::dontSendNotification);
    noticeLabel.setColour (juce::Label::textColourId, greyText);
    noticeLabel.setJustificationType (juce::Justification::right);
    addAndMakeVisible (noticeLabel);

    editorRelease.onRelease = [this] (const VersionInfo&) { showRelease(); };
    editorRelease.onFailure = [this] { showRelease(); };
    // Called once before the check starts, so the dump reads "checking" from the start.
    showRelease();
    editorRelease.startCheck();
}

BottomPanel::~BottomPanel()
{
    // The check ends before anything it could reach goes.
    editorRelease.stopCheck();

    // Detaches the button from the panel's look-and-feel before the members are destroyed.
    downloadButton.setLookAndFeel (nullptr);
}

void BottomPanel::openDownloadPage()
{
    // An empty or malformed address opens nothing.
    if (downloadPage.isWellFormed())
        downloadPage.launchInDefaultBrowser();
}

//==============================================================================
void BottomPanel::releaseCheckFinished (std::unique_ptr<VersionInfo> latestRelease)
{
    // Only hands the result on, which is what lets it be called from the check's thread.
    editorRelease.deliver (std::move (latestRelease));
}

void BottomPanel::showRelease()
{
    // The window tests learn from the layout dump when the check has ended, and how.
    juce::String state = editorRelease.hasFailed() ? "failed" : "checking";

    // A check that found no release leaves the button as it was.
    if (auto* latest = editorRelease.get())
    {
        // versionIsOlder means the editor is older than the release; only then is the button
        // shown. A release that cannot be compared hides it.
        const auto comparison = compareWithRelease (data_structure::v2::editorSoftwareVersion(), *latest);
        downloadButton.setVisible (comparison == VersionComparison::versionIsOlder);

        switch (comparison)
        {
            case VersionComparison::versionIsOlder:         state = "newer"; break;
            case VersionComparison::versionsNotComparable:  state = "notCompared"; break;
            case VersionComparison::versionsAreEqual:
            case VersionComparison::versionIsNewer:         state = "upToDate"; break;
        }
    }

    layoutDumpState::set (*this, state);
}

//==============================================================================
void BottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void BottomPanel::resized()
{
    auto bounds = getLocalBounds();
    bounds.removeFromLeft (10);
    bounds.removeFromRight (10);
    bounds.removeFromBottom (10);
    // The bottom 25 px row inside 10 px margins on the left, right and bottom; in a 1000 px wide
    // panel it spans x 10 to 990.
    auto row = bounds.removeFromBottom (25);

    versionButton.setBounds (row.removeFromLeft (versionButton.getBestWidthForHeight (25)));
    downloadButton.setBounds (row.removeFromLeft (102).withSizeKeepingCentre (102, 19));
    // The label takes exactly the width of its text, at the right end of the row.
    noticeLabel.setBounds (row.removeFromRight (noticeLabel.getFont().getStringWidth (noticeLabel.getText())));
}
