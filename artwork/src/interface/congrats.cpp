// The chapter end background: a medal and the congratulation itself, since
// the end scenes show no text of their own. The lower right stays clear for
// their back and home buttons.
#include <cmath>
#include <numbers>
#include <vector>

#include "draw.h"
#include "icons.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double pi = std::numbers::pi;

// Full-screen backgrounds are 1140 by 722; the content area sits in the middle.
constexpr double kContentLeft = (1140 - 960) / 2.0;
constexpr double kContentTop = (722 - 640) / 2.0;

void ribbon(cairo_t* cr, double x, double top, double bottom, double width, double lean, Color c) {
  cairo_move_to(cr, x - width / 2, top);
  cairo_line_to(cr, x + width / 2, top);
  cairo_line_to(cr, x + width / 2 + lean, bottom);
  cairo_line_to(cr, x + lean, bottom - 16);
  cairo_line_to(cr, x - width / 2 + lean, bottom);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(x - width / 2, 0, x + width / 2, 0,
                              {{0, c.darker(0.15)}, {0.5, c}, {1, c.darker(0.25)}}));
}

void congrats(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 71, 0.5, 0.3);
  SavedState saved{cr};
  cairo_translate(cr, kContentLeft, kContentTop);
  const double cx = 480;
  const double cy = 190;

  // Rays of light behind the medal.
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * pi / 24;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 330, a - 0.045, a + 0.045);
    cairo_close_path(cr);
  }
  fillWith(cr, radialGradient(cx, cy, 60, 330,
                              {{0, palette::amberLight.alpha(0.16)}, {1, palette::amber.alpha(0)}}));
  circle(cr, cx, cy, 190);
  fillWith(cr,
           radialGradient(cx, cy, 0, 190, {{0, palette::amber.alpha(0.22)}, {1, palette::amber.alpha(0)}}));

  // Confetti: small stars and dots from a fixed seed, away from the text.
  Random random{29};
  for (int i = 0; i < 46; ++i) {
    const double a = random.uniform(0, 2 * pi);
    const double d = random.uniform(140, 330);
    const double x = cx + std::cos(a) * d * 1.3;
    const double y = cy + std::sin(a) * d * 0.55;
    if (y > 250 || y < -20) {
      continue;
    }
    const Color c = i % 3 == 0   ? palette::teal.lighter(0.2)
                    : i % 3 == 1 ? palette::amberLight
                                 : palette::paper;
    if (i % 2 == 0) {
      star(cr, x, y, random.uniform(4, 8), random.uniform(1.6, 3), 5, random.uniform(0, 1));
    } else {
      circle(cr, x, y, random.uniform(1.5, 3.2));
    }
    setColor(cr, c.alpha(random.uniform(0.5, 0.9)));
    cairo_fill(cr);
  }

  // The medal on its ribbons.
  ribbon(cr, cx - 34, cy + 40, cy + 150, 46, -22, palette::teal);
  ribbon(cr, cx + 34, cy + 40, cy + 150, 46, 22, palette::teal.darker(0.1));
  circle(cr, cx, cy + 5, 98);
  setColor(cr, hex(0x000000, 0.4));
  cairo_fill(cr);
  circle(cr, cx, cy, 96);
  fillWith(cr, linearGradient(cx - 96, cy - 96, cx + 96, cy + 96,
                              {{0, palette::amberLight}, {0.5, palette::amber}, {1, palette::amberDeep}}));
  for (int i = 0; i < 60; ++i) {
    const double a = i * 2 * pi / 60;
    cairo_move_to(cr, cx + std::cos(a) * 86, cy + std::sin(a) * 86);
    cairo_line_to(cr, cx + std::cos(a) * 94, cy + std::sin(a) * 94);
  }
  setColor(cr, palette::amberDeep.alpha(0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  circle(cr, cx, cy, 80);
  fillWith(cr, linearGradient(0, cy - 80, 0, cy + 80, {{0, palette::graphite}, {1, palette::night}}));
  icons::iris(cr, cx, cy, 62, palette::amber, palette::night, 0.36);
  star(cr, cx, cy + 1, 24, 10, 5);
  setColor(cr, palette::amberLight);
  cairo_fill(cr);
  circle(cr, cx, cy, 80);
  setColor(cr, palette::amberLight);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);

  // The congratulation.
  // The lower right stays clear for the scenes' buttons: texts keep to the
  // middle band.
  const double room = 2 * std::min(cx, w - cx) - 240;
  text(cr, say("CHAPTER COMPLETE"), cx, 372, {Font::LatoBlack, 17, palette::amber, Align::Center, 3, room});
  const std::string done = say("Well done!");
  text(cr, done, cx + 3, 443, {Font::Rounded, 66, hex(0x000000, 0.45), Align::Center, 0, room});
  text(cr, done, cx, 440, {Font::Rounded, 66, palette::paper, Align::Center, 0, room});
  text(cr, say("You have finished this chapter."), cx, 482,
       {Font::Sans, 21, palette::paper.alpha(0.9), Align::Center, 0, room});
  text(cr, say("Go back to review it, or go home to choose the next one."), cx, 510,
       {Font::Sans, 17, palette::mist, Align::Center, 0, room});
}

const GroupRegistration registration{Group{"congrats", {{"images/congrats.jpg", 1140, 722, congrats}}}};

}  // namespace
}  // namespace lumenary::artwork
