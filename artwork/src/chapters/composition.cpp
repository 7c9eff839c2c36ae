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
#include "portrait.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr const char* kWallpapers = "usr/share/wallpapers/";

std::string wallpaper(const std::string& name) {
  return std::string(kWallpapers) + name + "/contents/images/2560x1600.jpg";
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
  photo::present(cr, photo::framed(wallpaper(f.name), w, h, f.cx, f.cy, f.zoom), w, h, dev);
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

// A tilted frame: a flat horizon under storm clouds, the photo turned by 12
// degrees and enlarged until it fills the picture again, so the horizon runs
// uphill across the frame.
void drawDutch(cairo_t* cr, double w, double h) {
  const double angle = -12 * std::numbers::pi / 180;
  const double grow = std::cos(angle) + (w / h) * std::abs(std::sin(angle)) + 0.02;
  SavedState saved{cr};
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, angle);
  cairo_scale(cr, grow, grow);
  cairo_translate(cr, -w / 2, -h / 2);
  photo::Development dev;
  dev.exposure = 1.05;
  dev.vignette = 0.1;
  photo::present(cr, photo::framed("usr/share/backgrounds/mate/nature/Storm.jpg", w, h), w, h, dev);
}

// An unposed moment: two friends in a café, turned to each other mid-talk,
// one laughing with her head thrown back a little, neither aware of the
// camera; warm lights melt into discs behind them.
void drawCandid(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, pw, ph);
    fillWith(c, linearGradient(0, 0, 0, ph, {{0, hex(0x3a2a20)}, {0.6, hex(0x5a3f2c)}, {1, hex(0x2a1e17)}}));
    Random random(23);
    for (int i = 0; i < 30; ++i) {
      circle(c, random.uniform(0, pw), random.uniform(0, ph), random.uniform(60, 200));
      setColor(c, i % 2 == 0 ? hex(0x1e1510, 0.6) : hex(0x8a6040, 0.4));
      cairo_fill(c);
    }
  });
  photo::blur(image, 40);
  Random lights(31);
  for (int i = 0; i < 22; ++i) {
    const float e = static_cast<float>(lights.uniform(1.0, 3.0) * 1e3);
    photo::addLight(image, lights.uniform(0, pw), lights.uniform(0, ph * 0.55), lights.uniform(60, 140),
                    {e, e * 0.8f, e * 0.5f});
  }
  const std::vector<portrait::Lamp> window{{{-0.7, 0.35, 0.6}, {1.3f, 1.25f, 1.15f}, 0.15}};
  portrait::Sitter talker;
  talker.yawDeg = 52;
  talker.bodyYawDeg = 35;
  talker.lookAtCamera = false;
  talker.clothes = {0.12f, 0.22f, 0.16f};
  portrait::Sitter laugher;
  laugher.yawDeg = -48;
  laugher.bodyYawDeg = -30;
  laugher.pitchDeg = 9;
  laugher.rollDeg = -7;
  laugher.lookAtCamera = false;
  laugher.longHair = true;
  laugher.hair = {0.16f, 0.07f, 0.03f};
  laugher.clothes = {0.45f, 0.33f, 0.1f};
  photo::over(image, portrait::render(talker, {pw, ph, 0.6, 0.42, 0.3}, window, {0.16f, 0.12f, 0.09f}));
  photo::over(image, portrait::render(laugher, {pw, ph, 0.85, 0.4, 0.29}, window, {0.16f, 0.12f, 0.09f}));
  photo::Development dev;
  dev.vignette = 0.25;
  dev.grain = 0.012;
  photo::present(cr, image, w, h, dev);
}

// A frame within the frame: two spaniels looking out of a window, the whole
// upright photo, so the window's frame and the wooden wall round it show.
void drawFramed(cairo_t* cr, double w, double h) {
  photo::Development dev;
  dev.exposure = 1.0;
  dev.vignette = 0.1;
  photo::present(cr, photo::framed("usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg", w, h), w, h,
                 dev);
}

