// The flash lesson's diagrams: kinds of flash units and the guide number,
// ambient plus flash, the light that reaches the sensor over time, the
// shutter speeds a flash allows, the shutter curtains at and above the sync
// speed, the inverse-square fall-off, bounce flash, reflectors, a classic
// portrait set-up seen from above and front- against rear-curtain sync.
#include <array>
#include <cmath>
#include <string>

#include "draw.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

// These two styles are starting points. Callers that must fit a caption into a gap pass them
// through inRoom with the width that is free, so a change here reaches most of the small captions
// in the chapter.
const TextStyle kLabel{Font::SansSemibold, 16, palette::paper, Align::Center};
const TextStyle kSmall{Font::SansSemibold, 13, palette::mist, Align::Center};

// Cairo centres a stroke on its path, so the outline runs half a unit inside the panel's edge.
// Drawn on the edge itself, half of its width would fall outside the fill, and outside the image
// where a card fills the whole picture.
void card(cairo_t* cr, double x, double y, double w, double h) {
  fillRoundedRect(cr, x, y, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  cairo_set_line_width(cr, metrics::hairline);
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, metrics::radiusLarge);
  setColor(cr, palette::amber.alpha(0.55));
  cairo_stroke(cr);
}

// Draws a shaft and a filled triangular head whose tip lies exactly on (x1, y1). The head grows
// with the line: a width of 2 gives a head of 10. An arrow shorter than 0.8 of its head would get
// a shaft that runs backwards.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width = metrics::line) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  const double head = 6 + width * 2;
  // The shaft stops short of the tip so that its blunt end doesn't show beside the point. With a
  // head of 10 it ends 8 before the tip, while the base of the triangle lies about 9 before it (10
  // × cos 0.45), so the two overlap and leave no gap.
  strokeLine(cr, x0, y0, x1 - std::cos(a) * head * 0.8, y1 - std::sin(a) * head * 0.8, c, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - head * std::cos(a - 0.45), y1 - head * std::sin(a - 0.45));
  cairo_line_to(cr, x1 - head * std::cos(a + 0.45), y1 - head * std::sin(a + 0.45));
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

// A camera body seen from the front-left, at (x, y) w wide; returns the top.
void cameraBody(cairo_t* cr, double x, double y, double w) {
  // All other measures follow from w. The hump on top rises 0.22 h above y, so callers must leave
  // room there: a body 140 wide is 86.8 high and reaches about 19 above the y it was given.
  const double h = w * 0.62;
  fillRoundedRect(cr, x, y, w, h, w * 0.08, palette::graphite);
  // The hump is 0.26 h high but starts only 0.22 h above the body, so it sinks 0.04 h into it and
  // no seam shows between the two shapes.
  fillRoundedRect(cr, x + w * 0.36, y - h * 0.22, w * 0.3, h * 0.26, w * 0.04, palette::graphite);
  circle(cr, x + w * 0.5, y + h * 0.55, h * 0.36);
  setColor(cr, palette::night);
  cairo_fill(cr);
  // cairo_fill clears the current path, so the same circle has to be built again before its rim
  // can be stroked.
  circle(cr, x + w * 0.5, y + h * 0.55, h * 0.36);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  circle(cr, x + w * 0.5, y + h * 0.55, h * 0.18);
  setColor(cr, palette::sky.alpha(0.35));
  cairo_fill(cr);
  fillRoundedRect(cr, x + w * 0.06, y + h * 0.1, w * 0.14, h * 0.7, w * 0.04, palette::charcoal);
}

