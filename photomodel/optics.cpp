/*
 * Computes in millimetres but takes and returns distances in metres, hence the factors of 1000.
 * depthOfField solves the formula of blurCircleMm backwards, so a change to one must be carried
 * into the other.
 */
#include "optics.h"

#include <cmath>
#include <numbers>

namespace lumenary::photomodel {

double blurCircleMm(const Camera& camera, double distanceM) {
  const double f = camera.focalMm;
  const double s = camera.focusM * 1000.0;
  const double d = distanceM * 1000.0;
  const double aperture = f / camera.fNumber;
  // The focus must lie beyond the focal length, or s - f is zero or negative.
  return aperture * std::abs(d - s) / d * f / (s - f);
}

double diffractionSpotMm(double fNumber) {
  constexpr double greenMm = 0.00055;
  return 2.44 * greenMm * fNumber;
}

double angleOfViewDegrees(const Camera& camera) {
  return 2.0 * std::atan(camera.sensorWidthMm / (2.0 * camera.focalMm)) * 180.0 / std::numbers::pi;
}

DepthOfField depthOfField(const Camera& camera, double cocMm) {
  // Solving blurCircleMm = c for the distance, in front of and behind the
  // focus: d = s / (1 +- k) with k = N c (s - f) / f^2.
  const double f = camera.focalMm;
  const double n = camera.fNumber;
  const double s = camera.focusM * 1000.0;
  const double k = n * cocMm * (s - f) / (f * f);
  DepthOfField dof;
  dof.hyperfocalM = (f * f / (n * cocMm) + f) / 1000.0;
  dof.nearM = s / (1 + k) / 1000.0;
  // At k = 1 the divisor 1 - k reaches zero, and beyond it turns negative. At 50 mm, f/2, 1 m and
  // 0.03 mm, k is 0.0228 and the far limit 1.023 m.
  dof.farInfinite = k >= 1;
  dof.farM = dof.farInfinite ? INFINITY : s / (1 - k) / 1000.0;
  return dof;
}

double exposureValue(double fNumber, double seconds) { return std::log2(fNumber * fNumber / seconds); }

double exactFNumber(double marked) {
  // Only whole stops survive the rounding: 6.3 gives 5.31, rounds to 5 and comes back as 5.657,
  // just like 5.6.
  const double halfStops = std::round(2.0 * std::log2(marked));
  return std::pow(2.0, halfStops / 2.0);
}

double exactSeconds(double marked) { return std::pow(2.0, std::round(std::log2(marked))); }

}  // namespace lumenary::photomodel