// One sitter seen from two viewpoints, side by side: from low down the camera
// looks up and the person towers against the sky; from above it looks down
// and the person shrinks against the paving. Same light, same person.
photo::Image viewpointPhoto(int pw, int ph, bool fromBelow) {
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, pw, ph);
    if (fromBelow) {
      fillWith(c,
               linearGradient(0, 0, 0, ph, {{0, hex(0x3f74b5)}, {0.7, hex(0x8db6dc)}, {1, hex(0xc4d8e6)}}));
      // Clouds and the tops of trees at the bottom corners, far behind.
      Random random(12);
      for (int i = 0; i < 18; ++i) {
        circle(c, random.uniform(0, pw), random.uniform(0, ph * 0.45), random.uniform(20, 60) * pw / 840.0);
        setColor(c, hex(0xf4f6f8, 0.35));
        cairo_fill(c);
      }
      for (int i = 0; i < 30; ++i) {
        const double x = i % 2 == 0 ? random.uniform(-40, pw * 0.22) : random.uniform(pw * 0.8, pw + 40);
        circle(c, x, random.uniform(ph * 0.72, ph * 1.05), random.uniform(30, 70) * pw / 840.0);
        setColor(c, hex(0x2f5a26).mix(hex(0x7ea04a), random.uniform(0, 1)));
        cairo_fill(c);
      }
    } else {
      // Paving slabs seen from above, a little foreshortened.
      setColor(c, hex(0x8f8a80));
      cairo_fill(c);
      Random random(14);
      const double slab = pw / 7.0;
      for (int row = -1; row < 8; ++row) {
        for (int col = -1; col < 9; ++col) {
          const double x = col * slab + (row % 2 == 0 ? 0 : slab / 2);
          const double y = row * slab * 0.7;
          cairo_rectangle(c, x + 3, y + 3, slab - 6, slab * 0.7 - 6);
          setColor(c, hex(0xa29c90).mix(hex(0x7d786e), random.uniform(0, 1)));
          cairo_fill(c);
        }
      }
    }
  });
  photo::blur(image, fromBelow ? 6.0 * pw / 840 : 3.0 * pw / 840);
  portrait::Sitter sitter;
  sitter.yawDeg = fromBelow ? -12 : 10;
  sitter.pitchDeg = fromBelow ? -8 : 22;
  sitter.bodyYawDeg = fromBelow ? -8 : 6;
  sitter.clothes = {0.14f, 0.2f, 0.12f};
  sitter.hair = {0.09f, 0.055f, 0.03f};
  const std::vector<portrait::Lamp> sun{{{-0.45, 0.8, 0.45}, {2.2f, 2.1f, 1.9f}, 0.01}};
  portrait::Framing framing{pw, ph, 0.5, 0.3, 0.44, -30};
  if (!fromBelow) framing = {pw, ph, 0.5, 0.4, 0.3, 55};
  photo::over(image, portrait::render(sitter, framing, sun, {0.3f, 0.34f, 0.4f}));
  return image;
}

void drawViewpointPair(cairo_t* cr, double w, double h) {
  setColor(cr, palette::charcoal);
  cairo_paint(cr);
  // Content units: the content area starts 90 by 41 into the picture.
  const double ox = 90, oy = 41;
  const double top = oy + 50, pw = 420, ph = 262;
  const double xs[] = {ox + 40, ox + 500};
  for (int k = 0; k < 2; ++k) {
    const bool fromBelow = k == 0;
    const photo::Image photoImage =
        viewpointPhoto(static_cast<int>(pw * kPixelScale), static_cast<int>(ph * kPixelScale), fromBelow);
    {
      SavedState saved{cr};
      cairo_translate(cr, xs[k], top);
      photo::Development dev;
      dev.vignette = 0.15;
      dev.grain = 0.01;
      dev.seed = static_cast<std::uint32_t>(20 + k);
      photo::present(cr, photoImage, pw, ph, dev);
    }
    cairo_rectangle(cr, xs[k] + 0.5, top + 0.5, pw - 1, ph - 1);
    setColor(cr, palette::paper.alpha(0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The viewpoint's name, as the diagram beside the text names it.
    const std::string name = say(fromBelow ? "LOW" : "HIGH");
    fillRoundedRect(cr, xs[k] + 12, top + ph - 40, 150, 28, 6, palette::night.alpha(0.75));
    text(cr, name, xs[k] + 24, top + ph - 20, {Font::SansBold, 15, palette::amber, Align::Left, 0, 130});
  }
  (void)w;
  (void)h;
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
  // Below its camera, clear of the sight lines above and beside it.
  text(cr, say("EYE LEVEL"), 8, groundY - 73, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 100});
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
  // A child at play among falling leaves (a painting).
  list.push_back({"images/candid.jpg", 1140, 722, drawCandid});
  // A jetty vanishing into fog: a small subject in a wide, empty frame.
  list.push_back({"images/negative.jpg", 1140, 722, photoOf({"ColdRipple", 0.5, 0.5, 1.0, 1.0, 0.1})});
  // Curved facades seen from below.
  list.push_back({"images/perspective.jpg", 1140, 722, photoOf({"Grey", 0.5, 0.5, 1.0, 0.9, 0.15})});
  list.push_back({"images/viewpoint.jpg", 1140, 722, drawViewpointPair});
  list.push_back({"images/variangle.png", 260, 193, drawViewpoints});
  list.push_back({"images/dutch.jpg", 1140, 722, drawDutch});
  list.push_back({"images/framed.jpg", 300, 450, drawFramed});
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
