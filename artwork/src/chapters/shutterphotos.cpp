// The shutter speed lessons' photographs, rendered through a camera model:
// every moving thing is drawn in its own layer and smeared along its motion
// by exactly the distance it covers on the sensor while the shutter is open
// (speed times exposure time times the lens's scale at its distance), and
// each picture is developed with the light its time, f-number and ISO let in.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "athletes.h"
#include "draw.h"
#include "layers.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using photo::Image;

// --- the camera and the exposure -----------------------------------------

struct Settings {
  double seconds;  // exact exposure time
  double fNumber;  // exact f-number
  double iso;
};

// Light on the sensor is proportional to t / N^2 and the signal to the ISO
// speed. The scenes are drawn as they look at the reference exposure
// (1/1024 s at f/2.83, ISO 3200: an evening street), so the same exposure
// develops them unchanged.
double exposureFactor(const Settings& s) {
  const double reference = (1.0 / 1024) * 3200 / 8.0;
  return s.seconds * s.iso / (s.fNumber * s.fNumber) / reference;
}

// Content units on the picture per metre at a distance, for a lens of the
// given focal length on a 36 mm wide sensor whose width fills the picture.
double unitsPerMetre(double focalMm, double pictureWidth, double distanceM) {
  return focalMm / distanceM * pictureWidth / 36.0;
}

// Motion blur: each pixel averages the light that crossed it while the
// shutter was open, i.e. a box filter of the travelled length along the
// motion. Light pushed out of the frame is lost, as it is in a camera.
void smear(Image& image, double lengthPx, bool vertical) {
  const int n = static_cast<int>(std::lround(lengthPx));
  if (n < 2) {
    return;
  }
  const int count = vertical ? image.height : image.width;
  const int lines = vertical ? image.width : image.height;
  const int lo = n / 2;
  std::vector<double> sums(static_cast<std::size_t>(count + 1) * 4);
  for (int line = 0; line < lines; ++line) {
    auto px = [&](int i) { return vertical ? image.at(line, i) : image.at(i, line); };
    for (int c = 0; c < 4; ++c) {
      sums[c] = 0;
    }
    for (int i = 0; i < count; ++i) {
      const float* p = px(i);
      for (int c = 0; c < 4; ++c) {
        sums[(i + 1) * 4 + c] = sums[i * 4 + c] + p[c];
      }
    }
    for (int i = 0; i < count; ++i) {
      const int a = std::clamp(i - lo, 0, count);
      const int b = std::clamp(i - lo + n, 0, count);
      float* p = px(i);
      for (int c = 0; c < 4; ++c) {
        p[c] = static_cast<float>((sums[b * 4 + c] - sums[a * 4 + c]) / n);
      }
    }
  }
}

// A graduated grade: darkens the top of the picture, fully at the top edge
// and fading out at share of the height, so that light text reads there.
void darkenTop(Image& image, double share, float strength) {
  const int rows = static_cast<int>(image.height * share);
  for (int y = 0; y < rows; ++y) {
    const double t = 1.0 - static_cast<double>(y) / rows;
    const auto gain = static_cast<float>(1.0 - strength * t * t * (3 - 2 * t));
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      for (int c = 0; c < 3; ++c) {
        p[c] *= gain;
      }
    }
  }
}

// A layer drawn in content units on a picture of w by h.
Image layer(double w, double h, const std::function<void(cairo_t*)>& draw) {
  return photo::drawLayer(static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale),
                          [&](cairo_t* c) {
                            cairo_scale(c, kPixelScale, kPixelScale);
                            draw(c);
                          });
}

void fillRect(cairo_t* c, double x, double y, double w, double h, Color color) {
  cairo_rectangle(c, x, y, w, h);
  setColor(c, color);
  cairo_fill(c);
}

// --- the evening street --------------------------------------------------

// The street is seen from eye height: the horizon at horizonY, things on the
// ground at distance d stand on horizonY + 1.6 m times their scale there.
struct Street {
  double w, h;
  double focalMm = 35;
  double horizonY;
  double scale(double d) const { return unitsPerMetre(focalMm, w, d); }
  double ground(double d) const { return horizonY + 1.6 * scale(d); }
};

// Sky, the far side's houses with lit windows, the pavement and the road.
void drawStreetBackground(cairo_t* c, const Street& s, std::uint32_t seed) {
  cairo_rectangle(c, 0, 0, s.w, s.h);
  fillWith(
      c, linearGradient(0, 0, 0, s.horizonY, {{0, hex(0x0b1020)}, {0.6, hex(0x1d2a4a)}, {1, hex(0x4a4660)}}));
  const double far = 30;  // the houses stand 30 m away
  const double k = s.scale(far);
  const double base = s.ground(far);
  Random rnd(seed);
  double x = -20;
  int house = 0;
  while (x < s.w + 20) {
    const double width = rnd.uniform(7, 12) * k;
    const double height = rnd.uniform(7, 12) * k;
    const Color wall = house % 3 == 0 ? hex(0x3a3230) : house % 3 == 1 ? hex(0x2e3036) : hex(0x41372e);
    fillRect(c, x, base - height, width, height, wall);
    // Roof edge.
    fillRect(c, x, base - height, width, 0.35 * k, hex(0x1a1a1e));
    // Windows in rows; many are lit warm.
    const double ww = 1.1 * k;
    const double wh = 1.5 * k;
    for (double wy = base - height + 1.4 * k; wy < base - 4.2 * k; wy += 3.0 * k) {
      for (double wx = x + 1.0 * k; wx < x + width - ww - 0.6 * k; wx += 2.4 * k) {
        const bool lit = rnd.uniform(0, 1) < 0.55;
        fillRect(c, wx, wy, ww, wh, lit ? hex(0xf3c77a) : hex(0x1c2030));
        if (lit) {
          fillRect(c, wx, wy + wh * 0.55, ww, 0.08 * k, hex(0xb58a4a));
        }
      }
    }
    // A shop window on the ground floor.
    const double sw = std::min(width - 1.6 * k, 6 * k);
    fillRect(c, x + 0.8 * k, base - 3.4 * k, sw, 2.6 * k, house % 2 ? hex(0xffd89a) : hex(0xe7b56a));
    fillRect(c, x + 0.8 * k, base - 3.9 * k, sw, 0.4 * k, hex(0x7a2f28));
    x += width;
    ++house;
  }
  // The far pavement, the road and the near kerb.
  const double roadFar = s.ground(18);
  fillRect(c, 0, base, s.w, roadFar - base, hex(0x3c3a3c));
  cairo_rectangle(c, 0, roadFar, s.w, s.h - roadFar);
  fillWith(c, linearGradient(0, roadFar, 0, s.h, {{0, hex(0x2a2b30)}, {1, hex(0x3a3b40)}}));
  // Lane markings, which narrow towards the horizon.
  const double mid = s.ground(11);
  for (double mx = 10; mx < s.w; mx += 3.5 * s.scale(11)) {
    fillRect(c, mx, mid, 1.8 * s.scale(11), 0.12 * s.scale(11), hex(0xb8b2a0));
  }
  // Street lamps on the far pavement, with pools of light below.
  for (double lx = s.w * 0.12; lx < s.w; lx += s.w * 0.38) {
    fillRect(c, lx, base - 5.5 * k, 0.14 * k, 5.5 * k, hex(0x15161a));
    cairo_arc(c, lx + 0.07 * k, base - 5.5 * k, 0.35 * k, 0, 2 * std::numbers::pi);
    setColor(c, hex(0xfff0c8));
    cairo_fill(c);
  }
}

