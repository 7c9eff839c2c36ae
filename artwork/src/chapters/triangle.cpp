// The exposure triangle demonstration: its background laid out round the
// scene's texts, steppers and lamp columns, the lamps, and the stepper sheet.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

// Paints the still artwork of one interactive scene with cairo and hands it over as a group of
// named pictures. The background reads a small table of columns for its lamp slots, value labels
// and metered marks, so these stay in step with one another. Live parts such as lamps and steppers
// are separate pictures, and the background leaves slots and cards for them. Each picture is a
// path paired with a draw function, and no drawing happens until that function is called with a
// cairo context and a size. Cairo state carries over from one step to the next, so paths are
// rebuilt after each fill or stroke.
constexpr double pi = std::numbers::pi;

// Full-screen backgrounds are 1140 by 722; the content area sits in the middle.
constexpr double kContentLeft = (1140 - 960) / 2.0;
// With the left margin of 90 this gives 41 above the content, so content point (0, 0) lands at
// (90, 41) of the picture.
constexpr double kContentTop = (722 - 640) / 2.0;

// The scene's places, in content units.
struct Column {
  // Looked up through say() when drawn, except "ISO", which is compared by its text and shown as
  // it is.
  const char* title;
  const char* unit;
  double x;       // lamp centre
  double firstY;  // centre of lamp 1
  // Distance between lamp centres: the last shutter lamp sits at 151 + 16 × 21 = 487.
  double step;
  double lampH;
  std::vector<const char*> values;
  // Compared with the list index plus one, so 11 marks "1/30", 2 marks "f8" and 3 marks "400".
  // Inserting a value before the marked one means raising this too.
  int reference;  // the metered setting, from 1
};

// The table is built on the first call and shared by reference afterwards, so its vectors are
// allocated once.
const std::array<Column, 3>& columns() {
  static const std::array<Column, 3> list{
      Column{"SHUTTER",
             "seconds",
             573,
             151,
             21,
             11,
             {"30", "16", "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/15", "1/30", "1/60", "1/125", "1/250",
              "1/500", "1/1000", "1/2000"},
             11},
      Column{"APERTURE", "f-number", 727, 158, 80, 19, {"f5.6", "f8", "f11", "f16", "f22"}, 2},
      Column{"ISO", "speed", 876, 158, 54, 19, {"100", "200", "400", "800", "1600", "3200", "6400"}, 3},
  };
  return list;
}

