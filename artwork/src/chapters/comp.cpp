// The pictures of the chapter that compares the kinds of camera: the four
// kinds seen from the front (the opening background and the small strip of
// the advantages and disadvantages), and a cut-away side view of each, light
// coming in from the left through the lens.
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "draw.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using Point = std::pair<double, double>;

// Adds one closed outline to the current path and paints nothing, so the caller still has to fill
// or stroke it. It doesn't clear the path first: whatever outline is still pending in the context
// gets painted together with this one.
void polygon(cairo_t* cr, std::initializer_list<Point> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) {
      cairo_move_to(cr, x, y);
      first = false;
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

// The direction (dx, dy) is scaled to length 1, so it may have any length except zero, which would
// divide by zero. The point (x, y) is the middle of the head, not its tip: at size 12 the tip lies
// 7.2 ahead, the back edge 7.2 behind, and the back corners 6.6 to either side.
void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size, Color color) {
  const double len = std::hypot(dx, dy);
  const double ux = dx / len;
  const double uy = dy / len;
  cairo_move_to(cr, x + ux * size * 0.6, y + uy * size * 0.6);
  cairo_line_to(cr, x - ux * size * 0.6 - uy * size * 0.55, y - uy * size * 0.6 + ux * size * 0.55);
  cairo_line_to(cr, x - ux * size * 0.6 + uy * size * 0.55, y - uy * size * 0.6 - ux * size * 0.55);
  cairo_close_path(cr);
  setColor(cr, color);
  cairo_fill(cr);
}

// Light along a path: a soft translucent band with a thin line and arrow
// heads in the middle of each leg.
void lightPath(cairo_t* cr, const std::vector<Point>& points, double width, double strength = 1.0) {
  // Stroking uses up the path, so it is traced afresh for the band and again for the thin line.
  // The first point is read without a check, so the list must not be empty.
  auto trace = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) {
      cairo_line_to(cr, points[i].first, points[i].second);
    }
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Butt caps end the band exactly at its last point; other caps would carry it half its width
  // further, into whatever the light falls on.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  trace();
  setColor(cr, palette::amber.alpha(0.22 * strength));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  trace();
  setColor(cr, palette::amberLight.alpha(strength));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto [x0, y0] = points[i - 1];
    const auto [x1, y1] = points[i];
    // Legs of 40 units or less get no head, which also keeps a zero-length leg away from
    // arrowHead's division. In drawTranslucent the short beam runs from y 200 to 132, a leg of 68,
    // so it gets one head at y 166.
    if (std::hypot(x1 - x0, y1 - y0) > 40) {
      arrowHead(cr, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, 12, palette::amberLight.alpha(strength));
    }
  }
}

// The image signal from the sensor to a screen: a teal dashed line.
void signalPath(cairo_t* cr, std::initializer_list<Point> points) {
  // Needs at least two points, the last two of them different, because the arrow head takes its
  // direction from the final leg.
  cairo_new_path(cr);
  bool first = true;
  Point last{};
  Point before{};
  for (const Point& p : points) {
    if (first) {
      cairo_move_to(cr, p.first, p.second);
      first = false;
    } else {
      cairo_line_to(cr, p.first, p.second);
    }
    // After the loop these hold the last two points of the path, which give the final leg.
    before = last;
    last = p;
  }
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, palette::teal);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The dash pattern belongs to the context and outlasts the stroke, so it is switched off here;
  // otherwise the leader lines and outlines drawn next would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The head is pulled back 4 units against the direction of the final leg, so its tip passes the
  // end by 3.2 and not 7.2. For the leg from (300, 80) to (338, 80) the centre is at x 334 and the
  // tip at 341.2, short of the viewfinder display at 346.
  arrowHead(cr,
            last.first - 4 * (last.first > before.first   ? 1
                              : last.first < before.first ? -1
                                                          : 0),
            last.second - 4 * (last.second > before.second   ? 1
                               : last.second < before.second ? -1
                                                             : 0),
            last.first - before.first, last.second - before.second, 12, palette::teal);
}

