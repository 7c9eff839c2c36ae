// The metering chapter's pictures: the exposure value ladder, the reflected
// light photos, a white and a black subject turned grey by the meter, the
// compensation photos, the metering patterns over a garden render, the grey
// card, a demanding scene, metering and recomposing, and the exposure lock.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "garden.h"
#include "layers.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using garden::Shot;

// These paths have no leading slash. photoIn hands them unchanged to photo::framed, so what they
// are relative to is settled there.
constexpr const char* kColdRipple = "usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg";
constexpr const char* kPath = "usr/share/wallpapers/Path/contents/images/2560x1600.jpg";
constexpr const char* kDarkestHour = "usr/share/wallpapers/DarkestHour/contents/images/2560x1600.jpg";

// Middle grey: 18 % reflectance, in sRGB.
Color middleGrey() {
  // Cairo colours are display values, so the linear 0.18 goes through the sRGB curve first and
  // comes out near 0.46, about 118 of 255. Using 0.18 directly would draw a much darker grey.
  const double v = photo::toSrgb(0.18f);
  return {v, v, v, 1};
}

// The two ends must differ, because the direction is divided by the length. The colour, line width
// and round cap stay set in the context afterwards, so later strokes have to choose their own.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width = metrics::line) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double ux = (x1 - x0) / len;
  const double uy = (y1 - y0) / len;
  const double head = 5 + 3 * width;
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  // The shaft stops short of the tip so that its round cap stays hidden under the head. At width 3
  // the head is 14 long and the shaft ends 11.2 before the tip.
  cairo_line_to(cr, x1 - ux * head * 0.8, y1 - uy * head * 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y1);
  // The base corners lie 0.55 of the head length to either side, along the perpendicular (-uy,
  // ux). A head 14 long is therefore 15.4 wide.
  cairo_line_to(cr, x1 - ux * head - uy * head * 0.55, y1 - uy * head + ux * head * 0.55);
  cairo_line_to(cr, x1 - ux * head + uy * head * 0.55, y1 - uy * head - ux * head * 0.55);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Crops the middle of a photo to the picture's shape and presents it in the
// box (x, y, w, h).
void photoIn(cairo_t* cr, const std::string& file, double x, double y, double w, double h, double exposure,
             double vignette = 0.1) {
  // The photo is framed to w by h, the same size present() gets below, so it isn't stretched.
  // Since present() takes no position, the context is moved to (x, y) inside a saved state, and
  // the caller's origin survives.
  const photo::Image image = photo::framed(file, w, h);
  photo::Development dev;
  dev.exposure = exposure;
  dev.vignette = vignette;
  SavedState saved{cr};
  cairo_translate(cr, x, y);
  photo::present(cr, image, w, h, dev);
}

// The garden seen through a 35 mm lens at f/8: the scene the metering
// patterns are laid over.
Shot meteringShot(double w, double h, double lookX = 0) {
  Shot shot;
  shot.camera = {35, 36, 1.6, photo::exactFNumber(8)};
  // Keeps the exposure equal to f/2 at 1/4096 s: the time grows with the square of the f-number.
  // At f/8 that is 64 / 4 = 16 times as long, 1/256 s. A changed f-number is compensated here by
  // itself.
  shot.shutterSeconds = 1.0 / 4096 * (shot.camera.fNumber * shot.camera.fNumber / 4.0);
  shot.width = static_cast<int>(w * kPixelScale);
  shot.height = static_cast<int>(h * kPixelScale);
  shot.pots = garden::lessonPots();
  shot.horizonY = 0.45;
  // Turns the view sideways without touching the exposure settings, which is what drawRecompose
  // needs for its two frames.
  shot.lookX = lookX;
  return shot;
}

// The box should have the w and h that were given to meteringShot, as the render's pixel size was
// derived from them. The same shot also supplies the development, so the brightness follows its
// aperture and time.
void gardenIn(cairo_t* cr, const Shot& shot, double x, double y, double w, double h) {
  SavedState saved{cr};
  cairo_translate(cr, x, y);
  photo::present(cr, garden::render(shot), w, h, garden::development(shot));
}

// An amber tag at (x, y) no wider than maxWidth.
void label(cairo_t* cr, const std::string& words, double x, double y, double maxWidth) {
  // The 20 units are the padding, 10 on either side of the words. A maxWidth of 472 leaves 452 for
  // the text, and the tag then shrinks to the measured width. The words must already have been
  // through say().
  const TextStyle style{Font::SansBold, 16, palette::night, Align::Left, 0, maxWidth - 20};
  const double tw = textWidth(cr, words, style);
  fillRoundedRect(cr, x, y, tw + 20, 28, metrics::radiusSmall, palette::amber);
  text(cr, words, x + 10, y + 20, style);
}

