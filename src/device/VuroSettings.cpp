#include "VuroSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
    std::uint16_t readUint16 (const std::uint8_t* bytes) noexcept
    {
        return static_cast<std::uint16_t> (bytes[0] | (bytes[1] << 8));
    }

    std::uint16_t clampCurveValue (double value, std::uint16_t minimum, std::uint16_t maximum) noexcept
    {
        // Clamping before the conversion keeps values far outside the range defined; a NaN,
        // which a clamp passes through, is taken as the minimum.
        if (std::isnan (value))
            return minimum;

        return static_cast<std::uint16_t> (std::clamp (std::trunc (value), double (minimum), double (maximum)));
    }

    constexpr std::size_t curveAAt = 12, curveBAt = 14, levelAt = 16, tailAt = 17;
}

VuroSettings VuroSettings::fromBytes (const std::uint8_t* bytes) noexcept
{
    VuroSettings settings;
    std::copy (bytes, bytes + settings.headBytes.size(), settings.headBytes.begin());
    settings.curveValueA = readUint16 (bytes + curveAAt);
    settings.curveValueB = readUint16 (bytes + curveBAt);
    settings.levelByte = bytes[levelAt];
    settings.tailByte = bytes[tailAt];
    return settings;
}

VuroSettings VuroSettings::fromVersion2Bytes (const std::uint8_t* bytes) noexcept
{
    VuroSettings settings;
    settings.curveValueA = std::clamp (readUint16 (bytes + curveAAt), curveAMinimum, curveAMaximum);
    settings.curveValueB = std::clamp (readUint16 (bytes + curveBAt), curveBMinimum, curveBMaximum);
    settings.levelByte = bytes[levelAt];
    return settings;
}

std::array<std::uint8_t, VuroSettings::size> VuroSettings::toBytes() const noexcept
{
    std::array<std::uint8_t, size> bytes {};
    std::copy (headBytes.begin(), headBytes.end(), bytes.begin());
    bytes[curveAAt]     = static_cast<std::uint8_t> (curveValueA & 0xff);
    bytes[curveAAt + 1] = static_cast<std::uint8_t> (curveValueA >> 8);
    bytes[curveBAt]     = static_cast<std::uint8_t> (curveValueB & 0xff);
    bytes[curveBAt + 1] = static_cast<std::uint8_t> (curveValueB >> 8);
    bytes[levelAt] = levelByte;
    bytes[tailAt] = tailByte;
    return bytes;
}

void VuroSettings::setCurveValues (double a, double b) noexcept
{
    // An argument that is not finite has no place on the curve: its value stays as it is.
    if (std::isfinite (a))
        curveValueA = clampCurveValue (settingsCurve (a), curveAMinimum, curveAMaximum);

    if (std::isfinite (b))
        curveValueB = clampCurveValue (settingsCurve (b), curveBMinimum, curveBMaximum);
}

double settingsCurve (double x) noexcept
{
    return -0.0010293939393939391 * x * x * x + 0.5570181818181819 * x * x + 54.9521212121212 * x + 4964;
}

double inverseSettingsCurve (double value) noexcept
{
    if (std::isnan (value))
        value = 0;

    // Values beyond the curve's turning points (or infinite) are taken at those points, where
    // the argument of the arc cosine reaches -1 or 1, so every value gives a finite argument.
    const auto t = std::clamp (((4964 - value) / -0.0010293939393939391 - 21364992.53741882) * 3 * 0.5
                                   / -150983.9864764916 * 0.004457539325961843,
                               -1.0, 1.0);

    return 448.67803820630166 * std::cos (std::acos (t) / 3 + 4.1887902047863905) + 180;
}
