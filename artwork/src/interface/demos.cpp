// The viewfinder demonstrations: the camera back they stand on, the viewfinder
// frame with its information line, the exposure mark, and the tab bar with
// its selection frame and the tabs for apertures, shutter speeds and focal
// lengths.
#include <algorithm>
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

// Full-screen backgrounds are 1140 by 722; the content area sits in the middle.
constexpr double kContentLeft = (1140 - 960) / 2.0;
constexpr double kContentTop = (722 - 640) / 2.0;

// The green of the viewfinder's readouts, which the app draws in the same
// colour over the information line.
constexpr Color kLcdGreen = hex(0x8ec443);

// Where the scenes put the viewfinder and the tab bar, in content units.
constexpr double kFinderX = 70;
constexpr double kFinderY = 92;
constexpr double kFinderW = 500;
constexpr double kFinderH = 374;

// The window of the viewfinder, in its own units: the photo behind it is 488
// by 325 at (10, 9); the frame keeps an even 10-unit border on both sides.
constexpr double kWindowX = 10;
constexpr double kWindowY = 9;
constexpr double kWindowW = 480;
constexpr double kWindowH = 321;
constexpr double kInfoTop = 334;

// --- camera back ---------------------------------------------------------------------

// A grained rubber surface: many faint specks from a fixed seed, clipped to
// the current path.
void grain(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed, double density) {
  Random random{seed};
  const int count = static_cast<int>(w * h * density);
  for (int i = 0; i < count; ++i) {
    const double px = x + random.uniform(0, w);
    const double py = y + random.uniform(0, h);
    const bool light = random.next() % 2 == 0;
    cairo_rectangle(cr, px, py, 1.1, 1.1);
    setColor(cr,
             light ? hex(0xffffff, random.uniform(0.015, 0.05)) : hex(0x000000, random.uniform(0.08, 0.2)));
    cairo_fill(cr);
  }
}

