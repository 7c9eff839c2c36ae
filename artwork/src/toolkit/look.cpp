/*
 * Draws the app's shared buttons, panels, backgrounds and small marks onto a cairo context. Larger
 * looks are built from smaller ones: textButton lays a fitted label over buttonFace, and panel
 * writes its heading over panelFrame, which calls raisedPanel. Only backdrop goes through the
 * layer store, so one language's drawing can serve the others. Colours, line widths and caps set
 * along the way can stay on the context, so a caller should set its own before drawing on.
 */
#include "look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layers.h"

namespace lumenary::artwork {

namespace {

struct FaceColors {
  Color top, bottom, rim;
};

FaceColors faceColors(Tone tone, bool pressed) {
  switch (tone) {
    case Tone::Amber:
      return pressed ? FaceColors{palette::amberDeep, palette::amberDeep.darker(0.1),
                                  palette::amberDeep.darker(0.3)}
                     : FaceColors{palette::amberLight, palette::amber, palette::amberDeep};
    case Tone::Light:
      return pressed ? FaceColors{hex(0xd9d2c6), hex(0xcdc5b8), hex(0xa39b8e)}
                     : FaceColors{palette::white, palette::paper, hex(0xc9c1b3)};
    case Tone::Dark:
    default:
      return pressed ? FaceColors{palette::charcoal, palette::night, palette::amber}
                     : FaceColors{palette::graphite.lighter(0.06), palette::charcoal, palette::slate};
  }
}

}  // namespace

void buttonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Tone tone, bool pressed) {
  // The shadow takes 6% of the height, at most 3, out of the box: h = 40 gives 2.4 and a face 37.6
  // high. Pressing lowers the face by 0.6 of that, 1.44, so 0.96 of shadow still shows below it.
  const double shadow = std::min(3.0, h * 0.06);
  const double lift = pressed ? shadow * 0.6 : 0;
  const double faceH = h - shadow;
  const FaceColors c = faceColors(tone, pressed);
  // Shadow edge under the face; it shrinks when the face is pressed down.
  fillRoundedRect(cr, x, y + shadow, w, faceH, radius, hex(0x000000, pressed ? 0.25 : 0.45));
  roundedRect(cr, x, y + lift, w, faceH, radius);
  fillWith(cr, linearGradient(0, y + lift, 0, y + lift + faceH, {{0, c.top}, {1, c.bottom}}));
  // Rim and a thin top highlight.
  const double inset = 0.75;
  // Inset by half of the widest rim, 1.5, so the stroke reaches the face's edge without spilling
  // over it.
  roundedRect(cr, x + inset, y + lift + inset, w - 2 * inset, faceH - 2 * inset, radius - inset);
  setColor(cr, c.rim);
  cairo_set_line_width(cr, pressed && tone == Tone::Dark ? 1.5 : 1.0);
  cairo_stroke(cr);
  if (!pressed) {
    SavedState saved{cr};
    // This clip keeps only the upper half of the outline stroked next, so the highlight stops
    // partway down the sides instead of circling the face.
    roundedRect(cr, x + 2, y + 1.5, w - 4, faceH * 0.5, std::max(0.0, radius - 2));
    cairo_clip(cr);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, faceH - 3, radius - 1.5);
    setColor(cr, hex(0xffffff, tone == Tone::Dark ? 0.10 : 0.35));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

Color labelColor(Tone tone, bool pressed) {
  switch (tone) {
    case Tone::Amber:
    case Tone::Light:
      return pressed ? hex(0x111111) : palette::night;
    case Tone::Dark:
    default:
      return pressed ? palette::amberLight : palette::paper;
  }
}

void textButton(cairo_t* cr, double w, double h, std::string_view label, Tone tone, bool pressed, Font font,
                double size) {
  const double radius = std::min(metrics::radius, h * 0.3);
  buttonFace(cr, 0, 0, w, h, radius, tone, pressed);
  // Must match the shadow and lift in buttonFace, or the label drifts from its face. At h = 40 the
  // label's centre sits at 18.8 and drops to 20.24 when pressed.
  const double shadow = std::min(3.0, h * 0.06);
  const double lift = pressed ? shadow * 0.6 : 0;
  // A size of 0 or less means 42% of the height, 16.8 at h = 40, before fitting to the width.
  TextStyle style{font, size > 0 ? size : h * 0.42, labelColor(tone, pressed), Align::Center};
  style.size = fittedSize(cr, label, style, w - 2 * std::max(8.0, h * 0.3));
  textCentered(cr, label, w / 2, (h - shadow) / 2 + lift, style);
}

// The shadow reaches beyond r, 4 below the circle's edge at rest (3 down plus 1 wider) and 2 when
// pressed, so the caller has to leave that room.
void roundFace(cairo_t* cr, double cx, double cy, double r, bool pressed) {
  const double drop = pressed ? 1.0 : 3.0;
  // Drop shadow.
  circle(cr, cx, cy + drop, r + 1.0);
  setColor(cr, hex(0x000000, pressed ? 0.30 : 0.40));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  if (pressed) {
    fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, palette::amberLight}, {1, palette::amberDeep}}));
  } else {
    fillWith(cr, linearGradient(0, cy - r, 0, cy + r,
                                {{0, palette::graphite.lighter(0.08)}, {1, palette::night}}));
  }
  // The amber ring is the app's mark on every round control.
  circle(cr, cx, cy, r - 2.0);
  setColor(cr, pressed ? palette::amberLight.lighter(0.4) : palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  if (!pressed) {
    SavedState saved{cr};
    // The clip keeps the sheen inside the ring. For r = 40 its circle is centred 22 above the
    // middle with radius 36, so it ends 14 below the middle.
    circle(cr, cx, cy, r - 5);
    cairo_clip(cr);
    circle(cr, cx, cy - r * 0.55, r * 0.9);
    setColor(cr, hex(0xffffff, 0.06));
    cairo_fill(cr);
  }
}