// A limb or a part of the body seen from the side: a tube from a (radius
// ra) to b (radius rb) with round ends, lit from above: lighter along its
// upper edge, darker along its lower one.
struct Pt {
  double x, y;
};
void limb(cairo_t* c, Pt a, Pt b, double ra, double rb, Color colour) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
  const double nx = -dy / len, ny = dx / len;
  const double angle = std::atan2(dy, dx);
  cairo_new_path(c);
  cairo_arc(c, a.x, a.y, ra, angle + std::numbers::pi / 2, angle + 3 * std::numbers::pi / 2);
  cairo_arc(c, b.x, b.y, rb, angle - std::numbers::pi / 2, angle + std::numbers::pi / 2);
  cairo_close_path(c);
  // The lit side is the one whose normal points up the picture.
  const double side = ny < 0 ? 1 : -1;
  const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2, r = std::max(ra, rb);
  fillWith(c, linearGradient(mx + nx * side * r, my + ny * side * r, mx - nx * side * r, my - ny * side * r,
                             {{0, colour.mix(hex(0xffffff), 0.18)}, {0.45, colour}, {1, colour.darker(0.45)}}));
}

// The middle joint of a limb of bones l1 and l2 from a reaching to c, bent
// to the side `bend` (+1 or -1) of the line from a to c.
Pt joint(Pt a, Pt c, double l1, double l2, double bend) {
  const double dx = c.x - a.x, dy = c.y - a.y;
  const double d = std::clamp(std::hypot(dx, dy), 1e-6, l1 + l2 - 1e-6);
  const double along = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  const double off = std::sqrt(std::max(0.0, l1 * l1 - along * along));
  const double ux = dx / d, uy = dy / d;
  return {a.x + ux * along - uy * off * bend, a.y + uy * along + ux * off * bend};
}

// A cyclist riding to the right, seen from the side; (x, ground) is the
// point between the wheels on the road, k units per metre. The rider leans
// over the bars: hips on the saddle, back at forty degrees, arms bent to
// the grips, feet on the pedals with the cranks part way round, a helmet.
void drawCyclist(cairo_t* c, double x, double ground, double k, Color jacket) {
  const double r = 0.34 * k;
  const double back = x - 0.52 * k;
  const double front = x + 0.52 * k;
  const double axle = ground - r;
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  const Pt crank{x - 0.05 * k, axle + 0.02 * k};
  const Pt saddle{x - 0.22 * k, ground - 0.97 * k};
  const Pt bar{x + 0.4 * k, ground - 1.02 * k};
  const Pt hip{saddle.x + 0.02 * k, saddle.y - 0.07 * k};
  const double lean = 40 * std::numbers::pi / 180;
  const Pt shoulder{hip.x + 0.54 * k * std::cos(lean), hip.y - 0.54 * k * std::sin(lean)};
  const double phase = 0.6;  // the near crank's angle from straight ahead, downwards
  Pt pedal[2];
  for (int i = 0; i < 2; ++i) {
    const double a = phase + i * std::numbers::pi;
    pedal[i] = {crank.x + 0.17 * k * std::cos(a), crank.y + 0.17 * k * std::sin(a)};
  }
  const Color trousers = hex(0x22242c), shoe = hex(0x3a3d44), skin = hex(0xd9a47e);
  // The far leg and arm, in the body's shade.
  const auto leg = [&](Pt p, Color cloth, Color boot) {
    const Pt ankle{p.x - 0.03 * k, p.y - 0.07 * k};
    const Pt knee = joint(hip, ankle, 0.45 * k, 0.44 * k, -1);
    limb(c, hip, knee, 0.085 * k, 0.058 * k, cloth);
    limb(c, knee, ankle, 0.056 * k, 0.04 * k, cloth);
    limb(c, {ankle.x - 0.05 * k, ankle.y + 0.02 * k}, {p.x + 0.11 * k, p.y - 0.005 * k}, 0.04 * k, 0.032 * k, boot);
  };
  const auto arm = [&](Pt s, Color sleeve) {
    const Pt hand{bar.x - 0.01 * k, bar.y + 0.01 * k};
    const Pt elbow = joint(s, hand, 0.3 * k, 0.28 * k, 1);
    limb(c, s, elbow, 0.05 * k, 0.042 * k, sleeve);
    limb(c, elbow, hand, 0.042 * k, 0.034 * k, sleeve);
    circle(c, hand.x, hand.y, 0.042 * k);
    setColor(c, hex(0x2a2a30));
    cairo_fill(c);
  };
  leg(pedal[1], trousers.darker(0.35), shoe.darker(0.35));
  arm({shoulder.x - 0.03 * k, shoulder.y + 0.01 * k}, jacket.darker(0.35));
  for (double wx : {back, front}) {
    circle(c, wx, axle, r);
    setColor(c, hex(0x0c0c0e));
    cairo_set_line_width(c, 0.05 * k);
    cairo_stroke(c);
    circle(c, wx, axle, r * 0.9);
    setColor(c, hex(0x8a8f98, 0.6));
    cairo_set_line_width(c, 0.012 * k);
    cairo_stroke(c);
  }
  // Frame, saddle, bars and the cranks.
  const double seatX = saddle.x + 0.04 * k, seatY = saddle.y + 0.04 * k;
  const double barX = bar.x - 0.02 * k, barY = bar.y + 0.05 * k;
  cairo_move_to(c, back, axle);
  cairo_line_to(c, crank.x, crank.y);
  cairo_line_to(c, seatX, seatY);
  cairo_line_to(c, back, axle);
  cairo_move_to(c, crank.x, crank.y);
  cairo_line_to(c, barX - 0.06 * k, barY + 0.1 * k);
  cairo_line_to(c, seatX, seatY);
  cairo_move_to(c, front, axle);
  cairo_line_to(c, barX, barY);
  setColor(c, hex(0xc23b2e));
  cairo_set_line_width(c, 0.045 * k);
  cairo_stroke(c);
  limb(c, {saddle.x - 0.1 * k, saddle.y}, {saddle.x + 0.08 * k, saddle.y + 0.005 * k}, 0.025 * k, 0.018 * k,
       hex(0x1a1a1e));
  cairo_move_to(c, barX, barY);
  cairo_line_to(c, bar.x + 0.04 * k, bar.y - 0.01 * k);
  setColor(c, hex(0x2a2a30));
  cairo_set_line_width(c, 0.035 * k);
  cairo_stroke(c);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(c, crank.x, crank.y);
    cairo_line_to(c, pedal[i].x, pedal[i].y);
  }
  setColor(c, hex(0x9aa0a8));
  cairo_set_line_width(c, 0.03 * k);
  cairo_stroke(c);
  circle(c, crank.x, crank.y, 0.06 * k);
  setColor(c, hex(0x55585e));
  cairo_fill(c);
  // The near leg, the trunk, the near arm, the head in its helmet.
  leg(pedal[0], trousers, shoe);
  limb(c, hip, shoulder, 0.11 * k, 0.125 * k, jacket);
  const Pt head{shoulder.x + 0.13 * k, shoulder.y - 0.19 * k};
  limb(c, shoulder, {head.x - 0.02 * k, head.y + 0.06 * k}, 0.06 * k, 0.05 * k, skin.darker(0.15));
  arm(shoulder, jacket);
  // Face and head, the helmet's shell over it, long at the back, with vents
  // and a short peak.
  cairo_save(c);
  cairo_translate(c, head.x, head.y);
  cairo_rotate(c, 0.35);
  cairo_scale(c, 1.0, 1.12);
  circle(c, 0, 0, 0.1 * k);
  cairo_restore(c);
  fillWith(c, linearGradient(head.x - 0.1 * k, 0, head.x + 0.1 * k, 0, {{0, skin.darker(0.35)}, {1, skin}}));
  cairo_new_path(c);
  cairo_save(c);
  cairo_translate(c, head.x - 0.015 * k, head.y - 0.035 * k);
  cairo_rotate(c, 0.25);
  cairo_scale(c, 1.35, 1.0);
  cairo_arc(c, 0, 0, 0.1 * k, std::numbers::pi, 2 * std::numbers::pi);
  cairo_close_path(c);
  cairo_restore(c);
  fillWith(c, linearGradient(0, head.y - 0.14 * k, 0, head.y, {{0, hex(0xf2f2f0)}, {1, hex(0x9ea2a8)}}));
  for (int v = 0; v < 3; ++v) {
    const double vx = head.x - 0.07 * k + v * 0.055 * k;
    cairo_move_to(c, vx, head.y - 0.095 * k + std::abs(v - 1) * 0.02 * k);
    cairo_line_to(c, vx + 0.03 * k, head.y - 0.09 * k + std::abs(v - 1) * 0.02 * k);
  }
  setColor(c, hex(0x2a2c30));
  cairo_set_line_width(c, 0.018 * k);
  cairo_stroke(c);
  cairo_move_to(c, head.x + 0.08 * k, head.y - 0.04 * k);
  cairo_line_to(c, head.x + 0.15 * k, head.y - 0.03 * k);
  setColor(c, hex(0x2a2c30));
  cairo_set_line_width(c, 0.02 * k);
  cairo_stroke(c);
}

