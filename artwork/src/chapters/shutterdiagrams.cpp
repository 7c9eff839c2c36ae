// The shutter speed lessons' diagrams: the scale of whole shutter speed
// stops, holding the camera, and the supports (tripod, bendable tripod,
// monopod), drawn as thin lines on dark with amber for what matters.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "exposure.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

const TextStyle kLabel{Font::SansSemibold, 14, palette::paper, Align::Center};
const TextStyle kNote{Font::SansSemibold, 14, palette::teal, Align::Center};

// The whole stops from 1/4000 s to 30 s. Each stop shows a ball moving at
// the same speed as the camera would record it: its streak grows with the
// time (capped where it reaches the next stop), and the opening bar below
// grows with the light let in.
void drawShutterStops(cairo_t* cr, double w, double h) {
  const auto& speeds = exposure::kSpeeds;
  const int n = static_cast<int>(speeds.size());
  const double spacing = w / n;
  const double ruler = 150;
  text(cr, say("Faster: freezes motion, less light"), 20, 30,
       {Font::SansSemibold, 15, palette::mist, Align::Left, 0, w / 2 - 30});
  text(cr, say("Slower: blurs motion, more light"), w - 20, 30,
       {Font::SansSemibold, 15, palette::amber, Align::Right, 0, w / 2 - 30});
  arrow(cr, w / 2 - 30, 56, 24, palette::mist, 2.5);
  arrow(cr, w / 2 + 30, 56, w - 24, palette::amber, 2.5);
  strokeLine(cr, spacing * 0.3, ruler, w - spacing * 0.3, ruler, palette::slate, 2);
  const double secondsX = spacing * 12;  // between 1/2 and 1 s
  for (int i = 0; i < n; ++i) {
    const double x = spacing * (i + 0.5);
    const double t = speeds[i].seconds;
    // The ball, moving 1.2 m/s at a scale where 1/60 s gives a short streak.
    const double streak = std::min(spacing - 10, t * 700);
    const double by = 100;
    if (streak > 1) {
      cairo_rectangle(cr, x - streak / 2, by - 7, streak, 14);
      fillWith(cr, linearGradient(x - streak / 2, 0, x + streak / 2, 0,
                                  {{0, palette::amber.alpha(0.05)}, {1, palette::amber.alpha(0.55)}}));
    }
    circle(cr, x + streak / 2, by, 7);
    setColor(cr, streak > spacing - 12 ? palette::amber.alpha(0.35) : palette::amber);
    cairo_fill(cr);
    strokeLine(cr, x, ruler - 8, x, ruler + 8, palette::paper, 2);
    const std::string label = shutterSpeed(speeds[i].label);
    text(cr, label, x, ruler + 34,
         {Font::SansSemibold, speeds[i].label.size() > 4 ? 13.0 : 15.0, x > secondsX ? palette::amber : palette::paper,
          Align::Center});
  }
  // One stop between neighbours: twice the time, twice the light.
  for (int i = 0; i + 1 < n; ++i) {
    const double xa = spacing * (i + 0.5) + 6;
    const double xb = spacing * (i + 1.5) - 6;
    cairo_move_to(cr, xa, ruler + 48);
    cairo_curve_to(cr, xa + 12, ruler + 60, xb - 12, ruler + 60, xb, ruler + 48);
    setColor(cr, palette::teal.alpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  strokeLine(cr, secondsX, ruler - 40, secondsX, ruler + 44, palette::slate, 1);
  text(cr, say("fractions of a second"), secondsX - 10, ruler - 26,
       {Font::Sans, 12, palette::mist, Align::Right, 0, secondsX - 20});
  text(cr, say("seconds"), secondsX + 10, ruler - 26,
       {Font::Sans, 12, palette::amber, Align::Left, 0, w - secondsX - 20});
  text(cr, say("each step: 1 stop, twice the time, twice the light"), w / 2, h - 22, inRoom(kNote, w - 40));
}

// --- people and cameras -----------------------------------------------------

// A camera seen from the front, w wide, rotated by angle about its centre.
void cameraFront(cairo_t* cr, double cx, double cy, double w, double angle, bool gripMark) {
  SavedState saved{cr};
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  const double h = w * 0.62;
  roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.08);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  roundedRect(cr, -w * 0.16, -h / 2 - h * 0.22, w * 0.32, h * 0.26, 4);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
  circle(cr, 0, h * 0.05, h * 0.36);
  setColor(cr, palette::graphite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
  circle(cr, 0, h * 0.05, h * 0.2);
  setColor(cr, palette::sky.alpha(0.5));
  cairo_fill(cr);
  if (gripMark) {
    // The grip, on the camera's right (the viewer's left from the front).
    roundedRect(cr, -w / 2, -h / 2, w * 0.2, h, w * 0.06);
    setColor(cr, palette::amber.alpha(0.35));
    cairo_fill(cr);
  }
}

// A line from (x0, y0) to its label at (x1, y1); the label may be `room` wide.
void callout(cairo_t* cr, double x0, double y0, double x1, double y1, const char* label, Align align,
             double room) {
  strokeLine(cr, x0, y0, x1, y1, palette::teal, 1.5);
  circle(cr, x0, y0, 3.5);
  setColor(cr, palette::teal);
  cairo_fill(cr);
  const double tx = align == Align::Right ? x1 - 6 : x1 + 6;
  text(cr, say(label), tx, y1 + 5, {Font::SansSemibold, 15, palette::paper, align, 0, room});
}

// Holding the camera upright: the grip on top, the left hand under the lens,
// elbows in against the body.
void drawHoldPortrait(cairo_t* cr, double w, double h) {
  const double cx = w * 0.5;
  const Color body = palette::mist;
  // Head and shoulders of the photographer behind the camera.
  circle(cr, cx, 92, 42);
  setColor(cr, palette::graphite);
  cairo_fill_preserve(cr);
  setColor(cr, body);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 110, h - 10);
  cairo_curve_to(cr, cx - 110, 170, cx - 60, 150, cx, 150);
  cairo_curve_to(cr, cx + 60, 150, cx + 110, 170, cx + 110, h - 10);
  setColor(cr, palette::graphite);
  cairo_fill_preserve(cr);
  setColor(cr, body);
  cairo_stroke(cr);
  // Arms: elbows tucked in at the sides, forearms up to the camera.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - 95, 190);
  cairo_line_to(cr, cx - 88, 300);
  cairo_line_to(cr, cx - 20, 210);
  cairo_move_to(cr, cx + 95, 190);
  cairo_line_to(cr, cx + 88, 300);
  cairo_line_to(cr, cx + 30, 110);
  setColor(cr, body);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  // The camera turned upright, grip on top, in front of the face.
  cameraFront(cr, cx, 140, 150, -std::numbers::pi / 2, true);
  // The hands: right on the grip above, left cradling the lens from below.
  circle(cr, cx + 28, 68, 16);
  circle(cr, cx - 12, 212, 18);
  setColor(cr, palette::paper.alpha(0.85));
  cairo_fill(cr);
  callout(cr, cx + 40, 66, w - 120, 40, "Grip on top", Align::Left, 100);
  callout(cr, cx - 22, 222, 192, 262, "Left hand under the lens", Align::Right, 176);
  callout(cr, cx - 88, 300, 150, 340, "Elbows in", Align::Right, 80);
  callout(cr, cx + 88, 300, w - 150, 340, "Elbows in", Align::Left, 80);
}

void tick(cairo_t* cr, double cx, double cy, bool good) {
  circle(cr, cx, cy, 18);
  setColor(cr, good ? palette::good : palette::bad);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (good) {
    cairo_move_to(cr, cx - 8, cy);
    cairo_line_to(cr, cx - 2, cy + 7);
    cairo_line_to(cr, cx + 9, cy - 7);
  } else {
    cairo_move_to(cr, cx - 7, cy - 7);
    cairo_line_to(cr, cx + 7, cy + 7);
    cairo_move_to(cr, cx + 7, cy - 7);
    cairo_line_to(cr, cx - 7, cy + 7);
  }
  setColor(cr, palette::night);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

// A photographer in profile facing right: head at (x, y).
void profile(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 26);
  setColor(cr, palette::graphite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 6, y + 28);
  cairo_line_to(cr, x - 14, y + 150);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void cameraSide(cairo_t* cr, double x, double y) {
  roundedRect(cr, x, y - 20, 26, 40, 5);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + 26, y - 12, 30, 26);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
}

// Against the face: two hands and the face hold the camera; at arm's length
// nothing steadies it.
void drawHoldViewfinder(cairo_t* cr, double w, double h) {
  // Left: the eye to the viewfinder, elbows in.
  const double ax = w * 0.22;
  const double y = 90;
  profile(cr, ax, y);
  cameraSide(cr, ax + 24, y - 2);
  cairo_move_to(cr, ax - 8, y + 50);
  cairo_line_to(cr, ax + 10, y + 110);
  cairo_line_to(cr, ax + 40, y + 18);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 12);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  for (double px : {ax + 18.0, ax + 40.0}) {
    circle(cr, px, y + 20, 5);
    setColor(cr, palette::amber);
    cairo_fill(cr);
  }
  circle(cr, ax + 12, y - 2, 5);
  cairo_fill(cr);
  tick(cr, ax, h - 70, true);
  textCentered(cr, say("Three points of support"), ax + 10, h - 28, inRoom(kLabel, 2 * (ax + 10) - 8));
  // Right: the screen at arm's length.
  const double bx = w * 0.56;
  profile(cr, bx, y);
  cairo_move_to(cr, bx - 4, y + 50);
  cairo_line_to(cr, bx + 54, y + 64);
  cairo_line_to(cr, bx + 100, y + 40);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  cameraSide(cr, bx + 100, y + 36);
  // The shake: small arcs round the camera.
  for (int i = 0; i < 2; ++i) {
    cairo_arc(cr, bx + 128, y + 36, 34 + i * 9, -0.7, 0.7);
    setColor(cr, palette::bad.alpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  strokeLine(cr, bx + 26, y - 4, bx + 96, y + 30, palette::mist.alpha(0.6), 1);
  tick(cr, bx + 40, h - 70, false);
  textCentered(cr, say("At arm's length"), bx + 40, h - 28, inRoom(kLabel, 2 * (w - bx - 40) - 8));
}

// --- supports ---------------------------------------------------------------

void smallCamera(cairo_t* cr, double cx, double bottom, double w) {
  const double h = w * 0.6;
  roundedRect(cr, cx - w / 2, bottom - h, w, h, 6);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  roundedRect(cr, cx - w * 0.15, bottom - h - w * 0.14, w * 0.3, w * 0.16, 3);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
  circle(cr, cx, bottom - h / 2, h * 0.34);
  setColor(cr, palette::graphite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
}

void leg(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // Three sections, thinner towards the foot.
  for (int i = 0; i < 3; ++i) {
    const double a = i / 3.0;
    const double b = (i + 1) / 3.0;
    strokeLine(cr, x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b,
               i == 0 ? palette::paper : palette::mist, 7 - 1.8 * i);
  }
}

void drawTripod(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double top = 86;
  leg(cr, cx, top + 10, cx - 95, h - 10);
  leg(cr, cx, top + 10, cx + 95, h - 10);
  leg(cr, cx, top + 10, cx + 8, h - 24);
  strokeLine(cr, cx, top, cx, top + 60, palette::paper, 6);
  roundedRect(cr, cx - 28, top - 8, 56, 16, 4);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  strokeLine(cr, cx + 24, top, cx + 70, top + 18, palette::mist, 3);
  smallCamera(cr, cx, top - 8, 84);
}

// A small tripod with bendable legs wrapped round a railing.
void drawGorillapod(cairo_t* cr, double w, double h) {
  const double railY = h * 0.72;
  cairo_rectangle(cr, 0, railY - 9, w, 18);
  fillWith(cr, linearGradient(0, railY - 9, 0, railY + 9, {{0, palette::mist}, {1, palette::slate}}));
  strokeLine(cr, 30, railY + 9, 30, h, palette::slate, 8);
  strokeLine(cr, w - 30, railY + 9, w - 30, h, palette::slate, 8);
  const double cx = w / 2;
  const double hub = railY - 58;
  // Legs of beads, curling round the rail.
  auto beads = [&](std::vector<std::pair<double, double>> path) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      for (int s = 0; s < 4; ++s) {
        const double t = s / 4.0;
        const double x = path[i].first + (path[i + 1].first - path[i].first) * t;
        const double y = path[i].second + (path[i + 1].second - path[i].second) * t;
        circle(cr, x, y, 7.5 - i * 0.6);
        setColor(cr, palette::graphite);
        cairo_fill_preserve(cr);
        setColor(cr, palette::paper);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
    }
  };
  beads({{cx, hub}, {cx - 50, railY - 24}, {cx - 62, railY + 14}, {cx - 40, railY + 26}});
  beads({{cx, hub}, {cx + 50, railY - 24}, {cx + 62, railY + 14}, {cx + 40, railY + 26}});
  beads({{cx, hub}, {cx + 4, railY - 16}, {cx - 14, railY + 20}});
  smallCamera(cr, cx, hub - 6, 96);
}

// A monopod: one telescopic leg under a camera with a long lens.
void drawMonopod(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double top = 110;
  strokeLine(cr, cx, top, cx, top + 110, palette::paper, 9);
  strokeLine(cr, cx, top + 110, cx, top + 210, palette::paper, 7);
  strokeLine(cr, cx, top + 210, cx, h - 14, palette::mist, 5);
  for (double y : {top + 110.0, top + 210.0}) {
    roundedRect(cr, cx - 8, y - 6, 16, 12, 3);
    setColor(cr, palette::slate);
    cairo_fill(cr);
  }
  strokeLine(cr, cx - 6, h - 10, cx + 6, h - 10, palette::mist, 6);
  // The camera side-on with a long lens resting on the monopod's head.
  roundedRect(cr, cx - 54, top - 62, 40, 50, 6);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  roundedRect(cr, cx - 14, top - 52, w * 0.5, 34, 6);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_stroke(cr);
  roundedRect(cr, cx - 10, top - 18, 20, 18, 3);
  setColor(cr, palette::slate);
  cairo_fill(cr);
}

const GroupRegistration registration{Group{"shutterdiagrams",
                                           {{"images/shutterstops.png", 916, 287, drawShutterStops},
                                            {"images/holdport.png", 512, 380, drawHoldPortrait},
                                            {"images/holdvirt.png", 416, 312, drawHoldViewfinder},
                                            {"images/tripod.png", 250, 250, drawTripod},
                                            {"images/gorillapod.png", 300, 249, drawGorillapod},
                                            {"images/monopod.png", 135, 400, drawMonopod}}}};

}  // namespace
}  // namespace lumenary::artwork