// A label with a leader line to the part it names.
// The label may be `room` wide (0: as wide as the picture allows).
void label(cairo_t* cr, std::string_view name, double x, double y, double toX, double toY,
           Color color = palette::paper, double room = 0) {
  // The leader leaves 8 below y when its target is lower and 16 above y when it is higher, to stay
  // clear of the words. "Lens" in drawReflex sits at y 330 and names a point at 302, so its line
  // starts at 314.
  cairo_move_to(cr, x, y + (toY > y ? 8 : -16));
  cairo_line_to(cr, toX, toY);
  setColor(cr, palette::mist.alpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  circle(cr, toX, toY, 2.5);
  setColor(cr, palette::mist);
  cairo_fill(cr);
  // Short names known by their letters stay as they are.
  const std::string shown = name == "EVF" ? std::string(name) : say(name);
  text(cr, shown, x, y, {Font::SansSemibold, 15, color, Align::Center, 0, room});
}

// A camera body or housing outline in the diagrams.
void bodyFill(cairo_t* cr, double x, double y, double h) {
  // Fills whatever path the caller has built; y and h must span that shape for the gradient to run
  // from its top to its bottom. The callers trace the outline again before calling bodyOutline.
  fillWith(cr, linearGradient(x, y, x, y + h, {{0, palette::graphite}, {1, palette::charcoal}}));
}

// Strokes the current path and uses it up, so the outline has to be traced just before the call.
void bodyOutline(cairo_t* cr) {
  setColor(cr, palette::slate.lighter(0.15));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A lens element: a biconvex shape of the given height at x.
void lensElement(cairo_t* cr, double x, double cy, double halfHeight, double bulge) {
  // The bulge moves the control points of the curves, not the glass edge itself, which reaches
  // three quarters as far. With the barrel's bulge of 12 each side swells by 9, making the element
  // 18 thick on the axis.
  cairo_move_to(cr, x, cy - halfHeight);
  cairo_curve_to(cr, x + bulge, cy - halfHeight * 0.5, x + bulge, cy + halfHeight * 0.5, x, cy + halfHeight);
  cairo_curve_to(cr, x - bulge, cy + halfHeight * 0.5, x - bulge, cy - halfHeight * 0.5, x, cy - halfHeight);
  cairo_close_path(cr);
  setColor(cr, palette::sky.alpha(0.35));
  cairo_fill_preserve(cr);
  setColor(cr, palette::sky.alpha(0.9));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A lens barrel from x0 to x1 around the axis, with its glass elements.
void lensBarrel(cairo_t* cr, double x0, double x1, double cy, double halfHeight,
                std::initializer_list<double> elements) {
  // Painted from back to front: housing, grip marks, dark interior, then the glass. The elements
  // are given as x positions in the picture, not as offsets from x0, so they have to be moved
  // along with the barrel.
  roundedRect(cr, x0, cy - halfHeight, x1 - x0, 2 * halfHeight, 8);
  bodyFill(cr, x0, cy - halfHeight, 2 * halfHeight);
  roundedRect(cr, x0, cy - halfHeight, x1 - x0, 2 * halfHeight, 8);
  bodyOutline(cr);
  // Grip rings.
  for (double gx = x0 + (x1 - x0) * 0.35; gx < x0 + (x1 - x0) * 0.6; gx += 6) {
    // Short ticks at the top and bottom edge, 6 apart, from 35% to 60% of the length; a barrel
    // from 30 to 210 gets eight, at 93 to 135. They end 12 inside the edge, just before the dark
    // interior begins at 14.
    cairo_move_to(cr, gx, cy - halfHeight + 2);
    cairo_line_to(cr, gx, cy - halfHeight + 12);
    cairo_move_to(cr, gx, cy + halfHeight - 12);
    cairo_line_to(cr, gx, cy + halfHeight - 2);
  }
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, x0 + 4, cy - halfHeight + 14, x1 - x0 - 8, 2 * halfHeight - 28);
  setColor(cr, palette::night.alpha(0.7));
  cairo_fill(cr);
  for (double ex : elements) {
    // Taking 18 off leaves 4 units between the glass and the edge of the dark interior. The half
    // height must therefore be above 18.
    lensElement(cr, ex, cy, halfHeight - 18, 12);
  }
}

// Here x is the face towards the lens. The light-sensitive layer is 8 deep and the plate behind it
// 6, so the back is at x + 14; the signal lines start 6 beyond that, as at 232 for the sensor at
// 212 in drawMirrorless.
void sensor(cairo_t* cr, double x, double cy, double halfHeight, bool lit) {
  cairo_rectangle(cr, x, cy - halfHeight, 8, 2 * halfHeight);
  setColor(cr, lit ? palette::amberLight : palette::teal);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 8, cy - halfHeight - 6, 6, 2 * halfHeight + 12);
  setColor(cr, palette::slate.lighter(0.2));
  cairo_fill(cr);
}

// Serves both for the rear screens, seen edge-on, and for the small display inside the electronic
// viewfinder.
void screen(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, hex(0x0b0c10));
  cairo_fill_preserve(cr);
  setColor(cr, palette::teal.alpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// An eye looking to the left into a viewfinder.
void eye(cairo_t* cr, double cx, double cy, bool dark = false) {
  // The iris and pupil sit left of the centre, the pupil further than the iris, which turns the
  // gaze towards the eyepiece. With `dark` set the iris turns grey, while the outline stays the
  // same.
  cairo_move_to(cr, cx - 22, cy);
  cairo_curve_to(cr, cx - 10, cy - 16, cx + 14, cy - 16, cx + 22, cy - 2);
  cairo_curve_to(cr, cx + 14, cy + 14, cx - 10, cy + 14, cx - 22, cy);
  cairo_close_path(cr);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  circle(cr, cx - 8, cy, 7);
  setColor(cr, dark ? palette::slate : palette::paper);
  cairo_fill(cr);
  circle(cr, cx - 10, cy, 3);
  setColor(cr, palette::night);
  cairo_fill(cr);
}

// --- the reflex camera -------------------------------------------------------

constexpr double kAxis = 230;

void reflexBody(cairo_t* cr) {
  // Body with the prism housing and the eyepiece.
  auto outline = [&] {
    // Runs clockwise from the top left. An arc first joins itself to the current point with a
    // straight line, so the three rounded corners need no extra points, and the last arc ends at
    // (238, 140), where the outline began.
    cairo_new_path(cr);
    cairo_move_to(cr, 222 + 16, 140);
    cairo_line_to(cr, 292, 140);
    cairo_line_to(cr, 318, 48);
    cairo_line_to(cr, 448, 48);
    cairo_line_to(cr, 462, 64);
    cairo_line_to(cr, 556, 64);
    cairo_line_to(cr, 556, 108);
    cairo_line_to(cr, 540, 120);
    cairo_line_to(cr, 540, 324);
    cairo_arc(cr, 524, 324, 16, 0, std::numbers::pi / 2);
    cairo_line_to(cr, 238, 340);
    cairo_arc(cr, 238, 324, 16, std::numbers::pi / 2, std::numbers::pi);
    cairo_line_to(cr, 222, 156);
    cairo_arc(cr, 238, 156, 16, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
  };
  outline();
  // The gradient covers the full height of the outline, from the prism housing at 48 to the base
  // at 340, hence 292.
  bodyFill(cr, 222, 48, 292);
  outline();
  bodyOutline(cr);
  // Mount.
  cairo_rectangle(cr, 210, kAxis - 80, 14, 160);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  // Pentaprism.
  polygon(cr, {{296, 132}, {326, 62}, {420, 62}, {440, 96}, {430, 132}});
  setColor(cr, palette::sky.alpha(0.18));
  cairo_fill_preserve(cr);
  setColor(cr, palette::sky.alpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Focusing screen.
  cairo_move_to(cr, 292, 138);
  cairo_line_to(cr, 372, 138);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Eyepiece lens.
  lensElement(cr, 520, 86, 16, 6);
  // Rear screen.
  screen(cr, 544, 180, 8, 120);
}

// The round cap stays set in the context after this call. lightPath sets its own cap, so the order
// of the two doesn't change how the band ends.
void mirror(cairo_t* cr, double x0, double y0, double x1, double y1, Color color) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, color);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The size is ignored: the coordinates are fixed for the 640 by 374 picture registered below. The
// light is painted over the body and the mirror over the light, so that the beam seems to bend at
// the mirror's face.
void drawReflex(cairo_t* cr, double, double) {
  lensBarrel(cr, 30, 210, kAxis, 72, {62, 122, 182});
  reflexBody(cr);
  // The beam turns at (330, 230), the midpoint of the mirror drawn next, whose ends differ by 76
  // in both x and y. It turns again in the prism at y 86, the height of the eyepiece lens and of
  // the eye.
  lightPath(cr, {{0, kAxis}, {330, kAxis}, {330, 86}, {578, 86}}, 30);
  // The mirror at 45 degrees sends the light up.
  mirror(cr, 292, 268, 368, 192, palette::paper);
  // Closed shutter, then the sensor, dark.
  cairo_rectangle(cr, 470, kAxis - 50, 5, 100);
  setColor(cr, palette::slate.lighter(0.3));
  cairo_fill(cr);
  sensor(cr, 490, kAxis, 46, false);
  eye(cr, 604, 86);
  label(cr, "Lens", 120, 330, 120, 302);
  // The widths keep the three labels below the body apart when their words grow longer: centred on
  // 300, 420 and 530, they may fill 244 to 356, 368 to 472 and 480 to 580.
  label(cr, "Mirror", 300, 366, 318, 250, palette::paper, 112);
  label(cr, "Shutter", 420, 366, 472, 270, palette::paper, 104);
  label(cr, "Sensor", 530, 366, 494, 262, palette::paper, 100);
  label(cr, "Prism", 250, 40, 318, 80);
  label(cr, "Viewfinder", 560, 40, 540, 64, palette::paper, 156);
}

// Keeps the lens, body, sensor and eye where drawReflex has them, so the two pictures match when
// compared. A part moved in one has to be moved in the other.
void drawReflexFlipped(cairo_t* cr, double, double) {
  lensBarrel(cr, 30, 210, kAxis, 72, {62, 122, 182});
  reflexBody(cr);
  // Mirror up against the screen, shutter open: the light reaches the sensor.
  lightPath(cr, {{0, kAxis}, {490, kAxis}}, 30);
  // Lies level at y 146, just below the focusing screen at 138, and so out of the beam.
  mirror(cr, 292, 146, 370, 146, palette::paper);
  // The curtain is parted into two blades of 22, leaving a gap from 52 above the axis to 52 below
  // it, a little more than the sensor's 46 each way.
  cairo_rectangle(cr, 470, kAxis - 74, 5, 22);
  cairo_rectangle(cr, 470, kAxis + 52, 5, 22);
  setColor(cr, palette::slate.lighter(0.3));
  cairo_fill(cr);
  sensor(cr, 490, kAxis, 46, true);
  // No light comes to the eye: the viewfinder is dark.
  eye(cr, 604, 86, true);
  label(cr, "Mirror up", 300, 40, 330, 146);
  label(cr, "Shutter open", 400, 366, 472, 290, palette::paper, 150);
  label(cr, "Sensor", 530, 366, 494, 262, palette::paper, 100);
  label(cr, "Lens", 120, 330, 120, 302);
  label(cr, "Viewfinder dark", 560, 40, 540, 64, palette::mist, 156);
}

// --- the point-and-shoot ------------------------------------------------------

void drawCompact(cairo_t* cr, double, double) {
  // The lens sections, the beam, the sensor and the signal line take their height from this value,
  // but the body doesn't: it is fixed at y 140 to 320.
  const double axis = 225;
  // Body.
  roundedRect(cr, 210, 140, 310, 180, 20);
  bodyFill(cr, 210, 140, 180);
  roundedRect(cr, 210, 140, 310, 180, 20);
  bodyOutline(cr);
  cairo_rectangle(cr, 420, 130, 40, 10);
  setColor(cr, palette::slate.lighter(0.2));
  cairo_fill(cr);
  // Zoom lens, extended in two sections.
  lensBarrel(cr, 140, 212, axis, 66, {180});
  // The front section is slimmer, 54 against 66, and overlaps the rear one by 2 units so that no
  // gap shows between them. The rear one overlaps the body in the same way.
  lensBarrel(cr, 60, 142, axis, 54, {96});
  lightPath(cr, {{0, axis}, {300, axis}}, 34);
  sensor(cr, 300, axis, 24, true);
  screen(cr, 520, 165, 8, 120);
  signalPath(cr, {{320, axis}, {510, axis}});
  // The back of the camera: the live image on the rear screen.
  const double bx = 300;
  const double by = 352;
  roundedRect(cr, bx, by, 300, 86, 12);
  bodyFill(cr, bx, by, 86);
  roundedRect(cr, bx, by, 300, 86, 12);
  bodyOutline(cr);
  const double sx = bx + 14;
  const double sy = by + 10;
  const double sw = 190;
  const double sh = 66;
  {
    // The clip is confined to this block. The teal frame stroked afterwards runs along the same
    // rectangle and would lose the outer half of its line if the clip were still in force.
    SavedState saved{cr};
    cairo_rectangle(cr, sx, sy, sw, sh);
    cairo_clip(cr);
    // Clipping used up the rectangle, so it is added again to be filled with the sky.
    cairo_rectangle(cr, sx, sy, sw, sh);
    fillWith(cr, linearGradient(0, sy, 0, sy + sh, {{0, palette::sky.lighter(0.2)}, {1, palette::sky}}));
    circle(cr, sx + sw * 0.78, sy + 20, 9);
    setColor(cr, palette::amberLight);
    cairo_fill(cr);
    // The hills: up the left edge to 44 below the top, two curves across, then down the right edge
    // and closed along the bottom.
    cairo_move_to(cr, sx, sy + sh);
    cairo_line_to(cr, sx, sy + 44);
    cairo_curve_to(cr, sx + 50, sy + 26, sx + 90, sy + 30, sx + 120, sy + 44);
    cairo_curve_to(cr, sx + 150, sy + 36, sx + 175, sy + 34, sx + sw, sy + 42);
    cairo_line_to(cr, sx + sw, sy + sh);
    cairo_close_path(cr);
    setColor(cr, palette::good.darker(0.25));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, sx, sy, sw, sh);
  setColor(cr, palette::teal);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    circle(cr, bx + 250, by + 20 + i * 23, 7);
    setColor(cr, palette::slate);
    cairo_fill(cr);
  }
  // Leads from below the rear screen, drawn edge-on above, to the same screen seen from behind. It
  // comes down at x 514, between the image, which ends at 504, and the buttons, which begin at
  // 543.
  signalPath(cr, {{540, 300}, {540, 330}, {sx + sw + 10, 330}, {sx + sw + 10, by + 4}});
  label(cr, "Fixed zoom lens", 130, 138, 130, axis - 66);
  label(cr, "Small sensor", 300, 110, 303, axis - 24);
  label(cr, "Rear screen", 578, 140, 524, 170, palette::paper, 120);
  label(cr, "Live image", 100, 400, sx - 2, by + 43);
}

// --- the mirrorless camera and the translucent-mirror camera -----------------

// The outline of the viewfinder's housing on the top plate, down to `bottom`.
void housingPath(cairo_t* cr, double x0, double x1, double bottom) {
  // The base is left open. A fill closes it by itself, while a stroke then draws no line across
  // the place where the housing meets the body.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, bottom);
  cairo_line_to(cr, x0 + 14, 52);
  cairo_line_to(cr, x1 - 6, 52);
  cairo_line_to(cr, x1 + 14, 62);
  cairo_line_to(cr, x1 + 14, 100);
  cairo_line_to(cr, x1, bottom);
}

// Must be drawn after the body. The fill reaches 2 units below the body's top edge and hides the
// outline there, so that housing and body look like one piece.
void evfHousing(cairo_t* cr, double x0, double x1, double bodyTop) {
  housingPath(cr, x0, x1, bodyTop + 2);
  cairo_close_path(cr);
  bodyFill(cr, x0, 52, bodyTop - 52);
  housingPath(cr, x0, x1, bodyTop + 1);
  bodyOutline(cr);
  // The small display and the eyepiece lens.
  screen(cr, x0 + 26, 62, 6, 36);
  lensElement(cr, x1 - 8, 80, 14, 5);
}

// A body with an electronic viewfinder and no mirror box, `width` wide: the
// viewfinder's housing at the right end of the top, a lens on the mount.
void viewfinderBody(cairo_t* cr, double width, double axis) {
  // The front of the body is fixed at x 182 and a greater width extends it to the right, taking
  // the housing along. At 258 wide the back is at 440 and the housing spans 320 to 430 at its
  // base. The callers place the rear screen at the back edge themselves, so it must follow a
  // change of width.
  roundedRect(cr, 182, 110, width, 190, 14);
  bodyFill(cr, 182, 110, 190);
  roundedRect(cr, 182, 110, width, 190, 14);
  bodyOutline(cr);
  evfHousing(cr, 182 + width - 120, 182 + width - 10, 110);
  cairo_rectangle(cr, 170, axis - 78, 14, 156);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  lensBarrel(cr, 22, 170, axis, 70, {54, 104, 150});
}

// With no mirror box the sensor can sit 30 units behind the front of the body. The signal divides
// at x 300, up to the viewfinder display and straight on to the rear screen.
void drawMirrorless(cairo_t* cr, double, double) {
  const double axis = 200;
  viewfinderBody(cr, 258, axis);
  lightPath(cr, {{0, axis}, {212, axis}}, 30);
  sensor(cr, 212, axis, 56, true);
  screen(cr, 440, 140, 8, 130);
  signalPath(cr, {{232, axis}, {300, axis}, {300, 80}, {338, 80}});
  signalPath(cr, {{300, axis}, {430, axis}});
  eye(cr, 494, 80);
  label(cr, "Interchangeable lens", 96, 318, 96, axis + 70, palette::paper, 184);
  label(cr, "Sensor", 232, 330, 216, axis + 56, palette::paper, 100);
  label(cr, "EVF", 376, 34, 352, 62);
  label(cr, "Screen", 490, 318, 446, 270);
}

void drawTranslucent(cairo_t* cr, double, double) {
  const double axis = 200;
  viewfinderBody(cr, 290, axis);
  // Most light goes through the fixed mirror; a little goes up to the AF sensor.
  lightPath(cr, {{0, axis}, {356, axis}}, 30);
  // Starts at (262, 200), where the mirror crosses the axis, and is thinner and fainter than the
  // main beam: 8 wide against 30, at 0.7 strength. It stops at y 132, just under the AF sensor,
  // whose lower edge is at 130.
  lightPath(cr, {{262, axis}, {262, 132}}, 8, 0.7);
  cairo_rectangle(cr, 236, 120, 52, 10);
  setColor(cr, palette::teal);
  cairo_fill(cr);
  // Drawn after both beams and slightly transparent, so the light shows through it. Its ends
  // differ by 68 each way, which makes 45 degrees.
  mirror(cr, 228, 234, 296, 166, palette::sky.alpha(0.85));
  sensor(cr, 356, axis, 56, true);
  screen(cr, 472, 140, 8, 130);
  signalPath(cr, {{376, axis}, {410, axis}, {410, 92}, {372, 92}});
  signalPath(cr, {{410, axis}, {462, axis}});
  eye(cr, 526, 80);
  label(cr, "Translucent mirror", 250, 330, 246, 218, palette::paper, 170);
  label(cr, "AF sensor", 230, 38, 262, 120);
  label(cr, "Sensor", 380, 330, 360, axis + 56, palette::paper, 90);
  label(cr, "EVF", 420, 34, 400, 54);
}

// --- the four kinds from the front --------------------------------------------

enum class Kind { Reflex, Compact, Mirrorless, Translucent };

// Discs painted from the outside in, with sizes in proportion to r, so one drawing serves lenses
// of different radius. The bright spots are up and to the left, where the barrel's gradient is
// also lightest.
void lensFront(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r);
  fillWith(cr, linearGradient(cx - r, cy - r, cx + r, cy + r,
                              {{0, hex(0x3b3f46)}, {0.5, hex(0x1a1c20)}, {1, hex(0x0c0d0f)}}));
  circle(cr, cx, cy, r * 0.82);
  setColor(cr, hex(0x0e0f12));
  cairo_fill(cr);
  circle(cr, cx, cy, r * 0.9);
  setColor(cr, palette::amber.alpha(0.8));
  // The ring would be 1.62 wide at r 54 but 0.9 at r 30, which is raised to 1. These are camera
  // units, so cameraFront's scale still shrinks them.
  cairo_set_line_width(cr, std::max(1.0, r * 0.03));
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.62);
  fillWith(cr, radialGradient(cx, cy, r * 0.05, r * 0.62,
                              {{0, hex(0x0a0b10)}, {0.75, hex(0x172038)}, {1, hex(0x2a3146)}}));
  circle(cr, cx - r * 0.22, cy - r * 0.24, r * 0.14);
  setColor(cr, hex(0xc7d4ff, 0.35));
  cairo_fill(cr);
  circle(cr, cx - r * 0.1, cy - r * 0.12, r * 0.04);
  setColor(cr, hex(0xffffff, 0.7));
  cairo_fill(cr);
}

