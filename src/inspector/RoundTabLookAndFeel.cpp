/*
 * Draws the inspector's tab buttons as rounded shapes. createTabButtonShape builds the outline;
 * drawTabButton shifts it to the button's active area, draws a drop shadow, fills it, then draws
 * the label and, for the front tab, a gradient accent line. The public tabPosition chooses which
 * sides are straight and which flare into the page. cornerSize sets every radius as well as the
 * overlap between neighbouring buttons. Only bars with tabs at the top get the rounded outline;
 * other orientations use a trapezoid, while their text is still rotated for side bars.
 */
#include "RoundTabLookAndFeel.h"

#include "ui/Fonts.h"

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
}

int RoundTabLookAndFeel::getTabButtonOverlap (int)
{
    // Twice the corner size, so neighbouring flares slide under each other: 14 px with the default
    // 7.
    return static_cast<int> (2.0f * cornerSize);
}

int RoundTabLookAndFeel::getTabButtonBestWidth (juce::TabBarButton& button, int)
{
    auto& bar = button.getTabbedButtonBar();
    // Example: a bar 300 wide with 3 tabs gives 100 + 7 = 107. The integer division happens first,
    // and jmax avoids dividing by zero when there are no tabs.
    return static_cast<int> (static_cast<float> (bar.getWidth() / juce::jmax (1, bar.getNumTabs())) + cornerSize);
}

void RoundTabLookAndFeel::createTabButtonShape (juce::TabBarButton& button, juce::Path& p, bool, bool)
{
    const auto area = button.getActiveArea();
    const auto w = static_cast<float> (area.getWidth());
    const auto h = static_cast<float> (area.getHeight());
    const auto r = cornerSize;

    if (button.getTabbedButtonBar().getOrientation() != juce::TabbedButtonBar::TabsAtTop)
    {
        // Bars on other sides keep the classic trapezoid.
        const auto indent = static_cast<float> (getTabButtonOverlap (static_cast<int> (h)));
        // The trapezoid reaches 4 px below the button so its fill runs past the bottom edge.
        p.startNewSubPath (0.0f, h + 4.0f);
        p.lineTo (indent, 0.0f);
        p.lineTo (w - indent, 0.0f);
        p.lineTo (w, h + 4.0f);
        return;
    }

    // The outline starts at the bottom left and runs clockwise to the bottom right.
    p.startNewSubPath (0.0f, h);

    // The leftmost tab has a straight left edge up to r, then a quarter arc centred at (r, r) into
    // the top edge.
    if (tabPosition == 0)
    {
        p.lineTo (0.0f, r);
        p.addCentredArc (r, r, r, r, 0.0f, 3.0f * pi / 2.0f, 2.0f * pi);
    }
    else
    {
        // the flare from the page into the tab's left edge
        p.addCentredArc (0.0f, h - r, r, r, 0.0f, pi, pi / 2.0f);
        // After the flare, the left side runs up at x = r, and the top-left arc is centred at (2r,
        // r). With r = 7 the top edge starts at x = 14.
        p.lineTo (r, r);
        p.addCentredArc (2.0f * r, r, r, r, 0.0f, 3.0f * pi / 2.0f, 2.0f * pi);
    }

    // The rightmost tab mirrors the leftmost one: a round top-right corner, then a straight edge
    // down to the bottom.
    if (tabPosition == 2)
    {
        p.lineTo (w - r, 0.0f);
        p.addCentredArc (w - r, r, r, r, 0.0f, 0.0f, pi / 2.0f);
        p.lineTo (w, h);
        return;
    }

    // Other tabs round the top right at w - 2r, run down at x = w - r, and flare out to (w, h),
    // mirroring the left flare.
    p.lineTo (w - 2.0f * r, 0.0f);
    p.addCentredArc (w - 2.0f * r, r, r, r, 0.0f, 0.0f, pi / 2.0f);
    p.lineTo (w - r, h - r);
    p.addCentredArc (w, h - r, r, r, 0.0f, 3.0f * pi / 2.0f, pi);
}

void RoundTabLookAndFeel::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool, bool)
{
    auto colour = button.getTabBackgroundColour();

    // Back tabs are filled at 90% alpha.
    if (! button.isFrontTab())
        colour = colour.withMultipliedAlpha (0.9f);

    g.setColour (colour);
    g.fillPath (path);
}

void RoundTabLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    juce::Path shape;
    createTabButtonShape (button, shape, isMouseOver, isMouseDown);
    // The shape is built in active-area coordinates and moved into the button's coordinates here.
    shape.applyTransform (juce::AffineTransform::translation (button.getActiveArea().getPosition().toFloat()));

    // The shadow is drawn before the fill, so only its edge shows around the tab.
    juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 2, { 0, 1 }).drawForPath (g, shape);
    fillTabButtonShape (button, g, shape, isMouseOver, isMouseDown);
    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void RoundTabLookAndFeel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    if (button.isFrontTab())
    {
        // The accent line is 1 px tall, 2 px above the button's bottom.
        auto line = button.getLocalBounds().withY (button.getHeight() - 2).withHeight (1);
        const auto corner = static_cast<int> (cornerSize);

        // The corner width is trimmed from each side that flares, then 10 px more from each end.
        // Example: a middle tab 107 wide gives 107 - 7 - 7 - 20 = 73 px.
        if (tabPosition == 0 || tabPosition == 1)
            line.removeFromRight (corner);

        if (tabPosition == 1 || tabPosition == 2)
            line.removeFromLeft (corner);

        line = line.reduced (10, 0);
        // The gradient spans exactly the line, so both end colours always show.
        g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff9500ff), static_cast<float> (line.getX()),
                                                            juce::Colour (0xffff21a6), static_cast<float> (line.getRight())));
        g.fillRect (line);
    }

    auto area = button.getTextArea().toFloat();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const bool vertical = orientation == juce::TabbedButtonBar::TabsAtLeft || orientation == juce::TabbedButtonBar::TabsAtRight;
    auto length = vertical ? area.getHeight() : area.getWidth();
    auto depth = vertical ? area.getWidth() : area.getHeight();

    auto colour = button.getTabBackgroundColour().contrasting();
    const auto frontId = juce::TabbedButtonBar::frontTextColourId;
    const auto textId = juce::TabbedButtonBar::tabTextColourId;

    // The front tab uses the front text colour if set on the button or on this look-and-feel;
    // otherwise the tab text colour if set; otherwise a colour that contrasts with the background.
    if (button.isFrontTab() && (button.isColourSpecified (frontId) || isColourSpecified (frontId)))
        colour = findColour (frontId);
    else if (button.isColourSpecified (textId) || isColourSpecified (textId))
        colour = findColour (textId);

    // Idle text is at 80% alpha. Disabled text drops to 0.8 × 0.3 = 0.24 when not hovered.
    colour = colour.withMultipliedAlpha ((isMouseOver || isMouseDown) ? 1.0f : 0.8f);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.3f);

    juce::AffineTransform transform;

    // Side bars rotate the text to run along the tab, which is why length and depth were swapped
    // above.
    if (orientation == juce::TabbedButtonBar::TabsAtLeft)
        transform = transform.rotated (-pi / 2.0f).translated (area.getX(), area.getBottom());
    else if (orientation == juce::TabbedButtonBar::TabsAtRight)
        transform = transform.rotated (pi / 2.0f).translated (area.getRight(), area.getY());
    else
        transform = transform.translated (area.getX(), area.getY());

    g.setColour (colour);
    g.setFont (getSemiBoldFont());
    g.addTransform (transform);
    // The text is drawn at the origin because the transform places it. The line limit is depth /
    // 12, at least 1, so a depth of 24 allows 2 lines.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, static_cast<int> (length), static_cast<int> (depth),
                      juce::Justification::centred, juce::jmax (1, static_cast<int> (depth / 12.0f)), 0.0f);
}

void RoundTabLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    // The shadow behind the front tab is half as strong on a disabled bar.
    const auto shadow = juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f);
    const auto fw = static_cast<float> (w), fh = static_cast<float> (h);
    juce::Rectangle<int> area;
    juce::ColourGradient gradient;

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtBottom:
            gradient = { shadow, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 0.15f * fh, false };
            area = { 0, 0, w, static_cast<int> (0.15f * fh) };
            break;
        case juce::TabbedButtonBar::TabsAtLeft:
            gradient = { shadow, fw, 0.0f, juce::Colours::transparentBlack, 0.85f * fw, 0.0f, false };
            area = { static_cast<int> (0.85f * fw), 0, w - static_cast<int> (0.85f * fw), h };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            gradient = { shadow, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.15f * fw, 0.0f, false };
            area = { 0, 0, static_cast<int> (0.15f * fw), h };
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        default:
            // With tabs at the top, the gradient fades from the bottom edge up to 85% of the
            // height, covering the bottom 15% strip.
            gradient = { shadow, 0.0f, fh, juce::Colours::transparentBlack, 0.0f, 0.85f * fh, false };
            area = { 0, static_cast<int> (0.85f * fh), w, h - static_cast<int> (0.85f * fh) };
            break;
    }

    g.setGradientFill (gradient);
    // The fill reaches 2 px past the strip on every side, which closes the seam at the edges.
    g.fillRect (area.expanded (2));
}
