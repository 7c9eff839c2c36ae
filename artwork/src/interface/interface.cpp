// The interface set: navigation and push buttons, the start screen, lists and
// panels, badges and the keypad keys.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "icons.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

// Builds a list of named pictures, each with a size and a drawing function, and hands it to the
// registry as the program starts. Pictures with variants come from factories such as navButton or
// toolTile, which return a closure holding copies of their arguments; the others are plain
// functions of the same shape. Painting waits until a closure is called with a Cairo context, a
// width and a height, and only then are words looked up through say. Within a drawing the order of
// calls is the stacking order, and the context's colour, line width and path carry over between
// steps.
constexpr double pi = std::numbers::pi;

// Full-screen backgrounds are 1140 by 722; the content area sits in the middle.
constexpr double kContentLeft = (1140 - 960) / 2.0;
// With kContentLeft this gives (90, 41), the corner of a 960 by 640 area centred in the
// background. Adding the pair turns a position in that area into one in the picture: 700 across
// becomes 790.
constexpr double kContentTop = (722 - 640) / 2.0;

// --- round navigation buttons --------------------------------------------------

enum class Nav { Back, Next, Home, NextOff };

// For a 150 by 140 picture the radius is min(150, 140) * 0.4 = 56. NextOff ignores pressed and
// returns early; the other kinds share roundFace and differ only in their glyph. Back and Next are
// the same chevron with the last argument flipped and the small nudge mirrored.
DrawFunction navButton(Nav kind, bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * 0.4;
    const double cx = w / 2;
    const double cy = h / 2;
    if (kind == Nav::NextOff) {
      // Covers the next button while the question is open: a flat, dimmed disc
      // a little larger than the button, so nothing of it shows through.
      circle(cr, cx, cy + 1, r + 2.5);
      setColor(cr, hex(0x000000, 0.35));
      cairo_fill(cr);
      // With r at 56 this disc reaches 57.5 and the shadow under it 58.5. Both are derived from r,
      // so the cover grows along with the button it has to hide.
      circle(cr, cx, cy, r + 1.5);
      fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, hex(0x34373d)}, {1, hex(0x26282d)}}));
      circle(cr, cx, cy, r - 2);
      setColor(cr, palette::slate);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      icons::chevron(cr, cx + r * 0.04, cy, r * 0.95, palette::mist.alpha(0.45), true);
      return;
    }
    roundFace(cr, cx, cy, r, pressed);
    const Color glyph = pressed ? palette::night : palette::paper;
    switch (kind) {
      case Nav::Back:
        icons::chevron(cr, cx - r * 0.04, cy, r * 0.95, glyph, false);
        break;
      case Nav::Next:
        icons::chevron(cr, cx + r * 0.04, cy, r * 0.95, glyph, true);
        break;
      // Only Home arrives here, because NextOff has already returned. A new Nav value without a
      // case of its own would be drawn as a house.
      default:
        icons::house(cr, cx, cy + r * 0.04, r * 0.95, glyph);
        break;
    }
  };
}

// --- push buttons ----------------------------------------------------------------

DrawFunction labelled(std::string label, Tone tone, bool pressed) {
  // The closure keeps the English text and looks it up on each call, so building the list does not
  // fix the language.
  return [=](cairo_t* cr, double w, double h) { textButton(cr, w, h, say(label), tone, pressed); };
}

// A plain face for the buttons whose label the app draws itself (in black,
// and in white at half opacity while pressed), with an optional caret that
// says the button opens a chooser.
DrawFunction blankFace(bool pressed, bool caret) {
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 0, 0, w, h, metrics::radius, Tone::Amber, pressed);
    if (pressed) {
      // Deepen the pressed face so a white label at half opacity still reads.
      roundedRect(cr, 0, 1.8, w, h - 3, metrics::radius);
      setColor(cr, hex(0x3a2000, 0.35));
      cairo_fill(cr);
    }
    if (caret) {
      const double cx = w - 16;
      // The face is taken to end 3 units above the bottom and to sink 1.8 when pressed, the same
      // figures as the overlay above. At a height of 52 the caret's centre is 24.5, or 26.3
      // pressed, so it travels with the face.
      const double cy = (h - 3) / 2 + (pressed ? 1.8 : 0);
      cairo_move_to(cr, cx - 6, cy - 3);
      cairo_line_to(cr, cx, cy + 4);
      cairo_line_to(cr, cx + 6, cy - 3);
      cairo_close_path(cr);
      setColor(cr, pressed ? palette::paper.alpha(0.6) : palette::night.alpha(0.75));
      cairo_fill(cr);
    }
  };
}

