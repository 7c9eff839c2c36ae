// Reads short sounds stored as Core Audio Format files: linear PCM, 16 bits
// per sample, either byte order. The result feeds the mixer; parsing is a pure
// function of the file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumenary::engine {

struct CafSound {
  double sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved, in native byte order
};

// The sound, or nothing when the bytes are not a CAF file of 16-bit linear
// PCM (wrong magic, missing or misplaced chunks, other encodings, truncation).
std::optional<CafSound> parseCaf(std::span<const std::uint8_t> bytes);

}  // namespace lumenary::engine
