// Photographs for the lessons: real photos read from the unpacked Debian photo
// packages, cropped and graded, and rendered scenes that show what a camera
// does to them. Pixels are kept in linear light, premultiplied RGBA floats, so
// that blurring, adding light and exposing behave as they do in a camera.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumenary::artwork::photo {

// --- the camera model ------------------------------------------------------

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

// Exposure values: log2(N^2 / t). Two settings with the same value give the
// same exposure at the same ISO.
double exposureValue(double fNumber, double seconds);
// The exact value behind a marked one: marked f-numbers are rounded powers of
// the square root of two (5.6 for 5.657, 11 for 11.31, 22 for 22.63) and
// marked shutter speeds rounded powers of two (1/125 for 1/128, 1/30 for 1/32).
double exactFNumber(double marked);
double exactSeconds(double marked);

// --- images ----------------------------------------------------------------

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Linear-light premultiplied RGBA.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<float> px;  // 4 floats a pixel

  Image() = default;
  Image(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * h * 4, 0.0f) {}
  float* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const float* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// sRGB transfer in both directions.
float toLinear(float srgb);
float toSrgb(float linear);

// The folder the photo packages were unpacked into (set by the build).
const std::filesystem::path& photoFolder();
// Reads a JPEG or PNG from the photo folder; throws, naming the file and the
// set-up script, when it is missing.
Image load(const std::string& relativePath);

// The part (x, y, w, h) of src, in source pixels, resampled to outW by outH
// with area averaging (bilinear where it is enlarged).
Image crop(const Image& src, double x, double y, double w, double h, int outW, int outH);

// Draws into a new transparent layer of w by h pixels with Cairo; the context
// is in pixel units. The 8-bit sRGB drawing is taken into linear light.
Image drawLayer(int w, int h, const std::function<void(cairo_t*)>& draw);

// A Gaussian blur of the given standard deviation in pixels, made of three
// box passes in each direction (cost independent of the radius).
void blur(Image& image, double sigma);
// Blurs each row by its own amount, for surfaces whose distance changes from
// row to row (a table top, the ground): sigmaForRow(y) is the standard
// deviation for row y; rows are grouped into that many bands of similar blur.
Image blurByRow(const Image& image, const std::function<double(int)>& sigmaForRow, int bands);
// The standard deviation of a Gaussian that spreads light like a uniform disc
// of the given diameter.
inline double sigmaForDisc(double diameterPx) { return diameterPx / 4.0; }

// Lays src over dst (premultiplied "over").
void over(Image& dst, const Image& src);

// Adds an out-of-focus point light: a disc (or a polygon of `blades` straight
// sides when blades >= 3) of the given diameter in pixels, holding the given
// total energy however large it grows, with an antialiased edge and a slightly
// brighter rim, as real bokeh discs have. Alpha grows with the light so that
// nearer layers still hide it.
void addLight(Image& image, double cx, double cy, double diameterPx, Rgb energy, int blades = 0,
              double rotation = 0);

// Multiplies the colours (for grading): per channel gain.
void scale(Image& image, Rgb gain);

// --- output ----------------------------------------------------------------

struct Development {
  double exposure = 1.0;    // multiplies linear light before the tone curve
  double grain = 0.0;       // standard deviation of the film-like grain, in output units
  std::uint32_t seed = 1;   // grain pattern
  double vignette = 0.0;    // darkening of the corners, 0 to 1
  double saturation = 1.0;  // 1 keeps the colours
};

// Grain for a given ISO speed: it grows with the square root of the gain.
double grainForIso(double iso);

// Develops the linear image (exposure, a soft shoulder, sRGB, grain) and paints
// it over the whole picture box (0, 0, w, h) of a context in content units.
void present(cairo_t* cr, const Image& image, double w, double h, const Development& development);

}  // namespace lumenary::artwork::photo
