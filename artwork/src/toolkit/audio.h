// Writes sounds as Core Audio Format files: big-endian 'caff' header, a 'desc'
// chunk for 16-bit linear PCM and a 'data' chunk of big-endian samples.
#pragma once

#include <cstdint>
#include <vector>

namespace lumenary::artwork {

std::vector<std::uint8_t> encodeCaf(double sampleRate, int channels,
                                    const std::vector<std::int16_t>& samples);

}  // namespace lumenary::artwork
