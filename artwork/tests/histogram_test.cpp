/*
 * Checks how a colour maps to one of 256 brightness bins and how an image's pixels become shares
 * per bin.
 */
#include "histogram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using lumenary::artwork::luminanceBin;
using lumenary::artwork::luminanceHistogram;

TEST(Histogram, BrightnessWeighsGreenMostAndBlueLeast) {
  struct Case {
    std::uint8_t r, g, b;
    int bin;
  };
  // The pure colours' bins add up to 254, yet white must reach 255, so rounding comes after the
  // sum.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{255, 255, 255, 255}, Case{128, 128, 128, 128},
                        Case{255, 0, 0, 54}, Case{0, 255, 0, 182}, Case{0, 0, 255, 18}}) {
    EXPECT_EQ(luminanceBin(c.r, c.g, c.b), c.bin) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(Histogram, CountsSharesOfAllPixelsAndClippedPixelsLandInTheEndBins) {
  const std::vector<std::uint32_t> pixels{0xff000000u, 0xff000000u, 0xffffffffu, 0xff808080u};
  const auto hist = luminanceHistogram(pixels);
  EXPECT_DOUBLE_EQ(hist[0], 0.5);
  EXPECT_DOUBLE_EQ(hist[255], 0.25);
  EXPECT_DOUBLE_EQ(hist[128], 0.25);
  // No pixels must give zeros, not 0 / 0.
  EXPECT_DOUBLE_EQ(luminanceHistogram({})[0], 0.0);
}