// Rectangle and circle form one path. Under the even-odd rule the points inside the circle are
// enclosed twice and stay unpainted, so just the surroundings get dimmed. The saved state keeps
// that fill rule from reaching later fills.
void dimOutsideCircle(cairo_t* cr, double w, double h, double r) {
  SavedState saved{cr};
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, w, h);
  circle(cr, w / 2, h / 2, r);
  setColor(cr, palette::night.alpha(0.5));
  cairo_fill(cr);
}

void meterCircle(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// --- exposure value --------------------------------------------------------

void drawExposureValue(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, palette::graphite}, {1, palette::night}}));
  textCentered(cr, say("Exposure value"), w / 2, 28,
               {Font::Rounded, 24, palette::paper, Align::Center, 0, w - 20});
  struct Row {
    int ev;
    const char* scene;
  };
  const Row rows[] = {{15, "bright sun"}, {14, "hazy sun"}, {13, "cloudy"}, {12, "overcast"},
                      {11, "open shade"}, {10, "sunset"},   {9, "dusk"}};
  const double top = 58;
  // Seven rows share the height left under the title: (414 - 58 - 12) / 7 is about 49. The count 7
  // also stands in the loop, in the arrow test as 6 and in the rotated caption, so a new row means
  // changing all of them.
  const double rowH = (h - top - 12) / 7;
  for (int i = 0; i < 7; ++i) {
    const double y = top + i * rowH;
    // Linear light halves with each stop down.
    const float lin = 0.9f / static_cast<float>(1 << i);
    // The halving is done in linear light and converted afterwards. Row 0 has 0.9, shown as about
    // 0.95; row 1 has 0.45, shown as about 0.70; row 6 has 0.014, shown as about 0.12. Halving the
    // display value instead would darken the patches far too fast.
    const double v = photo::toSrgb(lin);
    fillRoundedRect(cr, 40, y + 4, 110, rowH - 8, metrics::radiusSmall, {v, v, v, 1});
    text(cr, "EV " + std::to_string(rows[i].ev), 170, y + rowH / 2 + 8, {Font::SansBold, 22, palette::amber});
    // The scene names are stored as plain keys and go through say() at drawing time. The width
    // limit of 180 ends the column at x = 445, just before the arrows at 455.
    text(cr, say(rows[i].scene), 265, y + rowH / 2 + 7,
         {Font::Sans, 19, palette::paper, Align::Left, 0, 180});
    // An arrow joins the middle of a row to the middle of the next, with a gap of 2 at both ends.
    // The last row has nothing below it, so it gets none.
    if (i < 6) {
      arrow(cr, 455, y + rowH / 2 + 2, 455, y + rowH * 1.5 - 2, palette::teal, 1.5);
    }
  }
  SavedState saved{cr};
  // The origin moves to the middle of the seven rows before the turn, so the caption can be
  // centred on (0, 0). After the quarter turn it reads upwards, and its width limit is measured
  // along the height of the ladder.
  cairo_translate(cr, 478, top + 3.5 * rowH);
  cairo_rotate(cr, -M_PI / 2);
  textCentered(cr, say("1\u00a0EV = 1 stop = half the light"), 0, 0,
               {Font::SansSemibold, 15, palette::teal, Align::Center, 0, 7 * rowH - 10});
}

// --- backgrounds -----------------------------------------------------------

void drawMeterBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 52, 0.78, 0.25);
  // A faint viewfinder frame with the spot circle and focus-point brackets.
  const double cx = w / 2;
  const double cy = h / 2;
  setColor(cr, palette::amber.alpha(0.10));
  cairo_set_line_width(cr, 2);
  circle(cr, cx, cy, 60);
  cairo_stroke(cr);
  circle(cr, cx, cy, 150);
  cairo_stroke(cr);
  const double fw = 420;
  const double fh = 270;
  const double arm = 40;
  // The signs mirror one corner into four. Subtracting sx * arm and sy * arm makes both arms point
  // back towards the centre, whichever corner is being drawn.
  for (double sx : {-1.0, 1.0}) {
    for (double sy : {-1.0, 1.0}) {
      const double x = cx + sx * fw;
      const double y = cy + sy * fh;
      cairo_move_to(cr, x - sx * arm, y);
      cairo_line_to(cr, x, y);
      cairo_line_to(cr, x, y - sy * arm);
    }
  }
  // One stroke paints all four brackets. The colour is nearly transparent, so painting the arms
  // separately would show a denser spot where they meet.
  cairo_stroke(cr);
}

