// The aperture lesson's pictures: the iris, the blades, the f-number scale
// with openings drawn to scale, the control dial, the lens markings, the
// shape of the blur and the background of the lesson.
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "dial.h"
#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

const TextStyle kLabel{Font::SansSemibold, 15, palette::paper, Align::Center};
const TextStyle kStop{Font::SansSemibold, 17, palette::amber, Align::Center};
const TextStyle kNote{Font::Sans, 12, palette::mist, Align::Center};

// An iris diaphragm in its barrel: outer radius r, the opening's circumradius
// `opening` (0 to about 0.8 r), with `blades` blades whose straight edges run
// on past each corner, as the overlapping blades of a lens do.
void diaphragm(cairo_t* cr, double cx, double cy, double r, double opening, int blades = 7,
               double rotation = -pi / 2) {
  SavedState saved{cr};
  const double inner = r * 0.84;
  // Barrel: a machined ring.
  circle(cr, cx, cy, r);
  fillWith(cr, linearGradient(cx - r, cy - r, cx + r, cy + r,
                              {{0, hex(0x5a606a)}, {0.45, hex(0x2a2e35)}, {1, hex(0x121418)}}));
  circle(cr, cx, cy, r - 1);
  setColor(cr, hex(0xffffff, 0.12));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  circle(cr, cx, cy, inner);
  fillWith(cr, radialGradient(cx, cy, inner * 0.2, inner, {{0, hex(0x2a2d33)}, {1, hex(0x16181c)}}));
  // Light through the opening.
  std::vector<std::array<double, 2>> corner;
  for (int k = 0; k < blades; ++k) {
    const double a = rotation + k * 2 * pi / blades;
    corner.push_back({cx + opening * std::cos(a), cy + opening * std::sin(a)});
  }
  circle(cr, cx, cy, inner);
  cairo_clip(cr);
  // Blades: each one the sector between two edges, shaded by its tilt.
  for (int k = 0; k < blades; ++k) {
    const auto& p = corner[static_cast<std::size_t>(k)];
    const auto& q = corner[static_cast<std::size_t>((k + 1) % blades)];
    const auto& o = corner[static_cast<std::size_t>((k + 2) % blades)];
    const double dx = q[0] - p[0];
    const double dy = q[1] - p[1];
    const double len = std::hypot(dx, dy) + 1e-9;
    const double ex = dx / len;
    const double ey = dy / len;
    const double fx = (o[0] - q[0]);
    const double fy = (o[1] - q[1]);
    const double flen = std::hypot(fx, fy) + 1e-9;
    cairo_move_to(cr, p[0], p[1]);
    cairo_line_to(cr, q[0], q[1]);
    cairo_line_to(cr, q[0] + ex * r * 2, q[1] + ey * r * 2);
    cairo_line_to(cr, o[0] + fx / flen * r * 2 + ex * r, o[1] + fy / flen * r * 2 + ey * r);
    cairo_close_path(cr);
    const double tone = 0.5 + 0.5 * std::sin(k * 2.4 + 0.7);
    setColor(cr, hex(0x23262c).mix(hex(0x3a3e46), tone));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x0c0d10, 0.9));
    cairo_set_line_width(cr, std::max(0.8, r * 0.012));
    cairo_stroke(cr);
    // The edge that catches the light.
    cairo_move_to(cr, q[0], q[1]);
    cairo_line_to(cr, q[0] + ex * r * 2, q[1] + ey * r * 2);
    setColor(cr, hex(0xffffff, 0.10));
    cairo_set_line_width(cr, std::max(0.6, r * 0.008));
    cairo_stroke(cr);
  }
  // The opening itself.
  cairo_move_to(cr, corner[0][0], corner[0][1]);
  for (const auto& c : corner) {
    cairo_line_to(cr, c[0], c[1]);
  }
  cairo_close_path(cr);
  fillWith(cr, radialGradient(
                   cx - opening * 0.3, cy - opening * 0.3, 0, opening * 1.2,
                   {{0, palette::amberLight.lighter(0.4)}, {0.6, palette::amberLight}, {1, palette::amber}}));
}

std::string fLabel(double n) {
  char buffer[16];
  if (n < 10 && std::abs(n - std::round(n)) > 0.01) {
    std::snprintf(buffer, sizeof buffer, "f/%.1f", n);
  } else {
    std::snprintf(buffer, sizeof buffer, "f/%.0f", n);
  }
  return buffer;
}

// --- the pictures ------------------------------------------------------------

