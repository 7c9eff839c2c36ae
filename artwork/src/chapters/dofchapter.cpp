// The depth-of-field chapter's pictures: garden renders at the stated lens,
// f-number and distance (their blur is the thin-lens blur of photo.h), and
// diagrams of the slanted plane of focus, the hyperfocal distance and a prime
// lens's distance and depth-of-field scales.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw.h"
#include "garden.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using garden::Plant;
using garden::Pot;
using garden::Shot;

// Circle of confusion of a full-frame camera, mm.
constexpr double kCoc = 0.03;

// Hyperfocal distance in metres: f^2 / (N c) + f.
double hyperfocalM(double focalMm, double fNumber) {
  return (focalMm * focalMm / (fNumber * kCoc) + focalMm) / 1000.0;
}

// A distance in the drawing's language: its decimal separator and its
// symbol for metres.
std::string metres(double m) { return fill(say("{}\u00a0m"), {decimal(m, m < 10 ? 1 : 0)}); }

Shot baseShot(double focalMm, double focusM, double markedF, int width, int height) {
  Shot shot;
  shot.camera = {focalMm, 36, focusM, photo::exactFNumber(markedF)};
  // Exposure follows the f-number so that every render is equally bright.
  shot.shutterSeconds = 1.0 / 4096 * (shot.camera.fNumber * shot.camera.fNumber / 4.0);
  shot.width = width;
  shot.height = height;
  return shot;
}

void presentShot(cairo_t* cr, const Shot& shot, double w, double h) {
  photo::present(cr, garden::render(shot), w, h, garden::development(shot));
}

// Slide background: a geranium close up with a long lens wide open; the pots
// behind it melt into the hedge.
void drawLowDof(cairo_t* cr, double w, double h) {
  Shot shot = baseShot(85, 0.9, 1.8, static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale));
  shot.eyeHeightM = 0.2;
  shot.horizonY = 0.5;
  shot.pots = {{0.11, 0.9, 1.1, Plant::Geranium},
               {-0.05, 1.7, 1.0, Plant::Lavender},
               {0.42, 2.4, 1.0, Plant::Daisies},
               {-0.35, 3.3, 1.0, Plant::Geranium}};
  presentShot(cr, shot, w, h);
}

// Slide background: along the table from just above the planks, 50 mm at f/2
// focused at 0.8 m: only a narrow band of the planks is sharp.
void drawLowAngle(cairo_t* cr, double w, double h) {
  Shot shot = baseShot(50, 0.8, 2, static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale));
  shot.eyeHeightM = 0.1;
  shot.horizonY = 0.4;
  shot.pots = {
      {0.16, 0.8, 0.8, Plant::Daisies}, {-0.3, 1.8, 1.0, Plant::Geranium}, {0.5, 2.9, 1.0, Plant::Lavender}};
  presentShot(cr, shot, w, h);
}

// A print on a card: the photo and a label under it.
void card(cairo_t* cr, double x, double y, double w, double h, const Shot& shot, const std::string& label) {
  const double pad = 6;
  const double labelH = 26;
  darkCard(cr, x, y, w, h);
  const double pw = w - 2 * pad;
  const double ph = h - 3 - 2 * pad - labelH;
  {
    SavedState saved{cr};
    roundedRect(cr, x + pad, y + pad, pw, ph, metrics::radiusSmall);
    cairo_clip(cr);
    cairo_translate(cr, x + pad, y + pad);
    presentShot(cr, shot, pw, ph);
  }
  textCentered(cr, label, x + w / 2, y + pad + ph + labelH / 2 + 2,
               {Font::SansSemibold, 15, palette::amber, Align::Center, 0, w - 2 * pad});
}

std::vector<Pot> shiftedPots(double dz) {
  std::vector<Pot> pots = garden::lessonPots();
  for (Pot& p : pots) p.z += dz;
  return pots;
}

// The same garden and focus at three apertures.
void drawApertureDof(cairo_t* cr, double w, double h) {
  const double gap = 10;
  const double cw = (w - 2 * gap) / 3;
  const double fs[] = {2, 5.6, 16};
  const char* labels[] = {"f/2", "f/5.6", "f/16"};
  for (int i = 0; i < 3; ++i) {
    const int pw = static_cast<int>((cw - 12) * kPixelScale);
    const int ph = static_cast<int>((h - 3 - 12 - 26) * kPixelScale);
    Shot shot = baseShot(50, 1.0, fs[i], pw, ph);
    shot.pots = garden::lessonPots();
    shot.horizonY = 0.42;
    card(cr, i * (cw + gap), 0, cw, h, shot, labels[i]);
  }
}

