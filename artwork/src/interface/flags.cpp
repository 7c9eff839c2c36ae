// The language screen's flags, each by its official construction, fitted into
// the 120 by 80 flag buttons at its own proportions; the pressed forms are
// dimmed and framed in amber.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "look.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

void band(cairo_t* cr, double x, double y, double w, double h, Color c) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, c);
  cairo_fill(cr);
}

// Each flag draws itself into (0, 0, w, h) where w / h is its official ratio.
using FlagDraw = void (*)(cairo_t* cr, double w, double h);

void unitedStates(cairo_t* cr, double w, double h) {
  const Color red = hex(0xb22234);
  const Color blue = hex(0x3c3b6e);
  for (int i = 0; i < 13; ++i) {
    band(cr, 0, i * h / 13, w, h / 13 + 0.01, i % 2 == 0 ? red : palette::white);
  }
  // Canton: 7 stripes high and 0.76 of the flag's height wide.
  const double cw = 0.76 * h;
  const double ch = 7 * h / 13;
  band(cr, 0, 0, cw, ch, blue);
  // 50 stars in nine rows of six and five, on a grid of 12 by 10 steps.
  const double gx = cw / 12;
  const double gy = ch / 10;
  const double r = 0.0616 * h / 2;
  setColor(cr, palette::white);
  for (int row = 0; row < 9; ++row) {
    for (int col = (row % 2 == 0) ? 1 : 2; col <= 11; col += 2) {
      star(cr, col * gx, (row + 1) * gy, r, r * 0.382, 5);
    }
  }
  cairo_fill(cr);
}

void spain(cairo_t* cr, double w, double h) {
  const Color red = hex(0xaa151b);
  const Color yellow = hex(0xf1bf00);
  band(cr, 0, 0, w, h / 4, red);
  band(cr, 0, h / 4, w, h / 2, yellow);
  band(cr, 0, 3 * h / 4, w, h / 4 + 0.01, red);
  // The arms, simplified: crowned shield of the four kingdoms between the
  // two crowned pillars, 2/5 of the height tall, centred half a height from
  // the hoist.
  const double cx = h / 2;
  const double ah = 0.4 * h;
  const double sw = ah * 0.5;
  const double sh = ah * 0.62;
  const double sy = h / 2 - ah / 2 + ah * 0.3;
  const double sx = cx - sw / 2;
  const auto shield = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + sw, sy);
    cairo_line_to(cr, sx + sw, sy + sh * 0.6);
    cairo_curve_to(cr, sx + sw, sy + sh * 0.95, sx + sw * 0.6, sy + sh, cx, sy + sh);
    cairo_curve_to(cr, sx + sw * 0.4, sy + sh, sx, sy + sh * 0.95, sx, sy + sh * 0.6);
    cairo_close_path(cr);
  };
  {
    SavedState saved{cr};
    shield();
    cairo_clip(cr);
    band(cr, sx, sy, sw / 2, sh * 0.5, hex(0xc8102e));            // Castile
    band(cr, sx + sw / 2, sy, sw / 2, sh * 0.5, palette::white);  // León
    band(cr, sx, sy + sh * 0.5, sw / 2, sh * 0.5, yellow);        // Aragon
    for (int i = 0; i < 4; ++i) {
      band(cr, sx + sw * (0.05 + i * 0.12), sy + sh * 0.5, sw * 0.06, sh * 0.5, hex(0xc8102e));
    }
    band(cr, sx + sw / 2, sy + sh * 0.5, sw / 2, sh * 0.5, hex(0xc8102e));  // Navarre
    // Castle and lion as small marks; Granada at the point.
    band(cr, sx + sw * 0.14, sy + sh * 0.16, sw * 0.22, sh * 0.22, yellow);
    circle(cr, sx + sw * 0.75, sy + sh * 0.26, sw * 0.1);
    setColor(cr, hex(0x6a1b9a));
    cairo_fill(cr);
    circle(cr, sx + sw * 0.75, sy + sh * 0.74, sw * 0.11);
    setColor(cr, yellow);
    cairo_set_line_width(cr, sw * 0.04);
    cairo_stroke(cr);
    circle(cr, cx, sy + sh * 0.92, sw * 0.09);
    setColor(cr, hex(0xf6b9c0));
    cairo_fill(cr);
    circle(cr, cx, sy + sh * 0.42, sw * 0.1);
    setColor(cr, hex(0x003da5));
    cairo_fill(cr);
  }
  shield();
  setColor(cr, hex(0x7a4f00));
  cairo_set_line_width(cr, sw * 0.04);
  cairo_stroke(cr);
  // Crown over the shield.
  const double cy = sy - ah * 0.04;
  cairo_move_to(cr, sx + sw * 0.08, cy);
  cairo_line_to(cr, sx + sw * 0.02, cy - ah * 0.14);
  cairo_line_to(cr, sx + sw * 0.3, cy - ah * 0.08);
  cairo_line_to(cr, cx, cy - ah * 0.2);
  cairo_line_to(cr, sx + sw * 0.7, cy - ah * 0.08);
  cairo_line_to(cr, sx + sw * 0.98, cy - ah * 0.14);
  cairo_line_to(cr, sx + sw * 0.92, cy);
  cairo_close_path(cr);
  setColor(cr, yellow.darker(0.05));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x7a4f00));
  cairo_set_line_width(cr, sw * 0.03);
  cairo_stroke(cr);
  // The pillars of Hercules with their red scrolls.
  for (const double px : {cx - sw * 0.95, cx + sw * 0.95}) {
    const double pw = sw * 0.2;
    const double top = sy - ah * 0.05;
    const double bottom = sy + sh * 1.02;
    band(cr, px - pw / 2, top, pw, bottom - top, hex(0xd9d9d9));
    cairo_rectangle(cr, px - pw / 2, top, pw, bottom - top);
    setColor(cr, hex(0x7a4f00));
    cairo_set_line_width(cr, sw * 0.025);
    cairo_stroke(cr);
    band(cr, px - pw * 0.75, top - pw * 0.3, pw * 1.5, pw * 0.3, yellow);
    band(cr, px - pw * 0.75, bottom, pw * 1.5, pw * 0.3, yellow);
    band(cr, px - pw * 0.9, sy + sh * 0.38, pw * 1.8, pw * 0.45, hex(0xc8102e));
  }
}

