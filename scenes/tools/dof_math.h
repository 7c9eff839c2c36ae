// The arithmetic of the depth-of-field calculator: the choice tables, the
// hyperfocal distance, the near and far limits of acceptable sharpness and
// the result lines as the calculator shows them. Pure functions, no engine.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lumenary::scenes::dof {

inline constexpr double kBaseCoc = 0.03;  // mm, full frame
inline constexpr int kSensorCount = 10;
inline constexpr int kCustomRow = 9;         // the row that shows the custom value
inline constexpr int kChangeCustomRow = 10;  // the row that opens the keypad

struct Sensor {
  std::string label;
  double cropFactor;
};

// The eight fixed formats; rows 9 and 10 come from the custom value.
const std::array<Sensor, 8>& fixedSensors();
// Row 9's label for a custom circle of confusion.
std::string customSensorLabel(double customCoc);
inline constexpr const char* kChangeCustomLabel = "Change custom CoC";
// Label of sensor row 1 to 10.
std::string sensorLabel(int row, double customCoc);
// Crop factor of sensor row 1 to 10; rows 9 and 10 give the custom value back
// through 0.03 / crop.
double cropFactor(int row, double customCoc);

const std::vector<std::string>& focalLengths();  // mm, as text
const std::vector<double>& apertures();          // f-numbers
// Distances at slider positions 0 to 100, in the display unit.
const std::array<double, 101>& distances();
inline constexpr const char* kUnitLabels[2] = {"Feet", "Meter"};
inline constexpr int kFeet = 1, kMeter = 2;

// The words of the result lines in the learner's language: patterns with
// "%1" for the value, the unit words and the decimal separator. The
// defaults are the calculator's English.
struct DofWords {
  std::string hyperfocal = "Hyperfocal=%1";
  std::string halfHyperfocal = "Near Limit=%1";  // the near limit when focused at H
  std::string nearLimit = "Near Limit= %1";
  std::string farLimit = "Far Limit= %1";
  std::string depth = "DoF= %1";
  std::string infinity = "infinity";
  std::string tooClose = "too close";
  std::string closerThanFocus = "Closer than the lens can focus";
  std::string metres = "m", feet = "ft.";
  std::string decimal = ".";
};

// Formats with two decimals and reads the text back.
double round2(double x);
// Two decimals, trailing zeros kept.
std::string fixed2(double x);

struct DofInput {
  double distance = 10;  // in the display unit
  double cropFactor = 1;
  double focalMm = 50;
  double fNumber = 8;
  int unit = kMeter;
};

struct DofResult {
  double hyperfocalMm = 0;
  double nearMm = 0;
  double farMm = 0;          // +infinity when the subject is at or beyond H
  bool farInfinite = false;  // the subject is at or beyond the hyperfocal distance
  // The subject is no farther than the focal length, nearer than any lens
  // focuses: the limits stay 0 and the first three lines say so.
  bool tooClose = false;
  // The five lines, top to bottom: near, far, depth of field; then half the
  // hyperfocal distance and the hyperfocal distance.
  std::string nearLine, farLine, dofLine, halfHyperfocalLine, hyperfocalLine;
};

DofResult computeDof(const DofInput& in, const DofWords& words = {});

}  // namespace lumenary::scenes::dof