// One f-number, three ways of shooting: close, stepped back, zoomed out.
void drawFixedApertureDof(cairo_t* cr, double w, double h) {
  const double gap = 15;
  const double cw = (w - 2 * gap) / 3;
  struct Way {
    double focal, dz;
  };
  const Way ways[] = {{50, 0}, {50, 1.0}, {24, 0}};
  for (int i = 0; i < 3; ++i) {
    const int pw = static_cast<int>((cw - 12) * kPixelScale);
    const int ph = static_cast<int>((h - 3 - 12 - 26) * kPixelScale);
    Shot shot = baseShot(ways[i].focal, 1.0 + ways[i].dz, 4, pw, ph);
    shot.pots = shiftedPots(ways[i].dz);
    shot.horizonY = 0.42;
    const std::string label = fill(say("f/{} · {}\u00a0mm · {}\u00a0m"),
                                   {"4", std::to_string(static_cast<int>(ways[i].focal)),
                                    std::to_string(static_cast<int>(1.0 + ways[i].dz))});
    card(cr, i * (cw + gap), 0, cw, h, shot, label);
  }
}

void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size) {
  const double len = std::hypot(dx, dy);
  const double ux = dx / len;
  const double uy = dy / len;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - ux * size - uy * size * 0.55, y - uy * size + ux * size * 0.55);
  cairo_line_to(cr, x - ux * size + uy * size * 0.55, y - uy * size - ux * size * 0.55);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void smallCamera(cairo_t* cr, double x, double y, double s) {
  fillRoundedRect(cr, x, y, 26 * s, 17 * s, 3 * s, palette::mist);
  fillRoundedRect(cr, x + 26 * s, y + 3 * s, 9 * s, 11 * s, 2 * s, palette::paper);
  fillRoundedRect(cr, x + 5 * s, y - 4 * s, 9 * s, 5 * s, 1.5 * s, palette::mist);
}

// Side view: the camera low over a flat surface; the plane of focus stands
// upright, so it cuts the surface in a narrow sharp band.
void drawSlanted(cairo_t* cr, double w, double h) {
  const double ground = h - 18;
  fillRoundedRect(cr, 0, 0, w, h, metrics::radius, palette::charcoal.alpha(0.92));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Surface.
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, metrics::line);
  cairo_move_to(cr, 8, ground);
  cairo_line_to(cr, w - 8, ground);
  cairo_stroke(cr);
  smallCamera(cr, 8, ground - 30, 0.8);
  const double lensX = 37;
  const double lensY = ground - 23;
  const double focusX = 150;
  // Sharp band on the surface.
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 132, ground);
  cairo_line_to(cr, 172, ground);
  cairo_stroke(cr);
  // Rays.
  setColor(cr, palette::teal.alpha(0.8));
  cairo_set_line_width(cr, 1);
  for (double gx : {132.0, 172.0}) {
    cairo_move_to(cr, lensX, lensY);
    cairo_line_to(cr, gx, ground);
    cairo_stroke(cr);
  }
  // Plane of focus.
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, focusX, 10);
  cairo_line_to(cr, focusX, ground);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  text(cr, say("plane of focus"), focusX + 6, 22,
       {Font::SansSemibold, 12, palette::amber, Align::Left, 0, w - focusX - 10});
  textCentered(cr, say("sharp"), 152, ground + 10,
               {Font::SansSemibold, 11, palette::paper, Align::Center, 0, 2 * (w - 152) - 4});
}

// Distances on a scale whose position grows with 1/d, as a focus ring turns.
double ringX(double xi, double k, double focusM, double d) {
  const double inv = std::isinf(d) ? 0.0 : 1.0 / d;
  return xi + k * (inv - 1.0 / focusM);
}

