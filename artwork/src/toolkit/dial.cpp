#include "dial.h"

#include <cmath>
#include <string_view>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"

namespace lumenary::artwork {

void drawModeDial(cairo_t* cr, double w, double h, std::string_view chosen) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, linearGradient(0, 0, 0, h, {{0, hex(0x2a2c31)}, {1, hex(0x111215)}}));
    const double cx = w / 2;
    const double cy = h * 0.56;
    const double r = 118;
    {
      SavedState saved{c};
      cairo_translate(c, cx, cy + 16);
      cairo_scale(c, 1, 0.5);
      circle(c, 0, 0, r);
      fillWith(c, linearGradient(
                      -r, 0, r, 0,
                      {{0, hex(0x0d0e10)}, {0.35, hex(0x4a4f57)}, {0.6, hex(0x2b2e33)}, {1, hex(0x0b0c0e)}}));
    }
    {
      SavedState saved{c};
      cairo_translate(c, cx, cy);
      cairo_scale(c, 1, 0.5);
      circle(c, 0, 0, r);
      fillWith(c, radialGradient(-r * 0.3, -r * 0.5, 10, r * 1.3, {{0, hex(0x4a4e56)}, {1, hex(0x1b1d21)}}));
      circle(c, 0, 0, r * 0.45);
      setColor(c, hex(0x000000, 0.25));
      cairo_fill(c);
    }
    // The settings in dial order, a fifth of a turn apart.
    const std::string_view modes[] = {"AUTO", "P", "S", "A", "M"};
    int at = 0;
    for (int i = 0; i < 5; ++i)
      if (modes[i] == chosen) at = i;
    for (int i = 0; i < 5; ++i) {
      const double a = (at - i) * 0.62;
      if (std::abs(a) > 1.4) continue;  // behind the dial's rim
      const double x = cx + r * 0.74 * std::sin(a);
      const double y = cy + r * 0.74 * std::cos(a) * 0.5;
      SavedState saved{c};
      cairo_translate(c, x, y);
      cairo_scale(c, 1, 0.55);
      const bool isChosen = i == at;
      textCentered(c, modes[i], 0, 0,
                   {Font::SansBold, modes[i].size() > 1 ? 19.0 : 34.0,
                    isChosen ? palette::paper : hex(0xc9c4ba), Align::Center});
    }
    cairo_move_to(c, cx, cy + r * 0.5 + 22);
    cairo_line_to(c, cx - 9, cy + r * 0.5 + 36);
    cairo_line_to(c, cx + 9, cy + r * 0.5 + 36);
    cairo_close_path(c);
    setColor(c, palette::amber);
    cairo_fill(c);
  });
  photo::Development dev;
  dev.grain = photo::grainForIso(200);
  dev.vignette = 0.3;
  photo::present(cr, image, w, h, dev);
}

}  // namespace lumenary::artwork
