/*
 * Draws the app's small icons as Cairo paths around a centre (cx, cy), with nearly all offsets and
 * line widths given as fractions of s so that one number scales the whole icon. Each icon opens
 * with a SavedState, which puts back colour, pen, transform and clip when it returns. Cairo does
 * not save the current path with that state, so an icon relies on starting with an empty path and
 * ends on a fill or stroke that clears it. Some icons are built from others: camera draws an iris
 * and quiz a question mark.
 */
#include "icons.h"

#include <cmath>
#include <numbers>

namespace lumenary::artwork::icons {
namespace {

constexpr double pi = std::numbers::pi;

// Changes the context without saving it, so callers hold a SavedState. The round caps add half the
// width beyond each open end of a line.
void pen(cairo_t* cr, Color c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void chevron(cairo_t* cr, double cx, double cy, double s, Color c, bool right) {
  SavedState saved{cr};
  pen(cr, c, s * 0.16);
  // Mirrors the horizontal offsets only. With s = 100 a right chevron has its tip at cx + 26 and
  // its ends at cx - 18; the ends lie 42 above and below cy, and 8 of round cap on each makes the
  // icon 100 tall.
  const double dir = right ? 1 : -1;
  cairo_move_to(cr, cx - dir * s * 0.18, cy - s * 0.42);
  cairo_line_to(cr, cx + dir * s * 0.26, cy);
  cairo_line_to(cr, cx - dir * s * 0.18, cy + s * 0.42);
  cairo_stroke(cr);
}

void house(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  pen(cr, c, s * 0.14);
  const double w = s * 0.78;
  cairo_move_to(cr, cx - w * 0.62, cy - s * 0.02);
  cairo_line_to(cr, cx, cy - s * 0.5);
  cairo_line_to(cr, cx + w * 0.62, cy - s * 0.02);
  cairo_stroke(cr);
  // The walls are a separate open path, so no bar crosses under the roof. They start at cy - 0.12
  // s, while the roof's centre line there is at about cy - 0.175 s; the thickness of the strokes
  // closes that gap.
  cairo_move_to(cr, cx - w * 0.42, cy - s * 0.12);
  cairo_line_to(cr, cx - w * 0.42, cy + s * 0.42);
  cairo_line_to(cr, cx + w * 0.42, cy + s * 0.42);
  cairo_line_to(cr, cx + w * 0.42, cy - s * 0.12);
  cairo_stroke(cr);
  roundedRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.04);
  cairo_fill(cr);
}

void bulb(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  pen(cr, c, s * 0.09);
  const double r = s * 0.27;
  const double gy = cy - s * 0.1;
  // Glass: a circle narrowing into the neck.
  cairo_arc(cr, cx, gy, r, pi * 0.78, pi * 2.22);
  // The arc runs clockwise over the top and leaves the bottom open between 0.22 pi and 0.78 pi.
  // This line continues from its right end to the neck, and closing the path brings the left side
  // back up to the arc's start.
  cairo_line_to(cr, cx + r * 0.5, cy + s * 0.22);
  cairo_line_to(cr, cx - r * 0.5, cy + s * 0.22);
  cairo_close_path(cr);
  cairo_stroke(cr);
  // Screw base.
  for (int i = 0; i < 2; ++i) {
    const double y = cy + s * (0.31 + 0.09 * i);
    cairo_move_to(cr, cx - r * 0.45, y);
    cairo_line_to(cr, cx + r * 0.45, y);
  }
  cairo_stroke(cr);
  // Filament.
  cairo_set_line_width(cr, s * 0.055);
  cairo_move_to(cr, cx - r * 0.35, cy + s * 0.2);
  cairo_line_to(cr, cx - r * 0.35, gy + r * 0.05);
  cairo_line_to(cr, cx - r * 0.12, gy - r * 0.2);
  cairo_line_to(cr, cx + r * 0.12, gy + r * 0.05);
  cairo_line_to(cr, cx + r * 0.35, gy - r * 0.2);
  cairo_line_to(cr, cx + r * 0.35, cy + s * 0.2);
  cairo_stroke(cr);
  // Rays.
  cairo_set_line_width(cr, s * 0.07);
  for (int i = -2; i <= 2; ++i) {
    // y grows downwards, so -pi / 2 is straight up. The steps of pi / 5.5 are about 33 degrees,
    // which spreads the five rays to about 65 degrees on either side.
    const double a = -pi / 2 + i * pi / 5.5;
    cairo_move_to(cr, cx + std::cos(a) * r * 1.35, gy + std::sin(a) * r * 1.35);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.7, gy + std::sin(a) * r * 1.7);
  }
  cairo_stroke(cr);
}

void globe(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  pen(cr, c, s * 0.07);
  const double r = s * 0.44;
  circle(cr, cx, cy, r);
  cairo_stroke(cr);
  // The meridian as an ellipse; the path outlives the squeezed transform, so
  // its stroke keeps an even weight.
  {
    SavedState squeezed{cr};
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1);
    circle(cr, 0, 0, r);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  const double py = r * 0.5;
  // Half the chord of the circle at height py, so the parallels end exactly on the outline: for r
  // = 10, py = 5 and px is about 8.66.
  const double px = std::sqrt(r * r - py * py);
  cairo_move_to(cr, cx - px, cy - py);
  cairo_line_to(cr, cx + px, cy - py);
  cairo_move_to(cr, cx - px, cy + py);
  cairo_line_to(cr, cx + px, cy + py);
  cairo_stroke(cr);
}

void thumbsUp(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  setColor(cr, c);
  // The shape is laid out on a grid of tenths of s with its origin at (x0, y0). The cuff ends at
  // 2.2 and the hand starts at 3, which leaves a gap of 0.8 units between them.
  const double u = s / 10;
  const double x0 = cx - 4.6 * u;
  const double y0 = cy - 4.4 * u;
  // Cuff.
  roundedRect(cr, x0, y0 + 4 * u, 2.2 * u, 5 * u, 0.4 * u);
  cairo_fill(cr);
  // Hand: thumb up and a rounded block of fingers.
  cairo_move_to(cr, x0 + 3 * u, y0 + 4.2 * u);
  cairo_line_to(cr, x0 + 4.6 * u, y0 + 1.2 * u);
  cairo_curve_to(cr, x0 + 4.9 * u, y0 + 0.2 * u, x0 + 6.4 * u, y0 + 0.1 * u, x0 + 6.4 * u, y0 + 1.5 * u);
  cairo_line_to(cr, x0 + 6.0 * u, y0 + 3.6 * u);
  cairo_line_to(cr, x0 + 8.4 * u, y0 + 3.6 * u);
  // This curve and the three after it are one finger each; the points where they meet form the
  // notches, so neighbouring curves must keep sharing them.
  cairo_curve_to(cr, x0 + 9.5 * u, y0 + 3.6 * u, x0 + 9.6 * u, y0 + 4.6 * u, x0 + 9.2 * u, y0 + 5.2 * u);
  cairo_curve_to(cr, x0 + 9.6 * u, y0 + 5.8 * u, x0 + 9.4 * u, y0 + 6.5 * u, x0 + 8.9 * u, y0 + 6.8 * u);
  cairo_curve_to(cr, x0 + 9.2 * u, y0 + 7.4 * u, x0 + 8.9 * u, y0 + 8.1 * u, x0 + 8.4 * u, y0 + 8.3 * u);
  cairo_curve_to(cr, x0 + 8.6 * u, y0 + 9.1 * u, x0 + 8.1 * u, y0 + 9.4 * u, x0 + 7.5 * u, y0 + 9.4 * u);
  cairo_line_to(cr, x0 + 3 * u, y0 + 9.4 * u);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void check(cairo_t* cr, double cx, double cy, double s, Color c, double weight) {
  SavedState saved{cr};
  pen(cr, c, s * weight);
  cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.09, cy + s * 0.26);
  cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
  cairo_stroke(cr);
}

void play(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  setColor(cr, c);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.08);
  cairo_move_to(cr, cx - s * 0.22, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.34, cy);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.32);
  cairo_close_path(cr);
  // Keeps the path for the stroke, whose round joins soften the corners and enlarge the triangle
  // by 0.04 s all round.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void resetArrow(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  pen(cr, c, s * 0.12);
  const double r = s * 0.34;
  // Sweeps 1.7 pi clockwise on screen and leaves a gap of 0.3 pi centred on the top.
  cairo_arc(cr, cx, cy, r, -pi * 0.35, pi * 1.35);
  cairo_stroke(cr);
  // Arrow head at the start of the arc, pointing along it (anticlockwise).
  const double a = -pi * 0.35;
  const double hx = cx + r * std::cos(a);
  const double hy = cy + r * std::sin(a);
  cairo_move_to(cr, hx + s * 0.2, hy - s * 0.05);
  // The tip of the head, a little beyond the arc's end; the points before and after it form the
  // base. Changing the start angle moves the head but does not turn it, as these offsets are
  // fixed.
  cairo_line_to(cr, hx - s * 0.02, hy - s * 0.08);
  cairo_line_to(cr, hx + s * 0.06, hy + s * 0.16);
  cairo_close_path(cr);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
}

