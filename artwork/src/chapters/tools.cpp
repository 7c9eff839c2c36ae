// The exposure tools: the depth-of-field calculator's background and its
// hyperfocal drawing, the EV table with its ISO columns, the EV charts, the
// chart of exposure stops and the soft background of the text pages. Every
// number in a table is computed by exposure.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "draw.h"
#include "exposure.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

namespace ev = exposure;
constexpr double pi = std::numbers::pi;

// Full-screen backgrounds are 1140 by 722; the content area sits in the middle.
constexpr double kContentLeft = (1140 - 960) / 2.0;
// The two margins come to 90 and 41 units. The EV screens translate by them and then draw in 960
// by 640 content coordinates, while dofBackground adds them to its own numbers and stays in screen
// coordinates.
constexpr double kContentTop = (722 - 640) / 2.0;

// A dark chart card with an amber hairline, filling (x, y, w, h).
void card(cairo_t* cr, double x, double y, double w, double h, double opacity = 0.94) {
  raisedPanel(cr, x, y, w, h, 2, 0.45, opacity);
  // The outline is inset by half a unit, and its corner radius reduced to match, so that a line
  // one unit wide lies fully inside the card instead of straddling its edge.
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, metrics::radiusLarge - 0.5);
  setColor(cr, palette::amber.alpha(0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The tip sits exactly at (x, y) and the body trails behind it. The angle is in radians with y
// pointing down, so 0 points right and pi points left.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size, Color c) {
  SavedState saved{cr};
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, -size, -size * 0.5);
  // The back edge is notched to three quarters of the size. A shaft should therefore end near that
  // notch, not at the tip, or it would show beyond the point.
  cairo_line_to(cr, -size * 0.75, 0);
  cairo_line_to(cr, -size, size * 0.5);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

// A colour for an exposure value, the same on every chart: deep blue for the
// darkest scenes through teal to amber and pale gold for the brightest.
Color evColor(double value) {
  struct Key {
    double ev;
    Color c;
  };
  // The keys must stay in ascending order of ev, because the search below stops at the first key
  // that is not less than the value.
  static const std::array keys{Key{-6, hex(0x27306b)}, Key{0, hex(0x2f5f8f)},  Key{5, hex(0x2f8f8a)},
                               Key{10, hex(0x8aa04a)}, Key{14, hex(0xe29a32)}, Key{19, hex(0xffd27a)}};
  // Darker values are clamped to the first key. This also lets the loop start at 1, since the
  // value is then known to lie above the key before it.
  if (value <= keys.front().ev) {
    return keys.front().c;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (value <= keys[i].ev) {
      // The value's position between its two neighbouring keys, from 0 to 1. EV 12 falls between
      // the keys 10 and 14, so t = (12 - 10) / 4 = 0.5 and the two colours are mixed equally.
      const double t = (value - keys[i - 1].ev) / (keys[i].ev - keys[i - 1].ev);
      return keys[i - 1].c.mix(keys[i].c, t);
    }
  }
  // Values above 19 keep the last colour. The day light chart gets there: f/22 at 1/4000 s is
  // about EV 21.
  return keys.back().c;
}

// Picks dark or light lettering for a filled chip by the weighted brightness of the fill; alpha
// plays no part. The pale gold 0xffd27a gives about 0.84 and takes night ink, while the deep blue
// 0x27306b gives about 0.20 and takes paper.
Color inkOn(Color fill) {
  const double luma = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
  return luma > 0.5 ? palette::night : palette::paper;
}

// "EV = log2(N² / t)" with the 2 set as a subscript, which the text fonts
// lack as a character.
void evFormula(cairo_t* cr, double x, double baseline, double size, Color c, Align align) {
  const TextStyle main{Font::SansSemibold, size, c};
  const TextStyle sub{Font::SansSemibold, size * 0.62, c};
  const std::string head = "EV = log";
  const std::string tail = "(N\u00b2 / t)";
  // The whole width is needed before anything is drawn, because the centred and right-aligned
  // forms shift the start by it. It has to add up the same parts as the drawing below, including
  // the gap of 1 after the subscript, or those two alignments drift.
  const double width = textWidth(cr, head, main) + textWidth(cr, "2", sub) + 1 + textWidth(cr, tail, main);
  double left = x;
  if (align == Align::Center) {
    left -= width / 2;
  } else if (align == Align::Right) {
    left -= width;
  }
  text(cr, head, left, baseline, main);
  left += textWidth(cr, head, main);
  // Adding to y lowers the subscript: at size 17 it is set at about 10.5 and dropped 3.4 units
  // below the baseline.
  text(cr, "2", left, baseline + size * 0.2, sub);
  left += textWidth(cr, "2", sub) + 1;
  text(cr, tail, left, baseline, main);
}

// --- soft background of the text pages ------------------------------------------

// One out-of-focus highlight shaped by a seven-bladed iris, with the brighter
// rim that defocused points show.
void bokeh(cairo_t* cr, double cx, double cy, double r, double rotation, Color tint, double strength) {
  const int blades = 7;
  cairo_new_path(cr);
  for (int i = 0; i < blades; ++i) {
    // The corners are spaced evenly on a circle of radius r, so r reaches the tips of the polygon
    // and its flat sides lie slightly nearer the centre.
    const double a = rotation + i * 2 * pi / blades;
    const double x = cx + std::cos(a) * r;
    const double y = cy + std::sin(a) * r;
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // The outline is kept for a second use, because filling a cairo path normally clears it and the
  // rim is stroked along the same polygon afterwards.
  cairo_path_t* path = cairo_copy_path(cr);
  // Opacity rises from 0.55 to 1.3 times the strength towards the edge, which makes the disc
  // hollow in the middle rather than glowing there. At the strongest highlight of blurAbstract,
  // 0.156, the edge stop is about 0.20.
  fillWith(cr, radialGradient(cx, cy, 0, r,
                              {{0, tint.alpha(strength * 0.55)},
                               {0.8, tint.alpha(strength * 0.8)},
                               {1, tint.alpha(strength * 1.3)}}));
  cairo_append_path(cr, path);
  setColor(cr, tint.alpha(std::min(1.0, strength * 1.6)));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // cairo_copy_path hands ownership to the caller, so the copy has to be released here once it has
  // been appended.
  cairo_path_destroy(path);
}

void blurAbstract(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 41, 0.78, 0.22);
  // All the random values come from this one sequence, so adding, removing or reordering a draw
  // changes the highlights that follow. The number of draws per highlight matters just as much as
  // the number 97.
  Random random{97};
  const std::array tints{palette::amberLight,         palette::amber, hex(0xff9a6b),
                         palette::teal.lighter(0.25), palette::sky,   hex(0xb58be0)};
  // Large soft highlights first, then smaller and crisper ones in front;
  // most of them fall along a diagonal band from upper right to lower left.
  for (int layer = 0; layer < 3; ++layer) {
    const int count = layer == 0 ? 14 : layer == 1 ? 26 : 34;
    for (int i = 0; i < count; ++i) {
      const double t = random.uniform(0, 1);
      // The same t drives x and y, which makes the diagonal. With t = 0 the centre starts from
      // (1.05 w, 0.05 h) at the upper right, and with t = 1 from (-0.05 w, 0.95 h) at the lower
      // left; the random offsets then widen the line into a band. Centres may fall outside the
      // picture.
      const double x = w * (1.05 - t * 1.1) + random.uniform(-170, 170);
      const double y = h * (0.05 + t * 0.9) + random.uniform(-150, 150);
      const double r = layer == 0   ? random.uniform(70, 130)
                       : layer == 1 ? random.uniform(30, 65)
                                    : random.uniform(10, 26);
      const Color tint = tints[random.next() % tints.size()];
      // Smaller highlights are more opaque, which brings them forward. The result runs from 0.05 *
      // 0.6 = 0.03 for the faintest large one to 0.12 * 1.3 = 0.156 for the strongest small one.
      const double strength = (layer == 0 ? 0.05 : layer == 1 ? 0.08 : 0.12) * random.uniform(0.6, 1.3);
      bokeh(cr, x, y, r, 0.2, tint, strength);
    }
  }
  // Keep the middle calm for the text boxes and charts laid over it.
  cairo_rectangle(cr, 0, 0, w, h);
  // The veil fades to nothing at 0.55 of the width, 627 units on a 1140 wide page. The corners lie
  // about 675 units from the centre and keep their full colour.
  fillWith(cr, radialGradient(w / 2, h / 2, 0, w * 0.55,
                              {{0, palette::night.alpha(0.35)}, {1, palette::night.alpha(0.0)}}));
}

// --- depth-of-field calculator -------------------------------------------------------

void dofBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 23, 0.85, 0.15);
  // A faint focusing scale along the bottom, under the title.
  const double x0 = kContentLeft + 30;
  const double y = kContentTop + 622;
  const double span = 740;
  for (int i = 0; i <= 74; ++i) {
    const double x = x0 + span * i / 74.0;
    // The ticks are 740 / 74 = 10 units apart. The test for ten has to come before the test for
    // five, since multiples of ten satisfy both and would otherwise get the middle length.
    const double len = i % 10 == 0 ? 9 : i % 5 == 0 ? 6 : 3.5;
    rule(cr, x, y - len, x, y, palette::mist.alpha(0.35), 1);
  }
  text(cr, say("Depth of Field Calculator"), x0, kContentTop + 586,
       {Font::Rounded, 26, palette::paper, Align::Left, 0, span});
  text(cr, say("Circle of confusion: 0.03\u00a0mm divided by the crop factor"), x0 + 2, kContentTop + 607,
       {Font::Sans, 13.5, palette::mist, Align::Left, 0, span});
}

