/*
 * Turns camera settings into stored values and into words. Loading and saving pass through
 * `fromValue` and `toValue`, which use the names and marks a person would read instead of indices.
 * The label functions format single values in the language's number forms, and `tipFor` combines
 * them into a sentence about the difference between two settings.
 */
#include "camera_state.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "handlejson.h"

namespace lumenary::scenes::camera {

namespace {

using live::Light;
using live::Mode;

// The position in each list is the enum's numeric value, used for casts in both directions, so the
// order must match. The names are written to the file; renaming one makes stored settings with the
// old name fall back to the default.
constexpr std::array<const char*, 4> kModeNames{"M", "A", "S", "P"};
constexpr std::array<const char*, live::kLightCount> kLightNames{"sun", "shade", "indoors", "dusk", "night"};

// Finds a stored mark by its text. Nothing is returned for an unknown mark or a value that is not
// a string, and the caller then keeps its default.
template <class Marks>
std::optional<int> markIndex(const Marks& marks, const Value& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string text = v.get<std::string>();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] == text) return static_cast<int>(i);
  }
  return std::nullopt;
}

template <std::size_t N>
std::optional<int> nameIndex(const std::array<const char*, N>& names, const Value& v) {
  if (!v.is_string()) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    if (v.get<std::string>() == names[i]) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Accepts finite numbers only, so the range checks that follow never meet an infinity or NaN.
std::optional<double> number(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::string replaced(std::string text, const std::string& a, const std::string& b = {}) {
  if (auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, a);
  if (auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, b);
  return text;
}

// An unsigned amount of light in third stops: "2", "\u2154", "1\u2153".
std::string amount(int thirds) {
  // The sign is dropped because the sentence around the amount already says more or less light.
  std::string label = live::thirdsLabel(std::abs(thirds));
  return label.substr(label.front() == '+' ? 1 : 0);
}

// `v` to `decimals` places, trailing zeros dropped, with the language's
// decimal separator.
std::string decimals(double v, int places, const NumberWords& words) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  std::string s = buf;
  // Zeros are dropped only after a decimal point; otherwise a plain 10 would become 1. 2.50 turns
  // into 2.5, and 2.00 loses the point as well.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // Done last, since the steps above look for the point that snprintf wrote.
  if (auto at = s.find('.'); at != std::string::npos) s.replace(at, 1, words.decimal);
  return s;
}

}  // namespace

// Needs indices within the mark lists, as they are not checked here.
Value toValue(const live::Settings& s) {
  return Value{{"mode", kModeNames[static_cast<std::size_t>(s.mode)]},
               {"shutter", std::string(live::shutterMarks()[static_cast<std::size_t>(s.shutter)])},
               {"aperture", std::string(live::apertureMarks()[static_cast<std::size_t>(s.aperture)])},
               {"iso", std::string(live::isoMarks()[static_cast<std::size_t>(s.iso)])},
               {"focalMm", s.focalMm},
               {"focusM", s.focusM},
               {"light", kLightNames[static_cast<std::size_t>(s.light)]},
               {"thirds", s.thirds}};
}

// Reads each field on its own: a missing or unusable one keeps its default and does not spoil the
// others.
live::Settings fromValue(const Value& value) {
  live::Settings s;
  if (!value.is_object()) return live::applyMode(s);
  // A missing key gives a null value, which the type checks of the readers turn down like any
  // other wrong type.
  const auto get = [&](const char* key) { return value.contains(key) ? value.at(key) : Value{}; };
  if (auto m = nameIndex(kModeNames, get("mode"))) s.mode = static_cast<Mode>(*m);
  if (auto i = markIndex(live::shutterMarks(), get("shutter"))) s.shutter = *i;
  if (auto i = markIndex(live::apertureMarks(), get("aperture"))) s.aperture = *i;
  if (auto i = markIndex(live::isoMarks(), get("iso"))) s.iso = *i;
  // A value outside the lens's range is ignored, not moved to the nearest limit.
  if (auto f = number(get("focalMm")); f && *f >= live::kMinFocalMm && *f <= live::kMaxFocalMm)
    s.focalMm = *f;
  if (auto d = number(get("focusM")); d && *d >= live::kMinFocusM && *d <= live::kFarFocusM) s.focusM = *d;
  if (auto l = nameIndex(kLightNames, get("light"))) s.light = static_cast<Light>(*l);
  if (get("thirds").is_boolean()) s.thirds = get("thirds").get<bool>();
  // Whole-stop dials hold only whole-stop marks; the camera's own choices
  // follow from the mode.
  return live::applyMode(live::clamp(s));
}

live::Settings loadSettings(const std::string& dir) {
  // Without stored settings the defaults still go through `applyMode`, so the caller gets values
  // that fit the mode either way.
  const std::optional<Value> stored = app::handlejson::loadTable(kStateFile, dir);
  return stored ? fromValue(*stored) : live::applyMode(live::Settings{});
}

bool saveSettings(const live::Settings& settings, const std::string& dir) {
  return app::handlejson::saveTable(toValue(settings), kStateFile, dir);
}

std::string shutterLabel(int index, const NumberWords& words) {
  return replaced(words.seconds, std::string(live::shutterMarks()[static_cast<std::size_t>(index)]));
}

std::string apertureLabel(int index) {
  return "f/" + std::string(live::apertureMarks()[static_cast<std::size_t>(index)]);
}