// Two photos: a bright foggy pier and a dark forest, under the same kind of
// daylight, on the dark backdrop that carries the slide's text.
void drawReflected(cairo_t* cr, double w, double h) {
  // At a width of 1140 the photos start at x = 112 and x = 588, which leaves 36 between them,
  // centred in the picture.
  const double pw = 440;
  const double ph = 275;
  const double y = 62;
  const double xs[] = {w / 2 - pw - 18, w / 2 + 18};
  const char* files[] = {kColdRipple, kPath};
  const char* labels[] = {"light tones: much light reflected", "dark tones: little light reflected"};
  // Pictures and shapes go inside the layer, and the words are drawn after it; a new text belongs
  // in the second loop. The lambda's cr hides the outer one, so everything in here draws to the
  // context the layer passes in.
  wordlessLayer(cr, [&](cairo_t* cr) {
    backdrop(cr, w, h, 61, 0.5, 0.15);
    for (int i = 0; i < 2; ++i) {
      darkCard(cr, xs[i] - 8, y - 8, pw + 16, ph + 50);
      // Declared inside the loop so that the clip ends with each photo. Clips intersect, and a
      // clip left over from the first photo would hide the second completely.
      SavedState saved{cr};
      roundedRect(cr, xs[i], y, pw, ph, metrics::radiusSmall);
      cairo_clip(cr);
      photoIn(cr, files[i], xs[i], y, pw, ph, 1.0, 0.08);
    }
  });
  for (int i = 0; i < 2; ++i) {
    textCentered(cr, say(labels[i]), xs[i] + pw / 2, y + ph + 20,
                 {Font::SansSemibold, 16, palette::amber, Align::Center, 0, pw - 10});
  }
}