namespace {

void drawBackdrop(cairo_t* cr, double w, double h, std::uint32_t seed, double glowX, double glowY) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h,
                              {{0, palette::graphite}, {0.55, palette::charcoal}, {1, palette::night}}));
  // Warm light falling in from one side.
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, radialGradient(w * glowX, h * glowY, 0, std::max(w, h) * 0.75,
                              {{0, palette::amber.alpha(0.22)},
                               {0.45, palette::amberDeep.alpha(0.07)},
                               {1, palette::amberDeep.alpha(0)}}));
  // Out-of-focus highlights: the signature of a lens wide open.
  Random random{seed};
  const int discs = 26;
  for (int i = 0; i < discs; ++i) {
    // Each disc takes five numbers in this order; adding, removing or swapping a call changes the
    // picture for the same seed.
    const double x = random.uniform(0, w);
    const double y = random.uniform(0, h);
    const double r = random.uniform(0.02, 0.09) * h;
    const double warm = random.uniform(0, 1);
    const double strength = random.uniform(0.03, 0.10);
    const Color tint = warm > 0.35 ? palette::amberLight : palette::teal.lighter(0.3);
    circle(cr, x, y, r);
    fillWith(cr, radialGradient(
                     x, y, 0, r,
                     {{0, tint.alpha(strength * 0.6)}, {0.85, tint.alpha(strength)}, {1, tint.alpha(0)}}));
  }
  // Vignette.
  cairo_rectangle(cr, 0, 0, w, h);
  // Darkening starts at 45% of the shorter side and would be full at 60% of the diagonal, beyond
  // the corners. On 800 by 600 that is 270 to 600, so a corner, 500 away, gets about 0.38 black.
  fillWith(cr, radialGradient(w / 2, h / 2, std::min(w, h) * 0.45, std::hypot(w, h) * 0.6,
                              {{0, hex(0x000000, 0)}, {1, hex(0x000000, 0.55)}}));
}

}  // namespace

// The kept layer is keyed by file, order, size and matrix, not by seed or glow, so a picture must
// pass the same values in every language.
void backdrop(cairo_t* cr, double w, double h, std::uint32_t seed, double glowX, double glowY) {
  // Opaque from its first fill, so drawn once for every language of a picture.
  opaqueLayer(cr, w, h, [&](cairo_t* cr) { drawBackdrop(cr, w, h, seed, glowX, glowY); });
}

}  // namespace lumenary::artwork

