// One high-contrast scene shared by the HDR and RAW lessons: a lakeside at
// sunset as scene light, and the camera that records it. The scene's light is
// taken from a real photo whose highlights are expanded back into the range a
// sunset really has (about 12 stops from the boats' shadows to the sky near
// the sun).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "photo.h"

namespace lumenary::artwork::hdrscene {

// Scene light in linear units at the picture's pixel size (w by h content
// units, drawn at twice that): mid-grey at about 0.18 after the metered
// exposure.
photo::Image sceneLight(int pixelWidth, int pixelHeight);

// What the camera records at `stops` from the metered exposure: the sensor
// clips at full scale, read noise and 8-bit quantisation eat the shadows.
// Returns 8-bit sRGB values, 3 a pixel, as a JPEG from the camera would hold.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};
Frame expose(const photo::Image& light, double stops, std::uint32_t seed);

// Paints a frame over (0, 0, w, h) of a context in content units.
void paint(cairo_t* cr, const Frame& frame, double w, double h);

// Merges frames taken at the given stops back into scene light: each pixel's
// light is the average of the frames' estimates, weighted away from clipped
// and noisy values.
photo::Image merge(const std::vector<Frame>& frames, const std::vector<double>& stops);

// Tone mapping to an 8-bit frame. strength 0: a gentle global curve that keeps
// the scene natural; 1: strong local contrast, painted, with halos on edges.
Frame toneMap(const photo::Image& light, double strength);

}  // namespace lumenary::artwork::hdrscene