// A sunny snowfield exposed with positive compensation: the snow is white.
void drawSnow(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The scene is painted from back to front: sky, hills, pines, near snow, drifts, tree, glare.
  // Later shapes cover earlier ones, so the order of the blocks matters.
  fillWith(cr, linearGradient(0, 0, 0, h * 0.45, {{0, hex(0x8fbbe6)}, {1, hex(0xdcecf8)}}));
  // The fixed seed gives the same picture on each run. Pines and drifts share this sequence, three
  // numbers per pine and then two per drift, so an extra draw or another pine moves everything
  // drawn from it afterwards.
  Random rnd(13);
  // Far hills.
  setColor(cr, hex(0xe6eef6));
  cairo_move_to(cr, 0, h * 0.46);
  // Two sine waves of different length make an uneven ridge. The step of 20 divides the width of
  // 1140 exactly, so the last point falls on the right edge.
  for (double x = 0; x <= w; x += 20) {
    cairo_line_to(cr, x, h * 0.42 + 18 * std::sin(x / 130) + 10 * std::sin(x / 47 + 1));
  }
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  // A line of dark pines on the far slope.
  for (int i = 0; i < 44; ++i) {
    const double x = rnd.uniform(0, w);
    // The foot of a pine lies between about 335 and 347 at a height of 722. The near snowfield
    // starts at 361 and is painted later, so it doesn't cut the trees off.
    const double base = h * 0.47 + rnd.uniform(-4, 8);
    const double th = rnd.uniform(26, 60);
    setColor(cr, hex(0x23382e));
    cairo_move_to(cr, x, base - th);
    cairo_line_to(cr, x + th * 0.22, base);
    cairo_line_to(cr, x - th * 0.22, base);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Near snowfield with soft blue shadows of the drifts.
  cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
  fillWith(cr, linearGradient(0, h * 0.5, 0, h, {{0, hex(0xf4f7fb)}, {1, hex(0xffffff)}}));
  for (int i = 0; i < 7; ++i) {
    const double y = h * (0.56 + 0.065 * i);
    const double x = rnd.uniform(-200, w * 0.6);
    const double len = rnd.uniform(380, 700);
    cairo_move_to(cr, x, y);
    // Two curves between the same end points make a flat lens, arched more above than below. The
    // gradient starts transparent at the top, so the upper edge melts into the snow and the lower
    // edge carries the shadow.
    cairo_curve_to(cr, x + len * 0.3, y - 22, x + len * 0.7, y - 22, x + len, y);
    cairo_curve_to(cr, x + len * 0.7, y + 8, x + len * 0.3, y + 8, x, y);
    fillWith(cr, linearGradient(0, y - 22, 0, y + 8, {{0, hex(0xc9d9ec, 0.0)}, {1, hex(0xb9cde6, 0.7)}}));
  }
  // A single tree nearer, and its shadow on the snow.
  const double tx = w * 0.72;
  const double ty = h * 0.78;
  setColor(cr, hex(0xaec4e0, 0.8));
  // The shadow is painted before the tree so that the trunk's foot covers the place where the two
  // meet.
  cairo_move_to(cr, tx - 8, ty);
  cairo_line_to(cr, tx - 240, ty + 50);
  cairo_line_to(cr, tx - 230, ty + 62);
  cairo_line_to(cr, tx + 8, ty + 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, hex(0x1d3128));
  for (int t = 0; t < 5; ++t) {
    // A tier is 80 high but starts just 42 below the one before, so neighbours overlap by 38 and
    // no sky shows between them. The half width grows from 30 to 94.
    const double top = ty - 250 + t * 42;
    const double half = 30 + t * 16;
    cairo_move_to(cr, tx, top);
    cairo_line_to(cr, tx + half, top + 80);
    cairo_line_to(cr, tx - half, top + 80);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Runs from 40 above the ground point to 2 below it. It comes after the tiers, so its upper part
  // shows in front of the lowest one.
  fillRoundedRect(cr, tx - 7, ty - 40, 14, 42, 3, hex(0x3a2a1e));
  // Sun glare at the top.
  circle(cr, w * 0.18, h * 0.1, 160);
  fillWith(cr, radialGradient(w * 0.18, h * 0.1, 0, 160, {{0, hex(0xffffff, 0.9)}, {1, hex(0xffffff, 0)}}));
}

// A dark lake at dusk, kept dark by negative compensation.
void drawDarkLake(cairo_t* cr, double w, double h) { photoIn(cr, kDarkestHour, 0, 0, w, h, 0.8, 0.2); }

// Bright sky and dark land side by side: a sunset over silhouetted hills.
void drawDemanding(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.58;
  cairo_rectangle(cr, 0, 0, w, horizon);
  fillWith(cr, linearGradient(
                   0, 0, 0, horizon,
                   {{0, hex(0x3d5a8a)}, {0.45, hex(0xe8a25a)}, {0.85, hex(0xffe2a8)}, {1, hex(0xfff4d8)}}));
  const double sx = w * 0.64;
  const double sy = horizon - 40;
  // The glow reaches 220 below the horizon. The water is painted next and covers that part, so the
  // glow ends at the waterline.
  circle(cr, sx, sy, 260);
  fillWith(cr, radialGradient(sx, sy, 0, 260,
                              {{0, hex(0xffffff, 1)}, {0.12, hex(0xfff6d0, 0.95)}, {1, hex(0xffd08a, 0)}}));
  // Water with the sun's path.
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  fillWith(cr, linearGradient(0, horizon, 0, h, {{0, hex(0x8a6a4a)}, {1, hex(0x1a1612)}}));
  Random rnd(7);
  // The streaks widen and fade towards the viewer: opacity falls from 0.8 to about 0.09 over the
  // 60 steps. The clamp at zero would start to matter beyond 66 steps. The nearer streaks are
  // later covered by the dark foreground.
  for (int i = 0; i < 60; ++i) {
    const double y = horizon + 6 + i * 4.5;
    const double half = 10 + i * 1.8 + rnd.uniform(0, 30);
    setColor(cr, hex(0xffe6b0, std::max(0.0, 0.8 - i * 0.012)));
    cairo_rectangle(cr, sx - half + rnd.uniform(-12, 12), y, 2 * half, 1.6);
    cairo_fill(cr);
  }
  // Dark hills on the left and right, a tree and a boat in silhouette.
  setColor(cr, hex(0x0c0a0a));
  cairo_move_to(cr, 0, horizon - 160);
  cairo_curve_to(cr, 160, horizon - 210, 320, horizon - 60, 470, horizon - 10);
  cairo_line_to(cr, 470, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The foreground bank crosses the whole width and is painted after the water, so it closes the
  // bottom of the picture and hides the lower end of the sun's path.
  cairo_move_to(cr, 0, h * 0.8);
  cairo_curve_to(cr, w * 0.4, h * 0.74, w * 0.7, h * 0.86, w, h * 0.78);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, w - 200, horizon + 4);
  cairo_curve_to(cr, w - 120, horizon - 40, w - 40, horizon - 50, w, horizon - 60);
  cairo_line_to(cr, w, horizon + 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Tree on the left hill.
  const double tx = 250;
  const double ty = horizon - 130;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 12);
  // The trunk starts about 16 below the outline of the left hill at this x. Both have the same
  // colour, so the overlap is invisible and no gap opens under the tree.
  cairo_move_to(cr, tx, ty + 30);
  cairo_line_to(cr, tx + 6, ty - 120);
  cairo_stroke(cr);
  // The circles scatter around a point 30 above the top of the trunk and are large enough to merge
  // into one crown. Their colour is still the one set for the hills.
  for (int i = 0; i < 26; ++i) {
    circle(cr, tx + rnd.uniform(-90, 90), ty - 150 + rnd.uniform(-55, 45), rnd.uniform(22, 40));
    cairo_fill(cr);
  }
  // Boat.
  const double bx = sx - 170;
  const double by = horizon + 60;
  // The hull spans about x = 490 to 630 at a width of 1140, just clear of the left hill, which
  // ends at 470. A boat moved further left would vanish into it.
  cairo_move_to(cr, bx - 70, by);
  cairo_line_to(cr, bx + 70, by);
  cairo_line_to(cr, bx + 50, by + 16);
  cairo_line_to(cr, bx - 55, by + 16);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, bx, by - 90);
  cairo_stroke(cr);
}

// --- white and black subjects ---------------------------------------------

void paperSheet(cairo_t* cr, double x, double y, double w, double h, Color tone, std::uint32_t seed) {
  fillRoundedRect(cr, x, y, w, h, metrics::radiusSmall, tone);
  // Soft folds, the same on the scene and on the photo.
  Random rnd(seed);
  // The folds can run past the edges of the sheet, so they are clipped to its rounded shape. The
  // state is restored on return, which lets the next sheet be drawn elsewhere.
  SavedState saved{cr};
  roundedRect(cr, x, y, w, h, metrics::radiusSmall);
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) {
    // Positions depend on the seed and the width, never on the tone. Two sheets of the same size
    // and seed therefore show identical folds.
    const double fx = x + rnd.uniform(0.1, 0.9) * w;
    cairo_move_to(cr, fx, y);
    cairo_line_to(cr, fx + rnd.uniform(-60, 60), y + h);
    // The second lower corner has its own random offset, so the band may end up to 160 wide or
    // cross over itself. At 5 % black either shape reads as a soft crease.
    cairo_line_to(cr, fx + rnd.uniform(-60, 60) + 40, y + h);
    cairo_line_to(cr, fx + 30, y);
    cairo_close_path(cr);
    setColor(cr, hex(0x000000, 0.05));
    cairo_fill(cr);
  }
}

