/*
 * Turns lens, sensor, distance and unit into the calculator's five result lines, and holds the
 * tables the choices come from. computeDof works in millimetres: it converts the distance from the
 * display unit on the way in and the results back on the way out, rounding them with round2 before
 * they are formatted. Nothing is kept between calls but the tables, each built on first use.
 */
#include "dof_math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "numkeypad.h"

namespace lumenary::scenes::dof {

// The order is part of the stored format: the state file keeps the row number, and rows 9 and 10
// follow these eight. Inserting or reordering entries would change what saved files mean.
const std::array<Sensor, 8>& fixedSensors() {
  static const std::array<Sensor, 8> sensors{{
      {"Full Frame (35mm)", 1},
      {"APSH (x1.3)", 1.3},
      {"APSC-\nSony/Nikon/Pentax (x1.5)", 1.5},
      {"APSC-Canon (x1.6)", 1.6},
      {"Micro 4/3 (x1.8)", 1.8},
      {"Powershot G Series (x4.5)", 4.5},
      {"High-End Compact (x5)", 5},
      {"Superzoom (x6)", 6},
  }};
  return sensors;
}

std::string customSensorLabel(double customCoc) {
  return "custom CoC (" + kit::printShortest(customCoc) + ")\n(circle of confusion)";
}

std::string sensorLabel(int row, double customCoc) {
  if (row >= 1 && row <= 8) return fixedSensors()[static_cast<size_t>(row - 1)].label;
  return row == kChangeCustomRow ? kChangeCustomLabel : customSensorLabel(customCoc);
}

double cropFactor(int row, double customCoc) {
  if (row >= 1 && row <= 8) return fixedSensors()[static_cast<size_t>(row - 1)].cropFactor;
  return kBaseCoc / customCoc;
}

const std::vector<std::string>& focalLengths() {
  static const std::vector<std::string> values{"10",  "12",  "14",  "17",  "18",  "20",  "24",   "28",  "30",
                                               "35",  "50",  "75",  "80",  "85",  "100", "135",  "150", "175",
                                               "200", "250", "300", "400", "600", "800", "1000", "1200"};
  return values;
}

const std::vector<double>& apertures() {
  static const std::vector<double> values{1,   1.2, 1.4, 1.6, 1.7, 1.8,  2,    2.2,  2.4, 2.5, 2.8,
                                          3.2, 3.4, 3.6, 4,   4.5, 4.8,  5,    5.6,  6.4, 6.7, 7.1,
                                          8,   9,   9.5, 10,  11,  12.7, 13.5, 14.3, 16,  18,  19,
                                          20,  22,  25,  27,  28,  32,   45,   64};
  return values;
}

// Steps of 0.25 run from 0.25 at position 1 to 11.75 at 47, and steps of 0.5 from 12 at 48 to 25
// at 74. The tail's 26 entries fill places 75 to 100 exactly; one more would write past the array.
const std::array<double, 101>& distances() {
  static const std::array<double, 101> values = [] {
    std::array<double, 101> d{};
    d[0] = 0.1;
    for (int k = 1; k <= 47; ++k) d[static_cast<size_t>(k)] = k * 0.25;
    for (int k = 48; k <= 74; ++k) d[static_cast<size_t>(k)] = 12 + (k - 48) * 0.5;
    const double tail[] = {26.5, 27, 27.5, 28, 28.5, 29,  29.5, 30,  33,  35,  37,  40,  43,
                           45,   57, 50,   60, 80,   100, 125,  150, 200, 300, 400, 500, 1000};
    for (size_t i = 0; i < std::size(tail); ++i) d[75 + i] = tail[i];
    return d;
  }();
  return values;
}

std::string fixed2(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  std::string s = buf;
  // A tiny negative such as -0.001 prints as "-0.00", so the sign is dropped.
  return s == "-0.00" ? "0.00" : s;
}

double round2(double x) { return std::strtod(fixed2(x).c_str(), nullptr); }

namespace {

std::string filled(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("%1"); at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

std::string withSeparator(std::string number, const std::string& decimal) {
  if (auto at = number.find('.'); at != std::string::npos) number.replace(at, 1, decimal);
  return number;
}

}  // namespace

DofResult computeDof(const DofInput& in, const DofWords& words) {
  const bool feet = in.unit == kFeet;
  const double feetToMeter = feet ? 0.3048 : 1;
  const double meterToFeet = feet ? 3.28084 : 1;
  const std::string suffix = " " + (feet ? words.feet : words.metres);
  // A shown value: the number in the language's way, and the unit.
  const auto shown = [&](const std::string& number) { return withSeparator(number, words.decimal) + suffix; };

  const double c = kBaseCoc / in.cropFactor;
  const double f = in.focalMm, n = in.fNumber;
  DofResult r;
  r.hyperfocalMm = f * f / (n * c) + f;
  const double shownHyperfocal = round2(meterToFeet * r.hyperfocalMm / 1000);
  r.hyperfocalLine = filled(words.hyperfocal, shown(kit::printShortest(shownHyperfocal)));
  // The half is taken from the rounded figure, so it agrees with the hyperfocal line; 8 gives
  // "4.00", as fixed2 keeps the zeros.
  r.halfHyperfocalLine = filled(words.halfHyperfocal, shown(fixed2(shownHyperfocal / 2)));

  const double d = feetToMeter * in.distance * 1000;
  // The hyperfocal lines are already filled, as they do not depend on the distance. 0.1 m is 100
  // mm, so a 135 mm lens ends here.
  if (d <= f) {
    // No lens focuses nearer than its focal length: there the formulas give
    // a near limit beyond the far one, or a negative distance.
    r.tooClose = true;
    r.nearLine = filled(words.nearLimit, words.tooClose);
    r.farLine = filled(words.farLimit, words.tooClose);
    r.dofLine = words.closerThanFocus;
    return r;
  }
  // k equals (d - f) / (H - f), H being the hyperfocal distance. For 50 mm, f/8, crop 1 and 10 m,
  // k is 0.24 * 9950 / 2500 = 0.9552, the near limit 10000 / 1.9552 = 5114.6 mm and the far limit
  // 10000 / 0.0448 = 223214 mm.
  const double k = n * c * (d - f) / (f * f);
  r.nearMm = d / (1 + k);
  // At the hyperfocal distance (k = 1) or beyond it the far limit is at
  // infinity; the plain formula would divide by zero or turn negative.
  // Short of it the far limit is finite however far away it lies.
  r.farInfinite = k >= 1;
  r.farMm = r.farInfinite ? std::numeric_limits<double>::infinity() : d / (1 - k);

  const double shownNear = round2(meterToFeet * r.nearMm / 1000);
  r.nearLine = filled(words.nearLimit, shown(kit::printShortest(shownNear)));
  if (r.farInfinite) {
    r.farLine = filled(words.farLimit, words.infinity);
    r.dofLine = filled(words.depth, words.infinity);
  } else {
    const double shownFar = round2(meterToFeet * r.farMm / 1000);
    r.farLine = filled(words.farLimit, shown(kit::printShortest(shownFar)));
    // Subtracts the shown limits, not the exact ones, so the three lines add up: 223.21 - 5.11
    // gives 218.1. The outer round2 clears the binary residue of the subtraction.
    r.dofLine = filled(words.depth, shown(kit::printShortest(round2(shownFar - shownNear))));
  }
  return r;
}

}  // namespace lumenary::scenes::dof