// The hyperfocal distance: a 24 mm lens at f/11 focused at H keeps everything
// from H/2 to infinity acceptably sharp.
void drawHyperfocal(cairo_t* cr, double w, double h) {
  const double focal = 24;
  const double f = 11;
  const double hyper = hyperfocalM(focal, f);
  const double x0 = 110;
  const double x1 = w - 60;
  auto xAt = [&](double d) { return std::isinf(d) ? x1 : x0 + (x1 - x0) * d / (d + 2.2); };
  const double ground = 200;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Sharp zone.
  const double nearX = xAt(hyper / 2);
  fillRoundedRect(cr, nearX, 40, x1 - nearX + 20, ground - 40, metrics::radius, palette::amber.alpha(0.16));
  roundedRect(cr, nearX, 40, x1 - nearX + 20, ground - 40, metrics::radius);
  setColor(cr, palette::amber.alpha(0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  text(cr, say("acceptably sharp"), nearX + 12, 62,
       {Font::SansSemibold, 18, palette::amber, Align::Left, 0, x1 - nearX});
  // Ground and scenery: a person, a tree, mountains at infinity.
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, metrics::line);
  cairo_move_to(cr, 40, ground);
  cairo_line_to(cr, w - 20, ground);
  cairo_stroke(cr);
  smallCamera(cr, 52, ground - 34, 1.3);
  // Person at 0.9 m... drawn just beyond the near limit.
  const double px = xAt(1.2);
  setColor(cr, palette::paper);
  circle(cr, px, ground - 62, 8);
  cairo_fill(cr);
  fillRoundedRect(cr, px - 9, ground - 52, 18, 30, 6, palette::paper);
  fillRoundedRect(cr, px - 8, ground - 26, 7, 26, 3, palette::paper);
  fillRoundedRect(cr, px + 1, ground - 26, 7, 26, 3, palette::paper);
  // Tree at 6 m.
  const double tx = xAt(6);
  fillRoundedRect(cr, tx - 4, ground - 50, 8, 50, 2, palette::mist);
  setColor(cr, palette::good.alpha(0.85));
  circle(cr, tx, ground - 70, 26);
  cairo_fill(cr);
  // Mountains.
  setColor(cr, palette::sky.alpha(0.8));
  cairo_move_to(cr, x1 - 120, ground);
  cairo_line_to(cr, x1 - 60, ground - 95);
  cairo_line_to(cr, x1 - 25, ground - 55);
  cairo_line_to(cr, x1 + 5, ground - 110);
  cairo_line_to(cr, x1 + 40, ground);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Focus line at H.
  const double hx = xAt(hyper);
  setColor(cr, palette::amberLight);
  cairo_set_line_width(cr, metrics::line);
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, hx, 80);
  cairo_line_to(cr, hx, ground + 8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  text(cr, say("focus"), hx + 6, 96, {Font::SansSemibold, 15, palette::amberLight, Align::Left, 0, 110});
  // Distance axis.
  const double axisY = ground + 40;
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x0, axisY);
  cairo_line_to(cr, x1, axisY);
  cairo_stroke(cr);
  const TextStyle tick{Font::SansSemibold, 17, palette::paper, Align::Center};
  const TextStyle amberTick{Font::SansBold, 17, palette::amber, Align::Center};
  struct Mark {
    double d;
    std::string label;
    bool accent;
  };
  const Mark marks[] = {{hyper / 2, metres(hyper / 2) + " = H/2", true},
                        {hyper, "H = " + metres(hyper), true},
                        {6, fill(say("{}\u00a0m"), {"6"}), false},
                        {INFINITY, "∞", true}};
  for (const Mark& m : marks) {
    const double x = xAt(m.d);
    setColor(cr, m.accent ? palette::amber : palette::mist);
    cairo_move_to(cr, x, axisY - 6);
    cairo_line_to(cr, x, axisY + 6);
    cairo_stroke(cr);
    textCentered(cr, m.label, x, axisY + 22, m.accent ? amberTick : tick);
  }
  textCentered(cr, say("24\u00a0mm · f/11 · full frame"), x0 + 40, 24,
               {Font::SansSemibold, 16, palette::mist, Align::Left, 0, w - x0 - 60});
  (void)h;
}

struct ScaleLook {
  bool photo;      // shaded like a real lens, or flat like a diagram
  double focusM;   // distance at the index
  int highlightF;  // f-number whose marks are picked out, 0 for none
};

constexpr double kScaleFocal = 35;

