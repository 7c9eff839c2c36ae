/*
 * Does a camera's exposure arithmetic on plain mark indexes. Index k in each table stands for k
 * third stops from the first mark, so av, tv and sv turn indexes into stops, and metering becomes
 * addition and subtraction. applyMode first runs the settings through clamp, then solves the same
 * balance for the shutter, the aperture or both, and rounds back to marks with nearestMark. The
 * exposure and lens functions take the settings as given, so they expect values already in range.
 * The functions keep no state between calls.
 */
#include "live_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumenary::photomodel::live {

namespace {

// Position carries the meaning here: the text is for display, and the exact time comes from tv().
// Adding or removing a mark at the front shifts every index, so the 5 in tv() and shutterFor,
// kOneSecond and the default settings would have to move with it.
constexpr std::array<std::string_view, 52> kShutterMarks{
    "30",    "25",     "20",     "15",     "13",     "10",     "8",      "6",     "5",     "4",     "3.2",
    "2.5",   "2",      "1.6",    "1.3",    "1",      "0.8",    "0.6",    "0.5",   "0.4",   "0.3",   "1/4",
    "1/5",   "1/6",    "1/8",    "1/10",   "1/13",   "1/15",   "1/20",   "1/25",  "1/30",  "1/40",  "1/50",
    "1/60",  "1/80",   "1/100",  "1/125",  "1/160",  "1/200",  "1/250",  "1/320", "1/400", "1/500", "1/640",
    "1/800", "1/1000", "1/1250", "1/1600", "1/2000", "1/2500", "1/3200", "1/4000"};
constexpr std::array<std::string_view, 22> kApertureMarks{
    "2",   "2.2", "2.5", "2.8", "3.2", "3.5", "4",  "4.5", "5",  "5.6", "6.3",
    "7.1", "8",   "9",   "10",  "11",  "13",  "14", "16",  "18", "20",  "22"};
constexpr std::array<std::string_view, 19> kIsoMarks{"100",  "125",  "160",  "200",  "250",  "320",  "400",
                                                     "500",  "640",  "800",  "1000", "1250", "1600", "2000",
                                                     "2500", "3200", "4000", "5000", "6400"};

constexpr int kLastShutter = static_cast<int>(kShutterMarks.size()) - 1;
constexpr int kLastAperture = static_cast<int>(kApertureMarks.size()) - 1;
constexpr int kLastIso = static_cast<int>(kIsoMarks.size()) - 1;

// APEX values: the exposure value is Av + Tv, the light needed Ev100 + Sv.
double av(int aperture) { return 2.0 + aperture / 3.0; }  // log2 N^2
double tv(int shutter) { return shutter / 3.0 - 5.0; }    // log2 1/t
double sv(int iso) { return iso / 3.0; }                  // log2 ISO/100
double neededEv(const Settings& s) { return sceneEv100(s.light) + sv(s.iso); }

// The nearest mark to an exact index, on whole stops unless thirds.
int nearestMark(double exactIndex, int last, bool thirds) {
  // Rounds in units of the step, then clamps. On whole stops index 37 gives lround(12.33) * 3 =
  // 36, and 38 gives 39. The upper bound is itself cut to a multiple of the step, so clamping
  // cannot land between whole stops.
  const int step = thirds ? 1 : 3;
  const int lastOnStep = last / step * step;
  const int k = static_cast<int>(std::lround(exactIndex / step)) * step;
  return std::clamp(k, 0, lastOnStep);
}

int onStep(int index, int last, bool thirds) { return nearestMark(index, last, thirds); }

}  // namespace

std::span<const std::string_view> shutterMarks() { return kShutterMarks; }
std::span<const std::string_view> apertureMarks() { return kApertureMarks; }
std::span<const std::string_view> isoMarks() { return kIsoMarks; }

double shutterSeconds(int index) { return std::pow(2.0, -tv(index)); }
double fNumber(int index) { return std::pow(2.0, av(index) / 2.0); }
double isoSpeed(int index) { return 100.0 * std::pow(2.0, sv(index)); }

double sceneEv100(Light light) {
  // In the order of the Light enumerators, which index it without a check; clamp() brings a stray
  // value into range first.
  constexpr std::array<double, kLightCount> ev{15, 12, 7, 4, 1};
  return ev[static_cast<std::size_t>(light)];
}

// For the default settings in sun: 15 needed, less Av 5 and Tv 7, leaves +3 stops.
double exposureOffset(const Settings& s) { return neededEv(s) - av(s.aperture) - tv(s.shutter); }

int offsetInThirds(const Settings& s) { return static_cast<int>(std::lround(exposureOffset(s) * 3.0)); }