// A card at a corner of the triangle: its label on top, the value (drawn by
// the scene) and the stepper below it.
void cornerCard(cairo_t* cr, double cx, double top, const char* label) {
  const double w = 136;
  const double h = 126;
  const double x = cx - w / 2;
  softShadow(cr, x, top, w, h, metrics::radiusLarge, 6, 3, 0.55);
  roundedRect(cr, x, top, w, h, metrics::radiusLarge);
  fillWith(cr, linearGradient(0, top, 0, top + h, {{0, palette::graphite}, {1, palette::night}}));
  // The half-unit inset puts the one-unit stroke on whole pixels, inside the card's filled edge.
  roundedRect(cr, x + 0.5, top + 0.5, w - 1, h - 1, metrics::radiusLarge - 0.5);
  setColor(cr, palette::amber.alpha(0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // ISO is its own name in every language.
  const std::string shown = std::string_view(label) == "ISO" ? std::string(label) : say(label);
  text(cr, shown, cx, top + 22, {Font::LatoBlack, 13, palette::amber, Align::Center, 1.6, w - 16});
}

void triangleBackground(cairo_t* cr, double w, double h) {
  // Must come before the translate below, because the backdrop covers the whole picture and not
  // just the content area.
  backdrop(cr, w, h, 53, 0.8, 0.2);
  SavedState saved{cr};
  cairo_translate(cr, kContentLeft, kContentTop);

  // The triangle joining the three settings.
  const double topX = 246;
  const double topY = 178;
  const double leftX = 99;
  const double rightX = 396;
  const double baseY = 446;
  // Filling and stroking both consume the path, so each of the three passes below calls this
  // again.
  const auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, topX, topY);
    cairo_line_to(cr, rightX, baseY);
    cairo_line_to(cr, leftX, baseY);
    cairo_close_path(cr);
  };
  outline();
  fillWith(cr, linearGradient(0, topY, 0, baseY,
                              {{0, palette::charcoal.alpha(0.7)}, {1, palette::night.alpha(0.85)}}));
  outline();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, palette::amber.alpha(0.25));
  // A wide faint stroke under the 3-unit line leaves a halo of (12 - 3) / 2 = 4.5 units on either
  // side of it.
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  outline();
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  // The gauge round the exposure offset, open at the bottom for the verdict.
  const double gx = 246;
  const double gy = 338;
  const double gr = 54;
  cairo_new_path(cr);
  // Cairo's angles grow clockwise on screen, so the arc runs from 135° at the lower left over the
  // top to 405° at the lower right, leaving a 90° gap at the bottom.
  cairo_arc(cr, gx, gy, gr, pi * 0.75, pi * 2.25);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 5);
  // The round cap stays in force for the later strokes here, the gauge ticks among them.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  for (int i = 0; i <= 10; ++i) {
    // Eleven ticks, 27° apart: i = 0 is at 135°, i = 5 at 270°, which is straight up, and i = 10
    // at 405°.
    const double a = pi * 0.75 + i * pi * 1.5 / 10;
    // Ticks end at radius 50, just inside the arc's inner edge at 51.5; the middle one starts at
    // 40 and the others at 45.
    const double inner = i == 5 ? gr - 14 : gr - 9;
    cairo_move_to(cr, gx + std::cos(a) * inner, gy + std::sin(a) * inner);
    cairo_line_to(cr, gx + std::cos(a) * (gr - 4), gy + std::sin(a) * (gr - 4));
    setColor(cr, i == 5 ? palette::amber : palette::mist.alpha(0.7));
    cairo_set_line_width(cr, i == 5 ? 2.5 : 1.2);
    cairo_stroke(cr);
  }
  text(cr, say("STOPS"), gx, gy - gr - 8, {Font::LatoBlack, 10.5, palette::mist, Align::Center, 1.5, 2 * gr});

  // The cards go on after the triangle because they cover its corners: this one spans y 127 to
  // 253, over the apex at 178.
  cornerCard(cr, 246, 127, "ISO");
  cornerCard(cr, 98, 392, "SHUTTER");
  cornerCard(cr, 397, 392, "APERTURE");
  text(cr, say("Shutter speed, aperture and ISO, each in whole stops"), 246, 540,
       {Font::Sans, 12.5, palette::mist, Align::Center, 0, 470});

  // The filter: a plate round the switch and its label, with a filter ring.
  {
    const double x = 258;
    const double y = 14;
    const double pw = 176;
    const double ph = 82;  // room below the switch for its label, clear of the edge
    fillRoundedRect(cr, x, y + 2, pw, ph, metrics::radius, hex(0x000000, 0.35));
    roundedRect(cr, x, y, pw, ph, metrics::radius);
    fillWith(cr, linearGradient(0, y, 0, y + ph,
                                {{0, palette::graphite.alpha(0.9)}, {1, palette::night.alpha(0.9)}}));
    roundedRect(cr, x + 0.5, y + 0.5, pw - 1, ph - 1, metrics::radius - 0.5);
    setColor(cr, palette::slate);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double cx = 300;
    const double cy = 33;
    circle(cr, cx, cy, 12);
    setColor(cr, palette::mist);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The glass stops at 9.5 while the ring's stroke starts at 12 - 1.25 = 10.75, so a thin line
    // of the plate shows between them.
    circle(cr, cx, cy, 9.5);
    fillWith(cr, linearGradient(cx - 11, cy - 11, cx + 11, cy + 11,
                                {{0, hex(0x5c6068, 0.95)}, {1, hex(0x1b1d21, 0.95)}}));
    cairo_move_to(cr, cx - 5, cy - 2);
    cairo_line_to(cr, cx - 1, cy - 6);
    setColor(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }

  // Title.
  text(cr, say("Exposure Triangle"), 488, 56,
       {Font::Rounded, 30, palette::paper, Align::Left, 0, 960 - 488 - 10});
  // The width left is 960 - 490 - 10 = 460, which keeps 10 units free at the content's right edge.
  text(cr, say("Balance the three settings until the offset reads 0."), 490, 80,
       {Font::Sans, 14, palette::mist, Align::Left, 0, 960 - 490 - 10});

  // The lamp columns: a slot for each, the values beside the lamps and a
  // mark at the metered setting.
  const double px = 512;
  const double py = 96;
  const double pw = 440;
  const double ph = 438;
  raisedPanel(cr, px, py, pw, ph, 2, 0.45, 0.92);
  roundedRect(cr, px + 0.5, py + 0.5, pw - 1, ph - 1, metrics::radiusLarge - 0.5);
  setColor(cr, palette::amber.alpha(0.45));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (const Column& c : columns()) {
    const std::string title = std::string_view(c.title) == "ISO" ? std::string(c.title) : say(c.title);
    text(cr, title, c.x, 124, {Font::LatoBlack, 12.5, palette::amber, Align::Center, 1.4, 140});
    // A column needs at least one value: size() is unsigned, so an empty list would wrap round to
    // a huge number here.
    const double last = c.firstY + c.step * static_cast<double>(c.values.size() - 1);
    // The slot reaches 5 units past the first and last lamps and is 64 wide for lamps of 57. For
    // the shutter it runs from 151 - 5.5 - 5 = 140.5 to 497.5.
    roundedRect(cr, c.x - 32, c.firstY - c.lampH / 2 - 5, 64, last - c.firstY + c.lampH + 10, 8);
    setColor(cr, hex(0x000000, 0.4));
    cairo_fill(cr);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const double y = c.firstY + c.step * static_cast<double>(k);
      const bool reference = static_cast<int>(k) + 1 == c.reference;
      // Tightly stacked rows get smaller text: the shutter's step of 21 gives 11.5, the other two
      // columns 13.
      const TextStyle style{Font::SansSemibold, c.step < 30 ? 11.5 : 13,
                            reference ? palette::amberLight : palette::paper.alpha(0.8)};
      // The font has to be set before measuring, since the extents are those of the context's
      // current font.
      useFont(cr, style.font, style.size);
      cairo_text_extents_t cap;
      cairo_text_extents(cr, "0", &cap);
      // y_bearing is negative for a digit above the baseline, so subtracting half of it lowers the
      // baseline until the digit is centred on the lamp. Measuring "0" for every value keeps
      // slashes and letters from shifting single rows.
      text(cr, c.values[k], c.x + 37, y - cap.y_bearing / 2, style);
      if (reference) {
        // The pointer's tip stops at 34 left of the centre, 2 units short of the slot's edge at
        // 32.
        cairo_move_to(cr, c.x - 40, y - 5);
        cairo_line_to(cr, c.x - 34, y);
        cairo_line_to(cr, c.x - 40, y + 5);
        cairo_close_path(cr);
        setColor(cr, palette::amberLight);
        cairo_fill(cr);
      }
    }
  }
  // What the marks mean.
  const double ly = 518;
  // The same 6 by 10 pointer as beside the columns; change both together or the legend no longer
  // matches.
  cairo_move_to(cr, px + 22, ly - 5);
  cairo_line_to(cr, px + 28, ly);
  cairo_line_to(cr, px + 22, ly + 5);
  cairo_close_path(cr);
  setColor(cr, palette::amberLight);
  cairo_fill(cr);
  text(cr, say("the metered setting: offset 0"), px + 36, ly + 4.5,
       {Font::Sans, 12.5, palette::mist, Align::Left, 0, pw - 50});
}