// Kinds of flash units, and the guide number.
void drawFlashes(cairo_t* cr, double w, double h) {
  // Three cards with two gaps of 20 between them. At a width of 822 each card is about 260.7 wide,
  // and card i starts at i × (cw + 20); hx and sx below rely on the same step.
  const double cw = (w - 40) / 3;
  const std::array<const char*, 3> names{"Built-in flash", "Hot-shoe flash", "Studio flash"};
  for (int i = 0; i < 3; ++i) {
    card(cr, i * (cw + 20), 0, cw, 250);
    const char* name = names[static_cast<std::size_t>(i)];
    text(cr, say(name), i * (cw + 20) + cw / 2, 232,
         {Font::SansBold, 17, palette::paper, Align::Center, 0, cw - 16});
  }
  // Built-in: a pop-up flash above the lens.
  cameraBody(cr, 60, 95, 140);
  // Centred on x = 130, like the lens of the body drawn at 60 with a width of 140. Its lower edge
  // at 74 stays just above the hump, whose top is at about 76.
  fillRoundedRect(cr, 100, 48, 60, 26, 4, palette::slate);
  fillRoundedRect(cr, 106, 53, 48, 14, 3, palette::amberLight);
  // Hot-shoe: a flash head on a foot in the shoe.
  const double hx = cw + 20;
  cameraBody(cr, hx + 60, 130, 140);
  // The foot is drawn before the head and overlaps it by 2 units, and it reaches about 3 units
  // into the camera's hump. Both overlaps keep the three parts joined, so move them together.
  fillRoundedRect(cr, hx + 113, 92, 34, 22, 3, palette::slate);
  fillRoundedRect(cr, hx + 90, 30, 80, 64, 8, palette::slate.lighter(0.1));
  fillRoundedRect(cr, hx + 98, 38, 64, 40, 5, palette::amberLight);
  // Studio flash: a head with a reflector on a stand.
  const double sx = 2 * (cw + 20) + cw / 2;
  strokeLine(cr, sx, 120, sx, 205, palette::mist, 3);
  strokeLine(cr, sx, 205, sx - 40, 215, palette::mist, 3);
  strokeLine(cr, sx, 205, sx + 40, 215, palette::mist, 3);
  fillRoundedRect(cr, sx - 40, 70, 60, 50, 8, palette::slate);
  // The reflector opens away from the head: 46 high where it meets the head at sx + 20, and 110
  // high at its mouth at sx + 70.
  cairo_move_to(cr, sx + 20, 72);
  cairo_line_to(cr, sx + 70, 40);
  cairo_line_to(cr, sx + 70, 150);
  cairo_line_to(cr, sx + 20, 118);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(sx + 20, 0, sx + 70, 0, {{0, palette::mist}, {1, palette::paper}}));
  circle(cr, sx + 26, 95, 10);
  setColor(cr, palette::amberLight);
  cairo_fill(cr);
  // The guide number.
  const double gx = 470;
  // The first row of cards ends at 250, so this leaves a gap of 14. The card is 210 high and ends
  // at 474.
  const double gy = 264;
  card(cr, gx, gy, w - gx, 210);
  text(cr, say("Guide number (ISO\u00a0100, m)"), gx + 22, gy + 36,
       {Font::SansBold, 17, palette::amber, Align::Left, 0, w - gx - 44});
  text(cr, say("GN = distance × f-number"), gx + (w - gx) / 2, gy + 88,
       {Font::Rounded, 24, palette::paper, Align::Center, 0, w - gx - 30});
  // The rows start at gx + 110, so a room of w - gx - 130 keeps them 20 clear of the card's right
  // edge.
  const TextStyle row{Font::SansSemibold, 17, palette::paper, Align::Left, 0, w - gx - 130};
  (void)h;
  text(cr, "GN 40:", gx + 22, gy + 140, {Font::SansBold, 17, palette::amber});
  // Each of the three rows must multiply to the guide number in front of them: 10 × 4, 5 × 8 and
  // 2.5 × 16 all give 40. Change one figure and its partner has to change too.
  text(cr, say("10\u00a0m at f/4"), gx + 110, gy + 140, row);
  text(cr, say("5\u00a0m at f/8"), gx + 110, gy + 172, row);
  text(cr, say("2.5\u00a0m at f/16"), gx + 110, gy + 204, row);
}

// A small flash-lit scene: background lit by the ambient light, the person by
// ambient plus flash.
void miniScene(cairo_t* cr, double x, double y, double w, double h, double ambient, double flash) {
  // A cairo clip can only be narrowed further or undone by restoring the state. Without this scope
  // the captions drawn after a scene would be cut off at the scene's rounded frame.
  SavedState saved{cr};
  roundedRect(cr, x, y, w, h, 10);
  cairo_clip(cr);
  // Only the ambient value reaches the background; the flash has no part in it. This is what makes
  // a flash-only scene show a lit person against a dark setting. An ambient of 0.7 darkens by 0.3,
  // an ambient of 0 by 1.
  const Color bg = hex(0x3a5a7a).mix(hex(0xe8b070), 0.3).darker(1 - ambient);
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, bg);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    circle(cr, x + w * (0.12 + 0.2 * i), y + h * 0.3, 5);
    // The lamps keep a quarter of their opacity even without ambient light, so they remain faintly
    // visible: 0 gives 0.25 and 0.7 gives 0.775. Ambient is expected to lie between 0 and 1.
    setColor(cr, palette::amberLight.alpha(0.25 + 0.75 * ambient));
    cairo_fill(cr);
  }
  // Ambient light counts half on the person, the flash in full. The cap keeps 1 - lit from going
  // negative: 0.7 ambient with 0.85 flash would add up to 1.2. Ambient 0.7 alone gives 0.35, flash
  // 0.85 alone gives 0.85.
  const double lit = std::min(1.0, ambient * 0.5 + flash);
  const Color skin = hex(0xe0a882).darker(1 - lit);
  const Color coat = hex(0x8c3b3b).darker(1 - lit);
  const double cx = x + w / 2;
  cairo_move_to(cr, cx - w * 0.26, y + h);
  cairo_curve_to(cr, cx - w * 0.24, y + h * 0.62, cx + w * 0.24, y + h * 0.62, cx + w * 0.26, y + h);
  cairo_close_path(cr);
  setColor(cr, coat);
  cairo_fill(cr);
  circle(cr, cx, y + h * 0.46, h * 0.15);
  setColor(cr, skin);
  cairo_fill(cr);
}