Settings clamp(Settings s) {
  s.shutter = onStep(s.shutter, kLastShutter, s.thirds);
  s.aperture = onStep(s.aperture, kLastAperture, s.thirds);
  s.iso = onStep(s.iso, kLastIso, s.thirds);
  // NaN is caught first because std::clamp would pass it through, all its comparisons being false.
  // Infinities do end at the limits.
  s.focalMm = std::isnan(s.focalMm) ? Settings{}.focalMm : std::clamp(s.focalMm, kMinFocalMm, kMaxFocalMm);
  s.focusM = std::isnan(s.focusM) ? Settings{}.focusM : std::clamp(s.focusM, kMinFocusM, kFarFocusM);
  const int light = std::clamp(static_cast<int>(s.light), 0, kLightCount - 1);
  s.light = static_cast<Light>(light);
  // The 3 is the last Mode enumerator and must follow the enum if it grows.
  const int mode = std::clamp(static_cast<int>(s.mode), 0, 3);
  s.mode = static_cast<Mode>(mode);
  return s;
}

double handHoldLimitSeconds(double focalMm) { return 1.0 / (focalMm * kCropFactor); }

bool shakeLikely(const Settings& s) {
  // A third of a stop of grace: 1/80 s at 50 mm (limit 1/75) is still safe.
  return shutterSeconds(s.shutter) > handHoldLimitSeconds(s.focalMm) * std::pow(2.0, 1.0 / 6.0);
}

// Works on a clamped copy, so even Manual returns values in range. The ISO is taken as set and is
// not used to make up for missing light.
Settings applyMode(Settings s) {
  s = clamp(s);
  const double ev = neededEv(s);
  // Index of a wanted Tv or Av: Tv = k/3 - 5, Av = 2 + k/3.
  const auto shutterFor = [&](double wantTv) {
    return nearestMark(3.0 * (wantTv + 5.0), kLastShutter, s.thirds);
  };
  const auto apertureFor = [&](double wantAv) {
    return nearestMark(3.0 * (wantAv - 2.0), kLastAperture, s.thirds);
  };
  switch (s.mode) {
    case Mode::Manual:
      break;
    case Mode::AperturePriority:
      // Sun at ISO 100 and f/5.6 wants Tv 15 - 5 = 10, index 45, "1/1000".
      s.shutter = shutterFor(ev - av(s.aperture));
      break;
    case Mode::ShutterPriority:
      s.aperture = apertureFor(ev - tv(s.shutter));
      break;
    case Mode::Program: {
      // Keep the shutter at the hand-holding limit while the light is low,
      // opening the aperture; in more light stop down towards f/5.6, then
      // share what is left between the two.
      const double minTv = std::log2(1.0 / handHoldLimitSeconds(s.focalMm));
      constexpr double sweetAv = 5.0;  // f/5.6
      const double room = ev - minTv;
      // At 50 mm the limit is 1/75 s, Tv 6.23. In sun at ISO 100 that leaves room 8.77, so Av is 5
      // + 3.77 / 2 = 6.89, which rounds to index 15, f/11.
      const double wantAv = room <= sweetAv ? room : sweetAv + (room - sweetAv) / 2.0;
      s.aperture = apertureFor(std::clamp(wantAv, av(0), av(kLastAperture)));
      // Solved from the aperture mark just chosen, not from wantAv, so the shutter takes up its
      // rounding and any light the widest aperture could not supply. Indoors at ISO 100 the
      // aperture stops at f/2 and the shutter falls to 1/30, below the 50 mm limit.
      s.shutter = shutterFor(ev - av(s.aperture));
      break;
    }
  }
  return s;
}

Camera lensOf(const Settings& s) { return Camera{s.focalMm, kSensorWidthMm, s.focusM, fNumber(s.aperture)}; }

DepthOfField depthOfFieldOf(const Settings& s) { return depthOfField(lensOf(s), kCocMm); }

double angleOfViewOf(double focalMm) { return angleOfViewDegrees(Camera{focalMm, kSensorWidthMm, 1, 2}); }

std::string thirdsLabel(int thirds) {
  if (thirds == 0) return "0";
  std::string out = thirds > 0 ? "+" : "\u2212";
  // Splitting the absolute value keeps the sign out of the division: -4 gives 1 and 1, written as
  // minus one and a third. A zero whole part is dropped when a fraction follows.
  const int whole = std::abs(thirds) / 3;
  const int part = std::abs(thirds) % 3;
  if (whole > 0 || part == 0) out += std::to_string(whole);
  if (part == 1) out += "\u2153";
  if (part == 2) out += "\u2154";
  return out;
}

}  // namespace lumenary::photomodel::live