// A text button with an icon left of its label.
using IconFn = void (*)(cairo_t*, double, double, double, Color);
// Icon and label are centred as one group. The code decides first whether the icon fits, then
// sizes the label for the room left, then measures it again, because the width at the starting
// size would put the group off centre.
DrawFunction iconButton(std::string english, IconFn icon, Tone tone, bool pressed, Color iconColor) {
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 0, 0, w, h, std::min(metrics::radius, h * 0.3), tone, pressed);
    // The strip below the face is 6% of the height but at most 3, which gives 1.92 at a height of
    // 32. Pressed content drops by 0.6 of the strip, here about 1.15.
    const double shadow = std::min(3.0, h * 0.06);
    const double cy = (h - shadow) / 2 + (pressed ? shadow * 0.6 : 0);
    const double s = h * 0.62;
    const std::string label = say(english);
    TextStyle style{Font::SansBold, h * 0.44, labelColor(tone, pressed), Align::Left};
    // A label too long to sit beside the icon at a readable size has the
    // whole button to itself.
    const bool withIcon = textWidth(cr, label, style) * 0.7 <= w - s - 30;
    // The test's w - s - 30 equals the w - iconRoom - 24 used below, so the icon stays as long as
    // the label need not shrink below 70% of its starting size. On the 110 by 32 Rate button s is
    // 19.84 and the room 60.16, which admits a label up to about 85.9 wide. A wider one loses the
    // icon and gets 110 - 16 = 94.
    const double iconRoom = withIcon ? s + 6 : 0;
    style.size = fittedSize(cr, label, style, w - iconRoom - (withIcon ? 24 : 16));
    const double tw = textWidth(cr, label, style);
    const double total = iconRoom + tw;
    const double x0 = (w - total) / 2;
    if (withIcon) {
      // iconColor applies to the resting form only; a pressed button paints the icon in the
      // label's colour.
      icon(cr, x0 + s / 2, cy, s, pressed ? labelColor(tone, true) : iconColor);
    }
    // cairo_text_extents measures with the font now set, so the fitted size has to be in force
    // first. y_bearing is negative for a letter above the baseline, so taking off half of it puts
    // the baseline half a capital's height below cy. Measuring a fixed H keeps that baseline the
    // same whatever letters the label contains.
    useFont(cr, style.font, style.size);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    text(cr, label, x0 + iconRoom, cy - cap.y_bearing / 2, style);
  };
}

// Has the IconFn signature so that iconButton can take it like the functions in icons. The centre
// is lowered by 4% of the size because a star with one point up reaches a full radius above its
// centre but only about 0.81 of it below.
void starIcon(cairo_t* cr, double cx, double cy, double s, Color c) {
  star(cr, cx, cy + s * 0.04, s * 0.5, s * 0.21, 5);
  setColor(cr, c);
  cairo_fill(cr);
}

// --- start screen -------------------------------------------------------------

void lensBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 11, 0.72, 0.28);
  // A large lens front seen from slightly off axis: barrel rings, the glass
  // with its coloured coating reflections and the iris deep inside.
  const double cx = kContentLeft + 700;
  // The centre is (790, 291), so a lens of radius 280 spans 510 to 1070 across and 11 to 571 down
  // and fits the 1140 by 722 picture uncut.
  const double cy = kContentTop + 250;
  const double r = 280;
  // Puts the context back on return; otherwise the round line cap set in arc would stay on for
  // later drawing.
  SavedState saved{cr};
  // The radii are 280, 264, 248, 232 and 216. The fills are translucent and overlap, so the layers
  // build up towards the middle. Drawn from the inside out, the larger discs would veil the thin
  // rims of the smaller ones.
  for (int i = 0; i < 5; ++i) {
    const double rr = r - i * 16;
    circle(cr, cx, cy, rr);
    fillWith(cr,
             linearGradient(cx - rr, cy - rr, cx + rr, cy + rr,
                            {{0, hex(0x3a3e46, 0.55)}, {0.5, hex(0x1b1d22, 0.6)}, {1, hex(0x0e0f12, 0.7)}}));
    circle(cr, cx, cy, rr - 1);
    setColor(cr, hex(0xffffff, 0.05));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Knurled focus ring.
  for (int i = 0; i < 180; ++i) {
    // The ticks stand 2 degrees apart and run from radius 250 to 262, between the rims of the
    // second and third rings. Each begins with its own move_to, so a single stroke paints them all
    // with no lines joining them.
    const double a = i * 2 * pi / 180;
    cairo_move_to(cr, cx + std::cos(a) * (r - 30), cy + std::sin(a) * (r - 30));
    cairo_line_to(cr, cx + std::cos(a) * (r - 18), cy + std::sin(a) * (r - 18));
  }
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // A radius of 200, inside the innermost ring at 216. The iris, the reflections and the highlight
  // are all measured from it.
  const double glass = r - 80;
  circle(cr, cx, cy, glass);
  fillWith(cr, radialGradient(cx, cy, glass * 0.1, glass,
                              {{0, hex(0x050608)}, {0.7, hex(0x0d1016)}, {1, hex(0x1c2230)}}));
  icons::iris(cr, cx, cy, glass * 0.62, hex(0x23262c), hex(0x0a0b0d), 0.42);
  // Coating reflections.
  const auto arc = [&](double rr, double a0, double a1, Color c, double width) {
    // cairo_arc would first draw a line from a current point left in the path, so the path is
    // cleared. Angles grow clockwise here because y points down: pi * 1.08 to pi * 1.42 lies at
    // the upper left, pi * 0.1 to pi * 0.3 at the lower right.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, a0, a1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  };
  arc(glass * 0.88, pi * 1.08, pi * 1.42, palette::amber.alpha(0.35), 10);
  arc(glass * 0.72, pi * 1.15, pi * 1.3, palette::teal.alpha(0.3), 6);
  arc(glass * 0.8, pi * 0.1, pi * 0.3, hex(0x8a6fd8, 0.22), 7);
  circle(cr, cx - glass * 0.38, cy - glass * 0.42, glass * 0.1);
  // The last stop is fully transparent at the circle's own radius, so the highlight fades out
  // without a rim.
  fillWith(cr, radialGradient(cx - glass * 0.38, cy - glass * 0.42, 0, glass * 0.1,
                              {{0, hex(0xffffff, 0.35)}, {1, hex(0xffffff, 0)}}));
  // Dim the whole lens so the controls above it keep the stage.
  cairo_rectangle(cr, 0, 0, w, h);
  // The veil spans the whole picture, backdrop included. The floor glow comes after it and so
  // keeps its full strength.
  setColor(cr, hex(0x000000, 0.18));
  cairo_fill(cr);
  // Floor glow under the Start button area.
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, radialGradient(kContentLeft + 720, kContentTop + 560, 0, 360,
                              {{0, palette::amber.alpha(0.10)}, {1, palette::amber.alpha(0)}}));
}