void question(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  pen(cr, c, s * 0.14);
  cairo_arc(cr, cx, cy - s * 0.17, s * 0.19, -pi * 0.95, pi * 0.35);
  // Continues from the arc's end point without a new move, so hook and stem are stroked as one
  // line with no seam.
  cairo_curve_to(cr, cx + s * 0.09, cy - s * 0.02, cx, cy + s * 0.02, cx, cy + s * 0.14);
  cairo_stroke(cr);
  // The dot's top is at cy + 0.275 s and the stem's round cap ends at cy + 0.21 s, which keeps the
  // two apart.
  circle(cr, cx, cy + s * 0.36, s * 0.085);
  cairo_fill(cr);
}

void pencil(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  cairo_translate(cr, cx, cy);
  // The pencil is laid out upright around the origin with its point at the bottom; a positive
  // angle turns clockwise on screen, so the point ends at the lower left. Translating first makes
  // it turn about the icon's own centre.
  cairo_rotate(cr, pi / 4);
  setColor(cr, c);
  const double w = s * 0.2;
  roundedRect(cr, -w / 2, -s * 0.45, w, s * 0.12, s * 0.03);
  cairo_fill(cr);
  // Gaps of 0.03 s separate the barrel from the cap above, which ends at -0.33 s, and from the
  // point below, which starts at 0.23 s.
  cairo_rectangle(cr, -w / 2, -s * 0.3, w, s * 0.5);
  cairo_fill(cr);
  cairo_move_to(cr, -w / 2, s * 0.23);
  cairo_line_to(cr, w / 2, s * 0.23);
  cairo_line_to(cr, 0, s * 0.45);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void table(cairo_t* cr, double cx, double cy, double s, Color c, Color accent) {
  SavedState saved{cr};
  const double w = s * 0.9;
  const double h = s * 0.72;
  const double x = cx - w / 2;
  const double y = cy - h / 2;
  // The header is filled before the frame is stroked, so the frame lies over its edges.
  roundedRect(cr, x, y, w, h * 0.24, s * 0.06);
  setColor(cr, accent);
  cairo_fill(cr);
  pen(cr, c, s * 0.05);
  roundedRect(cr, x, y, w, h, s * 0.06);
  cairo_stroke(cr);
  for (int i = 1; i < 3; ++i) {
    cairo_move_to(cr, x + w * i / 3, y + h * 0.24);
    cairo_line_to(cr, x + w * i / 3, y + h);
  }
  for (int i = 1; i < 3; ++i) {
    // Splits the 76% below the header into three equal rows: with h = 100 the lines fall at about
    // 49.3 and 74.7 below y. The product is a double before the division, so i / 3 is not
    // truncated.
    const double yy = y + h * 0.24 + (h * 0.76) * i / 3;
    cairo_move_to(cr, x, yy);
    cairo_line_to(cr, x + w, yy);
  }
  cairo_stroke(cr);
}

void camera(cairo_t* cr, double cx, double cy, double s, Color c, Color accent) {
  SavedState saved{cr};
  const double w = s * 1.0;
  const double h = s * 0.64;
  const double x = cx - w / 2;
  // Moved down by 0.06 s to make up for the hump, which rises 0.14 s above the body; the whole
  // then runs from about cy - 0.4 s to cy + 0.38 s.
  const double y = cy - h / 2 + s * 0.06;
  // The prism hump on top, then the body.
  cairo_move_to(cr, cx - s * 0.2, y);
  cairo_line_to(cr, cx - s * 0.13, y - s * 0.14);
  cairo_line_to(cr, cx + s * 0.13, y - s * 0.14);
  cairo_line_to(cr, cx + s * 0.2, y);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
  pen(cr, c, s * 0.05);
  roundedRect(cr, x, y, w, h, s * 0.08);
  cairo_stroke(cr);
  // The lens: an iris half open, in a ring.
  const double r = h * 0.36;
  iris(cr, cx, y + h * 0.52, r, accent, hex(0x101114), 0.5);
  pen(cr, c, s * 0.05);
  // Drawn after the iris so that the ring covers its edge: the stroke reaches from just inside r
  // to 0.045 s outside it.
  circle(cr, cx, y + h * 0.52, r + s * 0.02);
  cairo_stroke(cr);
  // The shutter button and the live dot.
  roundedRect(cr, x + w * 0.1, y - s * 0.07, w * 0.16, s * 0.07, s * 0.02);
  setColor(cr, c);
  cairo_fill(cr);
  circle(cr, x + w * 0.86, y + h * 0.2, s * 0.045);
  // A fixed colour, whatever c and accent are.
  setColor(cr, hex(0xe8413a));
  cairo_fill(cr);
}

void stops(cairo_t* cr, double cx, double cy, double s, Color c, Color accent) {
  SavedState saved{cr};
  // A row of bars doubling in height: one stop is twice the light.
  const double w = s * 0.9;
  const double x = cx - w / 2;
  // The bars share this bottom edge, so each one's top is its height subtracted from it.
  const double base = cy + s * 0.32;
  const double heights[] = {0.1, 0.18, 0.32, 0.56};
  for (int i = 0; i < 4; ++i) {
    const double bw = w / 4 - s * 0.05;
    roundedRect(cr, x + i * w / 4, base - heights[i] * s * 1.1, bw, heights[i] * s * 1.1, s * 0.03);
    setColor(cr, i == 3 ? accent : c);
    cairo_fill(cr);
  }
  pen(cr, c, s * 0.045);
  cairo_move_to(cr, x - s * 0.02, base + s * 0.08);
  cairo_line_to(cr, x + w, base + s * 0.08);
  cairo_stroke(cr);
}

void depthOfField(cairo_t* cr, double cx, double cy, double s, Color c, Color accent) {
  SavedState saved{cr};
  // A small camera on the left looking right at three markers: the near and
  // far limits of sharpness, and the focus plane between them in the accent,
  // with the span of sharpness bracketed underneath.
  const double bx = cx - s * 0.5;
  const double by = cy - s * 0.12;
  roundedRect(cr, bx, by, s * 0.3, s * 0.22, s * 0.04);
  cairo_rectangle(cr, bx + s * 0.06, by - s * 0.05, s * 0.1, s * 0.06);
  cairo_rectangle(cr, bx + s * 0.3, by + s * 0.05, s * 0.07, s * 0.12);
  setColor(cr, c);
  cairo_fill(cr);
  const double near = cx + s * 0.0;
  const double focus = cx + s * 0.22;
  const double far = cx + s * 0.44;
  pen(cr, c, s * 0.05);
  for (const double x : {near, far}) {
    cairo_move_to(cr, x, cy - s * 0.26);
    cairo_line_to(cr, x, cy + s * 0.1);
  }
  cairo_stroke(cr);
  // The focus plane is thicker and starts higher than the two limits, so it stands out by shape as
  // well as by colour.
  pen(cr, accent, s * 0.08);
  cairo_move_to(cr, focus, cy - s * 0.34);
  cairo_line_to(cr, focus, cy + s * 0.1);
  cairo_stroke(cr);
  pen(cr, accent, s * 0.045);
  const double y = cy + s * 0.26;
  // The bracket reuses near and far, so moving a marker moves its end of the bracket too.
  cairo_move_to(cr, near, y - s * 0.07);
  cairo_line_to(cr, near, y);
  cairo_line_to(cr, far, y);
  cairo_line_to(cr, far, y - s * 0.07);
  cairo_stroke(cr);
}

void quiz(cairo_t* cr, double cx, double cy, double s, Color c, Color accent) {
  SavedState saved{cr};
  // Speech bubble with a question mark.
  const double w = s * 0.84;
  const double h = s * 0.62;
  const double x = cx - w / 2;
  const double y = cy - h / 2 - s * 0.08;
  roundedRect(cr, x, y, w, h, s * 0.16);
  // The tail is an open path starting one unit inside the bubble's bottom edge, so its ends merge
  // with the outline. That unit does not scale with s.
  cairo_move_to(cr, x + w * 0.24, y + h - 1);
  cairo_line_to(cr, x + w * 0.16, y + h + s * 0.2);
  cairo_line_to(cr, x + w * 0.44, y + h - 1);
  pen(cr, c, s * 0.06);
  cairo_stroke(cr);
  // question saves and restores the state itself and takes its own size, here half of s.
  question(cr, cx, y + h / 2 + s * 0.02, s * 0.5, accent);
}

void backspace(cairo_t* cr, double cx, double cy, double s, Color c) {
  SavedState saved{cr};
  const double w = s * 0.86;
  const double h = s * 0.56;
  const double x = cx - w / 2 + s * 0.04;
  pen(cr, c, s * 0.08);
  cairo_move_to(cr, x, cy);
  cairo_line_to(cr, x + w * 0.3, cy - h / 2);
  cairo_line_to(cr, x + w, cy - h / 2);
  cairo_line_to(cr, x + w, cy + h / 2);
  cairo_line_to(cr, x + w * 0.3, cy + h / 2);
  cairo_close_path(cr);
  cairo_stroke(cr);
  // Right of the middle, because the left 30% of the width tapers to the point.
  const double mx = x + w * 0.62;
  const double k = h * 0.2;
  cairo_move_to(cr, mx - k, cy - k);
  cairo_line_to(cr, mx + k, cy + k);
  cairo_move_to(cr, mx + k, cy - k);
  cairo_line_to(cr, mx - k, cy + k);
  cairo_stroke(cr);
}

void iris(cairo_t* cr, double cx, double cy, double r, Color blades, Color gaps, double opening) {
  SavedState saved{cr};
  circle(cr, cx, cy, r);
  setColor(cr, gaps);
  cairo_fill(cr);
  // Six blades, each a band bounded by two chords, leaving a hexagonal opening.
  constexpr int n = 6;
  // opening is a fraction of r. Up to 1, each blade's corners stay on the outer side of its own
  // edge, so the hexagon within the six edges keeps the gap colour painted above.
  const double open = r * opening;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * pi / n;
    // Clipping can only narrow the region, so each blade restores the state before the next one
    // clips. The clip at 0.94 r cuts off the corners placed at 2 r and leaves a thin rim in the
    // gap colour.
    SavedState blade{cr};
    circle(cr, cx, cy, r * 0.94);
    cairo_clip(cr);
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    // The blade's inner edge is a line at distance `open` from the centre,
    // tangent to the opening; it is filled out to the rim on one side.
    const double px = cx + ux * open;
    const double py = cy + uy * open;
    const double tx = -uy;
    const double ty = ux;
    // With r = 10, opening 0.5 and i = 0, the edge is the line x = cx + 5 from cy - 20 to cy +
    // 2.5; the outline then goes out to about (cx + 10, cy + 17.3) and (cx + 20, cy).
    cairo_move_to(cr, px - tx * r * 2, py - ty * r * 2);
    cairo_line_to(cr, px + tx * r * 0.25, py + ty * r * 0.25);
    const double a2 = a + 2 * pi / n;
    cairo_line_to(cr, cx + std::cos(a2) * r * 2, cy + std::sin(a2) * r * 2);
    cairo_line_to(cr, cx + ux * r * 2, cy + uy * r * 2);
    cairo_close_path(cr);
    // Every other blade is slightly darker; as n is even, the last and the first differ too.
    setColor(cr, blades.darker(0.08 * (i % 2)));
    cairo_fill_preserve(cr);
    setColor(cr, gaps);
    cairo_set_line_width(cr, r * 0.035);
    cairo_stroke(cr);
  }
}

}  // namespace lumenary::artwork::icons
