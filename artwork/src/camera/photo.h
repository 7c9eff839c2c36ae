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
#include <string_view>
#include <vector>

#include "development.h"
#include "linear_image.h"
#include "optics.h"

namespace lumenary::artwork::photo {

// --- the camera model and linear-light images (the photomodel library) ----

using photomodel::addLight;
using photomodel::angleOfViewDegrees;
using photomodel::blur;
using photomodel::blurByRow;
using photomodel::blurCircleMm;
using photomodel::Camera;
using photomodel::crop;
using photomodel::Development;
using photomodel::diffractionSpotMm;
using photomodel::exactFNumber;
using photomodel::exactSeconds;
using photomodel::exposureValue;
using photomodel::grainForIso;
using photomodel::Image;
using photomodel::over;
using photomodel::Rgb;
using photomodel::scale;
using photomodel::sigmaForDisc;
using photomodel::toLinear;
using photomodel::toSrgb;

// --- images ----------------------------------------------------------------

// The folder the photo packages were unpacked into (set by the build).
const std::filesystem::path& photoFolder();
// Reads a JPEG, PNG or WebP from the photo folder; throws, naming the file and
// the set-up script, when it is missing. "dir/file.rcc:inner/path" names a file
// kept inside a resource archive (the format of the compiled-in resources of
// some packages, whose photos are stored uncompressed).
Image load(const std::string& relativePath);

// The bytes of the file at `path` ("a/b/c.webp") in a resource archive's bytes;
// throws when it is not there, is a folder, or is stored compressed.
std::string archiveEntry(std::string_view archive, std::string_view path);

// A crop of a photo from the photo folder with the shape of a w by h
// picture, at its pixel scale: `zoom` of the largest such crop, its centre
// at (cx, cy) as shares of the photo, kept inside it.
Image framed(const std::string& relativePath, double w, double h, double cx = 0.5, double cy = 0.5,
             double zoom = 1);
// The same crop of a photo already in memory.
Image framed(const Image& source, double w, double h, double cx = 0.5, double cy = 0.5, double zoom = 1);

// Draws into a new transparent layer of w by h pixels with Cairo; the context
// is in pixel units. The 8-bit sRGB drawing is taken into linear light.
Image drawLayer(int w, int h, const std::function<void(cairo_t*)>& draw);

// --- output ----------------------------------------------------------------

// Develops the linear image (exposure, a soft shoulder, sRGB, grain) and paints
// it over the whole picture box (0, 0, w, h) of a context in content units.
void present(cairo_t* cr, const Image& image, double w, double h, const Development& development);
// The same with the grain of `iso` (its pattern from `seed`), a vignette and
// an exposure factor: how a photo taken at that ISO is shown.
void develop(cairo_t* cr, const Image& image, double w, double h, double iso, std::uint32_t seed,
             double vignette = 0.2, double exposure = 1.0);

// A chapter's background: the interface's backdrop (seed and glow as
// backdrop() takes them) with `subject` (drawn in content units, a lens, say)
// lying over it out of focus, blurred by `blurPixels` and dimmed to `dim`,
// developed with the grain of ISO 400 and a strong vignette.
struct Backdrop {
  std::uint32_t seed;
  double glowX, glowY;
};
void outOfFocusOnBackdrop(cairo_t* cr, double w, double h, Backdrop backdrop, double blurPixels, float dim,
                          const std::function<void(cairo_t*)>& subject);

}  // namespace lumenary::artwork::photo