void japan(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h, palette::white);
  circle(cr, w / 2, h / 2, 0.3 * h);  // diameter 3/5 of the height
  setColor(cr, hex(0xbc002d));
  cairo_fill(cr);
}

void china(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h, hex(0xee1c25));
  // The hoist's upper quarter is a grid of 15 by 10 units.
  const double u = h / 20;
  setColor(cr, hex(0xffff00));
  star(cr, 5 * u, 5 * u, 3 * u, 3 * u * 0.382, 5);
  const std::array<std::array<double, 2>, 4> small{{{10, 2}, {12, 4}, {12, 7}, {10, 9}}};
  for (const auto& s : small) {
    // One point of each small star aims at the centre of the large one.
    const double angle = std::atan2(5 - s[1], 5 - s[0]);
    star(cr, s[0] * u, s[1] * u, u, u * 0.382, 5, angle + pi / 2);
  }
  cairo_fill(cr);
}

void korea(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h, palette::white);
  const Color red = hex(0xcd2e3a);
  const Color blue = hex(0x0047a0);
  const double d = h / 2;  // the taegeuk's diameter
  const double r = d / 2;
  const double cx = w / 2;
  const double cy = h / 2;
  // The taegeuk's axis lies along the diagonal from the upper hoist corner.
  const double axis = std::atan2(h, w);
  {
    SavedState saved{cr};
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, axis);
    circle(cr, 0, 0, r);
    setColor(cr, blue);
    cairo_fill(cr);
    // Red: the upper half, swelling below the axis on the hoist side and
    // giving way to the blue above it on the fly side.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, pi, 2 * pi);
    cairo_arc_negative(cr, r / 2, 0, r / 2, 0, -pi);
    cairo_arc(cr, -r / 2, 0, r / 2, 0, pi);
    cairo_close_path(cr);
    setColor(cr, red);
    cairo_fill(cr);
  }
  // Trigrams: bars d/2 long and d/12 thick, d/24 apart, broken by a gap of
  // d/24, starting d/4 beyond the circle on each diagonal.
  const double barLen = d / 2;
  const double barW = d / 12;
  const double gap = d / 24;
  const auto trigram = [&](double angle, std::array<bool, 3> solid) {
    SavedState saved{cr};
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    setColor(cr, palette::black);
    for (int i = 0; i < 3; ++i) {
      const double x = r + d / 4 + i * (barW + gap);
      if (solid[static_cast<std::size_t>(i)]) {
        cairo_rectangle(cr, x, -barLen / 2, barW, barLen);
      } else {
        cairo_rectangle(cr, x, -barLen / 2, barW, (barLen - gap) / 2);
        cairo_rectangle(cr, x, gap / 2, barW, (barLen - gap) / 2);
      }
    }
    cairo_fill(cr);
  };
  const double diag = std::atan2(h, w);
  trigram(pi + diag, {true, true, true});   // geon, upper hoist
  trigram(diag, {false, false, false});     // gon, lower fly
  trigram(-diag, {false, true, false});     // gam, upper fly
  trigram(pi - diag, {true, false, true});  // ri, lower hoist
}