// A car driving to the right, seen from the side, with its lights on.
void drawCar(cairo_t* c, double x, double ground, double k, Color paint) {
  const double len = 4.2 * k;
  const double left = x - len / 2;
  roundedRect(c, left, ground - 1.05 * k, len, 0.7 * k, 0.2 * k);
  setColor(c, paint);
  cairo_fill(c);
  cairo_move_to(c, left + 0.9 * k, ground - 1.0 * k);
  cairo_line_to(c, left + 1.4 * k, ground - 1.45 * k);
  cairo_line_to(c, left + 2.9 * k, ground - 1.45 * k);
  cairo_line_to(c, left + 3.45 * k, ground - 1.0 * k);
  cairo_close_path(c);
  cairo_fill_preserve(c);
  setColor(c, hex(0x9fb4c8, 0.55));
  cairo_fill(c);
  fillRect(c, left + 2.1 * k, ground - 1.45 * k, 0.08 * k, 0.45 * k, paint);
  for (double wx : {left + 0.85 * k, left + 3.3 * k}) {
    circle(c, wx, ground - 0.32 * k, 0.32 * k);
    setColor(c, hex(0x0b0b0c));
    cairo_fill(c);
    circle(c, wx, ground - 0.32 * k, 0.15 * k);
    setColor(c, hex(0x8a8e95));
    cairo_fill(c);
  }
  fillRect(c, left + len - 0.12 * k, ground - 0.9 * k, 0.12 * k, 0.16 * k, hex(0xfffbe8));
  fillRect(c, left, ground - 0.9 * k, 0.1 * k, 0.16 * k, hex(0xff3a2a));
}

// A car coming straight at the camera, headlights on.
void drawCarFront(cairo_t* c, double x, double ground, double k, Color paint) {
  roundedRect(c, x - 0.9 * k, ground - 1.05 * k, 1.8 * k, 0.75 * k, 0.18 * k);
  setColor(c, paint);
  cairo_fill(c);
  cairo_move_to(c, x - 0.78 * k, ground - 1.02 * k);
  cairo_line_to(c, x - 0.62 * k, ground - 1.45 * k);
  cairo_line_to(c, x + 0.62 * k, ground - 1.45 * k);
  cairo_line_to(c, x + 0.78 * k, ground - 1.02 * k);
  cairo_close_path(c);
  setColor(c, hex(0x27303a));
  cairo_fill(c);
  fillRect(c, x - 0.85 * k, ground - 0.35 * k, 0.25 * k, 0.35 * k, hex(0x0b0b0c));
  fillRect(c, x + 0.6 * k, ground - 0.35 * k, 0.25 * k, 0.35 * k, hex(0x0b0b0c));
  for (double hx : {x - 0.62 * k, x + 0.62 * k}) {
    roundedRect(c, hx - 0.2 * k, ground - 0.8 * k, 0.4 * k, 0.16 * k, 0.06 * k);
    setColor(c, hex(0xfffbe8));
    cairo_fill(c);
  }
  fillRect(c, x - 0.3 * k, ground - 0.62 * k, 0.6 * k, 0.18 * k, hex(0x1a1c20));
}

// A person walking, seen from the side; dir +1 walks right.
void drawWalker(cairo_t* c, double x, double ground, double k, Color coat, double dir, double phase) {
  const double stride = 0.28 * k * std::sin(phase);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(c, x + stride, ground - 0.04 * k);
  cairo_line_to(c, x, ground - 0.9 * k);
  cairo_line_to(c, x - stride, ground - 0.04 * k);
  setColor(c, hex(0x1e2026));
  cairo_set_line_width(c, 0.14 * k);
  cairo_stroke(c);
  roundedRect(c, x - 0.2 * k, ground - 1.5 * k, 0.4 * k, 0.68 * k, 0.14 * k);
  setColor(c, coat);
  cairo_fill(c);
  cairo_move_to(c, x, ground - 1.4 * k);
  cairo_line_to(c, x - dir * stride * 0.6, ground - 0.95 * k);
  cairo_set_line_width(c, 0.1 * k);
  cairo_stroke(c);
  circle(c, x + dir * 0.02 * k, ground - 1.64 * k, 0.11 * k);
  setColor(c, hex(0xc99a78));
  cairo_fill(c);
}