std::string isoLabel(int index) {
  return "ISO " + std::string(live::isoMarks()[static_cast<std::size_t>(index)]);
}

// Starts from the built-in forms and replaces those the text table supplies.
NumberWords numberWords(const std::function<std::string(int)>& text) {
  NumberWords words;
  // A table that lacks a form keeps English's rather than showing nothing.
  const auto take = [&](int n, std::string& into, bool pattern) {
    std::string s = text(n);
    // A unit pattern without %1 would swallow the number, so it is refused like an empty one. The
    // decimal separator is no pattern and needs no %1.
    if (!s.empty() && (!pattern || s.find("%1") != std::string::npos)) into = std::move(s);
  };
  take(str::kDecimal, words.decimal, false);
  take(str::kMetres, words.metres, true);
  take(str::kMillimetres, words.millimetres, true);
  take(str::kSeconds, words.seconds, true);
  return words;
}

std::string focalLabel(double focalMm, const NumberWords& words) {
  return replaced(words.millimetres, std::to_string(std::lround(focalMm)));
}

std::string distanceLabel(double metres, const NumberWords& words, bool fine) {
  // The same tolerance as the focus slider's, so the label and the slider reach infinity together.
  // Values that are not finite are shown this way too.
  if (metres >= live::kFarFocusM * 0.999 || !std::isfinite(metres)) return "\u221e";
  // 1.50 reads 1.5; 2.00 reads 2; from 10 m on, whole metres.
  return replaced(words.metres,
                  metres >= 10 ? std::to_string(std::lround(metres)) : decimals(metres, fine ? 3 : 2, words));
}

// Reports one change, the first found in a fixed order. Mode, light and step size come first and
// return at once, because they can shift several dials whose changes would otherwise be taken for
// the learner's.
std::string tipFor(const live::Settings& before, const live::Settings& after,
                   const std::function<std::string(int)>& text) {
  std::string tip;
  const NumberWords words = numberWords(text);
  // The value the learner moved, and what the camera set in answer.
  std::string compensation;
  if (after.mode != before.mode) return text(str::kModeFirst + static_cast<int>(after.mode));
  if (after.light != before.light) {
    return replaced(text(str::kLightChanged), text(str::kLightFirst + static_cast<int>(after.light)),
                    decimals(live::sceneEv100(after.light), 1, words));
  }
  if (after.thirds != before.thirds) return text(after.thirds ? str::kStepsThirds : str::kStepsWhole);
  // In shutter priority and program mode the camera sets the aperture, so a change there is an
  // answer and not the learner's move.
  if (after.aperture != before.aperture && after.mode != live::Mode::ShutterPriority &&
      after.mode != live::Mode::Program) {
    // A lower index is a wider aperture. Going from index 12 to 8 gives d = 4, reported as opened
    // by 1⅓ stops.
    const int d = before.aperture - after.aperture;  // thirds of light let in
    tip = replaced(text(d > 0 ? str::kOpened : str::kClosed), apertureLabel(after.aperture), amount(d));
    // The shutter moved in the same step, so the camera balanced the exposure with it.
    if (after.shutter != before.shutter) compensation = shutterLabel(after.shutter, words);
  } else if (after.shutter != before.shutter && after.mode != live::Mode::AperturePriority &&
             after.mode != live::Mode::Program) {
    const int d = before.shutter - after.shutter;
    tip = replaced(text(d > 0 ? str::kSlower : str::kFaster), shutterLabel(after.shutter, words), amount(d));
    if (after.aperture != before.aperture) compensation = apertureLabel(after.aperture);
  } else if (after.iso != before.iso) {
    // ISO marks rise with the light, so the difference is taken the other way round than for
    // aperture and shutter.
    const int d = after.iso - before.iso;
    tip = replaced(text(d > 0 ? str::kIsoUp : str::kIsoDown), isoLabel(after.iso), amount(d));
    if (after.shutter != before.shutter) compensation = shutterLabel(after.shutter, words);
    if (after.aperture != before.aperture) {
      compensation += (compensation.empty() ? "" : ", ") + apertureLabel(after.aperture);
    }
  } else if (std::lround(after.focalMm) != std::lround(before.focalMm)) {
    // The branch compares whole millimetres, the precision the label shows, so a smaller change is
    // not reported as a zoom.
    const std::string angle = std::to_string(std::lround(live::angleOfViewOf(after.focalMm)));
    tip = replaced(text(after.focalMm > before.focalMm ? str::kZoomIn : str::kZoomOut),
                   focalLabel(after.focalMm, words), angle);
    if (after.shutter != before.shutter) compensation = shutterLabel(after.shutter, words);
    if (after.aperture != before.aperture) {
      compensation += (compensation.empty() ? "" : ", ") + apertureLabel(after.aperture);
    }
  } else if (after.focusM != before.focusM) {
    tip = replaced(text(str::kFocused), distanceLabel(after.focusM, words));
  } else {
    // Nothing worth telling has changed; the caller keeps its earlier tip.
    return {};
  }
  // Appended in two steps: GCC 12 reports a false overlap (-Wrestrict) for
  // " " + std::string in optimised builds.
  if (!compensation.empty()) {
    tip += " ";
    tip += replaced(text(str::kCompensated), compensation);
  }
  return tip;
}

}  // namespace lumenary::scenes::camera
