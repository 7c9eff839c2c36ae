// Turns registered pictures into pixels and file bytes: PNG through Cairo,
// JPEG through libjpeg. Both are byte-for-byte repeatable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {

// Draws the picture at kPixelScale times its content size. With a record, in
// the record's language, noting in it the words used and any text problems.
SurfacePtr drawPicture(const Picture& picture, DrawingRecord* record = nullptr);

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface);
// Flattens onto black (JPEG has no transparency) at a fixed quality.
std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* surface, int quality = 90);

// The file's bytes, in the format its extension names.
std::vector<std::uint8_t> encodePicture(const Picture& picture, DrawingRecord* record = nullptr);
std::vector<std::uint8_t> encodeSurface(cairo_surface_t* surface, const std::string& file);

// The file that holds `file` at `density` pixels per content unit: the name
// itself at 1x, "x@2x.png" beside "x.png" at 2x. The engine picks between
// them by the screen's pixels per content unit.
std::string densityFile(const std::string& file, int density);

// Halves a surface by averaging each 2x2 block of pixels (a box filter, so
// the 1x picture is the 2x one seen from twice as far).
SurfacePtr halve(cairo_surface_t* surface);

struct EncodedFile {
  std::string file;
  std::vector<std::uint8_t> bytes;
};
// Every density a picture ships at, from one drawing at kPixelScale: the 2x
// file as drawn and the 1x file reduced from it, named after `file` (the
// name scenes use, or its language's version).
std::vector<EncodedFile> encodeDensities(const std::string& file, const Picture& picture,
                                         DrawingRecord* record = nullptr);

}  // namespace lumenary::artwork