// The picture reads as a sum, so the third scene must be called with the ambient value of the
// first and the flash value of the second. The signs between the scenes are placed from xs, at the
// middle of each 52-wide gap.
void drawComb(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, h);
  const double sw = 160;
  const double sh = 170;
  const std::array<double, 3> xs{24, 236, 448};
  miniScene(cr, xs[0], 24, sw, sh, 0.7, 0);
  miniScene(cr, xs[1], 24, sw, sh, 0, 0.85);
  miniScene(cr, xs[2], 24, sw, sh, 0.7, 0.85);
  // The scenes start 212 apart, so a room of 200 per caption lets a long translation run past its
  // scene without touching its neighbour.
  text(cr, say("Ambient light"), xs[0] + sw / 2, 225,
       {Font::SansBold, 17, palette::teal, Align::Center, 0, sw + 40});
  text(cr, say("Flash"), xs[1] + sw / 2, 225,
       {Font::SansBold, 17, palette::amber, Align::Center, 0, sw + 40});
  text(cr, say("Total"), xs[2] + sw / 2, 225,
       {Font::SansBold, 17, palette::paper, Align::Center, 0, sw + 40});
  textCentered(cr, "+", (xs[0] + sw + xs[1]) / 2, 24 + sh / 2,
               {Font::SansBold, 40, palette::paper, Align::Center});
  textCentered(cr, "=", (xs[1] + sw + xs[2]) / 2, 24 + sh / 2,
               {Font::SansBold, 40, palette::paper, Align::Center});
  text(cr, say("two exposures in one frame"), w / 2, 254, inRoom(kSmall, w - 40));
}

// The total exposure as one bar, split into its ambient and flash parts.
void drawTotal(cairo_t* cr, double w, double h) {
  // This picture is registered as a JPEG, which has no transparency, so the whole surface is
  // painted opaque instead of laying a rounded, slightly translucent card on it.
  setColor(cr, palette::charcoal);
  cairo_paint(cr);
  const double bx = 24;
  const double bw = w - 48;
  const double split = bx + bw * 0.4;
  text(cr, say("Total exposure"), bx, 32, {Font::SansBold, 17, palette::paper, Align::Left, 0, bw});
  fillRoundedRect(cr, bx, 48, bw, 40, 8, palette::teal);
  // The bar is built in layers: teal over its full length, an amber rectangle with a straight left
  // edge at the split, then a rounded amber cap. The rectangle runs 8 units into the 16-wide cap,
  // which hides the cap's rounded left corners and leaves only the right end round.
  cairo_rectangle(cr, split, 48, bx + bw - split - 8, 40);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  fillRoundedRect(cr, bx + bw - 16, 48, 16, 40, 8, palette::amber);
  textCentered(cr, say("Ambient"), (bx + split) / 2, 68,
               {Font::SansBold, 17, palette::night, Align::Center, 0, split - bx - 12});
  textCentered(cr, say("Flash"), (split + bx + bw) / 2, 68,
               {Font::SansBold, 17, palette::night, Align::Center, 0, bx + bw - split - 12});
  // Aperture and ISO stand under both parts because they change both. The shutter speed stands
  // only under the ambient part, since the flash burst is over long before the shutter closes.
  text(cr, say("shutter speed, aperture, ISO"), (bx + split) / 2, 112, inRoom(kSmall, split - bx - 8));
  text(cr, say("flash power, distance, aperture, ISO"), (split + bx + bw) / 2, 112,
       inRoom(kSmall, bx + bw - split - 8));
  (void)h;
}

// From ambient light alone to flash alone.
void drawMix(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, h);
  // The scenes match the ends of the scale: on the left the person reaches 0.5 against a bright
  // background, on the right 0.925 against one darkened by 0.95. The scale's ends at 140 leave 24
  // units between each scene and the bar.
  miniScene(cr, 16, 14, 100, h - 28, 0.8, 0.1);
  miniScene(cr, w - 116, 14, 100, h - 28, 0.05, 0.9);
  const double x0 = 140;
  const double x1 = w - 140;
  cairo_rectangle(cr, x0, 58, x1 - x0, 14);
  fillWith(cr, linearGradient(x0, 0, x1, 0, {{0, palette::teal}, {1, palette::amber}}));
  // Five marks make four equal steps, so index 2 is the exact middle, where neither light
  // dominates; it gets the larger, lighter dot.
  for (int i = 0; i < 5; ++i) {
    const double x = x0 + (x1 - x0) * i / 4;
    circle(cr, x, 65, i == 2 ? 11 : 5);
    setColor(cr, i == 2 ? palette::paper : palette::night);
    cairo_fill(cr);
  }
  // The left and right captions share a line. Taking 10 off each half keeps at least 20 units
  // between them, however long the words are.
  const double half = (x1 - x0) / 2 - 10;
  text(cr, say("More ambient"), x0, 42, {Font::SansBold, 16, palette::teal, Align::Left, 0, half});
  text(cr, say("More flash"), x1, 42, {Font::SansBold, 16, palette::amber, Align::Right, 0, half});
  text(cr, say("the setting shows"), x0, 100, {Font::SansSemibold, 13, palette::mist, Align::Left, 0, half});
  text(cr, say("the subject stands out"), x1, 100,
       {Font::SansSemibold, 13, palette::mist, Align::Right, 0, half});
}

