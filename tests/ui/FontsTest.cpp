/*
 * Checks the two font factories: each returns a Montserrat font with set height, kerning and
 * style, drawn from its own loaded typeface. A second test shows that each call returns a separate
 * font object that shares one typeface.
 */
#include "ui/Fonts.h"

#include <gtest/gtest.h>

TEST (Fonts, SemiBoldAndRegularAreTheEmbeddedMontserrat)
{
    const auto semiBold = getSemiBoldFont();
    EXPECT_EQ (semiBold.getHeight(), 13.0f);
    EXPECT_EQ (semiBold.getExtraKerningFactor(), 0.15f);
    EXPECT_FALSE (semiBold.isBold() || semiBold.isItalic() || semiBold.isUnderlined());
    EXPECT_EQ (semiBold.getHorizontalScale(), 1.0f);
    EXPECT_TRUE (semiBold.getTypefacePtr()->getName().contains ("Montserrat"));
    EXPECT_EQ (semiBold.getTypefacePtr()->getStyle(), "SemiBold");

    const auto regular = getRegularFont();
    EXPECT_EQ (regular.getHeight(), 16.0f);
    EXPECT_EQ (regular.getExtraKerningFactor(), 0.0f);
    EXPECT_TRUE (regular.getTypefacePtr()->getName().contains ("Montserrat"));
    EXPECT_EQ (regular.getTypefacePtr()->getStyle(), "Regular");

    // The typefaces come from the font files, not from a system fallback: they have glyphs.
    EXPECT_GT (regular.getStringWidth ("LEARN"), 20);
    // Regular and SemiBold must be two distinct typeface objects, not one face reused under two
    // styles.
    EXPECT_NE (regular.getTypefacePtr(), semiBold.getTypefacePtr());
}

TEST (Fonts, EachCallHandsOutAnIndependentCopy)
{
    // Changing this copy's height must not touch the font that later calls return.
    auto first = getRegularFont();
    first.setHeight (18.0f);

    const auto second = getRegularFont();
    EXPECT_EQ (second.getHeight(), 16.0f);
    // A fresh call equals an earlier untouched one, so nothing in the factory changes between
    // calls.
    EXPECT_EQ (second, getRegularFont());
    // The copies still point at the same typeface object, so only the font settings are copied per
    // call.
    EXPECT_EQ (second.getTypefacePtr(), first.getTypefacePtr());
}
