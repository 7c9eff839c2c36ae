/*
 * Composes four fixed screens from the registered pictures and saves each as a 960 x 640 PNG.
 * screens() holds the layouts as plain data, and writeMockups paints each one in order: black,
 * then the pictures in list order, then the labels on top. Pictures are looked up by file name
 * through find, and a name that is not registered is left out without stopping the screen.
 */
#include "mockups.h"

#include <fstream>
#include <string>
#include <vector>

#include "draw.h"
#include "encode.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

struct Placed {
  std::string file;
  double x, y, w, h;  // top-left corner and size in content units
};

struct Label {
  std::string text;
  double x, y, w, h, size;  // a text button as the scenes draw it: black box, white text
};

// The order of pictures is the paint order, so a background has to come first; name ends up in the
// output file's name.
struct Screen {
  std::string name;
  std::vector<Placed> pictures;
  std::vector<Label> labels;
};

// Gives the first match in registry order, or null when there is none; the caller does not own the
// result.
const Picture* find(const std::string& file) {
  for (const Group& g : groups()) {
    for (const Picture& p : g.pictures) {
      if (p.file == file) {
        return &p;
      }
    }
  }
  return nullptr;
}

std::vector<Screen> screens() {
  // Larger than the screen and centred on it: it spans -90 to 1050 across and -41 to 681 down, so
  // 90 and 41 units are cut off at each side.
  const Placed background{"images/menu.jpg", -90, -41, 1140, 722};
  std::vector<Screen> list;
  // The arrow is placed by its centre, (845, 533), less half its size, which puts its corner at
  // (822.5, 514).
  list.push_back({"start",
                  {background,
                   {"images/title.png", 40, 20, 485, 214},
                   {"images/expn.png", 87, 319, 127, 127},
                   {"images/tipsn.png", 347, 449, 127, 127},
                   {"images/quizn.png", 87, 449, 127, 127},
                   {"images/evtn.png", 217, 319, 127, 127},
                   {"images/evcp.png", 217, 449, 127, 127},
                   {"images/lang_u.png", 786, 346, 120, 75},
                   {"images/fb.png", 840, 236, 64, 64},
                   {"images/arrow.png", 845 - 22.5, 533 - 19, 45, 38}},
                  {{"Start", 555, 489, 331, 86, 45}, {"About", 764, 35, 200, 40, 30}}});
  Screen language{
      "language",
      {background, {"images/language.png", 38, 28, 884, 584}, {"images/croku.png", 790, 560, 58, 32}},
      {}};
  // Columns are 165 apart and the lower three rows 100 apart, which leaves gaps of 45 and 20
  // around flags of 120 x 80.
  const std::vector<std::pair<std::string, std::pair<double, double>>> flags = {
      {"us", {95, 80}},   {"es", {95, 220}}, {"jp", {260, 220}}, {"cn", {425, 220}}, {"kr", {590, 220}},
      {"ru", {755, 220}}, {"pt", {95, 320}}, {"de", {260, 320}}, {"it", {425, 320}}, {"fr", {590, 320}},
      {"fi", {755, 320}}, {"id", {95, 420}}, {"my", {260, 420}}, {"no", {425, 420}}};
  for (const auto& [code, at] : flags) {
    language.pictures.push_back(
        {"images/" + code + (code == "de" ? "_i" : "") + ".png", at.first, at.second, 120, 80});
  }
  // The list takes a copy, so the flags must be added before this.
  list.push_back(language);
  list.push_back({"about",
                  {background,
                   {"images/credits.png", 38, 28, 884, 584},
                   {"images/croku.png", 790, 560, 58, 32},
                   {"images/rateu.png", 660, 560, 110, 32}},
                  {}});
  Screen basics{
      "list", {{"images/bkg3.jpg", -90, -41, 1140, 722}, {"images/back.png", 785, 495, 150, 140}}, {}};
  // Rows are 83 apart and 75 tall, leaving 8 between them; the tops run from 60 to 392. The third
  // row alone gets the other icon.
  for (int i = 0; i < 5; ++i) {
    const double top = 60 + 83 * i;
    basics.labels.push_back({"Chapter " + std::to_string(i + 1), 40, top, 480, 75, 40});
    basics.pictures.push_back({i == 2 ? "images/dn.png" : "images/play.png", 43.5, top + 25.5, 25, 25});
  }
  list.push_back(basics);
  return list;
}

}  // namespace

int writeMockups(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int written = 0;
  for (const Screen& screen : screens()) {
    SurfacePtr surface = makeSurface(960, 640);
    ContextPtr owner = makeContext(surface.get());
    cairo_t* cr = owner.get();
    setColor(cr, palette::black);
    cairo_paint(cr);
    for (const Placed& placed : screen.pictures) {
      const Picture* picture = find(placed.file);
      // The screen is still written and counted, with a gap where the picture would be.
      if (picture == nullptr) {
        continue;
      }
      const SurfacePtr pixels = drawPicture(*picture);
      // Lives for one turn of the loop, so the shift and scale do not carry over to the next
      // picture or the labels.
      SavedState saved{cr};
      cairo_translate(cr, placed.x, placed.y);
      // Each axis has its own factor, so the picture is stretched to fill its box: 100 x 100
      // content in a 120 x 80 box is widened by 1.2 and flattened to 0.8.
      cairo_scale(cr, placed.w / (picture->width * kPixelScale), placed.h / (picture->height * kPixelScale));
      cairo_set_source_surface(cr, pixels.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
    for (const Label& label : screen.labels) {
      cairo_rectangle(cr, label.x, label.y, label.w, label.h);
      setColor(cr, hex(0x000000, 0.5));
      cairo_fill(cr);
      // A thin bar left of the box with a gap of 1: for a box at 555 it covers 550 to 554.
      cairo_rectangle(cr, label.x - 5, label.y, 4, label.h);
      setColor(cr, palette::white);
      cairo_fill(cr);
      // The height depends on both box and type size: for "Start", 489 + 47.3 + 15.75 = 552.05,
      // centred across at 720.5.
      text(cr, label.text, label.x + label.w / 2, label.y + label.h * 0.55 + label.size * 0.35,
           {Font::Sans, label.size, palette::white, Align::Center});
    }
    const auto bytes = encodePng(surface.get());
    std::ofstream out(folder / ("mockup-" + screen.name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ++written;
  }
  return written;
}

}  // namespace lumenary::artwork