// The light that reaches the sensor over time while the shutter is open: a
// short flash spike over the ambient level. At a slower speed the shutter
// stays open longer, so the ambient area grows while the spike stays the same.
void flashGraph(cairo_t* cr, double w, double h, bool slower) {
  // Both versions of the graph come from here, and only the closing time differs. Everything tied
  // to the flash is placed from t0, so the spike looks identical in the two pictures and the
  // reader can compare them directly.
  card(cr, 0, 0, w, h);
  const double ox = 70;
  const double oy = h - 50;
  const double ex = w - 30;
  const double t0 = 130;
  const double t1 = slower ? 560 : 330;
  // Must equal the closing time of the faster version, because in the slower graph it marks where
  // that shutter would have closed. The slower one stays open for 430 units instead of 200.
  const double fast = 330;
  const double level = 40;
  // Shutter open.
  cairo_rectangle(cr, t0, 40, t1 - t0, oy - 40);
  setColor(cr, palette::paper.alpha(0.06));
  cairo_fill(cr);
  // Ambient: a low, even level for as long as the shutter is open.
  cairo_rectangle(cr, t0, oy - level, t1 - t0, level);
  setColor(cr, palette::teal.alpha(0.55));
  cairo_fill(cr);
  if (slower) {
    // The part the slower speed adds.
    cairo_rectangle(cr, fast, oy - level, t1 - fast, level);
    // This lies in full teal over the translucent band already drawn, so the added time stands out
    // from the part both graphs share.
    setColor(cr, palette::teal);
    cairo_fill(cr);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    strokeLine(cr, fast, 40, fast, oy, palette::mist, metrics::hairline * 1.5);
    // The dash pattern is part of cairo's state and would otherwise carry over to the axes and
    // marks drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    arrow(cr, fast + 12, oy - level - 18, t1 - 10, oy - level - 18, palette::teal);
  }
  // Flash: a short, tall spike.
  const double fx = t0 + 40;
  // The spike starts on top of the ambient band, not on the axis, because the flash adds to the
  // light already there. It rises within 8 units and falls off over 24, a quick burst with a
  // longer tail.
  cairo_move_to(cr, fx - 6, oy - level);
  cairo_curve_to(cr, fx - 2, oy - level, fx - 2, 50, fx + 2, 50);
  cairo_curve_to(cr, fx + 8, 50, fx + 10, oy - level, fx + 26, oy - level);
  cairo_close_path(cr);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  // The axes and the opening and closing marks come after the filled areas so that these don't
  // cover them.
  arrow(cr, ox, oy, ex, oy, palette::paper);
  arrow(cr, ox, oy, ox, 24, palette::paper);
  strokeLine(cr, t0, 40, t0, oy, palette::paper, metrics::hairline);
  strokeLine(cr, t1, 40, t1, oy, palette::paper, metrics::hairline);
  // The word is centred on t1, so half of its room lies to the right. In the slower graph only 68
  // units remain up to the axis's end: the room becomes 2 × 68 - 60 = 76, which leaves 30 there.
  // The faster graph has plenty of space and takes the limit of 150.
  const TextStyle closesStyle = inRoom(kSmall, std::min(150.0, 2 * (ex - t1) - 60));
  const double closesW = textWidth(cr, say("closes"), closesStyle);
  // The axis's name beside the last mark, or under it where that is too narrow.
  const std::string time = say("Time");
  const TextStyle timeStyle{Font::SansSemibold, 15, palette::mist,
                            Align::Right,       0,  ex - t1 - closesW / 2 - 10};
  // The word is measured by font and size alone, that is at its natural width, and compared with
  // the space left beside "closes". If it doesn't fit, it drops 12 units lower, where it has the
  // whole length of the axis.
  const bool besides = textWidth(cr, time, {timeStyle.font, timeStyle.size}) <= timeStyle.room;
  text(cr, time, ex, besides ? oy + 30 : oy + 42, besides ? timeStyle : inRoom(timeStyle, ex - ox));
  {
    SavedState saved{cr};
    cairo_translate(cr, ox - 18, (24 + oy) / 2);
    // A quarter turn anticlockwise makes the word read upwards along the vertical axis. Its room
    // therefore limits its height on the page. The saved state ends with this block, so the later
    // captions stay upright.
    cairo_rotate(cr, -M_PI / 2);
    text(cr, say("Light"), 0, 0, {Font::SansSemibold, 15, palette::mist, Align::Center, 0, oy - 44});
  }
  text(cr, say("Shutter open"), (t0 + t1) / 2, 34, inRoom(kLabel, t1 - t0 - 10));
  text(cr, say("Flash"), fx + 22, 76, {Font::SansBold, 16, palette::amber, Align::Left, 0, fast - fx - 30});
  // Both versions arrive at 330 here, so the caption stays in the same place, between the end of
  // the spike and the faster closing time.
  const double ambientRight = slower ? fast : t1;
  text(cr, say("Ambient light"), (fx + 26 + ambientRight) / 2, oy - 14,
       {Font::SansBold, 15, palette::night, Align::Center, 0, ambientRight - fx - 36});
  text(cr, say("opens"), t0, oy + 22, inRoom(kSmall, 2 * (t0 - ox) - 8));
  text(cr, say("closes"), t1, oy + 22, closesStyle);
}

// The registry entries take a drawing function with just the context and the size, so these two
// wrappers supply the missing argument.
void drawGraph(cairo_t* cr, double w, double h) { flashGraph(cr, w, h, false); }
void drawGraphSlow(cairo_t* cr, double w, double h) { flashGraph(cr, w, h, true); }