// Positions follow from the mark: in a 485 by 214 picture its centre is (90, 107), the text starts
// at x = 190, and the name has 485 - 190 - 6 = 289 of room. The name is drawn as it stands, while
// the tagline goes through say.
void title(cairo_t* cr, double w, double h) {
  const double r = 78;
  const double cx = 12 + r;
  const double cy = h / 2;
  // Mark: the amber iris in a dark ring.
  circle(cr, cx, cy + 3, r + 2);
  setColor(cr, hex(0x000000, 0.35));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  fillWith(cr, linearGradient(0, cy - r, 0, cy + r, {{0, palette::graphite}, {1, palette::night}}));
  icons::iris(cr, cx, cy, r - 12, palette::amber, palette::night, 0.34);
  circle(cr, cx, cy, r - 4);
  setColor(cr, palette::amberLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double x = cx + r + 22;
  TextStyle name{Font::Rounded, 70, palette::paper};
  // Fitted before either copy is drawn, because the shadow uses name.size too; at two sizes the
  // letters would drift away from their shadow.
  name.size = fittedSize(cr, "Lumenary", name, w - x - 6);
  // Soft shadow keeps the title legible on any part of the background.
  text(cr, "Lumenary", x + 2, cy + 14, {name.font, name.size, hex(0x000000, 0.45)});
  text(cr, "Lumenary", x, cy + 12, name);
  // Starting at x + 4 with w - x - 10 of room, the tagline has to end by w - 6, the same limit as
  // the name above it.
  TextStyle tagline{Font::SansSemibold, 19, palette::amberLight, Align::Left, 0.8, w - x - 10};
  text(cr, say("LEARN PHOTOGRAPHY"), x + 4, cy + 50, tagline);
}

enum class Tool { Dof, EvTable, Stops, Quiz, Tips, Camera };

// Icon and label are drawn apart from the face, so both add lift to stay in place on it when it is
// pressed. On a 127 by 127 tile the icon is centred at about (63.5, 53.3) with a base size of
// about 61, which some cases scale further.
DrawFunction toolTile(Tool tool, bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    const double m = 4;
    buttonFace(cr, m, m, w - 2 * m, h - 2 * m, 18, Tone::Dark, pressed);
    const double lift = pressed ? 1.8 : 0;
    const double cx = w / 2;
    const double cy = h * 0.42 + lift;
    const double s = w * 0.48;
    const Color line = pressed ? palette::amberLight : palette::paper;
    const Color accent = palette::amber;
    // Stays empty for a tool that sets no label; the test after the switch then returns before
    // text is drawn.
    const char* label = "";
    switch (tool) {
      case Tool::Dof:
        icons::depthOfField(cr, cx + 2, cy, s * 1.3, line, accent);
        label = "DOF Calculator";
        break;
      case Tool::EvTable:
        icons::table(cr, cx, cy, s, line, accent);
        label = "EV Table";
        break;
      case Tool::Stops:
        icons::stops(cr, cx, cy, s, line, accent);
        label = "Exposure Stops";
        break;
      case Tool::Quiz:
        icons::quiz(cr, cx, cy, s, line, accent);
        label = "Quiz";
        break;
      case Tool::Tips:
        // bulb takes a single colour, so the Tips icon stays amber when pressed, while the other
        // icons change their line colour.
        icons::bulb(cr, cx, cy, s * 1.05, accent);
        label = "Tips";
        break;
      case Tool::Camera:
        // Its label comes from the string tables: the start screen lays it
        // over the tile in the learner's language.
        icons::camera(cr, cx, cy, s * 1.12, line, accent);
        break;
    }
    if (*label == '\0') {
      return;
    }
    TextStyle style{Font::SansBold, 15, pressed ? palette::amberLight : palette::paper, Align::Center};
    const std::string shown = say(label);
    // Fitting follows the translation, since the length depends on the language. A 127 wide tile
    // leaves 105 for it.
    style.size = fittedSize(cr, shown, style, w - 22);
    text(cr, shown, cx, h * 0.84 + lift, style);
  };
}

// Unlike toolTile, this passes the label's room to text inside the style, w - 12 or 108 at a width
// of 120, and does not call fittedSize itself.
DrawFunction languageButton(bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 2, 2, w - 4, h - 4, metrics::radius, Tone::Dark, pressed);
    const double lift = pressed ? 1.8 : 0;
    icons::globe(cr, w / 2, h * 0.38 + lift, h * 0.42, pressed ? palette::amberLight : palette::amber);
    TextStyle style{Font::SansBold, 14, pressed ? palette::amberLight : palette::paper,
                    Align::Center,  0,  w - 12};
    text(cr, say("Language"), w / 2, h * 0.82 + lift, style);
  };
}

DrawFunction socialButton(bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 4;
    roundFace(cr, w / 2, h / 2, r, pressed);
    icons::thumbsUp(cr, w / 2, h / 2, r * 1.05, pressed ? palette::night : palette::paper);
  };
}