// The layout has fixed heights and takes just the width from the caller. The verdict is a plain
// key that goes through say() here, so callers must not translate it first.
void subjectDiagram(cairo_t* cr, double w, Color subject, const std::string& verdict) {
  const double pw = 290;
  const double ph = 300;
  const double y = 44;
  const double left = 10;
  const double right = w - 10 - pw;
  darkCard(cr, left - 6, y - 40, pw + 12, ph + 94);
  darkCard(cr, right - 6, y - 40, pw + 12, ph + 94);
  textCentered(cr, say("The scene"), left + pw / 2, y - 18,
               {Font::SansSemibold, 18, palette::paper, Align::Center, 0, pw - 10});
  textCentered(cr, say("The photo"), right + pw / 2, y - 18,
               {Font::SansSemibold, 18, palette::paper, Align::Center, 0, pw - 10});
  paperSheet(cr, left, y, pw, ph, subject, 3);
  // The photo is middle grey whatever the subject was: white 0xfbfbf8 and black 0x121212 end in
  // the same tone. Size and seed match the scene's sheet, so the folds show that it is the same
  // paper.
  paperSheet(cr, right, y, pw, ph, middleGrey(), 3);
  textCentered(cr, say(verdict), right + pw / 2, y + ph + 28,
               {Font::SansBold, 19, palette::bad, Align::Center, 0, pw - 10});
  textCentered(cr, say("as it is"), left + pw / 2, y + ph + 28,
               {Font::SansSemibold, 17, palette::mist, Align::Center, 0, pw - 10});
  // The meter between them.
  const double cx = w / 2;
  const double cy = y + ph / 2 - 20;
  circle(cr, cx, cy, 46);
  setColor(cr, palette::charcoal);
  cairo_fill_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, 1.5);
  // Angles grow clockwise because y points down, so 1.15 pi to 1.85 pi is the arc over the top,
  // symmetrical about straight up. The needle below starts from the same centre and points to the
  // middle of the scale.
  cairo_arc(cr, cx, cy + 14, 30, M_PI * 1.15, M_PI * 1.85);
  cairo_stroke(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, cx, cy + 14);
  cairo_line_to(cr, cx, cy - 20);
  cairo_stroke(cr);
  textCentered(cr, "0", cx, cy + 28, {Font::SansBold, 12, palette::paper, Align::Center});
  // Passes under the dial, whose radius is 46, and keeps 2 units away from the card edges on both
  // sides.
  arrow(cr, left + pw + 8, cy + 70, right - 8, cy + 70, palette::amber, 3);
  // The room between the two cards.
  const double between = right - left - pw - 12;
  // At a width of 719 the gap between the cards is 107, so the dial of 92 fits and both captions
  // get the gap as their width limit.
  textCentered(cr, say("meter"), cx, cy + 98,
               {Font::SansSemibold, 16, palette::amber, Align::Center, 0, between});
  textCentered(cr, say("makes it grey"), cx, cy + 120,
               {Font::SansSemibold, 16, palette::amber, Align::Center, 0, between});
}