// The eye's iris beside the lens's: both open and close to let in light.
void drawIris(cairo_t* cr, double w, double h) {
  const double cy = h * 0.44;
  // The eye.
  const double ex = w * 0.23;
  SavedState saved{cr};
  cairo_move_to(cr, ex - 78, cy);
  cairo_curve_to(cr, ex - 36, cy - 56, ex + 36, cy - 56, ex + 78, cy);
  cairo_curve_to(cr, ex + 36, cy + 56, ex - 36, cy + 56, ex - 78, cy);
  cairo_close_path(cr);
  fillWith(cr, radialGradient(ex, cy, 10, 90, {{0, palette::paper}, {1, hex(0xcfc7ba)}}));
  {
    SavedState clip{cr};
    cairo_move_to(cr, ex - 78, cy);
    cairo_curve_to(cr, ex - 36, cy - 56, ex + 36, cy - 56, ex + 78, cy);
    cairo_curve_to(cr, ex + 36, cy + 56, ex - 36, cy + 56, ex - 78, cy);
    cairo_close_path(cr);
    cairo_clip(cr);
    circle(cr, ex, cy, 40);
    fillWith(cr,
             radialGradient(ex, cy, 10, 40, {{0, hex(0x8a5a2b)}, {0.55, hex(0x3f8f86)}, {1, hex(0x1f4f4b)}}));
    for (int k = 0; k < 48; ++k) {
      const double a = k * 2 * pi / 48;
      cairo_move_to(cr, ex + 15 * std::cos(a), cy + 15 * std::sin(a));
      cairo_line_to(cr, ex + 38 * std::cos(a + 0.05), cy + 38 * std::sin(a + 0.05));
    }
    setColor(cr, hex(0xffffff, 0.12));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, ex, cy, 15);
    setColor(cr, hex(0x050505));
    cairo_fill(cr);
    circle(cr, ex - 9, cy - 11, 5);
    setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
  }
  cairo_move_to(cr, ex - 78, cy);
  cairo_curve_to(cr, ex - 36, cy - 56, ex + 36, cy - 56, ex + 78, cy);
  cairo_curve_to(cr, ex + 36, cy + 56, ex - 36, cy + 56, ex - 78, cy);
  cairo_close_path(cr);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  text(cr, say("Iris of the eye"), ex, h - 10, inRoom(kLabel, w * 0.45));
  // The lens.
  const double lx = w * 0.75;
  diaphragm(cr, lx, cy, 62, 24);
  text(cr, say("Aperture of the lens"), lx, h - 10, inRoom(kLabel, w * 0.45));
  // Between them, "works like".
  textCentered(cr, "\u2248", w * 0.505, cy, {Font::DejaVu, 34, palette::amber, Align::Center});
}

// The blades at three openings, from wide to narrow.
void drawApertureBlades(cairo_t* cr, double w, double h) {
  const double r = 105;
  const double cy = 128;
  const double xs[] = {w * 0.17, w * 0.5, w * 0.83};
  const double openings[] = {0.74, 0.42, 0.16};
  const char* labels[] = {"Wide open", "Half closed", "Nearly closed"};
  for (int i = 0; i < 3; ++i) {
    diaphragm(cr, xs[i], cy, r, r * openings[i]);
    text(cr, say(labels[i]), xs[i], h - 20, inRoom(kLabel, w / 3 - 12));
  }
  for (int i = 0; i < 2; ++i) {
    arrow(cr, xs[i] + r + 18, cy, xs[i + 1] - r - 18, palette::amber, 3);
  }
}

