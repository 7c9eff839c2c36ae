// The camera modes chapters' pictures: the mode dial at each setting, the
// camera's displays in shutter priority, program and manual mode (shutter
// speed and aperture readouts, auto ISO, the exposure level scale), the scene
// modes menu, and the boat at dusk behind the lessons.
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>

#include "dial.h"
#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

const Color kLcdInk = hex(0x1c2118);
const Color kLcdFaint = hex(0x1c2118, 0.18);

void drawTvMode(cairo_t* cr, double w, double h) { drawModeDial(cr, w, h, "S"); }
void drawPMode(cairo_t* cr, double w, double h) { drawModeDial(cr, w, h, "P"); }

// The camera's top plate around a monochrome display at (x, y, dw, dh).
void topPlate(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x2a2c31)}, {1, hex(0x111215)}}));
}

void lcd(cairo_t* cr, double x, double y, double w, double h) {
  softShadow(cr, x, y, w, h, 10, 6, 3, 0.5);
  roundedRect(cr, x - 6, y - 6, w + 12, h + 12, 12);
  setColor(cr, hex(0x0c0d0f));
  cairo_fill(cr);
  roundedRect(cr, x, y, w, h, 8);
  fillWith(cr, linearGradient(0, y, 0, y + h, {{0, hex(0x9fae8f)}, {1, hex(0x7f8f70)}}));
}

// A readout in segments with its unlit "8"s faintly behind, right-aligned at x.
void segments(cairo_t* cr, std::string_view value, std::string_view unlit, double x, double baseline,
              double size, Color ink = kLcdInk) {
  text(cr, unlit, x, baseline, {Font::Segments, size, kLcdFaint, Align::Right});
  text(cr, value, x, baseline, {Font::Segments, size, ink, Align::Right});
}

// A small dark badge with a light word, as the display marks its mode.
void lcdBadge(cairo_t* cr, std::string_view word, double x, double y, double w, double h, double size) {
  fillRoundedRect(cr, x, y, w, h, 5, kLcdInk);
  textCentered(cr, word, x + w / 2, y + h / 2, {Font::SansBold, size, hex(0x9fae8f), Align::Center});
}

// A mode's top display: the shutter speed and aperture on the first row, the
// ISO below, and an AUTO mark on every value the camera picks itself.
struct ModeDisplay {
  std::string_view mode;
  std::string_view speed;
  std::string_view aperture;
  std::string_view iso;
  bool autoSpeed;
  bool autoAperture;
};

void autoMark(cairo_t* cr, double x, double y) { lcdBadge(cr, "AUTO", x, y, 50, 18, 11); }

void modeDisplay(cairo_t* cr, double w, double h, const ModeDisplay& d) {
  topPlate(cr, w, h);
  lcd(cr, 20, 20, w - 40, h - 40);
  lcdBadge(cr, d.mode, 34, 34, 34, 30, 20);
  if (d.autoSpeed) autoMark(cr, 80, 44);
  if (d.autoAperture) autoMark(cr, 222, 44);
  text(cr, "1/", 56, 118, {Font::SansBold, 24, kLcdInk});
  segments(cr, d.speed, "888", 196, 118, 40);
  text(cr, "F", 216, 118, {Font::SansBold, 24, kLcdInk});
  segments(cr, d.aperture, "8.8", w - 34, 118, 40);
  rule(cr, 34, 138, w - 34, 138, hex(0x1c2118, 0.4), 1);
  text(cr, "ISO", 34, 190, {Font::SansBold, 24, kLcdInk});
  autoMark(cr, 92, 170);
  segments(cr, d.iso, "8888", w - 34, 190, 40);
}

// Shutter priority with auto ISO: the speed is set, the camera picks the
// aperture and the ISO.
void drawAutoIso(cairo_t* cr, double w, double h) {
  modeDisplay(cr, w, h, {"S", "500", "4.0", "3200", false, true});
}

