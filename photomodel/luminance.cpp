/*
 * Weights each pixel's channels into one whole brightness, counts it in that bin, then divides by
 * the pixel count so the shares of a non-empty picture add up to 1.
 */
#include "luminance.h"

#include <algorithm>
#include <cmath>

namespace lumenary::photomodel {

int luminanceBin(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const long lum = std::lround(0.2126 * r + 0.7152 * g + 0.0722 * b);
  return static_cast<int>(std::clamp(lum, 0L, 255L));
}

Histogram luminanceHistogram(std::span<const std::uint32_t> pixels) {
  Histogram hist{};
  for (const std::uint32_t p : pixels) {
    const auto bin = luminanceBin(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                  static_cast<std::uint8_t>(p));
    hist[static_cast<std::size_t>(bin)] += 1;
  }
  // An empty span would otherwise divide 0 by 0 and fill the bins with NaN.
  if (!pixels.empty()) {
    for (double& bin : hist) {
      bin /= static_cast<double>(pixels.size());
    }
  }
  return hist;
}

}  // namespace lumenary::photomodel