void camBody(cairo_t* cr, double x, double y, double w, double h, double r) {
  softShadow(cr, x, y, w, h, r, 10, 6, 0.5);
  roundedRect(cr, x, y, w, h, r);
  fillWith(cr,
           linearGradient(0, y, 0, y + h, {{0, hex(0x3a3e46)}, {0.25, hex(0x2a2d33)}, {1, hex(0x15171a)}}));
  // Moved in by half a unit so that the line, 1 wide, falls wholly inside the body.
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  setColor(cr, hex(0xffffff, 0.12));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Call before camBody: the base reaches 4 units below the body's top, and the body then covers
// that strip, leaving no seam. The inset is taken off at both ends of the top, so a base 80 wide
// with an inset of 12 has a top 56 wide.
void hump(cairo_t* cr, double x0, double x1, double top, double inset, double bodyTop) {
  polygon(cr, {{x0, bodyTop + 4}, {x0 + inset, top}, {x1 - inset, top}, {x1, bodyTop + 4}});
  fillWith(cr, linearGradient(0, top, 0, bodyTop, {{0, hex(0x40444c)}, {1, hex(0x2c2f35)}}));
  polygon(cr, {{x0, bodyTop + 4}, {x0 + inset, top}, {x1 - inset, top}, {x1, bodyTop + 4}});
  setColor(cr, hex(0xffffff, 0.1));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void grip(cairo_t* cr, double x, double y, double w, double h) {
  roundedRect(cr, x, y, w, h, 10);
  setColor(cr, hex(0x101114));
  cairo_fill(cr);
  // Faint ridges 5 apart, gathered into one path and stroked together after the loop.
  for (double gy = y + 10; gy < y + h - 8; gy += 5) {
    cairo_move_to(cr, x + 5, gy);
    cairo_line_to(cr, x + w - 5, gy);
  }
  setColor(cr, hex(0xffffff, 0.05));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Reaches 2 units below y, the top of the body, so it too has to be drawn before camBody to look
// set into it.
void shutterButton(cairo_t* cr, double cx, double y) {
  roundedRect(cr, cx - 10, y - 6, 20, 8, 3);
  setColor(cr, hex(0x50545c));
  cairo_fill(cr);
}

// A camera of the kind seen from the front, its base centred on (cx, base),
// drawn at the given scale (1 is a reflex camera 200 units wide).
void cameraFront(cairo_t* cr, Kind kind, double cx, double base, double s) {
  // Moving first and scaling second makes the base the origin, so heights are negative and the
  // camera stays standing on `base` at any scale. In each case the button and hump come before the
  // body, the grip and lens after it.
  SavedState saved{cr};
  cairo_translate(cr, cx, base);
  cairo_scale(cr, s, s);
  switch (kind) {
    case Kind::Reflex:
    case Kind::Translucent: {
      // The two kinds share one drawing and differ in the hump alone, which is lower and narrower
      // at the top for the translucent one.
      const bool translucent = kind == Kind::Translucent;
      shutterButton(cr, -80, -118);
      hump(cr, -46, 34, translucent ? -142 : -150, translucent ? 16 : 12, -118);
      camBody(cr, -100, -118, 200, 118, 18);
      grip(cr, -98, -114, 40, 110);
      circle(cr, 70, -96, 5);
      setColor(cr, hex(0x0d0e10));
      cairo_fill(cr);
      lensFront(cr, -6, -56, 54);
      break;
    }
    case Kind::Compact: {
      shutterButton(cr, 44, -84);
      camBody(cr, -72, -84, 144, 84, 14);
      roundedRect(cr, -62, -74, 34, 14, 3);
      setColor(cr, hex(0xd8dde6, 0.6));
      cairo_fill(cr);
      lensFront(cr, 12, -40, 30);
      break;
    }
    case Kind::Mirrorless: {
      shutterButton(cr, -72, -98);
      hump(cr, -34, 26, -116, 9, -98);
      camBody(cr, -92, -98, 184, 98, 12);
      grip(cr, -90, -94, 34, 90);
      lensFront(cr, -2, -48, 44);
      break;
    }
  }
}

struct KindLabel {
  Kind kind;
  const char* name;
  double scale;
};
// The order matters: camTechGrid's `marked` and the four small functions that call it refer to
// these entries by position, and both drawing loops count to 4. The relative sizes are already in
// the drawings, so the scales are 1.
constexpr KindLabel kKinds[] = {
    {Kind::Reflex, "DSLR", 1.0},
    {Kind::Compact, "Compact", 1.0},
    {Kind::Mirrorless, "Mirrorless", 1.0},
    {Kind::Translucent, "DSLT", 1.0},
};

// The kinds known by their initials keep them in every language.
std::string kindName(const KindLabel& k) {
  // The prefix matches "DSLR" and "DSLT"; the other names go through say.
  return std::string_view(k.name).starts_with("DSL") ? std::string(k.name) : say(k.name);
}

void drawCamTech(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 41);
  // The layout is designed for 960 by 640 and centred in the picture. At 1140 by 722 it starts at
  // (90, 41), which puts the cameras at x 210, 450, 690 and 930, standing at y 303.
  const double ox = (w - 960) / 2;
  const double oy = (h - 640) / 2;
  for (int i = 0; i < 4; ++i) {
    const double cx = ox + 120 + 240 * i;
    const double base = oy + 262;
    // A soft floor shadow, then the camera and its name.
    {
      // The flattening turns a circle of radius 110 into an ellipse 13.2 high above and below its
      // centre, gradient included. It has to end with this block, or the camera would be flattened
      // too.
      SavedState saved{cr};
      cairo_translate(cr, cx, base + 4);
      cairo_scale(cr, 1, 0.12);
      circle(cr, 0, 0, 110);
      fillWith(cr, radialGradient(0, 0, 0, 110, {{0, hex(0x000000, 0.5)}, {1, hex(0x000000, 0)}}));
    }
    cameraFront(cr, kKinds[i].kind, cx, base, kKinds[i].scale);
    textCentered(cr, kindName(kKinds[i]), cx, base + 40,
                 {Font::SansSemibold, 22, palette::paper, Align::Center, 0, 232});
    cairo_move_to(cr, cx - 22, base + 60);
    cairo_line_to(cr, cx + 22, base + 60);
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The four kinds of camera in a two by two grid; `marked` (0 to 3) is the
// one the slide talks about: framed and named in amber, the others dimmed.
void camTechGrid(cairo_t* cr, double w, double h, int marked) {
  panelFrame(cr, w, h);
  // At 406 by 216 a cell is 203 by 108. The name is centred 150 into it, so its room is 2 * 53 -
  // 28 = 78, which ends 14 before the cell's edge.
  const double cellW = w / 2;
  const double cellH = h / 2;
  for (int i = 0; i < 4; ++i) {
    // The remainder gives the column and the whole-number division the row: entry 2 goes to the
    // left of the second row.
    const double x = (i % 2) * cellW;
    const double y = (i / 2) * cellH;
    const bool dim = i != marked;
    if (dim) {
      // A dimmed cell is drawn into a group and faded once as a whole. Fading its shapes one by
      // one would let the hump and body show through the lens. The pop below has the same
      // condition, since each push needs its pop.
      cairo_push_group(cr);
    }
    if (i == marked) {
      roundedRect(cr, x + 6, y + 6, cellW - 12, cellH - 12, metrics::radius);
      setColor(cr, palette::amber.alpha(0.12));
      cairo_fill_preserve(cr);
      setColor(cr, palette::amber);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    // The compact is drawn 144 wide against the reflex's 200, so a larger scale brings them close
    // together here: about 86 and 96 units.
    const double s = kKinds[i].kind == Kind::Compact ? 0.6 : 0.48;
    cameraFront(cr, kKinds[i].kind, x + 62, y + cellH - 24, s);
    // Long names shrink to keep clear of the cell's edge.
    textCentered(cr, kindName(kKinds[i]), x + 150, y + cellH / 2 + 2,
                 {i == marked ? Font::SansBold : Font::SansSemibold, 16,
                  i == marked ? palette::amber : palette::paper, Align::Center, 0, 2 * (cellW - 150) - 28});
    if (dim) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.35);
    }
  }
  // The dividing lines come after the cells, outside any group, so they keep their full strength
  // whichever kind is marked.
  cairo_move_to(cr, w / 2, 14);
  cairo_line_to(cr, w / 2, h - 14);
  cairo_move_to(cr, 14, h / 2);
  cairo_line_to(cr, w - 14, h / 2);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// These fix the marked entry, because a registered drawing function receives just the context and
// the size. The numbers must follow the order of kKinds.
void drawCamTechDslr(cairo_t* cr, double w, double h) { camTechGrid(cr, w, h, 0); }
void drawCamTechCompact(cairo_t* cr, double w, double h) { camTechGrid(cr, w, h, 1); }
void drawCamTechMirrorless(cairo_t* cr, double w, double h) { camTechGrid(cr, w, h, 2); }
void drawCamTechDslt(cairo_t* cr, double w, double h) { camTechGrid(cr, w, h, 3); }

// Each entry gives the file, its width and height, and the function that draws it. The five
// cut-away views ignore the size they are given, so a new size here means reworking their
// coordinates as well.
const GroupRegistration registration{Group{"comp",
                                           {
                                               {"images/camtech.jpg", 1140, 722, drawCamTech},
                                               {"images/camtechdslr.png", 406, 216, drawCamTechDslr},
                                               {"images/camtechpns.png", 406, 216, drawCamTechCompact},
                                               {"images/camtechmilc.png", 406, 216, drawCamTechMirrorless},
                                               {"images/camtechdslt.png", 406, 216, drawCamTechDslt},
                                               {"images/dslrschema.png", 640, 374, drawReflex},
                                               {"images/dslrschemaflip.png", 640, 374, drawReflexFlipped},
                                               {"images/pnsschema.png", 640, 443, drawCompact},
                                               {"images/milcschema.png", 555, 341, drawMirrorless},
                                               {"images/dsltschema.png", 555, 341, drawTranslucent},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