// Aperture priority with auto ISO: the aperture is set, the camera picks the
// shutter speed and raises the ISO to keep it fast enough.
void drawAvAutoIso(cairo_t* cr, double w, double h) {
  modeDisplay(cr, w, h, {"A", "125", "8.0", "1600", true, false});
}

// Manual exposure with auto ISO: speed and aperture stay as set, the ISO
// follows the light.
void drawManualAutoIso(cairo_t* cr, double w, double h) {
  modeDisplay(cr, w, h, {"M", "50", "2.8", "400", false, false});
}

// The knurled control dial standing up from the top plate, seen at an angle,
// with amber arrows for its turning.
void controlWheel(cairo_t* cr, double dx, double dy) {
  roundedRect(cr, dx - 44, dy - 18, 88, 48, 14);
  fillWith(cr, linearGradient(
                   dx - 44, 0, dx + 44, 0,
                   {{0, hex(0x15171a)}, {0.3, hex(0x5b616b)}, {0.55, hex(0x8a919b)}, {1, hex(0x1a1c20)}}));
  for (int k = 0; k < 19; ++k) {
    const double x = dx + 42 * std::sin((-1 + 2.0 * k / 18) * pi / 2);
    cairo_move_to(cr, x, dy - 15);
    cairo_line_to(cr, x, dy + 27);
  }
  setColor(cr, hex(0x0b0c0e, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double r = 64;
  const double cy = dy + 6;
  for (const auto& [a0, a1, dir] : {std::tuple{1.12, 1.40, 1.0}, std::tuple{1.88, 1.60, -1.0}}) {
    cairo_new_path(cr);
    if (dir > 0)
      cairo_arc(cr, dx, cy, r, pi * a0, pi * a1);
    else
      cairo_arc_negative(cr, dx, cy, r, pi * a0, pi * a1);
    cairo_stroke(cr);
    const double a = pi * a0;
    const double x = dx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    const double tx = std::sin(a) * dir;
    const double ty = -std::cos(a) * dir;
    cairo_move_to(cr, x + tx * 11, y + ty * 11);
    cairo_line_to(cr, x - ty * 6.5, y + tx * 6.5);
    cairo_line_to(cr, x + ty * 6.5, y - tx * 6.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// The seconds mark of a long exposure ("2 seconds"): two short strokes after
// the digits, as the segment display draws them.
void secondsMark(cairo_t* cr, double x, double top, double size, Color ink) {
  setColor(cr, ink);
  for (double dx : {0.0, 0.16}) {
    cairo_move_to(cr, x + dx * size, top);
    cairo_line_to(cr, x + dx * size - 0.04 * size, top + 0.3 * size);
  }
  cairo_set_line_width(cr, 0.09 * size);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Setting the shutter speed: the control dial beside a top display reading
// 250, and what the display's short forms mean.
void drawShutterDisplay(cairo_t* cr, double /*w*/, double h) {
  // The top plate with its display, shutter button and control dial.
  const double pw = 420;
  softShadow(cr, 8, 8, pw - 16, h - 16, 26, 8, 4, 0.5);
  roundedRect(cr, 8, 8, pw - 16, h - 16, 26);
  fillWith(cr, linearGradient(0, 8, 0, h - 8, {{0, hex(0x3a3e45)}, {1, hex(0x1b1d21)}}));
  lcd(cr, 36, 36, 230, 150);
  lcdBadge(cr, "S", 48, 48, 34, 30, 20);
  text(cr, "1/", 48, 164, {Font::SansBold, 28, kLcdInk});
  segments(cr, "250", "888", 254, 166, 62);
  circle(cr, 340, 62, 22);
  fillWith(cr, radialGradient(334, 56, 2, 24, {{0, hex(0x8a9099)}, {1, hex(0x3a3e45)}}));
  circle(cr, 340, 62, 22);
  setColor(cr, hex(0x0e0f12));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  controlWheel(cr, 338, 150);
  // The short forms and what they mean.
  const double lx = 450;
  const double rowH = (h - 16) / 3;
  const struct {
    std::string_view shown;
    bool seconds;
    std::string_view meaning;
  } rows[] = {{"250", false, "1/250 s"}, {"4000", false, "1/4000 s"}, {"2", true, "2 s"}};
  for (int i = 0; i < 3; ++i) {
    const double y = 8 + i * rowH;
    lcd(cr, lx, y + 8, 170, rowH - 22);
    const double base = y + rowH - 24;
    const double right = rows[i].seconds ? lx + 130 : lx + 158;
    segments(cr, rows[i].shown, rows[i].seconds ? "8" : "8888", right, base, 34);
    if (rows[i].seconds) secondsMark(cr, right + 8, base - 34, 34, kLcdInk);
    arrow(cr, lx + 186, y + rowH / 2 - 3, lx + 236, palette::amber, 2.5);
    text(cr, rows[i].meaning, lx + 252, y + rowH / 2 + 10, {Font::SansLight, 32, palette::paper});
  }
}

// Program shift: the control dial trades one pair for another of the same
// exposure.
void drawPControl(cairo_t* cr, double w, double h) {
  topPlate(cr, w, h);
  const auto readout = [&](double y, std::string_view mode, std::string_view speed, std::string_view f) {
    lcd(cr, 20, y, 236, 80);
    lcdBadge(cr, mode, 30, y + 10, 36, 26, 17);
    text(cr, "1/", 64, y + 66, {Font::SansBold, 20, kLcdInk});
    segments(cr, speed, "888", 160, y + 66, 32);
    text(cr, "F", 176, y + 66, {Font::SansBold, 20, kLcdInk});
    segments(cr, f, "8.8", 246, y + 66, 32);
  };
  readout(20, "P", "125", "8.0");
  readout(h - 100, "P*", "500", "4.0");
  // The control dial beside them, with its turning arrow from one to the other.
  const double dx = 304;
  const double dy = h / 2;
  roundedRect(cr, dx - 18, dy - 34, 36, 68, 12);
  fillWith(cr, linearGradient(
                   dx, dy - 34, dx, dy + 34,
                   {{0, hex(0x15171a)}, {0.35, hex(0x5b616b)}, {0.55, hex(0x8a919b)}, {1, hex(0x1a1c20)}}));
  for (int k = 0; k < 11; ++k) {
    const double y = dy + 31 * std::sin((-1 + 2.0 * k / 10) * pi / 2);
    cairo_move_to(cr, dx - 15, y);
    cairo_line_to(cr, dx + 15, y);
  }
  setColor(cr, hex(0x0b0c0e, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 262, 60);
  cairo_curve_to(cr, 300, 60, 262, 118, 262, 140);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 262, 152);
  cairo_line_to(cr, 255, 138);
  cairo_line_to(cr, 269, 138);
  cairo_close_path(cr);
  cairo_fill(cr);
  textCentered(cr, say("same exposure"), 138, h / 2,
               {Font::SansSemibold, 14, palette::paper, Align::Center, 0, 150});
}

// The exposure level scale from -3 to +3 in third stops, with the marker at
// `offset` stops and the bar from 0 to it.
void exposureScale(cairo_t* cr, double x, double y, double w, double offset, Color ink) {
  const double step = w / 18;
  const double mid = x + w / 2;
  for (int i = -9; i <= 9; ++i) {
    const double px = mid + i * step;
    const double len = i % 3 == 0 ? 12 : 6;
    rule(cr, px, y - len, px, y, ink, i % 3 == 0 ? 2 : 1.5);
  }
  rule(cr, x, y, x + w, y, ink, 2);
  const TextStyle label{Font::SansBold, 15, ink, Align::Center};
  text(cr, "−", x - 22, y + 20, label);
  text(cr, "+", x + w + 22, y + 20, label);
  text(cr, "3", mid - 9 * step, y + 20, label);
  text(cr, "2", mid - 6 * step, y + 20, label);
  text(cr, "1", mid - 3 * step, y + 20, label);
  text(cr, "0", mid, y + 20, label);
  text(cr, "1", mid + 3 * step, y + 20, label);
  text(cr, "2", mid + 6 * step, y + 20, label);
  text(cr, "3", mid + 9 * step, y + 20, label);
  const int marks = static_cast<int>(std::lround(offset * 3));
  for (int i = std::min(0, marks); i <= std::max(0, marks); ++i)
    fillRoundedRect(cr, mid + i * step - 3, y + 26, 6, 12, 1.5, palette::amber);
  const double mx = mid + marks * step;
  pointerUp(cr, mx, y + 40, 7, 12, palette::amber);
}

// The camera's back around its screen: the body, a bezel `bezel` in with
// corners of `radius`, the lit screen `inset` in with corners of
// `screenRadius`.
void rearScreen(cairo_t* cr, double w, double h, double bezel, double radius, double inset,
                double screenRadius) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x2a2c31)}, {1, hex(0x111215)}}));
  roundedRect(cr, bezel, bezel, w - 2 * bezel, h - 2 * bezel, radius);
  setColor(cr, hex(0x0a0b0d));
  cairo_fill(cr);
  roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, screenRadius);
  fillWith(cr, linearGradient(0, inset, 0, h - inset, {{0, hex(0x1d2530)}, {1, hex(0x10141a)}}));
}

