/*
 * Renders look-and-feel drawing calls into cleared off-screen ARGB images and checks single
 * pixels. It checks button corners and outlines for connected edges, button colours when pressed
 * and disabled, the progress bar fill, combo box corners and text area, and the faded disabled
 * combo box. Every check reads alpha or colour at fixed coordinates, so each one depends on the
 * exact sizes set up in the test.
 */
#include "ui/LookAndFeels.h"

#include <gtest/gtest.h>

namespace
{
    // Blue is the fill handed to each drawing call. Red is the outline colour, chosen so outline
    // pixels stand apart from the fill.
    const juce::Colour blue { 0xff2040c0 };
    const juce::Colour red { 0xffff0000 };

    juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        // The final `true` clears the image, so any pixel left undrawn has alpha 0, which
        // `isEmpty` relies on.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    }

    juce::Image buttonBackground (juce::LookAndFeel& lookAndFeel, int connectedEdges)
    {
        juce::TextButton button;
        button.setSize (60, 30);
        button.setConnectedEdges (connectedEdges);
        // The button looks take their outline colour from the combo box outline ID, so the test
        // sets that ID on the button.
        button.setColour (juce::ComboBox::outlineColourId, red);
        return render (60, 30, [&] (juce::Graphics& g) { lookAndFeel.drawButtonBackground (g, button, blue, false, false); });
    }

    bool isEmpty (juce::Colour c)       { return c.getAlpha() == 0; }
    // Pure red (255, 0, 0) passes. The fill blue fails because its red part is only 0x20 (32), so
    // fill pixels never pass as outline.
    bool isReddish (juce::Colour c)     { return c.getRed() > 150 && c.getBlue() < 120; }
}

TEST (LookAndFeels, ConnectedButtonsGetSquareCornersOnTheirConnectedSideAndAnOutline)
{
    GUILookAndFeel gui;
    ToolButtonLookAndFeel tool;
    SvgButtonLookAndFeel svg;

    // All three looks must pass the same corner and outline checks.
    for (auto* lookAndFeel : std::initializer_list<juce::LookAndFeel*> { &gui, &tool, &svg })
    {
        const auto leftOnly = buttonBackground (*lookAndFeel, juce::Button::ConnectedOnLeft);
        EXPECT_FALSE (isEmpty (leftOnly.getPixelAt (1, 1)));      // square top-left corner
        EXPECT_FALSE (isEmpty (leftOnly.getPixelAt (1, 28)));
        EXPECT_TRUE (isEmpty (leftOnly.getPixelAt (59, 0)));      // rounded right corners
        EXPECT_TRUE (isEmpty (leftOnly.getPixelAt (59, 29)));
        EXPECT_TRUE (isReddish (leftOnly.getPixelAt (30, 0)));    // the outline along the top edge

        // With no connected edges, every corner is rounded and no red outline is drawn on the top
        // two rows.
        const auto unconnected = buttonBackground (*lookAndFeel, 0);
        EXPECT_TRUE (isEmpty (unconnected.getPixelAt (0, 0)));
        EXPECT_FALSE (isReddish (unconnected.getPixelAt (30, 0)));
        EXPECT_FALSE (isReddish (unconnected.getPixelAt (30, 1)));
    }
}

TEST (LookAndFeels, OnlyTheSvgButtonLookKeepsItsColourWhenPressedOrDisabled)
{
    auto centreColour = [] (juce::LookAndFeel& lookAndFeel, bool enabled, bool down)
    {
        juce::TextButton button;
        button.setSize (60, 30);
        button.setEnabled (enabled);
        // Renders without highlight and samples the centre pixel, (30, 15) of the 60 by 30 button,
        // away from corners and edges.
        return render (60, 30, [&] (juce::Graphics& g) { lookAndFeel.drawButtonBackground (g, button, blue, false, down); })
                   .getPixelAt (30, 15);
    };

    SvgButtonLookAndFeel svg;
    EXPECT_EQ (centreColour (svg, true, true), blue);
    EXPECT_EQ (centreColour (svg, false, false), blue);

    ToolButtonLookAndFeel tool;
    EXPECT_NE (centreColour (tool, true, true), centreColour (tool, true, false));
    // Half of 255 is about 128, and 140 leaves some slack above that.
    EXPECT_LT (centreColour (tool, false, false).getAlpha(), 140);   // half alpha when disabled
}