// The hyperfocal drawing is a light sheet: the calculator writes its results
// in black over the quiet left part, three lines above the axis and two below.
void hyperfocal(cairo_t* cr, double w, double h) {
  const Color ink = hex(0x23262c);
  const Color soft = hex(0x7b818b);
  const Color accent = palette::amberDeep;
  const Color cool = hex(0x2a8c85);
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0xfbf8f2)}, {1, hex(0xefe8dc)}}));
  // Faint drafting grid.
  for (double x = 0; x <= w; x += 20) {
    rule(cr, x, 0, x, h, hex(0x9aa3b0, 0.10), 0.6);
  }
  for (double y = 0; y <= h; y += 20) {
    rule(cr, 0, y, w, y, hex(0x9aa3b0, 0.10), 0.6);
  }
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  setColor(cr, hex(0xb9b1a4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // These positions are shared by the whole drawing. The lens is at 255 and H at 685, so H/2
  // belongs at (255 + 685) / 2 = 470; moving the lens or H means recalculating halfH. Infinity is
  // simply the place where the axis ends and is not to scale.
  const double axis = 228;
  const double lens = 255;
  const double halfH = 470;
  const double hyper = 685;
  const double infinity = 905;

  // Title and the rule it illustrates, on the right of the top band.
  text(cr, say("Hyperfocal distance"), 400, 52, {Font::Rounded, 28, ink, Align::Left, 0, w - 420});
  textBox(cr,
          say("Focus at the hyperfocal distance H and everything from H/2 to infinity is acceptably sharp."),
          402, 68, 370, 40, {Font::Sans, 15, soft}, VAlign::Top, 1.333);

  // The zone of sharpness, from H/2 to infinity.
  roundedRect(cr, halfH, axis - 34, infinity + 12 - halfH, 68, 8);
  fillWith(cr, linearGradient(halfH, 0, infinity, 0,
                              {{0, palette::amber.alpha(0.22)}, {1, palette::amber.alpha(0.38)}}));
  text(cr, say("ACCEPTABLY SHARP"), halfH + 12, axis + 28,
       {Font::LatoBlack, 13, accent, Align::Left, 1.5, hyper - halfH - 24});

  // Camera in profile.
  roundedRect(cr, 150, axis - 30, 70, 58, 6);
  setColor(cr, ink);
  cairo_fill(cr);
  roundedRect(cr, 168, axis - 40, 30, 14, 3);
  cairo_fill(cr);
  roundedRect(cr, 218, axis - 22, 37, 44, 4);
  setColor(cr, hex(0x3a3e46));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    rule(cr, 226 + i * 7, axis - 22, 226 + i * 7, axis + 22, hex(0x5a606a), 1.5);
  }
  cairo_rectangle(cr, 253, axis - 18, 3, 36);
  setColor(cr, palette::sky);
  cairo_fill(cr);

  // Rays from the rim of the lens meet on the axis at H and spread again.
  const double top = axis - 17;
  const double bottom = axis + 17;
  // The fall of a ray per unit of distance: 17 units of height over 430 units from lens to H,
  // about 0.04.
  const double slope = (axis - top) / (hyper - lens);
  for (const double y0 : {top, bottom}) {
    // The upper ray has to continue below the axis after crossing it, and the lower one above.
    // With y pointing down, that is +1 for the upper ray and -1 for the lower.
    const double dir = y0 < axis ? 1 : -1;
    cairo_move_to(cr, lens + 2, y0);
    cairo_line_to(cr, hyper, axis);
    // Past the crossing the slope is kept, so each ray stays straight. Over the 220 units from H
    // to infinity it moves about 8.7 units away from the axis.
    cairo_line_to(cr, infinity, axis + dir * slope * (infinity - hyper));
  }
  setColor(cr, soft);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // Optical axis with the break towards infinity.
  rule(cr, lens + 4, axis, infinity - 30, axis, ink, 2);
  // This short piece ends at 897, just past the notch of the arrow head, whose tip is at 905 and
  // whose notch is 9 units behind it. The line and the head therefore join without a gap.
  rule(cr, infinity - 18, axis, infinity - 8, axis, ink, 2);
  for (const double x : {infinity - 30.0, infinity - 18.0}) {
    rule(cr, x - 3, axis + 7, x + 3, axis - 7, ink, 1.6);
  }
  arrowHead(cr, infinity, axis, 0, 12, ink);
  textCentered(cr, "\u221e", infinity - 4, axis - 52, {Font::DejaVu, 26, ink});

  // Marks at H/2 and H.
  const auto mark = [&](double x, Color c, const char* label, double width) {
    rule(cr, x, axis - 46, x, axis + 46, c, width);
    textCentered(cr, label, x, axis - 58, {Font::SansBold, 17, c});
  };
  mark(halfH, ink, "H/2", 2);
  {
    // The dash pattern of 6 on and 4 off has to stay inside this block; otherwise the lines
    // stroked later, such as the dimension lines, would be dashed too.
    SavedState saved{cr};
    const double dashes[] = {6, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    mark(hyper, accent, "H", 2.5);
  }
  text(cr, say("focus"), hyper + 8, axis + 42,
       {Font::SansSemibold, 14, accent, Align::Left, 0, infinity - hyper - 16});
  circle(cr, hyper, axis, 4.5);
  setColor(cr, accent);
  cairo_fill(cr);

  // Distances from the lens, under the axis: H/2 above H, as the results read.
  const auto dimension = [&](double y, double x1, const std::string& label, Color c) {
    rule(cr, lens, y - 8, lens, y + 8, c, 1.5);
    rule(cr, x1, y - 8, x1, y + 8, c, 1.5);
    // The shaft stops 10 units short at both ends to leave room for the arrow heads, which sit
    // against the end bars.
    rule(cr, lens + 10, y, x1 - 10, y, c, 1.5);
    arrowHead(cr, lens + 1, y, pi, 10, c);
    arrowHead(cr, x1 - 1, y, 0, 10, c);
    const TextStyle style{Font::SansSemibold, 15, c, Align::Center, 0, x1 - lens - 30};
    const double tw = textWidth(cr, label, style) + 14;
    const double mid = (lens + x1) / 2;
    // A plate in a tone close to the sheet interrupts the line behind the label. It has to be
    // painted after the line and before the text, and it is 14 units wider than the text so that
    // the line does not touch the letters.
    cairo_rectangle(cr, mid - tw / 2, y - 10, tw, 20);
    setColor(cr, hex(0xf6f1e8));
    cairo_fill(cr);
    textCentered(cr, label, mid, y, style);
  };
  dimension(axis + 92, halfH, "H/2", cool);
  dimension(axis + 134, hyper, say("H, the hyperfocal distance"), cool);
  // The formula and its key sit above the lower right corner, where the
  // calculator puts its home button: a key longer than the room left of the
  // button wraps, and the formula rises with its lines.
  const double noteRoom = 276;
  const TextStyle noteStyle{Font::Sans, 12.5, soft, Align::Left, 0, noteRoom};
  const std::vector<std::string> noteLines =
      wrapLines(cr, say("f focal length, N f-number, c circle of confusion"), noteRoom, noteStyle);
  const double noteLine = 15;
  // The last line of the key stays 12 units above the bottom, and added lines push the top up by
  // 15 each. At a height of 454 one line starts at 442 with the formula at 424; two lines start at
  // 427 with the formula at 409.
  const double noteTop = h - 12 - noteLine * static_cast<double>(noteLines.size() - 1);
  text(cr, "H = f\u00b2 / (N \u00b7 c) + f", 560, noteTop - 18, {Font::SansSemibold, 16, ink});
  for (std::size_t i = 0; i < noteLines.size(); ++i) {
    text(cr, noteLines[i], 560, noteTop + noteLine * static_cast<double>(i), noteStyle);
  }
}

// --- EV table -----------------------------------------------------------------------

struct Scene {
  // Stored for ISO 100 only; evColumn converts it for the other speeds. The same number also sets
  // the tint of the scene's icon.
  int ev100;
  const char* what;
  // Chooses the icon. Moon scenes are also taken out of the common colour scale and drawn in the
  // sky colour.
  enum Kind { Sun, Cloud, Dusk, Lights, Moon } kind;
};

// Exposure values of common scenes at ISO 100, brightest first.
constexpr std::array<Scene, 17> kScenes{{
    {16, "Sand or snow in full sun", Scene::Sun},
    {15, "Full sun, distinct shadows", Scene::Sun},
    {14, "Hazy sun, soft shadows", Scene::Sun},
    {13, "Bright cloudy day, no shadows", Scene::Cloud},
    {12, "Heavy overcast, open shade", Scene::Cloud},
    {10, "Just after sunset", Scene::Dusk},
    {9, "Neon signs, night sports", Scene::Lights},
    {8, "Bright street scenes at night", Scene::Lights},
    {7, "Fairs, shop windows at night", Scene::Lights},
    {6, "Bright home interiors", Scene::Lights},
    {5, "Night traffic, dim interiors", Scene::Lights},
    {4, "Christmas tree lights", Scene::Lights},
    {3, "Floodlit buildings and fountains", Scene::Lights},
    {2, "Distant lighted buildings", Scene::Lights},
    {-3, "Landscape under a full moon", Scene::Moon},
    {-4, "Landscape under a gibbous moon", Scene::Moon},
    {-6, "Landscape under a quarter moon", Scene::Moon},
}};

// The table's place on the screen, in content units: the EV column is where
// the ISO column pictures are laid over it.
constexpr double kColumnX = 46;
constexpr double kColumnY = 80;
constexpr double kColumnW = 78;
// The width and height here must equal the 78 by 554 given for the ISO pictures in toolPictures,
// because evColumn draws at this size whatever size it is called with.
constexpr double kColumnH = 554;
constexpr double kHeaderH = 44;
// The rows share what the header leaves: (554 - 44) / 17 = 30 units each. Adding a scene makes the
// rows thinner in both the column and the table, which keeps them level with each other.
constexpr double kRowH = (kColumnH - kHeaderH) / kScenes.size();
constexpr double kTableRight = 560;

// Draws a small symbol around (cx, cy), within about 10 units to either side. Colour, line width
// and cap are changed under a saved state, so the caller's settings survive.
void sceneIcon(cairo_t* cr, Scene::Kind kind, double cx, double cy, Color c) {
  SavedState saved{cr};
  setColor(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (kind) {
    case Scene::Sun:
      circle(cr, cx, cy, 4.2);
      cairo_fill(cr);
      for (int i = 0; i < 8; ++i) {
        // Eight rays, 45 degrees apart, run from radius 6.5 to 9 and leave a gap of 2.3 around the
        // disc of radius 4.2.
        const double a = i * pi / 4;
        cairo_move_to(cr, cx + std::cos(a) * 6.5, cy + std::sin(a) * 6.5);
        cairo_line_to(cr, cx + std::cos(a) * 9, cy + std::sin(a) * 9);
      }
      cairo_stroke(cr);
      break;
    case Scene::Cloud:
      circle(cr, cx - 4, cy + 1.5, 4.5);
      circle(cr, cx + 1.5, cy - 1.5, 5.5);
      circle(cr, cx + 6, cy + 2, 4);
      cairo_fill(cr);
      // Fills the hollow between the outer puffs and gives the cloud a flat base: the rectangle
      // spans their centres and ends at cy + 6, where both of their circles end as well.
      cairo_rectangle(cr, cx - 4, cy + 1.5, 10, 4.5);
      cairo_fill(cr);
      break;
    case Scene::Dusk:
      // With y pointing down, going from pi to 2 pi passes over the top, so this is the upper half
      // of the sun. Its flat side lies 1.5 units above the horizon line.
      cairo_arc(cr, cx, cy + 3, 6, pi, 2 * pi);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, cx - 10, cy + 4.5);
      cairo_line_to(cr, cx + 10, cy + 4.5);
      cairo_stroke(cr);
      break;
    case Scene::Lights:
      for (int i = 0; i < 3; ++i) {
        circle(cr, cx - 6 + i * 6, cy + (i == 1 ? -3 : 2), 2.6);
      }
      cairo_fill(cr);
      cairo_move_to(cr, cx - 9, cy - 1);
      cairo_curve_to(cr, cx - 4, cy + 5, cx + 4, cy - 7, cx + 9, cy - 1);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      break;
    case Scene::Moon:
      circle(cr, cx, cy, 6.5);
      cairo_fill(cr);
      // The crescent is made by covering part of the disc with a second one in charcoal, not by
      // cutting it out. The icon therefore needs a dark ground close to that colour, or the
      // covering disc shows.
      circle(cr, cx + 3.5, cy - 2, 5.5);
      setColor(cr, palette::charcoal);
      cairo_fill(cr);
      break;
  }
}

// The EV column for one ISO speed, in its own units (0, 0) to (78, 554).
void evColumn(cairo_t* cr, int iso) {
  const double w = kColumnW;
  roundedRect(cr, 0, 0, w, kColumnH, 8);
  fillWith(cr, linearGradient(0, 0, 0, kColumnH, {{0, hex(0x3a2c16)}, {1, hex(0x241c10)}}));
  roundedRect(cr, 0, 0, w, kHeaderH, 8);
  // A plain rectangle over the lower 8 units squares off the bottom corners of the header, so that
  // it meets the first row in a straight edge. Both shapes are in one path and take a single
  // gradient fill.
  cairo_rectangle(cr, 0, kHeaderH - 8, w, 8);
  fillWith(cr, linearGradient(0, 0, 0, kHeaderH, {{0, palette::amberLight}, {1, palette::amber}}));
  textCentered(cr, say("EV at"), w / 2, 14, {Font::SansBold, 11, palette::night, Align::Center, 0, w - 6});
  const std::string label = "ISO " + std::to_string(iso);
  TextStyle head{Font::SansBold, 15, palette::night};
  // The size is fitted to the column less 8 units, so that a longer label such as ISO 3200 stays
  // inside.
  head.size = fittedSize(cr, label, head, w - 8);
  textCentered(cr, label, w / 2, 31, head);
  for (std::size_t i = 0; i < kScenes.size(); ++i) {
    const double y = kHeaderH + kRowH * static_cast<double>(i);
    if (i > 0) {
      rule(cr, 6, y, w - 6, y, palette::amber.alpha(0.18), 1);
    }
    // Doubling the ISO adds one to the value, so at ISO 800, three doublings above 100, a scene of
    // EV 16 shows 19 and one of EV -6 shows -3. Speeds that are not whole stops from 100 are
    // rounded to the nearest EV.
    const int value = static_cast<int>(std::lround(ev::exposureValueAtIso(kScenes[i].ev100, iso)));
    textCentered(cr, ev::signedValue(value), w / 2, y + kRowH / 2, {Font::SansBold, 17, palette::amberLight});
  }
  roundedRect(cr, 0.5, 0.5, w - 1, kColumnH - 1, 7.5);
  setColor(cr, palette::amber.alpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

DrawFunction isoColumn(int iso) {
  // The speed is captured by value because the function is called after isoColumn has returned.
  // The picture's width and height are ignored, as evColumn has fixed dimensions.
  return [=](cairo_t* cr, double, double) { evColumn(cr, iso); };
}

// The shutter speed nearest to giving exposure value target at f-number n.
const ev::Speed& speedFor(double fNumber, double target) {
  const ev::Speed* best = &ev::kSpeeds.front();
  for (const ev::Speed& s : ev::kSpeeds) {
    // Distances are compared in stops, not in seconds, so a time twice as long and one half as
    // long count as equally far off. For f/8 at EV 15 the exact time is 64 / 32768 = 1/512 s,
    // which makes 1/500 s the nearest. On a tie the entry that comes first in the table stays.
    if (std::abs(ev::exposureValue(fNumber, s.seconds) - target) <
        std::abs(ev::exposureValue(fNumber, best->seconds) - target)) {
      best = &s;
    }
  }
  return *best;
}

void evTable(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 31, 0.85, 0.2);
  SavedState saved{cr};
  // From here on the coordinates are content units. The backdrop has to be painted before this
  // shift, since it covers the whole screen from its corner.
  cairo_translate(cr, kContentLeft, kContentTop);
  // The table card behind the EV column and the scenes.
  card(cr, kColumnX - 10, kColumnY - 10, kTableRight - kColumnX + 20, kColumnH + 16);
  const double sx = kColumnX + kColumnW;
  cairo_rectangle(cr, sx, kColumnY, kTableRight - sx, kHeaderH);
  setColor(cr, palette::graphite.lighter(0.05));
  cairo_fill(cr);
  // The two headings share the strip: (560 - 124 - 52) / 2 = 192 units each, so a long translation
  // of one cannot run into the other.
  const double headRoom = (kTableRight - sx - 52) / 2;
  text(cr, say("SCENE"), sx + 40, kColumnY + 28,
       {Font::LatoBlack, 13, palette::amber, Align::Left, 1.5, headRoom});
  text(cr, say("brightest first"), kTableRight - 12, kColumnY + 28,
       {Font::Sans, 12, palette::mist, Align::Right, 0, headRoom});
  for (std::size_t i = 0; i < kScenes.size(); ++i) {
    const double y = kColumnY + kHeaderH + kRowH * static_cast<double>(i);
    if (i % 2 == 1) {
      cairo_rectangle(cr, sx, y, kTableRight - sx, kRowH);
      setColor(cr, hex(0xffffff, 0.035));
      cairo_fill(cr);
    }
    rule(cr, sx, y, kTableRight, y, palette::slate.alpha(0.7), 0.8);
    // The icon takes the colour of a scene two EV brighter, which keeps the dim scenes legible on
    // the dark card: the EV 2 row is tinted as EV 4.
    const Color tint = kScenes[i].kind == Scene::Moon ? palette::sky : evColor(kScenes[i].ev100 + 2);
    sceneIcon(cr, kScenes[i].kind, sx + 22, y + kRowH / 2, tint);
    // The font must be selected before measuring and must match the one used for the text below. A
    // capital H is measured instead of the scene's own words, so the baseline sits equally in all
    // rows whether or not a name has descenders.
    useFont(cr, Font::SansSemibold, 15);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // The bearing is negative, because the letter rises above its baseline, so subtracting half of
    // it moves the baseline down. A capital 11 units high puts it 5.5 units below the middle of
    // the row.
    text(cr, say(kScenes[i].what), sx + 42, y + kRowH / 2 - cap.y_bearing / 2,
         {Font::SansSemibold, 15, palette::paper, Align::Left, 0, kTableRight - sx - 50});
  }
  {
    SavedState column{cr};
    cairo_translate(cr, kColumnX, kColumnY);
    // ISO 100 is part of the table itself, which is why toolPictures has columns from 200 upwards
    // only. Those are laid over this exact spot, so both must come from the same function.
    evColumn(cr, 100);
  }

  // How to read it, and the pairs of settings that make one EV.
  const double px = 590;
  const double pw = 340;
  card(cr, px, kColumnY - 10, pw, kColumnH + 16);
  const double lx = px + 26;
  text(cr, say("EV Table"), lx, kColumnY + 34, {Font::Rounded, 30, palette::paper, Align::Left, 0, pw - 52});
  cairo_rectangle(cr, lx, kColumnY + 48, 48, 3);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  const TextStyle body{Font::Sans, 14.5, palette::paper.alpha(0.9)};
  const std::array<const char*, 3> stepsText{"Choose your ISO speed above.",
                                             "Find your scene: its EV is in the amber column.",
                                             "Set any aperture and shutter speed with that EV."};
  double y = kColumnY + 88;
  for (std::size_t i = 0; i < stepsText.size(); ++i) {
    circle(cr, lx + 11, y - 5, 11);
    setColor(cr, palette::amber);
    cairo_fill(cr);
    textCentered(cr, std::to_string(i + 1), lx + 11, y - 5, {Font::SansBold, 13, palette::night});
    // The next step is placed from the position returned after wrapping, so a translation that
    // needs more lines pushes the rest of the card down instead of overlapping it.
    y = textWrapped(cr, say(stepsText[i]), lx + 32, y, pw - 84, 19, body) + 34;
  }
  // Equivalent settings for one exposure value, found by computation.
  const int target = 15;
  y += 8;
  text(cr, say("SAME EXPOSURE") + ", EV " + std::to_string(target), lx, y,
       {Font::LatoBlack, 13, palette::amber, Align::Left, 1.2, pw - 52});
  y += 12;
  const std::array<double, 6> apertures{4, 5.6, 8, 11, 16, 22};
  for (const double n : apertures) {
    // The pairs are computed, so changing the target updates the list. At EV 15, f/4 calls for
    // 1/2048 s and gets 1/2000 s, while f/22 calls for about 1/68 s and gets 1/60 s.
    const ev::Speed& s = speedFor(n, target);
    y += 30;
    fillRoundedRect(cr, lx, y - 20, pw - 52, 26, 6, hex(0xffffff, 0.05));
    text(cr, "f/" + ev::fNumberLabel(n), lx + 14, y - 2, {Font::SansBold, 16, palette::paper});
    // Every time in the list carries its unit, a fraction too.
    const std::string speed = s.label.ends_with(" s") ? shutterSpeed(s.label) : fill(say("{}\u00a0s"), {s.label});
    text(cr, speed, lx + pw - 66, y - 2, {Font::SansSemibold, 16, palette::amberLight, Align::Right});
    rule(cr, lx + 80, y - 7, lx + pw - 150, y - 7, palette::slate, 1);
  }
  y += 44;
  evFormula(cr, lx, y, 17, palette::paper, Align::Left);
  text(cr, say("N f-number, t shutter time in seconds"), lx, y + 20,
       {Font::Sans, 12.5, palette::mist, Align::Left, 0, pw - 40});
  text(cr, say("One EV more is one stop less light."), lx, y + 48,
       {Font::Sans, 13.5, palette::mist, Align::Left, 0, pw - 40});
  text(cr, say("Each doubling of the ISO adds one EV."), lx, y + 68,
       {Font::Sans, 13.5, palette::mist, Align::Left, 0, pw - 40});
}

// --- EV charts ----------------------------------------------------------------------

struct LegendItem {
  // The text inside the colour chip. It is not drawn for the moon phases, whose icon takes the
  // place of the chip.
  std::string range;
  std::string what;
  // A value above 100 is no exposure value but a code for a moon phase: the part beyond 100 is the
  // lit share of the disc, so 100.75 means three quarters lit and 101 a full moon.
  double ev;  // picks the chip's colour
};

struct Chart {
  std::string title;
  std::string subtitle;
  std::vector<double> apertures;
  // These are views and own no text, so the labels they point to must live as long as the chart,
  // which is stored inside a drawing function.
  std::vector<std::string_view> speeds;  // labels from exposure::kSpeeds, top row first
  std::vector<LegendItem> legend;
  std::function<bool(int)> highlight;  // cells drawn at full strength; all when empty
  double legendWidth = 230;
};

// The match is exact, including the unit in labels such as "30 s". A label that is not in the
// table yields the first speed without any error, so a misspelt one shows up only as a wrong row
// in the chart.
const ev::Speed& speedNamed(std::string_view label) {
  for (const ev::Speed& s : ev::kSpeeds) {
    if (s.label == label) {
      return s;
    }
  }
  return ev::kSpeeds.front();
}

// Paints a dark disc and then the lit part over it. The lit shape is one closed outline: the right
// half of the rim from top to bottom, then the terminator from the bottom back to the top.
void moonIcon(cairo_t* cr, double cx, double cy, double r, double lit) {
  // lit: 1 full, 0.75 gibbous, 0.5 quarter, 0.25 crescent (lit from the right).
  circle(cr, cx, cy, r);
  setColor(cr, hex(0x3a3f4a));
  cairo_fill(cr);
  SavedState saved{cr};
  circle(cr, cx, cy, r);
  cairo_clip(cr);
  const Color light = hex(0xf3ead4);
  if (lit >= 1) {
    circle(cr, cx, cy, r);
  } else {
    // The terminator is an ellipse of half-width |2 lit - 1| r.
    const double k = std::abs(2 * lit - 1);
    // The half-width factor is 0.5 for both 0.75 and 0.25, and 0 for a quarter moon. The two equal
    // cases differ only in the side to which the curve bulges, chosen below.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -pi / 2, pi / 2);
    // The squeeze applies to the points added while it is in force. The rim already in the path
    // keeps its round shape, so the order of the arc above and the scaling matters.
    SavedState ellipse{cr};
    cairo_translate(cr, cx, cy);
    // At a quarter moon the factor is 0, and a zero scale cannot be inverted and puts the cairo
    // context into an error state. The tiny minimum gives a terminator that looks like a straight
    // line.
    cairo_scale(cr, std::max(k, 0.001), 1);
    if (lit > 0.5) {
      // From the bottom by way of the left side to the top: the curve bulges into the dark half
      // and adds to the lit one, which gives the gibbous shape.
      cairo_arc(cr, 0, 0, r, pi / 2, 3 * pi / 2);
    } else {
      // From the bottom by way of the right side to the top: the curve bulges into the lit half
      // and leaves a crescent, or an exact half when it is squeezed flat.
      cairo_arc_negative(cr, 0, 0, r, pi / 2, -pi / 2);
    }
  }
  setColor(cr, light);
  cairo_fill(cr);
}

// Takes the chart by value and moves it into the returned function, so the picture owns its data
// and can be drawn long after the chart was described. The layout follows the width and height
// passed at drawing time.
DrawFunction evChart(Chart chart) {
  return [chart = std::move(chart)](cairo_t* cr, double w, double h) {
    card(cr, 2, 2, w - 4, h - 6);
    const double m = 20;
    const std::string title = say(chart.title);
    const TextStyle titleStyle{Font::Rounded, 22, palette::paper, Align::Left, 0, (w - 2 * m) / 2};
    text(cr, title, m + 4, 38, titleStyle);
    // The title is measured in the same style it was drawn in, because the subtitle starts 12
    // units after its end and its own room shrinks accordingly.
    const double tw = textWidth(cr, title, titleStyle);
    text(cr, say(chart.subtitle), m + 16 + tw, 38,
         {Font::Sans, 13.5, palette::mist, Align::Left, 0, w - 2 * m - 16 - tw});
    const double gx = m;
    const double gy = 56;
    // The grid gets what the margins, the legend and a gap of 16 leave. For the low light picture
    // that is 873 - 40 - 230 - 16 = 587 units, and the first 66 of them hold the shutter labels.
    const double gw = w - 2 * m - chart.legendWidth - 16;
    const double gh = h - gy - m - 4;
    const double headW = 66;
    const double headH = 26;
    const double cw = (gw - headW) / static_cast<double>(chart.apertures.size());
    const double ch = (gh - headH) / static_cast<double>(chart.speeds.size());
    text(cr, say("shutter") + " \u2193  f \u2192", gx + 4, gy + 17,
         {Font::DejaVu, 10, palette::mist, Align::Left, 0, headW + cw - 8});
    for (std::size_t c = 0; c < chart.apertures.size(); ++c) {
      const double x = gx + headW + cw * static_cast<double>(c);
      textCentered(cr, "f/" + ev::fNumberLabel(chart.apertures[c]), x + cw / 2, gy + headH / 2,
                   {Font::SansBold, 14, palette::amberLight});
    }
    // Lettering follows the row height up to a limit of 16, which is reached when a row is about
    // 29 units high. Charts with many speeds get smaller figures instead of overfull cells.
    const double cellSize = std::min(16.0, ch * 0.55);
    for (std::size_t r = 0; r < chart.speeds.size(); ++r) {
      const ev::Speed& speed = speedNamed(chart.speeds[r]);
      const double y = gy + headH + ch * static_cast<double>(r);
      textCentered(cr, shutterSpeed(speed.label), gx + headW / 2, y + ch / 2,
                   {Font::SansBold, std::min(14.0, ch * 0.5), palette::paper});
      for (std::size_t c = 0; c < chart.apertures.size(); ++c) {
        const double x = gx + headW + cw * static_cast<double>(c);
        const int value = ev::wholeExposureValue(chart.apertures[c], speed.seconds);
        // An empty function means that no range is singled out. It has to be tested first, because
        // calling an empty std::function throws.
        const bool strong = !chart.highlight || chart.highlight(value);
        Color fill = evColor(value);
        if (!strong) {
          // Cells outside the range move 72 percent of the way to charcoal. They keep a trace of
          // their colour, so the diagonal bands of equal exposure can still be followed.
          fill = fill.mix(palette::charcoal, 0.72);
        }
        fillRoundedRect(cr, x + 1.5, y + 1.5, cw - 3, ch - 3, 4, fill);
        textCentered(cr, ev::signedValue(value), x + cw / 2, y + ch / 2,
                     {Font::SansBold, cellSize, strong ? inkOn(fill) : palette::mist.alpha(0.8)});
      }
    }
    // Legend: what scenes each range of values suits.
    const double lx = w - m - chart.legendWidth;
    text(cr, say("SCENES AT ISO\u00a0100"), lx, gy + 17,
         {Font::LatoBlack, 11.5, palette::amber, Align::Left, 1.2, chart.legendWidth});
    // Legend rows share the height beside the grid but are never taller than 44. The six day light
    // entries get (284 - 102) / 6, about 30 units, while the four moon entries would get 98 and
    // are held at 44.
    const double rowH = std::min(44.0, (h - gy - headH - m) / static_cast<double>(chart.legend.size()));
    double y = gy + headH + 4;
    for (const LegendItem& item : chart.legend) {
      if (item.ev > 100) {
        // A moon phase: the icon stands for the chip.
        moonIcon(cr, lx + 14, y + rowH / 2 - 2, 11, item.ev - 100);
      } else {
        fillRoundedRect(cr, lx, y + rowH / 2 - 13, 30, 22, 5, evColor(item.ev));
        textCentered(cr, item.range, lx + 15, y + rowH / 2 - 2,
                     {Font::SansBold, 11, inkOn(evColor(item.ev))});
      }
      const std::string what = say(item.what);
      const TextStyle s{Font::SansSemibold, 13, palette::paper, Align::Left, 0, chart.legendWidth - 42};
      text(cr, what, lx + 40, y + rowH / 2 + 2.5, s);
      y += rowH;
    }
  };
}

// Both ends are included and compared without tolerance. The order is that of the table, so first
// has to be the smaller f-number; the other way round gives an empty list and a chart without
// columns.
std::vector<double> aperturesFrom(double first, double last) {
  std::vector<double> out;
  for (const double n : ev::kApertures) {
    if (n >= first && n <= last) {
      out.push_back(n);
    }
  }
  return out;
}

// Shutter speeds from first to last, in the order given (either way round).
std::vector<std::string_view> speedsFrom(std::string_view first, std::string_view last) {
  // Copies a stretch of the speed table, both ends included. The two labels are looked up
  // independently, and one that is not found leaves its index at 0, so it counts as the first
  // entry.
  std::vector<std::string_view> out;
  std::size_t a = 0;
  std::size_t b = 0;
  for (std::size_t i = 0; i < ev::kSpeeds.size(); ++i) {
    if (ev::kSpeeds[i].label == first) {
      a = i;
    }
    if (ev::kSpeeds[i].label == last) {
      b = i;
    }
  }
  if (a <= b) {
    for (std::size_t i = a; i <= b; ++i) {
      out.push_back(ev::kSpeeds[i].label);
    }
  } else {
    // The test compares before it decrements, so i runs from a down to b inclusive. This form also
    // works when b is 0, where a countdown with i >= b would never end on an unsigned index.
    for (std::size_t i = a + 1; i-- > b;) {
      out.push_back(ev::kSpeeds[i].label);
    }
  }
  return out;
}

// The values follow the order of the fields in Chart. The long times come first, so the top left
// cell, f/1.4 at 30 s, is about EV -4 and the bottom right one, f/16 at 1/30 s, about EV 13. The
// empty highlight leaves all cells at full strength.
Chart lowLight() {
  return {"Low light",
          "EV at ISO\u00a0100 for each setting",
          aperturesFrom(1.4, 16),
          speedsFrom("30 s", "1/30"),
          {{"9", "Neon signs, night sports", 9},
           {"7", "Fairs, shop windows", 7},
           {"6", "Bright home interiors", 6},
           {"4", "Christmas tree lights", 4},
           {"3", "Floodlit buildings", 3},
           {"2", "Distant lighted buildings", 2},
           {"\u22123", "Full moon landscape", -3},
           {"\u22126", "Quarter moon landscape", -6}},
          {},
          230};
}

// Covers about EV 9, f/2.8 at 1/60 s, to about EV 21, f/22 at 1/4000 s. Its legend is 10 units
// narrower than the default, which goes to the grid.
Chart dayLight() {
  return {"Day light",
          "EV at ISO\u00a0100 for each setting",
          aperturesFrom(2.8, 22),
          speedsFrom("1/60", "1/4000"),
          {{"16", "Sand or snow in full sun", 16},
           {"15", "Full sun, distinct shadows", 15},
           {"14", "Hazy sun, soft shadows", 14},
           {"13", "Bright cloudy day", 13},
           {"12", "Overcast, open shade", 12},
           {"10", "Just after sunset", 10}},
          {},
          220};
}

// The grid runs from about EV 8 to EV 19, but only the diagonal band from 12 to 15 stands out, the
// same four values as in the legend. A change to the phases listed here needs the same change in
// the highlight range.
Chart moon() {
  // The Moon high in the sky; its own brightness falls with the phase.
  return {"The Moon",
          "high in the sky, EV at ISO\u00a0100",
          aperturesFrom(4, 16),
          speedsFrom("1/15", "1/2000"),
          {{"15", "Full moon: EV\u00a015", 101},
           {"14", "Gibbous moon: EV\u00a014", 100.75},
           {"13", "Quarter moon: EV\u00a013", 100.5},
           {"12", "Crescent moon: EV\u00a012", 100.25}},
          [](int value) { return value >= 12 && value <= 15; },
          220};
}

void evChartBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 37, 0.2, 0.25);
  SavedState saved{cr};
  // After this shift the title and notes are in content units. The grids are not drawn here; they
  // are separate pictures, so this strip at the top has to stay clear of them.
  cairo_translate(cr, kContentLeft, kContentTop);
  text(cr, say("EV Chart"), 50, 104, {Font::Rounded, 34, palette::paper, Align::Left, 0, 420});
  cairo_rectangle(cr, 52, 116, 52, 3);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  evFormula(cr, 910, 96, 19, palette::paper, Align::Right);
  text(cr, say("the cells show the EV of each aperture and shutter speed"), 910, 118,
       {Font::Sans, 13.5, palette::mist, Align::Right, 0, 420});
}