// The rear screen in manual mode: every setting chosen, and the scale telling
// how far they are from the meter's reading.
void drawFullManual(cairo_t* cr, double w, double h) {
  rearScreen(cr, w, h, 14, 18, 30, 6);
  fillRoundedRect(cr, 50, 50, 74, 64, 10, palette::amber);
  textCentered(cr, "M", 87, 82, {Font::SansBold, 42, palette::night, Align::Center});
  text(cr, say("MANUAL"), 140, 92, {Font::SansSemibold, 18, palette::mist, Align::Left, 0, w - 190});
  const TextStyle caption{Font::SansSemibold, 15, palette::mist, Align::Center, 0, 122};
  const TextStyle value{Font::SansLight, 40, palette::paper, Align::Center};
  const double cols[] = {120, 250, 380};
  text(cr, say("SHUTTER"), cols[0], 156, caption);
  text(cr, say("APERTURE"), cols[1], 156, caption);
  text(cr, "ISO", cols[2], 156, caption);
  text(cr, "1/125", cols[0], 206, value);
  text(cr, "F5.6", cols[1], 206, value);
  text(cr, "400", cols[2], 206, value);
  for (double x : {185.0, 315.0}) rule(cr, x, 140, x, 214, palette::slate, 1);
  rule(cr, 50, 232, w - 50, 232, palette::slate, 1);
  exposureScale(cr, 100, 270, w - 200, -1, palette::paper);
}