TEST (LookAndFeels, TheProgressBarFillsWithTheGradientWithinItsBounds)
{
    GUILookAndFeel lookAndFeel;
    double value = 0.0;
    // The bar needs a progress variable to be built, but the drawing call below is given its
    // progress directly.
    juce::ProgressBar bar (value);
    bar.setSize (200, 20);

    auto draw = [&] (double progress)
    {
        return render (200, 20, [&] (juce::Graphics& g) { lookAndFeel.drawProgressBar (g, bar, 200, 20, progress, {}); });
    };

    // Progress above 1 must still fill up to the right end. At 1.2 the pixel near x = 190 carries
    // the gradient's far end, and the pixel near x = 15 its start.
    const auto full = draw (1.2);
    EXPECT_NE (full.getPixelAt (190, 10), juce::Colour (0xff242428));
    EXPECT_GT (full.getPixelAt (190, 10).getBlue(), full.getPixelAt (190, 10).getRed() / 2);   // near the violet end
    EXPECT_GT (full.getPixelAt (15, 10).getRed(), 200);                                          // the pink start

    // Negative progress draws no fill at all, so the middle and the left end both stay the
    // unfilled colour.
    const auto none = draw (-0.5);
    EXPECT_EQ (none.getPixelAt (100, 10), juce::Colour (0xff242428));
    EXPECT_EQ (none.getPixelAt (15, 10), juce::Colour (0xff242428));

    // At 0.5 of 200 pixels, the fill covers column 60 but stops before column 150.
    const auto half = draw (0.5);
    EXPECT_NE (half.getPixelAt (60, 10), juce::Colour (0xff242428));
    EXPECT_EQ (half.getPixelAt (150, 10), juce::Colour (0xff242428));
}

TEST (LookAndFeels, ComboBoxesHaveSquareCornersInsidePropertyPanels)
{
    ToolButtonLookAndFeel lookAndFeel;

    juce::Value value;
    juce::ChoicePropertyComponent property (value, "Scale", { "Major", "Minor" }, { 0, 1 });
    // The property component creates its combo box as its first child.
    auto* boxInProperty = dynamic_cast<juce::ComboBox*> (property.getChildComponent (0));
    ASSERT_NE (boxInProperty, nullptr);

    juce::ComboBox plainBox;

    for (auto* box : { boxInProperty, &plainBox })
    {
        box->setSize (120, 24);
        box->setColour (juce::ComboBox::backgroundColourId, blue);
    }

    auto draw = [&] (juce::ComboBox& box)
    {
        return render (120, 24, [&] (juce::Graphics& g) { lookAndFeel.drawComboBox (g, 120, 24, false, 0, 0, 0, 0, box); });
    };

    // The corner pixel (0, 0) is painted only for the box inside a property panel; the plain box's
    // rounded corner leaves it empty.
    EXPECT_FALSE (isEmpty (draw (*boxInProperty).getPixelAt (0, 0)));
    EXPECT_TRUE (isEmpty (draw (plainBox).getPixelAt (0, 0)));

    juce::Label text;
    lookAndFeel.positionComboBoxText (plainBox, text);
    // In the 120 by 24 box, the text gets 90 columns starting at x = 5, which leaves 25 columns on
    // the right for the arrow. It is 22 rows tall with one spare row above and below.
    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (5, 1, 90, 22));
}

TEST (LookAndFeels, ADisabledComboBoxIsDrawnFaded)
{
    ToolButtonLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setSize (120, 24);
    box.setColour (juce::ComboBox::backgroundColourId, blue);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);

    auto draw = [&] (juce::Colour behind)
    {
        return render (120, 24, [&] (juce::Graphics& g)
        {
            g.fillAll (behind);
            lookAndFeel.drawComboBox (g, 120, 24, false, 0, 0, 0, 0, box);
        });
    };

    // Each state is drawn twice: on transparent to read the alpha, and on black to read how bright
    // the arrow shows.
    const auto enabled = draw (juce::Colours::transparentBlack);
    const auto enabledOnBlack = draw (juce::Colours::black);
    box.setEnabled (false);
    const auto disabled = draw (juce::Colours::transparentBlack);
    const auto disabledOnBlack = draw (juce::Colours::black);

    EXPECT_EQ (enabled.getPixelAt (40, 12).getAlpha(), 255);
    // About half alpha: 128 out of 255, give or take 2.
    EXPECT_NEAR (disabled.getPixelAt (40, 12).getAlpha(), 128, 2);

    // The arrow's tip at (width - 20, height / 2 + 3): bright when enabled, faint when not.
    EXPECT_GT (enabledOnBlack.getPixelAt (100, 15).getBrightness(), disabledOnBlack.getPixelAt (100, 15).getBrightness() + 0.3f);
}