// The opening decides the light: from f/2 to f/16, each opening to scale,
// its beam and the light it leaves on the sensor.
void drawApertureEffect(cairo_t* cr, double w, double h) {
  const double stops[] = {2, 2.8, 4, 5.6, 8, 11, 16};
  const double x0 = 130;
  const double x1 = 790;
  const double cy = 102;
  const double ring = 48;            // barrel radius, the same for all
  const double kOpening = 2 * 40.0;  // opening circumradius times N
  for (int i = 0; i < 7; ++i) {
    const double x = x0 + (x1 - x0) * i / 6.0;
    const double n = stops[i];
    const double opening = kOpening / n;
    text(cr, fLabel(n), x, 30, kStop);
    // The beam from the opening to the sensor: its width is the opening's.
    const double sensorY = 232;
    cairo_move_to(cr, x - opening * 0.9, cy);
    cairo_line_to(cr, x + opening * 0.9, cy);
    cairo_line_to(cr, x + opening * 0.35, sensorY);
    cairo_line_to(cr, x - opening * 0.35, sensorY);
    cairo_close_path(cr);
    fillWith(cr, linearGradient(0, cy, 0, sensorY,
                                {{0, palette::amberLight.alpha(0.55)}, {1, palette::amber.alpha(0.15)}}));
    diaphragm(cr, x, cy, ring, opening, 7);
    // The light that arrives: proportional to the opening's area, 1 / N^2.
    const double light = 4.0 / (n * n);
    roundedRect(cr, x - 34, sensorY, 68, 26, metrics::radiusSmall);
    setColor(cr, palette::night.mix(palette::paper, std::pow(light, 1 / 2.2)));
    cairo_fill_preserve(cr);
    setColor(cr, palette::slate);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  arrow(cr, w / 2 - 20, h - 12, x0 - 40, palette::amber, 2.5);
  arrow(cr, w / 2 + 20, h - 12, x1 + 40, palette::mist, 2.5);
  text(cr, say("More light"), x0 - 40, h - 22,
       {Font::SansSemibold, 14, palette::amber, Align::Left, 0, w / 2 - x0 + 10});
  text(cr, say("Less light"), x1 + 40, h - 22,
       {Font::SansSemibold, 14, palette::mist, Align::Right, 0, x1 - w / 2 + 10});
}

// The whole stops from f/1.4 to f/22, the opening's diameter proportional to
// 1/N, each step half the light of the one before.
void drawApertureStops(cairo_t* cr, double w, double /*h*/) {
  const double stops[] = {1.4, 2, 2.8, 4, 5.6, 8, 11, 16, 22};
  const char* light[] = {"1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128", "1/256"};
  const double spacing = w / 9.0;
  const double cy = 122;
  const double ring = 47;
  const double kOpening = 1.4 * 39.0;  // the f/1.4 opening fills the barrel
  for (int i = 0; i < 9; ++i) {
    const double x = spacing * (i + 0.5);
    const double n = stops[i];
    diaphragm(cr, x, cy, ring, kOpening / n, 9);
    text(cr, fLabel(n), x, 202, kStop);
    text(cr, light[i], x, 228, kNote);
  }
  // One stop between neighbours.
  for (int i = 0; i < 8; ++i) {
    const double xa = spacing * (i + 0.5) + 10;
    const double xb = spacing * (i + 1.5) - 10;
    cairo_move_to(cr, xa, 250);
    cairo_curve_to(cr, xa + 20, 262, xb - 20, 262, xb, 250);
    setColor(cr, palette::teal.alpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  text(cr, say("each step: 1 stop, half the light"), w / 2, 284,
       {Font::SansSemibold, 14, palette::teal, Align::Center, 0, w - 40});
  arrow(cr, w / 2 - 20, 40, 30, palette::amber, 2.5);
  arrow(cr, w / 2 + 20, 40, w - 30, palette::mist, 2.5);
  text(cr, say("More light"), 30, 30, {Font::SansSemibold, 14, palette::amber, Align::Left, 0, w / 2 - 60});
  text(cr, say("Less light"), w - 30, 30,
       {Font::SansSemibold, 14, palette::mist, Align::Right, 0, w / 2 - 60});
}

// A camera's top with the control dial beside the shutter button and the
// top display showing an aperture between whole stops.
void drawControlDial(cairo_t* cr, double w, double h) {
  // The top plate, seen from above.
  softShadow(cr, 10, 40, w - 20, h - 60, 28, 8, 4, 0.5);
  roundedRect(cr, 10, 40, w - 20, h - 60, 28);
  fillWith(cr, linearGradient(0, 40, 0, h - 20, {{0, hex(0x3a3e45)}, {1, hex(0x1b1d21)}}));
  roundedRect(cr, 10.5, 40.5, w - 21, h - 61, 28);
  setColor(cr, hex(0xffffff, 0.12));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The top display.
  roundedRect(cr, 34, 70, 150, 80, 8);
  fillWith(cr, linearGradient(0, 70, 0, 150, {{0, hex(0x9fae8f)}, {1, hex(0x7f8f70)}}));
  roundedRect(cr, 34, 70, 150, 80, 8);
  setColor(cr, hex(0x000000, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  text(cr, "F", 50, 132, {Font::SansBold, 24, hex(0x1c2118), Align::Left});
  text(cr, "4.5", 172, 134, {Font::Segments, 34, hex(0x1c2118), Align::Right});
  text(cr, say("1/3 stop steps"), 109, 90, {Font::SansSemibold, 10, hex(0x2c3326), Align::Center, 0, 136});
  // The shutter button.
  circle(cr, 232, 92, 20);
  fillWith(cr, radialGradient(226, 86, 2, 22, {{0, hex(0x8a9099)}, {1, hex(0x3a3e45)}}));
  circle(cr, 232, 92, 20);
  setColor(cr, hex(0x0e0f12));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The control dial: a knurled wheel standing up from the plate, seen at an angle.
  const double dx = 280;
  const double dy = 150;
  roundedRect(cr, dx - 40, dy - 16, 80, 44, 14);
  fillWith(cr, linearGradient(
                   dx - 40, 0, dx + 40, 0,
                   {{0, hex(0x15171a)}, {0.3, hex(0x5b616b)}, {0.55, hex(0x8a919b)}, {1, hex(0x1a1c20)}}));
  for (int k = 0; k < 17; ++k) {
    const double t = -1 + 2.0 * k / 16;
    const double x = dx + 38 * std::sin(t * pi / 2);
    cairo_move_to(cr, x, dy - 13);
    cairo_line_to(cr, x, dy + 25);
  }
  setColor(cr, hex(0x0b0c0e, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Turning arrows.
  cairo_arc(cr, dx, dy + 6, 58, pi * 1.12, pi * 1.42);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc_negative(cr, dx, dy + 6, 58, pi * 1.88, pi * 1.58);
  cairo_stroke(cr);
  const auto head = [&](double a, double dir) {
    const double x = dx + 58 * std::cos(a);
    const double y = dy + 6 + 58 * std::sin(a);
    const double tx = -std::sin(a) * dir;
    const double ty = std::cos(a) * dir;
    cairo_move_to(cr, x + tx * 10, y + ty * 10);
    cairo_line_to(cr, x - ty * 6, y + tx * 6);
    cairo_line_to(cr, x + ty * 6, y - tx * 6);
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  head(pi * 1.12, -1);
  head(pi * 1.88, 1);
  text(cr, say("Control dial"), dx, h - 30,
       {Font::SansSemibold, 13, palette::paper, Align::Center, 0, 2 * (w - dx) - 8});
  text(cr, say("Aperture"), 109, 178, {Font::SansSemibold, 13, palette::mist, Align::Center, 0, 150});
}

// Text set around a circle, centred on the angle (radians, 0 = up, clockwise).
void textOnCircle(cairo_t* cr, std::string_view s, double cx, double cy, double r, double angle,
                  const TextStyle& style) {
  useFont(cr, style.font, style.size);
  const double total = textWidth(cr, s, style);
  double a = angle - total / r / 2;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::string ch(1, s[i]);
    const double cw = textWidth(cr, ch, style);
    SavedState saved{cr};
    const double mid = a + cw / r / 2;
    cairo_translate(cr, cx + r * std::sin(mid), cy - r * std::cos(mid));
    cairo_rotate(cr, mid);
    text(cr, ch, 0, 0, {style.font, style.size, style.color, Align::Center});
    a += cw / r;
  }
}

// A lens seen from the front: the ring with its markings, coated glass and
// the iris behind it.
void lensFront(cairo_t* cr, double cx, double cy, double r, std::string_view marking,
               std::string_view focal) {
  softShadow(cr, cx - r, cy - r + 6, 2 * r, 2 * r, r, 12, 6, 0.6);
  circle(cr, cx, cy, r);
  fillWith(cr, linearGradient(cx - r, cy - r, cx + r, cy + r,
                              {{0, hex(0x3b3f46)}, {0.5, hex(0x17191d)}, {1, hex(0x0b0c0e)}}));
  circle(cr, cx, cy, r * 0.97);
  setColor(cr, hex(0xffffff, 0.15));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Marking ring.
  circle(cr, cx, cy, r * 0.86);
  setColor(cr, hex(0x0e0f12));
  cairo_fill(cr);
  const TextStyle mark{Font::SansSemibold, r * 0.1, hex(0xe8e4dc), Align::Center};
  const AsItStands engraved;  // the lens's own markings read the same in every language
  textOnCircle(cr, focal, cx, cy, r * 0.73, -0.6, mark);
  textOnCircle(cr, marking, cx, cy, r * 0.72, 0.62,
               {Font::SansBold, r * 0.13, palette::amberLight, Align::Center});
  // Glass: deep, with coloured coatings and the iris far inside.
  circle(cr, cx, cy, r * 0.66);
  fillWith(cr, radialGradient(cx, cy, r * 0.1, r * 0.66,
                              {{0, hex(0x0a0b10)}, {0.8, hex(0x141826)}, {1, hex(0x262a36)}}));
  diaphragm(cr, cx, cy, r * 0.42, r * 0.3, 7);
  circle(cr, cx, cy, r * 0.42);
  setColor(cr, hex(0x06070a, 0.55));
  cairo_fill(cr);
  // Reflections of a window in the coatings.
  {
    SavedState saved{cr};
    circle(cr, cx, cy, r * 0.66);
    cairo_clip(cr);
    ellipse(cr, cx - r * 0.28, cy - r * 0.3, r * 0.2, r * 0.08, -0.6);
    fillWith(cr, radialGradient(cx - r * 0.28, cy - r * 0.3, 0, r * 0.2,
                                {{0, hex(0xc7b6ff, 0.55)}, {1, hex(0x6b4bd6, 0.0)}}));
    ellipse(cr, cx + r * 0.22, cy + r * 0.25, r * 0.12, r * 0.05, -0.6);
    fillWith(cr, radialGradient(cx + r * 0.22, cy + r * 0.25, 0, r * 0.12,
                                {{0, hex(0x9ff0b4, 0.45)}, {1, hex(0x2fb86a, 0.0)}}));
    circle(cr, cx - r * 0.12, cy - r * 0.14, r * 0.035);
    setColor(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
  }
}

void drawLensReadout(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, radialGradient(w * 0.5, h * 0.2, 20, w * 0.8, {{0, hex(0x4a4035)}, {1, hex(0x16130f)}}));
    lensFront(c, w * 0.27, h * 0.5, 122, "1:1.8", "50mm");
    lensFront(c, w * 0.73, h * 0.5, 122, "1:3.5-5.6", "18-55mm");
  });
  photo::Development dev;
  dev.grain = photo::grainForIso(200);
  dev.vignette = 0.25;
  photo::present(cr, image, w, h, dev);
}

// The mode dial set to aperture priority.
void drawAv(cairo_t* cr, double w, double h) { drawModeDial(cr, w, h, "A"); }

// Points of light in the blur take the opening's shape.
void drawBlades(cairo_t* cr, double w, double h) {
  const double panelW = (w - 10) / 2;
  const double panelH = h - 24;
  const int blades[] = {0, 6};
  const char* labels[] = {"Rounded blades", "Straight blades"};
  for (int i = 0; i < 2; ++i) {
    const double x = i * (panelW + 10);
    const int pw = static_cast<int>(panelW * kPixelScale);
    const int ph = static_cast<int>(panelH * kPixelScale);
    photo::Image image(pw, ph);
    Random rnd{5};
    for (int k = 0; k < 9; ++k) {
      const double d = rnd.uniform(0.2, 0.34) * ph;
      const photo::Rgb warm = k % 3 == 0 ? photo::Rgb{0.55f, 0.8f, 1.0f} : photo::Rgb{1.0f, 0.72f, 0.36f};
      const float e = static_cast<float>(d * d * rnd.uniform(0.12, 0.3));
      photo::addLight(image, rnd.uniform(0.15, 0.85) * pw, rnd.uniform(0.2, 0.8) * ph, d,
                      {warm.r * e, warm.g * e, warm.b * e}, blades[i], 0.2);
    }
    SavedState saved{cr};
    roundedRect(cr, x, 0, panelW, panelH, metrics::radiusSmall);
    setColor(cr, palette::night);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_translate(cr, x, 0);
    photo::Development dev;
    dev.exposure = 0.9;
    photo::present(cr, image, panelW, panelH, dev);
  }
  for (int i = 0; i < 2; ++i) {
    text(cr, say(labels[i]), i * (panelW + 10) + panelW / 2, h - 6,
         {Font::SansSemibold, 11, palette::paper, Align::Center, 0, panelW - 8});
  }
}

// The lesson's background: a lens's front in the dark, its iris half closed.
void drawApertureBackground(cairo_t* cr, double w, double h) {
  // The lens lies a little out of focus, behind the lesson's text.
  photo::outOfFocusOnBackdrop(cr, w, h, {17, 0.78, 0.25}, 5, 0.55f,
                              [&](cairo_t* c) { lensFront(c, w * 0.8, h * 0.78, 330, "1:1.4", "35mm"); });
}

const GroupRegistration registration{Group{"aperture",
                                           {
                                               {"images/aperture.jpg", 1140, 722, drawApertureBackground},
                                               {"images/iris.png", 387, 172, drawIris},
                                               {"images/apertureblades.png", 886, 295, drawApertureBlades},
                                               {"images/apertureeffect.png", 927, 306, drawApertureEffect},
                                               {"images/apstops.png", 960, 304, drawApertureStops},
                                               {"images/controldial.png", 350, 235, drawControlDial},
                                               {"images/lensreadout.jpg", 546, 345, drawLensReadout},
                                               {"images/blades.png", 190, 112, drawBlades},
                                               {"images/av.jpg", 350, 253, drawAv},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
