// The app's icon for the home screen of a phone or tablet (the web app's
// manifest): a lens iris of six amber blades closing on a hexagonal opening,
// on the app's night background. Sizes are the usual ones in pixels (180,
// 192 and 512); the maskable form keeps the iris inside the middle 80 % that
// every launcher's mask leaves visible.
#include <cmath>
#include <numbers>
#include <string>

#include "draw.h"
#include "look.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

// The iris in a square of side s, its outer ring `fill` of the side across.
void iris(cairo_t* cr, double s, double fill) {
  const double c = s / 2;
  const double outer = s * fill / 2;
  const double opening = outer * 0.42;
  cairo_rectangle(cr, 0, 0, s, s);
  fillWith(cr, radialGradient(c, c * 0.8, 0, s * 0.75, {{0, palette::graphite}, {1, palette::night}}));
  // The lens barrel.
  circle(cr, c, c, outer);
  setColor(cr, palette::charcoal);
  cairo_fill(cr);
  // Six blades: each runs from the ring to one edge of the hexagonal opening,
  // turned a little so that neighbours overlap as in a real iris.
  for (int i = 0; i < 6; ++i) {
    const double a = i * pi / 3;
    const double b = a + pi / 3;
    const double r = outer * 0.9;
    cairo_move_to(cr, c + opening * std::cos(a), c + opening * std::sin(a));
    cairo_line_to(cr, c + opening * std::cos(b), c + opening * std::sin(b));
    cairo_line_to(cr, c + r * std::cos(b + 0.55), c + r * std::sin(b + 0.55));
    cairo_arc_negative(cr, c, c, r, b + 0.55, a + 0.35);
    cairo_close_path(cr);
    const Color shade = i % 2 == 0 ? palette::amber : palette::amberDeep;
    fillWith(cr,
             linearGradient(c + opening * std::cos(a), c + opening * std::sin(a), c + r * std::cos(b + 0.55),
                            c + r * std::sin(b + 0.55), {{0, shade.darker(0.1)}, {1, shade}}));
    cairo_move_to(cr, c + opening * std::cos(a), c + opening * std::sin(a));
    cairo_line_to(cr, c + opening * std::cos(b), c + opening * std::sin(b));
    setColor(cr, palette::night.alpha(0.6));
    cairo_set_line_width(cr, s / 160);
    cairo_stroke(cr);
  }
  // The opening: the light the lens lets in.
  for (int i = 0; i < 6; ++i) {
    const double a = i * pi / 3;
    if (i == 0)
      cairo_move_to(cr, c + opening * std::cos(a), c + opening * std::sin(a));
    else
      cairo_line_to(cr, c + opening * std::cos(a), c + opening * std::sin(a));
  }
  cairo_close_path(cr);
  fillWith(cr, radialGradient(c - opening * 0.3, c - opening * 0.3, 0, opening * 1.2,
                              {{0, palette::paper}, {1, palette::sky.darker(0.2)}}));
  // The ring's rim.
  circle(cr, c, c, outer);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, s / 40);
  cairo_stroke(cr);
}

Picture icon(const std::string& file, int pixels, double fill) {
  const int size = pixels / kPixelScale;
  return {file, size, size, [fill](cairo_t* cr, double w, double) { iris(cr, w, fill); },
          "the usual home screen icon size in pixels"};
}

const GroupRegistration registration{{
    "appicon",
    {
        icon("web-icons/icon-180.png", 180, 0.86),
        icon("web-icons/icon-192.png", 192, 0.86),
        icon("web-icons/icon-512.png", 512, 0.86),
        icon("web-icons/maskable-512.png", 512, 0.7),
    },
}};

}  // namespace
}  // namespace lumenary::artwork