void cameraBody(cairo_t* cr, double w, double h) {
  // Studio behind the camera.
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x2a2d33)}, {1, palette::night}}));
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, radialGradient(w * 0.72, 0, 0, w * 0.7,
                              {{0, palette::amber.alpha(0.16)}, {1, palette::amber.alpha(0)}}));

  const double ox = kContentLeft;
  const double oy = kContentTop;
  const double hump = ox + kFinderX + kFinderW / 2;  // the prism sits above the viewfinder
  // The body's outline: shoulders, the prism housing and the right-hand dial.
  const auto bodyPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, -20, oy + 46);
    cairo_line_to(cr, hump - 200, oy + 40);
    cairo_curve_to(cr, hump - 160, oy + 38, hump - 150, oy - 6, hump - 110, oy - 10);
    cairo_line_to(cr, hump + 110, oy - 10);
    cairo_curve_to(cr, hump + 150, oy - 6, hump + 160, oy + 38, hump + 200, oy + 40);
    cairo_line_to(cr, w + 20, oy + 50);
    cairo_line_to(cr, w + 20, h + 20);
    cairo_line_to(cr, -20, h + 20);
    cairo_close_path(cr);
  };
  softShadow(cr, -20, oy - 10, w + 40, h, 30, 14, -2, 0.5);
  bodyPath();
  fillWith(cr, linearGradient(
                   0, oy - 10, 0, h,
                   {{0, hex(0x3b3f46)}, {0.08, hex(0x2a2d33)}, {0.5, hex(0x1d1f24)}, {1, hex(0x141518)}}));
  {
    SavedState saved{cr};
    bodyPath();
    cairo_clip(cr);
    grain(cr, 0, oy + 60, w, h - oy - 60, 5, 0.05);
    // Rim light along the top edge.
    bodyPath();
    setColor(cr, hex(0xffffff, 0.14));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The top plate's seam.
    cairo_move_to(cr, -20, oy + 66);
    cairo_line_to(cr, w + 20, oy + 72);
    setColor(cr, hex(0x000000, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, -20, oy + 67.5);
    cairo_line_to(cr, w + 20, oy + 73.5);
    setColor(cr, hex(0xffffff, 0.05));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }

  // The thumb grip on the right edge: a raised rubber pad.
  {
    const double gx = ox + 935;
    roundedRect(cr, gx, oy + 110, 180, 420, 60);
    fillWith(cr, linearGradient(gx, 0, gx + 180, 0, {{0, hex(0x202227)}, {1, hex(0x17181c)}}));
    SavedState saved{cr};
    roundedRect(cr, gx, oy + 110, 180, 420, 60);
    cairo_clip_preserve(cr);
    setColor(cr, hex(0xffffff, 0.06));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    grain(cr, gx, oy + 110, 180, 420, 9, 0.18);
  }
  // The rear command dial, half hidden in the top plate at the upper right.
  {
    const double cx = ox + 880;
    const double cy = oy + 22;
    circle(cr, cx, cy, 62);
    fillWith(cr, linearGradient(0, cy - 62, 0, cy + 62, {{0, hex(0x4a4e56)}, {1, hex(0x1b1d21)}}));
    for (int i = 0; i < 72; ++i) {
      const double a = i * 2 * pi / 72;
      cairo_move_to(cr, cx + std::cos(a) * 54, cy + std::sin(a) * 54);
      cairo_line_to(cr, cx + std::cos(a) * 62, cy + std::sin(a) * 62);
    }
    setColor(cr, hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    circle(cr, cx, cy, 40);
    setColor(cr, hex(0x25282d));
    cairo_fill(cr);
  }
  // Round buttons down the right side, with plain line symbols.
  const auto button = [&](double cx, double cy, double r) {
    circle(cr, cx, cy + 1.5, r + 1);
    setColor(cr, hex(0x000000, 0.5));
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, hex(0x3a3d44)}, {1, hex(0x1c1e22)}}));
    circle(cr, cx, cy, r - 0.5);
    setColor(cr, hex(0xffffff, 0.08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  button(ox + 960, oy + 92, 16);
  button(ox + 1010, oy + 92, 16);
  // The multi-selector pad beside the grip.
  {
    const double cx = ox + 985;
    const double cy = oy + 300;
    circle(cr, cx, cy, 44);
    fillWith(cr, linearGradient(0, cy - 44, 0, cy + 44, {{0, hex(0x33363c)}, {1, hex(0x18191d)}}));
    for (int i = 0; i < 4; ++i) {
      SavedState saved{cr};
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, i * pi / 2);
      cairo_move_to(cr, 0, -36);
      cairo_line_to(cr, -6, -28);
      cairo_line_to(cr, 6, -28);
      cairo_close_path(cr);
      setColor(cr, palette::mist.alpha(0.35));
      cairo_fill(cr);
    }
    button(cx, cy, 18);
  }

  // The rubber eyecup around the viewfinder.
  {
    const double ex = ox + kFinderX - 18;
    const double ey = oy + kFinderY - 18;
    const double ew = kFinderW + 36;
    const double eh = kFinderH + 36;
    softShadow(cr, ex, ey, ew, eh, 30, 10, 4, 0.6);
    roundedRect(cr, ex, ey, ew, eh, 30);
    fillWith(cr, linearGradient(0, ey, 0, ey + eh, {{0, hex(0x2b2e34)}, {1, hex(0x101114)}}));
    SavedState saved{cr};
    roundedRect(cr, ex, ey, ew, eh, 30);
    cairo_clip(cr);
    for (int i = 1; i < 5; ++i) {
      roundedRect(cr, ex + i * 3.2, ey + i * 3.2, ew - i * 6.4, eh - i * 6.4, 30 - i * 3);
      setColor(cr, hex(0x000000, 0.35));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    roundedRect(cr, ex + 0.75, ey + 0.75, ew - 1.5, eh - 1.5, 29);
    setColor(cr, hex(0xffffff, 0.12));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }

  // The rear screen along the bottom, where the tab bar lies like a menu.
  {
    const double sx = ox + 150;
    const double sy = oy + 486;
    const double sw = 560;
    const double sh = 190;
    roundedRect(cr, sx - 8, sy - 8, sw + 16, sh + 16, 20);
    setColor(cr, hex(0x0c0d0f));
    cairo_fill(cr);
    roundedRect(cr, sx, sy, sw, sh, 12);
    fillWith(cr, linearGradient(0, sy, 0, sy + sh, {{0, hex(0x1a1e26)}, {1, hex(0x0b0c10)}}));
    SavedState saved{cr};
    roundedRect(cr, sx, sy, sw, sh, 12);
    cairo_clip(cr);
    // A soft reflection across the glass.
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + sw * 0.55, sy);
    cairo_line_to(cr, sx + sw * 0.3, sy + sh);
    cairo_line_to(cr, sx, sy + sh);
    cairo_close_path(cr);
    fillWith(cr, linearGradient(sx, sy, sx + sw * 0.5, sy + sh,
                                {{0, hex(0xffffff, 0.07)}, {1, hex(0xffffff, 0.0)}}));
  }
}

