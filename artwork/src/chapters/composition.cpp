// The composition lesson's photographs: real photos from the photo packages,
// cropped so that each shows its rule, small copies with the rule drawn over
// them (thirds grid, horizon line, diagonals), a rendered portrait and a
// diagram of viewpoints.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr const char* kWallpapers = "usr/share/wallpapers/";

std::string wallpaper(const std::string& name) {
  return std::string(kWallpapers) + name + "/contents/images/2560x1600.jpg";
}

// A crop of the photo with the picture's aspect ratio: `zoom` of the largest
// such crop, its centre at (cx, cy) as shares of the photo, kept inside it.
photo::Image framed(const std::string& file, double w, double h, double cx, double cy, double zoom) {
  const photo::Image source = photo::load(file);
  double cropW = source.width;
  double cropH = cropW * h / w;
  if (cropH > source.height) {
    cropH = source.height;
    cropW = cropH * w / h;
  }
  cropW *= zoom;
  cropH *= zoom;
  const double x = std::clamp(cx * source.width - cropW / 2, 0.0, source.width - cropW);
  const double y = std::clamp(cy * source.height - cropH / 2, 0.0, source.height - cropH);
  return photo::crop(source, x, y, cropW, cropH, static_cast<int>(w * kPixelScale),
                     static_cast<int>(h * kPixelScale));
}

struct Framing {
  const char* name;  // the wallpaper folder
  double cx, cy, zoom;
  double exposure;
  double vignette;
};

void show(cairo_t* cr, const Framing& f, double w, double h) {
  photo::Development dev;
  dev.exposure = f.exposure;
  dev.vignette = f.vignette;
  photo::present(cr, framed(wallpaper(f.name), w, h, f.cx, f.cy, f.zoom), w, h, dev);
}

DrawFunction photoOf(Framing f) {
  return [=](cairo_t* cr, double w, double h) { show(cr, f, w, h); };
}

// A thin dark edge so that a small copy stands off the photo behind it.
void printEdge(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Lines with a faint dark casing so they read on light and dark areas.
void guide(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, width + 1.5);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void thirdsGrid(cairo_t* cr, double w, double h) {
  for (int i = 1; i < 3; ++i) {
    guide(cr, w * i / 3, 0, w * i / 3, h, hex(0xf4efe6, 0.85), 1.2);
    guide(cr, 0, h * i / 3, w, h * i / 3, hex(0xf4efe6, 0.85), 1.2);
  }
}

void crossing(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 9);
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The kite photo: the kite sits where the right third line meets the upper one.
constexpr Framing kKite{"Kite", 0.56, 0.52, 0.8, 1.0, 0.1};
// The lakeside at sunset, the far shore on the upper third line under the
// boats of a striking foreground.
constexpr Framing kHorizon{"EveningGlow", 0.5, 0.543, 0.8, 1.0, 0.12};

void drawThirdsSmall(cairo_t* cr, double w, double h) {
  show(cr, kKite, w, h);
  thirdsGrid(cr, w, h);
  crossing(cr, w * 2 / 3, h / 3);
  printEdge(cr, w, h);
}

void drawHorizonSmall(cairo_t* cr, double w, double h) {
  show(cr, kHorizon, w, h);
  thirdsGrid(cr, w, h);
  guide(cr, 6, h / 3, w - 6, h / 3, palette::amber, 2.5);
  printEdge(cr, w, h);
}

// Planks on a jetty running from corner to corner.
constexpr Framing kPlanks{"BytheWater", 0.5, 0.55, 1.0, 1.0, 0.12};

void drawDiagonalSmall(cairo_t* cr, double w, double h) {
  show(cr, kPlanks, w, h);
  // The plank edges run from the lower left up toward the right.
  guide(cr, w * 0.02, h * 0.83, w * 0.98, h * 0.46, palette::amber, 2.5);
  guide(cr, w * 0.06, h * 0.99, w * 0.98, h * 0.62, palette::amber, 2.5);
  printEdge(cr, w, h);
}

// A tilted frame: the photo turned by 12 degrees and enlarged until it fills
// the picture again.
void drawDutch(cairo_t* cr, double w, double h) {
  const double angle = -12 * std::numbers::pi / 180;
  const double grow = std::cos(angle) + (w / h) * std::abs(std::sin(angle)) + 0.02;
  SavedState saved{cr};
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, angle);
  cairo_scale(cr, grow, grow);
  cairo_translate(cr, -w / 2, -h / 2);
  show(cr, {"ColorfulCups", 0.5, 0.5, 1.0, 1.0, 0.0}, w, h);
}

