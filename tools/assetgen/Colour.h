#pragma once

#include <cstdint>

#include <cairo.h>

/// An RGB colour with components 0..1, written as 0xRRGGBB.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;

    /// The colour of a 0xRRGGBB number.
    static constexpr Colour hex(std::uint32_t rgb)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }
    /// The colour mixed towards `other` by `t` (0 keeps it, 1 gives `other`).
    constexpr Colour mix(Colour other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
    /// Darker by `t` (mixed towards black).
    constexpr Colour darker(double t) const { return mix({0, 0, 0}, t); }
    /// Lighter by `t` (mixed towards white).
    constexpr Colour lighter(double t) const { return mix({1, 1, 1}, t); }
    /// Makes this the source colour of `cr`, with the given opacity.
    void use(cairo_t* cr, double alpha = 1.0) const { cairo_set_source_rgba(cr, r, g, b, alpha); }
};

inline constexpr Colour kWhite = Colour::hex(0xFFFFFF);
inline constexpr Colour kInk = Colour::hex(0x2B2D42);
