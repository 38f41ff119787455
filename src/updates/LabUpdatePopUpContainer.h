#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The credits panel: the editor's software and data versions, and a link to
    the page where newer editor releases are offered.
*/
class LabCreditAndUpdate final : public juce::Component
{
public:
    explicit LabCreditAndUpdate (juce::Component& parentContainer);

    /** "Your Current Vuro Lab version: V.x.y.z-commit\n(with Vuro Data version: V.x.y.z-commit)" */
    static juce::String versionText();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component& parent;
    juce::DrawableButton closeButton { "crossbutton", juce::DrawableButton::ImageOnButtonBackground };
    juce::Label versionLabel;
    juce::HyperlinkButton downloadLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabCreditAndUpdate)
};

/**
    The credits overlay, hidden until the bottom panel opens it: it dims the
    window around the centred credits panel. A press on the backdrop or the
    panel's cross closes it; presses inside the panel do not.
*/
class LabUpdatePopUpContainer final : public juce::Component
{
public:
    LabUpdatePopUpContainer();
    ~LabUpdatePopUpContainer() override;

    void show()                                 { setVisible (true); }

    LabCreditAndUpdate& getCredits() noexcept   { return credits; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 300;

private:
    LabCreditAndUpdate credits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabUpdatePopUpContainer)
};