// A rendered head-and-shoulders portrait: the eyes on the upper third line,
// the face turned to the right, where the open space is, before a garden that
// the long lens melts into soft light.
void drawPortrait(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const double s = kPixelScale;
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    auto sky = linearGradient(0, 0, 0, ph, {{0, hex(0x9cc3d8)}, {0.45, hex(0x7fa86a)}, {1, hex(0x3d5a2e)}});
    cairo_rectangle(c, 0, 0, pw, ph);
    fillWith(c, sky);
    Random random(81);
    for (int i = 0; i < 40; ++i) {
      const double x = random.uniform(0, pw);
      const double y = random.uniform(ph * 0.2, ph);
      circle(c, x, y, random.uniform(40, 140) * s);
      setColor(c, i % 3 == 0 ? hex(0x2f4a24, 0.7) : hex(0x8fb45a, 0.5));
      cairo_fill(c);
    }
  });
  photo::blur(image, 22 * s);
  Random lights(5);
  for (int i = 0; i < 26; ++i) {
    const double x = lights.uniform(0, pw);
    const double y = lights.uniform(0, ph * 0.7);
    const float e = static_cast<float>(lights.uniform(1.5, 5) * 1e3);
    photo::addLight(image, x, y, lights.uniform(40, 90) * s, {e, e * 0.95f, e * 0.7f});
  }
  const double headX = w * 0.36, eyeY = h / 3;
  photo::Image person = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, s, s);
    // Shoulders and a knitted jumper.
    cairo_move_to(c, headX - 230, h);
    cairo_curve_to(c, headX - 220, h - 150, headX - 130, h - 190, headX - 40, h - 200);
    cairo_line_to(c, headX + 60, h - 200);
    cairo_curve_to(c, headX + 150, h - 190, headX + 230, h - 150, headX + 250, h);
    cairo_close_path(c);
    auto jumper = linearGradient(headX - 230, 0, headX + 250, 0,
                                 {{0, hex(0x8a2f2a)}, {0.6, hex(0xc0473c)}, {1, hex(0x7a2822)}});
    fillWith(c, jumper);
    // Neck.
    cairo_rectangle(c, headX - 28, eyeY + 110, 62, 110);
    setColor(c, hex(0xc98e6e));
    cairo_fill(c);
    // Hair behind the head.
    cairo_save(c);
    cairo_translate(c, headX - 8, eyeY + 10);
    cairo_scale(c, 118, 150);
    cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(c);
    setColor(c, hex(0x3b2418));
    cairo_fill(c);
    // Face, turned a little to the right.
    cairo_save(c);
    cairo_translate(c, headX + 10, eyeY + 22);
    cairo_scale(c, 88, 118);
    cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(c);
    auto skin = radialGradient(headX + 40, eyeY - 10, 10, 150, {{0, hex(0xf0c4a4)}, {1, hex(0xc58a68)}});
    fillWith(c, skin);
    // Fringe.
    cairo_move_to(c, headX - 82, eyeY - 10);
    cairo_curve_to(c, headX - 70, eyeY - 120, headX + 60, eyeY - 130, headX + 100, eyeY - 40);
    cairo_curve_to(c, headX + 40, eyeY - 80, headX - 20, eyeY - 70, headX - 82, eyeY - 10);
    setColor(c, hex(0x3b2418));
    cairo_fill(c);
    // Eyes on the third line, looking right.
    for (double ex : {headX - 16, headX + 48}) {
      cairo_save(c);
      cairo_translate(c, ex, eyeY);
      cairo_scale(c, 14, 7);
      cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(c);
      setColor(c, hex(0xf6efe8));
      cairo_fill(c);
      circle(c, ex + 5, eyeY, 6);
      setColor(c, hex(0x3a2a1c));
      cairo_fill(c);
      circle(c, ex + 7, eyeY - 2, 1.8);
      setColor(c, hex(0xffffff));
      cairo_fill(c);
      cairo_move_to(c, ex - 16, eyeY - 15);
      cairo_curve_to(c, ex - 6, eyeY - 22, ex + 8, eyeY - 22, ex + 16, eyeY - 16);
      setColor(c, hex(0x3b2418));
      cairo_set_line_width(c, 4);
      cairo_stroke(c);
    }
    // Nose and a smile.
    cairo_move_to(c, headX + 20, eyeY + 8);
    cairo_curve_to(c, headX + 30, eyeY + 40, headX + 32, eyeY + 48, headX + 20, eyeY + 52);
    setColor(c, hex(0xa8704f));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    cairo_move_to(c, headX - 10, eyeY + 74);
    cairo_curve_to(c, headX + 5, eyeY + 96, headX + 40, eyeY + 96, headX + 56, eyeY + 70);
    cairo_curve_to(c, headX + 40, eyeY + 84, headX + 5, eyeY + 84, headX - 10, eyeY + 74);
    setColor(c, hex(0xfaf4ee));
    cairo_fill_preserve(c);
    setColor(c, hex(0xa0493f));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
  });
  photo::blur(person, 0.7 * s);
  photo::over(image, person);
  photo::Development dev;
  dev.vignette = 0.25;
  dev.grain = 0.01;
  dev.seed = 8;
  photo::present(cr, image, w, h, dev);
}

