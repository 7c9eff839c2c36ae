/*
 * Turns the registered pictures into labelled sheets, one language and one group at a time, so a
 * sheet never mixes either. writeContactSheets only does arithmetic: it walks a cursor along rows
 * and collects cells until the next picture would run too low. Its flush step then hands the cells
 * to writeSheet, which draws, encodes and saves them, and resets the cursor for the next page.
 */
#include "contact.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "draw.h"
#include "encode.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double kSheetWidth = 1500;
// Limits where a picture's label may end, not the sheet itself: the bottom gap comes on top, and a
// single taller picture still gets its own taller sheet.
constexpr double kMaxSheetHeight = 1100;
constexpr double kGap = 16;
constexpr double kLabel = 26;
// Pictures wider than this are shown scaled down (the label says so).
constexpr double kMaxCell = 720;

// The pointers are borrowed from the registry; x, y, w and h frame the picture as shown, without
// the label below it.
struct Cell {
  const Group* group;
  const Picture* picture;
  double x, y, w, h;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  SavedState saved{cr};
  // The clip confines the paint to this cell and cuts off squares that overrun its right and
  // bottom edges.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  setColor(cr, hex(0x8a8f98));
  cairo_paint(cr);
  setColor(cr, hex(0x767b84));
  constexpr double s = 8;
  for (double yy = y; yy < y + h; yy += s) {
    // Odd rows start one square in: at yy - y = 8 the row index is 1, so xx begins at x + 8.
    for (double xx = x + (static_cast<int>((yy - y) / s) % 2) * s; xx < x + w; xx += 2 * s) {
      cairo_rectangle(cr, xx, yy, s, s);
    }
  }
  cairo_fill(cr);
}

void writeSheet(const std::filesystem::path& file, const std::vector<Cell>& cells, double height,
                std::string_view language) {
  SurfacePtr sheet = makeSurface(static_cast<int>(kSheetWidth), static_cast<int>(height));
  ContextPtr owner = makeContext(sheet.get());
  cairo_t* cr = owner.get();
  setColor(cr, hex(0x30333a));
  cairo_paint(cr);
  for (const Cell& c : cells) {
    checkerboard(cr, c.x, c.y, c.w, c.h);
    DrawingRecord record;
    record.group = c.group->name;
    record.language = std::string(language);
    const SurfacePtr pixels = drawPicture(*c.picture, &record);
    {
      SavedState saved{cr};
      cairo_translate(cr, c.x, c.y);
      // One factor serves both axes because w and h were zoomed and capped in proportion.
      const double scale = c.w / (c.picture->width * kPixelScale);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, pixels.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
    std::string label = languageFile(c.picture->file, language) + "  " + std::to_string(c.picture->width) +
                        "x" + std::to_string(c.picture->height);
    if (c.w < c.picture->width) {
      label += " (shown smaller)";
    } else if (c.w > c.picture->width) {
      label += " (magnified)";
    }
    TextStyle style{Font::Sans, 12, palette::paper, Align::Left};
    // Labels may be wider than a narrow picture; the 150 minimum slot in writeContactSheets keeps
    // 140 clear of the neighbour.
    style.size = fittedSize(cr, label, style, std::max(c.w, 140.0));
    text(cr, label, c.x, c.y + c.h + 16, style);
  }
  const auto bytes = encodePng(sheet.get());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int writeContactSheets(const std::filesystem::path& folder, std::string_view only, double zoom,
                       const std::set<std::string>& worded, const std::set<std::string>& languages) {
  int sheets = 0;
  for (const std::string_view language : kLanguages) {
    const bool common = language == kCommonLanguage;
    // The common language is filtered too, so it must be named whenever the set is not empty.
    if (!languages.empty() && !languages.contains(std::string(language))) {
      continue;
    }
    const std::filesystem::path into = common ? folder : folder / language;
    std::filesystem::create_directories(into);
    for (const Group& group : groups()) {
      std::vector<Cell> cells;
      double x = kGap;
      double y = kGap;
      double rowHeight = 0;
      int page = 0;
      const auto flush = [&] {
        if (cells.empty()) {
          return;
        }
        ++page;
        writeSheet(into / (group.name + "-" + std::to_string(page) + ".png"), cells,
                   y + rowHeight + kLabel + kGap, language);
        ++sheets;
        cells.clear();
        x = kGap;
        y = kGap;
        rowHeight = 0;
      };
      for (const Picture& p : group.pictures) {
        if ((!only.empty() && p.file.find(only) == std::string::npos) ||
            (!common && !worded.contains(p.file))) {
          continue;
        }
        double w = p.width * zoom;
        double h = p.height * zoom;
        // A 1000 x 500 picture at zoom 1 becomes 720 x 360; h goes first because it needs the old
        // w.
        if (w > kMaxCell) {
          h *= kMaxCell / w;
          w = kMaxCell;
        }
        const double cellWidth = std::max(w, 150.0);
        // With 720 wide pictures, the second starts at 752 and ends at 1472, within 1484; the
        // third would start at 1488 and wraps.
        if (x + cellWidth > kSheetWidth - kGap) {
          x = kGap;
          y += rowHeight + kLabel + kGap;
          rowHeight = 0;
        }
        // Tested after the wrap, since that moves y. Without the check for empty cells, an
        // oversized picture would ask for a pointless flush.
        if (y + h + kLabel > kMaxSheetHeight && !cells.empty()) {
          flush();
        }
        cells.push_back({&group, &p, x, y, w, h});
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, h);
      }
      // Writes the last, partly filled sheet; does nothing if no picture of the group matched.
      flush();
    }
  }
  return sheets;
}

}  // namespace lumenary::artwork