namespace lumenary::artwork {

void raisedPanel(cairo_t* cr, double x, double y, double w, double h, double drop, double shadow,
                 double opacity) {
  softShadow(cr, x, y, w, h, metrics::radiusLarge, 6, drop, shadow);
  roundedRect(cr, x, y, w, h, metrics::radiusLarge);
  fillWith(cr, linearGradient(0, y, 0, y + h,
                              {{0, palette::graphite.alpha(opacity)}, {1, palette::night.alpha(opacity)}}));
}

void panelFrame(cairo_t* cr, double w, double h) {
  const double m = 6;  // room for the shadow
  raisedPanel(cr, m, m, w - 2 * m, h - 2 * m, 2, 0.5, 0.96);
  // Half a unit in, so the 1-wide hairline lies wholly on the card's outermost unit.
  roundedRect(cr, m + 0.5, m + 0.5, w - 2 * m - 1, h - 2 * m - 1, metrics::radiusLarge - 0.5);
  setColor(cr, palette::amber.alpha(0.55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

double panel(cairo_t* cr, double w, double h, std::string_view heading, std::string_view subheading) {
  panelFrame(cr, w, h);
  const double left = 40;
  const TextStyle headingStyle{Font::Rounded, 34, palette::paper, Align::Left, 0, w - 2 * left};
  text(cr, heading, left, 62, headingStyle);
  if (!subheading.empty()) {
    // Measured in the heading's own style, so the subheading starts 18 after it. With w = 600 and
    // a heading 200 wide, x is 258 and 302 remains up to the right margin.
    const double hw = textWidth(cr, heading, headingStyle);
    const double x = left + hw + 18;
    text(cr, subheading, x, 62, {Font::Sans, 17, palette::mist, Align::Left, 0, w - left - x});
  }
  const double rule = 80;
  cairo_rectangle(cr, left, rule, 56, 3);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  cairo_rectangle(cr, left + 62, rule + 1, w - 2 * left - 62, 1);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  return rule;
}

void arrow(cairo_t* cr, double x0, double y, double x1, Color c, double width) {
  const double dir = x1 > x0 ? 1 : -1;
  cairo_move_to(cr, x0, y);
  // The shaft stops 8 short of the tip and the head's base lies 10 short, so they overlap by 2 and
  // no blunt line end shows past the point.
  cairo_line_to(cr, x1 - dir * 8, y);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x1 - dir * 10, y - 5);
  cairo_line_to(cr, x1 - dir * 10, y + 5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void boltIcon(cairo_t* cr, double cx, double cy, double s, Color c) {
  const double u = s / 10;
  cairo_move_to(cr, cx + 1.5 * u, cy - 5 * u);
  cairo_line_to(cr, cx - 2.5 * u, cy + 0.6 * u);
  cairo_line_to(cr, cx - 0.2 * u, cy + 0.6 * u);
  cairo_line_to(cr, cx - 1.5 * u, cy + 5 * u);
  cairo_line_to(cr, cx + 2.5 * u, cy - 0.8 * u);
  cairo_line_to(cr, cx + 0.2 * u, cy - 0.8 * u);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

void pointerUp(cairo_t* cr, double x, double tipY, double halfWidth, double height, Color c) {
  cairo_move_to(cr, x, tipY);
  cairo_line_to(cr, x - halfWidth, tipY + height);
  cairo_line_to(cr, x + halfWidth, tipY + height);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width) {
  // The cap stays set on the context, so later rule() calls get round ends too until it is changed
  // or restored.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rule(cr, x0, y0, x1, y1, c, width);
}

void rule(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void darkCard(cairo_t* cr, double x, double y, double w, double h) {
  softShadow(cr, x + 2, y + 3, w - 4, h - 5, metrics::radius, 4, 2, 0.35);
  fillRoundedRect(cr, x + 1, y + 1, w - 2, h - 3, metrics::radius, palette::charcoal);
  // These offsets end the 1-wide edge exactly where the charcoal fill ends, at y + 1 above and y +
  // h - 2 below.
  roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 4, metrics::radius - 0.5);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace lumenary::artwork
