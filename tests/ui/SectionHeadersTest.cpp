/*
 * Checks the section header components by painting them into images and reading their label
 * children. It covers preferred heights before and after `setShown (false)`, the title label's
 * font, colour, text and five-pixel margins, and which columns the separator paints for each style
 * and width. One separator is reused across cases, so what an earlier `setStyle` call set can
 * carry over to later ones.
 */
#include "ui/Fonts.h"
#include "ui/SeperatorSection.h"
#include "ui/TitleSection.h"

#include <gtest/gtest.h>

namespace
{
    /** The columns of the middle row that the separator paints, as a half-open range (empty: nothing drawn). */
    juce::Range<int> paintedColumns (SeperatorSection& separator, int width)
    {
        // Each call resizes the separator and paints it into a fresh cleared image, then reads
        // only row 4 of the 10 rows.
        separator.setSize (width, 10);
        juce::Image image (juce::Image::ARGB, width, 10, true);
        juce::Graphics g (image);
        separator.paintEntireComponent (g, false);

        juce::Range<int> painted;

        for (int x = 0; x < width; ++x)
            if (image.getPixelAt (x, 4).getAlpha() > 0)
                painted = painted.isEmpty() ? juce::Range<int> (x, x + 1) : painted.getUnionWith (juce::Range<int> (x, x + 1));

        return painted;
    }

    juce::Label& labelOf (TitleSection& title)
    {
        // Expects the title's label to be its first child.
        return *dynamic_cast<juce::Label*> (title.getChildComponent (0));
    }
}

TEST (SectionHeaders, PreferredHeightsDropToZeroWhenHidden)
{
    TitleSection title ("COMPOSE", false, true);
    SeperatorSection separator;

    EXPECT_EQ (title.getPreferredHeight(), 30);
    EXPECT_EQ (separator.getPreferredHeight(), 10);

    // Making both visible first ensures the zero heights come from `setShown`, not from
    // visibility.
    title.setVisible (true);
    separator.setVisible (true);
    title.setShown (false);
    separator.setShown (false);
    EXPECT_EQ (title.getPreferredHeight(), 0);
    EXPECT_EQ (separator.getPreferredHeight(), 0);

    // Hiding is only a report to the owner: a hidden separator with bounds still paints.
    EXPECT_TRUE (title.isVisible() && separator.isVisible());
    EXPECT_FALSE (paintedColumns (separator, 200).isEmpty());
}

TEST (SectionHeaders, TitlesUseTheSemiBoldFontUnlessUnderlined)
{
    TitleSection plain ("LEARN", false, true);
    EXPECT_EQ (labelOf (plain).getFont(), getSemiBoldFont());
    EXPECT_EQ (labelOf (plain).getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (labelOf (plain).findColour (juce::Label::textColourId), juce::Colour (0xffc1c1c8));
    EXPECT_EQ (labelOf (plain).getText(), "LEARN");

    TitleSection underlined ("Notes", true, false);
    EXPECT_EQ (labelOf (underlined).getFont().getHeight(), 14.0f);
    EXPECT_TRUE (labelOf (underlined).getFont().isUnderlined());
    EXPECT_NE (labelOf (underlined).getFont().getTypefacePtr(), getSemiBoldFont().getTypefacePtr());
    EXPECT_EQ (labelOf (underlined).getJustificationType(), juce::Justification (juce::Justification::left));

    underlined.setTitle ("Scales");
    EXPECT_EQ (labelOf (underlined).getText(), "Scales");
}

TEST (SectionHeaders, TheTitleKeepsFivePixelMarginsDownToNothing)
{
    TitleSection title ("COMPOSE", false, true);

    title.setSize (230, 30);
    // A 230 by 30 title minus 5 on every side leaves a 220 by 20 label at (5, 5).
    EXPECT_EQ (labelOf (title).getBounds(), juce::Rectangle<int> (5, 5, 220, 20));

    // An 8 pixel width minus 10 pixels of margin would be negative, and the label ends up 0 wide
    // rather than below zero.
    title.setSize (8, 6);
    EXPECT_EQ (labelOf (title).getWidth(), 0);
    EXPECT_EQ (labelOf (title).getHeight(), 0);
}

TEST (SectionHeaders, TheSeparatorLeavesItsMarginFreeAtBothEnds)
{
    SeperatorSection separator;

    // Style 0 leaves 65 columns free at each end, so a width of 230 paints 65 to 165, 131 paints
    // one column, and 130 or less paints nothing. Style 1 leaves 10: a width of 21 paints column
    // 10 alone, and 230 paints 10 to 220.
    const struct { int style; int width; juce::Range<int> painted; } cases[] = {
        { 0, 230, { 65, 165 } },
        { 0, 131, { 65, 66 } },
        { 0, 130, {} },
        { 0, 40,  {} },
        { 1, 21,  { 10, 11 } },
        { 1, 20,  {} },
        { 1, 230, { 10, 220 } },
        { 2, 230, { 10, 220 } },    // an unknown style keeps what style 1 set
    };

    for (const auto& c : cases)
    {
        // The cases run in order on one separator, so the style 2 row depends on the style 1 rows
        // just before it.
        separator.setStyle (c.style);
        EXPECT_EQ (paintedColumns (separator, c.width), c.painted) << "style " << c.style << ", width " << c.width;
    }
}

TEST (SectionHeaders, TheDefaultSeparatorRunsFromVioletToPink)
{
    SeperatorSection separator;
    separator.setSize (330, 10);
    juce::Image image (juce::Image::ARGB, 330, 10, true);
    juce::Graphics g (image);
    separator.paintEntireComponent (g, false);

    // At width 330 with the 65-column margins, columns 65 and 264 are the first and last ones
    // painted.
    const auto first = image.getPixelAt (65, 4);
    const auto last = image.getPixelAt (264, 4);
    EXPECT_GT (first.getBlue(), first.getRed());       // violet 0xff9500ff
    EXPECT_GT (last.getRed(), last.getBlue());         // pink 0xffff21a6

    separator.setStyle (1);
    juce::Image plain (juce::Image::ARGB, 330, 10, true);
    juce::Graphics g2 (plain);
    separator.paintEntireComponent (g2, false);
    // Style 1 paints in a single plain colour, so the pixel at column 100 shows that colour
    // exactly.
    EXPECT_EQ (plain.getPixelAt (100, 4), juce::Colour (0xff242428));
}