// A moving thing: drawn at its place in the middle of the exposure, then
// smeared along its motion by the distance it covers while the shutter is
// open (its speed in metres per second times the time times the scale).
struct Mover {
  double distance;  // metres from the camera
  double x;         // centre in content units at mid-exposure
  double speed;     // metres per second across the frame (negative: to the left)
  std::function<void(cairo_t*, double x, double ground, double k)> draw;
};

Image renderStreet(const Street& s, std::uint32_t seed, const std::vector<Mover>& movers, double seconds,
                   double panSpeed = 0, double panDistance = 1) {
  Image image = layer(s.w, s.h, [&](cairo_t* c) { drawStreetBackground(c, s, seed); });
  // Panning turns the camera with the subject: every still point then moves
  // across the picture at the subject's angular speed.
  const double panUnits = panSpeed / panDistance * seconds * s.focalMm * s.w / 36.0;
  smear(image, panUnits * kPixelScale, false);
  // Far movers first, so nearer ones cover them.
  std::vector<Mover> order = movers;
  std::sort(order.begin(), order.end(),
            [](const Mover& a, const Mover& b) { return a.distance > b.distance; });
  for (const Mover& m : order) {
    const double k = s.scale(m.distance);
    Image one = layer(s.w, s.h, [&](cairo_t* c) { m.draw(c, m.x, s.ground(m.distance), k); });
    const double travel = (m.speed - panSpeed * m.distance / panDistance) * seconds * k;
    smear(one, std::abs(travel) * kPixelScale, false);
    photo::over(image, one);
  }
  return image;
}

// The viewfinder demonstration: the same cyclist passing the same shop
// fronts at four exposure times with equal exposure.
DrawFunction viewfinderStreet(Settings settings) {
  return [=](cairo_t* cr, double w, double h) {
    const Street s{w, h, 35, h * 0.5};
    const std::vector<Mover> movers{
        {8, w * 0.46, 5.0,
         [](cairo_t* c, double x, double g, double k) { drawCyclist(c, x, g, k, hex(0xe8b43c)); }},
        {14, w * 0.78, -1.4,
         [](cairo_t* c, double x, double g, double k) { drawWalker(c, x, g, k, hex(0x5a7d9a), -1, 0.6); }},
    };
    const Image image = renderStreet(s, 5, movers, settings.seconds);
    photo::develop(cr, image, w, h, settings.iso, 21, 0.2, exposureFactor(settings));
  };
}

// The street as the camera develops it: the sky's end darkened, exposed as
// the settings give times `brighter`, with the grain of their ISO.
void presentStreet(cairo_t* cr, Image& image, double w, double h, const Settings& settings, double brighter,
                   std::uint32_t seed) {
  darkenTop(image, 0.5, 0.9);
  photo::develop(cr, image, w, h, settings.iso, seed, 0.2, exposureFactor(settings) * brighter);
}

// A car passes at 8 m/s, 10 m away, in 1/8 s on a tripod: the houses stay
// sharp while the car streaks.
void drawBlurred(cairo_t* cr, double w, double h) {
  const Street s{w, h, 35, h * 0.56};
  const Settings settings{1.0 / 8, 8, 100};
  const std::vector<Mover> movers{
      {10, w * 0.5, 8.0,
       [](cairo_t* c, double x, double g, double k) { drawCar(c, x, g, k, hex(0xb8322a)); }},
      {15, w * 0.2, 1.3,
       [](cairo_t* c, double x, double g, double k) { drawWalker(c, x, g, k, hex(0x7b5a3a), 1, 0.3); }},
  };
  Image image = renderStreet(s, 9, movers, settings.seconds);
  presentStreet(cr, image, w, h, settings, 2.5, 31);
}

// Walkers and a cyclist at 1/15 s on a tripod: everything still stays sharp.
void drawMovements(cairo_t* cr, double w, double h) {
  const Street s{w, h, 28, h * 0.55};
  const Settings settings{1.0 / 16, 5.66, 400};
  std::vector<Mover> movers;
  Random rnd(17);
  const Color coats[] = {hex(0x5a7d9a), hex(0x8a3b34), hex(0x3f6a4a), hex(0xb08a4a), hex(0x2d2f3a)};
  for (int i = 0; i < 9; ++i) {
    const double d = rnd.uniform(7, 17);
    const double x = rnd.uniform(0.05, 0.95) * w;
    const double dir = i % 2 ? 1 : -1;
    const Color coat = coats[i % 5];
    const double phase = rnd.uniform(0, 3);
    movers.push_back({d, x, dir * rnd.uniform(1.1, 1.7), [=](cairo_t* c, double px, double g, double k) {
                        drawWalker(c, px, g, k, coat, dir, phase);
                      }});
  }
  movers.push_back({9.5, w * 0.62, 5.5, [](cairo_t* c, double x, double g, double k) {
                      drawCyclist(c, x, g, k, hex(0x3fb8af));
                    }});
  Image image = renderStreet(s, 23, movers, settings.seconds);
  presentStreet(cr, image, w, h, settings, 1.2, 41);
}

// Panning at 1/30 s with a cyclist riding 6 m/s, 11 m away: the camera turns
// with the rider, so the rider stays sharp and the street streaks. At that
// distance the whole rider and both wheels stand clear of the frame's edges.
void drawPanning(cairo_t* cr, double w, double h) {
  const Street s{w, h, 50, h * 0.5};
  const Settings settings{1.0 / 32, 8, 400};
  const std::vector<Mover> movers{
      {11, w * 0.5, 6.0,
       [](cairo_t* c, double x, double g, double k) { drawCyclist(c, x, g, k, hex(0xe8b43c)); }},
  };
  Image image = renderStreet(s, 3, movers, settings.seconds, 6.0, 11);
  presentStreet(cr, image, w, h, settings, 1.2, 51);
}

// Two cars at 12 m/s and 1/30 s: one crosses the frame 12 m away and
// streaks; one comes towards the camera from 30 m and barely blurs. The
// approaching car is integrated over the exposure from 16 positions.
void drawSpeedDirections(cairo_t* cr, double w, double h) {
  const Street s{w, h, 50, h * 0.5};
  const Settings settings{1.0 / 32, 4, 400};
  const std::vector<Mover> movers{
      {12, w * 0.3, 12.0,
       [](cairo_t* c, double x, double g, double k) { drawCar(c, x, g, k, hex(0x2f6db0)); }},
  };
  Image image = renderStreet(s, 13, movers, settings.seconds);
  const int samples = 16;
  Image coming(image.width, image.height);
  for (int i = 0; i < samples; ++i) {
    const double d = 20 - 12.0 * settings.seconds * ((i + 0.5) / samples - 0.5);
    const Image one = layer(w, h, [&](cairo_t* c) {
      drawCarFront(c, w * 0.5 + 2.2 * s.scale(d), s.ground(d), s.scale(d), hex(0xd8d4c8));
    });
    for (std::size_t p = 0; p < coming.px.size(); ++p) {
      coming.px[p] += one.px[p] / samples;
    }
  }
  photo::over(image, coming);
  presentStreet(cr, image, w, h, settings, 1.2, 61);
}

// --- water -----------------------------------------------------------------

