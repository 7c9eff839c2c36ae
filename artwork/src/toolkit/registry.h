// The table of everything the generator makes. Each picture group (one source
// file per group) registers its pictures and data files once, at start-up, with
// a file-scope GroupRegistration; the generator and the tests read the table.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumenary::artwork {

// Pictures are drawn at twice their content size and shipped at that density
// ("x@2x.png") and at their content size ("x.png", reduced from the drawing);
// the engine picks the one that suits the screen.
inline constexpr int kPixelScale = 2;

// Draws a picture in content units: the context is already scaled, so (0, 0)
// to (width, height) is the whole picture whatever the pixel scale.
using DrawFunction = std::function<void(cairo_t* cr, double width, double height)>;

struct Picture {
  std::string file;  // path in the resources folder, e.g. "images/back.png"; .png or .jpg
  int width = 0;     // content size
  int height = 0;
  DrawFunction draw;
  std::string note = {};  // why the size is what it is, where nothing prescribes it
};

// Any other file the app loads (sounds, data): made as raw bytes.
struct DataFile {
  std::string file;
  std::function<std::vector<std::uint8_t>()> make;
};

struct Group {
  std::string name;
  std::vector<Picture> pictures;
  std::vector<DataFile> files = {};
};

void registerGroup(Group group);

// All registered groups, sorted by name so that every run is in the same order.
const std::vector<Group>& groups();

struct GroupRegistration {
  explicit GroupRegistration(Group group) { registerGroup(std::move(group)); }
};

}  // namespace lumenary::artwork