// One outline serves twice: a dark stroke 4 wide, then an opaque fill over its inner half, which
// leaves a rim 2 wide outside the shape. At 45 by 38 the shaft runs from x = 3 to 23.4 and the
// head on to 42.
void arrow(cairo_t* cr, double w, double h) {
  // A bold arrow pointing right, on the right part of the Start button.
  const double cy = h / 2;
  cairo_move_to(cr, 3, cy - 6);
  cairo_line_to(cr, w * 0.52, cy - 6);
  cairo_line_to(cr, w * 0.52, 4);
  cairo_line_to(cr, w - 3, cy);
  cairo_line_to(cr, w * 0.52, h - 4);
  cairo_line_to(cr, w * 0.52, cy + 6);
  cairo_line_to(cr, 3, cy + 6);
  cairo_close_path(cr);
  // With a round join the stroke ends 2 units past the tip, at 44. Cairo's default mitre would
  // carry it about 3.2 units out, beyond the picture's width of 45.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, hex(0x000000, 0.4));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  fillWith(cr, linearGradient(0, 4, 0, h - 4, {{0, palette::amberLight}, {1, palette::amber}}));
}

// --- lists and panels -----------------------------------------------------------

void listBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 3, 0.8, 0.35);
  // A large open iris on the right, where the lists leave room.
  const double cx = kContentLeft + 790;
  // The iris is centred at (880, 276). The disc behind it has radius 237 and ends at 1117, just
  // inside the 1140 width.
  const double cy = kContentTop + 235;
  const double r = 215;
  circle(cr, cx, cy, r + 22);
  fillWith(cr, linearGradient(cx, cy - r, cx, cy + r, {{0, hex(0x34383f, 0.8)}, {1, hex(0x121317, 0.8)}}));
  circle(cr, cx, cy, r + 10);
  setColor(cr, palette::amber.alpha(0.25));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The 0.5 here and the r * 0.5 of the light below belong together; change one alone and the
  // light no longer matches the opening.
  icons::iris(cr, cx, cy, r, hex(0x2a2d33), hex(0x101114), 0.5);
  // Light through the opening.
  circle(cr, cx, cy, r * 0.5);
  fillWith(cr, radialGradient(cx, cy, 0, r * 0.5,
                              {{0, palette::amberLight.alpha(0.35)}, {1, palette::amberDeep.alpha(0.05)}}));
  // Painted last, so it dims the light in the opening along with the iris and the backdrop.
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, hex(0x000000, 0.22));
  cairo_fill(cr);
}

