#pragma once

#include "ui/LookAndFeels.h"
#include "updates/LatestRelease.h"

#include <memory>
#include <string>

class LabUpdatePopUpContainer;

/**
    The status strip along the bottom of the editor page: the editor's name
    and version as a flat button that opens the credits pop-up, a download
    button shown only while a newer editor release is known, and the
    copyright notice at the right.

    The panel starts the editor-release check when it is built. The answer
    arrives through releaseCheckFinished(), from the check's own thread, and
    is evaluated on the message thread; an answer that arrives after the
    panel has gone is dropped. How the check stands is the panel's layout
    dump state (see ComponentLayoutDump).
*/
class BottomPanel final : public juce::Component
{
public:
    /** Asks the editor-release server at the base address (empty: asks nothing) for the latest release. */
    BottomPanel (LabUpdatePopUpContainer* creditsPopUp, const juce::String& editorReleaseServer);
    ~BottomPanel() override;

    /**
        The release check's result, from any thread: the latest editor release,
        or nothing when the check failed (which changes nothing).
    */
    void releaseCheckFinished (std::unique_ptr<VersionInfo> latestRelease);

    void setDownloadButtonVisible (bool shouldBeVisible)    { downloadButton.setVisible (shouldBeVisible); }

    /** Opens the download page in the browser; an empty address does nothing. */
    void openDownloadPage();

    const std::string& getVersionText() const noexcept      { return versionText; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Shows the download button for a newer release, and states how the check stands. */
    void showRelease();

    GUILookAndFeel lookAndFeel;
    LabUpdatePopUpContainer* credits;
    juce::TextButton versionButton;
    std::string versionText;
    juce::Label noticeLabel;
    LatestRelease editorRelease;
    juce::DrawableButton downloadButton { "downloadUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::URL downloadPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
