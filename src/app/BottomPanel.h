#pragma once

#include "ui/LookAndFeels.h"
#include "updates/VersionInfo.h"

#include <memory>
#include <mutex>
#include <string>

class LabUpdatePopUpContainer;

/**
    The status strip along the bottom of the editor page: the editor's name
    and version as a flat button that opens the credits pop-up, a download
    button shown only while a newer editor release is known, and the
    copyright notice at the right.

    The release check delivers its answer through releaseCheckFinished(),
    from its own thread: the answer is kept under a lock and evaluated on the
    message thread, and an answer that arrives after the panel has gone is
    dropped.
*/
class BottomPanel final : public juce::Component
{
public:
    explicit BottomPanel (LabUpdatePopUpContainer* creditsPopUp);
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
    void handleRelease();

    GUILookAndFeel lookAndFeel;
    LabUpdatePopUpContainer* credits;
    juce::TextButton versionButton;
    std::string versionText;
    juce::Label noticeLabel;
    std::mutex resultLock;
    std::unique_ptr<VersionInfo> pendingRelease;
    std::unique_ptr<VersionInfo> currentRelease;
    juce::DrawableButton downloadButton { "downloadUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::URL downloadPage;

    // Handlers posted to the message thread hold a weak reference: expired once the panel is gone.
    std::shared_ptr<BottomPanel*> alive { std::make_shared<BottomPanel*> (this) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