// The scene modes menu on the rear screen, portrait chosen.
void drawScene(cairo_t* cr, double w, double h) {
  rearScreen(cr, w, h, 10, 14, 20, 5);
  text(cr, say("SCENE"), 34, 46, {Font::SansBold, 17, palette::paper, Align::Left, 0, w - 68});
  const std::string_view names[] = {"Portrait", "Landscape", "Sports", "Close-up", "Night", "Sunset"};
  const double tileW = 88;
  const double tileH = 84;
  for (int i = 0; i < 6; ++i) {
    const double x = 34 + (i % 3) * (tileW + 10);
    const double y = 60 + (i / 3) * (tileH + 10);
    const bool chosen = i == 0;
    fillRoundedRect(cr, x, y, tileW, tileH, 8, chosen ? palette::graphite : palette::charcoal);
    if (chosen) {
      roundedRect(cr, x + 1, y + 1, tileW - 2, tileH - 2, 8);
      setColor(cr, palette::amber);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    const Color ink = chosen ? palette::amber : palette::paper;
    const double cx = x + tileW / 2;
    const double cy = y + 34;
    setColor(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (i) {
      case 0:  // a head and shoulders
        circle(cr, cx, cy - 8, 9);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy + 20, 18, pi, 2 * pi);
        cairo_fill(cr);
        break;
      case 1:  // mountains
        cairo_move_to(cr, cx - 28, cy + 16);
        cairo_line_to(cr, cx - 8, cy - 12);
        cairo_line_to(cr, cx + 4, cy + 4);
        cairo_line_to(cr, cx + 12, cy - 4);
        cairo_line_to(cr, cx + 28, cy + 16);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
      case 2:  // a runner
        circle(cr, cx + 6, cy - 16, 5);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 3, cy - 8);
        cairo_line_to(cr, cx - 3, cy + 6);
        cairo_move_to(cr, cx - 3, cy + 6);
        cairo_line_to(cr, cx + 8, cy + 20);
        cairo_move_to(cr, cx - 3, cy + 6);
        cairo_line_to(cr, cx - 14, cy + 18);
        cairo_move_to(cr, cx - 12, cy - 4);
        cairo_line_to(cr, cx + 2, cy - 6);
        cairo_line_to(cr, cx + 12, cy + 2);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) rule(cr, cx - 30, cy - 6 + 8 * k, cx - 20, cy - 6 + 8 * k, ink, 2);
        break;
      case 3:  // a flower
        for (int k = 0; k < 6; ++k) {
          const double a = k * pi / 3;
          circle(cr, cx + 8 * std::cos(a), cy - 6 + 8 * std::sin(a), 6);
          cairo_fill(cr);
        }
        cairo_move_to(cr, cx, cy + 4);
        cairo_line_to(cr, cx, cy + 20);
        cairo_stroke(cr);
        break;
      case 4:  // a moon and a star
        cairo_arc(cr, cx - 4, cy, 15, 0, 2 * pi);
        cairo_fill(cr);
        circle(cr, cx + 4, cy - 6, 13);
        setColor(cr, chosen ? palette::graphite : palette::charcoal);
        cairo_fill(cr);
        setColor(cr, ink);
        star(cr, cx + 18, cy - 14, 6, 2.5, 5);
        cairo_fill(cr);
        break;
      default:  // the sun on the horizon
        cairo_arc(cr, cx, cy + 10, 14, pi, 2 * pi);
        cairo_fill(cr);
        rule(cr, cx - 28, cy + 12, cx + 28, cy + 12, ink, 3);
        for (int k = 0; k < 5; ++k) {
          const double a = pi + pi * (k + 1) / 6;
          rule(cr, cx + 19 * std::cos(a), cy + 10 + 19 * std::sin(a), cx + 25 * std::cos(a),
               cy + 10 + 25 * std::sin(a), ink, 2.5);
        }
        break;
    }
    text(cr, say(names[i]), cx, y + tileH - 10,
         {Font::SansSemibold, 13, chosen ? palette::amber : palette::mist, Align::Center, 0, tileW - 6});
  }
}

