// A short sound in Core Audio Format.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "caf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sound = lumenary::engine::parseCaf(std::span<const std::uint8_t>(data, size));
  if (sound && sound->samples.size() * sizeof(std::int16_t) > size) std::abort();
  return 0;
}