// A small waterfall between dark rocks under trees. The water is a field of
// bright ripples, each moving with the flow: falling at fallSpeed inside the
// fall, drifting across the pool below; both are smeared over the exposure
// and kept inside the water's own outline.
Image renderWaterfall(double w, double h, double seconds, std::uint32_t seed, double fallX) {
  const double k = unitsPerMetre(35, w, 6);  // the fall is 6 m away
  const double fallW = 1.6 * k;
  const double fallTop = h * 0.28;
  const double poolTop = h * 0.68;
  Image image = layer(w, h, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, linearGradient(0, 0, 0, h, {{0, hex(0x070a08)}, {0.45, hex(0x18201a)}, {1, hex(0x101512)}}));
    Random rnd(seed);
    // Foliage at the top: many dark green blobs.
    for (int i = 0; i < 160; ++i) {
      circle(c, rnd.uniform(0, w), rnd.uniform(-20, h * 0.3), rnd.uniform(12, 46));
      setColor(c, hex(rnd.uniform(0, 1) < 0.5 ? 0x1d2e1c : 0x26381f, 0.7));
      cairo_fill(c);
    }
    // Rocks beside and below the fall.
    for (int i = 0; i < 26; ++i) {
      const double rx = rnd.uniform(0, w);
      if (std::abs(rx - fallX) < fallW * 0.7) {
        continue;
      }
      const double ry = rnd.uniform(fallTop - 40, poolTop + 10);
      const double rr = rnd.uniform(40, 110);
      cairo_move_to(c, rx - rr, ry + rr * 0.6);
      cairo_curve_to(c, rx - rr, ry - rr * 0.5, rx + rr * 0.4, ry - rr * 0.8, rx + rr, ry + rr * 0.6);
      cairo_close_path(c);
      fillWith(c, linearGradient(rx, ry - rr, rx, ry + rr, {{0, hex(0x5a5850)}, {1, hex(0x24231f)}}));
      cairo_move_to(c, rx - rr * 0.6, ry - rr * 0.25);
      cairo_curve_to(c, rx - rr * 0.2, ry - rr * 0.55, rx + rr * 0.2, ry - rr * 0.6, rx + rr * 0.5,
                     ry - rr * 0.3);
      setColor(c, hex(0x4f6a2e, 0.6));
      cairo_set_line_width(c, rr * 0.12);
      cairo_stroke(c);
    }
  });
  // The fall: a column of white ripples.
  auto fallShape = [&](cairo_t* c) {
    cairo_move_to(c, fallX - fallW / 2, fallTop);
    cairo_curve_to(c, fallX - fallW * 0.55, fallTop + 80, fallX - fallW * 0.7, poolTop - 40,
                   fallX - fallW * 0.8, poolTop + 6);
    cairo_line_to(c, fallX + fallW * 0.8, poolTop + 6);
    cairo_curve_to(c, fallX + fallW * 0.7, poolTop - 40, fallX + fallW * 0.55, fallTop + 80,
                   fallX + fallW / 2, fallTop);
    cairo_close_path(c);
  };
  Image fall = layer(w, h, [&](cairo_t* c) {
    fallShape(c);
    cairo_clip(c);
    fallShape(c);
    setColor(c, hex(0x6f7f86, 0.85));
    cairo_fill(c);
    Random rnd(seed + 1);
    for (int i = 0; i < 1400; ++i) {
      const double x = rnd.uniform(fallX - fallW, fallX + fallW);
      const double y = rnd.uniform(fallTop - 10, poolTop + 10);
      cairo_save(c);
      cairo_translate(c, x, y);
      cairo_scale(c, 1, 2.4);
      circle(c, 0, 0, rnd.uniform(1.5, 5));
      cairo_restore(c);
      setColor(c, hex(0xf2f6f8, rnd.uniform(0.3, 0.9)));
      cairo_fill(c);
    }
  });
  smear(fall, 2.5 * seconds * k * kPixelScale, true);  // falling at 2.5 m/s
  // Keep the fall inside its outline.
  const Image mask = layer(w, h, [&](cairo_t* c) {
    fallShape(c);
    setColor(c, palette::white);
    cairo_fill(c);
  });
  for (std::size_t p = 0; p < fall.px.size(); p += 4) {
    const float m = mask.px[p + 3];
    for (int ch = 0; ch < 4; ++ch) {
      fall.px[p + ch] = fall.px[p + ch] * m;
    }
  }
  // The pool: ripples drifting to the right at 0.6 m/s.
  Image pool = layer(w, h, [&](cairo_t* c) {
    cairo_rectangle(c, 0, poolTop, w, h - poolTop);
    fillWith(c, linearGradient(0, poolTop, 0, h, {{0, hex(0x2c3c40)}, {1, hex(0x141c1e)}}));
    Random rnd(seed + 2);
    for (int i = 0; i < 900; ++i) {
      const double y = rnd.uniform(poolTop, h);
      const double near = (y - poolTop) / (h - poolTop);
      const double x = rnd.uniform(0, w);
      const double spread = 1 - std::min(1.0, std::abs(x - fallX) / (w * 0.6));
      cairo_save(c);
      cairo_translate(c, x, y);
      cairo_scale(c, 3.5, 1);
      circle(c, 0, 0, 1 + 2.5 * near);
      cairo_restore(c);
      setColor(c, hex(0xdfe8ea, 0.15 + 0.6 * spread * rnd.uniform(0.2, 1)));
      cairo_fill(c);
    }
  });
  smear(pool, 0.6 * seconds * k * kPixelScale, false);
  photo::over(image, pool);
  photo::over(image, fall);
  return image;
}

// Two seconds at f/16, ISO 100, on a tripod: the water turns to silk.
DrawFunction smoothWater(std::uint32_t seed, double fallShare) {
  return [=](cairo_t* cr, double w, double h) {
    const Settings settings{2, 16, 100};
    const Image image = renderWaterfall(w, h, settings.seconds, seed, w * fallShare);
    // The scene is in deep shade: it needs this much light (EV 7).
    photo::develop(cr, image, w, h, 100, seed, 0.3, exposureFactor(settings) * 0.26);
  };
}

// --- night -----------------------------------------------------------------

// A branching bolt by midpoint displacement.
void bolt(cairo_t* c, Random& rnd, double x0, double y0, double x1, double y1, double width, int depth) {
  if (depth == 0) {
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y1);
    cairo_set_line_width(c, width);
    cairo_stroke(c);
    return;
  }
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double mx = (x0 + x1) / 2 + rnd.uniform(-0.22, 0.22) * len;
  const double my = (y0 + y1) / 2 + rnd.uniform(-0.05, 0.05) * len;
  bolt(c, rnd, x0, y0, mx, my, width, depth - 1);
  bolt(c, rnd, mx, my, x1, y1, width, depth - 1);
  if (depth >= 4 && rnd.uniform(0, 1) < 0.45) {
    bolt(c, rnd, mx, my, mx + rnd.uniform(-0.6, 0.6) * len, my + rnd.uniform(0.3, 0.6) * len, width * 0.5,
         depth - 2);
  }
}

