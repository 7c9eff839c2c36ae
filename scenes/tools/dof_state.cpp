#include "dof_state.h"

#include <cmath>

#include "dof_math.h"
#include "handlejson.h"
#include "numkeypad.h"

namespace lumenary::scenes::dof {

namespace {

// An integer element in [lo, hi], or the fallback.
int indexAt(const Value& a, size_t i, int lo, int hi, int fallback) {
  if (i >= a.size() || !a[i].is_number()) return fallback;
  double x = a[i].get<double>();
  if (!std::isfinite(x) || x != std::floor(x) || x < lo || x > hi) return fallback;
  return static_cast<int>(x);
}

std::string apertureText(double n) { return kit::printShortest(n); }

}  // namespace

Value toValue(const DofState& s) {
  const double fNumber = apertures()[static_cast<size_t>(s.aperture - 1)];
  return Value::array({
      s.sensorLabel,
      focalLengths()[static_cast<size_t>(s.focal - 1)],
      s.apertureChosen ? Value(fNumber) : Value(apertureText(fNumber)),
      s.position,
      kUnitLabels[s.unit - 1],
      s.sensor,
      s.focal,
      s.aperture,
      s.position,
      s.unit,
      s.customCoc,
  });
}

std::optional<DofState> fromValue(const Value& a) {
  if (!a.is_array()) return std::nullopt;
  DofState s;
  s.sensor = indexAt(a, 5, 1, kSensorCount, s.sensor);
  s.focal = indexAt(a, 6, 1, static_cast<int>(focalLengths().size()), s.focal);
  s.aperture = indexAt(a, 7, 1, static_cast<int>(apertures().size()), s.aperture);
  s.position = indexAt(a, 3, 0, 100, s.position);
  s.unit = indexAt(a, 9, 1, 2, s.unit);
  if (a.size() > 10 && a[10].is_number()) {
    double coc = a[10].get<double>();
    if (std::isfinite(coc) && coc > 0) s.customCoc = coc;
  }
  s.apertureChosen = a.size() > 2 && a[2].is_number();
  // The labels follow the indices, so a file whose label and index disagree
  // cannot show one format and compute another. Row 10 shows row 9's label
  // once the keypad is done with it.
  s.sensorLabel = sensorLabel(s.sensor == kChangeCustomRow ? kCustomRow : s.sensor, s.customCoc);
  return s;
}

std::optional<DofState> loadState(const std::string& dir) {
  std::optional<Value> v = app::handlejson::loadTable(kStateFile, dir);
  if (!v) return std::nullopt;
  return fromValue(*v);
}

bool saveState(const DofState& state, const std::string& dir) {
  return app::handlejson::saveTable(toValue(state), kStateFile, dir);
}

}  // namespace lumenary::scenes::dof