void drawWhite(cairo_t* cr, double w, double /*h*/) {
  subjectDiagram(cr, w, hex(0xfbfbf8), "2 stops too dark");
}
void drawBlack(cairo_t* cr, double w, double /*h*/) {
  subjectDiagram(cr, w, hex(0x121212), "2 stops too bright");
}

// --- metering patterns -----------------------------------------------------

void drawCentre(cairo_t* cr, double w, double h) {
  wordlessLayer(cr, [&](cairo_t* cr) {
    gardenIn(cr, meteringShot(w, h), 0, 0, w, h);
    cairo_rectangle(cr, 0, 0, w, h);
    // The tint fades gradually because this pattern weights the whole frame instead of cutting it
    // off. Its radius of 300 nearly reaches the corners, which are about 312 from the centre.
    fillWith(cr, radialGradient(w / 2, h / 2, 0, w * 0.6,
                                {{0, palette::amber.alpha(0.45)},
                                 {0.45, palette::amber.alpha(0.2)},
                                 {1, palette::night.alpha(0.35)}}));
    meterCircle(cr, w / 2, h / 2, h * 0.32);
  });
  // Being 28 high, the tag leaves 14 below it, the same as its distance from the left edge.
  label(cr, say("Centre-weighted"), 14, h - 42, w - 28);
}

// A metering pattern that reads a circle of `share` of the frame in the
// middle, the rest dimmed.
void meteredCircle(cairo_t* cr, double w, double h, double share, const char* name) {
  wordlessLayer(cr, [&](cairo_t* cr) {
    gardenIn(cr, meteringShot(w, h), 0, 0, w, h);
    // Solves pi * r * r = share * w * h, so the circle has the stated share of the frame's area.
    // In a frame of 500 by 374, a share of 0.03 gives a radius of about 42 and 0.10 about 77.
    const double r = std::sqrt(share * w * h / M_PI);
    dimOutsideCircle(cr, w, h, r);
    meterCircle(cr, w / 2, h / 2, r);
  });
  label(cr, say(name), 14, h - 42, w - 28);
}

// The share and the percentage in the caption are separate values and have to be changed together.
void drawSpot(cairo_t* cr, double w, double h) { meteredCircle(cr, w, h, 0.03, "Spot: about 3\u00a0%"); }

void drawPartial(cairo_t* cr, double w, double h) { meteredCircle(cr, w, h, 0.10, "Partial: about 10\u00a0%"); }

// Zones tinted by the brightness the render really has in each of them.
void drawZone(cairo_t* cr, double w, double h) {
  wordlessLayer(cr, [&](cairo_t* cr) {
    const Shot shot = meteringShot(w, h);
    // One render serves twice: it is presented as the picture and then measured, so the tints
    // belong to exactly what is shown. gardenIn would not hand the image back.
    const photo::Image image = garden::render(shot);
    {
      SavedState saved{cr};
      photo::present(cr, image, w, h, garden::development(shot));
    }
    const int cols = 8;
    const int rows = 6;
    const double zw = w / cols;
    const double zh = h / rows;
    // Each zone's mean luminance, then a tint from the darkest to the brightest.
    std::vector<double> means;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        double sum = 0;
        int n = 0;
        // Zones are laid out in drawing units, while the image is in pixels, hence the factor
        // kPixelScale. Reading every fourth pixel in both directions is enough for a mean and
        // costs a sixteenth of the work.
        const int x0 = static_cast<int>(c * zw * kPixelScale);
        const int y0 = static_cast<int>(r * zh * kPixelScale);
        for (int y = y0; y < y0 + static_cast<int>(zh * kPixelScale); y += 4) {
          for (int x = x0; x < x0 + static_cast<int>(zw * kPixelScale); x += 4) {
            const float* p = image.at(std::min(x, image.width - 1), std::min(y, image.height - 1));
            // The Rec. 709 weights turn linear red, green and blue into luminance; green counts
            // most.
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++n;
          }
        }
        // The logarithm turns the mean into stops, so equal ratios of light become equal steps of
        // tint. The floor of 1e-4 keeps a black or empty zone finite, at about -13.3.
        means.push_back(std::log2(std::max(1e-4, n ? sum / n : 0)));
      }
    }
    const auto [lo, hi] = std::minmax_element(means.begin(), means.end());
    // If all zones are equally bright the range would be zero. The small minimum avoids dividing
    // by it, and t is then 0 throughout.
    const double range = std::max(1e-6, *hi - *lo);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        // The index follows the row by row order in which the means were added. With means from -6
        // to -2, a zone at -4 gets t = 0.5 and an opacity of 0.05 + 0.225 = 0.275.
        const double t = (means[static_cast<std::size_t>(r * cols + c)] - *lo) / range;
        roundedRect(cr, c * zw + 3, r * zh + 3, zw - 6, zh - 6, 4);
        setColor(cr, palette::amber.alpha(0.05 + 0.45 * t));
        cairo_fill_preserve(cr);
        setColor(cr, palette::amber.alpha(0.9));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
      }
    }
  });
  label(cr, say("Zone metering"), 14, h - 42, w - 28);
}

