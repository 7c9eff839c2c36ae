/*
 * Checks parseCaf against three kinds of input: the app's own tap sound, the output of encodeCaf,
 * and small files put together byte by byte. CafBuilder appends each chunk to one growing byte
 * vector, so the order of the calls is the order in the file, and a case is made malformed by
 * leaving out, reordering or altering a call.
 */
#include "engine/caf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "audio.h"

using lumenary::engine::parseCaf;

namespace {

// A file that can't be opened gives an empty vector, not an error, so the caller has to check the
// size.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles CAF files for the malformed cases.
struct CafBuilder {
  std::vector<std::uint8_t> bytes;
  // Appends the low n bytes of v, highest first, as CAF stores its numbers: raw(1, 2) adds 00 01.
  CafBuilder& raw(std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) {
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
  CafBuilder& tag(const std::string& t) {
    bytes.insert(bytes.end(), t.begin(), t.end());
    return *this;
  }
  CafBuilder& header() { return tag("caff").raw(1, 2).raw(0, 2); }
  CafBuilder& desc(std::uint32_t flags = 0, std::uint32_t bits = 16, const std::string& format = "lpcm",
                   std::uint32_t channels = 1) {
    // The 32 is the size of what follows: 8 bytes of rate, the 4-byte format and five 4-byte
    // numbers. The rate goes in as the bit pattern of a double.
    tag("desc").raw(32, 8).raw(std::bit_cast<std::uint64_t>(22050.0), 8).tag(format).raw(flags, 4);
    return raw(bits / 8 * channels, 4).raw(1, 4).raw(channels, 4).raw(bits, 4);
  }
  CafBuilder& data(const std::vector<std::uint8_t>& audio, std::int64_t size = 0) {
    // The chunk's size also counts the 4-byte edit count written before the audio, so 4 bytes of
    // audio give 8. A nonzero `size` is written as it is, which lets a case state a false one.
    tag("data").raw(
        static_cast<std::uint64_t>(size != 0 ? size : static_cast<std::int64_t>(audio.size() + 4)), 8);
    raw(0, 4);
    bytes.insert(bytes.end(), audio.begin(), audio.end());
    return *this;
  }
};

}  // namespace

TEST(Caf, ReadsTheGeneratedTapSound) {
  const auto bytes = readFile(std::filesystem::path(LUMENARY_RESOURCES_DIR) / "tap.caf");
  ASSERT_GT(bytes.size(), 44u);
  const auto sound = parseCaf(bytes);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->sampleRate, 44100);
  EXPECT_EQ(sound->channels, 1);
  // A short click: tens of milliseconds, clearly audible, and silent at both
  // ends so it does not pop.
  const double seconds = static_cast<double>(sound->samples.size()) / sound->sampleRate;
  EXPECT_GT(seconds, 0.02);
  EXPECT_LT(seconds, 0.15);
  // With a projection, max returns the sample itself and not its absolute value, so a negative
  // peak needs abs again below.
  const auto peak = std::ranges::max(sound->samples, {}, [](std::int16_t s) { return std::abs(s); });
  EXPECT_GT(std::abs(peak), 8000);
  EXPECT_LT(std::abs(sound->samples.front()), 500);
  EXPECT_LT(std::abs(sound->samples.back()), 500);
}

TEST(Caf, RoundTripsTheWritersSamplesAndChannels) {
  // Both ends of the 16-bit range are included; the eight values make four stereo frames.
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 77};
  const auto sound = parseCaf(lumenary::artwork::encodeCaf(48000, 2, samples));
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->sampleRate, 48000);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->samples, samples);
}

TEST(Caf, ReadsLittleEndianSamplesAndDataRunningToTheEnd) {
  // Flag 2 marks little-endian samples; a data size of -1 means "to the end".
  const auto bytes = CafBuilder{}.header().desc(2).data({0x34, 0x12, 0xff, 0xff}, -1).bytes;
  const auto sound = parseCaf(bytes);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{0x1234, -1}));
}

TEST(Caf, SkipsChunksItDoesNotKnow) {
  // `auto` copies the builder, since the chain returns a reference to a temporary that ends with
  // this statement.
  auto b = CafBuilder{}.header().desc();
  // Three bytes with no padding: the data chunk starts at an odd offset right after them.
  b.tag("info").raw(3, 8).raw(0xabcdef, 3);
  const auto sound = parseCaf(b.data({0x00, 0x05}).bytes);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->samples, std::vector<std::int16_t>{5});
}

TEST(Caf, RejectsWhatItCannotPlay) {
  const std::vector<std::uint8_t> audio = {0, 1, 0, 2};
  const auto good = CafBuilder{}.header().desc().data(audio).bytes;
  // The unaltered file must parse, or the rejections below would prove nothing.
  ASSERT_TRUE(parseCaf(good).has_value());

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  auto wrongMagic = good;
  wrongMagic[0] = 'r';
  const std::vector<Case> cases = {
      {"empty", {}},
      {"wrong magic", wrongMagic},
      {"truncated audio", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
      {"truncated description", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"no data chunk", CafBuilder{}.header().desc().bytes},
      {"data before description", CafBuilder{}.header().data(audio).desc().bytes},
      {"float samples", CafBuilder{}.header().desc(1).data(audio).bytes},
      {"8-bit samples", CafBuilder{}.header().desc(0, 8).data(audio).bytes},
      {"compressed", CafBuilder{}.header().desc(0, 16, "aac ").data(audio).bytes},
      {"no channels", CafBuilder{}.header().desc(0, 16, "lpcm", 0).data(audio).bytes},
      {"data size past the end", CafBuilder{}.header().desc().data(audio, 400).bytes},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parseCaf(c.bytes).has_value()) << c.name;
  }
}