// --- frozen motion -------------------------------------------------------

// A jump on the beach in the sun at 1/2000 s: rising or falling at 3 m/s
// the jumper moves 1.5 mm while the shutter is open, far less than a pixel,
// so the hair, the shirt's hem and the sand in the air stay sharp.
void drawJump(cairo_t* cr, double w, double h) {
  const photo::Image image =
      athletes::beachJump(static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale));
  photo::develop(cr, image, w, h, 200, 91, 0.15);
}

// A drop's crown splash frozen by a very short exposure: a real photograph,
// the crown low and to the right, clear of the slide's text.
void drawSplash(cairo_t* cr, double w, double h) {
  const photo::Image image = photo::framed("usr/share/backgrounds/mate/nature/Aqua.jpg", w, h);
  photo::Development dev;
  dev.exposure = 0.9;
  dev.vignette = 0.2;
  photo::present(cr, image, w, h, dev);
}

// --- the neutral-density filter ------------------------------------------

// A bright seaside morning; the upper part of the frame is seen through a
// 3-stop ND filter held in front of the lens, which lets through exactly an
// eighth of the light.
void drawNdFilter(cairo_t* cr, double w, double h) {
  // Through the filter: an eighth of the light.
  const double fx = w * 0.1;
  const double fy = -40;
  const double fw = w * 0.8;
  const double fh = h * 0.62;
  // The sea through the filter, made once for every language of the picture.
  Image image = madeOnce<Image>("sea through the filter", [&] {
    Image image = layer(w, h, [&](cairo_t* c) {
      const double horizon = h * 0.5;
      cairo_rectangle(c, 0, 0, w, horizon);
      fillWith(c, linearGradient(0, 0, 0, horizon, {{0, hex(0x4f8fd0)}, {1, hex(0xcfe4f4)}}));
      Random rnd(3);
      for (int i = 0; i < 40; ++i) {
        cairo_save(c);
        cairo_translate(c, rnd.uniform(0, w), rnd.uniform(20, horizon * 0.8));
        cairo_scale(c, 2.6, 1);
        circle(c, 0, 0, rnd.uniform(10, 30));
        cairo_restore(c);
        setColor(c, hex(0xffffff, 0.45));
        cairo_fill(c);
      }
      cairo_rectangle(c, 0, horizon, w, h - horizon);
      fillWith(c, linearGradient(0, horizon, 0, h, {{0, hex(0x2f6f9a)}, {1, hex(0x1c4058)}}));
      for (int i = 0; i < 300; ++i) {
        const double y = rnd.uniform(horizon, h);
        fillRect(c, rnd.uniform(0, w), y, rnd.uniform(6, 40) * (y / h), 1.5, hex(0xe8f4ff, 0.5));
      }
      // Rocks in the surf.
      cairo_move_to(c, w * 0.05, h);
      cairo_curve_to(c, w * 0.1, h * 0.62, w * 0.3, h * 0.6, w * 0.42, h);
      cairo_close_path(c);
      setColor(c, hex(0x3a3530));
      cairo_fill(c);
    });
    const Image mask = layer(w, h, [&](cairo_t* c) {
      roundedRect(c, fx, fy, fw, fh, 14);
      setColor(c, palette::white);
      cairo_fill(c);
    });
    for (std::size_t p = 0; p < image.px.size(); p += 4) {
      const float m = mask.px[p + 3];
      const float gain = 1.0f - m * (1.0f - 1.0f / 8.0f);
      for (int ch = 0; ch < 3; ++ch) {
        image.px[p + ch] *= gain;
      }
    }
    return image;
  });
  Image rim = layer(w, h, [&](cairo_t* c) {
    roundedRect(c, fx, fy, fw, fh, 14);
    setColor(c, hex(0x1a1c20, 0.9));
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
    roundedRect(c, fx + 7, fy + 7, fw - 14, fh - 14, 10);
    setColor(c, hex(0xffffff, 0.25));
    cairo_set_line_width(c, 1.5);
    cairo_stroke(c);
    text(c, "ND8  \xc2\xb7  " + say("3 stops"), fx + fw - 24, fy + fh - 18,
         {Font::SansSemibold, 18, hex(0xe8e4da, 0.85), Align::Right, 0, fw - 40});
  });
  photo::over(image, rim);
  photo::develop(cr, image, w, h, 100, 111);
}

// --- the camera in the hand ----------------------------------------------