void russia(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h / 3, palette::white);
  band(cr, 0, h / 3, w, h / 3, hex(0x0039a6));
  band(cr, 0, 2 * h / 3, w, h / 3 + 0.01, hex(0xd52b1e));
}

void portugal(cairo_t* cr, double w, double h) {
  const Color yellow = hex(0xffe000);
  band(cr, 0, 0, w * 2 / 5, h, hex(0x006600));
  band(cr, w * 2 / 5, 0, w * 3 / 5, h, hex(0xff0000));
  // Armillary sphere, half the height across, centred on the boundary.
  const double cx = w * 2 / 5;
  const double cy = h / 2;
  const double r = h / 4;
  cairo_set_line_width(cr, r * 0.09);
  setColor(cr, yellow);
  circle(cr, cx, cy, r);
  cairo_stroke(cr);
  for (const double k : {0.35, 0.75}) {
    {
      SavedState squeezed{cr};
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1, k);
      circle(cr, 0, 0, r);
    }
    cairo_stroke(cr);
  }
  {
    SavedState saved{cr};
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -pi / 7);
    cairo_scale(cr, 1, 0.3);
    circle(cr, 0, 0, r);
  }
  setColor(cr, yellow);
  cairo_stroke(cr);
  // The shield: red border with seven castles around white with five quinas.
  const double sw = r * 1.1;
  const double sh = r * 1.25;
  const double sx = cx - sw / 2;
  const double sy = cy - sh / 2;
  const auto shield = [&](double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx + inset, sy + inset);
    cairo_line_to(cr, sx + sw - inset, sy + inset);
    cairo_line_to(cr, sx + sw - inset, sy + sh * 0.6);
    cairo_curve_to(cr, sx + sw - inset, sy + sh - inset, cx, sy + sh - inset, cx, sy + sh - inset);
    cairo_curve_to(cr, cx, sy + sh - inset, sx + inset, sy + sh - inset, sx + inset, sy + sh * 0.6);
    cairo_close_path(cr);
  };
  shield(0);
  setColor(cr, hex(0xff0000));
  cairo_fill_preserve(cr);
  setColor(cr, yellow);
  cairo_set_line_width(cr, r * 0.04);
  cairo_stroke(cr);
  shield(sw * 0.2);
  setColor(cr, palette::white);
  cairo_fill(cr);
  const std::array<std::array<double, 2>, 5> quinas{
      {{0.5, 0.24}, {0.29, 0.46}, {0.5, 0.46}, {0.71, 0.46}, {0.5, 0.68}}};
  setColor(cr, hex(0x003399));
  for (const auto& q : quinas) {
    roundedRect(cr, sx + sw * q[0] - sw * 0.075, sy + sh * q[1] - sw * 0.09, sw * 0.15, sw * 0.18, sw * 0.04);
  }
  cairo_fill(cr);
  const std::array<std::array<double, 2>, 7> castles{
      {{0.1, 0.09}, {0.5, 0.09}, {0.9, 0.09}, {0.1, 0.45}, {0.9, 0.45}, {0.25, 0.82}, {0.75, 0.82}}};
  setColor(cr, yellow);
  for (const auto& c : castles) {
    cairo_rectangle(cr, sx + sw * c[0] - sw * 0.05, sy + sh * c[1] - sw * 0.05, sw * 0.1, sw * 0.1);
  }
  cairo_fill(cr);
}

void germany(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h / 3, palette::black);
  band(cr, 0, h / 3, w, h / 3, hex(0xdd0000));
  band(cr, 0, 2 * h / 3, w, h / 3 + 0.01, hex(0xffce00));
}

void italy(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w / 3, h, hex(0x009246));
  band(cr, w / 3, 0, w / 3, h, palette::white);
  band(cr, 2 * w / 3, 0, w / 3 + 0.01, h, hex(0xce2b37));
}

void france(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w / 3, h, hex(0x002654));
  band(cr, w / 3, 0, w / 3, h, palette::white);
  band(cr, 2 * w / 3, 0, w / 3 + 0.01, h, hex(0xce1126));
}

void finland(cairo_t* cr, double w, double h) {
  // 18 by 11 units: the cross is 3 wide, its upright 5 units from the hoist.
  const double u = h / 11;
  band(cr, 0, 0, w, h, palette::white);
  setColor(cr, hex(0x002f6c));
  cairo_rectangle(cr, 5 * u, 0, 3 * u, h);
  cairo_rectangle(cr, 0, 4 * u, w, 3 * u);
  cairo_fill(cr);
}

