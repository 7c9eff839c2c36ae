// The manifest is the list of files the app may load. It must match what the
// generator registers (with each language's version of the pictures that have
// words), and the built resources must hold every picture at its content size
// and at twice it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "encode.h"
#include "registry.h"
#include "words.h"

namespace fs = std::filesystem;
using lumenary::artwork::densityFile;
using lumenary::artwork::groups;
using lumenary::artwork::halve;
using lumenary::artwork::kPixelScale;

namespace {

using Size = std::optional<std::pair<int, int>>;  // nothing for files without a content size

// A null value in the JSON becomes an empty Size, and a pair such as [960, 640] becomes a width
// and a height. If the file cannot be opened, the parse throws and the calling test fails, so a
// missing manifest never passes as an empty one.
std::map<std::string, Size> manifest() {
  std::ifstream in(fs::path(LUMENARY_ARTWORK_SOURCE) / "manifest.json");
  const nlohmann::json json = nlohmann::json::parse(in);
  std::map<std::string, Size> entries;
  for (const auto& [file, value] : json.items()) {
    entries[file] = value.is_null() ? Size{} : Size{{value.at(0).get<int>(), value.at(1).get<int>()}};
  }
  return entries;
}

// The pictures the build found to have words: they have a version in every
// language.
std::set<std::string> picturesWithWords() {
  std::ifstream in(LUMENARY_ARTWORK_REPORT);
  std::set<std::string> files;
  // Without a report the set stays empty. registered() then adds no language versions, and any
  // that the manifest lists are reported as not made.
  if (in) {
    const nlohmann::json report = nlohmann::json::parse(in);
    for (const auto& [file, entry] : report.items()) {
      if (!entry.at("words").empty()) {
        files.insert(file);
      }
    }
  }
  return files;
}

// Builds the same kind of map as manifest(), so the two can be compared entry by entry. The checks
// inside are EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that
// returns a value.
std::map<std::string, Size> registered() {
  std::map<std::string, Size> entries;
  const auto worded = picturesWithWords();
  for (const auto& group : groups()) {
    for (const auto& p : group.pictures) {
      EXPECT_TRUE(entries.emplace(p.file, Size{{p.width, p.height}}).second)
          << "registered twice: " << p.file;
      if (worded.contains(p.file)) {
        for (const auto language : lumenary::artwork::kLanguages) {
          if (language != lumenary::artwork::kCommonLanguage) {
            // A language version keeps the content size of its common file: images/iris.png also
            // gives images/ja/iris.png with the same width and height.
            entries.emplace(lumenary::artwork::languageFile(p.file, language), Size{{p.width, p.height}});
          }
        }
      }
    }
    for (const auto& f : group.files) {
      EXPECT_TRUE(entries.emplace(f.file, Size{}).second) << "registered twice: " << f.file;
    }
  }
  return entries;
}

// A file that cannot be opened gives an empty vector, which the resource test takes as "not
// built".
std::vector<unsigned char> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads two bytes with the high one first: 0x01, 0x2c gives 300. It does not check the range, so
// callers must know that at + 1 lies inside the data.
unsigned be16(const std::vector<unsigned char>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

// Pixel size from a PNG header or a JPEG frame header.
std::optional<std::pair<int, int>> pixelSize(const std::vector<unsigned char>& b) {
  static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G'};
  // The width fills bytes 16 to 19 and the height bytes 20 to 23, after the 8-byte signature and
  // the length and type of the first chunk. The size check keeps all of these reads in range.
  if (b.size() > 24 && std::equal(std::begin(png), std::end(png), b.begin())) {
    return std::pair{static_cast<int>((be16(b, 16) << 16) | be16(b, 18)),
                     static_cast<int>((be16(b, 20) << 16) | be16(b, 22))};
  }
  if (b.size() > 4 && b[0] == 0xff && b[1] == 0xd8) {
    std::size_t at = 2;
    // Starts after the two-byte start marker and steps from segment to segment. The bound covers
    // the furthest read below, byte at + 8.
    while (at + 9 < b.size() && b[at] == 0xff) {
      const unsigned marker = b[at + 1];
      if (marker >= 0xc0 && marker <= 0xc2) {
        // The frame header stores the height before the width, so the later offset comes first in
        // the pair.
        return std::pair{static_cast<int>(be16(b, at + 7)), static_cast<int>(be16(b, at + 5))};
      }
      // The stored length counts its own two bytes but not the two of the marker: a segment of
      // length 16 at offset 2 is followed by one at 20.
      at += 2 + be16(b, at + 2);
    }
  }
  return std::nullopt;
}

}  // namespace

TEST(Manifest, ListsExactlyWhatTheGeneratorMakes) {
  const auto listed = manifest();
  const auto made = registered();
  for (const auto& [file, size] : listed) {
    const auto it = made.find(file);
    if (it == made.end()) {
      ADD_FAILURE() << "in the manifest but not made: " << file;
    } else {
      EXPECT_EQ(it->second, size) << "content size differs for " << file;
    }
  }
  // Sizes were compared in the first loop, so only names missing from the manifest are left to
  // find.
  for (const auto& [file, size] : made) {
    EXPECT_TRUE(listed.contains(file)) << "made but not in the manifest: " << file;
  }
}

TEST(Manifest, PicturesHaveKnownFormatsAndPlaces) {
  for (const auto& [file, size] : registered()) {
    if (!size) {
      continue;
    }
    EXPECT_TRUE(file.ends_with(".png") || file.ends_with(".jpg")) << file;
    EXPECT_GT(size->first, 0) << file;
    EXPECT_GT(size->second, 0) << file;
  }
}

TEST(Resources, EveryPictureIsBuiltAtItsContentSizeAndAtTwice) {
  const fs::path resources = LUMENARY_RESOURCES_DIR;
  for (const auto& [file, size] : manifest()) {
    if (!size) {
      ASSERT_FALSE(readFile(resources / file).empty()) << "not built: " << file;
      continue;
    }
    for (const int density : {1, kPixelScale}) {
      const std::string made = densityFile(file, density);
      const auto bytes = readFile(resources / made);
      ASSERT_FALSE(bytes.empty()) << "not built: " << made;
      const auto pixels = pixelSize(bytes);
      ASSERT_TRUE(pixels.has_value()) << "not a PNG or JPEG: " << made;
      EXPECT_EQ(pixels->first, size->first * density) << made;
      EXPECT_EQ(pixels->second, size->second * density) << made;
      // pixelSize has accepted the data by now, so the first byte is 0xff for a JPEG or 0x89 for a
      // PNG.
      EXPECT_EQ(file.ends_with(".jpg"), bytes[0] == 0xff) << "format does not match the name: " << made;
    }
  }
}

TEST(Densities, NamesAndReduction) {
  EXPECT_EQ(densityFile("images/x.png", 1), "images/x.png");
  EXPECT_EQ(densityFile("images/x.png", 2), "images/x@2x.png");
  EXPECT_EQ(densityFile("images/de/menu.jpg", 2), "images/de/menu@2x.jpg");
  EXPECT_EQ(densityFile("num0.png", 2), "num0@2x.png");
  // The dot in v1.2 belongs to a folder and starts no extension, so the density mark goes at the
  // very end.
  EXPECT_EQ(densityFile("images/v1.2/x", 2), "images/v1.2/x@2x");

  // A 2x2 block becomes its average; an odd edge keeps its last pixels.
  lumenary::artwork::SurfacePtr big = lumenary::artwork::makeSurface(5, 2);
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(big.get()));
  // Cairo gives the stride in bytes and may pad rows, so the second row is found by stride and not
  // by width.
  const int stride = cairo_image_surface_get_stride(big.get()) / 4;
  const std::uint32_t row0[5] = {0xff000000, 0xffffffff, 0x80808080, 0x80808080, 0xff102030};
  const std::uint32_t row1[5] = {0xff000000, 0xffffffff, 0x00000000, 0x00000000, 0xff102030};
  for (int x = 0; x < 5; ++x) {
    px[x] = row0[x];
    px[stride + x] = row1[x];
  }
  cairo_surface_mark_dirty(big.get());
  const lumenary::artwork::SurfacePtr small = halve(big.get());
  ASSERT_EQ(cairo_image_surface_get_width(small.get()), 2);
  ASSERT_EQ(cairo_image_surface_get_height(small.get()), 1);
  const auto* out = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(small.get()));
  // Two black and two white pixels average 127.5 a channel, rounded up to 0x80, while alpha stays
  // 0xff.
  EXPECT_EQ(out[0], 0xff808080u);
  // Two pixels of 0x80 and two of 0 average 0x40 in all four channels. The fifth column has no
  // part in this value.
  EXPECT_EQ(out[1], 0x40404040u);
}
