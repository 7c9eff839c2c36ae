// Developing a linear-light picture into 8-bit pixels as a camera's JPEG
// engine does for the lessons' renders: exposure, vignette, saturation, a
// soft shoulder, sRGB and grain.
#pragma once

#include <cstdint>
#include <vector>

#include "linear_image.h"

namespace lumenary::photomodel {

struct Development {
  double exposure = 1.0;    // multiplies linear light before the tone curve
  double grain = 0.0;       // standard deviation of the film-like grain, in output units
  std::uint32_t seed = 1;   // grain pattern
  double vignette = 0.0;    // darkening of the corners, 0 to 1
  double saturation = 1.0;  // 1 keeps the colours
};

// Grain for a given ISO speed: it grows with the square root of the gain.
double grainForIso(double iso);

// A soft shoulder: linear in the mid-tones, highlights rolled off towards 1.
double shoulder(double x);

// Deterministic noise in [-1, 1] from a pixel position and a seed.
double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// The developed picture as opaque 0xAARRGGBB words, row by row.
std::vector<std::uint32_t> develop(const Image& image, const Development& development);

}  // namespace lumenary::photomodel
