// The interface set: navigation and push buttons, the start screen, lists and
// panels, badges and the keypad keys.
#include <cmath>
#include <numbers>

#include "draw.h"
#include "look.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

// Draws the round Back, Next and Home buttons and registers each as two pictures, one per face
// state. The registration table holds drawing functions made by navButton, which paint the face
// first and then the symbol over it through navGlyph.
constexpr double pi = std::numbers::pi;

// --- navigation buttons ---------------------------------------------------

enum class NavGlyph { Back, Next, Home };

// The symbol is laid out in fractions of s around (cx, cy), so stroke and shape scale together.
void navGlyph(cairo_t* cr, NavGlyph glyph, double cx, double cy, double s, Color color) {
  SavedState saved{cr};
  setColor(cr, color);
  cairo_set_line_width(cr, s * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (glyph) {
    case NavGlyph::Back:
    case NavGlyph::Next: {
      // One chevron serves both directions: dir mirrors the x offsets, putting the tip at cx +
      // 0.26 s for Next and cx - 0.26 s for Back.
      const double dir = glyph == NavGlyph::Next ? 1 : -1;
      cairo_move_to(cr, cx - dir * s * 0.18, cy - s * 0.42);
      cairo_line_to(cr, cx + dir * s * 0.26, cy);
      cairo_line_to(cr, cx - dir * s * 0.18, cy + s * 0.42);
      cairo_stroke(cr);
      break;
    }
    case NavGlyph::Home: {
      const double w = s * 0.78;
      cairo_move_to(cr, cx - w * 0.62, cy - s * 0.02);
      cairo_line_to(cr, cx, cy - s * 0.5);
      cairo_line_to(cr, cx + w * 0.62, cy - s * 0.02);
      cairo_stroke(cr);
      // The walls start just under the roof line; the thick strokes overlap and close the gap.
      cairo_move_to(cr, cx - w * 0.42, cy - s * 0.12);
      cairo_line_to(cr, cx - w * 0.42, cy + s * 0.42);
      cairo_line_to(cr, cx + w * 0.42, cy + s * 0.42);
      cairo_line_to(cr, cx + w * 0.42, cy - s * 0.12);
      cairo_stroke(cr);
      roundedRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.04);
      cairo_fill(cr);
      break;
    }
  }
}

DrawFunction navButton(NavGlyph glyph, bool pressed) {
  // Captures by value, because the function runs after navButton has returned.
  return [=](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * 0.4;
    roundFace(cr, w / 2, h / 2, r, pressed);
    // At 150 by 140, r is 56 and the symbol size 53.2. The house reaches 0.5 s up but 0.42 s down,
    // so Home moves down 2.24 to look centred.
    navGlyph(cr, glyph, w / 2, h / 2 + (glyph == NavGlyph::Home ? r * 0.04 : 0), r * 0.95,
             pressed ? palette::night : palette::paper);
  };
}

const GroupRegistration registration{Group{
    "interface",
    {
        {"images/back.png", 150, 140, navButton(NavGlyph::Back, false)},
        {"images/backhov.png", 150, 140, navButton(NavGlyph::Back, true)},
        {"images/next.png", 150, 140, navButton(NavGlyph::Next, false)},
        {"images/nexthov.png", 150, 140, navButton(NavGlyph::Next, true)},
        {"images/home.png", 150, 140, navButton(NavGlyph::Home, false)},
        {"images/homehov.png", 150, 140, navButton(NavGlyph::Home, true)},
    },
}};

}  // namespace
}  // namespace lumenary::artwork
