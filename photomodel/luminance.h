// The luminance histogram a camera shows: every pixel's brightness, from its
// 8-bit sRGB channels with the Rec. 709 weights, counted into 256 bins and
// given as shares of all pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lumenary::photomodel {

using Histogram = std::array<double, 256>;

// The brightness bin of one pixel.
int luminanceBin(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The histogram of pixels as 0xAARRGGBB words; empty input gives all zeros.
Histogram luminanceHistogram(std::span<const std::uint32_t> pixels);

}  // namespace lumenary::photomodel