// --- viewfinder ----------------------------------------------------------------------

void viewfinderBase(cairo_t* cr, double w, double h) {
  // The frame: black all round the window, with a bevelled outer edge.
  roundedRect(cr, 0, 0, w, h, 12);
  cairo_rectangle(cr, kWindowX, kWindowY, kWindowW, kWindowH);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x0d0e10)}, {1, hex(0x050506)}}));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  roundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, 11.25);
  setColor(cr, hex(0x3a3e46));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  // Inside the window: darkening towards the edges, as through an eyepiece,
  // and the autofocus points etched on the focusing screen.
  {
    SavedState saved{cr};
    cairo_rectangle(cr, kWindowX, kWindowY, kWindowW, kWindowH);
    cairo_clip(cr);
    const double cx = kWindowX + kWindowW / 2;
    const double cy = kWindowY + kWindowH / 2;
    cairo_rectangle(cr, kWindowX, kWindowY, kWindowW, kWindowH);
    fillWith(cr, radialGradient(cx, cy, kWindowH * 0.55, kWindowW * 0.62,
                                {{0, hex(0x000000, 0)}, {1, hex(0x000000, 0.45)}}));
    const double dx = 74;
    const double dy = 52;
    const double points[][2] = {{0, 0},          {-dx, 0},        {dx, 0},       {0, -dy},
                                {0, dy},         {-2 * dx, 0},    {2 * dx, 0},   {-dx, -dy * 0.8},
                                {dx, -dy * 0.8}, {-dx, dy * 0.8}, {dx, dy * 0.8}};
    for (const auto& p : points) {
      const double px = cx + p[0];
      const double py = cy + p[1];
      roundedRect(cr, px - 8, py - 6, 16, 12, 1.5);
      setColor(cr, hex(0x000000, 0.45));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke_preserve(cr);
      setColor(cr, hex(0xffffff, 0.35));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    // The spot metering circle round the centre point.
    circle(cr, cx, cy, 34);
    setColor(cr, hex(0xffffff, 0.22));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A thin inner edge where the screen meets the frame.
    cairo_rectangle(cr, kWindowX + 0.5, kWindowY + 0.5, kWindowW - 1, kWindowH - 1);
    setColor(cr, hex(0x000000, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }

  // The information line: the fixed marks around the readouts (shutter at
  // 84, aperture at 165, exposure at 260, ISO at 425; the app draws them).
  const double scaleY = 369.5;
  const double mid = 259.5;  // the exposure mark's centre line
  const double step = 20;
  cairo_move_to(cr, mid - 2 * step - 2, scaleY);
  cairo_line_to(cr, mid + 2 * step + 2, scaleY);
  setColor(cr, kLcdGreen);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int i = -4; i <= 4; ++i) {
    const double x = mid + i * step / 2;
    const double len = i % 2 == 0 ? 5 : 2.5;
    cairo_rectangle(cr, x - 0.75, scaleY - len, 1.5, len);
  }
  cairo_fill(cr);
  textCentered(cr, "\u2212", mid - 2 * step - 11, scaleY - 5, {Font::SansBold, 13, kLcdGreen});
  textCentered(cr, "+", mid + 2 * step + 11, scaleY - 5, {Font::SansBold, 13, kLcdGreen});
  text(cr, "ISO", 377, 364, {Font::SansBold, 10.5, kLcdGreen, Align::Right, 0.5});
  // A hairline separating the line from the window.
  cairo_rectangle(cr, 14, kInfoTop, w - 28, 0.8);
  setColor(cr, hex(0x2a2d33));
  cairo_fill(cr);
}

void exposureMark(cairo_t* cr, double w, double h) {
  roundedRect(cr, 0.5, 0, w - 1, h, 1.2);
  setColor(cr, kLcdGreen);
  cairo_fill(cr);
}

// --- tab bar -------------------------------------------------------------------------

void tabStrip(cairo_t* cr, double w, double h) {
  const double r = 12;
  fillRoundedRect(cr, 0, 2, w, h - 2, r, hex(0x000000, 0.45));
  roundedRect(cr, 0, 0, w, h - 2, r);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, palette::graphite}, {1, palette::night}}));
  roundedRect(cr, 0.5, 0.5, w - 1, h - 3, r - 0.5);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Dividers between the four tabs.
  for (int i = 1; i < 4; ++i) {
    const double x = std::round(w * i / 4) + 0.5;
    cairo_move_to(cr, x, 10);
    cairo_line_to(cr, x, h - 12);
  }
  setColor(cr, hex(0x000000, 0.5));
  cairo_stroke(cr);
  cairo_rectangle(cr, r, 1, w - 2 * r, 1);
  setColor(cr, hex(0xffffff, 0.07));
  cairo_fill(cr);
}