// The top of a prime lens: focus ring with metres and feet, and beside it the
// fixed depth-of-field scale with pairs of f-numbers around the index.
void drawLensScale(cairo_t* cr, double x, double y, double w, const ScaleLook& look) {
  const double xi = x + w / 2;
  const double k = 260;
  const double ringTop = y;
  const double ringH = 92;
  const double fixedH = 58;
  // Focus ring.
  if (look.photo) {
    auto ring =
        linearGradient(0, ringTop, 0, ringTop + ringH,
                       {{0, hex(0x2a2c30)}, {0.35, hex(0x18191c)}, {0.8, hex(0x0e0f11)}, {1, hex(0x222327)}});
    cairo_rectangle(cr, x, ringTop, w, ringH);
    fillWith(cr, ring);
    auto fixedPattern = linearGradient(0, ringTop + ringH, 0, ringTop + ringH + fixedH,
                                       {{0, hex(0x3a3c41)}, {0.5, hex(0x26282c)}, {1, hex(0x131416)}});
    cairo_rectangle(cr, x, ringTop + ringH, w, fixedH);
    fillWith(cr, fixedPattern);
    // Fine knurling at the ring's edge.
    setColor(cr, hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1);
    for (double kx = x; kx < x + w; kx += 4) {
      cairo_move_to(cr, kx, ringTop);
      cairo_line_to(cr, kx, ringTop + 14);
    }
    cairo_stroke(cr);
  } else {
    fillRoundedRect(cr, x, ringTop, w, ringH, metrics::radiusSmall, palette::charcoal);
    fillRoundedRect(cr, x, ringTop + ringH + 2, w, fixedH, metrics::radiusSmall, palette::graphite);
  }
  SavedState saved{cr};
  cairo_rectangle(cr, x, ringTop, w, ringH + fixedH + 2);
  cairo_clip(cr);
  // Highlighted zone on the ring.
  const double hyper = look.highlightF ? hyperfocalM(kScaleFocal, look.highlightF) : 0;
  if (look.highlightF) {
    const double off = k / hyper;
    cairo_rectangle(cr, xi - off, ringTop + 16, 2 * off, ringH - 18);
    setColor(cr, palette::amber.alpha(0.22));
    cairo_fill(cr);
  }
  const TextStyle metreStyle{Font::SansSemibold, 15, hex(0xf4f4f0), Align::Center};
  const TextStyle feetStyle{Font::SansSemibold, 14, hex(0xf08a2a), Align::Center};
  const double ms[] = {INFINITY, 10, 5, 3, 2, 1.5, 1.2, 1, 0.8, 0.7, 0.6, 0.5};
  const char* mLabels[] = {"∞", "10", "5", "3", "2", "1.5", "1.2", "1", "0.8", "0.7", "0.6", "0.5"};
  for (int i = 0; i < 12; ++i) {
    const double mx = ringX(xi, k, look.focusM, ms[i]);
    if (mx > x + w - 14) continue;
    textCentered(cr, mLabels[i], mx, ringTop + 38, metreStyle);
  }
  // The units turn with the ring; off its visible part they are not drawn.
  // They are engraved on the lens, so they read the same in every language.
  const AsItStands engraved;
  const auto onRing = [&](double ux) { return ux > x && ux < x + w - 14; };
  if (const double ux = ringX(xi, k, look.focusM, 0.45); onRing(ux)) {
    text(cr, "m", ux, ringTop + 44, {Font::SansSemibold, 13, hex(0xf4f4f0)});
  }
  const double fts[] = {INFINITY, 30, 15, 10, 7, 5, 4, 3, 2.5, 2};
  const char* ftLabels[] = {"∞", "30", "15", "10", "7", "5", "4", "3", "2.5", "2"};
  for (int i = 0; i < 10; ++i) {
    const double fx = ringX(xi, k, look.focusM, fts[i] * 0.3048);
    if (fx > x + w - 14) continue;
    textCentered(cr, ftLabels[i], fx, ringTop + 70, feetStyle);
  }
  if (const double ux = ringX(xi, k, look.focusM, 1.8 * 0.3048); onRing(ux)) {
    text(cr, "ft", ux, ringTop + 76, {Font::SansSemibold, 13, hex(0xf08a2a)});
  }
  // Index and depth-of-field marks.
  const double fy = ringTop + ringH + 2;
  setColor(cr, hex(0xf4f4f0));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, xi, fy);
  cairo_line_to(cr, xi, fy + 22);
  cairo_stroke(cr);
  const int fnums[] = {22, 16, 11, 4};
  for (int n : fnums) {
    const double off = k / hyperfocalM(kScaleFocal, n);
    const bool hot = n == look.highlightF;
    const Color c = hot ? palette::amber : hex(0xd8d8d2);
    for (double side : {-1.0, 1.0}) {
      const double mx = xi + side * off;
      setColor(cr, c);
      cairo_set_line_width(cr, hot ? 2.5 : 1.2);
      cairo_move_to(cr, mx, fy);
      cairo_line_to(cr, mx, fy + 14);
      cairo_stroke(cr);
      textCentered(cr, std::to_string(n), mx, fy + 28,
                   {hot ? Font::SansBold : Font::SansSemibold, 13, c, Align::Center});
    }
  }
  if (look.highlightF) {
    const double off = k / hyper;
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, 1.5);
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, xi + side * off, fy);
      cairo_line_to(cr, xi + side * off, ringTop + ringH - 6);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// A photo-like close view of a prime lens's distance and depth-of-field scale.