// The shutter speeds a flash allows.
void drawRestrictions(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, h);
  const std::array<const char*, 9> speeds{"1/8",   "1/15",  "1/30",   "1/60",  "1/125",
                                          "1/250", "1/500", "1/1000", "1/2000"};
  const double x0 = 40;
  // Nine speeds leave eight steps, and each step roughly halves the time, so equal distances stand
  // for equal changes in exposure. The bands and captions below are placed by index: 3 is 1/60, 5
  // is 1/250. Adding or removing a speed shifts them all.
  const double step = (w - 80) / 8;
  const double y = 100;
  cairo_rectangle(cr, x0 + 3 * step, y - 16, 2 * step, 32);
  setColor(cr, palette::amber.alpha(0.85));
  cairo_fill(cr);
  // Starts 10 units after 1/250 so that the sync speed itself, whose dot has a radius of 5, stays
  // outside the red band.
  cairo_rectangle(cr, x0 + 5 * step + 10, y - 16, 3 * step - 10, 32);
  setColor(cr, palette::bad.alpha(0.5));
  cairo_fill(cr);
  strokeLine(cr, x0, y, x0 + 8 * step, y, palette::mist);
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    const double x = x0 + step * static_cast<double>(i);
    circle(cr, x, y, 5);
    setColor(cr, palette::paper);
    cairo_fill(cr);
    text(cr, speeds[i], x, y + 42, {Font::SansSemibold, 15, palette::paper, Align::Center});
  }
  text(cr, say("P mode with flash"), x0 + 4 * step, y - 30,
       {Font::SansBold, 16, palette::amber, Align::Center, 0, 2 * step - 4});
  // The three captions above the line are kept apart by their rooms, counted in steps: "slower"
  // may span 0.25 to 2.75, the amber one about 3 to 5 and this one 5.2 to 8.
  text(cr, say("Faster than sync"), x0 + 6.6 * step, y - 30,
       {Font::SansBold, 16, palette::bad, Align::Center, 0, 2.8 * step});
  text(cr, say("sync speed"), x0 + 5 * step, y + 66,
       {Font::SansSemibold, 14, palette::mist, Align::Center, 0, 2 * step - 8});
  text(cr, say("slower"), x0 + 1.5 * step, y - 30,
       {Font::SansSemibold, 14, palette::mist, Align::Center, 0, 2.5 * step});
  (void)h;
}

// A sensor behind the two curtains, at the instant the flash fires.
void curtains(cairo_t* cr, double x, double y, double w, double h, double firstBottom, double secondBottom,
              bool lit) {
  // The two curtain edges are fractions of the sensor's height, measured from its top, and need 0
  // ≤ secondBottom ≤ firstBottom ≤ 1. With 1.0 and 0.0 both curtains have no height and the sensor
  // is fully open; with 0.55 and 0.25 a band of 0.3 is left open, 30 units on a sensor 100 high.
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, palette::night);
  cairo_fill(cr);
  // Uncovered band between the second curtain (above) and the first (below).
  cairo_rectangle(cr, x, y + secondBottom * h, w, (firstBottom - secondBottom) * h);
  setColor(cr, lit ? palette::amberLight : palette::sky.alpha(0.5));
  cairo_fill(cr);
  // The first curtain, falling away below.
  cairo_rectangle(cr, x, y + firstBottom * h, w, h * (1 - firstBottom));
  setColor(cr, palette::slate);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, secondBottom * h);
  setColor(cr, palette::graphite.lighter(0.08));
  cairo_fill(cr);
  cairo_set_line_width(cr, metrics::line);
  // The frame comes last so that the curtains and the open band don't paint over its inner half.
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, palette::mist);
  cairo_stroke(cr);
}

void drawSyncText(cairo_t* cr, double w, double h) {
  const double cw = (w - 20) / 2;
  card(cr, 0, 0, cw, h);
  card(cr, cw + 20, 0, cw, h);
  text(cr, say("At the sync speed or slower"), cw / 2, 34,
       {Font::SansBold, 18, palette::good, Align::Center, 0, cw - 20});
  text(cr, say("Faster than the sync speed"), cw + 20 + cw / 2, 34,
       {Font::SansBold, 18, palette::bad, Align::Center, 0, cw - 20});
  const double sw = 150;
  const double sh = 100;
  // Slow: the first curtain has opened fully, the second not yet started.
  curtains(cr, 40, 80, sw, sh, 1.0, 0.0, true);
  boltIcon(cr, 40 + sw + 40, 80 + sh / 2, 50, palette::amber);
  // Under each sensor, two lines of explanation.
  const double noteTop = 80 + sh + 20;
  const double noteW = 230;
  // The note is centred 60 units to the right of the sensor's middle, so that it sits under the
  // sensor and the bolt as a pair. Its height is what remains of the card less a margin of 10: 78
  // units at a height of 288.
  textBox(cr, say("The whole sensor is open when the flash fires"), 40 + sw / 2 + 60 - noteW / 2, noteTop,
          noteW, h - noteTop - 10, kLabel, VAlign::Top, 1.375);
  // Fast: only a slit travels over the sensor.
  const double fx = cw + 60;
  curtains(cr, fx, 80, sw, sh, 0.55, 0.25, true);
  boltIcon(cr, fx + sw + 40, 80 + sh / 2, 50, palette::amber);
  // Shows the direction in which the curtains travel, downwards, which matches the first curtain
  // lying below the slit and the second above it.
  arrow(cr, fx - 18, 90, fx - 18, 170, palette::paper);
  textBox(cr, say("Only a slit is open: the flash lights a band"), fx + sw / 2 + 60 - noteW / 2, noteTop,
          noteW, h - noteTop - 10, kLabel, VAlign::Top, 1.375);
  const double curtainRoom = w - (fx + sw + 80) - 12;
  // The two captions stand level with the strips they name: the second curtain covers 80 to 105,
  // the first 135 to 180.
  text(cr, say("second curtain"), fx + sw + 80, 100,
       {Font::SansSemibold, 13, palette::mist, Align::Left, 0, curtainRoom});
  text(cr, say("first curtain"), fx + sw + 80, 170,
       {Font::SansSemibold, 13, palette::mist, Align::Left, 0, curtainRoom});
}

