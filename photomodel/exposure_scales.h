// Exposure arithmetic behind the printed charts: exposure values of aperture
// and shutter speed pairs, their shift with ISO speed, and the whole-stop
// scales, so that every number in a chart is computed rather than typed.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace lumenary::photomodel::exposure {

// A marked shutter speed: its label and its time in seconds.
struct Speed {
  std::string_view label;
  double seconds;
};

// Whole stops as cameras mark them; the marked values are rounded, so their
// exposure values are close to, not exactly, whole numbers.
inline constexpr std::array<double, 11> kApertures{1, 1.4, 2, 2.8, 4, 5.6, 8, 11, 16, 22, 32};
inline constexpr std::array<Speed, 18> kSpeeds{{{"1/4000", 1 / 4000.0},
                                                {"1/2000", 1 / 2000.0},
                                                {"1/1000", 1 / 1000.0},
                                                {"1/500", 1 / 500.0},
                                                {"1/250", 1 / 250.0},
                                                {"1/125", 1 / 125.0},
                                                {"1/60", 1 / 60.0},
                                                {"1/30", 1 / 30.0},
                                                {"1/15", 1 / 15.0},
                                                {"1/8", 1 / 8.0},
                                                {"1/4", 1 / 4.0},
                                                {"1/2", 1 / 2.0},
                                                {"1 s", 1},
                                                {"2 s", 2},
                                                {"4 s", 4},
                                                {"8 s", 8},
                                                {"15 s", 15},
                                                {"30 s", 30}}};
inline constexpr std::array<int, 8> kIsoSpeeds{50, 100, 200, 400, 800, 1600, 3200, 6400};

// The exposure value of f-number n at t seconds: log2(n^2 / t).
inline double exposureValue(double fNumber, double seconds) { return std::log2(fNumber * fNumber / seconds); }

// The same, rounded to the whole number a chart prints.
inline int wholeExposureValue(double fNumber, double seconds) {
  return static_cast<int>(std::lround(exposureValue(fNumber, seconds)));
}

// The exposure value a scene of exposure value ev100 (metered at ISO 100)
// asks for at another ISO speed: every doubling of the speed adds one.
inline double exposureValueAtIso(double ev100, double iso) { return ev100 + std::log2(iso / 100.0); }

// An exposure value as a chart prints it: a true minus sign for negatives.
inline std::string signedValue(int ev) {
  return ev < 0 ? "\u2212" + std::to_string(-ev) : std::to_string(ev);
}

// An f-number as cameras mark it: 1.4, 2, 2.8, 11.
inline std::string fNumberLabel(double n) {
  const long tenths = std::lround(n * 10);
  if (tenths % 10 == 0) {
    return std::to_string(tenths / 10);
  }
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace lumenary::photomodel::exposure
