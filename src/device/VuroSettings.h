#pragma once

#include <array>
#include <cstdint>

/**
    The device's general settings, as the 18-byte file "SET_" carries them
    (little-endian):

        0   12 bytes  headBytes     carried, not interpreted (0xFF: unknown)
        12  uint16    curveValueA   4096 ... 8192
        14  uint16    curveValueB   7500 ... 30000
        16  uint8     levelByte     carried
        17  uint8     tailByte      carried

    The defaults are the curve's values at 0 and at 100.
*/
struct VuroSettings
{
    static constexpr std::size_t size = 18;

    static constexpr std::uint16_t curveAMinimum = 4096, curveAMaximum = 8192;
    static constexpr std::uint16_t curveBMinimum = 7500, curveBMaximum = 30000;

    std::array<std::uint8_t, 12> headBytes { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff };
    std::uint16_t curveValueA = 4964;
    std::uint16_t curveValueB = 15000;
    std::uint8_t levelByte = 100;
    std::uint8_t tailByte = 0xff;

    /** The record in the 18 received bytes, as they are. */
    static VuroSettings fromBytes (const std::uint8_t* bytes) noexcept;

    /**
        The record from a device of data major 2, whose head bytes mean
        nothing to later devices: they read as unknown, and both curve values
        are clamped to their ranges.
    */
    static VuroSettings fromVersion2Bytes (const std::uint8_t* bytes) noexcept;

    std::array<std::uint8_t, size> toBytes() const noexcept;

    /**
        Sets the curve values from settingsCurve (a) and settingsCurve (b), truncated and clamped;
        an argument that is not finite leaves its value unchanged.
    */
    void setCurveValues (double a, double b) noexcept;

    bool operator== (const VuroSettings& other) const noexcept   { return toBytes() == other.toBytes(); }
};

/** The settings curve: 4964 at 0, 15000 at 100. */
double settingsCurve (double x) noexcept;

/**
    Close to the inverse of settingsCurve() (about 0.37 below it over 0 ... 100). Finite for every
    value: values beyond the curve's turning points, infinite ones and NaN (taken as 0) give the
    argument of the nearest turning point.
*/
double inverseSettingsCurve (double value) noexcept;