// On a 25 by 25 badge the disc has radius 12, half a unit inside the edge, which leaves room for
// its smoothed rim. The pale ring at r - 0.6 is 1.2 wide, so its outer side falls exactly on the
// edge of the disc.
void statusDone(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 0.5;
  circle(cr, w / 2, h / 2, r);
  fillWith(cr,
           linearGradient(0, 0, 0, h, {{0, palette::good.lighter(0.15)}, {1, palette::good.darker(0.2)}}));
  circle(cr, w / 2, h / 2, r - 0.6);
  setColor(cr, hex(0xffffff, 0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  icons::check(cr, w / 2, h / 2 + 0.5, w * 0.78, palette::white, 0.17);
}

void statusPlay(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 0.5;
  circle(cr, w / 2, h / 2, r);
  setColor(cr, palette::night.alpha(0.85));
  cairo_fill(cr);
  circle(cr, w / 2, h / 2, r - 1.1);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The triangle sits 1.2 to the right because its weight lies towards its flat side and it would
  // otherwise look off centre in the ring.
  icons::play(cr, w / 2 + 1.2, h / 2, w * 0.52, palette::amber);
}

// The panel's OK and Rate buttons are drawn by the screens in the lower right;
// panels keep that corner free.
void credits(cairo_t* cr, double w, double h) {
  // Below the panel's heading the layout uses two columns, 40 to 410 and 470 to w - 40, which is
  // 844 at a width of 884.
  panel(cr, w, h, say("Credits"), say("Lumenary, a photography tutorial"));
  const TextStyle section{Font::SansBold, 15, palette::amber, Align::Left, 1.2};
  const TextStyle name{Font::SansSemibold, 16, palette::paper};
  const TextStyle detail{Font::Sans, 15, palette::mist, Align::Right};
  // y is the lambda's own copy and moves down 30 per row. From a heading at 226 the seven fonts
  // take baselines 256 to 436; from 122 the eight libraries end at 362, above the PHOTOS heading
  // at 432. The column does not check for space, so a new row needs these sums redone.
  const auto column = [&](double x, double right, double y, const char* heading,
                          const std::vector<std::pair<const char*, const char*>>& rows) {
    text(cr, say(heading), x, y, inRoom(section, right - x));
    y += 30;
    // Created after the heading is written and alive until the column is done, so it covers the
    // names and details but not the translated heading.
    const AsItStands names;
    for (const auto& [n, d] : rows) {
      text(cr, n, x, y, name);
      text(cr, d, right, y, detail);
      cairo_rectangle(cr, x, y + 9, right - x, 0.6);
      setColor(cr, palette::slate.alpha(0.6));
      cairo_fill(cr);
      y += 30;
    }
  };
  text(cr, say("MADE BY"), 40, 122, inRoom(section, 370));
  text(cr, say("The Lumenary team"), 40, 152, {Font::Rounded, 22, palette::paper, Align::Left, 0, 370});
  text(cr, say("Lessons, drawings, renders and code"), 40, 178,
       {Font::Sans, 15, palette::mist, Align::Left, 0, 370});
  column(40, 410, 226, "FONTS",
         {{"Open Sans", "Apache License 2.0"},
          {"Dosis", "SIL Open Font License 1.1"},
          {"Comfortaa", "SIL Open Font License 1.1"},
          {"Lato", "SIL Open Font License 1.1"},
          {"DSEG7", "SIL Open Font License 1.1"},
          {"Noto Sans CJK", "SIL Open Font License 1.1"},
          {"DejaVu Sans", "Bitstream Vera License"}});
  column(470, w - 40, 122, "LIBRARIES",
         {{"SDL2", "zlib License"},
          {"SDL2_image", "zlib License"},
          {"SDL2_ttf", "zlib License"},
          {"SDL2_mixer", "zlib License"},
          {"nlohmann-json", "MIT License"},
          {"libunibreak", "zlib License"},
          {"Cairo", "LGPL 2.1 / MPL 1.1"},
          {"librsvg", "LGPL 2.1"}});
  text(cr, say("PHOTOS"), 470, 432, inRoom(section, w - 40 - 470));
  textBox(cr, say("See the credit lines on the slides; renders by the Lumenary team."), 470, 444,
          w - 40 - 470, 52, name, VAlign::Top, 1.5);
  text(cr, say("Thank you for learning with us."), 40, h - 40,
       {Font::Sans, 15, palette::mist, Align::Left, 0, 370});
}

// Positions are in the 960 by 640 screen, not in the panel; languagePanel subtracts the panel's
// corner. The code is a language's, handed to WrittenIn, and not the stem of a flag picture:
// Japanese is ja here, its flag jp.
struct FlagSlot {
  double x, y;           // top-left corner of the flag button on the screen
  const char* language;  // its own name for itself
  const char* code;
};

// Where the language screen puts its flag buttons (120 by 80) and OK.
constexpr std::array kFlagSlots{
    FlagSlot{95, 80, "English", "en"},         FlagSlot{95, 220, "Español", "es"},
    FlagSlot{260, 220, "日本語", "ja"},        FlagSlot{425, 220, "中文", "zh"},
    FlagSlot{590, 220, "한국어", "ko"},        FlagSlot{755, 220, "Русский", "ru"},
    FlagSlot{95, 320, "Português", "pt"},      FlagSlot{260, 320, "Deutsch", "de"},
    FlagSlot{425, 320, "Italiano", "it"},      FlagSlot{590, 320, "Français", "fr"},
    FlagSlot{755, 320, "Suomi", "fi"},         FlagSlot{95, 420, "Bahasa Indonesia", "id"},
    FlagSlot{260, 420, "Bahasa Melayu", "ms"}, FlagSlot{425, 420, "Norsk", "no"},
};

void languagePanel(cairo_t* cr, double w, double h) {
  // The panel is centred on the screen: its corner is at (38, 28).
  const double ox = (960 - w) / 2;
  const double oy = (640 - h) / 2;
  panelFrame(cr, w, h);
  // Heading beside the lone first flag.
  const double hx = 260 - ox;
  // 260 is the x of the second column of flags, so hx = 222 lines the heading up with it. Heading,
  // hint and rule start at different places but share the right limit w - 40: hx + 56 plus a room
  // of w - hx - 96 gives just that.
  icons::globe(cr, hx + 22, 120 - oy, 40, palette::amber);
  text(cr, say("Language"), hx + 56, 122 - oy + 10,
       {Font::Rounded, 36, palette::paper, Align::Left, 0, w - hx - 96});
  text(cr, say("Tap a flag to choose the language of the lessons."), hx + 58, 150 - oy + 8,
       {Font::Sans, 17, palette::mist, Align::Left, 0, w - hx - 98});
  cairo_rectangle(cr, hx, 180 - oy, w - hx - 40, 1);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  // A recessed slot and the language's name under each flag.
  for (const FlagSlot& s : kFlagSlots) {
    const double x = s.x - ox;
    const double y = s.y - oy;
    // The slot extends past the 120 by 80 button by 4 at the sides and 3 above and below. The
    // outline is set in by 0.5 so that its line, 1 wide, stays within the slot.
    fillRoundedRect(cr, x - 4, y - 3, 128, 86, 8, hex(0x000000, 0.35));
    roundedRect(cr, x - 3.5, y - 2.5, 127, 85, 7.5);
    setColor(cr, palette::slate.alpha(0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Each language by its own name, so that anyone finds theirs.
    const WrittenIn writtenIn{s.code};
    // writtenIn has to exist before this call and ends with the loop's round, so it applies to
    // this one name. The slot ends at y + 83 and, where rows are 100 apart, the next begins at y +
    // 97; the baseline lies in the strip between. A room of 126 fits the 165 from column to
    // column.
    text(cr, s.language, x + 60, y + 95.5,
         {Font::SansSemibold, 11, palette::paper.alpha(0.8), Align::Center, 0, 126});
  }
}

// --- badges -------------------------------------------------------------------

void tipsBadge(cairo_t* cr, double w, double h) {
  const double m = 6;
  softShadow(cr, m, m, w - 2 * m, h - 2 * m, 22, 6, 3, 0.5);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 22);
  fillWith(cr, linearGradient(0, m, 0, h - m, {{0, palette::graphite}, {1, palette::night}}));
  // Amber crown with the bulb.
  {
    // The block limits the clip's life. Clipping to the badge's outline rounds the crown's upper
    // corners and trims its rectangle, which starts at 0 and not at m; the disc, bulb, border and
    // word that follow are drawn without the clip.
    SavedState saved{cr};
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 22);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.6);
    fillWith(cr, linearGradient(0, 0, 0, h * 0.6, {{0, palette::amberLight}, {1, palette::amber}}));
    cairo_rectangle(cr, 0, h * 0.6, w, 3);
    setColor(cr, palette::amberDeep);
    cairo_fill(cr);
  }
  circle(cr, w / 2, h * 0.3, h * 0.2);
  setColor(cr, hex(0xffffff, 0.22));
  cairo_fill(cr);
  icons::bulb(cr, w / 2, h * 0.31, h * 0.46, palette::night);
  roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, 21);
  setColor(cr, palette::amber.alpha(0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  text(cr, say("TIP"), w / 2, h * 0.84, {Font::LatoBlack, 56, palette::amber, Align::Center, 4, w - 20});
}

enum class Symbol { Note, Think };

// tint tells the two badges apart and colours the border, the symbol and the word alike. The
// symbol is centred at 0.4 of the height, which leaves the foot free for the word.
DrawFunction symbolBadge(Symbol symbol) {
  return [=](cairo_t* cr, double w, double h) {
    const double m = 4;
    const Color tint = symbol == Symbol::Note ? palette::teal : palette::amber;
    softShadow(cr, m, m, w - 2 * m, h - 2 * m, 14, 4, 2, 0.5);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 14);
    fillWith(cr, linearGradient(0, m, 0, h - m, {{0, palette::graphite}, {1, palette::night}}));
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, 13);
    setColor(cr, tint);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double cx = w / 2;
    const double cy = h * 0.4;
    if (symbol == Symbol::Note) {
      // A note sheet with lines and a pencil.
      const double sw = w * 0.5;
      const double sh = h * 0.44;
      // The sheet stands 4 left of centre to make way for the pencil at its lower right corner. On
      // a 106 by 132 badge it is 53 wide and about 58 high.
      const double x = cx - sw / 2 - 4;
      const double y = cy - sh / 2;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + sw - 12, y);
      cairo_line_to(cr, x + sw, y + 12);
      cairo_line_to(cr, x + sw, y + sh);
      cairo_line_to(cr, x, y + sh);
      cairo_close_path(cr);
      setColor(cr, tint);
      cairo_fill(cr);
      // The outline above cuts the corner off by 12 units; this darker triangle lies just inside
      // the cut and reads as the corner folded over.
      cairo_move_to(cr, x + sw - 12, y);
      cairo_line_to(cr, x + sw - 12, y + 12);
      cairo_line_to(cr, x + sw, y + 12);
      cairo_close_path(cr);
      setColor(cr, tint.darker(0.35));
      cairo_fill(cr);
      for (int i = 0; i < 4; ++i) {
        // Starting 18 below the top keeps the lines clear of the fold. The last one ends 48 down
        // the sheet of 58 and is 27 wide instead of 39, like the end of a paragraph.
        cairo_rectangle(cr, x + 7, y + 18 + i * 9, sw - (i == 3 ? 26 : 14), 3);
      }
      setColor(cr, palette::night.alpha(0.75));
      cairo_fill(cr);
      icons::pencil(cr, x + sw + 4, y + sh - 10, 34, palette::paper);
    } else {
      // A thought cloud with a question mark, trailing off in two bubbles.
      const double r = w * 0.16;
      const std::array<std::array<double, 3>, 6> puffs{{{-1.2, 0.2, 0.9},
                                                        {-0.55, -0.55, 1.05},
                                                        {0.45, -0.6, 1.1},
                                                        {1.2, 0.05, 0.95},
                                                        {0.55, 0.65, 0.95},
                                                        {-0.45, 0.7, 0.9}}};
      // Offsets and radii are multiples of r, about 17 at a width of 106. circle has to add to the
      // path without clearing it, since one fill paints the puffs together with the middle disc.
      // They overlap, and Cairo's default winding rule keeps the overlaps filled when the circles
      // run the same way round.
      for (const auto& p : puffs) {
        circle(cr, cx + p[0] * r, cy + p[1] * r, p[2] * r);
      }
      circle(cr, cx, cy, r * 1.3);
      setColor(cr, tint);
      cairo_fill(cr);
      // The bubbles are filled apart from the cloud but reuse the tint set for it, so no other
      // colour may be set in between.
      circle(cr, cx - r * 1.3, cy + r * 1.75, r * 0.36);
      circle(cr, cx - r * 1.85, cy + r * 2.3, r * 0.2);
      cairo_fill(cr);
      icons::question(cr, cx, cy + 1, r * 2.1, palette::night);
    }
    TextStyle word{Font::LatoBlack, 19, tint, Align::Center, 2};
    const std::string label = say(symbol == Symbol::Note ? "NOTE" : "THINK");
    word.size = fittedSize(cr, label, word, w - 20);
    text(cr, label, cx, h - 20, word);
  };
}