// The inverse-square fall-off: 1, 1/4 and 1/16 of the light at 1, 2 and 4 m.
void drawFalloff(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, h);
  const double fx = 60;
  const double ay = 300;
  const double unit = 170;  // content units per metre
  // The light spreading from the flash.
  cairo_move_to(cr, fx, 150);
  // The cone starts from a single point at the flash's front and widens in a straight line, which
  // is why the light thins out with the square of the distance.
  cairo_line_to(cr, fx + unit * 4.2, 30);
  cairo_line_to(cr, fx + unit * 4.2, 270);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(fx, 0, fx + unit * 4.2, 0,
                              {{0, palette::amberLight.alpha(0.6)},
                               {0.25, palette::amber.alpha(0.25)},
                               {1, palette::amber.alpha(0.02)}}));
  fillRoundedRect(cr, fx - 36, 128, 36, 44, 6, palette::slate);
  fillRoundedRect(cr, fx - 8, 132, 10, 36, 3, palette::amberLight);
  text(cr, say("Flash"), fx - 18, 196, inRoom(kSmall, 2 * (fx - 18) - 8));
  const std::array<double, 3> metres{1, 2, 4};
  const std::array<const char*, 3> share{"1", "1/4", "1/16"};
  // A stop halves the light, so 1/4 is two stops and 1/16 is four. These strings, the shares and
  // the distances run in parallel; the shares are written out by hand and must be changed along
  // with metres.
  const std::array<const char*, 3> stops{"", "-2 stops", "-4 stops"};
  for (std::size_t i = 0; i < 3; ++i) {
    const double x = fx + unit * metres[i];
    const double light = 1.0 / (metres[i] * metres[i]);
    // A card that receives the light: its brightness is the share.
    const double v = std::pow(light, 1 / 2.2);
    // Screen values aren't proportional to light, so the share is raised to 1/2.2 first. A quarter
    // of the light becomes about 0.53 and a sixteenth about 0.28; used directly, 0.06 would look
    // almost black. The lower green and blue factors give the card a warm tint.
    fillRoundedRect(cr, x - 14, 110, 28, 80, 4, Color{v, v * 0.93, v * 0.82, 1});
    strokeLine(cr, x, ay - 8, x, ay + 8, palette::paper);
    // The cast drops the decimals that std::to_string prints for a double, so it suits whole
    // metres only; 2.5 would appear as 2.
    text(cr, fill(say("{}\u00a0m"), {std::to_string(static_cast<int>(metres[i]))}), x, ay + 30,
         {Font::SansSemibold, 16, palette::paper, Align::Center});
    text(cr, share[i], x, 228, {Font::Rounded, 26, palette::amber, Align::Center});
    // Tests the first character, not the pointer: the entry for one metre is empty because it is
    // the reference, and gets no caption.
    if (*stops[i] != 0) {
      text(cr, say(stops[i]), x, 254, inRoom(kSmall, unit - 20));
    }
  }
  arrow(cr, fx, ay, fx + unit * 4.4, ay, palette::mist);
  text(cr, say("distance"), fx + unit * 4.4, ay - 12,
       {Font::SansSemibold, 14, palette::mist, Align::Right, 0, unit - 20});
  text(cr, say("Twice the distance: a quarter of the light"), w / 2, h - 24,
       {Font::SansBold, 18, palette::paper, Align::Center, 0, w - 40});
}