void drawGrip(cairo_t* cr, double w, double h) {
  Image image = layer(w, h, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, radialGradient(w * 0.72, h * 0.45, 30, w * 0.7, {{0, hex(0x3a332c)}, {1, hex(0x0e0d0c)}}));
    const double bx = w * 0.56;
    const double by = h * 0.3;
    const double bw = 420;
    const double bh = 270;
    // The body, its top plate and the lens.
    softShadow(c, bx, by, bw, bh, 30, 18, 10, 0.6);
    roundedRect(c, bx, by, bw, bh, 30);
    fillWith(c, linearGradient(0, by, 0, by + bh, {{0, hex(0x3a3d43)}, {1, hex(0x141518)}}));
    roundedRect(c, bx + 150, by - 50, 130, 70, 16);
    fillWith(c, linearGradient(0, by - 50, 0, by + 20, {{0, hex(0x44474e)}, {1, hex(0x23252a)}}));
    circle(c, bx + 210, by + 150, 110);
    fillWith(c, radialGradient(bx + 190, by + 130, 10, 120, {{0, hex(0x2e3036)}, {1, hex(0x0c0d0f)}}));
    circle(c, bx + 210, by + 150, 70);
    fillWith(c, radialGradient(bx + 190, by + 125, 5, 75,
                               {{0, hex(0x3b4a66)}, {0.5, hex(0x121826)}, {1, hex(0x05060a)}}));
    circle(c, bx + 185, by + 125, 14);
    setColor(c, hex(0xffffff, 0.35));
    cairo_fill(c);
    // The grip on the left of the front, with the shutter button on top.
    roundedRect(c, bx - 20, by + 10, 110, bh - 10, 40);
    fillWith(c, linearGradient(bx - 20, 0, bx + 90, 0, {{0, hex(0x16171a)}, {1, hex(0x2c2e33)}}));
    cairo_save(c);
    cairo_translate(c, bx + 30, by + 4);
    cairo_scale(c, 1, 0.4);
    circle(c, 0, 0, 26);
    cairo_restore(c);
    setColor(c, hex(0x8a8d93));
    cairo_fill(c);
  });
  // The right hand, drawn part by part from the back forwards: the back of
  // the hand and the wrist in a sleeve, three fingers curled round the grip,
  // the index finger bent over the shutter button.
  const double bx = w * 0.56;
  const double by = h * 0.3;
  const Color skin = hex(0xd29a76);
  const Color shade = hex(0x8a5540);
  const Color deep = hex(0x5e3528);
  // Contact shadows where the hand meets the grip, soft.
  Image contact = layer(w, h, [&](cairo_t* c) {
    for (int i = 0; i < 3; ++i) {
      const double fy = by + 92 + i * 56;
      cairo_move_to(c, bx + 40, fy + 44);
      cairo_line_to(c, bx + 96, fy + 40);
      setColor(c, hex(0x000000, 0.55));
      cairo_set_line_width(c, 14);
      cairo_stroke(c);
    }
    cairo_move_to(c, bx + 20, by + 18);
    cairo_curve_to(c, bx + 40, by + 30, bx + 70, by + 26, bx + 84, by + 12);
    setColor(c, hex(0x000000, 0.5));
    cairo_set_line_width(c, 12);
    cairo_stroke(c);
  });
  photo::blur(contact, 9 * kPixelScale);
  photo::over(image, contact);
  Image hand = layer(w, h, [&](cairo_t* c) {
    // The back of the hand and the wrist, turned a little away from the light:
    // broad at the knuckles, narrowing to the wrist, then the forearm.
    cairo_move_to(c, bx - 170, h);
    cairo_curve_to(c, bx - 168, by + 440, bx - 150, by + 380, bx - 128, by + 300);
    cairo_curve_to(c, bx - 118, by + 220, bx - 104, by + 110, bx - 76, by + 64);
    cairo_curve_to(c, bx - 62, by + 40, bx - 30, by + 44, bx - 14, by + 70);
    cairo_line_to(c, bx - 6, by + 250);
    cairo_curve_to(c, bx - 10, by + 320, bx - 30, by + 380, bx - 24, h);
    cairo_close_path(c);
    fillWith(c, linearGradient(bx - 170, 0, bx - 10, 0, {{0, deep}, {0.5, shade}, {1, skin.darker(0.05)}}));
    // The knuckles' ridge, lit from above.
    cairo_move_to(c, bx - 78, by + 80);
    cairo_curve_to(c, bx - 90, by + 140, bx - 92, by + 200, bx - 84, by + 250);
    setColor(c, skin.alpha(0.3));
    cairo_set_line_width(c, 16);
    cairo_stroke(c);
    // A tendon and the bones of the back catching a little light.
    cairo_move_to(c, bx - 110, by + 440);
    cairo_curve_to(c, bx - 100, by + 380, bx - 90, by + 330, bx - 84, by + 280);
    setColor(c, skin.alpha(0.35));
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
    // The sleeve's knitted cuff.
    cairo_move_to(c, bx - 200, h);
    cairo_curve_to(c, bx - 195, h - 60, bx - 190, h - 90, bx - 180, h - 96);
    cairo_curve_to(c, bx - 120, h - 92, bx - 50, h - 84, bx - 4, h - 72);
    cairo_line_to(c, bx + 4, h);
    cairo_close_path(c);
    fillWith(c, linearGradient(0, h - 130, 0, h, {{0, hex(0x30384a)}, {1, hex(0x141820)}}));
    for (int k = 0; k < 14; ++k) {
      const double x = bx - 186 + k * 13;
      cairo_move_to(c, x, h - 90 + std::abs(k - 7) * 1.2);
      cairo_line_to(c, x + 2, h);
    }
    setColor(c, hex(0x000000, 0.25));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
  });
  photo::blur(hand, 0.8 * kPixelScale);
  photo::over(image, hand);
  // One finger: a tapering tube along a curve, light on its upper side, a
  // crease at each joint, its tip rounded.
  struct Finger {
    double x0, y0, x1, y1, x2, y2, x3, y3;  // the centre line, a cubic curve
    double r0, r1;                          // half-widths at the base and the tip
    double joints[2];                       // the joints, as shares of the length
    bool nail;                              // the nail shows at the tip
  };
  const auto drawFinger = [&](cairo_t* c, const Finger& f) {
    constexpr int kSteps = 32;
    std::vector<std::array<double, 4>> samples;  // x, y, normal x, normal y
    for (int i = 0; i <= kSteps; ++i) {
      const double t = static_cast<double>(i) / kSteps, u = 1 - t;
      const double x = u * u * u * f.x0 + 3 * u * u * t * f.x1 + 3 * u * t * t * f.x2 + t * t * t * f.x3;
      const double y = u * u * u * f.y0 + 3 * u * u * t * f.y1 + 3 * u * t * t * f.y2 + t * t * t * f.y3;
      const double dx = 3 * u * u * (f.x1 - f.x0) + 6 * u * t * (f.x2 - f.x1) + 3 * t * t * (f.x3 - f.x2);
      const double dy = 3 * u * u * (f.y1 - f.y0) + 6 * u * t * (f.y2 - f.y1) + 3 * t * t * (f.y3 - f.y2);
      const double l = std::max(1e-9, std::hypot(dx, dy));
      samples.push_back({x, y, dy / l, -dx / l});
    }
    const auto radius = [&](int i) {
      const double t = static_cast<double>(i) / kSteps;
      // Knuckles a little wider than the bones between them.
      double bulge = 0;
      for (double j : f.joints) bulge += 0.08 * std::exp(-std::pow((t - j) / 0.06, 2));
      return (f.r0 + (f.r1 - f.r0) * t) * (1 + bulge);
    };
    // The outline: one side out, a round tip, the other side back.
    for (int i = 0; i <= kSteps; ++i) {
      const auto& p = samples[static_cast<std::size_t>(i)];
      const double r = radius(i);
      if (i == 0)
        cairo_move_to(c, p[0] + p[2] * r, p[1] + p[3] * r);
      else
        cairo_line_to(c, p[0] + p[2] * r, p[1] + p[3] * r);
    }
    const auto& tip = samples.back();
    const double a = std::atan2(tip[3], tip[2]);
    cairo_arc(c, tip[0], tip[1], radius(kSteps), a, a + std::numbers::pi);
    for (int i = kSteps; i >= 0; --i) {
      const auto& p = samples[static_cast<std::size_t>(i)];
      const double r = radius(i);
      cairo_line_to(c, p[0] - p[2] * r, p[1] - p[3] * r);
    }
    cairo_close_path(c);
    const auto& mid = samples[kSteps / 2];
    const double r = radius(kSteps / 2);
    fillWith(
        c, linearGradient(mid[0] + mid[2] * r, mid[1] + mid[3] * r, mid[0] - mid[2] * r, mid[1] - mid[3] * r,
                          {{0, skin.lighter(0.12)}, {0.35, skin}, {0.8, shade}, {1, deep}}));
    // A soft highlight along the top of the finger.
    for (int i = 2; i <= kSteps - 2; ++i) {
      const auto& p = samples[static_cast<std::size_t>(i)];
      const double rr = radius(i) * 0.55;
      if (i == 2)
        cairo_move_to(c, p[0] + p[2] * rr, p[1] + p[3] * rr);
      else
        cairo_line_to(c, p[0] + p[2] * rr, p[1] + p[3] * rr);
    }
    setColor(c, hex(0xffe6d2, 0.22));
    cairo_set_line_width(c, 5);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
    // Creases across the joints.
    for (double j : f.joints) {
      const auto& p = samples[static_cast<std::size_t>(std::lround(j * kSteps))];
      const double rr = radius(static_cast<int>(std::lround(j * kSteps)));
      const double tx = -p[3], ty = p[2];
      for (int k = -1; k <= 1; ++k) {
        const double off = k * 3.5;
        cairo_move_to(c, p[0] + p[2] * rr * 0.8 + tx * off, p[1] + p[3] * rr * 0.8 + ty * off);
        cairo_curve_to(c, p[0] + p[2] * rr * 0.2 + tx * (off + 2), p[1] + p[3] * rr * 0.2 + ty * (off + 2),
                       p[0] - p[2] * rr * 0.2 + tx * (off + 2), p[1] - p[3] * rr * 0.2 + ty * (off + 2),
                       p[0] - p[2] * rr * 0.6 + tx * off, p[1] - p[3] * rr * 0.6 + ty * off);
      }
      setColor(c, deep.alpha(0.45));
      cairo_set_line_width(c, 1.3);
      cairo_stroke(c);
    }
    if (f.nail) {
      const double nx = tip[0] - tip[3] * -radius(kSteps) * 0.1, ny = tip[1] + tip[2] * radius(kSteps) * 0.1;
      SavedState saved{c};
      cairo_translate(c, nx + tip[2] * radius(kSteps) * 0.35, ny + tip[3] * radius(kSteps) * 0.35);
      cairo_rotate(c, std::atan2(-tip[2], tip[3]));
      cairo_scale(c, radius(kSteps) * 0.95, radius(kSteps) * 0.6);
      circle(c, 0, 0, 1);
      fillWith(c,
               radialGradient(-0.2, -0.3, 0.05, 1.1, {{0, hex(0xf6d6c4)}, {0.7, hex(0xe0ab92)}, {1, shade}}));
    }
  };
  Image fingers = layer(w, h, [&](cairo_t* c) {
    // Little, ring and middle fingers, from the bottom up so that each lies
    // over the one below; their tips press into the grip's front.
    const Finger curled[] = {
        {bx - 80,
         by + 220,
         bx - 30,
         by + 218,
         bx + 30,
         by + 214,
         bx + 66,
         by + 210,
         22,
         17,
         {0.36, 0.74},
         false},
        {bx - 86,
         by + 162,
         bx - 30,
         by + 160,
         bx + 40,
         by + 156,
         bx + 80,
         by + 152,
         25,
         19,
         {0.34, 0.72},
         false},
        {bx - 88,
         by + 104,
         bx - 30,
         by + 102,
         bx + 44,
         by + 98,
         bx + 84,
         by + 96,
         26,
         20,
         {0.33, 0.71},
         false},
    };
    for (const Finger& f : curled) drawFinger(c, f);
    // The index finger rises from the side of the hand and bends down onto
    // the button.
    drawFinger(
        c, {bx - 62, by + 84, bx - 56, by - 12, bx + 2, by - 32, bx + 30, by - 8, 24, 18, {0.45, 0.8}, true});
    // The knuckles: the fingers grow out of the back of the hand.
    cairo_push_group(c);
    cairo_move_to(c, bx - 72, by + 58);
    cairo_curve_to(c, bx - 60, by + 44, bx - 46, by + 48, bx - 40, by + 60);
    cairo_line_to(c, bx - 40, by + 250);
    cairo_line_to(c, bx - 120, by + 250);
    cairo_curve_to(c, bx - 114, by + 190, bx - 100, by + 105, bx - 72, by + 58);
    cairo_close_path(c);
    fillWith(c, linearGradient(bx - 170, 0, bx - 10, 0, {{0, deep}, {0.5, shade}, {1, skin.darker(0.05)}}));
    cairo_pop_group_to_source(c);
    const PatternPtr fade =
        linearGradient(bx - 96, 0, bx - 52, 0, {{0, hex(0x000000, 1)}, {1, hex(0x000000, 0)}});
    cairo_mask(c, fade.get());
  });
  photo::blur(fingers, 0.7 * kPixelScale);
  photo::over(image, fingers);
  photo::develop(cr, image, w, h, 400, 121, 0.3);
}

