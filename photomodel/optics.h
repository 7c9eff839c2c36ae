// The lens and exposure arithmetic of the camera model: the thin-lens blur
// circle and the depth of field it gives, the diffraction spot, the angle of
// view, and exposure values of marked and exact settings.
#pragma once

namespace lumenary::photomodel {

struct Camera {
  double focalMm = 50;        // focal length
  double sensorWidthMm = 36;  // full frame
  double focusM = 1.0;        // distance the lens is focused at, from the lens
  double fNumber = 2;
};

// Diameter on the sensor of the blur circle of a point at distanceM, by the
// thin-lens formula: aperture diameter f/N times |d - s| / d times f / (s - f).
// Points at the focus distance give 0; points at infinity the largest blur
// behind the subject.
double blurCircleMm(const Camera& camera, double distanceM);
// Diameter of the diffraction spot (Airy disc to its first dark ring) in green
// light: it grows with the f-number and is what softens a stopped-down lens.
double diffractionSpotMm(double fNumber);
// Horizontal angle of view in degrees.
double angleOfViewDegrees(const Camera& camera);

// The distances, in metres, between which the blur circle stays within
// cocMm: where blurCircleMm equals the circle of confusion. The far limit is
// infinite at or beyond the hyperfocal distance.
struct DepthOfField {
  double nearM = 0;
  double farM = 0;
  bool farInfinite = false;
  double hyperfocalM = 0;
};
DepthOfField depthOfField(const Camera& camera, double cocMm);

// Exposure values: log2(N^2 / t). Two settings with the same value give the
// same exposure at the same ISO.
double exposureValue(double fNumber, double seconds);
// The exact value behind a marked one: marked f-numbers are rounded powers of
// the square root of two (5.6 for 5.657, 11 for 11.31, 22 for 22.63) and
// marked shutter speeds rounded powers of two (1/125 for 1/128, 1/30 for 1/32).
double exactFNumber(double marked);
double exactSeconds(double marked);

}  // namespace lumenary::photomodel