// Three viewpoints on one tree: from low down, at eye level and from above,
// each camera with its line of sight.
void drawViewpoints(cairo_t* cr, double w, double h) {
  panelFrame(cr, w, h);
  const double groundY = h - 32;
  cairo_move_to(cr, 16, groundY);
  cairo_line_to(cr, w - 16, groundY);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  // The subject: a tall figure.
  const double fx = w * 0.68;
  fillRoundedRect(cr, fx - 10, groundY - 96, 20, 70, 8, palette::amber);
  circle(cr, fx, groundY - 110, 13);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  cairo_rectangle(cr, fx - 9, groundY - 30, 7, 30);
  cairo_rectangle(cr, fx + 2, groundY - 30, 7, 30);
  cairo_fill(cr);
  struct View {
    double x, y;
    const char* label;
  };
  const View views[] = {{48, groundY - 12, "LOW"}, {48, groundY - 96, "EYE LEVEL"}, {70, 34, "HIGH"}};
  for (const View& v : views) {
    const double tx = fx, ty = groundY - 70;
    const double a = std::atan2(ty - v.y, tx - v.x);
    // Line of sight.
    cairo_move_to(cr, v.x, v.y);
    cairo_line_to(cr, tx - 18 * std::cos(a), ty - 18 * std::sin(a));
    setColor(cr, hex(0x6fa8dc, 0.8));
    cairo_set_line_width(cr, 1.5);
    std::vector<double> dash{5, 4};
    cairo_set_dash(cr, dash.data(), 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A small camera body pointing along it.
    SavedState saved{cr};
    cairo_translate(cr, v.x, v.y);
    cairo_rotate(cr, a);
    fillRoundedRect(cr, -14, -9, 24, 18, 3, palette::paper);
    cairo_rectangle(cr, 10, -6, 8, 12);
    setColor(cr, palette::paper);
    cairo_fill(cr);
  }
  text(cr, say("LOW"), 30, groundY + 20, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 150});
  text(cr, say("EYE LEVEL"), 24, groundY - 112, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 150});
  text(cr, say("HIGH"), 92, 30, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 150});
}

std::vector<Picture> pictures() {
  std::vector<Picture> list;
  // Daybreak over a still lake: calm, with room for the text.
  list.push_back({"images/dawn.jpg", 1140, 722, photoOf({"summer_1am", 0.5, 0.5, 1.0, 0.8, 0.2})});
  list.push_back({"images/rulethirdsmain0.jpg", 1140, 722, photoOf(kKite)});
  list.push_back({"images/rulethirds2.jpg", 289, 219, drawThirdsSmall});
  list.push_back({"images/rulethirdsmain.jpg", 1140, 722, photoOf(kHorizon)});
  list.push_back({"images/rulethirds1.jpg", 289, 219, drawHorizonSmall});
  // Islands doubled in still water at dusk, the horizon across the middle.
  list.push_back({"images/reflections.jpg", 1140, 722, photoOf({"DarkestHour", 0.5, 0.5, 1.0, 1.15, 0.1})});
  list.push_back({"images/smile.jpg", 1140, 722, drawPortrait});
  // A child at play among falling leaves.
  list.push_back({"images/inpromptu.jpg", 1140, 722, photoOf({"Autumn", 0.62, 0.5, 0.9, 1.0, 0.1})});
  // A jetty vanishing into fog: a small subject in a wide, empty frame.
  list.push_back({"images/negative.jpg", 1140, 722, photoOf({"ColdRipple", 0.5, 0.5, 1.0, 1.0, 0.1})});
  // Curved facades seen from below.
  list.push_back({"images/perspective.jpg", 1140, 722, photoOf({"Grey", 0.5, 0.5, 1.0, 0.9, 0.15})});
  list.push_back({"images/variangle.png", 260, 193, drawViewpoints});
  list.push_back({"images/dutch.jpg", 1140, 722, drawDutch});
  list.push_back({"images/digonalmain.jpg", 1140, 722, photoOf(kPlanks)});
  list.push_back({"images/diagonal.jpg", 255, 192, drawDiagonalSmall});
  // Boats in front, the lake in the middle, hills and sky behind.
  list.push_back({"images/landscape.jpg", 1140, 722, photoOf({"EveningGlow", 0.5, 0.5, 1.0, 1.0, 0.1})});
  // A forest path running to a point far away.
  list.push_back({"images/vanish.jpg", 1140, 722, photoOf({"Path", 0.5, 0.5, 1.0, 1.1, 0.15})});
  return list;
}

const GroupRegistration registration{Group{"composition", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