enum class Piece { Left, Middle, Right };

// The selection frame comes in three pieces that the tab bar puts together
// round the chosen tab, stretching the middle one.
DrawFunction selectionFrame(Piece piece) {
  return [=](cairo_t* cr, double w, double h) {
    const double inset = 2;
    const double r = 9;
    const auto outline = [&] {
      cairo_new_path(cr);
      if (piece == Piece::Left) {
        cairo_move_to(cr, w, inset);
        cairo_arc_negative(cr, inset + r, inset + r, r, -pi / 2, -pi);
        cairo_arc_negative(cr, inset + r, h - inset - r, r, pi, pi / 2);
        cairo_line_to(cr, w, h - inset);
      } else if (piece == Piece::Right) {
        cairo_move_to(cr, 0, inset);
        cairo_arc(cr, w - inset - r, inset + r, r, -pi / 2, 0);
        cairo_arc(cr, w - inset - r, h - inset - r, r, 0, pi / 2);
        cairo_line_to(cr, 0, h - inset);
      } else {
        cairo_move_to(cr, 0, inset);
        cairo_line_to(cr, w, inset);
        cairo_move_to(cr, w, h - inset);
        cairo_line_to(cr, 0, h - inset);
      }
    };
    outline();
    if (piece == Piece::Middle) {
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, inset, w, h - 2 * inset);
    } else {
      cairo_close_path(cr);
    }
    fillWith(cr,
             linearGradient(0, 0, 0, h, {{0, palette::amber.alpha(0.22)}, {1, palette::amber.alpha(0.08)}}));
    outline();
    setColor(cr, palette::amber.alpha(0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    outline();
    setColor(cr, palette::amberLight);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  };
}

// A tab: a value with a smaller prefix or unit ("f/", "s", "mm"), on a dark
// face, or on the amber face while it is the selected tab.
DrawFunction tab(std::string prefix, std::string value, std::string unit, bool selected) {
  return [=](cairo_t* cr, double w, double h) {
    const double m = 1.5;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 8);
    if (selected) {
      fillWith(cr, linearGradient(0, 0, 0, h, {{0, palette::amberLight}, {1, palette::amber}}));
      roundedRect(cr, m + 0.5, m + 0.5, w - 2 * m - 1, h - 2 * m - 1, 7.5);
      setColor(cr, palette::amberDeep);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    } else {
      fillWith(cr, linearGradient(0, 0, 0, h, {{0, palette::charcoal.lighter(0.04)}, {1, palette::night}}));
      roundedRect(cr, m + 0.5, m + 0.5, w - 2 * m - 1, h - 2 * m - 1, 7.5);
      setColor(cr, palette::slate.alpha(0.9));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    const Color ink = selected ? palette::night : palette::paper;
    const Color small = selected ? palette::night.alpha(0.75) : palette::mist;
    TextStyle big{Font::SansBold, 19, ink};
    TextStyle minor{Font::SansSemibold, 12, small};
    const auto total = [&] {
      return textWidth(cr, prefix, minor) + textWidth(cr, value, big) +
             (unit.empty() ? 0 : 3 + textWidth(cr, unit, minor));
    };
    while (total() > w - 14 && big.size > 8) {
      big.size *= 0.95;
      minor.size *= 0.95;
    }
    useFont(cr, big.font, big.size);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "0", &cap);
    const double baseline = h / 2 - cap.y_bearing / 2;
    double x = (w - total()) / 2;
    text(cr, prefix, x, baseline, minor);
    x += textWidth(cr, prefix, minor);
    text(cr, value, x, baseline, big);
    x += textWidth(cr, value, big) + 3;
    if (!unit.empty()) {
      text(cr, unit, x, baseline, minor);
    }
  };
}

