/*
 * Develops linear float pixels into opaque 8-bit words. develop treats each pixel on its own:
 * exposure and vignette scale the light, saturation spreads the channels around their luminance,
 * then shoulder and the sRGB curve compress the result before grain is added. The noise depends
 * only on position and seed, so equal inputs give equal pictures.
 */
#include "development.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumenary::photomodel {

double grainForIso(double iso) { return 0.006 * std::sqrt(iso / 100.0); }

double shoulder(double x) {
  constexpr double knee = 0.75;
  if (x <= knee) {
    return x;
  }
  // The slope is 1 on both sides of the knee, so the join shows no kink. The result nears 1
  // without reaching it: x = 1 gives 0.75 + 0.25 * 0.25 / 0.5 = 0.875.
  const double over = x - knee;
  return knee + (1 - knee) * over / (over + (1 - knee));
}

double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<double>(0xffffff) * 2.0 - 1.0;
}

std::vector<std::uint32_t> develop(const Image& image, const Development& dev) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  const double cxr = image.width / 2.0;
  const double cyr = image.height / 2.0;
  const double corner = std::hypot(cxr, cyr);
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      const float* p = image.at(x, y);
      const double rr = std::hypot(x - cxr, y - cyr) / corner;
      // The cube keeps the middle clear: with vignette 0.4 a corner keeps 0.6 of its light, a
      // point halfway out 0.95.
      const double vig = 1.0 - dev.vignette * rr * rr * rr;
      double c[3] = {p[0] * dev.exposure * vig, p[1] * dev.exposure * vig, p[2] * dev.exposure * vig};
      const double lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      // One grain value serves all three channels, so it shifts brightness rather than hue.
      const double grain =
          dev.grain *
          (hashNoise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), dev.seed) +
           hashNoise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), dev.seed + 7)) *
          0.7;
      std::uint32_t out = 0xff000000u;
      for (int k = 0; k < 3; ++k) {
        const double v = lum + (c[k] - lum) * dev.saturation;
        const double s = toSrgb(static_cast<float>(shoulder(std::max(0.0, v)))) + grain;
        const auto byte = static_cast<std::uint32_t>(std::clamp(std::lround(s * 255.0), 0L, 255L));
        out |= byte << (16 - 8 * k);
      }
      row[x] = out;
    }
  }
  return pixels;
}

}  // namespace lumenary::photomodel
