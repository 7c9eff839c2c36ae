// The depth-of-field calculator's remembered inputs and their file
// "stat.dat": a JSON array of eleven elements (sensor label, focal length,
// f-number, distance position, unit label, then the sensor, focal length,
// aperture, slider and unit indices, then the custom circle of confusion).
#pragma once

#include <optional>
#include <string>

#include "value.h"

namespace lumenary::scenes::dof {

inline constexpr const char* kStateFile = "stat.dat";

struct DofState {
  int sensor = 4;           // 1 to 10
  int focal = 5;            // 1 to 26
  int aperture = 11;        // 1 to 41
  int position = 40;        // 0 to 100
  int unit = 2;             // 1 feet, 2 metres
  double customCoc = 0.03;  // mm
  // The f-number is stored as text until the user first picks an aperture.
  bool apertureChosen = false;
  // Element 1 as the user last left it; it differs from the sensor row's own
  // label only for row 10, whose keypad entry leaves row 9's label there.
  std::string sensorLabel = "APSC-Canon (x1.6)";

  bool operator==(const DofState&) const = default;
};

Value toValue(const DofState& state);
// Reads the array; an element that is missing, of the wrong kind or out of
// range takes its default, so a damaged file never reaches the arithmetic.
// Nothing when the value is not an array at all.
std::optional<DofState> fromValue(const Value& value);

// The stored state, or nothing when the file is missing or not JSON.
std::optional<DofState> loadState(const std::string& dir);
bool saveState(const DofState& state, const std::string& dir);

}  // namespace lumenary::scenes::dof