// --- the chapter's background ---------------------------------------------

// The chapter's backdrop: the app's dark background with, on the right, a
// focal-plane shutter half open, its curtain slats catching the light.
void drawFundamental(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 43, 0.75, 0.25);
  SavedState saved{cr};
  const double x = w * 0.6;
  const double y = h * 0.22;
  const double fw = 360;
  const double fh = 240;
  cairo_push_group(cr);
  roundedRect(cr, x - 14, y - 14, fw + 28, fh + 28, 10);
  setColor(cr, hex(0x0c0d10));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, fw, fh);
  fillWith(cr, linearGradient(0, y, 0, y + fh, {{0, hex(0x5a4a30)}, {1, hex(0x2a2418)}}));
  // Upper slats folded away, lower curtain rising: the open slit between.
  for (int i = 0; i < 4; ++i) {
    fillRect(cr, x, y + i * 18, fw, 16, hex(0x2a2c31));
    fillRect(cr, x, y + i * 18, fw, 2, hex(0x6a6e76));
  }
  for (int i = 0; i < 6; ++i) {
    const double sy = y + fh * 0.55 + i * 20;
    if (sy > y + fh) {
      break;
    }
    fillRect(cr, x, sy, fw, std::min(18.0, y + fh - sy), hex(0x24262b));
    fillRect(cr, x, sy, fw, 2, hex(0x7a7e86));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.32);
}

std::vector<Picture> pictures() {
  std::vector<Picture> list;
  // Equal exposure on every tab: t x ISO / N^2 is the same with the exact
  // values behind the marked ones (1/1024 s, f/2.83, f/32).
  const Settings tabs[] = {
      {1.0 / 1024, 2.828, 3200}, {1.0 / 64, 2.828, 200}, {1.0 / 4, 8, 100}, {4, 32, 100}};
  const char* files[] = {"images/t1.jpg", "images/t2.jpg", "images/t3.jpg", "images/t4.jpg"};
  for (int i = 0; i < 4; ++i) {
    list.push_back({files[i], 488, 325, viewfinderStreet(tabs[i]), "fills the viewfinder window"});
  }
  list.push_back({"images/fundamental.jpg", 1140, 722, drawFundamental});
  list.push_back({"images/smooth.jpg", 1140, 722, smoothWater(15, 0.5)});
  list.push_back({"images/smoothwater.jpg", 1140, 722, smoothWater(27, 0.62)});
  list.push_back({"images/blurr.jpg", 1140, 722, drawBlurred});
  list.push_back({"images/movements.jpg", 1140, 722, drawMovements});
  list.push_back({"images/motion.jpg", 1140, 722, drawPanning});
  list.push_back({"images/speed3.jpg", 1140, 722, drawSpeedDirections});
  list.push_back({"images/jump.jpg", 1140, 722, drawJump});
  list.push_back({"images/vfast.jpg", 1140, 722, drawSplash});
  list.push_back({"images/ndfilter.jpg", 1140, 722, drawNdFilter});
  list.push_back({"images/grip.jpg", 1140, 722, drawGrip});
  return list;
}

const GroupRegistration registration{Group{"shutterphotos", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
