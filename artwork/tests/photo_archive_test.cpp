// Photos kept in a resource archive are found by their path in its tree of
// names; what cannot be read as a photo is refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "photo.h"

using lumenary::artwork::photo::archiveEntry;

namespace {

void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out += static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

// An archive (format 3) with the folder "pics" holding "sea.webp" (stored as
// it is) and "note.txt" (stored compressed).
std::string fixture() {
  std::string names;
  const auto name = [&](const std::string& text) {
    const std::size_t at = names.size();
    put(names, text.size(), 2);
    put(names, 0, 4);  // the hash, not needed to find a name
    for (const char c : text) {
      put(names, static_cast<unsigned char>(c), 2);
    }
    return at;
  };
  const std::size_t pics = name("pics"), sea = name("sea.webp"), note = name("note.txt");
  std::string data;
  put(data, 5, 4);
  data += "waves";
  const std::size_t noteAt = data.size();
  put(data, 4, 4);
  data += "zzzz";
  std::string tree;
  const auto folder = [&](std::size_t nameAt, int count, int first) {
    put(tree, nameAt, 4), put(tree, 2, 2), put(tree, count, 4), put(tree, first, 4), put(tree, 0, 8);
  };
  const auto file = [&](std::size_t nameAt, int flags, std::size_t dataAt) {
    put(tree, nameAt, 4), put(tree, flags, 2), put(tree, 0, 4), put(tree, dataAt, 4), put(tree, 0, 8);
  };
  folder(0, 1, 1);  // the root
  folder(pics, 2, 2);
  file(sea, 0, 0);
  file(note, 1, noteAt);
  std::string archive = "qres";
  const std::size_t header = 24;
  put(archive, 3, 4);
  put(archive, header + data.size() + names.size(), 4);  // tree
  put(archive, header, 4);                               // data
  put(archive, header + data.size(), 4);                 // names
  put(archive, 0, 4);
  return archive + data + names + tree;
}

}  // namespace

TEST(PhotoArchive, FindsAFileByItsPath) { EXPECT_EQ(archiveEntry(fixture(), "pics/sea.webp"), "waves"); }

TEST(PhotoArchive, RefusesWhatIsNoStoredFile) {
  const std::string archive = fixture();
  for (const char* path : {"pics/lake.webp", "sea.webp", "pics/sea.webp/more", "pics", "pics/note.txt"}) {
    EXPECT_THROW(archiveEntry(archive, path), std::runtime_error) << path;
  }
  EXPECT_THROW(archiveEntry("not an archive at all", "pics/sea.webp"), std::runtime_error);
  EXPECT_THROW(archiveEntry(archive.substr(0, 30), "pics/sea.webp"), std::runtime_error);
}
