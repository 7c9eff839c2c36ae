// Reads and writes picture files without the weight of a general image
// library: PNG through libpng, JPEG through libjpeg, the only two formats the
// app ships. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace lumenary::engine {

// The picture as an RGBA32 (PNG) or RGB888 (JPEG: opaque, four bytes a
// pixel) surface that the caller frees, or nullptr when the file is missing
// or cannot be decoded.
SDL_Surface* decodePictureFile(const std::string& path);

// Writes an RGBA32 surface as a PNG; false on failure.
bool writePngFile(SDL_Surface* rgba, const std::string& path);

// A picture's pixels for code that computes with them rather than drawing
// the file as it is: 0xAARRGGBB words (straight alpha), row by row.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Nothing when the file is missing or cannot be decoded.
std::optional<DecodedPicture> decodePicture(const std::string& path);

}  // namespace lumenary::engine
