// Turns registered pictures into pixels and file bytes: PNG through Cairo,
// JPEG through libjpeg. Both are byte-for-byte repeatable.
#pragma once

#include <cstdint>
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

}  // namespace lumenary::artwork
