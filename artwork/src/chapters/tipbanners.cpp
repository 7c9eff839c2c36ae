// The tip pages' title banners: a card in the interface's style that names the
// page's subject with the label of its entry in the category menu, below the
// category's own name and sign. The words are the menu's own strings, drawn
// in every language, so a banner always reads as the entry that led to it.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "icons.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

enum class Category { Travel, Wildlife, People, Sports, Creative };

// The strings (key, number) that title a banner and the category it sits in.
struct Label {
  const char* key;
  int number;
};
struct BannerText {
  std::vector<Label> labels;  // a banner that several pages share names them all
  Category category;
};

// The category's number in the tips menu, whose label names it.
int categoryEntry(Category c) {
  switch (c) {
    case Category::Travel:
      return 2;
    case Category::Wildlife:
      return 3;
    case Category::People:
      return 4;
    case Category::Sports:
      return 5;
    case Category::Creative:
      return 6;
  }
  return 1;
}

// --- category signs, line icons in the banner's header ----------------------

void stroke(cairo_t* cr, Color c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A plane seen from above, nose up and to the right.
void plane(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, pi / 4);
  cairo_scale(cr, s / 100, s / 100);
  cairo_move_to(cr, 0, -46);
  cairo_curve_to(cr, 7, -46, 7, -36, 7, -30);
  cairo_line_to(cr, 7, -8);
  cairo_line_to(cr, 44, 12);
  cairo_line_to(cr, 44, 22);
  cairo_line_to(cr, 7, 12);
  cairo_line_to(cr, 7, 32);
  cairo_line_to(cr, 18, 40);
  cairo_line_to(cr, 18, 47);
  cairo_line_to(cr, 0, 42);
  cairo_line_to(cr, -18, 47);
  cairo_line_to(cr, -18, 40);
  cairo_line_to(cr, -7, 32);
  cairo_line_to(cr, -7, 12);
  cairo_line_to(cr, -44, 22);
  cairo_line_to(cr, -44, 12);
  cairo_line_to(cr, -7, -8);
  cairo_line_to(cr, -7, -30);
  cairo_curve_to(cr, -7, -36, -7, -46, 0, -46);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

// A paw print: a pad and four toes.
void paw(cairo_t* cr, double cx, double cy, double s, Color c) {
  setColor(cr, c);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + s * 0.14);
  cairo_scale(cr, 1.0, 0.82);
  circle(cr, 0, 0, s * 0.22);
  cairo_restore(cr);
  cairo_fill(cr);
  const double toes[4][2] = {{-0.3, -0.12}, {-0.12, -0.34}, {0.12, -0.34}, {0.3, -0.12}};
  for (const auto& t : toes) {
    circle(cr, cx + t[0] * s, cy + t[1] * s, s * 0.1);
    cairo_fill(cr);
  }
}

// Head and shoulders.
void person(cairo_t* cr, double cx, double cy, double s, Color c) {
  setColor(cr, c);
  circle(cr, cx, cy - s * 0.18, s * 0.18);
  cairo_fill(cr);
  cairo_move_to(cr, cx - s * 0.36, cy + s * 0.42);
  cairo_curve_to(cr, cx - s * 0.36, cy + s * 0.08, cx - s * 0.2, cy + s * 0.04, cx, cy + s * 0.04);
  cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.04, cx + s * 0.36, cy + s * 0.08, cx + s * 0.36, cy + s * 0.42);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A ball with its seams.
void ball(cairo_t* cr, double cx, double cy, double s, Color c) {
  const double r = s * 0.36;
  circle(cr, cx, cy, r);
  stroke(cr, c, s * 0.07);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  stroke(cr, c, s * 0.05);
  cairo_arc(cr, cx - r * 1.25, cy, r * 0.9, -pi / 3.2, pi / 3.2);
  stroke(cr, c, s * 0.05);
  cairo_arc(cr, cx + r * 1.25, cy, r * 0.9, pi - pi / 3.2, pi + pi / 3.2);
  stroke(cr, c, s * 0.05);
}

// A four-pointed sparkle with a small one beside it.
void sparkle(cairo_t* cr, double cx, double cy, double s, Color c) {
  setColor(cr, c);
  star(cr, cx - s * 0.06, cy + s * 0.04, s * 0.38, s * 0.09, 4);
  cairo_fill(cr);
  star(cr, cx + s * 0.3, cy - s * 0.26, s * 0.14, s * 0.04, 4);
  cairo_fill(cr);
}

void sign(cairo_t* cr, Category c, double cx, double cy, double s, Color color) {
  switch (c) {
    case Category::Travel:
      plane(cr, cx, cy, s * 0.8, color);
      break;
    case Category::Wildlife:
      paw(cr, cx, cy, s, color);
      break;
    case Category::People:
      person(cr, cx, cy, s, color);
      break;
    case Category::Sports:
      ball(cr, cx, cy, s, color);
      break;
    case Category::Creative:
      sparkle(cr, cx, cy, s, color);
      break;
  }
}