void drawScalePhoto(cairo_t* cr, double w, double h) {
  auto bg = radialGradient(w * 0.6, h * 0.3, 10, w, {{0, hex(0x3a3630)}, {1, hex(0x0d0e10)}});
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, bg);
  // Barrel: front section, scale, rear section with a grip.
  auto front = linearGradient(0, 0, 0, 90, {{0, hex(0x101113)}, {0.6, hex(0x25272b)}, {1, hex(0x1a1b1e)}});
  cairo_rectangle(cr, 0, 20, w, 70);
  fillWith(cr, front);
  setColor(cr, hex(0x000000, 0.5));
  cairo_set_line_width(cr, 1.2);
  for (double kx = 0; kx < w; kx += 5) {
    cairo_move_to(cr, kx, 26);
    cairo_line_to(cr, kx, 84);
  }
  cairo_stroke(cr);
  drawLensScale(cr, 0, 92, w, {true, 3, 0});
  auto rear = linearGradient(0, 244, 0, h, {{0, hex(0x2c2e33)}, {0.4, hex(0x17181b)}, {1, hex(0x0b0c0d)}});
  cairo_rectangle(cr, 0, 244, w, h - 244);
  fillWith(cr, rear);
  // A soft highlight across the metal.
  auto sheen =
      linearGradient(0, 0, w, 0, {{0, hex(0xffffff, 0)}, {0.55, hex(0xffffff, 0.07)}, {1, hex(0xffffff, 0)}});
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, sheen);
}

void scaleDiagram(cairo_t* cr, double w, double h, double focusM, int fNumber, const std::string& caption) {
  const double hyper = hyperfocalM(kScaleFocal, fNumber);
  const double nearM = 1.0 / (1.0 / focusM + 1.0 / hyper);
  const double farInv = 1.0 / focusM - 1.0 / hyper;
  const std::string farText = farInv <= 1e-9 ? "∞" : metres(1.0 / farInv);
  text(cr, say(caption), 14, 26, {Font::SansSemibold, 17, palette::mist, Align::Left, 0, w - 28});
  drawLensScale(cr, 10, 48, w - 20, {false, focusM, fNumber});
  // The focus index, called out.
  const double xi = w / 2;
  const double fy = 48 + 92 + 2 + 58;
  setColor(cr, palette::paper);
  arrowHead(cr, xi, fy + 4, 0, -1, 10);
  textCentered(cr, say("focus index"), xi, fy + 28,
               {Font::SansSemibold, 15, palette::paper, Align::Center, 0, w - 40});
  const double cy = h - 80;
  fillRoundedRect(cr, 30, cy - 28, w - 60, 92, metrics::radius, palette::charcoal.alpha(0.9));
  textCentered(cr, fill(say("f/{}: sharp from"), {std::to_string(fNumber)}), w / 2, cy,
               {Font::SansSemibold, 19, palette::paper, Align::Center, 0, w - 80});
  textCentered(cr, fill(say("{} to {}"), {metres(nearM), farText}), w / 2, cy + 34,
               {Font::SansBold, 26, palette::amber, Align::Center, 0, w - 80});
}

void drawScaleDiagram(cairo_t* cr, double w, double h) {
  scaleDiagram(cr, w, h, 2, 11, "35\u00a0mm lens focused at 2\u00a0m");
}

void drawHyperScale(cairo_t* cr, double w, double h) {
  scaleDiagram(cr, w, h, hyperfocalM(kScaleFocal, 11), 11, "∞ set at the f/11 mark");
}

const GroupRegistration registration{Group{"dofchapter",
                                           {
                                               {"images/lowdof.jpg", 1140, 722, drawLowDof},
                                               {"images/lowangle.jpg", 1140, 722, drawLowAngle},
                                               {"images/apndof.jpg", 500, 167, drawApertureDof},
                                               {"images/fixapdof.jpg", 780, 260, drawFixedApertureDof},
                                               {"images/slanted.png", 241, 107, drawSlanted},
                                               {"images/hyperfocal.png", 960, 314, drawHyperfocal},
                                               {"images/scale.jpg", 321, 311, drawScalePhoto},
                                               {"images/scale.png", 465, 387, drawScaleDiagram},
                                               {"images/hyperscale.png", 528, 382, drawHyperScale},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
