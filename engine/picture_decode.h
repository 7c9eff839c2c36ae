// Reads a picture file into memory as 0xAARRGGBB words (straight alpha), for
// code that computes with pixels rather than drawing the file as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumenary::engine {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row by row
};

// Nothing when the file is missing or cannot be decoded.
std::optional<DecodedPicture> decodePicture(const std::string& path);

}  // namespace lumenary::engine
