#include "audio.h"

#include <bit>

namespace lumenary::artwork {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
  }
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  // Byte by byte: a range insert here trips a false overflow warning in GCC 12 at -O2.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeCaf(double sampleRate, int channels,
                                    const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  putTag(out, "caff");
  put(out, 1, 2);  // file version
  put(out, 0, 2);  // file flags

  putTag(out, "desc");
  put(out, 32, 8);
  put(out, std::bit_cast<std::uint64_t>(sampleRate), 8);
  putTag(out, "lpcm");
  put(out, 0, 4);                                         // integer samples, big-endian
  put(out, static_cast<std::uint64_t>(2 * channels), 4);  // bytes per packet
  put(out, 1, 4);                                         // frames per packet
  put(out, static_cast<std::uint64_t>(channels), 4);
  put(out, 16, 4);  // bits per channel

  putTag(out, "data");
  put(out, 4 + 2 * samples.size(), 8);
  put(out, 0, 4);  // edit count
  for (const std::int16_t s : samples) {
    put(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

}  // namespace lumenary::artwork