// --- exposure stops -------------------------------------------------------------------

// Column of each value: one column is one stop, and moving right in any row
// gives one stop less light. The sunny-day setting f/16, 1/125 s, ISO 100
// shares column 12.
struct StopRow {
  const char* name;
  const char* unit;
  // Cells may run in either direction but must be sorted by column and must not be empty, because
  // stopsChart takes the extent of a row from its first and last cells.
  std::vector<std::pair<int, std::string>> cells;  // column, label
  const char* left;
  const char* right;
};

// Lines up three scales so that equal steps sideways are equal changes of light. Going one cell
// right in one row and one cell left in another therefore keeps the exposure, as with f/16 at
// 1/125 s and f/11 at 1/250 s.
std::vector<StopRow> stopRows() {
  StopRow aperture{"Aperture", "f-number", {}, "shallow depth of field", "deep depth of field"};
  for (std::size_t i = 0; i < ev::kApertures.size(); ++i) {
    // The offset 4 fixes where the whole row lies: it puts the ninth aperture, index 8, in column
    // 12. Adding an entry at the front of the table would shift f/16 out of the marked column
    // unless the offset changes as well.
    aperture.cells.emplace_back(4 + static_cast<int>(i), "f/" + ev::fNumberLabel(ev::kApertures[i]));
  }
  StopRow shutter{"Shutter", "seconds", {}, "motion blur", "frozen motion"};
  // The table is read backwards from its last entry, so here the length of the table decides the
  // alignment: a speed added at either end can move 1/125 s away from column 12 or run past the
  // last column.
  for (std::size_t i = 0; i < ev::kSpeeds.size(); ++i) {
    // Longest time on the left.
    shutter.cells.emplace_back(static_cast<int>(i), shutterSpeed(ev::kSpeeds[ev::kSpeeds.size() - 1 - i].label));
  }
  StopRow iso{"ISO", "speed", {}, "more noise", "less noise"};
  for (std::size_t i = 0; i < ev::kIsoSpeeds.size(); ++i) {
    // Highest speed on the left; ISO 100 lands in column 12.
    iso.cells.emplace_back(13 - static_cast<int>(i), std::to_string(ev::kIsoSpeeds[i]));
  }
  return {aperture, shutter, iso};
}