void indonesia(cairo_t* cr, double w, double h) {
  band(cr, 0, 0, w, h / 2, hex(0xff0000));
  band(cr, 0, h / 2, w, h / 2, palette::white);
}

void malaysia(cairo_t* cr, double w, double h) {
  const double s = h / 14;
  for (int i = 0; i < 14; ++i) {
    band(cr, 0, i * s, w, s + 0.01, i % 2 == 0 ? hex(0xcc0001) : palette::white);
  }
  // Canton: half the length and eight stripes deep.
  const double ch = 8 * s;
  band(cr, 0, 0, w / 2, ch, hex(0x010066));
  const Color yellow = hex(0xffcc00);
  const double cy = ch / 2;
  // The crescent: the outer disc, cut by the inner one in the canton's blue.
  circle(cr, ch * 0.72, cy, ch * 0.375);
  setColor(cr, yellow);
  cairo_fill(cr);
  circle(cr, ch * 0.82, cy, ch * 0.32);
  setColor(cr, hex(0x010066));
  cairo_fill(cr);
  // Fourteen-pointed star.
  star(cr, ch * 1.29, cy, ch * 0.35, ch * 0.35 * 0.5, 14);
  setColor(cr, yellow);
  cairo_fill(cr);
}

void norway(cairo_t* cr, double w, double h) {
  // 22 by 16 units: red fields 6 by 6 and 12 by 6, a white cross 4 wide with a
  // blue cross 2 wide inside it.
  const double u = h / 16;
  band(cr, 0, 0, w, h, hex(0xba0c2f));
  setColor(cr, palette::white);
  cairo_rectangle(cr, 6 * u, 0, 4 * u, h);
  cairo_rectangle(cr, 0, 6 * u, w, 4 * u);
  cairo_fill(cr);
  setColor(cr, hex(0x00205b));
  cairo_rectangle(cr, 7 * u, 0, 2 * u, h);
  cairo_rectangle(cr, 0, 7 * u, w, 2 * u);
  cairo_fill(cr);
}

struct Flag {
  const char* code;  // the file name's stem
  double ratio;      // length over height
  FlagDraw draw;
};

constexpr std::array kFlags{
    Flag{"us", 19.0 / 10, unitedStates}, Flag{"es", 3.0 / 2, spain},     Flag{"jp", 3.0 / 2, japan},
    Flag{"cn", 3.0 / 2, china},          Flag{"kr", 3.0 / 2, korea},     Flag{"ru", 3.0 / 2, russia},
    Flag{"pt", 3.0 / 2, portugal},       Flag{"de", 5.0 / 3, germany},   Flag{"it", 3.0 / 2, italy},
    Flag{"fr", 3.0 / 2, france},         Flag{"fi", 18.0 / 11, finland}, Flag{"id", 3.0 / 2, indonesia},
    Flag{"my", 2.0, malaysia},           Flag{"no", 22.0 / 16, norway},
};

DrawFunction flagButton(const Flag& flag, bool pressed) {
  return [&flag, pressed](cairo_t* cr, double w, double h) {
    const double m = 3;
    double fw = w - 2 * m;
    double fh = fw / flag.ratio;
    if (fh > h - 2 * m) {
      fh = h - 2 * m;
      fw = fh * flag.ratio;
    }
    const double x = (w - fw) / 2;
    const double y = (h - fh) / 2 + (pressed ? 1 : 0);
    if (!pressed) {
      softShadow(cr, x, y, fw, fh, 1, 2.5, 1.5, 0.5);
    }
    {
      SavedState saved{cr};
      cairo_rectangle(cr, x, y, fw, fh);
      cairo_clip(cr);
      cairo_translate(cr, x, y);
      flag.draw(cr, fw, fh);
      if (pressed) {
        cairo_rectangle(cr, 0, 0, fw, fh);
        setColor(cr, hex(0x000000, 0.3));
        cairo_fill(cr);
      }
    }
    cairo_rectangle(cr, x + 0.25, y + 0.25, fw - 0.5, fh - 0.5);
    setColor(cr, hex(0x000000, 0.45));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    if (pressed) {
      roundedRect(cr, x - 1.5, y - 1.5, fw + 3, fh + 3, 2);
      setColor(cr, palette::amber);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  };
}

std::vector<Picture> flagPictures() {
  std::vector<Picture> pictures;
  for (const Flag& f : kFlags) {
    const std::string stem = std::string("images/") + f.code;
    pictures.push_back({stem + ".png", 120, 80, flagButton(f, false)});
    pictures.push_back({stem + "_i.png", 120, 80, flagButton(f, true)});
  }
  return pictures;
}

const GroupRegistration registration{Group{"flags", flagPictures()}};

}  // namespace
}  // namespace lumenary::artwork
