// The numbers printed in the EV table, the EV charts and the stops chart come
// from this arithmetic; a slip here would put wrong values in every chart.
#include "exposure.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace ev = lumenary::artwork::exposure;

TEST(Exposure, ValuesOfKnownSettings) {
  struct Case {
    double fNumber;
    double seconds;
    int expected;
  };
  // Worked by hand: log2(N^2 / t), rounded.
  const Case cases[] = {
      {16, 1 / 125.0, 15},    // sunny sixteen: 256 * 125 = 32000, log2 = 14.97
      {8, 1 / 125.0, 13},     // 64 * 125 = 8000, log2 = 12.97
      {1, 1, 0},              // the definition's zero
      {2.8, 1 / 60.0, 9},     // 7.84 * 60 = 470.4, log2 = 8.88
      {1.4, 30, -4},          // 1.96 / 30 = 0.065, log2 = -3.94
      {22, 1 / 4000.0, 21},   // 484 * 4000 = 1936000, log2 = 20.88
      {11, 1 / 250.0, 15},    // 121 * 250 = 30250, log2 = 14.88
      {5.6, 1 / 1000.0, 15},  // 31.36 * 1000 = 31360, log2 = 14.94
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ev::wholeExposureValue(c.fNumber, c.seconds), c.expected)
        << "f/" << c.fNumber << " at " << c.seconds;
  }
  EXPECT_NEAR(ev::exposureValue(4, 1), 4.0, 1e-12);
  EXPECT_NEAR(ev::exposureValue(1, 1 / 1024.0), 10.0, 1e-12);
}

TEST(Exposure, NeighbouringWholeStopsDifferByOnePrintedValue) {
  // The marked values are rounded (1.4 for the square root of 2, 1/60 for
  // 1/64), yet one stop must still read as exactly one EV in every chart.
  for (const ev::Speed& speed : ev::kSpeeds) {
    for (std::size_t i = 1; i < ev::kApertures.size(); ++i) {
      EXPECT_EQ(ev::wholeExposureValue(ev::kApertures[i], speed.seconds) -
                    ev::wholeExposureValue(ev::kApertures[i - 1], speed.seconds),
                1)
          << "f/" << ev::kApertures[i - 1] << " to f/" << ev::kApertures[i] << " at " << speed.label;
    }
  }
  for (const double n : ev::kApertures) {
    for (std::size_t i = 1; i < ev::kSpeeds.size(); ++i) {
      EXPECT_EQ(ev::wholeExposureValue(n, ev::kSpeeds[i - 1].seconds) -
                    ev::wholeExposureValue(n, ev::kSpeeds[i].seconds),
                1)
          << ev::kSpeeds[i - 1].label << " to " << ev::kSpeeds[i].label << " at f/" << n;
    }
  }
}

TEST(Exposure, HigherIsoSpeedsAddOneValuePerDoubling) {
  EXPECT_DOUBLE_EQ(ev::exposureValueAtIso(15, 100), 15);
  EXPECT_DOUBLE_EQ(ev::exposureValueAtIso(15, 200), 16);
  EXPECT_DOUBLE_EQ(ev::exposureValueAtIso(12, 800), 15);
  EXPECT_DOUBLE_EQ(ev::exposureValueAtIso(-6, 3200), -1);
  EXPECT_DOUBLE_EQ(ev::exposureValueAtIso(10, 50), 9);
}

TEST(Exposure, LabelsReadAsOnACamera) {
  EXPECT_EQ(ev::fNumberLabel(1.4), "1.4");
  EXPECT_EQ(ev::fNumberLabel(2), "2");
  EXPECT_EQ(ev::fNumberLabel(5.6), "5.6");
  EXPECT_EQ(ev::fNumberLabel(11), "11");
  EXPECT_EQ(ev::signedValue(0), "0");
  EXPECT_EQ(ev::signedValue(14), "14");
  EXPECT_EQ(ev::signedValue(-3), "\u22123");
}
