// The live camera's settings and the arithmetic a camera does with them: the
// marked shutter speeds, f-numbers and ISO speeds in third stops with the
// exact values behind them, the light of the scene, the meter's reading, the
// choices the camera makes in aperture priority, shutter priority and program,
// and the lens's depth of field and hand-holding limit on its APS-C sensor.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "optics.h"

namespace lumenary::photomodel::live {

// An APS-C sensor of 24 by 16 mm: 1.5 times smaller than full frame, so its
// circle of confusion is 0.03 / 1.5 = 0.02 mm.
inline constexpr double kSensorWidthMm = 24;
inline constexpr double kSensorHeightMm = 16;
inline constexpr double kCropFactor = 1.5;
inline constexpr double kCocMm = 0.03 / kCropFactor;
inline constexpr double kMinFocalMm = 18, kMaxFocalMm = 200;
inline constexpr double kMinFocusM = 0.45;    // the lens's closest focus
inline constexpr double kFarFocusM = 1000.0;  // the focus ring's infinity mark

// The marks in third stops, slowest, widest and lowest first. A stop is
// three steps: whole stops are the marks at multiples of three.
std::span<const std::string_view> shutterMarks();   // "30" s to "1/4000"
std::span<const std::string_view> apertureMarks();  // "2" to "22"
std::span<const std::string_view> isoMarks();       // "100" to "6400"
// The exact values behind the marks: 2^(5 - k/3) s (32 s for "30", 1/128 for
// "1/125"), 2^(1 + k/6) (5.66 for "5.6"), 100 * 2^(k/3) (1008 for "1000").
double shutterSeconds(int index);
double fNumber(int index);
double isoSpeed(int index);
// The index of the mark "1 s" (15), of f/8 (12), and of ISO 100 (0).
inline constexpr int kOneSecond = 15;

enum class Mode { Manual, AperturePriority, ShutterPriority, Program };
enum class Light { Sun, Shade, Indoors, Dusk, Night };
inline constexpr int kLightCount = 5;
// The scene's exposure value at ISO 100 under each light: sunlit 15, open
// shade 12, a bright room 7, dusk 4, a garden at night under a street lamp 1.
double sceneEv100(Light light);

struct Settings {
  Mode mode = Mode::AperturePriority;
  int shutter = 36;  // 1/125
  int aperture = 9;  // f/5.6
  int iso = 0;       // 100
  double focalMm = 50;
  double focusM = 1.5;  // the subject's distance
  Light light = Light::Sun;
  bool thirds = true;  // the dials move in third stops (else whole stops)

  bool operator==(const Settings&) const = default;
};

// The exposure the settings give against the scene's light, in stops: 0 is
// the meter's correct exposure, +1 one stop too bright. Computed from the
// exact values, so it is a whole number of third stops.
double exposureOffset(const Settings& s);
// The offset rounded to the nearest third stop, in thirds (+4 is +1 1/3).
int offsetInThirds(const Settings& s);

// What the camera sets in the automatic modes: in aperture priority the
// shutter speed, in shutter priority the aperture, in program both (the
// aperture opens no further than needed to keep the shutter at or above the
// hand-holding limit, as the program chapter teaches). Each value is the
// mark nearest to the correct exposure within the lens's and shutter's range
// (the meter then shows what is left over). Manual returns s unchanged.
// Moves on whole-stop marks when s.thirds is false.
Settings applyMode(Settings s);

// The slowest shutter speed that is safe by hand: 1 / (focal length x crop).
double handHoldLimitSeconds(double focalMm);
bool shakeLikely(const Settings& s);

Camera lensOf(const Settings& s);
DepthOfField depthOfFieldOf(const Settings& s);
double angleOfViewOf(double focalMm);

// Keeps every value in range and on a whole stop when s.thirds is false.
Settings clamp(Settings s);

// A signed third-stop amount as a camera's display writes it: "0", "+1",
// "\u22122/3" as "−⅔", "+1⅓".
std::string thirdsLabel(int thirds);

}  // namespace lumenary::photomodel::live