// A square tab on the left carries the sign, with two lines of text to its right. At 166 by 50 the
// tab's side is 50 - 4 - 1 = 45, equal to the face's height, and the text starts at 2 + 45 + 9 =
// 56 with 102 of room. The 1 taken off the height lets the shadow show below the face.
DrawFunction cameraBadge(std::string kind, bool advantage) {
  return [=](cairo_t* cr, double w, double h) {
    const Color tint = advantage ? palette::good : palette::bad;
    const double m = 2;
    const double r = 9;
    fillRoundedRect(cr, m, m + 1.5, w - 2 * m, h - 2 * m, r, hex(0x000000, 0.4));
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 1, r);
    fillWith(cr, linearGradient(0, 0, 0, h, {{0, palette::graphite}, {1, palette::charcoal}}));
    // Coloured tab with a plus or a minus.
    const double tab = h - 2 * m - 1;
    {
      // The clip gives the tab the face's rounded corners on the left, while its right side,
      // inside the face, stays straight.
      SavedState saved{cr};
      roundedRect(cr, m, m, w - 2 * m, tab, r);
      cairo_clip(cr);
      cairo_rectangle(cr, m, m, tab, tab);
      fillWith(cr, linearGradient(0, m, 0, m + tab, {{0, tint.lighter(0.15)}, {1, tint.darker(0.1)}}));
    }
    const double cx = m + tab / 2;
    const double cy = m + tab / 2;
    setColor(cr, palette::white);
    // This bar alone is the minus; the upright added for an advantage turns it into a plus. Both
    // go into one path and one fill.
    cairo_rectangle(cr, cx - 11, cy - 2.5, 22, 5);
    if (advantage) {
      cairo_rectangle(cr, cx - 2.5, cy - 11, 5, 22);
    }
    cairo_fill(cr);
    roundedRect(cr, m + 0.5, m + 0.5, w - 2 * m - 1, tab - 1, r - 0.5);
    setColor(cr, tint.alpha(0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double x = m + tab + 9;
    const double maxW = w - x - 8;
    TextStyle k{Font::LatoBlack, 17, palette::paper};
    // The kinds known by their initials keep them in every language.
    const std::string name = kind.starts_with("DSL") ? kind : say(kind);
    // Name and verdict are fitted separately and may end up at different sizes, while their
    // baselines stay at 23 and 40. DSLR and DSLT match the prefix above and skip say; a new kind
    // beginning with DSL would skip it too.
    k.size = fittedSize(cr, name, k, maxW);
    text(cr, name, x, 23, k);
    const std::string verdict = say(advantage ? "Advantage" : "Disadvantage");
    TextStyle v{Font::SansBold, 13, tint.lighter(0.2)};
    v.size = fittedSize(cr, verdict, v, maxW);
    text(cr, verdict, x, 40, v);
  };
}

// --- keypad -------------------------------------------------------------------

// Keys sit on the keypad's mid-grey panel, 90 units apart: light faces with
// dark figures, amber while pressed.
DrawFunction keypadKey(std::string figure, bool pressed) {
  // figure also selects the drawing: a full stop gives a dot, del gives an icon, and other strings
  // are written as text. The ink does not change when pressed; the tone of the face and the drop
  // of 1.8 show that state.
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, 12, pressed ? Tone::Amber : Tone::Light, pressed);
    const double lift = pressed ? 1.8 : 0;
    const double cy = (h - 3) / 2 + lift;
    const Color ink = palette::night;
    if (figure == ".") {
      // 8 below the centre, at 46.5 on a key 80 high, so that the dot sits low like a decimal
      // point.
      circle(cr, w / 2, cy + 8, 5.5);
      setColor(cr, ink);
      cairo_fill(cr);
    } else if (figure == "del") {
      icons::backspace(cr, w / 2, cy, w * 0.5, ink);
    } else {
      textCentered(cr, figure, w / 2, cy, {Font::SansSemibold, 38, ink});
    }
  };
}

