// The quiz: its background with the question panel and the four answer
// plates, the answer markers (neutral, correct, wrong) and the correct sign.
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

// The scene's places in content units: the question text in a 600 by 128 box
// centred at (515, 170); answer r's text 510 by 60 from x 320 and from y 300
// + 74 (r - 1), 8 units higher or lower by its length; its marker centred at
// x 282 on the same row.
constexpr double kMarkerX = 282;
constexpr double kFirstRowTop = 300;
constexpr double kRowStep = 74;

void quizBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 61, 0.85, 0.15);
  SavedState saved{cr};
  cairo_translate(cr, kContentLeft, kContentTop);

  // The quiz's mark on the left: a speech bubble with a question mark.
  circle(cr, 112, 190, 78);
  fillWith(cr,
           radialGradient(112, 190, 0, 78, {{0, palette::teal.alpha(0.22)}, {1, palette::teal.alpha(0)}}));
  icons::quiz(cr, 112, 196, 120, palette::paper.alpha(0.85), palette::teal);
  text(cr, say("Quiz"), 112, 306, {Font::Rounded, 38, palette::paper, Align::Center, 0, 210});
  text(cr, say("TEST YOURSELF"), 112, 330, {Font::LatoBlack, 11.5, palette::teal, Align::Center, 1.8, 210});

  // The question panel.
  const double qx = 196;
  const double qy = 96;
  const double qw = 640;
  const double qh = 150;
  raisedPanel(cr, qx, qy, qw, qh, 3, 0.5, 0.95);
  {
    SavedState clip{cr};
    roundedRect(cr, qx, qy, qw, qh, metrics::radiusLarge);
    cairo_clip(cr);
    cairo_rectangle(cr, qx, qy, 5, qh);
    setColor(cr, palette::teal);
    cairo_fill(cr);
  }
  roundedRect(cr, qx + 0.5, qy + 0.5, qw - 1, qh - 1, metrics::radiusLarge - 0.5);
  setColor(cr, palette::teal.alpha(0.6));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  text(cr, say("QUESTION"), qx + 4, qy - 12, {Font::LatoBlack, 12.5, palette::teal, Align::Left, 1.8, 300});

  // Four answer plates; the scene writes the answers in black on them and
  // puts each row's marker in the socket at the left.
  for (int r = 0; r < 4; ++r) {
    const double top = kFirstRowTop + kRowStep * r - 10;
    const double x = 250;
    const double pw = 596;
    const double ph = 64;
    fillRoundedRect(cr, x, top + 3, pw, ph, metrics::radius, hex(0x000000, 0.45));
    roundedRect(cr, x, top, pw, ph, metrics::radius);
    fillWith(cr, linearGradient(0, top, 0, top + ph, {{0, palette::white}, {1, palette::paper}}));
    roundedRect(cr, x + 0.5, top + 0.5, pw - 1, ph - 1, metrics::radius - 0.5);
    setColor(cr, hex(0xc9c1b3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double cy = kFirstRowTop + 20 + kRowStep * r;
    circle(cr, kMarkerX, cy, 22);
    setColor(cr, hex(0xe4ddd0));
    cairo_fill(cr);
    cairo_rectangle(cr, kMarkerX + 28, top + 10, 1, ph - 20);
    setColor(cr, hex(0xd6cec0));
    cairo_fill(cr);
  }
}

enum class Mark { Neutral, Correct, Wrong };

DrawFunction marker(Mark mark) {
  return [=](cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = std::min(w, h) / 2 - 2;
    if (mark == Mark::Neutral) {
      circle(cr, cx, cy, r - 1);
      fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, hex(0xfbf8f2)}, {1, hex(0xe9e2d5)}}));
      circle(cr, cx, cy, r - 1.5);
      setColor(cr, palette::slate);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      return;
    }
    const Color tint = mark == Mark::Correct ? palette::good : palette::bad;
    circle(cr, cx, cy + 1.5, r);
    setColor(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, tint.lighter(0.18)}, {1, tint.darker(0.15)}}));
    circle(cr, cx, cy, r - 1);
    setColor(cr, hex(0xffffff, 0.45));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (mark == Mark::Correct) {
      icons::check(cr, cx, cy + 1, r * 1.5, palette::white, 0.16);
    } else {
      SavedState saved{cr};
      setColor(cr, palette::white);
      cairo_set_line_width(cr, r * 0.24);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      const double d = r * 0.38;
      cairo_move_to(cr, cx - d, cy - d);
      cairo_line_to(cr, cx + d, cy + d);
      cairo_move_to(cr, cx + d, cy - d);
      cairo_line_to(cr, cx - d, cy + d);
      cairo_stroke(cr);
    }
  };
}

// The correct sign: a stamp, tilted a little, over the question's right end.
void correctSign(cairo_t* cr, double w, double h) {
  SavedState saved{cr};
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -6 * pi / 180);
  const double sw = w - 24;
  const double sh = h - 24;
  fillRoundedRect(cr, -sw / 2, -sh / 2 + 3, sw, sh, 12, hex(0x000000, 0.4));
  roundedRect(cr, -sw / 2, -sh / 2, sw, sh, 12);
  fillWith(cr, linearGradient(0, -sh / 2, 0, sh / 2, {{0, hex(0x1f3323)}, {1, hex(0x142218)}}));
  roundedRect(cr, -sw / 2 + 1.5, -sh / 2 + 1.5, sw - 3, sh - 3, 10.5);
  setColor(cr, palette::good);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double dx = -sw / 2 + sh / 2 + 2;
  circle(cr, dx, 0, sh / 2 - 9);
  setColor(cr, palette::good);
  cairo_fill(cr);
  icons::check(cr, dx, 1, sh * 0.62, palette::white, 0.16);
  TextStyle word{Font::LatoBlack, 28, palette::good.lighter(0.25), Align::Left, 2.5};
  const std::string correct = say("CORRECT");
  word.size = fittedSize(cr, correct, word, sw - sh - 12);
  useFont(cr, word.font, word.size);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "C", &cap);
  text(cr, correct, dx + sh / 2 - 2, -cap.y_bearing / 2, word);
}

std::vector<Picture> quizPictures() {
  const std::string markerNote = "size chosen: fits the 44-unit socket left of each answer";
  return {
      {"images/quiz.jpg", 1140, 722, quizBackground},
      {"images/bquiz1.png", 44, 44, marker(Mark::Neutral), markerNote},
      {"images/bquiz2.png", 44, 44, marker(Mark::Correct), markerNote},
      {"images/bquiz3.png", 44, 44, marker(Mark::Wrong), markerNote},
      {"images/right.png", 230, 84, correctSign, "size chosen: a stamp over the question's right end"},
  };
}

const GroupRegistration registration{Group{"quiz", quizPictures()}};

}  // namespace
}  // namespace lumenary::artwork
