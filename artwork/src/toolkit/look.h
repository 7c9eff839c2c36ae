// The app's shared looks, so every group draws buttons, badges, panels and
// backgrounds the same way (STYLE.md describes them).
#pragma once

#include <cstdint>
#include <string_view>

#include "draw.h"

namespace lumenary::artwork {

// Line weights and radii in content units.
namespace metrics {
inline constexpr double hairline = 1.0;
inline constexpr double line = 2.0;        // outlines, diagram strokes
inline constexpr double glyph = 3.5;       // icon strokes at button size
inline constexpr double radiusSmall = 6;   // keys, small buttons
inline constexpr double radius = 10;       // buttons, badges
inline constexpr double radiusLarge = 16;  // panels
}  // namespace metrics

enum class Tone {
  Dark,   // charcoal face, paper label: most buttons
  Amber,  // amber face, dark label: the main action, buttons that carry black labels
  Light,  // paper face, dark label
};

// A raised rectangular button face filling (x, y, w, h) with room for its
// shadow inside the box; pressed faces are darker, flatter and sit lower.
void buttonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Tone tone, bool pressed);
// The label colour that goes with a face.
Color labelColor(Tone tone, bool pressed);
// A whole text button: face and centred label that fits the width.
void textButton(cairo_t* cr, double w, double h, std::string_view label, Tone tone, bool pressed,
                Font font = Font::SansBold, double size = 0);

// A round button face centred at (cx, cy): the navigation buttons.
void roundFace(cairo_t* cr, double cx, double cy, double r, bool pressed);

// A dark background of the app: vertical charcoal gradient, warm glow and a
// vignette, with soft out-of-focus discs placed by a fixed seed.
void backdrop(cairo_t* cr, double w, double h, std::uint32_t seed, double glowX = 0.7, double glowY = 0.3);

// A small deterministic random source (same numbers on every machine).
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000) / 1000000.0; }

 private:
  std::uint32_t state_;
};

}  // namespace lumenary::artwork

namespace lumenary::artwork {

// A dialog panel filling the picture: translucent charcoal, amber hairline,
// and a heading in the display face with a short rule under it. Returns the
// y of the rule, below which the body starts.
double panel(cairo_t* cr, double w, double h, std::string_view heading, std::string_view subheading = {});
// Just the panel's card: shadow, fill and hairline, with no heading.
void panelFrame(cairo_t* cr, double w, double h);
// A dark card at (x, y), w by h, with a slate edge and a small shadow: a
// print or a screen laid on the page.
void darkCard(cairo_t* cr, double x, double y, double w, double h);
// The face of a raised panel at (x, y), w by h: its soft shadow (`drop` down,
// of `shadow` strength) and a graphite-to-night face of `opacity`.
void raisedPanel(cairo_t* cr, double x, double y, double w, double h, double drop, double shadow,
                 double opacity);

// A straight line with the context's caps.
void rule(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width = 1);
// A straight line with round caps.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Color c,
                double width = metrics::line);
// An arrow with a filled head from (x0, y) to (x1, y).
void arrow(cairo_t* cr, double x0, double y, double x1, Color c, double width = metrics::line);
// A filled triangle pointing up at (x, tipY), `halfWidth` to each side and
// `height` tall: the mark under a scale's reading.
void pointerUp(cairo_t* cr, double x, double tipY, double halfWidth, double height, Color c);
// A lightning bolt (the flash sign) centred at (cx, cy), s high.
void boltIcon(cairo_t* cr, double cx, double cy, double s, Color c);

}  // namespace lumenary::artwork
