/*
 * Draws the editor's three looks. Every button background goes through drawButtonShape, which
 * takes a ButtonShape holding one look's numbers and shades the given colour with shadeForState.
 * GUILookAndFeel also draws the progress bar and linear slider in a pink-to-violet gradient over
 * the fixed greys below. ToolButtonLookAndFeel draws combo boxes in colours taken from the box's
 * own colour IDs.
 */
#include "LookAndFeels.h"

namespace
{
    // Fixed colours of the slider and progress bar: lightGrey for the track and value labels,
    // darkGrey for the inner thumb discs, pageColour for the progress trough, and violet and pink
    // as the gradient ends.
    const juce::Colour lightGrey { 0xffc4c4c4 };
    const juce::Colour darkGrey { 0xff323238 };
    const juce::Colour pageColour { 0xff242428 };
    const juce::Colour violet { 0xff9500ff };
    const juce::Colour pink { 0xffff21a6 };

    /** How a look shades a button's background; the three looks differ only in these numbers. */
    struct ButtonShape
    {
        // When false, as in SvgButtonLookAndFeel, the given colour is drawn unchanged whatever the
        // button's state.
        bool shadesColour;          // by focus, enablement, press and hover
        // How far a hovered but unpressed button's colour is contrasted; a press always uses 0.2
        // instead.
        float highlightContrast;
        float cornerSize;
    };

    /** Focus, enablement, press and hover as they shade a background. */
    juce::Colour shadeForState (juce::Colour colour, const juce::Component& component)
    {
        // hasKeyboardFocus (true) also counts focus held by a child. Focused colours get 1.3 times
        // the saturation and unfocused ones 0.9 times; a disabled component's colour keeps half
        // its alpha.
        return colour.withMultipliedSaturation (component.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                     .withMultipliedAlpha (component.isEnabled() ? 1.0f : 0.5f);
    }

    void drawButtonShape (juce::Graphics& g, juce::Button& button, juce::Colour colour,
                          bool highlighted, bool down, ButtonShape shape)
    {
        // Half a pixel in on every side, so the fill's edges and the 1 px outline of connected
        // buttons stay within the button.
        const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);

        if (shape.shadesColour)
        {
            colour = shadeForState (colour, button);

            // Pressing wins over hovering: a pressed button contrasts by 0.2 in every look, and a
            // hovered one by the look's own amount, e.g. 0.15 for GUILookAndFeel.
            if (down || highlighted)
                colour = colour.contrasting (down ? 0.2f : shape.highlightContrast);
        }

        g.setColour (colour);

        if (button.isConnectedOnLeft() || button.isConnectedOnRight()
             || button.isConnectedOnTop() || button.isConnectedOnBottom())
        {
            juce::Path path;
            // The four flags round the top-left, top-right, bottom-left and bottom-right corners.
            // A corner stays square when either side meeting there is connected, e.g. a button
            // connected only on its left keeps just its two right corners round.
            path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                      shape.cornerSize, shape.cornerSize,
                                      ! (button.isConnectedOnLeft() || button.isConnectedOnTop()),
                                      ! (button.isConnectedOnRight() || button.isConnectedOnTop()),
                                      ! (button.isConnectedOnLeft() || button.isConnectedOnBottom()),
                                      ! (button.isConnectedOnRight() || button.isConnectedOnBottom()));
            g.fillPath (path);
            // Only connected buttons get an outline, drawn in the combo box outline colour.
            g.setColour (button.findColour (juce::ComboBox::outlineColourId));
            g.strokePath (path, juce::PathStrokeType (1.0f));
        }
        else
        {
            g.fillRoundedRectangle (bounds, shape.cornerSize);
        }
    }

    juce::ColourGradient gradientAlong (juce::Colour first, juce::Colour second,
                                        juce::Point<float> from, juce::Point<float> to)
    {
        // false makes the gradient linear rather than radial.
        return juce::ColourGradient (first, from, second, to, false);
    }
}

//==============================================================================
void GUILookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                           bool highlighted, bool down)
{
    // Round buttons: 18 px corners and a hover contrast of 0.15.
    drawButtonShape (g, button, colour, highlighted, down, { true, 0.15f, 18.0f });
}

void GUILookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar&, int width, int height,
                                      double progress, const juce::String&)
{
    // Both fills start 2 px in and are width - 2 wide, so they end flush with the right edge.
    const auto w = width - 2;
    const auto h = height - 2;

    g.setColour (pageColour);
    g.fillRoundedRectangle (2.0f, 2.0f, (float) w, (float) h, 12.0f);

    // The filled width is clamped to [0, w]. E.g. width 102 at progress 0.5 gives w 100 and filled
    // 50; progress above 1 stops at 100, and a negative progress gives 0.
    const auto filled = juce::jlimit (0, juce::jmax (0, w), juce::roundToInt (w * progress));

    // With nothing filled, only the trough shows.
    if (filled <= 0)
        return;

    // The gradient spans the full width, so a part-filled bar shows only the pink end of it rather
    // than the whole gradient squeezed into the fill.
    g.setGradientFill (gradientAlong (pink, violet, { 0.0f, 0.0f }, { (float) width, 0.0f }));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) filled, (float) h, 12.0f);
}

void GUILookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto horizontal = slider.isHorizontal();

    // Bar sliders get a flat fill in the track colour and no thumb.
    if (slider.isBar())
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        // A horizontal bar fills from x to the thumb position; a vertical one fills from the thumb
        // position down to the bottom edge.
        g.fillRect (horizontal ? juce::Rectangle<float> ((float) x, (float) y + 0.5f, sliderPos - (float) x, (float) height - 1.0f)
                               : juce::Rectangle<float> ((float) x + 0.5f, sliderPos, (float) width - 1.0f, (float) y + (float) height - sliderPos));
        return;
    }

    const auto twoValues = slider.isTwoValue();
    const auto threeValues = slider.isThreeValue();
    // The track is 15% of the height when horizontal and 25% of the width when vertical, capped at
    // 6 px. E.g. a height of 20 gives 3 px, and a height of 60 gives 9, capped to 6.
    const auto trackWidth = horizontal ? (float) height * 0.15f : (float) width * 0.25f;
    const auto strokeWidth = juce::jmin (trackWidth, 6.0f);

    // A horizontal track runs at 30% of the height from the left to the right edge. A vertical one
    // runs up the middle, from the bottom to the top.
    const juce::Point<float> start (horizontal ? (float) x : (float) x + (float) width * 0.5f,
                                    horizontal ? (float) y + (float) height * 0.3f : (float) (y + height));
    const juce::Point<float> end (horizontal ? (float) (x + width) : start.x,
                                  horizontal ? start.y : (float) y);

    juce::Path track;
    track.startNewSubPath (start);
    track.lineTo (end);
    g.setColour (lightGrey);
    g.strokePath (track, { strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    auto pointAt = [&] (float position)
    {
        return horizontal ? juce::Point<float> (position, (float) height * 0.3f)
                          : juce::Point<float> ((float) width * 0.5f, position);
    };

    juce::Point<float> minPoint, maxPoint, thumbPoint;

    // Two- and three-value sliders fill between their min and max thumbs.
    if (twoValues || threeValues)
    {
        minPoint = pointAt (minSliderPos);
        maxPoint = pointAt (maxSliderPos);
        thumbPoint = pointAt (sliderPos);
    }
    else
    {
        // A single-value slider fills from the track's start up to its one thumb.
        minPoint = start;
        maxPoint = horizontal ? juce::Point<float> (sliderPos, (float) y + (float) height * 0.5f)
                              : juce::Point<float> ((float) x + (float) width * 0.5f, sliderPos);
        thumbPoint = maxPoint;
    }

    auto first = pink, second = violet;

    // A disabled slider keeps its gradient but draws both ends darker by 0.4.
    if (! slider.isEnabled())
    {
        first = first.darker (0.4f);
        second = second.darker (0.4f);
    }

    // The fill's gradient spans the whole track, so the fill shows just the part of it between its
    // ends.
    g.setGradientFill (gradientAlong (first, second, start, end));
    g.fillRoundedRectangle (juce::Rectangle<float> (minPoint.x, minPoint.y - 2.0f,
                                                    maxPoint.x - minPoint.x, strokeWidth), 4.0f);

    // Used as the thumb's diameter: the look's thumb radius plus 2.
    const auto thumbSize = (float) getSliderThumbRadius (slider) + 2.0f;

    auto drawThumb = [&] (juce::Point<float> centre, float diameter)
    {
        // Each thumb gets its own gradient across its width, so it runs from pink to violet
        // wherever it sits on the track.
        const auto along = horizontal ? juce::Point<float> (thumbSize, 0.0f) : juce::Point<float> (0.0f, thumbSize);
        g.setGradientFill (gradientAlong (first, second, centre - along, centre + along));
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    };

    // A single-value slider's thumb sits at sliderPos, and a three-value slider's middle thumb is
    // drawn here. Two-value sliders have no middle thumb.
    if (! twoValues)
        drawThumb (threeValues ? thumbPoint : maxPoint, thumbSize);

    // End thumbs, inner discs and value labels are drawn only for horizontal multi-value sliders.
    if ((twoValues || threeValues) && horizontal)
    {
        drawThumb (minPoint, thumbSize);
        drawThumb (maxPoint, thumbSize);

        // A dark disc 72% of the thumb's size turns each end thumb of a two-value slider into a
        // ring. On a three-value slider both discs land on the middle thumb, and the end thumbs
        // stay solid.
        const auto inner = thumbSize * 0.72f;
        g.setColour (darkGrey);
        g.fillEllipse (juce::Rectangle<float> (inner, inner).withCentre (threeValues ? thumbPoint : minPoint));
        g.fillEllipse (juce::Rectangle<float> (inner, inner).withCentre (threeValues ? thumbPoint : maxPoint));

        g.setColour (lightGrey);
        // Labels sit at 55% of the height in 50 x 15 boxes centred on each end thumb's x. Values
        // are truncated to whole numbers, e.g. 12.7 shows as 12.
        const auto textY = (int) ((float) height * 0.55f);
        g.drawText (juce::String ((int) slider.getMinValue()),
                    juce::Rectangle<int> ((int) minPoint.x - 25, textY, 50, 15), juce::Justification::centred, true);
        g.drawText (juce::String ((int) slider.getMaxValue()),
                    juce::Rectangle<int> ((int) maxPoint.x - 25, textY, 50, 15), juce::Justification::centred, true);
    }
}

//==============================================================================
void ToolButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                  bool highlighted, bool down)
{
    // Tool buttons: 6 px corners and a faint hover contrast of 0.05.
    drawButtonShape (g, button, colour, highlighted, down, { true, 0.05f, 6.0f });
}

void ToolButtonLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                          int, int, int, int, juce::ComboBox& box)
{
    // Square corners when the box sits inside a ChoicePropertyComponent, 6 px corners anywhere
    // else.
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 6.0f;

    g.setColour (shadeForState (box.findColour (juce::ComboBox::backgroundColourId), box));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerSize);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The outline is inset by 0.5 px and drawn one pixel smaller, clamped at 0 so a box narrower
    // than a pixel gives no negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0),
                            cornerSize, 1.0f);

    // Integer division before the cast: a height of 25 gives a middle of 12.
    const auto middle = (float) (height / 2);
    juce::Path arrow;
    // A downward chevron 14 px wide, centred 20 px from the right edge, with its point 5 px below
    // its ends.
    arrow.startNewSubPath ((float) width - 27.0f, middle - 2.0f);
    arrow.lineTo ((float) width - 20.0f, middle + 3.0f);
    arrow.lineTo ((float) width - 13.0f, middle - 2.0f);

    // The arrow keeps 0.9 alpha when enabled and drops to 0.2 when disabled.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

void ToolButtonLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text starts 5 px from the left and stops 30 px before the right edge, so it never runs
    // under the arrow, which spans width - 27 to width - 13.
    label.setBounds (5, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
void SvgButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                 bool highlighted, bool down)
{
    // shadesColour is false, so the contrast value is never read; only the 6 px corners matter.
    drawButtonShape (g, button, colour, highlighted, down, { false, 0.0f, 6.0f });
}
