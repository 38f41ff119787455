/*
 * Builds the credits overlay. LabCreditAndUpdate is the fixed-size panel holding a close cross,
 * the version label and a link to the download page; its cross hides the parent it was given,
 * which is the overlay. LabUpdatePopUpContainer dims the whole area, centres the panel in it, and
 * listens to mouse presses on itself and all its children so that it can close on a press that
 * lands on the backdrop alone.
 */
#include "LabUpdatePopUpContainer.h"

#include "model/VersionText.h"
#include "model/records_v2_v3/RecordOperationsV2V3.h"
#include "ui/UiTexts.h"

#include "BinaryData.h"

LabCreditAndUpdate::LabCreditAndUpdate (juce::Component& parentContainer)
    : parent (parentContainer)
{
    // The cross image is drawn from embedded SVG data; setImages makes its own copy, so the local
    // drawable can go at the end of the constructor.
    const auto cross = juce::Drawable::createFromImageData (BinaryData::delete_svg, (size_t) BinaryData::delete_svgSize);
    closeButton.setImages (cross.get());
    // Fully transparent colours, so only the cross shows, with no button background or outline.
    closeButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0x00ffffff));
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00ffffff));
    closeButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00ffffff));
    // Hides the parent container, not this panel, so the whole overlay with its dimmed backdrop
    // closes.
    closeButton.onClick = [this] { parent.setVisible (false); };
    addAndMakeVisible (closeButton);

    versionLabel.setName ("creditsVersionLabel");
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setText (versionText(), juce::dontSendNotification);
    addAndMakeVisible (versionLabel);

    downloadLink.setName ("creditsDownloadLink");
    downloadLink.setButtonText ("Click Here to download latest Vuro Lab Software");
    downloadLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xffc1c1c8));
    downloadLink.setURL (juce::URL (texts::downloadPage));
    downloadLink.setFont (juce::Label().getFont(), false, juce::Justification::centred);
    addAndMakeVisible (downloadLink);

    // With the 400 by 300 size this lays out the children at once instead of waiting for a later
    // resize.
    setSize (LabUpdatePopUpContainer::panelWidth, LabUpdatePopUpContainer::panelHeight);
    resized();
}

juce::String LabCreditAndUpdate::versionText()
{
    // versionToString returns a std::string, so each version is converted through its C string
    // before being joined.
    return juce::String ("Your Current Vuro Lab version: ")
         + juce::String (versionToString (data_structure::v2::editorSoftwareVersion(), true).c_str())
         + "\n(with Vuro Data version: "
         + juce::String (versionToString (data_structure::v2::editorDataVersion(), true).c_str())
         + ")";
}

void LabCreditAndUpdate::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323238));
}

void LabCreditAndUpdate::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    auto inner = getLocalBounds().reduced (15);
    // Keeps the reduced area from going negative on a panel narrower or lower than 30 pixels.
    inner.setSize (juce::jmax (0, inner.getWidth()), juce::jmax (0, inner.getHeight()));

    // At 400 by 300 the inner area is 15, 15, 370, 270, so the cross sits at 360, 15 with size 25
    // by 25, shrinking only if the inner area is smaller.
    closeButton.setBounds (inner.getRight() - juce::jmin (25, inner.getWidth()), inner.getY(),
                           juce::jmin (25, inner.getWidth()), juce::jmin (25, inner.getHeight()));

    // Placed by fractions of the whole panel, not the inner area: at 400 by 300 this is 20, 60,
    // 360, 60.
    versionLabel.setBounds (juce::roundToInt (w * 0.05f), juce::roundToInt (h * 0.2f),
                            juce::roundToInt (w * 0.9f), juce::roundToInt (h * 0.2f));

    // Taking 45% off the top and the bottom leaves the middle tenth: with an inner height of 270
    // the band is 121, so the link gets 15, 136, 370, 28.
    const auto band = (int) (inner.getHeight() * 0.45f);
    auto linkArea = inner;
    linkArea.removeFromTop (band);
    linkArea.removeFromBottom (band);
    downloadLink.setBounds (linkArea);
}

//==============================================================================
LabUpdatePopUpContainer::LabUpdatePopUpContainer()
    : credits (*this)
{
    // Listening to children too means presses inside the panel also arrive at mouseDown, which
    // then sorts them out.
    addMouseListener (this, true);
    credits.setName ("creditsPanel");
    credits.setInterceptsMouseClicks (true, true);
    addAndMakeVisible (credits);
}

LabUpdatePopUpContainer::~LabUpdatePopUpContainer()
{
    // Removed in the destructor, since the listener is this component itself.
    removeMouseListener (this);
}

void LabUpdatePopUpContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xc0242428));
}

void LabUpdatePopUpContainer::resized()
{
    credits.setBounds (getLocalBounds().getCentreX() - panelWidth / 2, getLocalBounds().getCentreY() - panelHeight / 2,
                       panelWidth, panelHeight);
}

void LabUpdatePopUpContainer::mouseDown (const juce::MouseEvent& event)
{
    // Presses inside the panel reach us too: only the backdrop closes.
    if (event.eventComponent == this)
        setVisible (false);
}