void stopsChart(cairo_t* cr, double w, double h) {
  card(cr, 2, 2, w - 4, h - 6);
  const double m = 26;
  const std::string title = say("Exposure stops");
  const TextStyle titleStyle{Font::Rounded, 30, palette::paper, Align::Left, 0, (w - 2 * m) * 0.45};
  text(cr, title, m, 50, titleStyle);
  // The subtitle starts at a fixed 262 units from the margin, unless a longer translated title
  // needs more; then it follows 20 units after the title.
  const double subX = std::max(m + 262, m + textWidth(cr, title, titleStyle) + 20);
  text(cr, say("one step is one stop: twice or half the light"), subX, 50,
       {Font::Sans, 15, palette::mist, Align::Left, 0, w - m - subX});
  const double gx = 20;
  const double gw = w - 2 * gx;
  const int columns = 18;
  // On the 922 wide picture a column is (922 - 40) / 18 = 49 units, which puts the marked column
  // at 20 + 12 * 49 = 608.
  const double cw = gw / columns;
  // Must agree with the offsets in stopRows, which place the three sunny-day settings in this
  // column.
  const int sunny = 12;
  // Direction of light along the top.
  const double ay = 92;
  rule(cr, gx + 8, ay, gx + gw - 8, ay, palette::mist.alpha(0.6), 1.5);
  arrowHead(cr, gx, ay, pi, 11, palette::amberLight);
  arrowHead(cr, gx + gw, ay, 0, 11, palette::mist);
  const auto tag = [&](const std::string& s, double x, Align a, Color c) {
    const TextStyle style{Font::SansBold, 13, c, a, 0, gw / 2 - 40};
    const double tw = textWidth(cr, s, style);
    const double left = a == Align::Left ? x : x - tw;
    // The plate hides the direction line behind the words, so the tags have to be drawn after that
    // line. Its left edge comes from the measured text, since x is the left or the right end of
    // the words depending on the alignment.
    cairo_rectangle(cr, left - 8, ay - 10, tw + 16, 20);
    setColor(cr, hex(0x25282f));
    cairo_fill(cr);
    textCentered(cr, s, left + tw / 2, ay, style);
  };
  tag(say("more light"), gx + 22, Align::Left, palette::amberLight);
  tag(say("less light"), gx + gw - 22, Align::Right, palette::mist);

  // The sunny-day column.
  const double rowsTop = 122;
  const double rowH = 112;
  const double sx = gx + cw * sunny;
  // The band reaches over exactly three rows and is painted before the cells, which then lie on
  // top of it. A fourth row would need a taller band here.
  roundedRect(cr, sx + 1, rowsTop - 6, cw - 2, rowH * 3 + 2, 8);
  setColor(cr, palette::amber.alpha(0.16));
  cairo_fill(cr);
  roundedRect(cr, sx + 1.5, rowsTop - 5.5, cw - 3, rowH * 3 + 1, 7.5);
  setColor(cr, palette::amber.alpha(0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  const std::vector<StopRow> rows = stopRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const StopRow& row = rows[r];
    const double top = rowsTop + rowH * static_cast<double>(r);
    if (r > 0) {
      rule(cr, m, top - 4, w - 22, top - 4, palette::slate.alpha(0.8), 1);
    }
    // ISO is its own name in every language.
    const std::string name = row.name == std::string_view("ISO") ? std::string(row.name) : say(row.name);
    const TextStyle nameStyle{Font::SansBold, 17, palette::paper, Align::Left, 0, gw / 2};
    text(cr, name, gx + 4, top + 14, nameStyle);
    const double nw = textWidth(cr, name, nameStyle);
    text(cr, say(row.unit), gx + 12 + nw, top + 14,
         {Font::Sans, 13, palette::mist, Align::Left, 0, gw - nw - 16});
    const double cy = top + 46;
    for (const auto& [column, label] : row.cells) {
      const double x = gx + cw * column;
      const bool marked = column == sunny;
      // Cells brighten towards the left, where more light comes in.
      const double t = static_cast<double>(column) / (columns - 1);
      // The lightening goes from 0.24 in column 0 down to 0.02 in column 17. The last step keeps a
      // little, so that even the rightmost cells stand out from plain graphite.
      const Color fill = marked ? palette::amber : palette::graphite.lighter(0.22 * (1 - t) + 0.02);
      fillRoundedRect(cr, x + 1.5, cy - 19, cw - 3, 38, 6, fill);
      TextStyle s{Font::SansSemibold, 14, marked ? palette::night : palette::paper, Align::Center};
      // The label is shrunk where needed to fit the cell less 6 units, since times and high ISO
      // speeds can be wider than a column at size 14.
      s.size = fittedSize(cr, label, s, cw - 6);
      textCentered(cr, label, x + cw / 2, cy, s);
    }
    // The aperture and shutter rows are listed from left to right, the ISO row from right to left,
    // so the leftmost column may be at either end of the list.
    const int first =
        row.cells.front().first < row.cells.back().first ? row.cells.front().first : row.cells.back().first;
    const int last =
        row.cells.front().first < row.cells.back().first ? row.cells.back().first : row.cells.front().first;
    const double ly = cy + 36;
    // Each caption may use half the length of its row less 12 units, so the two cannot meet in the
    // middle. A row across all 18 columns leaves 18 * 49 / 2 - 12 = 429 units for each.
    const double sideRoom = cw * (last + 1 - first) / 2 - 12;
    text(cr, say(row.left), gx + cw * first + 4, ly,
         {Font::SansSemibold, 12.5, palette::teal.lighter(0.2), Align::Left, 0, sideRoom});
    // The extra column is there because the caption ends at the right edge of the last cell, while
    // a column number stands for the left edge.
    text(cr, say(row.right), gx + cw * (last + 1) - 4, ly,
         {Font::SansSemibold, 12.5, palette::teal.lighter(0.2), Align::Right, 0, sideRoom});
  }
  const double by = h - 24;
  text(cr, say("Marked: f/16, 1/125\u00a0s, ISO\u00a0100, a correct exposure in bright sun (EV\u00a015)."), m, by,
       {Font::Sans, 14, palette::paper.alpha(0.85), Align::Left, 0, w - 2 * m});
}

// Lists the file name, size and drawing function of each picture. The charts and ISO columns are
// prepared here, when evChart and isoColumn build their functions, but nothing is drawn yet.
std::vector<Picture> toolPictures() {
  const std::string chartNote = "size and place set by the EV chart screen";
  return {
      {"images/blurabstract.jpg", 1140, 722, blurAbstract},
      {"images/dof_bkg.png", 1140, 722, dofBackground},
      {"images/hyperfocal.jpg", 932, 454, hyperfocal},
      {"images/evtable.png", 1140, 722, evTable},
      {"images/iso200.png", 78, 554, isoColumn(200)},
      {"images/iso400.png", 78, 554, isoColumn(400)},
      {"images/iso800.png", 78, 554, isoColumn(800)},
      {"images/iso1600.png", 78, 554, isoColumn(1600)},
      {"images/iso3200.png", 78, 554, isoColumn(3200)},
      {"images/evchart.jpg", 1140, 722, evChartBackground},
      {"images/evc1.png", 873, 437, evChart(lowLight())},
      {"images/evc2.png", 792, 284, evChart(dayLight())},
      {"images/evc3.png", 707, 494, evChart(moon())},
      {"images/stops.png", 922, 499, stopsChart},
  };
}

// Constructing this object at namespace scope registers the group during static initialisation,
// normally before main starts. toolPictures runs at that moment and reads the aperture and speed
// tables, so those must already be usable by then.
const GroupRegistration registration{Group{"tools", toolPictures()}};

}  // namespace
}  // namespace lumenary::artwork
