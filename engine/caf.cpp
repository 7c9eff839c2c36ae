/*
 * Turns the bytes of a CAF file into signed 16-bit samples with their rate and channel count. A
 * bounds-checked cursor reads the header and then walks the chunks: the first must describe 16-bit
 * integer PCM, others are stepped over, and the first data chunk ends the walk. A short read, bad
 * size or unsupported format gives nullopt.
 */
#include "engine/caf.h"

#include <cstring>

namespace lumenary::engine {

namespace {
// The bits of an IEEE 754 double as the number.
double bitsToDouble(std::uint64_t bits) {
  double d;
  static_assert(sizeof d == sizeof bits);
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// A big-endian cursor over the file; every read checks the bounds.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }
  [[nodiscard]] std::size_t position() const { return pos_; }

  bool skip(std::uint64_t n) {
    // Compared in 64 bits before the cast, so a huge size from the file cannot wrap where size_t
    // is narrower.
    if (n > remaining()) {
      return false;
    }
    pos_ += static_cast<std::size_t>(n);
    return true;
  }

  std::optional<std::uint64_t> read(int size) {
    // A failed read leaves the cursor where it was.
    if (remaining() < static_cast<std::size_t>(size)) {
      return std::nullopt;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
      v = (v << 8) | bytes_[pos_++];
    }
    return v;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Packs the first character highest, matching what read(4) returns: "desc" becomes 0x64657363.
constexpr std::uint32_t fourCC(const char (&s)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[3]));
}

constexpr std::uint32_t kFlagFloat = 1;
constexpr std::uint32_t kFlagLittleEndian = 2;

struct Description {
  double sampleRate;
  std::uint32_t formatId, flags, bytesPerPacket, framesPerPacket, channels, bits;
};

}  // namespace

std::optional<CafSound> parseCaf(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  const auto magic = in.read(4);
  const auto version = in.read(2);
  const auto flags = in.read(2);
  if (!magic || *magic != fourCC("caff") || !version || *version != 1 || !flags) {
    return std::nullopt;
  }

  std::optional<Description> desc;
  while (in.remaining() > 0) {
    const auto type = in.read(4);
    const auto rawSize = in.read(8);
    if (!type || !rawSize) {
      return std::nullopt;
    }
    const auto size = static_cast<std::int64_t>(*rawSize);
    if (!desc) {
      // The description must be the first chunk.
      if (*type != fourCC("desc") || size < 32) {
        return std::nullopt;
      }
      const std::size_t start = in.position();
      const auto rate = in.read(8);
      const auto id = in.read(4);
      const auto fmtFlags = in.read(4);
      const auto bpp = in.read(4);
      const auto fpp = in.read(4);
      const auto ch = in.read(4);
      const auto bits = in.read(4);
      if (!rate || !id || !fmtFlags || !bpp || !fpp || !ch || !bits) {
        return std::nullopt;
      }
      desc = Description{bitsToDouble(*rate),
                         static_cast<std::uint32_t>(*id),
                         static_cast<std::uint32_t>(*fmtFlags),
                         static_cast<std::uint32_t>(*bpp),
                         static_cast<std::uint32_t>(*fpp),
                         static_cast<std::uint32_t>(*ch),
                         static_cast<std::uint32_t>(*bits)};
      // Requiring one frame of 2 bytes per channel in a packet, such as 4 bytes in stereo, lets
      // the sample loop step through the data without padding. The negated comparison also rejects
      // a NaN rate.
      if (desc->formatId != fourCC("lpcm") || (desc->flags & kFlagFloat) != 0 || desc->bits != 16 ||
          desc->channels == 0 || desc->channels > 8 || desc->framesPerPacket != 1 ||
          desc->bytesPerPacket != 2 * desc->channels || !(desc->sampleRate > 0)) {
        return std::nullopt;
      }
      // The reads above took 32 bytes and size is at least 32, so the subtraction cannot wrap; a
      // chunk of 40 bytes skips its last 8.
      if (!in.skip(static_cast<std::uint64_t>(size) - (in.position() - start))) {
        return std::nullopt;
      }
      continue;
    }
    if (*type != fourCC("data")) {
      if (size < 0 || !in.skip(static_cast<std::uint64_t>(size))) {
        return std::nullopt;
      }
      continue;
    }
    // A size of -1 means the audio runs to the end of the file.
    const std::uint64_t dataSize = size == -1 ? in.remaining() : static_cast<std::uint64_t>(size);
    // The 4 bytes of the edit count must be present, or the subtraction below would wrap. A size
    // below -1 is refused whatever its cast gave.
    if (size < -1 || dataSize < 4 || dataSize > in.remaining()) {
      return std::nullopt;
    }
    in.skip(4);  // edit count
    const std::size_t audioBytes = static_cast<std::size_t>(dataSize - 4);
    const std::size_t frameBytes = 2 * desc->channels;
    // Whole frames only: 10 audio bytes in stereo hold two 4-byte frames, so 4 samples, and the
    // last 2 bytes are dropped.
    const std::size_t count = (audioBytes / frameBytes) * desc->channels;
    CafSound sound{desc->sampleRate, static_cast<int>(desc->channels), {}};
    sound.samples.resize(count);
    const std::uint8_t* p = bytes.data() + in.position();
    const bool little = (desc->flags & kFlagLittleEndian) != 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t a = p[2 * i];
      const std::uint8_t b = p[2 * i + 1];
      // Bytes 0x34 0x12 make 0x1234 when little-endian and 0x3412 otherwise. The 16-bit pattern is
      // then read as signed, so 0xFFFF becomes -1.
      const auto u = static_cast<std::uint16_t>(little ? (b << 8) | a : (a << 8) | b);
      sound.samples[i] = static_cast<std::int16_t>(u);
    }
    return sound;
  }
  return std::nullopt;  // no audio data
}

}  // namespace lumenary::engine
