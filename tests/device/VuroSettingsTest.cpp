/*
 * Checks the 18-byte VuroSettings record and its curve helpers: toBytes and fromBytes on a record
 * in the current layout, fromVersion2Bytes on an older one, and setCurveValues, which maps
 * arguments through settingsCurve, truncates and clamps them, and leaves a value unchanged when
 * its argument is not finite. inverseSettingsCurve is checked for its offset from settingsCurve
 * and for finite results over every 16-bit value and non-finite input.
 */
#include "device/VuroSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using Record = std::array<std::uint8_t, 18>;

    // Twelve head bytes, then curve A and curve B as little-endian 16-bit values, then a level
    // byte and a tail byte: 0xb8 0x0b = 0x0bb8 = 3000 and 0x9c40 = 40000.
    const Record received { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xb8, 0x0b, 0x40, 0x9c, 77, 9 };   // 3000, 40000
}

TEST (VuroSettings, DefaultsAreTheCurveAtZeroAndAtHundred)
{
    // 0x1364 = 4964 and 0x3a98 = 15000, level 100, every other byte 0xff.
    EXPECT_EQ (VuroSettings().toBytes(), (Record { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                   0x64, 0x13, 0x98, 0x3a, 100, 0xff }));
}

TEST (VuroSettings, ARecordOfDataMajor3Or4IsTakenByteForByte)
{
    const auto settings = VuroSettings::fromBytes (received.data());

    EXPECT_EQ (settings.curveValueA, 3000);
    EXPECT_EQ (settings.curveValueB, 40000);
    EXPECT_EQ (settings.levelByte, 77);
    EXPECT_EQ (settings.tailByte, 9);
    EXPECT_EQ (settings.toBytes(), received);
}

TEST (VuroSettings, ARecordOfDataMajor2HasUnknownHeadBytesAndClampedCurveValues)
{
    // Head and tail bytes become 0xff, the level 77 is kept, A 3000 is raised to 4096 and B 40000
    // is lowered to 30000.
    EXPECT_EQ (VuroSettings::fromVersion2Bytes (received.data()).toBytes(),
               (Record { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                         0x00, 0x10, 0x30, 0x75, 77, 0xff }));   // 4096, 30000
}

TEST (VuroSettings, CurveValuesAreTruncatedAndClampedToTheirRanges)
{
    struct Case { double a, b; std::uint16_t expectedA, expectedB; };

    // Traces: settingsCurve (50) is 8975.48, which truncates to 8975 for B but is above A's top of
    // 8192 here; settingsCurve (20) gives 6277 for A but is raised to 7500 for B; a NaN leaves the
    // 4964 or 15000 default.
    const Case cases[] = {
        { 0, 100, 4964, 15000 },
        { 20, 20, 6277, 7500 },
        { 50, 50, 8192, 8975 },
        { -1000, 1000, 8192, 7500 },   // far outside 0 ... 65535: still in range, nothing undefined
        { 1e300, -1e300, 4096, 30000 },   // the curve overflows to an infinity
        { std::nan (""), 50, 4964, 8975 },   // not finite: that value stays as it was
        { 50, std::numeric_limits<double>::infinity(), 8192, 15000 },
        { -std::numeric_limits<double>::infinity(), std::nan (""), 4964, 15000 },
    };

    for (auto& c : cases)
    {
        VuroSettings settings;
        settings.setCurveValues (c.a, c.b);
        EXPECT_EQ (settings.curveValueA, c.expectedA) << c.a;
        EXPECT_EQ (settings.curveValueB, c.expectedB) << c.b;
    }

    EXPECT_NEAR (settingsCurve (50), 8975.48, 0.01);
}

TEST (VuroSettings, TheInverseCurveLiesAboutAThirdBelow)
{
    // The inverse of the default 4964 is -0.371 rather than 0, and that of 15000 is 100 - 0.371.
    EXPECT_NEAR (inverseSettingsCurve (4964), -0.371, 0.001);
    EXPECT_NEAR (inverseSettingsCurve (15000), 99.629, 0.001);
    EXPECT_NEAR (inverseSettingsCurve (settingsCurve (40)), 40 - 0.371, 0.05);
}

TEST (VuroSettings, EveryValueADeviceCanSendHasAFiniteCurveArgument)
{
    for (int value = 0; value <= 0xffff; ++value)
        ASSERT_TRUE (std::isfinite (inverseSettingsCurve (value))) << value;

    for (double value : { std::nan (""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() })
        EXPECT_TRUE (std::isfinite (inverseSettingsCurve (value))) << value;

    // Beyond the turning points the argument stays at them, and below them it keeps rising.
    EXPECT_DOUBLE_EQ (inverseSettingsCurve (0), inverseSettingsCurve (3000));
    EXPECT_DOUBLE_EQ (inverseSettingsCurve (65535), inverseSettingsCurve (60000));
    EXPECT_LT (inverseSettingsCurve (3800), inverseSettingsCurve (4964));
    EXPECT_LT (inverseSettingsCurve (30000), inverseSettingsCurve (50000));
}
