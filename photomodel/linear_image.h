// Pictures in linear light, premultiplied RGBA floats, so that blurring,
// adding light and exposing behave as they do in a camera; with the sRGB
// transfer and the blurs a lens gives.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace lumenary::photomodel {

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
  // Through data(): an image with no pixels (a layer wholly beside the crop)
  // still gives a pointer to run zero columns from.
  float* at(int x, int y) { return px.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const float* at(int x, int y) const { return px.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// sRGB transfer in both directions.
float toLinear(float srgb);
float toSrgb(float linear);
// toLinear of every 8-bit value.
const std::array<float, 256>& linearTable();

// The part (x, y, w, h) of src, in source pixels, resampled to outW by outH
// with area averaging (bilinear where it is enlarged).
Image crop(const Image& src, double x, double y, double w, double h, int outW, int outH);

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

}  // namespace lumenary::photomodel