// --- lamps ----------------------------------------------------------------------------

DrawFunction lamp(bool lit) {
  // The state is captured by value because the returned function outlives this call. Size comes in
  // at draw time, so one drawing serves both lamp heights.
  return [=](cairo_t* cr, double w, double h) {
    // A height of 19 gives the full 6, while 11 gives 5.5, which rounds the ends completely.
    const double r = std::min(h / 2, 6.0);
    if (lit) {
      roundedRect(cr, 0, 0, w, h, r);
      // The glow fills the whole picture and shows in the 2-unit margin round the lit body drawn
      // next.
      fillWith(cr, radialGradient(w / 2, h / 2, 0, w * 0.6,
                                  {{0, palette::amberLight.alpha(0.55)}, {1, palette::amber.alpha(0.0)}}));
      roundedRect(cr, 2, 2, w - 4, h - 4, std::max(1.0, r - 2));
      fillWith(cr, linearGradient(0, 2, 0, h - 2,
                                  {{0, hex(0xfff1c9)}, {0.45, palette::amberLight}, {1, palette::amber}}));
      roundedRect(cr, 2.5, 2.5, w - 5, h - 5, std::max(1.0, r - 2.5));
      setColor(cr, palette::amberDeep);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      return;
    }
    // Same body and outline as the lit lamp, so switching pictures changes the colour without
    // moving the shape.
    roundedRect(cr, 2, 2, w - 4, h - 4, std::max(1.0, r - 2));
    fillWith(cr, linearGradient(0, 2, 0, h - 2, {{0, hex(0x2a2419)}, {1, hex(0x3a3020)}}));
    roundedRect(cr, 2.5, 2.5, w - 5, h - 5, std::max(1.0, r - 2.5));
    setColor(cr, hex(0x000000, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
}

// --- stepper sheet ----------------------------------------------------------------------

enum class StepperLook { Normal, MinusOff, PlusOff, MinusDown, PlusDown };

void stepperFrame(cairo_t* cr, double x, double y, double w, double h, StepperLook look) {
  const double half = w / 2;
  const double r = 12;
  const bool minusDown = look == StepperLook::MinusDown;
  const bool plusDown = look == StepperLook::PlusDown;
  // One pill, cut in two halves.
  fillRoundedRect(cr, x, y + 3, w, h - 4, r, hex(0x000000, 0.45));
  for (int side = 0; side < 2; ++side) {
    const bool down = side == 0 ? minusDown : plusDown;
    // The clip must be undone after each half; otherwise the second would be intersected with the
    // first and nothing would be left to paint.
    SavedState saved{cr};
    cairo_rectangle(cr, x + side * half, y, half, h);
    cairo_clip(cr);
    const double lift = down ? 1.5 : 0;
    // The whole pill is drawn each time and the clip keeps one half, so outer corners are round
    // and the cut is straight. A pressed half sits 1.5 lower.
    roundedRect(cr, x, y + lift, w, h - 4, r);
    if (down) {
      fillWith(cr, linearGradient(0, y, 0, y + h, {{0, palette::amberLight}, {1, palette::amberDeep}}));
    } else {
      fillWith(
          cr, linearGradient(0, y, 0, y + h, {{0, palette::graphite.lighter(0.08)}, {1, palette::charcoal}}));
    }
  }
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 5, r - 0.5);
  setColor(cr, palette::amber.alpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + half - 0.5, y + 8, 1, h - 20);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  const auto glyph = [&](double cx, bool plus, bool down, bool off) {
    const double cy = y + (h - 4) / 2 + (down ? 1.5 : 0);
    // Pressed takes precedence over off, and dark ink is used there because the pressed half is
    // amber.
    const Color c = down ? palette::night : off ? palette::slate : palette::paper;
    setColor(cr, c);
    cairo_rectangle(cr, cx - 9, cy - 1.75, 18, 3.5);
    if (plus) {
      // Both bars join one path and are filled together; under cairo's default winding rule their
      // overlap stays solid.
      cairo_rectangle(cr, cx - 1.75, cy - 9, 3.5, 18);
    }
    cairo_fill(cr);
  };
  glyph(x + half / 2, false, minusDown, look == StepperLook::MinusOff);
  glyph(x + half * 1.5, true, plusDown, look == StepperLook::PlusOff);
}

// Five frames of 102 by 50, stacked from the bottom: normal, minus at its
// limit, plus at its limit, minus pressed, plus pressed.
void stepperSheet(cairo_t* cr, double, double) {
  // Since y grows downwards, the offset 200 puts the normal frame lowest, at 200 to 250. The order
  // has to match whoever cuts frames from the sheet.
  const std::array<std::pair<double, StepperLook>, 5> frames{{{200, StepperLook::Normal},
                                                              {150, StepperLook::MinusOff},
                                                              {100, StepperLook::PlusOff},
                                                              {50, StepperLook::MinusDown},
                                                              {0, StepperLook::PlusDown}}};
  for (const auto& [y, look] : frames) {
    // A frame drawn 100 by 48 at an offset of 1 keeps an empty unit on every side of its 102 by 50
    // cell, so neighbours do not touch.
    stepperFrame(cr, 1, y + 1, 100, 48, look);
  }
}

std::vector<Picture> trianglePictures() {
  return {
      {"images/exposuretriangle.jpg", 1140, 722, triangleBackground},
      {"images/off.png", 57, 19, lamp(false)},
      {"images/offs.png", 57, 11, lamp(false)},
      {"images/ons.png", 57, 19, lamp(true), "drawn at 57 by 19, and at 57 by 11 in the shutter column"},
      {"images/onoff.png", 128, 256, stepperSheet},
  };
}

// Built during static initialisation, which makes the list of pictures but draws none; the column
// table is still untouched at that point.
const GroupRegistration registration{Group{"triangle", trianglePictures()}};

}  // namespace
}  // namespace lumenary::artwork