// Bounce flash: the head tilted to a white ceiling, the light coming back soft.
void drawBounce(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, h);
  const double ceilingY = 30, ceilingH = 16;
  fillRoundedRect(cr, 20, ceilingY, w - 40, ceilingH, 4, palette::paper.alpha(0.85));
  // Camera from the side, flash head tilted up.
  cameraBody(cr, 60, 330, 110);
  const double headX = 115, headY = 300, tilt = 0.3;  // leaning toward the subject
  {
    SavedState saved{cr};
    cairo_translate(cr, headX, headY);
    // With y pointing down, a positive angle turns clockwise, so the head leans to the right,
    // toward the subject. The shapes below are given relative to the pivot at (headX, headY).
    cairo_rotate(cr, tilt);
    fillRoundedRect(cr, -22, -50, 44, 40, 6, palette::slate.lighter(0.1));
    fillRoundedRect(cr, -16, -54, 32, 8, 3, palette::amberLight);
  }
  fillRoundedRect(cr, 104, 290, 22, 22, 3, palette::slate);
  // The flash's beam widens on its way up and lights a broad patch of the
  // ceiling: that patch, not the flash, is the light the subject sees.
  const double patchL = 150, patchR = 330, patchY = ceilingY + ceilingH;
  // The middle of the flash window worked out in page coordinates: the point 54 above the pivot,
  // turned by the same tilt, lands at about (131, 248). The 54 matches the window's upper edge in
  // the rotated block, so the two must change together or the beam leaves the head.
  const double fx = headX + 54 * std::sin(tilt), fy = headY - 54 * std::cos(tilt);
  cairo_move_to(cr, fx - 12, fy);
  cairo_line_to(cr, patchL, patchY);
  cairo_line_to(cr, patchR, patchY);
  cairo_line_to(cr, fx + 12, fy);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(0, fy, 0, patchY,
                              {{0, palette::amberLight.alpha(0.55)}, {1, palette::amberLight.alpha(0.12)}}));
  fillRoundedRect(cr, patchL, ceilingY - 2, patchR - patchL, ceilingH + 4, 4, palette::amberLight);
  {
    SavedState glow{cr};
    cairo_rectangle(cr, patchL - 40, patchY, patchR - patchL + 80, 120);
    // The radius is 126, just less than the 130 units the rectangle extends to either side of the
    // centre, so the glow fades out before it meets the sides.
    fillWith(cr, radialGradient((patchL + patchR) / 2, patchY, 0, (patchR - patchL) * 0.7,
                                {{0, palette::amberLight.alpha(0.25)}, {1, palette::amberLight.alpha(0.0)}}));
  }
  // Light comes down from the whole patch, from many directions at once.
  const double px = 420, headCy = 275, headR = 30;
  // Six arrows start evenly across the patch, 31.2 apart, and end only 14 apart, so they converge
  // on the subject. The term with 2.5, the middle of 0 to 5, sets the outer tips 16 lower than the
  // inner ones, in a shallow arc around the head.
  for (int i = 0; i < 6; ++i) {
    const double sx = patchL + 12 + i * (patchR - patchL - 24) / 5;
    const double tx = px - 46 + i * 14;
    const double ty = headCy - 6 + std::abs(i - 2.5) * 8;
    arrow(cr, sx, patchY + 4, tx, ty, palette::amberLight.alpha(0.75), 2);
  }
  // The subject: head on shoulders.
  cairo_move_to(cr, px - 64, h - 20);
  cairo_curve_to(cr, px - 60, headCy + 18, px + 60, headCy + 18, px + 64, h - 20);
  cairo_close_path(cr);
  setColor(cr, hex(0x6b8fb0));
  cairo_fill(cr);
  // The neck begins 8 units above the chin, and the head is painted after it, which hides the
  // join.
  fillRoundedRect(cr, px - 11, headCy + headR - 8, 22, 22, 6, hex(0xc99473));
  circle(cr, px, headCy, headR);
  setColor(cr, hex(0xe0a882));
  cairo_fill(cr);
  // Right-aligned at w - 30 with this room, both captions stay at least 20 units clear of the lit
  // patch.
  text(cr, say("White ceiling"), w - 30, 72,
       {Font::SansSemibold, 15, palette::mist, Align::Right, 0, w - patchR - 50});
  text(cr, say("Large, soft light"), w - 30, 98,
       {Font::SansBold, 16, palette::amber, Align::Right, 0, w - patchR - 50});
}

// The three reflector surfaces and what each gives.
void drawReflectors(cairo_t* cr, double w, double h) {
  card(cr, 0, 0, w, 490);
  struct Surface {
    const char* name;
    const char* effect;
    Color inner, outer;
  };
  // The extra pair of braces belongs to the plain array inside std::array; without it the first
  // surface's list would be taken for that whole array.
  const std::array<Surface, 3> surfaces{{{"White", "soft, neutral", palette::white, hex(0xd9d6d0)},
                                         {"Silver", "brighter, crisper", hex(0xf2f4f7), hex(0x8e96a3)},
                                         {"Gold", "warm light", hex(0xffe08a), hex(0xc98a1a)}}};
  for (std::size_t i = 0; i < 3; ++i) {
    // Rows are 157 apart, which puts the centres at 88, 245 and 402. The last disc ends at 468, or
    // 470 with its rim, inside the card of 490.
    const double cy = 88 + 157 * static_cast<double>(i);
    const double cx = 120;
    circle(cr, cx, cy, 66);
    // The gradient is centred up and to the left of the disc's middle, so the surface seems lit
    // from there. The far rim lies about 101 units from that point, beyond the radius of 90, and
    // takes the plain outer colour.
    fillWith(cr, radialGradient(cx - 25, cy - 25, 5, 90, {{0, surfaces[i].inner}, {1, surfaces[i].outer}}));
    circle(cr, cx, cy, 66);
    setColor(cr, palette::slate);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    text(cr, say(surfaces[i].name), 230, cy - 4,
         {Font::Rounded, 26, palette::amber, Align::Left, 0, w - 250});
    text(cr, say(surfaces[i].effect), 230, cy + 26,
         {Font::SansSemibold, 17, palette::paper, Align::Left, 0, w - 250});
  }
  (void)h;
}

