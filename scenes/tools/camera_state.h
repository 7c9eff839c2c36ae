// The live camera's remembered settings and their file "camera.dat" (a JSON
// object of the marks as the camera shows them), and the words that explain
// a change of settings. Pure functions, no engine.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "live_camera.h"
#include "value.h"

namespace lumenary::scenes::camera {

namespace live = photomodel::live;

inline constexpr const char* kStateFile = "camera.dat";

Value toValue(const live::Settings& settings);
// Every element that is missing, of the wrong kind or not a known mark takes
// its default; anything but an object gives all the defaults.
live::Settings fromValue(const Value& value);

// The stored settings, or the defaults when the file is missing or damaged.
live::Settings loadSettings(const std::string& dir);
bool saveSettings(const live::Settings& settings, const std::string& dir);

// How the learner's language writes measured numbers: its decimal separator
// and its unit words around a number ("%1 m", "%1 \u043c" in Russian). The
// defaults are English's.
struct NumberWords {
  std::string decimal = ".";
  std::string metres = "%1\u00a0m";
  std::string millimetres = "%1\u00a0mm";
  std::string seconds = "%1\u00a0s";
};
// The forms from the scene's table (strings kDecimal, kMetres, kMillimetres,
// kSeconds).
NumberWords numberWords(const std::function<std::string(int)>& text);

// Shown forms: "1/125 s", "0.8 s", "f/5.6", "ISO 400", "50 mm", "1.5 m",
// "\u221e" for the focus ring's infinity. Shutter speeds and f-numbers keep
// the marks the camera shows in every language (a point in "0.8"), with the
// language's own word for seconds; focal lengths and distances are written
// in the language's own way.
std::string shutterLabel(int index, const NumberWords& words = {});
std::string apertureLabel(int index);
std::string isoLabel(int index);
std::string focalLabel(double focalMm, const NumberWords& words = {});
// Distances to two decimals (three when `fine`), trailing zeros dropped.
std::string distanceLabel(double metres, const NumberWords& words = {}, bool fine = false);

// The tip line after a change from `before` to `after`: string n of the
// scene's table comes from text(n) with "%1", "%2" in it replaced.
std::string tipFor(const live::Settings& before, const live::Settings& after,
                   const std::function<std::string(int)>& text);

// String numbers of the scene's table (key "camera").
namespace str {
inline constexpr int kTitle = 1, kShutter = 2, kAperture = 3, kIso = 4, kFocal = 5, kFocus = 6;
inline constexpr int kLightFirst = 7;  // 7 to 11: sun, shade, indoors, dusk, night
inline constexpr int kWholeStops = 12, kThirds = 13;
inline constexpr int kCorrect = 14, kOver = 15, kUnder = 16;
inline constexpr int kSharpRange = 17, kShake = 18, kAuto = 19;
inline constexpr int kOpened = 20, kClosed = 21, kSlower = 22, kFaster = 23, kIsoUp = 24, kIsoDown = 25;
inline constexpr int kZoomIn = 26, kZoomOut = 27, kFocused = 28;
inline constexpr int kModeFirst = 29;  // 29 to 32: manual, aperture priority, shutter priority, program
inline constexpr int kLightChanged = 33, kCompensated = 34, kStart = 35, kTryIt = 36;
inline constexpr int kStepsWhole = 37, kStepsThirds = 38;
inline constexpr int kDecimal = 39, kMetres = 40, kMillimetres = 41, kSeconds = 42;
inline constexpr int kCount = 42;
}  // namespace str

}  // namespace lumenary::scenes::camera