// These buttons come in one form only, so textButton is given false for pressed.
DrawFunction keypadAction(std::string label, Tone tone) {
  return [=](cairo_t* cr, double w, double h) {
    textButton(cr, w, h, say(label), tone, false, Font::SansBold, 20);
  };
}

// Gives 26 pictures: a resting and a pressed form for the ten digits, the dot and delete, then OK
// and Cancel once each. For 7 the names are num7.png and num7_P.png, without the images/ prefix
// used in interfacePictures.
std::vector<Picture> keypadPictures() {
  std::vector<Picture> pictures;
  const std::string note = "size chosen: keys are 90 units apart";
  for (int d = 0; d <= 9; ++d) {
    const std::string n = std::to_string(d);
    pictures.push_back({"num" + n + ".png", 80, 80, keypadKey(n, false), note});
    pictures.push_back({"num" + n + "_P.png", 80, 80, keypadKey(n, true), note});
  }
  pictures.push_back({"numDot.png", 80, 80, keypadKey(".", false), note});
  pictures.push_back({"numDot_P.png", 80, 80, keypadKey(".", true), note});
  pictures.push_back({"numDel.png", 80, 80, keypadKey("del", false), note});
  pictures.push_back({"numDel_P.png", 80, 80, keypadKey("del", true), note});
  const std::string action = "size chosen: centres 110 units apart on the 280-wide panel";
  // A width of 96 with centres 110 apart leaves 14 between the two buttons.
  pictures.push_back({"okBtn.png", 96, 44, keypadAction("OK", Tone::Amber), action});
  pictures.push_back({"cancelBtn.png", 96, 44, keypadAction("Cancel", Tone::Dark), action});
  return pictures;
}