// --- the card ---------------------------------------------------------------

DrawFunction banner(BannerText t) {
  return [=](cairo_t* cr, double w, double h) {
    const double m = 5;
    const double r = 16;
    softShadow(cr, m, m, w - 2 * m, h - 2 * m, r, 5, 2, 0.55);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillWith(cr, linearGradient(0, m, 0, h - m,
                                {{0, palette::graphite.alpha(0.96)}, {1, palette::night.alpha(0.96)}}));

    // The amber header band carries the category's sign and name.
    const bool tall = h >= 150;
    const double band = tall ? h * 0.34 : 34;
    {
      SavedState saved{cr};
      roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
      cairo_clip(cr);
      cairo_rectangle(cr, 0, 0, w, m + band);
      fillWith(cr, linearGradient(0, 0, 0, m + band, {{0, palette::amberLight}, {1, palette::amber}}));
      cairo_rectangle(cr, 0, m + band, w, 2.5);
      setColor(cr, palette::amberDeep);
      cairo_fill(cr);
    }
    const double signSize = band * 0.78;
    const double bandMid = m + band / 2;
    sign(cr, t.category, m + 14 + signSize / 2, bandMid, signSize, palette::night);
    const std::string category = say("tips", categoryEntry(t.category));
    const double headLeft = m + 24 + signSize;
    const TextStyle head{Font::LatoBlack, tall ? 22.0 : 18.0, palette::night, Align::Left, 1.5};
    textBox(cr, category, headLeft, m + 3, w - m - 14 - headLeft, band - 6, head);

    // The title: the menu entry's label, on up to two lines below the band.
    std::string title;
    for (const Label& l : t.labels)
      title += (title.empty() ? "" : "\u00a0· ") + say(l.key, l.number);  // the dot ends a line
    const TextStyle style{Font::Rounded, tall ? 40.0 : 34.0, palette::paper, Align::Center};
    const double top = m + band + 2.5;
    textBox(cr, title, m + 14, top + 4, w - 2 * m - 28, h - m - top - 8, style);

    roundedRect(cr, m + 0.75, m + 0.75, w - 2 * m - 1.5, h - 2 * m - 1.5, r - 0.75);
    setColor(cr, palette::amber.alpha(0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  };
}

std::vector<Picture> pictures() {
  using C = Category;
  struct Row {
    const char* file;
    int height;
    BannerText text;
  };
  // The sports banner serves the stadium and the racing page, and the
  // lightning banner three creative pages: each names all of its pages.
  const Row rows[] = {
      {"images/trv1.png", 162, {{{"travel", 1}}, C::Travel}},
      {"images/land1.png", 162, {{{"travel", 2}}, C::Travel}},
      {"images/ct1.png", 106, {{{"travel", 3}}, C::Travel}},
      {"images/mark1.png", 106, {{{"travel", 4}}, C::Travel}},
      {"images/cult.png", 106, {{{"travel", 5}}, C::Travel}},
      {"images/se1.png", 162, {{{"travel", 6}}, C::Travel}},
      {"images/sun.png", 217, {{{"travel", 7}}, C::Travel}},
      {"images/snow.png", 162, {{{"travel", 8}}, C::Travel}},
      {"images/wild.png", 162, {{{"wildlife", 1}}, C::Wildlife}},
      {"images/bird.png", 162, {{{"wildlife", 2}}, C::Wildlife}},
      {"images/pets.png", 106, {{{"wildlife", 3}}, C::Wildlife}},
      {"images/aqrm.png", 162, {{{"wildlife", 4}}, C::Wildlife}},
      {"images/insect.png", 106, {{{"wildlife", 5}}, C::Wildlife}},
      {"images/pot1.png", 106, {{{"people", 1}}, C::People}},
      {"images/grp.png", 106, {{{"people", 3}}, C::People}},
      {"images/self.png", 106, {{{"people", 4}}, C::People}},
      {"images/child.png", 106, {{{"people", 5}}, C::People}},
      {"images/sprts.png", 162, {{{"sports", 1}, {"sports", 2}}, C::Sports}},
      {"images/ext.png", 162, {{{"sports", 4}}, C::Sports}},
      {"images/ind.png", 106, {{{"sports", 5}}, C::Sports}},
      {"images/pers.png", 106, {{{"creative", 1}}, C::Creative}},
      {"images/star.png", 162, {{{"creative", 2}}, C::Creative}},
      {"images/lightning.png", 162, {{{"creative", 3}, {"creative", 4}, {"creative", 5}}, C::Creative}},
  };
  std::vector<Picture> list;
  for (const Row& row : rows) list.push_back({row.file, 304, row.height, banner(row.text)});
  return list;
}

const GroupRegistration registration{Group{"tipbanners", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