void addTabs(std::vector<Picture>& out, const std::string& stem, const std::string& prefix,
             const std::string& value, const std::string& unit) {
  const std::string note = "one size for both tab bars (85 by 37 and 85 by 36)";
  out.push_back({"images/" + stem + "up.png", 85, 37, tab(prefix, value, unit, false), note});
  out.push_back({"images/" + stem + "dn.png", 85, 37, tab(prefix, value, unit, true), note});
}

std::vector<Picture> demoPictures() {
  std::vector<Picture> p = {
      {"images/camera.jpg", 1140, 722, cameraBody},
      {"images/viewfinderbase.png", 500, 374, viewfinderBase},
      {"images/bar.png", 5, 19, exposureMark},
      {"images/tabbar.png", 500, 54, tabStrip, "size of the tab bar"},
      {"images/tabBar_tabSelectedLeft.png", 20, 50, selectionFrame(Piece::Left)},
      {"images/tabBar_tabSelectedMiddle.png", 20, 50, selectionFrame(Piece::Middle)},
      {"images/tabBar_tabSelectedRight.png", 20, 50, selectionFrame(Piece::Right)},
  };
  addTabs(p, "btnf1_4", "f/", "1.4", "");
  addTabs(p, "btnf5_6", "f/", "5.6", "");
  addTabs(p, "btnf11", "f/", "11", "");
  addTabs(p, "btnf22", "f/", "22", "");
  addTabs(p, "btn1000", "", "1/1000", "s");
  addTabs(p, "btn60", "", "1/60", "s");
  addTabs(p, "btn1by4", "", "1/4", "s");
  addTabs(p, "btn4", "", "4", "s");
  for (const char* mm : {"18", "35", "75", "150", "300"}) {
    addTabs(p, std::string("btn") + mm, "", mm, "mm");
  }
  return p;
}

const GroupRegistration registration{Group{"demos", demoPictures()}};

}  // namespace
}  // namespace lumenary::artwork
