// The app's sounds: the keypad's tap.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio.h"
#include "look.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

// A soft, short click: a decaying 1.9 kHz tone over a burst of noise that
// fades faster, with a 1 ms attack so it does not pop. About 45 ms long.
std::vector<std::uint8_t> tap() {
  constexpr double rate = 44100;
  constexpr int length = static_cast<int>(rate * 0.045);
  Random random{7};
  std::vector<std::int16_t> samples(length);
  double lowpass = 0;
  for (int i = 0; i < length; ++i) {
    const double t = i / rate;
    const double attack = std::min(1.0, t / 0.001);
    const double tone = std::sin(2 * std::numbers::pi * 1900 * t) * std::exp(-t / 0.008);
    lowpass += 0.35 * (random.uniform(-1, 1) - lowpass);
    const double noise = lowpass * std::exp(-t / 0.003);
    const double fadeOut = std::min(1.0, (length - i) / (rate * 0.004));
    const double v = attack * fadeOut * (0.55 * tone + 0.45 * noise);
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 26000));
  }
  return encodeCaf(rate, 1, samples);
}

const GroupRegistration registration{Group{"sounds", {}, {{"tap.caf", tap}}}};

}  // namespace
}  // namespace lumenary::artwork