// An entry holds the file name, width, height, drawing function and, for some, a note on the size.
// Several drawings mix fractions of the size with fixed coordinates, credits and languagePanel
// above all, so a new size here means checking the function as well.
std::vector<Picture> interfacePictures() {
  std::vector<Picture> p = {
      {"images/back.png", 150, 140, navButton(Nav::Back, false)},
      {"images/backhov.png", 150, 140, navButton(Nav::Back, true)},
      {"images/next.png", 150, 140, navButton(Nav::Next, false)},
      {"images/nexthov.png", 150, 140, navButton(Nav::Next, true)},
      {"images/home.png", 150, 140, navButton(Nav::Home, false)},
      {"images/homehov.png", 150, 140, navButton(Nav::Home, true)},
      {"images/nextoff.png", 150, 140, navButton(Nav::NextOff, false), "size of the next button it covers"},
      {"images/default.png", 155, 52, blankFace(false, false)},
      {"images/pressed.png", 155, 52, blankFace(true, false)},
      {"images/sensorbtn.png", 216, 52, blankFace(false, true)},
      {"images/sensorbtn_dn.png", 216, 52, blankFace(true, true)},
      {"images/croku.png", 58, 32, labelled("OK", Tone::Amber, false)},
      {"images/crokd.png", 58, 32, labelled("OK", Tone::Amber, true)},
      {"images/rateu.png", 110, 32, iconButton("Rate", starIcon, Tone::Dark, false, palette::amber)},
      {"images/rated.png", 110, 32, iconButton("Rate", starIcon, Tone::Dark, true, palette::amber)},
      {"images/reset.png", 103, 47,
       iconButton("Reset", icons::resetArrow, Tone::Dark, false, palette::amber)},
      {"images/resetdwn.png", 103, 47,
       iconButton("Reset", icons::resetArrow, Tone::Dark, true, palette::amber)},
      {"images/hint.png", 170, 39, iconButton("Hint", icons::bulb, Tone::Dark, false, palette::amber)},
      {"images/hintdwn.png", 170, 39, iconButton("Hint", icons::bulb, Tone::Dark, true, palette::amber)},
      {"images/sensormask.png", 220, 454,
       [](cairo_t* cr, double w, double h) {
         // White shows the list, black hides it; the black border keeps the
         // rows inside the rounded window.
         cairo_rectangle(cr, 0, 0, w, h);
         setColor(cr, hex(0x000000));
         cairo_fill(cr);
         // The inset of 3 leaves a white window of 214 by 448 in the 220 by 454 mask.
         fillRoundedRect(cr, 3, 3, w - 6, h - 6, metrics::radius, palette::white);
       },
       "size chosen: the widest list (220 by 454)"},
      {"images/menu.jpg", 1140, 722, lensBackground},
      {"images/title.png", 485, 214, title},
      {"images/expn.png", 127, 127, toolTile(Tool::Dof, false)},
      {"images/expp.png", 127, 127, toolTile(Tool::Dof, true)},
      {"images/evtn.png", 127, 127, toolTile(Tool::EvTable, false)},
      {"images/evtp.png", 127, 127, toolTile(Tool::EvTable, true)},
      {"images/evcn.png", 127, 127, toolTile(Tool::Stops, false)},
      {"images/evcp.png", 127, 127, toolTile(Tool::Stops, true)},
      {"images/quizn.png", 127, 127, toolTile(Tool::Quiz, false)},
      {"images/quizp.png", 127, 127, toolTile(Tool::Quiz, true)},
      {"images/tipsn.png", 127, 127, toolTile(Tool::Tips, false)},
      {"images/tipsp.png", 127, 127, toolTile(Tool::Tips, true)},
      {"images/camn.png", 127, 127, toolTile(Tool::Camera, false)},
      {"images/camp.png", 127, 127, toolTile(Tool::Camera, true)},
      {"images/lang_u.png", 120, 75, languageButton(false)},
      {"images/lang_d.png", 120, 75, languageButton(true)},
      {"images/fb.png", 64, 64, socialButton(false)},
      {"images/fb_d.png", 64, 64, socialButton(true)},
      {"images/arrow.png", 45, 38, arrow},
      {"images/bkg3.jpg", 1140, 722, listBackground},
      {"images/dn.png", 25, 25, statusDone},
      {"images/play.png", 25, 25, statusPlay},
      {"images/credits.png", 884, 584, credits},
      {"images/language.png", 884, 584, languagePanel},
      {"images/tips.png", 231, 256, tipsBadge},
      {"images/note.png", 106, 132, symbolBadge(Symbol::Note)},
      {"images/think.png", 106, 132, symbolBadge(Symbol::Think)},
      {"images/dslradv.png", 166, 50, cameraBadge("DSLR", true)},
      {"images/dslrdisadv.png", 166, 50, cameraBadge("DSLR", false)},
      {"images/pnsadv.png", 166, 50, cameraBadge("Point & Shoot", true)},
      {"images/pnsdisadv.png", 166, 50, cameraBadge("Point & Shoot", false)},
      {"images/milcadv.png", 166, 50, cameraBadge("Mirrorless", true)},
      {"images/milcdisadv.png", 166, 50, cameraBadge("Mirrorless", false)},
      {"images/dsltadv.png", 166, 50, cameraBadge("DSLT", true)},
      {"images/dsltdisadv.png", 166, 50, cameraBadge("DSLT", false)},
  };
  // The temporary vector lives until the loop ends and has no other user, so its pictures can be
  // moved out instead of copied.
  for (auto& k : keypadPictures()) {
    p.push_back(std::move(k));
  }
  return p;
}

// Being at namespace scope, this builds the whole list during start-up, when the order between
// source files is not fixed. The factories must therefore keep their calls to say inside the
// closures, as they do now, and not make them while the list is built.
const GroupRegistration registration{Group{"interface", interfacePictures()}};

}  // namespace
}  // namespace lumenary::artwork