void drawGreyCard(cairo_t* cr, double w, double h) {
  // The card, held in the light in front of the pots.
  const auto onCard = [&](cairo_t* cr) {
    // Moves the origin to the card's centre and tilts it about 3.4 degrees anticlockwise. The
    // change isn't undone here, so callers need a saved state of their own. Card and caption both
    // use it, which keeps them aligned.
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_rotate(cr, -0.06);
  };
  wordlessLayer(cr, [&](cairo_t* cr) {
    gardenIn(cr, meteringShot(w, h), 0, 0, w, h);
    SavedState saved{cr};
    onCard(cr);
    softShadow(cr, -95, -70, 190, 140, 4, 8, 4, 0.45);
    fillRoundedRect(cr, -95, -70, 190, 140, 4, middleGrey());
    // Fingers holding it.
    fillRoundedRect(cr, -110, 10, 30, 16, 8, hex(0xd9a47f));
    // Like the finger above, this one straddles the card's left edge at -95, so it seems to grip
    // the card.
    fillRoundedRect(cr, -112, 28, 32, 16, 8, hex(0xcf9872));
    circle(cr, 0, -8, 26);
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  });
  // The tilt used in the layer ended with its saved state, so it is applied once more for the
  // caption, which sits below the amber circle.
  SavedState saved{cr};
  onCard(cr);
  textCentered(cr, say("18\u00a0% grey"), 0, 48, {Font::SansBold, 18, palette::paper, Align::Center, 0, 180});
}

// --- recompose and lock ----------------------------------------------------

void lockGlyph(cairo_t* cr, double cx, double cy, double s, Color c) {
  setColor(cr, c);
  cairo_set_line_width(cr, 2.4 * s);
  // The arc runs over the top from left to right and the path goes on down the right leg; the left
  // leg is a separate line. Both legs end 1 * s inside the body, which is painted last and hides
  // their ends. So cy is the top edge of the body, not the middle of the glyph.
  cairo_arc(cr, cx, cy - 3 * s, 6 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 6 * s, cy + 1 * s);
  cairo_move_to(cr, cx - 6 * s, cy + 1 * s);
  cairo_line_to(cr, cx - 6 * s, cy - 3 * s);
  cairo_stroke(cr);
  fillRoundedRect(cr, cx - 9 * s, cy, 18 * s, 13 * s, 2.5 * s, c);
}

void drawRecompose(cairo_t* cr, double w, double h) {
  const double pw = 288;
  const double ph = 216;
  const double y = 62;
  const double xs[] = {0, w - pw - 12};
  const char* titles[] = {"Meter and lock", "Recompose and shoot"};
  // Centre the first pot, then swing it to the left third.
  const double looks[] = {-0.13, 0.14};
  wordlessLayer(cr, [&](cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
      darkCard(cr, xs[i], 0, pw + 12, h);
      {
        SavedState saved{cr};
        roundedRect(cr, xs[i] + 6, y, pw, ph, metrics::radiusSmall);
        cairo_clip(cr);
        // The frames differ only in lookX. Aperture and time are the same in both, so the picture
        // itself shows an exposure that stays locked while the view moves.
        gardenIn(cr, meteringShot(pw, ph, looks[i]), xs[i] + 6, y, pw, ph);
      }
      // The metering circle belongs to the first step alone, whereas the lock appears in both
      // frames because the exposure is still held in the second.
      if (i == 0) {
        circle(cr, xs[i] + 6 + pw / 2, y + ph / 2, 14);
        setColor(cr, palette::amber);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      lockGlyph(cr, xs[i] + 6 + pw - 26, y + 26, 1.0, palette::amber);
    }
    arrow(cr, pw + 14, y + ph / 2, xs[1] - 4, y + ph / 2, palette::amber, 3);
  });
  for (int i = 0; i < 2; ++i) {
    text(cr, std::to_string(i + 1) + "  " + say(titles[i]), xs[i] + 16, 36,
         {Font::SansBold, 19, palette::amber, Align::Left, 0, pw - 14});
  }
  const TextStyle body{Font::Sans, 16, palette::paper};
  // The text box takes what is left under the photo: it starts at 296 and, at a height of 425, is
  // 119 high with a margin of 10 below.
  const double bodyTop = y + ph + 18;
  textBox(cr, say("Point the centre at the subject and press AE-L."), xs[0] + 16, bodyTop, pw - 20,
          h - bodyTop - 10, body, VAlign::Top, 1.375);
  textBox(cr, say("The exposure stays locked while you reframe."), xs[1] + 16, bodyTop, pw - 20,
          h - bodyTop - 10, body, VAlign::Top, 1.375);
}