// A sailing boat on a calm sea at dusk: dark enough for light text.
void drawBoat(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const double horizon = h * 0.7;
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, horizon);
    fillWith(c, linearGradient(
                    0, 0, 0, horizon,
                    {{0, hex(0x0f1a2c)}, {0.55, hex(0x3a3550)}, {0.85, hex(0xa0604a)}, {1, hex(0xe09858)}}));
    // The low sun behind a band of haze.
    cairo_rectangle(c, 0, 0, w, horizon);
    fillWith(c, radialGradient(w * 0.3, horizon, 0, 260,
                               {{0, hex(0xffd08a, 0.9)}, {0.15, hex(0xf0a060, 0.5)}, {1, hex(0xf0a060, 0)}}));
    // The sea, darker towards the viewer, with the sun's path on it.
    cairo_rectangle(c, 0, horizon, w, h - horizon);
    fillWith(
        c, linearGradient(0, horizon, 0, h, {{0, hex(0x5a4a52)}, {0.25, hex(0x2a2a3a)}, {1, hex(0x0b0f18)}}));
    Random random{7};
    for (int i = 0; i < 420; ++i) {
      const double t = random.uniform(0, 1);
      const double y = horizon + 2 + (h - horizon) * t * t;
      const double spread = 30 + 240 * t;
      const double x = w * 0.3 + random.uniform(-spread, spread);
      const double len = 6 + 50 * t * random.uniform(0.5, 1.2);
      const double a = 0.55 * (1 - std::abs(x - w * 0.3) / (spread + 1)) * (1 - 0.6 * t);
      rule(c, x - len / 2, y, x + len / 2, y, hex(0xffc070, a), 0.8 + 1.5 * t);
    }
    for (int i = 0; i < 260; ++i) {
      const double t = random.uniform(0, 1);
      const double y = horizon + 4 + (h - horizon) * t;
      const double x = random.uniform(0, w);
      const double len = 10 + 60 * t;
      rule(c, x, y, x + len, y, hex(0x8a90a8, 0.08 + 0.1 * t), 1 + t);
    }
    // The boat, in silhouette, and its reflection.
    // Low on the right, clear of the pictures laid over the lessons.
    const double bx = w * 0.82;
    const double by = horizon + 26;
    const auto boat = [&](double dir, double alpha) {
      const Color ink = hex(0x07080b, alpha);
      SavedState scaled{c};
      cairo_translate(c, bx, by);
      cairo_scale(c, 0.62, 0.62);
      cairo_translate(c, -bx, -by);
      cairo_move_to(c, bx - 70, by - 4 * dir);
      cairo_line_to(c, bx + 78, by - 6 * dir);
      cairo_line_to(c, bx + 56, by + 10 * dir);
      cairo_line_to(c, bx - 58, by + 10 * dir);
      cairo_close_path(c);
      setColor(c, ink);
      cairo_fill(c);
      cairo_move_to(c, bx - 4, by - 8 * dir);
      cairo_line_to(c, bx - 4, by - 170 * dir);
      cairo_line_to(c, bx + 62, by - 14 * dir);
      cairo_close_path(c);
      cairo_fill(c);
      cairo_move_to(c, bx - 10, by - 150 * dir);
      cairo_line_to(c, bx - 10, by - 12 * dir);
      cairo_line_to(c, bx - 66, by - 12 * dir);
      cairo_close_path(c);
      cairo_fill(c);
    };
    boat(1, 1);
    {
      SavedState saved{c};
      cairo_rectangle(c, 0, by + 6, w, h);
      cairo_clip(c);
      cairo_translate(c, 0, 12);
      boat(-1, 0.35);
    }
  });
  photo::blur(image, 1.2);
  photo::Development dev;
  dev.grain = photo::grainForIso(400);
  dev.vignette = 0.45;
  dev.exposure = 0.8;
  photo::present(cr, image, w, h, dev);
}

const GroupRegistration registration{Group{"modes",
                                           {
                                               {"images/tvmode.jpg", 350, 253, drawTvMode},
                                               {"images/pmode.jpg", 350, 253, drawPMode},
                                               {"images/autoiso.jpg", 350, 238, drawAutoIso},
                                               {"images/avautoiso.jpg", 350, 238, drawAvAutoIso},
                                               {"images/mautoiso.jpg", 350, 238, drawManualAutoIso},
                                               {"images/shutterdisplay.png", 900, 225, drawShutterDisplay},
                                               {"images/pcontrol.jpg", 350, 235, drawPControl},
                                               {"images/fullmanual.jpg", 500, 374, drawFullManual},
                                               {"images/scene.jpg", 350, 263, drawScene},
                                               {"images/boat.jpg", 1140, 722, drawBoat},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