// A classic portrait lighting seen from above.
void drawLightPlan(cairo_t* cr, double w, double h) {
  // Painted edge to edge because this picture, too, is stored as a JPEG.
  setColor(cr, palette::charcoal);
  cairo_paint(cr);
  const double sx = w / 2 + 20;
  const double sy = 70;
  // Main light at 45 degrees, to the subject's right, set high.
  const double lx = sx - 105;
  // The subject faces the camera at the lower edge, so the subject's right is the picture's left,
  // and a larger y means nearer to the camera.
  const double ly = sy + 40;
  cairo_move_to(cr, lx, ly);
  cairo_line_to(cr, sx - 10, sy - 18);
  cairo_line_to(cr, sx + 12, sy + 14);
  cairo_close_path(cr);
  setColor(cr, palette::amber.alpha(0.25));
  cairo_fill(cr);
  fillRoundedRect(cr, lx - 20, ly - 12, 40, 24, 5, palette::amberLight);
  // The light sits close to the left edge, and the caption is centred under it, so its room is
  // twice the distance to that edge less 6: 126 at a width of 302.
  text(cr, say("Main light, high, 45°"), lx, ly + 34,
       {Font::SansSemibold, 13, palette::amber, Align::Center, 0, 2 * lx - 6});
  circle(cr, sx, sy, 18);
  setColor(cr, hex(0xe0a882));
  cairo_fill(cr);
  text(cr, say("Subject"), sx + 28, sy + 5,
       {Font::SansSemibold, 13, palette::paper, Align::Left, 0, w - sx - 34});
  // The camera in front.
  fillRoundedRect(cr, sx - 22, h - 50, 44, 28, 5, palette::slate);
  circle(cr, sx, h - 52, 9);
  setColor(cr, palette::night);
  cairo_fill(cr);
  text(cr, say("Camera"), sx + 32, h - 30,
       {Font::SansSemibold, 13, palette::paper, Align::Left, 0, w - sx - 38});
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  strokeLine(cr, sx, sy + 22, sx, h - 58, palette::mist, metrics::hairline);
  // Back to solid lines, since the dash would stay in the context after this function returns.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Front- and rear-curtain sync on a time line.
void drawRearSync(cairo_t* cr, double w, double h) {
  const double cw = (w - 24) / 2;
  for (int i = 0; i < 2; ++i) {
    const double x = i * (cw + 24);
    card(cr, x, 0, cw, h);
    const bool rear = i == 1;
    text(cr, say(rear ? "Rear-curtain sync" : "Front-curtain sync"), x + cw / 2, 38,
         {Font::SansBold, 19, palette::amber, Align::Center, 0, cw - 20});
    const double t0 = x + 40;
    const double t1 = x + cw - 40;
    const double base = 170;
    cairo_rectangle(cr, t0, base - 30, t1 - t0, 30);
    setColor(cr, palette::teal.alpha(0.45));
    cairo_fill(cr);
    // The spike is 22 wide, so it starts 4 after the shutter opens or ends 4 before it closes (t1
    // - 26 + 22). The ambient band is the same in both panels: only the moment of the flash
    // differs.
    const double fx = rear ? t1 - 26 : t0 + 4;
    cairo_move_to(cr, fx, base - 30);
    cairo_curve_to(cr, fx + 4, base - 30, fx + 6, 70, fx + 10, 70);
    cairo_curve_to(cr, fx + 14, 70, fx + 16, base - 30, fx + 22, base - 30);
    cairo_close_path(cr);
    setColor(cr, palette::amber);
    cairo_fill(cr);
    arrow(cr, t0 - 10, base, t1 + 20, base, palette::paper);
    text(cr, say("opens"), t0, base + 22, inRoom(kSmall, 70));
    text(cr, say("closes"), t1, base + 22, inRoom(kSmall, 70));
    text(cr, say(rear ? "the flash fires at the end" : "the flash fires at the start"), x + cw / 2, h - 30,
         {Font::SansSemibold, 16, palette::paper, Align::Center, 0, cw - 20});
    // The caption goes on the side of the spike that faces the middle of the panel, where there is
    // space.
    text(cr, say("Flash"), rear ? fx - 30 : fx + 52, 90,
         {Font::SansBold, 15, palette::amber, Align::Center, 0, 90});
  }
}

// Built during static initialisation, which hands over the group without a call from this code.
// The drawing functions mix w and h with fixed coordinates, so a new size here means checking the
// layout: the three scenes in drawComb, for example, end at 608 and leave the same margin of 24 as
// on the left only at a width of 632.
const GroupRegistration registration{Group{"flash",
                                           {
                                               {"images/flashes.png", 822, 524, drawFlashes},
                                               {"images/comb.png", 632, 270, drawComb},
                                               {"images/total.jpg", 600, 125, drawTotal},
                                               {"images/mix.png", 679, 134, drawMix},
                                               {"images/graph.png", 658, 304, drawGraph},
                                               {"images/graphslow.png", 658, 304, drawGraphSlow},
                                               {"images/restrictions.png", 662, 195, drawRestrictions},
                                               {"images/synctext.png", 885, 288, drawSyncText},
                                               {"images/falloff.png", 811, 387, drawFalloff},
                                               {"images/bounce.png", 552, 443, drawBounce},
                                               {"images/reflectors.png", 505, 562, drawReflectors},
                                               {"images/light.jpg", 302, 205, drawLightPlan},
                                               {"images/rearsync.png", 944, 267, drawRearSync},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