void drawExposureLock(cairo_t* cr, double w, double h) {
  // AE-L button on the camera's back.
  const double cx = 64;
  const double cy = 54;
  fillRoundedRect(cr, 8, 4, 112, 100, 16, palette::charcoal.alpha(0.92));
  circle(cr, cx, cy, 34);
  // The bright centre sits up and to the left of the button's middle, which makes it look domed
  // and lit from above.
  fillWith(cr, radialGradient(cx - 8, cy - 10, 4, 36, {{0, hex(0x3c3f46)}, {1, hex(0x14151a)}}));
  circle(cr, cx, cy, 34);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  textCentered(cr, "AE-L", cx, cy - 6, {Font::SansBold, 17, palette::paper, Align::Center});
  lockGlyph(cr, cx, cy + 10, 0.7, palette::amber);
  textCentered(cr, say("lock button"), cx, h - 16,
               {Font::SansSemibold, 15, palette::paper, Align::Center, 0, 120});
  // The panels end at x = 120 and begin again at 166, so the word has 46 units; its limit is 44.
  textCentered(cr, say("or"), w / 2 - 10, 54, {Font::SansSemibold, 16, palette::mist, Align::Center, 0, 44});
  // Shutter button, half pressed.
  const double bx = 228;
  fillRoundedRect(cr, bx - 62, 4, 124, 100, 16, palette::charcoal.alpha(0.92));
  // The collar is painted before the button, whose lower 2 units overlap it, so the button seems
  // to sit in it. The arrow ends 6 above the button's top.
  fillRoundedRect(cr, bx - 40, 66, 80, 16, 6, palette::slate);
  auto face = linearGradient(0, 46, 0, 70, {{0, palette::paper}, {1, palette::mist}});
  roundedRect(cr, bx - 30, 50, 60, 18, 8);
  fillWith(cr, face);
  arrow(cr, bx, 14, bx, 44, palette::amber, 3);
  textCentered(cr, "½", bx + 22, 28, {Font::SansBold, 18, palette::amber, Align::Center});
  textCentered(cr, say("half-press"), bx, h - 16,
               {Font::SansSemibold, 15, palette::paper, Align::Center, 0, 150});
}

// Constructing this object at program start adds the group, and nothing else refers to it by name.
// The sizes are part of the layouts: many functions use fixed coordinates that suit the width and
// height given here, so a new size means checking its function.
const GroupRegistration registration{Group{"meter",
                                           {
                                               {"images/expval.jpg", 500, 414, drawExposureValue},
                                               {"images/meter.jpg", 1140, 722, drawMeterBackground},
                                               {"images/reflected.jpg", 1140, 722, drawReflected},
                                               {"images/white.png", 719, 444, drawWhite},
                                               {"images/black.png", 719, 444, drawBlack},
                                               {"images/evcompplus.jpg", 1140, 722, drawSnow},
                                               {"images/evcompminus.jpg", 1140, 722, drawDarkLake},
                                               {"images/center.jpg", 500, 374, drawCentre},
                                               {"images/spot.jpg", 500, 374, drawSpot},
                                               {"images/partial.jpg", 500, 374, drawPartial},
                                               {"images/zone.jpg", 500, 374, drawZone},
                                               {"images/gray.jpg", 500, 374, drawGreyCard},
                                               {"images/demanding.jpg", 1140, 722, drawDemanding},
                                               {"images/recompose.jpg", 627, 425, drawRecompose},
                                               {"images/explock.png", 308, 138, drawExposureLock},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
